/*
 * Shows one N-point source system in an editable panel, writes accepted edits back to it and
 * mirrors them in a separate preview copy. updateObjectSettings picks the system by name and fills
 * the fields; edit slots then look it up again through Array(), which gives null once the project
 * has dropped it. Placement edits are tried on the properties record, checked against the limits,
 * stored in the anchor and applied by UpdateLSModel, while grid edits go through ApplyGridToArray.
 * m_loading keeps UpdateLSModel and the processor and channel slots from writing back during a
 * fill, and m_systemName must follow renames because layer moves look the array up by it.
 */
#include "dialogs/loudspeakers/settings/ZynNPointSourceLSObjectSettings.h"

#include "ui_ZynNPointSourceLSObjectSettings.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/insert/ZynNPointSourceGridCells.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelEdits.h"
#include "main/ZynNotesWidget.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynMicrophoneFields.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QTableWidget>

#include <vtkProperty.h>
#include <vtkRenderer.h>

using namespace ZynMicrophoneFields;
using namespace ZynNPointSourceGrid;
namespace Edits = ZynSettingsPanelEdits;

namespace {

// Refused as a system name both when typed in the panel and when a rename arrives through
// lsRename.
const QString kTypeName = QStringLiteral("N-Point Source Array System");
// The actor list the preview copy is drawn from (built for one view only).
constexpr int kPreviewList = 0;
// Anchor point codes handed to SetAnchorPoint and compared with GetAnchorPoint, so
// ReferencePointChosen and ApplyReferencePoint must use the same pair.
constexpr int kFrontOfLoudspeaker = 0;
constexpr int kRearOfLoudspeaker = 14;

void log(const char* method)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Method ZynNPointSourceLSObjectSettings::%1").arg(QLatin1String(method)));
}

void warn(const QString& text, const QString& title)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, title, -1);
}

// A null layer gives an empty string, which ShowLayer takes as "leave the selection alone".
QString layerName(const ZynLayer* layer)
{
    return layer ? QString::fromStdString(layer->GetName()) : QString();
}

} // namespace

ZynNPointSourceLSObjectSettings::ZynNPointSourceLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynNPointSourceLSObjectSettings)
{
    // Qt needs these types registered before they can travel through queued signal connections.
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    qRegisterMetaType<ZynNPointSourceLoudSpeakerArray*>();
    qRegisterMetaType<std::string>();
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();

    ui->setupUi(this);
    // Lets eventFilter see the mouse press that opens the list, so the layer names are refreshed
    // before the popup appears.
    ui->layersComboBox->installEventFilter(this);
    for (QComboBox* combo :
        { static_cast<QComboBox*>(ui->layersComboBox), static_cast<QComboBox*>(ui->referenceLS) }) {
        auto* delegate = new ZynComboBoxDelegate();
        // Parented to its combo box, the delegate is deleted along with it.
        delegate->setParent(combo);
        combo->setItemDelegate(delegate);
    }
    for (ZynDoubleSpinBox* field :
        { ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->tiltAngle, ui->toeAngle, ui->rollAngle })
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);

    setWindowTitle(QStringLiteral("Insert Loudspeaker"));
    ui->insertObjectName->setText(QStringLiteral("N-Point Source Array System 1"));
    for (QPushButton* button :
        { ui->addRowButton, ui->removeRowButton, ui->addColumnButton, ui->removeColumnButton })
        button->setEnabled(false);

    // After the by-name connections: a field's own slot runs before the rigging status.
    for (ZynDoubleSpinBox* field :
        { ui->tiltAngle, ui->toeAngle, ui->rollAngle, ui->xRefPos, ui->yRefPos, ui->zRefPos })
        connect(field, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &ZynNPointSourceLSObjectSettings::RigcalculatorSlot);
    // activated fires for a choice made by the user and not for setCurrentIndex, so ShowLayer can
    // change the selection without moving the system to another layer.
    connect(ui->layersComboBox, qOverload<int>(&QComboBox::activated), this,
        &ZynNPointSourceLSObjectSettings::MoveLoudSpeakerTodifferentLayer);
    connect(ui->notes, &ZynNotesWidget::textEdited, this, &ZynNPointSourceLSObjectSettings::onNotesEdited);

    // Tab runs from the name through x, y and z to roll, tilt and toe. Toe is the last field of
    // this chain, so it gets the event filter that decides where Tab goes next.
    setTabOrder(ui->insertObjectName, ui->xRefPos);
    setTabOrder(ui->xRefPos, ui->yRefPos);
    setTabOrder(ui->yRefPos, ui->zRefPos);
    setTabOrder(ui->zRefPos, ui->rollAngle);
    setTabOrder(ui->rollAngle, ui->tiltAngle);
    setTabOrder(ui->tiltAngle, ui->toeAngle);
    ui->toeAngle->installEventFilter(this);
    ui->systemElements_tableWidget->verticalHeader()->hide();
}

// The actors are taken out of the view while m_preview still exists, and the view borrowed from
// the canvas is released before ui is deleted, because AdoptView has placed it in one of this
// panel's layouts.
ZynNPointSourceLSObjectSettings::~ZynNPointSourceLSObjectSettings()
{
    RemovePreviewActors(m_previewView, m_preview.get(), kPreviewList);
    ZynInsertPreviewSupport::ReleaseView(m_previewView, this);
    delete ui;
}

