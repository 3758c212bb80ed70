// The column insert page's preview: the project's column preview object,
// drawn only in the insert preview view, and its camera.
#include "dialogs/loudspeakers/insert/ZynVESKLSInsert.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/scene/vtk/ZynCrosshairGlyph.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include "ui_ZynVESKLSInsert.h"

#include <vtkActor.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <limits>

namespace {

// Name of the preview object and of its anchor. The page's record bears the system name from the
// dialog instead, so Revert can bring that back.
const QString kPreviewName = QStringLiteral("INDIVIDUAL_PREVIEW");
const QString kPreviewType = QStringLiteral("VESK Loudspeaker");

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// The actors the preview view shows: the body (a preview object is built
// for that view alone, so its first actor list is the preview's), centre
// lines, column lines, the centre-of-gravity line and the marker glyphs.
QList<vtkActor*> PreviewActors(ZynSystemObject* object)
{
    // The pointers are borrowed from the object, so the list must be used before the object is
    // deleted or its actors are rebuilt. Attaching, recolouring and removing all go through this
    // list and thus cover the same kinds of actor.
    QList<vtkActor*> actors;
    for (const auto& actor : object->GetActorList(0))
        actors << actor.Get();
    for (const auto* list : { &object->GetCenterLineActors(), &object->GetColumnCenterLineActors(),
             &object->GetColumnProcessorLineActors(), &object->GetCogLineActors() })
        for (const auto& actor : *list)
            actors << actor.Get();
    // Walks the marker values from front to base, which relies on them being consecutive. Markers
    // without a glyph or actor are left out.
    for (int marker = ZynSystemObject::FrontMarker; marker <= ZynSystemObject::BaseMarker; ++marker) {
        if (ZynCrosshairGlyph* glyph = object->GetMarker(ZynSystemObject::Marker(marker)))
            if (glyph->GetActor())
                actors << glyph->GetActor();
    }
    return actors;
}

} // namespace

ZynModelSpaceView* ZynVESKLSInsert::GetPreviewView() const
{
    return m_previewView;
}

// Looked up on each use and not cached, because the project's slot can be emptied or refilled at
// any time. Null without a project, with an empty slot or with an object of another type.
ZynSystemObject* ZynVESKLSInsert::PreviewObject() const
{
    ZynProject* project = ActiveProject();
    return project ? dynamic_cast<ZynSystemObject*>(project->GetPreviewObject(ZynProject::VeskPreview))
                   : nullptr;
}

// Does nothing without a view or a render window, so callers need not test for either.
void ZynVESKLSInsert::RenderPreview()
{
    if (m_previewView && m_previewView->renderWindow())
        m_previewView->Render();
}

void ZynVESKLSInsert::AttachPreviewActors(ZynSystemObject* object)
{
    if (!m_previewView)
        return;
    // Adding the view to this layout also takes it away from the page that showed it before.
    ui->verticalLayout_10->addWidget(m_previewView);
    vtkRenderer* renderer = m_previewView->GetRenderer();
    // The view is shared, so whatever another page left in its renderer has to go first.
    renderer->RemoveAllViewProps();
    for (vtkActor* actor : PreviewActors(object))
        renderer->AddActor(actor);
    m_previewView->show();
}

void ZynVESKLSInsert::ApplyPreviewDisplaySettings(ZynSystemObject* object, ZynProject* project)
{
    const ZynProjectSettings* settings = project->GetSettings();
    const ZynLayer* layer = object->GetLayer();
    // An object without a layer counts as being on a visible one. The user's setting and the
    // layer's state are passed separately for each kind of line or marker.
    const bool layerVisible = !layer || layer->IsVisible();
    object->SetCenterLineVisibility(settings->centreLinesVisible);
    object->SetCenterLineLayerVisibility(layerVisible);
    object->SetFrontRPMarkerVisibility(settings->frontRPmarkerVisible);
    object->SetFrontRPMarkerLayerVisibility(layerVisible);
    object->SetRearRPMarkerVisibility(settings->rearRPmarkerVisible);
    object->SetRearRPMarkerLayerVisibility(layerVisible);
    object->SetBaseRPMarkerVisibility(settings->baseRPmarkerVisible);
    object->SetBaseRPMarkerLayerVisibility(layerVisible);
    object->SetCogLineVisibility(settings->cogLineVisible);
    object->SetCogLineLayerVisibility(layerVisible);
}

