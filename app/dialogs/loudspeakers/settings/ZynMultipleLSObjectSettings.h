// Object-settings panel of several loudspeaker systems picked together: it
// shows what they share (height, tilt, centre lines, section planes and, when
// their element layouts agree, model, splay, processor and channel per
// element) and writes every edit to each system in pick order, without an
// undo step. A small preview shows all of them. GUI thread only.
#pragma once

#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>
#include <QVariant>
#include <QVector>

class ComboWithButtonDelegate;
class QTableView;
class Ui_ZynMultipleLSObjectSettings;
class ZynModelSpaceView;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;

class ZynMultipleLSObjectSettings : public QMainWindow, public ZynLSArraySettings
{
    Q_OBJECT
public:
    explicit ZynMultipleLSObjectSettings(QWidget* parent = nullptr);
    ~ZynMultipleLSObjectSettings() override;

    ZynMultipleLSObjectSettings(const ZynMultipleLSObjectSettings&) = delete;
    ZynMultipleLSObjectSettings& operator=(const ZynMultipleLSObjectSettings&) = delete;

    QTableView* GetElementTable() override;

    // Takes the active project's picked loudspeaker systems and fills the panel.
    void updateObjectSettings();
    // Re-places the selected systems, rebuilding their models first when asked.
    void UpdateLSModel(bool rebuild, bool unused);
    void ResetPreviewCamera();
    void ClearPreview();
    // Forgets the selected systems (deleted, layer removed, project closed).
    void ClearCurrentObject();
    void RefreshAfterUndo();
    // The position caption and the common height in the current distance unit.
    void UpdateUnitLabels();
    void RefreshPreview();
    // The main window's name for RefreshPreview.
    void UpdatePreview() { RefreshPreview(); }

    const QVector<ZynSystemObject*>& GetSelectedSystems() const { return m_systems; }

signals:
    void loudspeakerUpdatedFromObjSettings(ZynSystemLoudSpeakerArray* array);
    void ObjectSettingsChanged(bool changed = true);
    void SpeakerProcessorChannelChange();
    void enableToolsForOS(bool enable = false);

public slots:
    void onExpressSettingsChanged(bool splayUpdated, bool second = true);
    void on_tiltAngleMember_valueChanged(double tilt);
    void on_zRefPos_valueChanged(double z);
    void on_sectionPlane_checkedOptionsChanged();
    void on_centerLines_checkedOptionsChanged();
    void onGridStatusUpdated(int row, bool locked);
    void modelUpdated(const QModelIndex& index, const QVariant& value);
    void splayUpdated(const QModelIndex& index, const QVariant& value);
    void onMultiAssignSplay(const QModelIndex& index);
    void updateOutputChannel(const QModelIndex& index, const QVariant& value);
    void populateOutputChannels(const QModelIndex& index, const QVariant& value) override;
    void onMultiAssignProcessor(const QModelIndex& index);
    void updateSectionPlanesAndCenterLines();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // updateObjectSettings without the preview: the selection, check lists,
    // common placement and element table, under the updating flag.
    void Fill();
    // Common z and tilt of the selected systems into their spin boxes.
    void ShowCommonPlacement();
    // All systems of one kind that can share an element table.
    bool SystemsFit() const;
    // Fills the element table or shows the warning; false when they differ.
    void LoadElementTable();
    // Unless filling: the active project has unsaved changes.
    void MarkProjectModified();
    // Unless filling: rebuilds and re-places the systems, then renders.
    void RebuildSystems(const QVector<ZynSystemObject*>& systems);
    void RenderPreview();

    Ui_ZynMultipleLSObjectSettings* ui = nullptr;
    QVector<ZynSystemObject*> m_systems;
    bool m_updating = false;
    // Borrowed from the canvas manager, which may delete it first.
    QPointer<ZynModelSpaceView> m_previewView;
    ComboWithButtonDelegate* m_splayDelegate = nullptr;
    ComboWithButtonDelegate* m_outputDelegate = nullptr;
};