// --- look-ups ---------------------------------------------------------------------------

ZynNPointSourceLoudSpeakerArray* ZynNPointSourceLSObjectSettings::Array() const
{
    // The array belongs to its system object: once the project no longer
    // holds it (deleted, project closed) it is never touched.
    ZynProject* project = ActiveProject();
    if (!m_array || !project)
        return nullptr;
    // Searched by address and not by name, since a rename changes the anchor's name before the map
    // is re-keyed. m_array may point to a deleted object here, so it is compared but not
    // dereferenced until a match is found.
    const auto arrays = project->GetArrayMap(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY);
    for (ZynSystemLoudSpeakerArray* array : arrays)
        if (array == m_array)
            return m_array;
    return nullptr;
}

// Null when nothing is shown or the project no longer holds the array, so callers test the result
// before using it.
ZynSystemObject* ZynNPointSourceLSObjectSettings::SystemObject() const
{
    ZynNPointSourceLoudSpeakerArray* array = Array();
    return array ? array->GetSystemObject() : nullptr;
}

ZynPointSourceArrayData* ZynNPointSourceLSObjectSettings::KindData() const
{
    ZynNPointSourceLoudSpeakerArray* array = Array();
    return array ? array->GetKindData() : nullptr;
}

// Resolves the layer through its id, so a layer that was renamed in the meantime is found under
// its present name. Empty without a project, an array or a layer manager.
QString ZynNPointSourceLSObjectSettings::LayerNameOfArray() const
{
    ZynProject* project = ActiveProject();
    ZynPointSourceArrayData* data = KindData();
    if (!project || !data || !project->GetLayerManager())
        return QString();
    return project->GetLayerManager()->GetLayerNameByGuid(data->GetLayerId());
}

// index counts loudspeakers from 0 up to m_speakerCount - 1, not table rows. The result can be
// null, and the option updates skip such entries.
QComboBox* ZynNPointSourceLSObjectSettings::ProcessorChoice(int index) const
{
    return ZynNPointSourceGrid::ProcessorCombo(ui->systemElements_tableWidget, index);
}

QComboBox* ZynNPointSourceLSObjectSettings::ChannelChoice(int index) const
{
    return ZynNPointSourceGrid::ChannelCombo(ui->systemElements_tableWidget, index);
}

// --- showing a system -----------------------------------------------------------------

void ZynNPointSourceLSObjectSettings::updateObjectSettings(const QString& name)
{
    log("updateObjectSettings");
    // Stays set until all widgets are filled. Without it, slots raised by the fill would write a
    // half-built grid into the array and announce an edit that nobody made.
    m_loading = true;
    if (!m_previewView) {
        if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
            m_previewView = canvas->GetPreview(QStringLiteral("PreviewForObjectSettings"));
    }
    if (m_previewView) {
        AdoptView(m_previewView, ui->verticalLayout_10);
        // The view can still hold the actors of the system shown before, so it is emptied ahead of
        // the look-up. If the name is not found, the view stays empty.
        m_previewView->GetRenderer()->RemoveAllViewProps();
    }
    ClearGrid();
    FillLayers();
    ui->RefPosLabel->setText(PositionHeader());

    ZynProject* project = ActiveProject();
    auto* array = project ? dynamic_cast<ZynNPointSourceLoudSpeakerArray*>(
                      project->GetArrayMap(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY).value(name, nullptr))
                          : nullptr;
    if (array) {
        // Set before any widget is filled: setChecked on the centre-line box raises
        // on_centreLine_toggled, which writes to the array behind m_array. With the previous array
        // still there, the new system's centre-line state would be written into the old one.
        m_array = array;
        ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
        m_systemName = anchor->GetName();
        m_loadedLayerName = LayerNameOfArray();
        m_chosenLayerName = m_loadedLayerName;
        const bool front = array->GetKindData()->IsFrontReference();

        ui->insertObjectName->setText(anchor->GetName());
        ShowPlacement(false);
        ui->frontRefPt->setChecked(front);
        ShowLayer(m_loadedLayerName);
        ui->centreLine->setChecked(anchor->IsCenterLine());
        if (front) {
            // setChecked raises toggled but not clicked, so showing the stored reference point
            // does not run ReferencePointChosen.
            ui->frontRefPt->setChecked(true);
        } else {
            ui->rearRefPt->setChecked(true);
            emit loudspeakerUpdatedFromObjSettings(array);
        }
        if (ZynSystemObject* system = array->GetSystemObject())
            ui->notes->setText(system->GetNotes());
        const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
        FillElementGrid(int(elements.size()), elements);
        if (!elements.empty() && elements.front().GetModel() == kBracket)
            UpdateSplayAngleLimits();
        UpdateRiggingStatus();
        UpdatePreview();
    }
    // Cleared only after the grid, the rigging status and the preview are done, so edits count as
    // the user's from here on.
    m_loading = false;
    m_tabFlag = false;
}

