// A fake ALDREN device on loopback, linked to the processor a window test
// edits: the window sends through the link, the test reads the lines sent
// since the connect (or since the last Forget).
#pragma once

#include "FakeAldrenDevice.h"
#include "ProcessorWindowFixture.h"
#include "processors/network/ZynAldrenNode.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtTest>

#include <memory>

class ProcessorDeviceLink
{
public:
    explicit ProcessorDeviceLink(ProcessorWindowAccess& access)
        : m_access(access)
    { }
    ~ProcessorDeviceLink()
    {
        m_access.aldrenNode() = nullptr;
        m_node.reset();
        m_fake.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ProcessorDeviceLink(const ProcessorDeviceLink&) = delete;
    ProcessorDeviceLink& operator=(const ProcessorDeviceLink&) = delete;

    // Connects `device` without the push of the whole configuration and hands
    // the link to the window.
    bool Connect(ZynDeviceConfigurationSettings* device)
    {
        m_fake = std::make_unique<FakeAldrenDevice>();
        if (!m_fake->start())
            return false;
        m_node = std::make_unique<ZynAldrenNode>();
        m_node->SetDeviceConfiguration(device);
        const ZynDiscoveredDevice found("upk-1", "System", "Stage Left", "type", "ALDREN 816", "123", "1.0",
            "127.0.0.1", QString::number(m_fake->port()), true);
        m_node->SetDevice(&found);
        m_node->SetPushOnConnect(false);
        m_node->ConnectToDevice();
        if (!m_node->IsConnected())
            return false;
        m_node->OnConnected();
        if (!m_fake->waitForClient() || !m_fake->waitForLines(3))
            return false;
        QTest::qWait(50);
        m_baseline = m_fake->lines().size();
        m_access.aldrenNode() = m_node.get();
        return true;
    }
    // The lines sent since the connect, once the wire is quiet.
    QStringList Sent(int atLeast = 0)
    {
        if (!m_fake)
            return {};
        m_fake->waitForLines(m_baseline + atLeast, 3000);
        QTest::qWait(100);
        return m_fake->lines().mid(m_baseline);
    }
    // Counts from now on.
    void Forget() { m_baseline = m_fake ? m_fake->lines().size() : 0; }

private:
    ProcessorWindowAccess& m_access;
    std::unique_ptr<FakeAldrenDevice> m_fake;
    std::unique_ptr<ZynAldrenNode> m_node;
    int m_baseline = 0;
};
