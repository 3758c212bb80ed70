// Object-settings panel of a group of loudspeaker systems: the group's name,
// layer, reference position and rotation; each member's tilt about its own
// reference, centre lines and section planes; and, when the members are
// alike, their common element table, every edit written into the same
// element position of every member. A preview of the group sits at the left.
// GUI thread only.
#pragma once

#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

#include <string>

class ComboWithButtonDelegate;
class QDoubleSpinBox;
class QTableView;
class Ui_ZynGroupedLSObjectSettings;
class ZynModelSpaceView;
class ZynObject;
class ZynObjectAssembly;
class ZynSystemObject;

class ZynGroupedLSObjectSettings : public QMainWindow, public ZynLSArraySettings
{
    Q_OBJECT
public:
    explicit ZynGroupedLSObjectSettings(QWidget* parent = nullptr);
    ~ZynGroupedLSObjectSettings() override;

    ZynGroupedLSObjectSettings(const ZynGroupedLSObjectSettings&) = delete;
    ZynGroupedLSObjectSettings& operator=(const ZynGroupedLSObjectSettings&) = delete;

    QTableView* GetElementTable() override;

    // Loads the active project's group of loudspeakers of that name.
    void updateObjectSettings(const QString& groupName);
    // Unless filling: rebuilds the members first when asked, then re-places the group.
    void UpdateLSModel(bool rebuildMembers, bool unused);
    void UpdatePreview();
    void ResetPreviewCamera();
    void ClearPreview();
    // Forgets the group (deleted, layer removed, project closed).
    void ClearCurrentObject();
    void RefreshAfterUndo();
    void UpdateUnitLabels();
    void updateLayersList();

    // The loaded group; null when none or when it no longer exists.
    ZynObjectAssembly* GetCurrentGroup() const;

signals:
    void groupedObjectNameChanged(QString guid, QString name);
    void loudspeakerUpdatedFromObjSettings(ZynObject* object);
    void GroupedObjectSettingsChanged(bool changed = true);
    void electricalConsumptionValueChanged(int value);
    void SpeakerProcessorChannelChange();
    void ObjectLayerChanged(std::string layerName);
    void individualPropertiesChanged(QString guid, bool begin);
    void enableToolsForOS(bool enable = false);

public slots:
    void on_insertObjectName_editingFinished();
    void on_xRefPos_valueChanged(double value);
    void on_yRefPos_valueChanged(double value);
    void on_zRefPos_valueChanged(double value);
    void on_rollAngle_valueChanged(double value);
    void on_tiltAngle_valueChanged(double value);
    void on_toeAngle_valueChanged(double value);
    void on_tiltAngleMember_valueChanged(double value);
    void on_sectionPlane_checkedOptionsChanged();
    void on_centerLines_checkedOptionsChanged();
    // The main window renamed a group to `newName`; the shown group follows
    // when `oldName` is empty or its own name.
    void lsRename(const QString& newName, const QString& oldName = QString());
    void onExpressSettingsChanged(ZynObjectAssembly* group, bool flag);
    void MoveGroupedObjectToDifferentLayer(const QString& layerName);
    void onGridStatusUpdated(int row, bool locked);
    void modelUpdated(const QModelIndex& index, const QVariant& value);
    void splayUpdated(const QModelIndex& index, const QVariant& value);
    void onMultiAssignSplay(const QModelIndex& index);
    void updateOutputChannel(const QModelIndex& index, const QVariant& value);
    void populateOutputChannels(const QModelIndex& index, const QVariant& value) override;
    void onMultiAssignProcessor(const QModelIndex& index);
    void updateSectionPlanesAndCenterLines(ZynObjectAssembly* group);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The loudspeaker-system members in member order.
    QVector<ZynSystemObject*> Members() const;
    // True when every member is of one kind that can share an element table.
    bool KindsShareTable() const;
    // The group's placement into the six boxes, signals blocked.
    void ShowPlacement(ZynObjectAssembly* group);
    void ShowGroupLayer(ZynObjectAssembly* group);
    void FillLayers();
    // Position edit of axis 0 x, 1 y, 2 z (display units).
    void PositionEdited(int axis, double value);
    // Rotation edit about axis 0 x, 1 y, 2 z (degrees).
    void RotationEdited(int axis, double value);
    // Common end of an accepted move or turn.
    void PlacementAccepted(ZynObjectAssembly* group);
    // Unless filling: rebuilds the members and re-places the group.
    void RebuildMembers();
    void RenderPreview();

    Ui_ZynGroupedLSObjectSettings* ui = nullptr;
    // The group is looked up by its GUID on every use: undo may have freed it.
    ZynObjectAssembly* m_group = nullptr;
    QString m_groupId;
    QString m_currentName;
    bool m_updating = false;
    bool m_tabFlag = false;
    // Borrowed from the canvas manager, which may delete it first.
    QPointer<ZynModelSpaceView> m_previewView;
    ComboWithButtonDelegate* m_splayDelegate = nullptr;
    ComboWithButtonDelegate* m_outputDelegate = nullptr;
};