// The position comes from the anchor in both cases. With fromRecord the angles come from the
// system's properties record instead, where rotX is roll, rotY tilt and rotZ toe; without a record
// the anchor's angles are kept. It uses m_array directly, so callers must just have set it to a
// live array.
void ZynNPointSourceLSObjectSettings::ShowPlacement(bool fromRecord)
{
    ZynNPointSourceLoudSpeakerArray* array = m_array;
    if (!array)
        return;
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    const double metres[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    ShowMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, metres);
    double roll = anchor->GetRoll(), tilt = anchor->GetTilt(), toe = anchor->GetToe();
    const ZynSystemObject* system = array->GetSystemObject();
    if (fromRecord && system && system->GetProperties()) {
        const ZynPrimitiveProperties* properties = system->GetProperties();
        roll = properties->rotX;
        tilt = properties->rotY;
        toe = properties->rotZ;
    }
    // RotationEdited does not test m_loading. Unblocked, setting roll would start a real edit
    // while tilt and toe still show the previous values.
    const QSignalBlocker rollBlocker(ui->rollAngle), tiltBlocker(ui->tiltAngle), toeBlocker(ui->toeAngle);
    ui->rollAngle->setValue(roll);
    ui->tiltAngle->setValue(tilt);
    ui->toeAngle->setValue(toe);
}

// Filling an emptied combo box makes its first entry current, whatever layer the system is on, so
// callers follow up with ShowLayer. The list stays empty without a project.
void ZynNPointSourceLSObjectSettings::FillLayers()
{
    const QSignalBlocker blocker(ui->layersComboBox);
    ui->layersComboBox->clear();
    if (ZynProject* project = ActiveProject())
        ui->layersComboBox->addItems(project->GetInsertableLayerNames());
}

// An empty name, or one that is not among the insertable layers, leaves the current selection as
// it is.
void ZynNPointSourceLSObjectSettings::ShowLayer(const QString& name)
{
    const int index
        = name.isEmpty() ? -1 : ui->layersComboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    const QSignalBlocker blocker(ui->layersComboBox);
    ui->layersComboBox->setCurrentIndex(index);
}

// Only the pointer is dropped; m_systemName keeps the old name. That is why
// onExpressSettingsChanged tests m_array before it compares names.
void ZynNPointSourceLSObjectSettings::ClearCurrentObject()
{
    m_array = nullptr;
}

// --- preview ------------------------------------------------------------------------------

void ZynNPointSourceLSObjectSettings::UpdatePreview()
{
    log("UpdatePreview");
    if (!m_previewView)
        return;
    // Done before the checks below, so the view is emptied even when there is no system left to
    // draw.
    m_previewView->GetRenderer()->RemoveAllViewProps();
    ZynSystemObject* source = SystemObject();
    ZynProject* project = ActiveProject();
    if (!source || !project)
        return;
    // Remembered before the old copy is reset. Only a copy that replaces an earlier one gets the
    // source's reference position fixed; the first one keeps the reference it was built with.
    const bool existed = bool(m_preview);
    if (m_preview) {
        RemovePreviewActors(m_previewView, m_preview.get(), kPreviewList);
        m_preview.reset();
    }

    auto preview = Edits::PreviewCopyOf(source);
    preview->Update({ m_previewView->interactor() }, true);
    if (existed) {
        double reference[3];
        source->GetReferencePosition(reference);
        preview->SetFixedReferencePosition(reference[0], reference[1], reference[2]);
    }
    // The copy first takes over the source's transform and is then placed from the fields. The
    // markers come after that because they belong to the final placement, and the actors are added
    // once the copy is complete.
    preview->ApplyTransform(source->GetTransform(), true);
    m_preview = std::move(preview);
    PlacePreviewFromFields();
    UpdatePreviewMarkers();
    AddPreviewActors(m_previewView, m_preview.get(), kPreviewList);
    m_previewView->Render();
    if (const ZynProjectSettings* settings = project->GetSettings())
        m_preview->SetCenterLineVisibility(settings->centreLinesVisible);
    ResetPreviewCamera();
}

// Takes the placement from the spin boxes and not from the source system. The anchor must be
// written first, since the orientation, the centre lines and the element list position are all
// derived from it.
void ZynNPointSourceLSObjectSettings::PlacePreviewFromFields()
{
    ZynSystemLoudSpeakerArray* copy = m_preview ? m_preview->GetLoudSpeakerArray() : nullptr;
    if (!copy)
        return;
    ZynSystemLoudSpeakerAnchor* anchor = copy->GetAnchor();
    WriteFieldsToAnchor(anchor);
    m_preview->ApplyAnchorOrientation();
    m_preview->UpdateCenteralLines();
    if (ZynArrayElementList* list = m_preview->GetArrayElements())
        list->SetPosition(anchor->GetX(), anchor->GetY(), anchor->GetZ());
}

// Positions are converted from the displayed distance unit to metres, while the angles are stored
// as shown. PlacePreviewFromFields uses it on the preview copy's anchor, so rounding in the fields
// does not reach the edited system.
void ZynNPointSourceLSObjectSettings::WriteFieldsToAnchor(ZynSystemLoudSpeakerAnchor* anchor) const
{
    double metres[3];
    ReadMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, metres);
    anchor->SetX(metres[0]);
    anchor->SetY(metres[1]);
    anchor->SetZ(metres[2]);
    anchor->SetTilt(ui->tiltAngle->value());
    anchor->SetToe(ui->toeAngle->value());
    anchor->SetRoll(ui->rollAngle->value());
}

