// A processor's device link to a fake device on 127.0.0.1, for the window
// tests: links the project's node of a processor (made when missing) and
// collects the lines the device received.
#pragma once

#include "FakeAldrenDevice.h"

#include "model/project/ZynProject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/network/ZynAldrenNode.h"
#include "processors/network/ZynDiscoveredDevice.h"
#include "processors/network/ZynProtocolLines.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QtTest>

struct FakeDeviceLink
{
    // The node of `name` connected to the fake; lines sent before are dropped.
    bool Connect(ZynProject* project, ZynDeviceConfigurationSettings* processor, const QString& name)
    {
        device = processor;
        if (!project || !device || !fake.start())
            return false;
        node = project->GetAldrenNode(name);
        if (!node) {
            node = new ZynAldrenNode;
            if (!project->AddAldrenNode(name, node))
                return false;
        }
        node->SetDeviceConfiguration(device);
        const ZynDiscoveredDevice record(name + "-upk", "System", "Desk " + name, "type",
            device->GetDeviceType(), "1", "1.0", "127.0.0.1", QString::number(fake.port()), false);
        if (!node->SetDevice(&record))
            return false;
        node->SetPushOnConnect(false);
        node->ConnectToDevice();
        node->OnConnected();
        TakeLines();
        return node->IsConnected();
    }

    // The lines that reached the device since the last call: a marker line
    // sent last arrives after all of them.
    QStringList TakeLines()
    {
        const int last = device->GetOutputMap()->GetChannels().lastKey();
        const QString marker = ZynProtocolLines::OutputName(device, last).value(0).trimmed();
        node->SetOutputName(last);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000) {
            const QStringList lines = fake.lines();
            if (lines.size() > taken && lines.last() == marker) {
                const QStringList sent = lines.mid(taken, lines.size() - taken - 1);
                taken = lines.size();
                return sent;
            }
            QTest::qWait(5);
        }
        return { "no marker" };
    }

    FakeAldrenDevice fake;
    ZynAldrenNode* node = nullptr;
    ZynDeviceConfigurationSettings* device = nullptr;
    int taken = 0;
};