void ZynVESKLSInsert::UpdatePreviewMarkers(ZynSystemObject* object, ZynProject* project)
{
    ZynSystemLoudSpeakerArray* array = object->GetLoudSpeakerArray();
    if (!array)
        return;
    const ZynGridSettings* grid = project->GetGridSettings();
    // Without grid settings, -50.0 and 200.0 stand in for the grid's lowest z and its extent.
    object->UpdateSpeakerMarkers(grid ? grid->zMin() : -50.0, grid ? grid->zExtent : 200.0,
        project->GetSettings()->COGExtentionSetting, array->GetAnchor()->GetAnchorPoint());
}

// Builds the preview on the first call and only shows it again on later ones. The record marks the
// difference: while it exists nothing is rebuilt from the fields, and DeletePreviewObject is what
// makes the next call start afresh.
void ZynVESKLSInsert::ShowPreview()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    if (m_previewRecord) {
        if (ZynSystemObject* object = PreviewObject(); object && m_previewView) {
            AttachPreviewActors(object);
            RenderPreview();
        }
        return;
    }

    RowRecord row = ReadElementRow();
    const QString name = GetSystemName();
    const QString layerName = GetLayerName();
    // No record is created in this case, so a later call with both names present still builds the
    // preview.
    if (name.isEmpty() || layerName.isEmpty())
        return;

    const ZynLayer* layer = project->GetLayerManager()->GetLayerByName(layerName.toStdString());
    m_scratch = layer ? layer->GetGUID() : QString();
    std::vector<ZynLoudSpeakerElement> elements = row.elements;
    // This record is the state onRevert returns to before the first Apply. It takes its own copy
    // of the element, and later preview updates do not write to it.
    m_previewRecord = std::make_unique<ZynVeskLoudSpeakerArray>(MakeAnchor(name, kPreviewType),
        std::make_unique<ZynIndividualArrayData>(true, m_scratch), std::move(elements), row.counts);

    // A preview left from an earlier use of the slot would be lost otherwise.
    RemovePreviewObject();

    double position[3], rotation[3];
    PositionInMetres(position);
    Rotation(rotation);
    QStringList models;
    QList<double> splays;
    QList<bool> centreLines;
    for (const ZynLoudSpeakerElement& element : m_previewRecord->GetElements()) {
        models << element.GetModel();
        splays << 0.0;
        centreLines << element.IsCenterLine();
    }
    bool addToLayer = true;
    const bool centreLine = ui->centreLine->isChecked();
    // Remembered before the project adds the object, so a newly filed preview can be told from the
    // one already there.
    ZynObject* individualPreview = project->GetPreviewObject(ZynProject::IndividualPreview);
    if (!project->AddLoudSpeaker(position, rotation, models, splays, layerName.toStdString(), true,
            kPreviewName, centreLine, centreLines, 0.0, 0.0, 0.0, {}, true,
            ui->referencePointComboBox->currentIndex(), 4, true, addToLayer, false, false))
        return;
    // Without physical data the project cannot tell a column model and files
    // the preview in the individual slot: move it here, where it is shown and
    // freed, and give the individual page its own preview back.
    ZynObject* added = project->GetPreviewObject(ZynProject::IndividualPreview);
    // Suppose the individual slot held A and now holds B while the column slot is empty: B moves
    // to the column slot and A returns. If the column slot was filled directly, both slots stay as
    // they are.
    if (!project->GetPreviewObject(ZynProject::VeskPreview) && added != individualPreview) {
        project->SetPreviewObject(ZynProject::VeskPreview, added);
        project->SetPreviewObject(ZynProject::IndividualPreview, individualPreview);
    }

    ZynSystemObject* object = PreviewObject();
    if (!object)
        return;
    // A second anchor, separate from the record's, with the preview's fixed name.
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor = MakeAnchor(kPreviewName, kPreviewType);
    anchor->SetAnchorPoint(ui->referencePointComboBox->currentIndex());
    std::vector<ZynLoudSpeakerElement> previewElements = m_previewRecord->GetElements();
    // The object owns this array; the page's record stays the page's.
    auto* array = new ZynSystemLoudSpeakerArray(
        std::move(anchor), std::move(previewElements), m_previewRecord->GetModelCounts());
    object->SetLoudSpeakerArray(array);

    if (!m_previewView) {
        // Fetched once by its key and then kept in a QPointer, which turns null if the view is
        // destroyed; the next build would fetch it again.
        if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
            m_previewView = canvas->GetPreview(QStringLiteral("PreviewForObjectInsert"));
    }
    if (m_previewView) {
        ui->verticalLayout_10->addWidget(m_previewView);
        m_previewView->GetRenderer()->RemoveAllViewProps();
        m_previewView->show();
    }
    QList<vtkRenderWindowInteractor*> interactors;
    if (m_previewView)
        interactors << m_previewView->interactor();
    // Runs with an empty interactor list when there is no view, so the object is completed either
    // way.
    object->Update(interactors, true);

    // Written again after the update, so that orientation, centre lines and markers below start
    // from the position in the fields.
    array->GetAnchor()->SetX(position[0]);
    array->GetAnchor()->SetY(position[1]);
    array->GetAnchor()->SetZ(position[2]);
    project->SetCogLineVisibility(project->GetSettings()->cogLineVisible);
    ApplyPreviewDisplaySettings(object, project);
    object->ApplyAnchorOrientation();
    object->UpdateCenteralLines();
    UpdatePreviewMarkers(object, project);

    if (m_previewView) {
        // The actors are collected only now, when the object, its lines and its markers have been
        // brought up to date.
        for (vtkActor* actor : PreviewActors(object))
            m_previewView->GetRenderer()->AddActor(actor);
        RenderPreview();
    }
}

