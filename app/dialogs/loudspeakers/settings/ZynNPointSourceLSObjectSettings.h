// Object-settings panel of a placed N-point-source array: name, layer,
// position and rotation (bracketed for undo), reference point and
// loudspeaker, centre lines and notes, the processor and output-channel
// choices of the element grid, and a private preview copy in the shared
// view "PreviewForObjectSettings". Every edit writes the placed system at
// once and is announced to the main window.
#pragma once

#include "dialogs/loudspeakers/insert/ZynLSInsert.h" // metatypes of arrays and std::string
#include "model/scene/ZynObjectPropertiesMapper.h" // metatype of ZYN_INVENTORY_TYPE
#include "model/systems/ZynLoudSpeakerElement.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QEvent;
class ZynDoubleSpinBox;
class ZynModelSpaceView;
class ZynNPointSourceLoudSpeakerArray;
class ZynPointSourceArrayData;
class ZynProject;
class ZynRigConstraints;
class ZynSystemLoudSpeakerAnchor;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;
class Ui_ZynNPointSourceLSObjectSettings;

Q_DECLARE_OPAQUE_POINTER(ZynNPointSourceLoudSpeakerArray*)
Q_DECLARE_METATYPE(ZynNPointSourceLoudSpeakerArray*)

class ZynNPointSourceLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynNPointSourceLSObjectSettings(QWidget* parent = nullptr);
    ~ZynNPointSourceLSObjectSettings() override;

    // Loads the system of that name from the active project's N-point-source map.
    void updateObjectSettings(const QString& name);
    // Re-applies the grid (modelChanged) and the placement (transformChanged)
    // to the system and the preview.
    void UpdateLSModel(bool modelChanged, bool transformChanged);
    // Rigging note, total splay, reference caption and the current of the
    // loudspeakers the grid shows; writes labels only.
    void UpdateRiggingStatus();
    void RefreshAfterUndo();
    void ResetPreviewCamera();
    // Rebuilds the preview copy from the placed system and the fields.
    void UpdatePreview();
    // Forgets the edited array; nothing else changes.
    void ClearCurrentObject();
    // Takes the preview copy's actors out of the view; the copy stays.
    void ClearPreview();
    void updateLayersList();
    // Refills the processor choices; `renames` maps old to new processor names.
    void UpdateProcessorOptions(const QHash<QString, QString>& renames);
    // Refills the output-channel choices; processor -> old -> new channel name.
    void UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames);
    // Anchor point and reference loudspeaker of the fields applied to the
    // system and the preview; x, y and z shown again.
    void ApplyReferencePoint();

    ZynNPointSourceLoudSpeakerArray* GetEditedArray() const { return m_array; }
    ZynSystemObject* GetPreviewObject() const { return m_preview.get(); }
    // The processor and output-channel choices of loudspeaker `index` (null
    // when the grid has no such cell).
    QComboBox* ProcessorChoice(int index) const;
    QComboBox* ChannelChoice(int index) const;
    int GetLoudspeakerCount() const { return m_speakerCount; }
    int GetJunctionCount() const { return m_junctionCount; }
    // Current totals (amperes at 100 V, 115 V and 230 V, index 0 to 2) of the
    // last rigging status, shared by every panel.
    static double GetCurrentTotal(int voltageIndex);

signals:
    void nPointSourceNameChanged(QString objectId, QString newName);
    void ObjectLayerChanged(std::string layerName);
    void loudspeakerUpdatedFromObjSettings(ZynNPointSourceLoudSpeakerArray* array);
    void nPointSourcePropertiesChanged(QString objectId, bool begin);
    void nPointSourceSpeakerSettingsChanged(bool changed);
    void nPointSourceSpeakerSettingsChanged();
    void SpeakerProcessorChannelChange();
    void ModelChanged(ZynSystemLoudSpeakerArray* array, double x, double y, double z);
    void enableToolsForOS(bool enable);
    void enableToolsForOS();
    void electricalConsumptionValueChanged(int voltageIndex);

