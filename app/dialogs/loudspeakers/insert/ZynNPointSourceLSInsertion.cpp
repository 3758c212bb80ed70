// The N-point-source page's grid walk, preview system, insertion, revert and
// cancel.
#include "dialogs/loudspeakers/insert/ZynNPointSourceLSInsert.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMathUtils.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "dialogs/loudspeakers/insert/ZynNPointSourceGridCells.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynNPointSourceLSInsert.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVTKInteractor.h>

using namespace ZynNPointSourceGrid;

namespace {

// Serves two purposes: MakeAnchor gives it to the anchors as their type, and the insertion and the
// rename refuse it as a system name.
const QString kTypeName = QStringLiteral("N-Point Source Array System");
// The preview system is added to the project under this fixed name; the name typed by the user
// goes to the anchor of m_previewArray instead.
const QString kPreviewName = QStringLiteral("NPOINT_PREVIEW");
const QString kInsertedLog = QStringLiteral("Inserted N-Point source loudspeaker: ");

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// Factor from the unit shown in the spin boxes to metres, the unit of the anchors. MetresToDisplay
// is the way back, used wherever an anchor is written into the page.
double DisplayToMetres()
{
    return ZynUnitManager::DisplayToMetres();
}

double MetresToDisplay()
{
    return ZynUnitManager::MetresToDisplay();
}

// Marker glyphs and centre-of-gravity line over the project's grid height.
void UpdateMarkers(ZynProject* project, ZynSystemObject* object, int anchorPoint)
{
    // The project must not be null here, whereas both settings objects may be missing. Without
    // grid settings the markers use -50.0 and 200.0, and without project settings the
    // centre-of-gravity extension is 1.
    const ZynGridSettings* grid = project->GetGridSettings();
    const ZynProjectSettings* settings = project->GetSettings();
    object->UpdateSpeakerMarkers(grid ? grid->zMin() : -50.0, grid ? grid->zExtent : 200.0,
        settings ? settings->COGExtentionSetting : 1, anchorPoint);
}

} // namespace

// Helpers -------------------------------------------------------------------------------

ZynSystemObject* ZynNPointSourceLSInsert::PreviewObject() const
{
    // The preview object is looked up in the project on each call rather than cached, so callers
    // see null as soon as RemovePreviewObject has cleared it. A non-null result also proves that
    // there is an active project.
    ZynProject* project = ActiveProject();
    return project ? dynamic_cast<ZynSystemObject*>(project->GetNPointSourcePreviewObject()) : nullptr;
}

int ZynNPointSourceLSInsert::AnchorPointChoice() const
{
    // 14 stands for the rear reference point and 0 for the front one. The two click handlers below
    // compare the anchor with the same numbers, so change them together. With neither button
    // checked the result is 0.
    return ui->rearRefPt->isChecked() ? 14 : 0;
}

// The array must have room for three values: x, y and z in that order.
void ZynNPointSourceLSInsert::PositionInMetres(double position[3]) const
{
    const double factor = DisplayToMetres();
    position[0] = ui->xRefPos->value() * factor;
    position[1] = ui->yRefPos->value() * factor;
    position[2] = ui->zRefPos->value() * factor;
}

// Builds a new anchor from the current page values on each call, because each array takes
// ownership of its own anchor. The position must already be in metres. Note the order of the
// angles here: tilt, toe, roll.
std::unique_ptr<ZynSystemLoudSpeakerAnchor> ZynNPointSourceLSInsert::MakeAnchor(
    const QString& name, const double position[3]) const
{
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, kTypeName, position[0], position[1],
        position[2], ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(),
        ui->centreLine->isChecked(), true, 0, 0);
    // This is the zero-based combo index, so loudspeaker "1" is stored as 0. An empty combo gives
    // -1, which onRevert turns into 0 when it reads the value back.
    anchor->SetReferenceIndex(ui->referenceLS->currentIndex());
    return anchor;
}

// Passes the lists of the walk, not its records, so the walk must come from CollectElements(true).
// Names, splays and snapshots have one entry per record, the bracket included.
bool ZynNPointSourceLSInsert::CallAddNPSLoudSpeaker(ZynProject* project, const ZynNPointSourceGridWalk& walk,
    const double position[3], const QString& name, bool preview)
{
    // Roll, tilt, toe: the rotations about x, y and z, as RigcalculatorSlot assigns them.
    // MakeAnchor takes the same three angles in another order.
    const double rotation[3] = { ui->rollAngle->value(), ui->tiltAngle->value(), ui->toeAngle->value() };
    bool addToLayer = true;
    return project->AddNPSLoudSpeaker(position, rotation, walk.names, walk.splays,
        GetLayerName().toStdString(), true, name, ui->centreLine->isChecked(), walk.loudspeakerFlags, 0.0,
        0.0, 0.0, walk.snapshots, ui->referenceLS->currentIndex(), preview, addToLayer, AnchorPointChoice(),
        false, false);
}

