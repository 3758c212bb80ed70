// Object-settings panel of a placed point-source array (inventory kind 6).
// The main window builds one instance without parent and shows it when one
// point-source system is selected; every edit goes straight into the placed
// system of the active project: name, layer, position and rotation (one undo
// step each, bracketed by pointSourcePropertiesChanged), notes and the
// element table, whose model, splay, element, reference and centre-line
// rules are the point-source table rules shared with the insert page.
//
// Ownership: the array belongs to the project (the panel keeps a pointer and
// forgets it in ClearCurrentObject); the panel owns its preview copy, drawn
// in the canvas manager's shared "PreviewForObjectSettings" view, which the
// canvas manager owns. GUI thread only.
#pragma once

#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "dialogs/loudspeakers/common/ZynPointSourceTableHost.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <string>

class QMessageBox;
class QTableView;
class Ui_ZynPointSourceLSObjectSettings;
class ZynModelSpaceView;
class ZynPointSourceLoudSpeakerArray;
class ZynPointSourceTableRules;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;

class ZynPointSourceLSObjectSettings : public QMainWindow, public ZynLSArraySettings
{
    Q_OBJECT

public:
    // The system type, also a name no system may take.
    static const QString kSystemType;
    // Results of the latest rigging-status update of the class.
    static ZynPointSourceRiggingSummary s_riggingSummary;
    // Working splay list and maximum total splay of the class.
    static ZynPointSourceClassState s_tableState;

    explicit ZynPointSourceLSObjectSettings(QWidget* parent = nullptr);
    ~ZynPointSourceLSObjectSettings() override;

    // --- operations of the main window -----------------------------------------
    // Shows the project's point-source system of that name.
    void updateObjectSettings(const QString& name);
    // The express settings changed `array`: refills the fields when it is the
    // shown system, else nothing.
    void onExpressSettingsChanged(
        ZynSystemLoudSpeakerArray* array, bool isSplayUpdated, bool centerLineFlag = true);
    // Rebuilds the placed system from the table (updateSplay) and/or takes
    // the fields' placement (updateSettings); the preview copy follows.
    void UpdateLSModel(bool updateSplay, bool updateSettings);
    void UpdateRiggingStatus();
    // After undo or redo: the preview copy and the layer combo follow the
    // system's layer.
    void RefreshAfterUndo();
    // Forgets the shown system; later edits change nothing.
    void ClearCurrentObject();
    void ClearPreview();
    void ResetPreviewCamera();
    void UpdatePreview();
    // Refills the layer combo with the insertable layers.
    void updateLayersList();
    // The inventory renamed `oldName` to `newName`: the shown system follows.
    void lsRename(const QString& newName, const QString& oldName);
    // Processor renames reach the table through the base.
    using ZynLSArraySettings::UpdateOutputChannelOptions;
    using ZynLSArraySettings::UpdateProcessorOptions;

    // --- element table -----------------------------------------------------------
    QTableView* GetElementTable() override;
    void populateOutputChannels(const QModelIndex& index, const QVariant& newValue) override;
    // Rows, options and reference entries from the array's elements.
    void FillElementTable(const ZynPointSourceLoudSpeakerArray& array);
    // Every row's centre line, processor and channel into its element.
    void CopyRowSettingsToElements();
    ZynPointSourceTableRules& GetTableRules() { return *m_rules; }

    ZynPointSourceLoudSpeakerArray* GetEditedArray() const { return m_array; }
    QString GetSystemName() const { return m_systemName; }
    ZynSystemObject* GetPreviewCopy() const { return m_previewCopy.get(); }
    ZynModelSpaceView* GetPreviewView() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void MoveLoudSpeakerTodifferentLayer(int index);
    void onNotesEdited();
    void RigcalculatorSlot();
    void setModels(const QModelIndex& index, const QVariant& model);
    void setRotation(const QModelIndex& index, const QVariant& angle);
    void onIndividualCenterlineToggled(const QModelIndex& index, bool checked);

private slots:
    void on_insertElementPointSourceArrayOS_clicked();
    void on_deleteElementPointSourceArrayOS_clicked();
    void on_insertObjectName_editingFinished();
    void on_layersComboBox_activated(const QString& arg1);
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);
    void on_xRefPos_valueChanged(double arg1);
    void on_yRefPos_valueChanged(double arg1);
    void on_zRefPos_valueChanged(double arg1);
    void on_rollAngle_valueChanged(double arg1);
    void on_tiltAngle_valueChanged(double arg1);
    void on_toeAngle_valueChanged(double arg1);
    void on_referenceLS_activated(int index);
    void on_centreLine_toggled(bool checked);
    void on_centreLine_clicked(bool checked);
    void updateOutputChannel(const QModelIndex& index, const QVariant& newValue);

signals:
    void pointSourceSpeakerSettingsChanged(bool clearPressureMap = true);
    void pointSourcePropertiesChanged(QString uid, bool beginTransform);
    void pointSourceNameChanged(QString id, QString newName);
    void loudspeakerUpdatedFromObjSettings(ZynPointSourceLoudSpeakerArray* loudSpeakersettings);
    void ModelChanged(ZynSystemLoudSpeakerArray* array, double xCog, double yCog, double zCog);
    void ObjectLayerChanged(std::string layerName);
    void enableToolsForOS(bool enable = false);
    void electricalConsumptionValueChanged(int Index);
    void SpeakerProcessorChannelChange();

private:
    class TableHost;
    // Position fields' axis (0 x, 1 y, 2 z) or rotation (3 roll, 4 tilt, 5 toe).
    void EditPlacement(int field, double value);
    ZynSystemObject* ShownSystem() const;
    void BlockPlacementFields(bool block);
    void ShowRefusal(const QString& text);
    void RenderPreview();
    // The preview copy's anchor takes the position and angle fields.
    void PlaceCopyAnchor(ZynSystemObject* copy) const;

    std::unique_ptr<Ui_ZynPointSourceLSObjectSettings> ui;
    ZynPointSourceLoudSpeakerArray* m_array = nullptr;
    QString m_systemName;
    QString m_layerName;
    bool m_updating = false;
    std::unique_ptr<QMessageBox> m_errorBox;
    QPointer<ZynModelSpaceView> m_previewView;
    std::unique_ptr<ZynSystemObject> m_previewCopy;
    bool m_tabPending = false;
    std::unique_ptr<TableHost> m_tableHost;
    std::unique_ptr<ZynPointSourceTableRules> m_rules;
};
