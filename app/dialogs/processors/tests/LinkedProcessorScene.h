// The processor settings window over a project whose processors may be linked
// to fake devices on loopback: the first processor is selected and populated;
// a link is the window's own (the shown processor) or registered in the
// project (any processor, the shown one too). Lines are counted after each
// connect.
#pragma once

#include "ProcessorWindowFixture.h"

#include "FakeAldrenDevice.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/network/ZynAldrenNode.h"
#include "processors/network/ZynDiscoveredDevice.h"
#include "processors/network/ZynProtocolLines.h"

#include "ui_ZynProcessorSettings.h"

#include <QElapsedTimer>
#include <QtTest>

#include <map>
#include <memory>

class LinkedProcessorScene
{
public:
    // Processors (type, name); the first is shown.
    explicit LinkedProcessorScene(const QVector<QPair<QString, QString>>& processors)
        : project(fixture.CreateProject(processors))
    {
        window.AddProcessor(processors.first().second, true);
        device = access.device();
        access.populated() = true;
    }
    explicit LinkedProcessorScene(const QString& type)
        : LinkedProcessorScene(QVector<QPair<QString, QString>> { { type, "P" } })
    { }
    ~LinkedProcessorScene()
    {
        access.aldrenNode() = nullptr;
        ownNode.reset();
        fakes.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    LinkedProcessorScene(const LinkedProcessorScene&) = delete;
    LinkedProcessorScene& operator=(const LinkedProcessorScene&) = delete;

    // Links the shown processor through the window's node.
    bool Connect() { return Link(device, false); }
    // Links another processor through a node the project owns.
    bool ConnectInProject(const QString& name) { return Link(project->GetSignalProcessor(name), true); }

    // The lines a processor's device got since its connect, once the wire is quiet.
    QStringList Sent(const QString& name = QString(), int atLeast = 0)
    {
        const QString key = name.isEmpty() ? device->GetDeviceName() : name;
        auto found = fakes.find(key);
        if (found == fakes.end())
            return {};
        FakeAldrenDevice& fake = *found->second.fake;
        fake.waitForLines(found->second.baseline + atLeast, 3000);
        QTest::qWait(100);
        return fake.lines().mid(found->second.baseline);
    }
    QStringList Sent(int atLeast) { return Sent(QString(), atLeast); }
    // The lines a processor's device got since the last take (or its
    // connect): a marker line sent last arrives after all of them.
    QStringList TakeLines(const QString& name = QString())
    {
        const QString key = name.isEmpty() ? device->GetDeviceName() : name;
        auto found = fakes.find(key);
        ZynAldrenNode* node = Node(key);
        ZynDeviceConfigurationSettings* processor = project->GetSignalProcessor(key);
        if (found == fakes.end() || !node || !processor)
            return { "no link" };
        Wire& wire = found->second;
        const int last = processor->GetOutputMap()->GetChannels().lastKey();
        const QString marker = ZynProtocolLines::OutputName(processor, last).value(0).trimmed();
        node->SetOutputName(last);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000) {
            const QStringList lines = wire.fake->lines();
            if (lines.size() > wire.baseline && lines.last() == marker) {
                const QStringList sent = lines.mid(wire.baseline, lines.size() - wire.baseline - 1);
                wire.baseline = lines.size();
                return sent;
            }
            QTest::qWait(5);
        }
        return { "no marker" };
    }
    // The node that links a processor: the window's own for the shown one
    // when it has one, else the project's.
    ZynAldrenNode* Node(const QString& name) const
    {
        if (ownNode && name == device->GetDeviceName())
            return ownNode.get();
        return project->GetAldrenNode(name);
    }
    // The fake device behind a processor's link.
    FakeAldrenDevice* Fake(const QString& name) const
    {
        auto found = fakes.find(name);
        return found == fakes.end() ? nullptr : found->second.fake.get();
    }
    // Starts counting a device's lines again.
    void Rebase(const QString& name = QString())
    {
        Sent(name);
        auto found = fakes.find(name.isEmpty() ? device->GetDeviceName() : name);
        if (found != fakes.end())
            found->second.baseline = found->second.fake->lines().size();
    }

    ZynOutputChannel* Output(int index) const { return device->GetOutputMap()->FindChannel(index); }
    ZynOutputChannel* Shown() const { return Output(device->GetOutputMap()->GetSelectedOutput()); }
    Ui_ZynProcessorSettings* ui() const { return window.ui; }

    ProcessorWindowFixture fixture;
    ZynProject* project = nullptr;
    ZynProcessorSettings window;
    ProcessorWindowAccess access { window };
    ZynDeviceConfigurationSettings* device = nullptr;

private:
    struct Wire
    {
        std::unique_ptr<FakeAldrenDevice> fake;
        int baseline = 0;
    };

    bool Link(ZynDeviceConfigurationSettings* processor, bool inProject)
    {
        if (!processor)
            return false;
        Wire wire;
        wire.fake = std::make_unique<FakeAldrenDevice>();
        if (!wire.fake->start())
            return false;
        auto node = std::make_unique<ZynAldrenNode>();
        node->SetDeviceConfiguration(processor);
        const ZynDiscoveredDevice found("upk-1", "System", "Stage Left", "type", "ALDREN 816", "123", "1.0",
            "127.0.0.1", QString::number(wire.fake->port()), true);
        node->SetDevice(&found);
        node->SetPushOnConnect(false);
        // No keep-alive ping of its own within a test: an instrumented run can
        // pass the 10 s period in one test function, and the pings a test counts
        // are those its pushes send.
        node->SetKeepAliveInterval(10 * 60 * 1000);
        node->ConnectToDevice();
        if (!node->IsConnected())
            return false;
        node->OnConnected();
        if (!wire.fake->waitForClient() || !wire.fake->waitForLines(3))
            return false;
        QTest::qWait(50);
        wire.baseline = wire.fake->lines().size();
        if (inProject) {
            if (!project->AddAldrenNode(processor->GetDeviceName(), node.get()))
                return false;
            node.release();
        } else {
            ownNode = std::move(node);
            access.aldrenNode() = ownNode.get();
        }
        fakes[processor->GetDeviceName()] = std::move(wire);
        return true;
    }

    std::unique_ptr<ZynAldrenNode> ownNode;
    std::map<QString, Wire> fakes;
};