public slots:
    void on_layersComboBox_activated(const QString& text);
    void on_insertObjectName_editingFinished();
    void RigcalculatorSlot();
    void MoveLoudSpeakerTodifferentLayer(int index);
    void on_xRefPos_valueChanged(double value);
    void on_yRefPos_valueChanged(double value);
    void on_zRefPos_valueChanged(double value);
    void on_tiltAngle_valueChanged(double value);
    void on_toeAngle_valueChanged(double value);
    void on_rollAngle_valueChanged(double value);
    void updateOutputChannel(const QString& channel);
    void on_referenceLS_activated(int index);
    // A cluster plate chosen: its partner plate and splay options follow.
    void SetSplayAngle(int index);
    // A splay angle chosen.
    void SetRotation(int index);
    // A loudspeaker model chosen.
    void SetModels(int index);
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);
    void on_centreLine_toggled(bool checked);
    void on_addColumnButton_clicked();
    void on_removeColumnButton_clicked();
    // The first loudspeaker's top rigging chosen: switches the layout.
    void UpdateRiggingModels(int index);
    void on_addRowButton_clicked();
    void on_removeRowButton_clicked();
    void onNotesEdited();
    void onExpressSettingsChanged(ZynSystemLoudSpeakerArray* array, bool unused, bool refreshSplayLimits);
    void onExpressSettingsChanged(ZynSystemLoudSpeakerArray* array, bool unused);
    // The system shown got the new name in the inventory (the project's map
    // is re-keyed by the caller); renames of other systems are ignored.
    void lsRename(const QString& newName, const QString& oldName);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void PopulateOutputChannels(const QString& processor);

private:
    // --- element grid (ZynNPointSourceLSObjectSettingsGrid.cpp) ---
    // Chooses the layout from the first element, builds the items and sets
    // every chooser from the elements (while loading).
    void FillElementGrid(int count, const std::vector<ZynLoudSpeakerElement>& elements);
    // The writer: grid, placement and reference settings into the array, its
    // system object and the preview.
    void ApplyGridToArray();
    void RemoveLastColumn();
    void RefillReferenceLoudspeakers();
    void BuildColumnLayoutHeader();
    void BuildRowLayoutHeader();
    void AddColumnCells(int row, int column, bool junction);
    void AddRowBlock(bool junction);
    void AddRowHeaderCells(const QString& title, bool loudspeakerRow);
    void AddLoudspeakerRowCells(int firstRow);
    void AddJunctionRowCells(int firstRow);
    // Model, processor and channel choosers of a loudspeaker (model row
    // `first`, the others below it in `column`) set to their defaults.
    void BuildLoudspeakerChoosers(int first, int column, const QStringList& models, const QString& model,
        const QString& processor, const QString& channel);
    // Plate, splay and partner plate choosers of a junction.
    void BuildJunctionChoosers(
        int top, int splay, int bottom, int column, const QString& plate, const QString& splayText);
    // Removes every row, column and cell of the grid; both counts 0.
    void ClearGrid();
    QComboBox* Chooser(int row, int column, const char* role) const;
    QString ChooserText(int row, int column, const char* role, const QString& fallback) const;
    int ItemCount() const { return m_speakerCount + m_junctionCount; }

    // --- cluster plates and splay limits (ZynNPointSourceLSObjectSettingsLimits.cpp) ---
    void UpdateSplayAngleLimits();
    void LimitFirstJunctionSplay(int maxAngle, bool keepIndex);
    void LimitSecondJunctionSplay(int maxAngle, bool keepIndex);
    // A position (axis 0 x, 1 y, 2 z) or rotation (axis 0 roll, 1 tilt, 2 toe) edit.
    void PositionEdited(int axis, double value);
    void RotationEdited(int axis, double value);
    // Front (true) or rear reference point chosen.
    void ReferencePointChosen(bool front, bool checked);
    // Shows the anchor in the six fields, signals blocked; with `fromRecord`
    // the angles come from the system's properties record.
    void ShowPlacement(bool fromRecord);
    // The six fields written into the preview copy's anchor, which is then placed.
    void PlacePreviewFromFields();
    // x, y, z (metres), roll, tilt and toe of the fields into `anchor`.
    void WriteFieldsToAnchor(ZynSystemLoudSpeakerAnchor* anchor) const;
    void FillLayers();
    void ShowLayer(const QString& layerName);
    QString LayerNameOfArray() const;
    void UpdatePreviewLayer();
    void UpdatePreviewMarkers();
    void RenderPreview();
    // The edited array while the active project still holds it, else null.
    ZynNPointSourceLoudSpeakerArray* Array() const;
    ZynSystemObject* SystemObject() const;
    ZynPointSourceArrayData* KindData() const;
    void FinishPlacementEdit(ZynNPointSourceLoudSpeakerArray* array, const QString& id);

    Ui_ZynNPointSourceLSObjectSettings* ui = nullptr;
    ZynNPointSourceLoudSpeakerArray* m_array = nullptr;
    int m_speakerCount = 0;
    int m_junctionCount = 0;
    QString m_systemName;
    QString m_loadedLayerName;
    QString m_chosenLayerName;
    bool m_loading = false;
    QPointer<ZynModelSpaceView> m_previewView;
    std::unique_ptr<ZynSystemObject> m_preview;
    bool m_tabFlag = false;
    QString m_topRigging = QStringLiteral("None");
    ZynRigConstraints* m_constraints = nullptr;
    // Above 0 while cells are built or the layout is switched: the writer
    // waits until the grid is whole.
    int m_writeHold = 0;
};
