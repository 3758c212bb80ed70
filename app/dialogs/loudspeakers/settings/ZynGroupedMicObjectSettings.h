// Object-settings panel of a group of microphones: the group's name, layer
// and reference position, edited on the group as one object, and a preview
// copy of the group. GUI thread only.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

class Ui_ZynGroupedMicObjectSettings;
class ZynModelSpaceView;
class ZynObject;
class ZynObjectAssembly;

class ZynGroupedMicObjectSettings : public QWidget
{
    Q_OBJECT
public:
    explicit ZynGroupedMicObjectSettings(QWidget* parent = nullptr);
    ~ZynGroupedMicObjectSettings() override;

    ZynGroupedMicObjectSettings(const ZynGroupedMicObjectSettings&) = delete;
    ZynGroupedMicObjectSettings& operator=(const ZynGroupedMicObjectSettings&) = delete;

    // Loads the active project's group of microphones of that name; an
    // unknown name leaves the panel without a group.
    void updatingValues(const QString& groupName);
    // Re-places the group; with `updatePreview` the preview copy follows.
    void UpdateLSModel(bool unused = false, bool updatePreview = true);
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
    void microphoneChanged(QString guid, QString name);
    void microphoneUpdated(ZynObject* object);
    void MicroPhoneSettingsChanged(bool changed = true);
    void ObjectLayerChanged(std::string layerName);
    void microphonePropertiesChangedFromObjectSettings(QString guid, bool begin);
    void predictOnMicPosChange();
    void enableToolsForOS(bool enable = false);

public slots:
    void on_microphoneLbl_editingFinished();
    void on_xValue_valueChanged(double value);
    void on_yValue_valueChanged(double value);
    void on_zValue_valueChanged(double value);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The main window renamed a group to `newName`; the shown group follows
    // when `oldName` is empty or its own name.
    void MicRename(const QString& newName, const QString& oldName = QString());
    void onExpressSettingsChanged(ZynObject* object);
    void MoveGroupedObjectToDifferentLayer(const QString& layerName);

private:
    void FillLayers();
    void ShowGroupLayer(ZynObject* group);
    void ShowPosition(ZynObject* object);
    void PositionEdited(int axis, double value);
    void RenderPreview();

    Ui_ZynGroupedMicObjectSettings* ui = nullptr;
    // The group is looked up by its GUID on every use: undo may have freed it.
    ZynObjectAssembly* m_group = nullptr;
    QString m_groupId;
    QString m_currentName;
    // Borrowed from the canvas manager, which may delete it first.
    QPointer<ZynModelSpaceView> m_previewView;
    std::unique_ptr<ZynObject> m_preview;
    bool m_tabFlag = false;
};