void ZynNPointSourceLSObjectSettings::UpdatePreviewMarkers()
{
    ZynProject* project = ActiveProject();
    if (!m_preview || !project)
        return;
    const ZynGridSettings* grid = project->GetGridSettings();
    const ZynProjectSettings* settings = project->GetSettings();
    // Without grid settings the markers are given -50 as lower z limit and 200 as z extent, and
    // without project settings the last setting is 1, so the preview can be drawn even when these
    // are missing.
    m_preview->UpdateSpeakerMarkers(grid ? grid->zMin() : -50.0, grid ? grid->zExtent : 200.0,
        settings ? settings->COGExtentionSetting : 1, 0);
}

void ZynNPointSourceLSObjectSettings::RenderPreview()
{
    if (m_previewView)
        m_previewView->Render();
}

void ZynNPointSourceLSObjectSettings::ResetPreviewCamera()
{
    if (SystemObject() && m_previewView && m_preview)
        FitCamera(m_previewView, m_preview.get(), false);
}

// Takes the actors out of the view but keeps m_preview, so the next UpdatePreview still treats the
// copy as a replacement and fixes its reference position.
void ZynNPointSourceLSObjectSettings::ClearPreview()
{
    if (!m_previewView || !m_preview)
        return;
    RemovePreviewActors(m_previewView, m_preview.get(), kPreviewList);
    m_previewView->Render();
}

// modelChanged writes the element grid into the array and rebuilds the preview; transformChanged
// re-places the system from its anchor, so the anchor must hold the new values before the call.
// The system is handled first because the preview copies its transform. With both flags false only
// the preview is rendered and the rigging status refreshed. Does nothing during a fill.
void ZynNPointSourceLSObjectSettings::UpdateLSModel(bool modelChanged, bool transformChanged)
{
    if (m_loading || !Array())
        return;
    ZynSystemObject* system = SystemObject();
    if (system) {
        if (modelChanged)
            ApplyGridToArray();
        if (transformChanged) {
            system->ApplyAnchorOrientation();
            // The prediction reads the element positions.
            system->UpdateElementPositions();
        }
        if (m_preview) {
            if (modelChanged) {
                // The preview copy is built around the loudspeaker chosen in the combo box. Its
                // markers are renewed afterwards, as they depend on the rebuilt elements.
                m_preview->BuildNPointSourceArray(ui->referenceLS->currentIndex());
                UpdatePreviewMarkers();
            }
            if (transformChanged) {
                m_preview->ApplyTransform(system->GetTransform(), true);
                PlacePreviewFromFields();
                UpdatePreviewMarkers();
            }
            RenderPreview();
        }
    }
    UpdateRiggingStatus();
}

// --- position and rotation ----------------------------------------------------------------

void ZynNPointSourceLSObjectSettings::on_xRefPos_valueChanged(double value)
{
    PositionEdited(0, value);
}

void ZynNPointSourceLSObjectSettings::on_yRefPos_valueChanged(double value)
{
    PositionEdited(1, value);
}

void ZynNPointSourceLSObjectSettings::on_zRefPos_valueChanged(double value)
{
    PositionEdited(2, value);
}

// value is in the displayed unit while the anchor and the record hold metres. If one displayed
// unit is 0.3048 m, a typed 10 is stored as 3.048, and the old value is multiplied by FromMetres()
// before it goes back into the field.
void ZynNPointSourceLSObjectSettings::PositionEdited(int axis, double value)
{
    ZynNPointSourceLoudSpeakerArray* array = Array();
    if (!array)
        return;
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    ZynDoubleSpinBox* fields[3] = { ui->xRefPos, ui->yRefPos, ui->zRefPos };
    ZynDoubleSpinBox* field = fields[axis];
    const double before = Edits::AnchorField(*anchor, axis);
    double point[3];
    // The check needs the whole point, so the other two coordinates are read from their fields and
    // only the edited axis is replaced by the new value.
    ReadMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, point);
    point[axis] = value * ToMetres();
    if (!Edits::AcceptPoint(point, field, before * FromMetres(), Edits::InsertErrorTitle()))
        return;
    ZynSystemObject* system = array->GetSystemObject();
    ZynPrimitiveProperties* properties = system ? system->GetProperties() : nullptr;
    if (!properties)
        return;
    const QString id = system->GetGUID();
    // Sent with true while the record still holds the old values, so a receiver can read the state
    // before the edit. FinishPlacementEdit sends it with false once the system has been updated.
    emit nPointSourcePropertiesChanged(id, true);
    Edits::SetPropertiesField(*properties, axis, point[axis]);
    // The limit check looks at the system's record, so the new value is written there on trial. If
    // 2 m is changed to 500 m and refused, the field and the record go back to 2 m and the anchor
    // has never left it. The warning comes last, when everything agrees again.
    if (!system->IsPositionWithinLimits()) {
        Edits::ShowBlocked(field, before * FromMetres());
        Edits::SetPropertiesField(*properties, axis, before);
        Edits::WarnOutsideLimits(Edits::InsertErrorTitle());
        return;
    }
    Edits::SetAnchorField(*anchor, axis, point[axis]);
    FinishPlacementEdit(array, id);
}

