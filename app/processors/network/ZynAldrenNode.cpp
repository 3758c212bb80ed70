#include "processors/network/ZynAldrenNode.h"

#include "common/ZynTrace.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/network/ZynControlPointParser.h"
#include "processors/network/ZynProtocolLines.h"
#include "processors/network/ZynTelnetCommunication.h"

#include <QTimerEvent>
#include <algorithm>

namespace {

const QLatin1String kPong(":pong TARVEK3D");
const int kMaxMissedPings = 3;

} // namespace

ZynAldrenNode::ZynAldrenNode(QObject* parent)
    : QObject(parent)
    , parser(std::make_unique<ZynControlPointParser>())
{ }

ZynAldrenNode::~ZynAldrenNode()
{
    // No signal from here: closing the socket can report its end at once.
    if (link) {
        disconnect(link, nullptr, this, nullptr);
        if (state == Connecting || state == Connected) {
            state = Closing;
            link->DisconnectFromHost();
        }
        ReleaseLink();
    }
}

void ZynAldrenNode::SetDeviceConfiguration(ZynDeviceConfigurationSettings* configuration)
{
    deviceConfiguration = configuration;
    if (!configuration)
        parser->ClearDevice();
}

void ZynAldrenNode::ReleaseDeviceConfiguration()
{
    SetDeviceConfiguration(nullptr);
}

bool ZynAldrenNode::SetDevice(const ZynDiscoveredDevice* device)
{
    if (!device)
        return false;
    // The link belongs to the device it was opened to: taking another one now
    // would leave the link running with settings going to the old device.
    if (link || state == Connecting || state == Connected || state == Closing) {
        ZynLog(ZYN_LOG_GENERAL,
            QStringLiteral("Device %1 not assigned: the processor is still linked to %2")
                .arg(device->GetContactIp(), host));
        return false;
    }
    discoveredDevice = std::make_unique<ZynDiscoveredDevice>(*device);
    bool ok = false;
    const uint number = device->GetPort().toUInt(&ok);
    if (!device->GetContactIp().isEmpty()) {
        host = device->GetContactIp();
        port = ok ? static_cast<quint16>(number) : 0;
        state = Idle;
    }
    return true;
}

void ZynAldrenNode::ConnectToDevice()
{
    // Only an idle node with a device connects; a second link would be lost.
    if (state != Idle || link)
        return;
    link = new ZynTelnetCommunication();
    link->ConnectToHost(host, port);
    connect(link, &ZynTelnetCommunication::message, this, &ZynAldrenNode::ReadControlPoints);
    connect(link, &ZynTelnetCommunication::disconnected, this, &ZynAldrenNode::onDisconnected);
    state = Connecting;
    if (!link->WaitForConnected()) {
        ReleaseLink();
        state = Idle;
        return;
    }
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Connected to Aldren"));
    state = Connected;
    missedPings = 0;
    unansweredPings = 0;
    keepAliveTimerId = startTimer(keepAliveInterval, Qt::CoarseTimer);
}

void ZynAldrenNode::OnConnected()
{
    if (pushOnConnect) {
        SendOutputSettings();
        Subscribe();
    } else {
        // A pull: the subscriptions make the device report every value.
        StartTransfer(ZynProtocolLines::Subscriptions(), false);
    }
}

void ZynAldrenNode::Subscribe()
{
    Send(ZynProtocolLines::Subscriptions());
}

void ZynAldrenNode::SendOutputSettings()
{
    StartTransfer(ZynProtocolLines::CompletePush(deviceConfiguration), true);
}

void ZynAldrenNode::StartTransfer(const QStringList& lines, bool push)
{
    if (!link)
        return;
    transferLines = std::max(1, int(lines.size()));
    transferIsPush = push;
    if (push && deviceConfiguration) {
        // Marked until the device has read every line: a break in between
        // leaves it with part of the settings.
        deviceConfiguration->SetDevicePartial(true);
        ZynLog(ZYN_LOG_GENERAL,
            QStringLiteral("Push of %1 lines to %2 started")
                .arg(lines.size())
                .arg(deviceConfiguration->GetDeviceName()));
    }
    Send(lines);
    // The device reads in order: the answer to a ping after the last line
    // says it has read them all. Bytes handed to the system say nothing of
    // that, a break can lose any of them.
    SendPing();
    pongsUntilTransferDone = unansweredPings;
}

void ZynAldrenNode::SendPing()
{
    if (!link)
        return;
    ++missedPings;
    ++unansweredPings;
    link->sendData(ZynProtocolLines::Ping());
}

void ZynAldrenNode::OnPong()
{
    missedPings = 0;
    unansweredPings = std::max(0, unansweredPings - 1);
    if (transferLines == 0 || --pongsUntilTransferDone > 0)
        return;
    if (deviceConfiguration) {
        if (transferIsPush || deviceConfiguration->IsDevicePartial())
            ZynLog(ZYN_LOG_GENERAL,
                QStringLiteral("%1 of %2 lines to %3 complete")
                    .arg(transferIsPush ? QStringLiteral("Push") : QStringLiteral("Pull"))
                    .arg(transferLines)
                    .arg(deviceConfiguration->GetDeviceName()));
        deviceConfiguration->SetDevicePartial(false);
    }
    transferLines = 0;
    emit transferComplete();
}

void ZynAldrenNode::DisconnectFromDevice()
{
    if ((state == Connecting || state == Connected) && link) {
        state = Closing;
        link->DisconnectFromHost();
    }
}

