// Stand-in: the constructor and the members the main window uses, until
// the real ZynProcessorSettings replaces this file.
#pragma once

#include "processors/model/ZynProcessorTypes.h"

#include <QMainWindow>
#include <QString>

class QMouseEvent;
class Ui_ZynProcessorSettings;
class ZynDeviceConfigurationSettings;

class ZynProcessorSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynProcessorSettings(QWidget* parent = nullptr);
    ~ZynProcessorSettings() override;
    void AddProcessor(const QString& name, bool last)
    {
        Q_UNUSED(name)
        Q_UNUSED(last)
    }
    void RefreshCurrentProcessor() { }
    void RemoveProcessor(const QString& name) { Q_UNUSED(name) }
    bool SelectProcessor(const QString& name)
    {
        Q_UNUSED(name)
        return false;
    }
    void ClickOutputButton(int index) { Q_UNUSED(index) }
    int GetSelectedOutputIndex() const { return 0; }
    void UpdateAtmosphericCorrection(int output) { Q_UNUSED(output) }
    void UpdateAldrenNode() { }
    // Makes the first page ("Device Overview") of `deviceConfigTabWidget` current.
    void ShowFirstTab();

public slots:
    // Reports of the express settings and the gradient panel (stand-ins log).
    void onExpressSettingsChanged(int output, ZYN_CHANNEL_SETTINGS setting);
    void DelayCheckBoxClickedGradient(
        bool checked, double delay, QString first, QString second, QString third, QString fourth);
    void UpdateBeamPreviewModel();

signals:
    void processorInView(QString processor);
    void deleteTriggered(QString processor);
    void processorSettingsChanged(QString processor);
    void updateVESKBeamLines(QString processor);
    void ChannelInView(int channel);
    void RefreshInventoryTables();
    void InsertProcessorMenu(QMouseEvent* event);
    void deviceUpdated(ZynDeviceConfigurationSettings* device);
    void processorUpdated(ZynDeviceConfigurationSettings* device, ZYN_CHANNEL_SETTINGS setting, int output);
    void UpdateOutputChannels(QString processor, QString oldName, QString newName);
    void ClearModelViewPressureMap(QString processor);
    void ClearMeasurementLiveTrace(QString processor);
    void ClearMVTrace();
    void processorSettingsMuteButtonClicked(bool muted, int output, ZYN_CHANNEL_SETTINGS setting);
    void autoPredict();

public:
    // The form; every control is reached through its member.
    Ui_ZynProcessorSettings* ui;
};