void ZynNPointSourceLSObjectSettings::on_rollAngle_valueChanged(double value)
{
    RotationEdited(0, value);
}

void ZynNPointSourceLSObjectSettings::on_tiltAngle_valueChanged(double value)
{
    RotationEdited(1, value);
}

void ZynNPointSourceLSObjectSettings::on_toeAngle_valueChanged(double value)
{
    RotationEdited(2, value);
}

// Same trial and rollback as PositionEdited, but without unit conversion, so the old angle goes
// back into the field unchanged.
void ZynNPointSourceLSObjectSettings::RotationEdited(int axis, double value)
{
    ZynNPointSourceLoudSpeakerArray* array = Array();
    ZynSystemObject* system = array ? array->GetSystemObject() : nullptr;
    ZynPrimitiveProperties* properties = system ? system->GetProperties() : nullptr;
    if (!properties)
        return;
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    ZynDoubleSpinBox* fields[3] = { ui->rollAngle, ui->tiltAngle, ui->toeAngle };
    // Rotation axes: 0 roll (about x), 1 tilt (about y), 2 toe (about z).
    const int field = 3 + axis;
    // Field numbers 0 to 2 are the position and 3 to 5 the angles: toe is axis 2 here and
    // therefore field 5 in the anchor and in the record.
    const double before = Edits::AnchorField(*anchor, field);
    const QString id = system->GetGUID();
    emit nPointSourcePropertiesChanged(id, true);
    Edits::SetPropertiesField(*properties, field, value);
    if (!system->IsPositionWithinLimits()) {
        Edits::ShowBlocked(fields[axis], before);
        Edits::SetPropertiesField(*properties, field, before);
        Edits::WarnOutsideLimits(Edits::InsertErrorTitle());
        return;
    }
    Edits::SetAnchorField(*anchor, field, value);
    FinishPlacementEdit(array, id);
}

// An accepted move or turn, once the anchor holds it.
void ZynNPointSourceLSObjectSettings::FinishPlacementEdit(
    ZynNPointSourceLoudSpeakerArray* array, const QString& id)
{
    emit loudspeakerUpdatedFromObjSettings(array);
    // Needs the accepted value in the anchor, because the system is turned and moved from there.
    // It must come before the closing signal, so that receivers find the system in its new place.
    UpdateLSModel(false, true);
    emit nPointSourcePropertiesChanged(id, false);
    // A value set while the panel is being filled is not a change to the project's settings.
    if (!m_loading)
        emit nPointSourceSpeakerSettingsChanged(true);
    ResetPreviewCamera();
}

// Takes no argument, so it can be connected to all six placement fields. It also runs after a
// refused edit, when UpdateLSModel was not reached.
void ZynNPointSourceLSObjectSettings::RigcalculatorSlot()
{
    UpdateRiggingStatus();
}

// --- reference point, reference loudspeaker, centre lines, notes ---------------------------

void ZynNPointSourceLSObjectSettings::on_frontRefPt_clicked(bool checked)
{
    ReferencePointChosen(true, checked);
}

void ZynNPointSourceLSObjectSettings::on_rearRefPt_clicked(bool checked)
{
    ReferencePointChosen(false, checked);
}

// Ignores a click that leaves the button unchecked, and one on the reference point the system's
// anchor already uses, so clicking the active choice again changes nothing.
void ZynNPointSourceLSObjectSettings::ReferencePointChosen(bool front, bool checked)
{
    ZynSystemObject* system = SystemObject();
    if (!checked || !system)
        return;
    ZynSystemLoudSpeakerArray* own = system->GetLoudSpeakerArray();
    if (own && own->GetAnchor()->GetAnchorPoint() == (front ? kFrontOfLoudspeaker : kRearOfLoudspeaker))
        return;
    KindData()->SetFrontReference(front);
    // Reads the radio buttons and not the front argument, which works because the clicked button
    // is already checked at this point. The preview then takes over the transform that results
    // from it.
    ApplyReferencePoint();
    if (m_preview)
        m_preview->ApplyTransform(system->GetTransform(), true);
    UpdateRiggingStatus();
}

// Sets the same anchor point and reference loudspeaker on the system and on the preview copy, so
// the two stay aligned.
void ZynNPointSourceLSObjectSettings::ApplyReferencePoint()
{
    ZynNPointSourceLoudSpeakerArray* array = Array();
    if (!array)
        return;
    const int point = ui->rearRefPt->isChecked() ? kRearOfLoudspeaker : kFrontOfLoudspeaker;
    const int reference = ui->referenceLS->currentIndex();
    if (ZynSystemObject* system = array->GetSystemObject())
        system->SetAnchorPoint(point, reference, true);
    if (m_preview)
        m_preview->SetAnchorPoint(point, reference, true);
    // The coordinates are read back from the anchor after the reference point has changed, so the
    // fields show what it now holds and not the values from before.
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    const double metres[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    ShowMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, metres);
    emit loudspeakerUpdatedFromObjSettings(array);
}