void ZynNPointSourceLSInsert::RenderPreview()
{
    if (m_previewView)
        m_previewView->Render();
}

void ZynNPointSourceLSInsert::AttachPreviewToView(ZynProject*)
{
    ZynSystemObject* object = PreviewObject();
    if (!object || !m_previewView)
        return;
    // Adding the shared view to this layout makes it a child of this page, taking it from wherever
    // it was shown before.
    ui->verticalLayout_10->addWidget(m_previewView);
    vtkRenderer* renderer = m_previewView->GetRenderer();
    // The renderer may still hold actors of another preview, so it is emptied before the actors of
    // this object go in.
    renderer->RemoveAllViewProps();
    for (const vtkSmartPointer<vtkActor>& actor : object->GetActorList(0))
        renderer->AddActor(actor);
    m_previewView->show();
}

// Grid walk ------------------------------------------------------------------------------

ZynNPointSourceGridWalk ZynNPointSourceLSInsert::CollectElements(bool withLists)
{
    // Positions alternate: even k is a loudspeaker, odd k the joint after it. The m_current values
    // outlive a position, so a cell without the requested combo keeps the last value read. That is
    // how a joint's record gets the processor and channel of the loudspeaker before it. Their
    // order in the records is what RestoreGrid relies on.
    ZynNPointSourceGridWalk walk;
    QComboBox* rigging = RoleCombo(0, 2, kTopRigging);
    const bool vertical = rigging && rigging->currentText() == kBracket;
    const int positions = m_speakerCount + m_jointCount;
    for (int k = 0; k < positions; ++k) {
        const bool joint = k % 2 == 1;
        // Side by side, position k has its own column: loudspeakers in 2, 4 and 6, joints in 3 and
        // 5. Below a bracket everything is in column 2, three rows per position, starting at row
        // 2.
        const int column = vertical ? 2 : k + 2;
        const int firstRow = vertical ? 3 * k + 2 : (joint ? 0 : 1);
        // Below the bracket, the joint at k = 1 starts at row 5 and has its angle in row 6, while
        // k = 0 reads row 1, the bracket's own angle. Side by side the angle is in row 1 of the
        // joint's column.
        const int splayRow = vertical ? (k > 0 ? 3 * k + 3 : 1) : 1;

        if (QComboBox* name = RoleCombo(firstRow, column, joint ? kTopCluster : kModelName))
            m_currentName = name->currentText();
        // Records carry the negated angle and the splay list the angle as shown. Example, side by
        // side with a 5 degree joint: the records get 0, -5, 0 and the list grows to 0, 5, 0, with
        // snapshots [0], [0, 5] and [0, 5, 0].
        bool hasSplay = false;
        double bracketAngle = 0.0;
        if (QComboBox* splay = RoleCombo(splayRow, column, kSplayAngle)) {
            bracketAngle = TARVEK3D::COMMON::RefactorTools::RemoveDegreeSign(splay->currentText());
            m_currentSplay = bracketAngle;
            hasSplay = true;
        } else {
            // A position without an angle still adds a zero, so that the splay list keeps one
            // entry per record. When there is an angle, its entry is added further down, after the
            // bracket's.
            m_currentSplay = 0.0;
            if (withLists)
                walk.splays.append(0.0);
        }
        if (QComboBox* processor = RoleCombo(firstRow + 1, column, kProcessorName))
            m_currentProcessor = processor->currentText();
        if (QComboBox* channel = RoleCombo(firstRow + 2, column, kChannelName))
            m_currentChannel = channel->currentText();
        walk.modelCounts[m_currentName] += 1;

        if (joint) {
            // Negated for the record. The splay list gets -m_currentSplay below, which restores
            // the angle as shown.
            m_currentSplay = -m_currentSplay;
            if (withLists)
                walk.loudspeakerFlags.append(false);
        } else {
            m_currentSplay = 0.0;
            m_currentCentreLine = true;
            if (withLists)
                walk.loudspeakerFlags.append(true);
        }

        // The bracket has no position of its own: its record is put in ahead of the first
        // loudspeaker's. It carries 0.0, and the first loudspeaker carries the bracket's angle.
        // With 10 degrees chosen, the records hold 0 and -10 and the splay list 0 and 10.
        if (vertical && k == 0) {
            walk.records.emplace_back(kBracket, 0.0, false, m_currentProcessor, m_currentChannel);
            if (withLists) {
                walk.loudspeakerFlags.append(false);
                walk.splays.append(0.0);
                walk.snapshots.append(walk.splays);
                walk.names.append(kBracket);
            }
            // Must come after the bracket's record and after the reset to zero in the loudspeaker
            // branch, because this value goes into the first loudspeaker's record and, negated,
            // into the splay list.
            m_currentSplay = -bracketAngle;
        }
        if (withLists) {
            if (hasSplay)
                walk.splays.append(-m_currentSplay);
            // Copies the list after this record's own angle has gone in, so the last entry of
            // snapshot n is the angle of record n.
            walk.snapshots.append(walk.splays);
            walk.names.append(m_currentName);
        }
        walk.records.emplace_back(
            m_currentName, m_currentSplay, m_currentCentreLine, m_currentProcessor, m_currentChannel);
    }
    return walk;
}

