// The express settings page of the object-settings dock: a compact form for
// the most used settings of the selected loudspeaker system (or several, or a
// group), microphone (or group of microphones) and processor outputs. Not a
// widget: the main window owns the form and hands it over; the tab fills the
// form, carries its edits into the model and announces every change through
// its signals.
#pragma once

#include "panels/models/ZynSimpleProcessorModel.h"
#include "panels/models/ZynSplayModel.h"
#include "processors/model/ZynProcessorTypes.h"

#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <string>

class ComboWithButtonDelegate;
class QComboBox;
class QDoubleSpinBox;
class Ui_ZynExpressSettings;
class ZynDeviceConfigurationSettings;
class ZynLayer;
class ZynLayerManager;
class ZynMicrophone;
class ZynObject;
class ZynObjectAssembly;
class ZynOutputChannelSettings;
class ZynProject;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;

class ZynExpressSettingsTab : public QObject
{
    Q_OBJECT
public:
    explicit ZynExpressSettingsTab(Ui_ZynExpressSettings* form, QObject* parent = nullptr);
    ~ZynExpressSettingsTab() override;

    ZynExpressSettingsTab(const ZynExpressSettingsTab&) = delete;
    ZynExpressSettingsTab& operator=(const ZynExpressSettingsTab&) = delete;

    Ui_ZynExpressSettings* GetForm() const { return m_form; }

    // Show operations; each forgets the other kinds of shown object. Null is
    // ignored.
    void SetLoudspeaker(ZynSystemObject* system);
    void SetMultipleLoudspeakers(const QList<ZynSystemObject*>& systems);
    void SetGroupedObject(ZynObject* group);
    void SetMicrophone(ZynMicrophone* microphone);
    // A group of microphones: its position in the microphone boxes.
    void UpdateObjectPosition(ZynObject* group);
    void ClearSelection();
    void ClearSplayTable();
    // Forgets the processor whose outputs are shown: its table empties
    // (the main window calls it when that processor's project closes).
    void ClearProcessor();

    // Position and rotation boxes, splay table and centre-line toggle.
    void EnablePositionControls();
    void DisablePositionControls();
    void EnableMicrophonePosition();
    void DisableMicrophonePosition();
    // Disables the controls of shown objects that lie on a locked layer.
    void DisableLockedControls();

    // Values already in the display unit, written without moving anything.
    void SetXPosition(double value);
    void SetYPosition(double value);
    void SetZPosition(double value);
    void SetXYRotation(double value);
    // Whole degrees. Like the setters above they only show the value: the
    // shown systems are not turned again.
    void SetYZRotation(int value);
    void SetXZRotation(int value);
    void SetXYRotation(int value);

    void UpdateSplayValues(ZynSystemLoudSpeakerArray* array);
    void UpdateUnitLabels();
    // Both layer lists refilled, each keeping its own current text.
    void UpdateLayerLists();
    // The layer combo shows the layer of the shown object again.
    void RefreshObjectLayer();
    void SetTabOrders();

    // The processor whose outputs are shown, looked up in the active
    // project; null once it is gone.
    ZynDeviceConfigurationSettings* GetCurrentProcessor();
    ZynSplayModel* GetSplayModel() { return &m_splayModel; }
    ZynSimpleProcessorModel* GetProcessorModel() { return &m_processorModel; }
    ComboWithButtonDelegate* GetSplayDelegate() const { return m_splayDelegate; }
    QVector<ZynSystemObject*> GetShownSystems() const { return m_systems; }
    ZynObjectAssembly* GetShownGroup() const { return m_group; }
    ZynMicrophone* GetShownMicrophone() const { return m_microphone; }

public slots:
    // Objects and processors changed elsewhere.
    void on_processor_updated_externally(ZynDeviceConfigurationSettings* device);
    void updateExpressSettingsTable(
        ZynDeviceConfigurationSettings* device, ZYN_CHANNEL_SETTINGS setting, int output);
    void on_microphone_updated_externally(ZynMicrophone* microphone);
    void on_grouped_object_updated_externally(ZynObject* group);
    void on_loudspeaker_updated_externally(ZynSystemLoudSpeakerArray* array);

    // Edits made on the form.
    void on_loudspeaker_updated();
    void on_microphone_updated();
    void on_splay_updated(const QModelIndex& index, const QVariant& newValue, int splayAngleIndex);
    void assignsplayAngle(ZynSystemLoudSpeakerArray* array, int element, double value, int splayAngleIndex);
    void onMultiAssignSplay(const QModelIndex& index);
    void onSectionPlaneUpdated(bool enabled);
    void onSectionPlaneCheckedOptionsChanged();
    void onCenterLineCheckedOptionsChanged();
    void onNotesEdited();
    void moveLoudspeakerToAdifferentLayer(const QString& text);
    void moveMicToAdifferentLayer(const QString& text);
    void on_processor_Polarity_updated(const QModelIndex& index, bool checked);
    void on_processor_Delay_updated(const QModelIndex& index, double value);
    void on_processor_gain_updated(const QModelIndex& index, double value);
    void on_processor_mute_updated(const QModelIndex& index, bool checked);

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
    void ShowPlacement(const ZynObject* object);
    void EnablePlacementBoxes();
    // Writes a box without moving anything.
    void ShowQuietly(QDoubleSpinBox* box, double value);
    // The layer named `text` when the object is to move there: not its own
    // layer and, when hidden, agreed to; otherwise null, with `combo` showing
    // the object's layer again after a refusal.
    ZynLayer* TargetLayer(
        ZynLayerManager& layers, const ZynObject* object, const QString& text, QComboBox* combo) const;
    void ShowSplayTable(bool visible);
    void FillLayerCombo(QComboBox* combo, const QString& current) const;
    // False when a system left the model-space limits (all restored).
    bool MoveSystems(bool centreLineFlag);
    void MoveGroup(bool centreLineFlag);
    // The settings of the output of a processor-table row and its
    // processor; null without either (a processor that is gone is forgotten
    // and the table emptied).
    ZynOutputChannelSettings* OutputOfRow(
        const QModelIndex& index, ZynDeviceConfigurationSettings*& processor);
    // One output parameter edited: stored by `apply`, then announced.
    template <typename Apply>
    void EditOutput(
        const char* method, const QModelIndex& index, ZYN_CHANNEL_SETTINGS parameter, Apply apply);
    void MirrorSplay(ZynSystemLoudSpeakerArray* array, int element, double value);
    void SetSplayCell(int element, int count, int kind, double value);

    Ui_ZynExpressSettings* m_form = nullptr;
    ZynMicrophone* m_microphone = nullptr;
    // Identifier of the current processor: the processor may be deleted
    // without the tab being told.
    QString m_processorId;
    QVector<ZynSystemObject*> m_systems;
    ZynObjectAssembly* m_group = nullptr;
    bool m_updating = false;
    ZynSplayModel m_splayModel;
    ZynSimpleProcessorModel m_processorModel;
    ComboWithButtonDelegate* m_splayDelegate = nullptr;
};