void ZynNPointSourceLSObjectSettings::on_referenceLS_activated(int index)
{
    // Stored as the text of the zero-based index: choosing the third loudspeaker stores "2". It is
    // set before the grid is written to the array.
    if (ZynPointSourceArrayData* data = KindData())
        data->SetReferenceLoudSpeaker(QString::number(index));
    ApplyReferencePoint();
    ApplyGridToArray();
    UpdateRiggingStatus();
    emit nPointSourceSpeakerSettingsChanged(true);
}

// Also runs when a fill changes the check box; the array shown is then already in m_array, so its
// own value is written back to it. The preview copy has an anchor of its own and needs the same
// flag. The closing UpdateLSModel returns at once during a fill.
void ZynNPointSourceLSObjectSettings::on_centreLine_toggled(bool checked)
{
    ZynNPointSourceLoudSpeakerArray* array = Array();
    if (array) {
        array->GetAnchor()->SetCenterLine(checked);
        emit loudspeakerUpdatedFromObjSettings(array);
    }
    if (ZynSystemObject* system = SystemObject()) {
        system->RefreshCenterLines();
        if (ZynSystemLoudSpeakerArray* copy = m_preview ? m_preview->GetLoudSpeakerArray() : nullptr) {
            copy->GetAnchor()->SetCenterLine(checked);
            m_preview->RefreshCenterLines();
            RenderPreview();
        }
    }
    UpdateLSModel(false, true);
}

void ZynNPointSourceLSObjectSettings::onNotesEdited()
{
    ZynNPointSourceLoudSpeakerArray* array = Array();
    if (!array)
        return;
    if (ZynSystemObject* system = array->GetSystemObject())
        system->SetNotes(ui->notes->text());
    emit loudspeakerUpdatedFromObjSettings(array);
}

// --- name -----------------------------------------------------------------------------------