// Base operations ---------------------------------------------------------------------------

void ZynNPointSourceLSInsert::SetReferencePosition(double x, double y, double z)
{
    // The values are taken as display units, since they go into the spin boxes unconverted.
    ui->xRefPos->setValue(x);
    ui->yRefPos->setValue(y);
    ui->zRefPos->setValue(z);
}

bool ZynNPointSourceLSInsert::IsInsideAxisLimits()
{
    double position[3];
    PositionInMetres(position);
    const ZynModelViewAxisLimits* limits = ZynModelViewAxisLimits::GetInstance();
    // Without a limits object any position is accepted.
    return !limits || limits->IsPointInsideLimits(position[0], position[1], position[2]);
}

ZynSystemLoudSpeakerArray* ZynNPointSourceLSInsert::GetInsertedSystem() const
{
    // m_insertedArray keeps its value after the page has closed, so the applied flag decides
    // whether the page still works on that system.
    return nPointSourceLSApplied ? m_insertedArray : nullptr;
}

// Preview ------------------------------------------------------------------------------------

void ZynNPointSourceLSInsert::ShowPreview()
{
    // Builds the preview once. While m_previewArray exists, a further call merely puts the
    // existing object back into the view; DeletePreviewObject, OK in the inserted state or cancel
    // must clear it before the grid is read again from scratch.
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    if (m_previewArray) {
        AttachPreviewToView(project);
        return;
    }
    ZynNPointSourceGridWalk walk = CollectElements(true);
    const QString name = GetSystemName();
    const QString layerName = GetLayerName();
    // Neither an unnamed system nor one without a layer gets a preview. m_previewArray is still
    // empty at this point, so the next call tries again.
    if (name.isEmpty() || layerName.isEmpty())
        return;
    ZynLayerManager* layers = project->GetLayerManager();
    ZynLayer* layer = layers ? layers->GetLayerByName(layerName.toStdString()) : nullptr;
    m_layerGuid = layer ? layer->GetGUID() : QString();

    double position[3];
    PositionInMetres(position);
    m_previewAnchor = MakeAnchor(name, position);
    const auto kindData = [this]() {
        return std::make_unique<ZynPointSourceArrayData>(ui->frontRefPt->isChecked(),
            ui->splayAngle->text().toDouble(), m_layerGuid, ui->referenceLS->currentText());
    };
    std::vector<ZynLoudSpeakerElement> records = walk.records;
    // This array keeps the state of the page as it was when the preview was built. Later edits go
    // into the separate array of the preview object, which lets onRevert return to this one.
    m_previewArray = std::make_unique<ZynNPointSourceLoudSpeakerArray>(
        MakeAnchor(name, position), kindData(), std::move(records), walk.modelCounts);

    // A preview object left from an earlier use goes first.
    if (PreviewObject())
        RemovePreviewObject();
    if (!CallAddNPSLoudSpeaker(project, walk, position, kPreviewName, true))
        return;
    ZynSystemObject* object = PreviewObject();
    if (!object)
        return;

    // The preview object owns its own copy of the records.
    std::vector<ZynLoudSpeakerElement> copy = m_previewArray->GetElements();
    // The array gets its own anchor and its own copy of the records, so RecalculateArray can
    // change it without touching m_previewArray.
    auto plain = std::make_unique<ZynSystemLoudSpeakerArray>(
        MakeAnchor(kPreviewName, position), std::move(copy), m_previewArray->GetModelCounts());
    // release() ends the ownership here; from now on the array belongs to the preview object.
    object->SetLoudSpeakerArray(plain.release());

    // The view is fetched once and kept in a QPointer, which turns null if the canvas side deletes
    // it. The steps that draw therefore test it first.
    if (!m_previewView) {
        if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
            m_previewView = canvas->GetPreview(QStringLiteral("PreviewForObjectInsert"));
    }
    if (m_previewView) {
        ui->verticalLayout_10->addWidget(m_previewView);
        m_previewView->GetRenderer()->RemoveAllViewProps();
        m_previewView->show();
        object->Update({ m_previewView->interactor() }, true);
    }
    if (const ZynProjectSettings* settings = project->GetSettings()) {
        object->SetCenterLineVisibility(settings->centreLinesVisible);
        object->SetFrontRPMarkerVisibility(settings->frontRPmarkerVisible);
        object->SetRearRPMarkerVisibility(settings->rearRPmarkerVisible);
        object->SetBaseRPMarkerVisibility(settings->baseRPmarkerVisible);
        object->SetCogLineVisibility(settings->cogLineVisible);
    }
    object->ApplyAnchorOrientation();
    object->UpdateCenteralLines();
    object->SetAnchorPoint(AnchorPointChoice(), ui->referenceLS->currentIndex(), true);
    UpdateMarkers(project, object, AnchorPointChoice());
    AttachPreviewToView(project);
    RenderPreview();
}