// Full rebuild, used when the model or the reference point changes. Plain moves and turns go
// through the lighter UpdatePreviewModelSpace.
void ZynVESKLSInsert::UpdatePreviewObject()
{
    ZynProject* project = ActiveProject();
    ZynSystemObject* object = PreviewObject();
    if (!project || !object)
        return;
    RowRecord row = ReadElementRow();
    ZynSystemLoudSpeakerArray* array = object->GetLoudSpeakerArray();
    if (!array)
        return;
    array->GetElements().clear();
    double position[3];
    PositionInMetres(position);
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    anchor->SetX(position[0]);
    anchor->SetY(position[1]);
    anchor->SetZ(position[2]);
    anchor->SetRoll(ui->rollAngle->value());
    anchor->SetToe(ui->toeAngle->value());
    anchor->SetTilt(ui->tiltAngle->value());
    anchor->SetCenterLine(ui->centreLine->isChecked());
    array->SetElements(row.elements);
    array->SetModelCounts(row.counts);

    // Elements, angles and reference point are all in place before the loudspeaker is rebuilt;
    // lines and markers then follow the new geometry.
    object->SetAnchorPoint(ui->referencePointComboBox->currentIndex(), std::nullopt, true);
    object->BuildIndividualLoudSpeaker();
    object->UpdateCenteralLines();
    UpdatePreviewMarkers(object, project);
    RenderPreview();
}

// Moves the existing preview without building it anew. Values go into the object's properties
// first and from there to the anchor, so the sync has to come before the orientation is applied.
void ZynVESKLSInsert::UpdatePreviewModelSpace()
{
    ZynProject* project = ActiveProject();
    ZynSystemObject* object = PreviewObject();
    if (!project || !object || !object->GetProperties())
        return;
    double position[3];
    PositionInMetres(position);
    ZynPrimitiveProperties* properties = object->GetProperties();
    properties->SetX(float(position[0]));
    properties->SetY(float(position[1]));
    properties->SetZ(float(position[2]));
    // Roll turns about X, tilt about Y and toe about Z, the same order as in Rotation.
    properties->SetRotationX(float(ui->rollAngle->value()));
    properties->SetRotationY(float(ui->tiltAngle->value()));
    properties->SetRotationZ(float(ui->toeAngle->value()));
    object->SyncAnchorFromProperties();
    object->ApplyAnchorOrientation();
    object->UpdateCenteralLines();
    UpdatePreviewMarkers(object, project);
    ResetPreviewCamera();
    RenderPreview();
}