void ZynNPointSourceLSObjectSettings::on_insertObjectName_editingFinished()
{
    ZynNPointSourceLoudSpeakerArray* array = Array();
    // editingFinished is also raised when the field loses focus, so a panel that is being hidden
    // must not rename anything.
    if (isHidden() || !array)
        return;
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    const QString newName = ui->insertObjectName->text().trimmed();
    const QString oldName = anchor->GetName().trimmed();
    // Holds the name in force before the new one is checked, so every refusal below leaves it on
    // the old name.
    m_systemName = oldName;
    if (newName == oldName)
        return;
    if (newName.isEmpty()) {
        if (!oldName.isEmpty())
            ui->insertObjectName->setText(oldName);
        return;
    }
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    // A name that is already taken is refused without a message; the field just returns to the old
    // name.
    if (!project->IsNameUnique(newName, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, true)) {
        ui->insertObjectName->setText(oldName);
        return;
    }
    if (newName == kTypeName) {
        ui->insertObjectName->setText(oldName);
        warn(QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type"), QString());
        return;
    }
    // The anchor and m_systemName change before the signal is sent. Should the same rename come
    // back through lsRename, its old name no longer matches m_systemName and it is ignored.
    anchor->SetName(newName);
    // The main window re-keys the project's map under the new name.
    m_systemName = newName;
    const ZynSystemObject* system = array->GetSystemObject();
    emit nPointSourceNameChanged(system ? system->GetGUID() : QString(), newName);
}

// Takes over a rename made elsewhere, and only when oldName is the system shown here. With "Left"
// on display, a rename of "Right" is ignored, and so is an empty name or the type name.
void ZynNPointSourceLSObjectSettings::lsRename(const QString& newName, const QString& oldName)
{
    ZynNPointSourceLoudSpeakerArray* array = Array();
    const QString name = newName.trimmed();
    if (!array || name.isEmpty() || name == kTypeName || oldName.trimmed() != m_systemName)
        return;
    // A name held by another system is never given to the one shown.
    ZynProject* project = ActiveProject();
    ZynSystemLoudSpeakerArray* holder
        = project ? project->GetArrayMap(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY).value(name, nullptr) : nullptr;
    // Finding this very array under the new name is fine: the project's map has then been re-keyed
    // already.
    if (holder && holder != array)
        return;
    array->GetAnchor()->SetName(name);
    m_systemName = name;
    // A field that is not visible keeps its old text; updateObjectSettings sets it from the anchor
    // at the next load.
    if (ui->insertObjectName->isVisible())
        ui->insertObjectName->setText(name);
}

// --- layers ---------------------------------------------------------------------------------

void ZynNPointSourceLSObjectSettings::on_layersComboBox_activated(const QString& text)
{
    // MoveLoudSpeakerTodifferentLayer has handled the same choice.
    m_chosenLayerName = text;
}

void ZynNPointSourceLSObjectSettings::MoveLoudSpeakerTodifferentLayer(int index)
{
    Q_UNUSED(index)
    log("MoveLoudSpeakerTodifferentLayer");
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    // Found through m_systemName as the map key, so that name has to match the project's map;
    // otherwise the choice has no effect.
    auto* array = dynamic_cast<ZynNPointSourceLoudSpeakerArray*>(
        project->GetArrayMap(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY).value(m_systemName, nullptr));
    if (!array)
        return;
    m_array = array;
    ZynSystemObject* system = array->GetSystemObject();
    ZynLayerManager* layers = project->GetLayerManager();
    if (!system || !layers)
        return;
    ZynLayer* target = layers->GetLayerByName(ui->layersComboBox->currentText().toStdString());
    ZynLayer* current = system->GetLayer();
    if (!target || target == current)
        return;
    // When the user declines a hidden target layer, the combo box already shows it and has to be
    // set back to the layer the system is still on.
    if (Edits::HiddenLayerDeclined(*target)) {
        ShowLayer(layerName(current));
        return;
    }
    // Read before the move, because afterwards the system reports the new layer; the record of the
    // move needs both ids.
    const QString currentId = current ? current->GetGUID() : QString();
    array->SetLayerId(target->GetGUID());
    Edits::MoveToLayer(*layers, system, current, target);
    emit ObjectLayerChanged(target->GetName());
    UpdatePreviewLayer();
    Edits::RecordLayerMove(*project, system, currentId, target->GetGUID());
}

// The preview copy is not on the layer itself, so its colour has to be renewed whenever the system
// changes layer.
void ZynNPointSourceLSObjectSettings::UpdatePreviewLayer()
{
    ZynSystemObject* system = SystemObject();
    if (!m_preview || !system)
        return;
    Edits::RecolourPreview(*m_preview, system->GetLayer());
    RenderPreview();
}

void ZynNPointSourceLSObjectSettings::updateLayersList()
{
    if (!Array())
        return;
    // Looked up before the list is refilled, since refilling loses the selection. Going through
    // the layer id makes the right entry come up even if the layer was renamed.
    const QString name = LayerNameOfArray();
    FillLayers();
    ShowLayer(name);
    ZynSystemObject* system = SystemObject();
    if (m_preview && system && system->GetLayer()) {
        vtkActor* actor = m_preview->GetActor();
        // The colour is set directly only on an actor of this class; others keep the colouring
        // they have.
        if (actor && actor->IsA("ZynActor")) {
            const ZynColour colour = system->GetLayer()->GetColour();
            actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
        }
    }
    RenderPreview();
}

void ZynNPointSourceLSObjectSettings::RefreshAfterUndo()
{
    ZynSystemObject* system = SystemObject();
    if (!system || !m_preview)
        return;
    ZynLayer* layer = system->GetLayer();
    const ZynLayer* shown = m_preview->GetLayer();
    // Layers are compared by id and not by address, and a preview without a layer counts as
    // different. The combo box is changed only when the layer really differs.
    if (layer && (!shown || shown->GetGUID() != layer->GetGUID())) {
        m_preview->SetLayer(layer);
        ShowLayer(layerName(layer));
    }
    RenderPreview();
    ApplyGridToArray();
}

// --- express settings -------------------------------------------------------------------------

void ZynNPointSourceLSObjectSettings::onExpressSettingsChanged(ZynSystemLoudSpeakerArray* array, bool unused)
{
    // This form leaves the splay limits alone and does not announce a settings change.
    onExpressSettingsChanged(array, unused, false);
}

void ZynNPointSourceLSObjectSettings::onExpressSettingsChanged(
    ZynSystemLoudSpeakerArray* changed, bool unused, bool refreshSplayLimits)
{
    Q_UNUSED(unused)
    log("onExpressSettingsChanged");
    auto* array = dynamic_cast<ZynNPointSourceLoudSpeakerArray*>(changed);
    if (!array)
        return;
    // The main window passes every changed system of this kind: only the one
    // shown is taken, so that the grid is never written into another one.
    // Once the edited array is forgotten (deleted, project closed) the
    // remembered name may be taken by a new system: nothing is adopted.
    if (!m_array || (array != m_array && array->GetAnchor()->GetName() != m_systemName))
        return;
    // The array may be a different object under the remembered name, so the pointer is replaced
    // before anything is read through it.
    m_array = array;
    m_loading = true;
    // Angles are taken from the properties record here, not from the anchor.
    ShowPlacement(true);
    ZynSystemObject* system = array->GetSystemObject();
    if (system)
        ui->notes->setText(system->GetNotes());
    ui->centreLine->setChecked(array->GetAnchor()->IsCenterLine());

    // The splay choices follow the elements; the bracket, when there is one,
    // puts the grid into its row layout.
    const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
    const int count = int(elements.size());
    const QTableWidget* table = ui->systemElements_tableWidget;
    bool rows = false;
    for (int i = 0; i < count; ++i) {
        // A bracket has no splay choice of its own, so the loop moves on to the element after it
        // and ends if there is none.
        if (elements[size_t(i)].GetModel() == kBracket) {
            rows = true;
            if (++i >= count)
                break;
        }
        // After a bracket at index 0, elements 1, 2 and 3 have their splay cells in rows 2, 6 and
        // 9 of column 2; element 1 does not follow the 3 * i rule. Without a bracket, elements 0,
        // 1 and 2 use row 1, columns 2, 3 and 4.
        const int row = rows ? (i == 1 ? 2 : 3 * i) : 1;
        const int column = rows ? 2 : i + 2;
        const QString text = i == 0 ? AngleText(0.0) : elements[size_t(i)].GetSplayAngleText();
        ChooseText(RoleCombo(table, row, column, kSplayAngle), text, false);
        if (count > 1)
            ChooseText(RoleCombo(table, 1, 2, kSplayAngle),
                i == 0 ? AngleText(0.0) : elements[1].GetSplayAngleText(), false);
    }

    if (system && system->GetLayer()) {
        m_loadedLayerName = layerName(system->GetLayer());
        ShowLayer(m_loadedLayerName);
    }
    // Lowered before the splay limits are refreshed, so UpdateSplayAngleLimits runs outside the
    // fill here, unlike in updateObjectSettings.
    m_loading = false;
    if (refreshSplayLimits) {
        UpdateSplayAngleLimits();
        emit nPointSourceSpeakerSettingsChanged(true);
    }
    UpdatePreview();
    ResetPreviewCamera();
}

// --- processor and output-channel choices ---------------------------------------------------

void ZynNPointSourceLSObjectSettings::PopulateOutputChannels(const QString& processor)
{
    ZynProject* project = ActiveProject();
    // Works only as a slot: the processor combo box that changed is the sender, and its RowNumber
    // and ColumnNumber properties name the table cell of the matching channel combo box. Called
    // directly, it finds no sender and returns.
    auto* combo = qobject_cast<QComboBox*>(sender());
    if (!project || !combo)
        return;
    combo->setToolTip(combo->currentText());
    QComboBox* channels = GetCellComboBox(ui->systemElements_tableWidget,
        combo->property("RowNumber").toInt(), combo->property("ColumnNumber").toInt());
    if (!channels)
        return;
    {
        // Refilling the list would otherwise raise updateOutputChannel and write the grid before
        // the first channel is selected. The array is written once, below.
        const QSignalBlocker blocker(channels);
        FillChannelCombo(channels, processor, project);
        channels->setCurrentIndex(0);
    }
    // Code that builds the grid sets processors too: it writes once when done.
    if (!m_loading && m_writeHold == 0) {
        ApplyGridToArray();
        emit nPointSourceSpeakerSettingsChanged(true);
    }
}

void ZynNPointSourceLSObjectSettings::updateOutputChannel(const QString& channel)
{
    Q_UNUSED(channel)
    if (m_loading)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(sender()))
        combo->setToolTip(combo->currentText());
    // The tooltip is kept up to date even while writes are held; only the write and the signal
    // wait for the code that builds the grid.
    if (m_writeHold > 0)
        return;
    ApplyGridToArray();
    emit nPointSourceSpeakerSettingsChanged(true);
}