// Brings the preview object up to date with the grid and the page without creating it anew.
// m_previewArray is left alone, since it is the state onRevert goes back to.
void ZynNPointSourceLSInsert::RecalculateArray()
{
    ZynProject* project = ActiveProject();
    ZynSystemObject* object = PreviewObject();
    // Testing the array covers the object and the project too: without either of them it is null.
    ZynSystemLoudSpeakerArray* array = object ? object->GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    // The plain walk is enough, because the array takes records and counts; the lists serve
    // CallAddNPSLoudSpeaker.
    const ZynNPointSourceGridWalk walk = CollectElements(false);
    array->SetElements(walk.records);
    array->SetModelCounts(walk.modelCounts);
    double position[3];
    PositionInMetres(position);
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    anchor->SetX(position[0]);
    anchor->SetY(position[1]);
    anchor->SetZ(position[2]);
    anchor->SetTilt(ui->tiltAngle->value());
    anchor->SetToe(ui->toeAngle->value());
    anchor->SetRoll(ui->rollAngle->value());
    anchor->SetCenterLine(ui->centreLine->isChecked());

    const int reference = ui->referenceLS->currentIndex();
    // The anchor must hold the new position, angles and reference before this call and the
    // rebuild, which work on the object that owns it.
    object->SetAnchorPoint(AnchorPointChoice(), reference, true);
    object->BuildNPointSourceArray(reference);
    object->UpdateCenteralLines();
    UpdateMarkers(project, object, AnchorPointChoice());
    RenderPreview();
}

// Moves and turns the existing preview without walking the grid, unlike RecalculateArray. The
// rigging status is updated first, even when there is no preview.
void ZynNPointSourceLSInsert::RigcalculatorSlot()
{
    UpdateRiggingStatus();
    ZynSystemObject* object = PreviewObject();
    if (!object || !object->GetProperties())
        return;
    double position[3];
    PositionInMetres(position);
    ZynPrimitiveProperties* properties = object->GetProperties();
    properties->SetX(float(position[0]));
    properties->SetY(float(position[1]));
    properties->SetZ(float(position[2]));
    properties->SetRotationX(float(ui->rollAngle->value()));
    properties->SetRotationY(float(ui->tiltAngle->value()));
    properties->SetRotationZ(float(ui->toeAngle->value()));
    // Carries the position and angles just written from the properties to the anchor. The
    // orientation and the lines below are derived afterwards, so this has to come first.
    object->SyncAnchorFromProperties();
    object->ApplyAnchorOrientation();
    object->UpdateCenteralLines();
    // ActiveProject() cannot be null here, because PreviewObject() found an object in it.
    UpdateMarkers(ActiveProject(), object, AnchorPointChoice());
    ResetPreviewCamera();
    RenderPreview();
}

void ZynNPointSourceLSInsert::on_frontRefPt_clicked(bool checked)
{
    ZynSystemObject* object = PreviewObject();
    ZynSystemLoudSpeakerArray* array = object ? object->GetLoudSpeakerArray() : nullptr;
    // Clicking the choice already in force does nothing, so the position is not worked out a
    // second time.
    if (checked && ((array && array->GetAnchor()->GetAnchorPoint() == 0) || !ActiveProject()))
        return;
    ApplyReferencePoint();
    UpdateRiggingStatus();
}

void ZynNPointSourceLSInsert::on_rearRefPt_clicked(bool checked)
{
    ZynSystemObject* object = PreviewObject();
    ZynSystemLoudSpeakerArray* array = object ? object->GetLoudSpeakerArray() : nullptr;
    if (checked && ((array && array->GetAnchor()->GetAnchorPoint() == 14) || !ActiveProject()))
        return;
    ApplyReferencePoint();
    UpdateRiggingStatus();
}