void ZynAldrenNode::Send(const QStringList& lines)
{
    if (!link)
        return;
    for (const QString& line : lines)
        link->sendData(line);
}

void ZynAldrenNode::ReleaseLink()
{
    if (!link)
        return;
    disconnect(link, nullptr, this, nullptr);
    link->deleteLater();
    link = nullptr;
}

void ZynAldrenNode::SetGain(int output)
{
    Send(ZynProtocolLines::Gain(deviceConfiguration, output));
}

void ZynAldrenNode::SetMute(int output)
{
    Send(ZynProtocolLines::Mute(deviceConfiguration, output));
}

void ZynAldrenNode::SetPolarityReversal(int output)
{
    Send(ZynProtocolLines::PolarityReversal(deviceConfiguration, output));
}

void ZynAldrenNode::SetDelay(int output)
{
    Send(ZynProtocolLines::Delay(deviceConfiguration, output));
}

void ZynAldrenNode::SetDelayType(int output)
{
    Send(ZynProtocolLines::DelayType(deviceConfiguration, output));
}

void ZynAldrenNode::SetOutputName(int output)
{
    Send(ZynProtocolLines::OutputName(deviceConfiguration, output));
}

void ZynAldrenNode::SetBypass(int output, int block)
{
    Send(ZynProtocolLines::Bypass(deviceConfiguration, output, block));
}

void ZynAldrenNode::SetEqBand(int output, int band, int parameter)
{
    Send(ZynProtocolLines::EqBand(deviceConfiguration, output, band, parameter));
}

void ZynAldrenNode::SetAllPass(int output, int band, int parameter)
{
    Send(ZynProtocolLines::AllPass(deviceConfiguration, output, band, parameter));
}

void ZynAldrenNode::SetDelayIntegration(int output, int band, int parameter)
{
    Send(ZynProtocolLines::DelayIntegration(deviceConfiguration, output, band, parameter));
}

void ZynAldrenNode::SetDelayIntegrationType(int output, int selector)
{
    Send(ZynProtocolLines::DelayIntegrationType(deviceConfiguration, output, selector));
}

void ZynAldrenNode::SetBeamControlAllPass(int output, int parameter)
{
    Send(ZynProtocolLines::BeamControlAllPass(deviceConfiguration, output, parameter));
}

void ZynAldrenNode::SetVelform(int output, int band, int parameter)
{
    Send(ZynProtocolLines::Velform(deviceConfiguration, output, band, parameter));
}

void ZynAldrenNode::SetHighPass(int output, const QString& parameter)
{
    Send(ZynProtocolLines::HighPass(deviceConfiguration, output, parameter));
}

void ZynAldrenNode::SetLowPass(int output, const QString& parameter)
{
    Send(ZynProtocolLines::LowPass(deviceConfiguration, output, parameter));
}

void ZynAldrenNode::SetAtmospheric(int output, const QString& parameter)
{
    Send(ZynProtocolLines::Atmospheric(deviceConfiguration, output, parameter));
}

void ZynAldrenNode::SetBeamControlArray(int array, int parameter)
{
    Send(ZynProtocolLines::BeamControlArray(deviceConfiguration, array, parameter));
}

void ZynAldrenNode::timerEvent(QTimerEvent* event)
{
    if (keepAliveTimerId == 0 || event->timerId() != keepAliveTimerId) {
        QObject::timerEvent(event);
        return;
    }
    if (missedPings >= kMaxMissedPings) {
        if ((state == Connecting || state == Connected) && link) {
            state = Closing;
            link->DisconnectFromHost();
            emit connectionLost();
        }
        return;
    }
    SendPing();
}

void ZynAldrenNode::onDisconnected()
{
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Disconnected from Aldren"));
    if (transferLines != 0 && transferIsPush && deviceConfiguration)
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Push of %1 lines to %2 cut off: the device holds part of the settings")
                .arg(transferLines)
                .arg(deviceConfiguration->GetDeviceName()));
    transferLines = 0;
    if (keepAliveTimerId != 0) {
        killTimer(keepAliveTimerId);
        keepAliveTimerId = 0;
    }
    ReleaseLink();
    if (state != Closing)
        emit connectionLost();
    state = Idle;
    emit disconnected();
}

void ZynAldrenNode::ReadControlPoints(QString message)
{
    const QStringList lines = message.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.startsWith(kPong)) {
            OnPong();
            continue;
        }
        ProcessControlPoints(line.splitRef(QLatin1Char('/'), Qt::SkipEmptyParts));
    }
}

void ZynAldrenNode::ProcessControlPoints(QVector<QStringRef> parts)
{
    const int count = parts.size();
    if (count < 4)
        return;
    const QVector<QStringRef> pair = parts.last().split(QLatin1Char('='));
    if (pair.size() != 2)
        return;
    QStringList texts;
    for (const QStringRef& part : qAsConst(parts))
        texts.append(part.toString());
    const QString line = texts.join(QLatin1Char('/'));
    bool ok = false;
    const int number = parts.at(2).toInt(&ok);
    if (!ok || number <= 0) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Bad Control Point message: %1").arg(line));
        return;
    }
    // Nothing reaches the parser once the processor is released.
    if (!deviceConfiguration)
        return;
    QString value = pair.at(1).toString();
    value.remove(QLatin1Char('\''));
    parser->SetDevice(deviceConfiguration);
    parser->ProcessControlPoint(number - 1, pair.at(0).toString(), value, parts.at(3).toString(),
        parts.at(count - 2).toString(), parts.at(1).toString(), QLatin1Char('/') + line);
}