// Refills the processor lists after processors were added, removed or renamed, and keeps each
// choice where possible. Signals are blocked, so neither the array nor the channel lists change
// here.
void ZynNPointSourceLSObjectSettings::UpdateProcessorOptions(const QHash<QString, QString>& renames)
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    for (int i = 0; i < m_speakerCount; ++i) {
        QComboBox* processor = ProcessorChoice(i);
        QComboBox* channel = ChannelChoice(i);
        if (!processor || !channel)
            continue;
        const QString p = processor->currentText();
        const QString c = channel->currentText();
        const QSignalBlocker processorBlocker(processor), channelBlocker(channel);
        FillProcessorCombo(processor, project);
        // A processor missing from renames keeps its name: with A renamed to B, a row showing A
        // selects B and a row showing C still looks for C. If the name is gone, -1 turns into
        // entry 0.
        const int index = processor->findText(renames.value(p, p), Qt::MatchExactly | Qt::MatchCaseSensitive);
        processor->setCurrentIndex(index > 0 ? index : 0);
        const int channelIndex = channel->findText(c, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (channelIndex >= 0)
            channel->setCurrentIndex(channelIndex);
    }
}

// renames maps a processor name to its old and new channel names. The processor now shown in the
// row selects both the channel list and the rename table.
void ZynNPointSourceLSObjectSettings::UpdateOutputChannelOptions(
    const QHash<QString, QHash<QString, QString>>& renames)
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    for (int i = 0; i < m_speakerCount; ++i) {
        QComboBox* processor = ProcessorChoice(i);
        QComboBox* channel = ChannelChoice(i);
        if (!processor || !channel)
            continue;
        const QString p = processor->currentText();
        const QString c = channel->currentText();
        const QSignalBlocker blocker(channel);
        FillChannelCombo(channel, p, project);
        // The old channel name is tried first and the rename only if it is gone. With channel 1 of
        // processor P renamed to Main, a row showing P and 1 ends on Main; a channel that cannot
        // be found falls back to entry 0.
        int index = channel->findText(c, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            index = channel->findText(renames.value(p).value(c), Qt::MatchExactly | Qt::MatchCaseSensitive);
        channel->setCurrentIndex(index > 0 ? index : 0);
    }
}

// --- events -----------------------------------------------------------------------------------

bool ZynNPointSourceLSObjectSettings::eventFilter(QObject* watched, QEvent* event)
{
    // The Tab key of the toe field is handled first, and true keeps Qt from also moving the focus.
    if (FilterTabKey(watched, event, ui->toeAngle, ui->widget_10, m_tabFlag))
        return true;
    // The press is not consumed, so the combo box still opens, now with the refreshed layer list.
    if (watched == ui->layersComboBox && event->type() == QEvent::MouseButtonPress)
        updateLayersList();
    return QMainWindow::eventFilter(watched, event);
}