// Switching the reference point can change the anchor's coordinates. They are read back from the
// anchor, turned from metres into display units and shown in the spin boxes.
void ZynNPointSourceLSInsert::ApplyReferencePoint()
{
    ZynSystemObject* object = PreviewObject();
    ZynSystemLoudSpeakerArray* array = object ? object->GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    object->SetAnchorPoint(AnchorPointChoice(), ui->referenceLS->currentIndex(), true);
    const double factor = MetresToDisplay();
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    // The blockers last until the end of the method, so the three setValue calls send no change
    // signals and nothing reacts to a half-written position.
    const QSignalBlocker x(ui->xRefPos);
    const QSignalBlocker y(ui->yRefPos);
    const QSignalBlocker z(ui->zRefPos);
    ui->xRefPos->setValue(anchor->GetX() * factor);
    ui->yRefPos->setValue(anchor->GetY() * factor);
    ui->zRefPos->setValue(anchor->GetZ() * factor);
}

void ZynNPointSourceLSInsert::on_centreLine_toggled(bool checked)
{
    ZynSystemObject* object = PreviewObject();
    ZynSystemLoudSpeakerArray* array = object ? object->GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    // Toggled, unlike clicked, is also emitted when code changes the state, as setChecked in
    // onRevert does.
    array->GetAnchor()->SetCenterLine(checked);
    object->RefreshCenterLines();
    RenderPreview();
}

void ZynNPointSourceLSInsert::on_refresh_clicked()
{
    ResetPreviewCamera();
}

void ZynNPointSourceLSInsert::ResetPreviewCamera()
{
    ZynSystemObject* object = PreviewObject();
    if (!object || !m_previewView)
        return;
    // The camera is fitted to the object's current bounds, so call this after the object has been
    // moved or rebuilt.
    double bounds[6];
    object->GetBounds(bounds);
    m_previewView->ResetPreviewCamera(m_previewView->GetRenderer(), bounds, false, false);
    RenderPreview();
}

// Takes the object out of the view and the project and deletes it. m_previewArray stays, so this
// alone does not make ShowPreview build a new preview.
void ZynNPointSourceLSInsert::RemovePreviewObject()
{
    ZynProject* project = ActiveProject();
    ZynSystemObject* object = PreviewObject();
    if (!project || !object)
        return;
    // The renderer holds its own references to the actors and would go on drawing them after the
    // object is gone. They have to be removed while the object can still list them.
    if (m_previewView) {
        for (const vtkSmartPointer<vtkActor>& actor : object->GetActorList(0))
            m_previewView->GetRenderer()->RemoveActor(actor);
    }
    // The project's pointer is cleared before the delete, so that PreviewObject() cannot return a
    // deleted object.
    project->SetNPointSourcePreviewObject(nullptr);
    delete object;
    RenderPreview();
}

// Frees the page's array, not the object in the scene, which RemovePreviewObject deletes.
// Afterwards ShowPreview reads the grid again and onRevert has nothing to go back to until the
// page is in the inserted state.
void ZynNPointSourceLSInsert::DeletePreviewObject()
{
    m_previewArray.reset();
}

void ZynNPointSourceLSInsert::SetPreviewLayer()
{
    ZynProject* project = ActiveProject();
    ZynSystemObject* object = PreviewObject();
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    ZynLayer* layer = layers ? layers->GetLayerByName(GetLayerName().toStdString()) : nullptr;
    if (!object || !layer)
        return;
    object->SetLayer(layer);
    // The object's own setting is passed back unchanged: the call applies the colour of the new
    // layer and does not switch the colour mode.
    object->ShowLayerColour(object->UsesLayerColour());
    object->RefreshCenterLines();
    RenderPreview();
}

// OK and insertion ---------------------------------------------------------------------------

void ZynNPointSourceLSInsert::onApply()
{
    // The page has no Apply of its own: OK inserts and closes.
}

void ZynNPointSourceLSInsert::onAccept()
{
    // The limits apply both to a first insertion and to changes of an inserted system, so they are
    // tested before the two ways part.
    if (!IsInsideAxisLimits()) {
        WarnUser(QStringLiteral("Insert position is outside Model View Axis Limits"),
            QStringLiteral("Insert loudspeaker error"));
        ui->xRefPos->setFocus();
        return;
    }
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->ClearPressureMap(true);
    // Not yet applied means that OK inserts and closes. Once InsertLoudspeakerSystem(true) has set
    // the flag, OK updates the system that is already in the project.
    if (!nPointSourceLSApplied) {
        InsertLoudspeakerSystem(false);
        return;
    }
    InsertedStateApply();
}

