// Stand-in: the constructor and the members the main window uses, until
// the real ZynExpressSettingsTab replaces this file.
#pragma once

#include "processors/model/ZynProcessorTypes.h"
#include <QList>

#include <QObject>
#include <QString>
#include <QVector>

#include <string>

class Ui_ZynExpressSettings;
class ZynDeviceConfigurationSettings;
class ZynMicrophone;
class ZynObject;
class ZynObjectAssembly;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;

class ZynExpressSettingsTab : public QObject
{
    Q_OBJECT
public:
    explicit ZynExpressSettingsTab(Ui_ZynExpressSettings* form, QObject* parent = nullptr);
    void SetMultipleLoudspeakers(const QList<ZynSystemObject*>& systems) { Q_UNUSED(systems) }
    // Empty the shown object list; position labels in the current unit (stand-ins: nothing).
    void ClearSelection() { }
    void UpdateUnitLabels() { }
    Ui_ZynExpressSettings* GetForm() const { return m_form; }
    // The object shown and its position boxes (stand-ins: nothing).
    void SetLoudspeaker(ZynSystemObject* system) { Q_UNUSED(system) }
    void SetMicrophone(ZynMicrophone* microphone) { Q_UNUSED(microphone) }
    void SetGroupedObject(ZynObject* group) { Q_UNUSED(group) }
    void UpdateObjectPosition(ZynObject* group) { Q_UNUSED(group) }
    void EnablePositionControls() { }
    void DisablePositionControls() { }
    void EnableMicrophonePosition() { }
    void DisableMicrophonePosition() { }

public slots:
    // Objects and processors changed elsewhere (stand-ins log).
    void on_processor_updated_externally(ZynDeviceConfigurationSettings* device);
    void updateExpressSettingsTable(
        ZynDeviceConfigurationSettings* device, ZYN_CHANNEL_SETTINGS setting, int output);
    void on_microphone_updated_externally(ZynMicrophone* microphone);
    void on_grouped_object_updated_externally(ZynObject* group);
    void on_loudspeaker_updated_externally(ZynSystemLoudSpeakerArray* array);

signals:
    void expressSettingsProcessorUpdated(int output, ZYN_CHANNEL_SETTINGS setting);
    void expressSettingsMuteButtonClicked(bool muted, int output, ZYN_CHANNEL_SETTINGS setting);
    void autoPredict();
    void expressSettingsMicrophoneUpdates();
    void expressSettingsLoudspeakerUpdated(QVector<ZynSystemObject*> objects, bool first, bool second);
    void expressSettingsGroupedObjUpdated(ZynObjectAssembly* group, bool flag);
    void updateModel(bool first, bool second);
    void loudSpeakerPropertiesChanged(QString name, bool begin);
    void microphonePropertiesChanged(QString name, bool begin);
    void objectLayerChanged(std::string layer);

private:
    Ui_ZynExpressSettings* m_form = nullptr;
};
