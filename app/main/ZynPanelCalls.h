// The calls the main window makes on the object-settings panels, the
// express-settings panel, the measurement viewer and the visual-aid dialog.
// The window forwards them to its own members; a test installs a recording
// implementation in their place (ZynHomePage::SetPanelCallsForTesting).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class ZynDeviceConfigurationSettings;
class ZynMicrophone;
class ZynObject;
class ZynObjectAssembly;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;

// What the visual-aid dialog builds an aid from: the level definition, the
// name and layer, the turn about z and x (degrees), the reference point and
// the placement (metres); `snapshots` takes the face states of `source` and
// of its group members along.
struct ZynVisualAidRequest
{
    QList<double> definition;
    QString name;
    QString layerName;
    double rotationZ = 0.0;
    double rotationX = 0.0;
    double reference[3] = { 0.0, 0.0, 0.0 };
    double position[3] = { 0.0, 0.0, 0.0 };
    bool hasPosition = false;
    ZynObject* source = nullptr;
};

class ZynPanelCalls
{
public:
    // Panel numbers: the inventory kinds 0 to 7, 10 and 11 choose the
    // kind's panel; these two the panels that no single kind has.
    enum Panel { MultiplePanel = 20, AdvancedPanel = 21, ExpressPanel = 22 };
    virtual ~ZynPanelCalls() = default;

    // --- object-settings panels ---
    // The panel's widget (null when that panel does not exist).
    virtual QWidget* PanelWidget(int panel) = 0;
    // Loads the named object (updateObjectSettings, or updatingValues for
    // the two microphone panels); `blockSignals` mutes the panel meanwhile.
    virtual void LoadObject(int panel, const QString& name, bool blockSignals) = 0;
    // The multiple-loudspeaker panel collects the picked systems.
    virtual void CollectPickedSystems() = 0;
    // The panel forgets the object it shows.
    virtual void ClearCurrentObject(int panel) = 0;
    // An express edit of one system (kinds 1 to 7) or of several (multiple).
    virtual void ExpressChanged(int panel, ZynSystemLoudSpeakerArray* array, bool first, bool second) = 0;
    virtual void MultipleExpressChanged(bool first, bool second) = 0;
    // An express edit of a group (10 loudspeakers, 11 microphones).
    virtual void GroupExpressChanged(int panel, ZynObjectAssembly* group, bool flag) = 0;
    // Re-applies the panel's values to the scene.
    virtual void UpdateModel(int panel, bool first, bool second) = 0;
    // The flown panel re-reads its element table and its rigging status.
    virtual void FlownReadElementTable() = 0;
    // Rigging or electrical status of the panel.
    virtual void RefreshStatus(int panel) = 0;
    // The panel rebuilds its preview.
    virtual void RebuildPreview(int panel) = 0;
    // The names of the objects the panel shows: its name field (the several
    // loudspeakers panel: every system it holds); empty when it shows none.
    virtual QStringList ShownObjectNames(int panel) = 0;
    // The panel's after-undo refresh (the individual and column panels share one).
    virtual void RefreshAfterUndo(int panel) = 0;
    // The panel refills its layer list; the express settings (ExpressPanel) too.
    virtual void UpdateLayersList(int panel) = 0;

    // --- express settings ---
    virtual void ExpressSetLoudspeaker(ZynSystemObject* system) = 0;
    virtual void ExpressSetMicrophone(ZynMicrophone* microphone) = 0;
    virtual void ExpressSetGroupedObject(ZynObject* group) = 0;
    virtual void ExpressUpdateObjectPosition(ZynObject* group) = 0;
    virtual void ExpressSetProcessor(ZynDeviceConfigurationSettings* device) = 0;
    virtual void ExpressEnablePositionControls(bool enable) = 0;
    virtual void ExpressEnableMicrophonePosition(bool enable) = 0;
    virtual void ExpressClearSelection() = 0;
    virtual void ExpressRefreshArray(ZynSystemLoudSpeakerArray* array) = 0;
    // The express panel announces its microphone (floating viewer page).
    virtual void ExpressMicrophoneUpdates() = 0;

    // --- measurement viewer ---
    virtual void ViewerClearLiveTrace(int index) = 0;
    virtual void ViewerApplyApplicationMode() = 0;
    virtual void ViewerSetGeneratorLevel(float level) = 0;
    virtual void ViewerSetCurrentProcessorIndex() = 0;

    // --- visual-aid dialog ---
    virtual void CreateVisualAid(const ZynVisualAidRequest& request) = 0;
};