// Checks everything that can refuse the insertion before the project is touched: name, layer, then
// uniqueness. A refused name is replaced by the one in m_previewArray, and the page stays open.
void ZynNPointSourceLSInsert::InsertLoudspeakerSystem(bool stayOpen)
{
    const QString layerName = GetLayerName();
    const QString name = GetSystemName();
    ZynNPointSourceGridWalk walk = CollectElements(true);

    if (name.isEmpty() || name == kTypeName || layerName.isEmpty()) {
        if (name.isEmpty() || name == kTypeName) {
            // An empty name and a missing layer are reported separately, so the user can get two
            // messages in a row.
            WarnUser(name.isEmpty()
                    ? QStringLiteral("Loudspeaker name cannot be empty")
                    : QStringLiteral("Loudspeaker name cannot be the same as loudspeaker type"));
            if (m_previewArray)
                emit LoudSpeakerNameChanged(m_previewArray->GetAnchor()->GetName());
        }
        if (layerName.isEmpty())
            WarnUser(QStringLiteral("At least one layer should be unlocked"));
        return;
    }
    ZynProject* project = ActiveProject();
    if (!project || !project->IsNameUnique(name, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, true)) {
        if (m_previewArray)
            emit LoudSpeakerNameChanged(m_previewArray->GetAnchor()->GetName());
        return;
    }
    ZynLayerManager* layers = project->GetLayerManager();
    ZynLayer* layer = layers ? layers->GetLayerByName(layerName.toStdString()) : nullptr;
    m_layerGuid = layer ? layer->GetGUID() : QString();
    if (!layer) {
        // Nothing can be inserted: the page stays open.
        ui->xRefPos->setFocus();
        return;
    }

    double position[3];
    ZynSystemObject* preview = PreviewObject();
    ZynSystemLoudSpeakerArray* previewArray = preview ? preview->GetLoudSpeakerArray() : nullptr;
    // The preview's anchor already holds metres, so its position is preferred. The spin boxes are
    // converted when there is no preview.
    if (previewArray) {
        position[0] = previewArray->GetAnchor()->GetX();
        position[1] = previewArray->GetAnchor()->GetY();
        position[2] = previewArray->GetAnchor()->GetZ();
    } else {
        PositionInMetres(position);
    }
    m_insertedAnchor = MakeAnchor(name, position);
    auto kindData = std::make_unique<ZynPointSourceArrayData>(ui->frontRefPt->isChecked(),
        ui->splayAngle->text().toDouble(), m_layerGuid, ui->referenceLS->currentText());
    std::vector<ZynLoudSpeakerElement> records = walk.records;
    auto array = std::make_unique<ZynNPointSourceLoudSpeakerArray>(
        MakeAnchor(name, position), std::move(kindData), std::move(records), walk.modelCounts);
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    // The totals at 100 V, 115 V and 230 V come from the last rigging status, so
    // UpdateRiggingStatus must have run for the present grid.
    anchor->SetCurrentDraw100(GetCurrentTotal(0));
    anchor->SetCurrentDraw115(GetCurrentTotal(1));
    anchor->SetCurrentDraw230(GetCurrentTotal(2));
    anchor->SetAnchorPoint(AnchorPointChoice());

    // The project gets the pointer while this method still owns the array. If the next call
    // refuses, the entry is taken out by name before the return destroys the array, so no dangling
    // pointer stays behind.
    project->InsertNPointSourceArray(array.get());
    if (!CallAddNPSLoudSpeaker(project, walk, position, name, false)) {
        // A refusal inside the project may have removed the entry already.
        project->RemoveSystemName(name, 3, false);
        ui->xRefPos->setFocus();
        return;
    }
    // Ownership is given up only after the project has accepted the system; m_insertedArray is a
    // plain pointer to it from here on.
    m_insertedArray = array.release();
    ZynSystemObject* object = m_insertedArray->GetSystemObject();
    if (object)
        object->UpdateElementPositions();
    ZynLog(ZYN_LOG_GENERAL, kInsertedLog + name);

    // The system object may be missing even now; the receivers then get an empty GUID.
    emit nPointSourceInserted(
        name, object ? object->GetGUID() : QString(), layer->IsVisible(), ZYN_INVENTORY_N_POINT_SOURCE_ARRAY);
    if (const ZynProjectSettings* settings = project->GetSettings()) {
        // Unlike in ShowPreview, the visibility settings go to the project and not to a single
        // object.
        project->SetCenterLineVisibility(settings->centreLinesVisible);
        project->SetFrontRPMarkerVisibility(settings->frontRPmarkerVisible);
        project->SetRearRPMarkerVisibility(settings->rearRPmarkerVisible);
        project->SetBaseRPMarkerVisibility(settings->baseRPmarkerVisible);
        project->SetCogLineVisibility(settings->cogLineVisible);
        emit ElectricalConsumptionValueChangedNPS(settings->voltageConsumed);
    }
    if (object) {
        project->AddPickedObject(object->GetGUID(), true);
        project->HighlightPickedObjects(true);
    }
    // The cancel signal here means that the page closes; the inserted system remains. onCancel
    // sends the same signal.
    if (stayOpen)
        nPointSourceLSApplied = true;
    else
        emit nPointSourceLSCancel();
}