void ZynVESKLSInsert::ResetPreviewCamera()
{
    ZynSystemObject* object = PreviewObject();
    if (!object || !m_previewView)
        return;
    const double big = std::numeric_limits<double>::max();
    // An inverted box, with minima at the largest value and maxima at the smallest, so the first
    // real extent replaces both. An object from -1 to 2 in x turns the first pair into -1 and 2.
    double box[6] = { big, -big, big, -big, big, -big };
    object->ExpandBounds(box);
    m_previewView->ResetPreviewCamera(m_previewView->GetRenderer(), box, false, false);
    RenderPreview();
}

// Connected by setupUi through its name, like the other slots starting with on_. Renaming the
// widget or the slot breaks the link without a compile error.
void ZynVESKLSInsert::on_refresh_clicked()
{
    ResetPreviewCamera();
}

// Changes the flag and the centre lines alone. Returns early while no preview exists, for instance
// when the box is toggled before the first ShowPreview.
void ZynVESKLSInsert::on_centreLine_toggled(bool checked)
{
    ZynSystemObject* object = PreviewObject();
    if (!object || !object->GetLoudSpeakerArray())
        return;
    object->GetLoudSpeakerArray()->GetAnchor()->SetCenterLine(checked);
    object->RefreshCenterLines();
    RenderPreview();
}

// Has no effect while the preview slot is empty, which covers signals sent as the combo is being
// filled.
void ZynVESKLSInsert::on_referencePointComboBox_currentTextChanged(const QString&)
{
    UpdatePreviewObject();
}

// Moves the preview to the layer chosen in the dialog and recolours its actors. An unknown layer
// name leaves the preview as it was.
void ZynVESKLSInsert::SetPreviewLayer()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    ZynLayerManager* layers = project->GetLayerManager();
    ZynLayer* layer = layers->GetLayerByName(GetLayerName().toStdString());
    if (layer)
        layer = layers->GetLayerByGuid(layer->GetGUID());
    ZynSystemObject* object = PreviewObject();
    if (!object || !layer)
        return;
    object->SetLayer(layer);
    const ZynColour colour = layer->GetColour();
    bool centreLines = false;
    for (vtkActor* each : PreviewActors(object)) {
        // The cast gives null for a plain vtkActor, which carries neither a colour flag nor a kind
        // and is skipped.
        auto* actor = ZynActor::SafeDownCast(each);
        if (!actor)
            continue;
        if (actor->GetFollowsLayerColour())
            actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
        if (actor->GetActorKind() == 1)
            centreLines = true;
    }
    // Called once after the loop, so the layer colour set there cannot overwrite the result.
    if (centreLines)
        object->ApplyCentreLineColouring();
    RenderPreview();
}

void ZynVESKLSInsert::RemovePreviewObject()
{
    ZynProject* project = ActiveProject();
    ZynSystemObject* object = PreviewObject();
    if (!project || !object)
        return;
    // Freed also without a view: nobody else owns the preview.
    if (m_previewView) {
        vtkRenderer* renderer = m_previewView->GetRenderer();
        // The actors come from the object, so they must leave the renderer before it is deleted.
        for (vtkActor* actor : PreviewActors(object))
            renderer->RemoveActor(actor);
    }
    // The slot is emptied before the deletion, so PreviewObject can never return a dangling
    // pointer.
    project->SetPreviewObject(ZynProject::VeskPreview, nullptr);
    delete object;
    // Draws the view once more, now without the preview.
    RenderPreview();
}

// Drops only the page's record; the object in the project's slot stays until RemovePreviewObject
// is called or the next ShowPreview clears it. Without a record, Revert has a source only after an
// Apply.
void ZynVESKLSInsert::DeletePreviewObject()
{
    m_previewRecord.reset();
}
