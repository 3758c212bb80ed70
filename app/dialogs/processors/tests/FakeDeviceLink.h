// A processor configuration linked to a fake ALDREN device on loopback, for
// the window tests that read the lines an edit sends. Lines are counted from
// the end of the connect.
#pragma once

#include "FakeAldrenDevice.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/network/ZynAldrenNode.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QtTest>

#include <memory>

class FakeDeviceLink
{
public:
    FakeDeviceLink() = default;
    ~FakeDeviceLink()
    {
        node.reset();
        fake.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    FakeDeviceLink(const FakeDeviceLink&) = delete;
    FakeDeviceLink& operator=(const FakeDeviceLink&) = delete;

    // Connects a node of `device` and hands it to the window through `windowNode`.
    bool Connect(ZynDeviceConfigurationSettings* device, QPointer<ZynAldrenNode>& windowNode)
    {
        fake = std::make_unique<FakeAldrenDevice>();
        if (!fake->start())
            return false;
        node = std::make_unique<ZynAldrenNode>();
        node->SetDeviceConfiguration(device);
        const ZynDiscoveredDevice found("upk-1", "System", "Stage Left", "type", "ALDREN 816", "123", "1.0",
            "127.0.0.1", QString::number(fake->port()), true);
        node->SetDevice(&found);
        node->SetPushOnConnect(false);
        node->ConnectToDevice();
        if (!node->IsConnected())
            return false;
        node->OnConnected();
        if (!fake->waitForClient() || !fake->waitForLines(3))
            return false;
        QTest::qWait(50);
        baseline = fake->lines().size();
        windowNode = node.get();
        return true;
    }
    // The lines sent since the connect, once the wire is quiet.
    QStringList Sent(int atLeast = 0)
    {
        if (!fake)
            return {};
        fake->waitForLines(baseline + atLeast, 3000);
        QTest::qWait(100);
        return fake->lines().mid(baseline);
    }

    std::unique_ptr<FakeAldrenDevice> fake;
    std::unique_ptr<ZynAldrenNode> node;
    int baseline = 0;
};