// OK for a system that is already in the project. The name is settled first, so a refused name
// leaves the layer and the system unchanged.
void ZynNPointSourceLSInsert::InsertedStateApply()
{
    if (!m_insertedArray)
        return;
    ZynProject* project = ActiveProject();
    const QString name = GetSystemName();
    const QString current = m_insertedArray->GetAnchor()->GetName();
    // An unchanged name skips the uniqueness test, as the system itself already bears it.
    if (name != current) {
        bool accepted = false;
        if (!name.isEmpty() && name == kTypeName)
            WarnUser(QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type"));
        else if (!name.isEmpty() && project
            && project->IsNameUnique(name, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, true))
            accepted = true;
        // Shows the name that now counts: the new one if accepted, otherwise the old one. An empty
        // name or one already in use is put back without a warning from this method.
        emit LoudSpeakerNameChanged(accepted ? name : current);
        if (!accepted)
            return;
    }
    MoveLoudSpeakerTodifferentLayer();
    ZynSystemObject* object = m_insertedArray->GetSystemObject();
    emit NPointSourceSpeakerNameChanged(object ? object->GetGUID() : QString(), name);
    emit LoudspeakerUpdatedFromObjSettingsNPS(m_insertedArray);
    emit UpdateApplySettingsNPS();
    if (object) {
        // The rebuild follows the signals above, so it takes in whatever their directly connected
        // receivers changed in the array.
        object->BuildNPointSourceArray(ui->referenceLS->currentIndex());
        object->RefreshCenterLines();
        object->SetDrawnCog(0.0, 0.0, 0.0);
        emit ModelsChangedUpdateNPS(m_insertedArray);
    }
    ZynLog(ZYN_LOG_GENERAL, kInsertedLog + current);
    // Leaves the inserted state: GetInsertedSystem returns null from now on, and the next OK
    // inserts a new system.
    nPointSourceLSApplied = false;
    m_previewArray.reset();
    emit nPointSourceLSCancel();
}

void ZynNPointSourceLSInsert::MoveLoudSpeakerTodifferentLayer()
{
    ZynProject* project = ActiveProject();
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    if (!m_insertedArray || !layers)
        return;
    // Must be read before SetLayerId overwrites it, because the move and the recorded action both
    // need the layer the object came from.
    const QString oldGuid = m_insertedArray->GetKindData()->GetLayerId();
    ZynLayer* newLayer = layers->GetLayerByName(GetLayerName().toStdString());
    const QString newGuid = newLayer ? newLayer->GetGUID() : QString();
    m_insertedArray->SetLayerId(newGuid);
    ZynSystemObject* object = m_insertedArray->GetSystemObject();
    ZynLayer* oldLayer = layers->GetLayerByGuid(oldGuid);
    if (!object || !oldLayer || !newLayer)
        return;
    layers->MoveObjectToLayer(object, oldLayer, newLayer);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
    emit LoudspeakerLayerChanged(newLayer->GetName());
    if (ZynActionExecution* actions = project->GetActionExecution())
        actions->RecordObjectLayerChange(object, oldGuid, newGuid);
}

// Revert and cancel ----------------------------------------------------------------------------

void ZynNPointSourceLSInsert::onRevert()
{
    // In the inserted state the page goes back to the system in the project, before that to the
    // state kept by ShowPreview.
    const ZynNPointSourceLoudSpeakerArray* source
        = nPointSourceLSApplied ? m_insertedArray : m_previewArray.get();
    if (!source)
        return;
    ZynProject* project = ActiveProject();
    if (project && project->GetLayerManager() && source->GetKindData())
        SetLayerName(project->GetLayerManager()->GetLayerNameByGuid(source->GetKindData()->GetLayerId()));

    const ZynSystemLoudSpeakerAnchor* anchor = source->GetAnchor();
    const double factor = MetresToDisplay();
    ui->xRefPos->setValue(anchor->GetX() * factor);
    ui->yRefPos->setValue(anchor->GetY() * factor);
    ui->zRefPos->setValue(anchor->GetZ() * factor);
    ui->rollAngle->setValue(anchor->GetRoll());
    ui->toeAngle->setValue(anchor->GetToe());
    ui->tiltAngle->setValue(anchor->GetTilt());
    ui->centreLine->setChecked(anchor->IsCenterLine());
    emit LoudSpeakerNameChanged(anchor->GetName());

    // Without kind data the front reference point is chosen.
    const ZynPointSourceArrayData* kind = source->GetKindData();
    if (!kind || kind->IsFrontReference())
        ui->frontRefPt->setChecked(true);
    else
        ui->rearRefPt->setChecked(true);

    // A copy, so that the records stay fixed while RestoreGrid rebuilds the grid and recalculates
    // the preview on the way.
    const std::vector<ZynLoudSpeakerElement> records = source->GetElements();
    const int reference = anchor->GetReferenceIndex();
    RestoreGrid(int(records.size()), records);

    // The list is refilled after RestoreGrid, because its length is the restored number of
    // loudspeakers. With three of them, a stored index of 1 selects "2", while -1 or 3 falls back
    // to the first.
    ui->referenceLS->clear();
    for (int n = 1; n <= m_speakerCount; ++n)
        ui->referenceLS->addItem(QString::number(n));
    ui->referenceLS->setCurrentIndex(reference >= 0 && reference < m_speakerCount ? reference : 0);
    UpdateRiggingStatus();
    // Comes last, when the grid, the angles and the reference choice are all in place. setChecked
    // does not emit clicked, so the restored front or rear choice reaches the preview's anchor
    // here.
    RecalculateArray();
}

void ZynNPointSourceLSInsert::RestoreGrid(int count, const std::vector<ZynLoudSpeakerElement>& records)
{
    ClearGrid();
    // The first record tells the layout: CollectElements puts the bracket's record there in the
    // vertical layout.
    const bool vertical = !records.empty() && records.front().GetModel() == kBracket;
    if (vertical) {
        ui->addRowButton->setEnabled(true);
        // Below a bracket the reference is fixed to the first loudspeaker.
        ui->referenceLS->setCurrentIndex(0);
        ui->referenceLS->setEnabled(false);
        m_riggingText = kBracket;
        BuildTopBracketGrid();
        // The bracket's record is not a grid position. Six records, for instance, leave five
        // positions: three loudspeakers and two joints.
        --count;
        while (m_speakerCount + m_jointCount < count && m_speakerCount < 3) {
            // An even number of sections calls for a loudspeaker next, an odd number for a joint.
            // The loop ends when the records are used up or the third loudspeaker is in.
            AddRowSection((m_speakerCount + m_jointCount) % 2 == 1);
            UpdateRiggingStatus();
            RecalculateArray();
        }
    } else {
        ui->referenceLS->setEnabled(true);
        m_riggingText = QStringLiteral("None");
        ui->addRowButton->setEnabled(false);
        ui->removeRowButton->setEnabled(false);
        BuildHorizontalGrid();
        for (int i = 0; i < count; ++i)
            on_addColumnButton_clicked();
    }
    UpdateColumnButtons();

    // Skips the bracket's record: in the vertical layout grid position 2, the second loudspeaker,
    // reads records[3]. The loop stops at the end of the grid or of the records, whichever comes
    // first.
    const int offset = vertical ? 1 : 0;
    const int positions = m_speakerCount + m_jointCount;
    for (int i = 0; i < positions && size_t(i + offset) < records.size(); ++i) {
        const ZynLoudSpeakerElement& record = records[size_t(i + offset)];
        const int column = vertical ? 2 : i + 2;
        const int firstRow = vertical ? 3 * i + 2 : (i % 2 == 1 ? 0 : 1);
        if (i % 2 == 1) {
            ChooseText(CellCombo(firstRow, column), record.GetModel());
            // The second plate gets the same model, as a joint has a single record for the pair.
            // Side by side the plates are in rows 0 and 4; for the first joint below a bracket
            // they are in rows 5 and 7.
            ChooseText(CellCombo(vertical ? firstRow + 2 : 4, column), record.GetModel());
            if (QComboBox* splay = CellCombo(vertical ? firstRow + 1 : 1, column)) {
                // The angles on offer depend on the model, so the list is filled before the stored
                // angle is chosen from it.
                FillAngles(splay, AngleTable(record.GetModel()));
                ChooseText(splay, record.GetSplayAngleText(), false);
            }
            // A joint's processor and channel are just copies from the loudspeaker before it, so
            // there is nothing more to restore.
            continue;
        }
        ChooseText(CellCombo(firstRow, column), record.GetModel());
        // The bracket's angle is kept in the first loudspeaker's record, the bracket's own record
        // holding 0.0. It is therefore restored from this record into row 1.
        if (vertical && i == 0) {
            if (QComboBox* bracket = CellCombo(1, 2)) {
                FillAngles(bracket, AngleTable(kBracket));
                // Comes between filling and choosing, so that the list is complete for the final
                // number of loudspeakers when the stored angle is looked up.
                OfferQuarterBracket(bracket, m_speakerCount);
                ChooseText(bracket, record.GetSplayAngleText(), false);
            }
        }
        ChooseText(CellCombo(firstRow + 1, column), record.GetProcessorName());
        ChooseText(CellCombo(firstRow + 2, column), record.GetOutputChannelName());
    }
}

void ZynNPointSourceLSInsert::onCancel()
{
    // Drops the page's own state and asks for the page to be closed. The preview object in the
    // project is not deleted here, and neither is a system already inserted.
    nPointSourceLSApplied = false;
    m_previewArray.reset();
    emit nPointSourceLSCancel();
}
