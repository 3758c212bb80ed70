// The program's side of one networked Aldren processor: its address, the TCP
// link, the keep-alive, the set lines for every changed setting and the
// control points the device reports back. GUI thread only.
#pragma once

#include "processors/network/ZynDiscoveredDevice.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringRef>
#include <QVector>

#include <memory>

class ZynControlPointParser;
class ZynDeviceConfigurationSettings;
class ZynTelnetCommunication;

class ZynAldrenNode : public QObject
{
    Q_OBJECT

public:
    // States of GetState.
    enum State { Idle = 0, NoDevice = 1, Connecting = 2, Connected = 3, Closing = 4 };

    static constexpr quint16 DefaultPort = 25003;

    explicit ZynAldrenNode(QObject* parent = nullptr);
    // Closes a live link without emitting a signal.
    ~ZynAldrenNode() override;

    // The processor whose values are sent and written back (not owned).
    void SetDeviceConfiguration(ZynDeviceConfigurationSettings* configuration);
    ZynDeviceConfigurationSettings* GetDeviceConfiguration() const { return deviceConfiguration; }
    // Forgets the processor, also as the target of incoming control points:
    // called before the processor is freed.
    void ReleaseDeviceConfiguration();

    // Keeps a copy of the record; with a contact address, takes its address and
    // port and becomes idle. Nothing for null. While a link exists (connecting,
    // connected or closing) the node keeps its device and answers false:
    // disconnect first.
    bool SetDevice(const ZynDiscoveredDevice* device);
    const ZynDiscoveredDevice* GetDiscoveredDevice() const { return discoveredDevice.get(); }
    int GetState() const { return state; }
    bool GetPushOnConnect() const { return pushOnConnect; }
    void SetPushOnConnect(bool value) { pushOnConnect = value; }
    // True while connecting or connected.
    bool IsConnected() const { return state == Connecting || state == Connected; }
    QString GetHost() const { return host; }
    quint16 GetPort() const { return port; }
    ZynControlPointParser* GetControlPointParser() const { return parser.get(); }

    // Blocks for up to 5 s; on success the state is Connected and the
    // keep-alive runs, otherwise the node is idle again.
    void ConnectToDevice();
    // After a successful connect: the complete push when the push flag is set,
    // then the subscriptions.
    void OnConnected();
    void Subscribe();
    void SendOutputSettings();
    void DisconnectFromDevice();

    // Set lines; indices are 0-based.
    void SetGain(int output);
    void SetMute(int output);
    void SetPolarityReversal(int output);
    void SetDelay(int output);
    void SetDelayType(int output);
    void SetOutputName(int output);
    void SetBypass(int output, int block);
    void SetEqBand(int output, int band, int parameter);
    void SetAllPass(int output, int band, int parameter);
    void SetDelayIntegration(int output, int band, int parameter);
    void SetDelayIntegrationType(int output, int selector);
    void SetBeamControlAllPass(int output, int parameter);
    void SetVelform(int output, int band, int parameter);
    void SetHighPass(int output, const QString& parameter);
    void SetLowPass(int output, const QString& parameter);
    void SetAtmospheric(int output, const QString& parameter);
    void SetBeamControlArray(int array, int parameter);

    // Test seams: the keep-alive period (10000 ms) and the pings not answered.
    void SetKeepAliveInterval(int milliseconds) { keepAliveInterval = milliseconds; }
    int GetMissedPings() const { return missedPings; }

signals:
    void disconnected();
    void connectionLost();
    // The device confirmed reading every line of the last push or pull.
    void transferComplete();

public slots:
    void ReadControlPoints(QString message);
    void ProcessControlPoints(QVector<QStringRef> parts);
    void onDisconnected();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void Send(const QStringList& lines);
    // Detaches the link from the node and schedules its deletion.
    void ReleaseLink();

    ZynDeviceConfigurationSettings* deviceConfiguration = nullptr;
    std::unique_ptr<ZynDiscoveredDevice> discoveredDevice;
    std::unique_ptr<ZynControlPointParser> parser;
    QString host;
    quint16 port = DefaultPort;
    int keepAliveTimerId = 0;
    int missedPings = 0;
    ZynTelnetCommunication* link = nullptr;
    // Lines of the push (or pull) the device has not confirmed reading; 0
    // for none. Confirmed by the answer to the ping sent after them, the
    // `pongsUntilTransferDone`-th answer from now.
    int transferLines = 0;
    bool transferIsPush = false;
    int pongsUntilTransferDone = 0;
    // Pings sent and not answered yet.
    int unansweredPings = 0;
    void StartTransfer(const QStringList& lines, bool push);
    void SendPing();
    void OnPong();
    int state = NoDevice;
    bool pushOnConnect = true;
    int keepAliveInterval = 10000;
};
