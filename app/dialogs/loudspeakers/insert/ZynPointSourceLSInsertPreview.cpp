// The point-source insert page's 3D preview: the project's point-source
// preview object "POINT_PREVIEW" drawn in the insert preview view, framed,
// recoloured for another layer and removed. Steps that need the view are
// skipped without one.
#include "dialogs/loudspeakers/insert/ZynPointSourceLSInsert.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include "ui_ZynPointSourceLSInsert.h"

#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <cfloat>

namespace {

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// The preview list of an object's per-view actor lists.
constexpr int kPreviewActors = 4;

} // namespace

// Null for three cases alike: no active project, an empty slot, or a slot object of another type,
// which the cast turns into null. Callers need only one test.
ZynSystemObject* ZynPointSourceLSInsert::PreviewObject()
{
    ZynProject* project = ActiveProject();
    return project ? dynamic_cast<ZynSystemObject*>(project->GetPreviewObject(ZynProject::PointSourcePreview))
                   : nullptr;
}

// The view belongs to the canvas manager and can vanish at any time; the QPointer then reads null
// and the redraw is skipped.
void ZynPointSourceLSInsert::RenderPreview()
{
    if (m_previewView)
        m_previewView->Render();
}

// Works in two ways. With a preview array it only puts the existing object's actors back into the
// view and reads no fields; without one it builds array and object from the table and fields.
// Changed fields therefore reach a new preview only after DeletePreviewObject has reset the array.
void ZynPointSourceLSInsert::ShowPreview()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    if (m_previewArray) {
        ZynSystemObject* preview = PreviewObject();
        if (m_previewView && preview) {
            ui->verticalLayout_10->addWidget(m_previewView);
            m_previewView->GetRenderer()->RemoveAllViewProps();
            for (const auto& actor : preview->GetActorList(kPreviewActors))
                m_previewView->GetRenderer()->AddActor(actor);
        }
        return;
    }

    const QString layerName = GetLayerName();
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> counts;
    ReadElementsFromTable(elements, counts);
    const QString name = GetSystemName();
    // Leaves before anything is stored, so the preview array stays null and the next call tries
    // the full build again.
    if (name.isEmpty() || layerName.isEmpty())
        return;

    const ZynLayer* layer = project->GetLayerManager()->GetLayerByName(layerName.toStdString());
    // A layer name the project doesn't know gives an empty id, and the build goes on with it.
    const QString layerId = layer ? layer->GetGUID() : QString();
    double position[3];
    GetFieldPosition(position);
    // Order here is roll, tilt, toe. The anchor below takes tilt, toe, roll, hence its indices 1,
    // 2, 0.
    const double rotation[3] = { ui->rollAngle->value(), ui->tiltAngle->value(), ui->toeAngle->value() };
    const int reference = GetReferenceRow();
    const int anchorPoint = GetReferenceAnchorPoint();
    const bool centreLine = ui->centreLine->isChecked();

    // The elements are passed as a copy because the loop below still reads them; moving them in
    // here would leave it nothing to walk.
    m_previewArray = MakeArray(name, position, elements, counts, layerId);
    m_previewReference = m_previewArray->GetKindData()->GetReferenceLoudSpeaker();
    // A preview object left from before (its array was reset without it)
    // would be orphaned by the new one.
    RemovePreviewObject();

    QStringList models;
    QList<bool> flags;
    QList<double> splays;
    for (const ZynLoudSpeakerElement& element : elements) {
        models << element.GetModel();
        flags << element.IsCenterLine();
        // The list's size before the append is the current row, so the reference row and those
        // below it get their sign turned. With reference 1, table angles 2, 3, 4 become 2, -3, -4;
        // with reference 0 all are turned.
        splays << (splays.size() >= reference ? -element.GetSplayAngle() : element.GetSplayAngle());
    }
    bool addToLayer = true;
    if (!project->AddPSLoudSpeaker(position, rotation, models, splays, layerName.toStdString(), true,
            kPreviewName, centreLine, flags, 0.0, 0, 0, {}, reference, true, addToLayer, anchorPoint, false,
            false))
        return;
    // The new object is picked up through the project's preview slot, as the call above reports
    // only success or failure.
    ZynSystemObject* preview = PreviewObject();
    if (!preview)
        return;
    // The preview object owns its own base array, named like the preview.
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(kPreviewName, kSystemType, position[0],
        position[1], position[2], rotation[1], rotation[2], rotation[0], centreLine, true, 0, 0);
    // A separate copy, since the page's array and the object's base array live and die
    // independently.
    std::vector<ZynLoudSpeakerElement> copies = m_previewArray->GetElements();
    auto baseArray = std::make_unique<ZynSystemLoudSpeakerArray>(
        std::move(anchor), std::move(copies), m_previewArray->GetModelCounts());
    // Taken before release() empties the unique_ptr. The pointer stays usable below because the
    // preview object now owns the array.
    ZynSystemLoudSpeakerArray* previewArray = baseArray.get();
    preview->SetLoudSpeakerArray(baseArray.release());

    // Fetched once and kept; if the view has been deleted since, the pointer is null again and a
    // new one is asked for.
    if (!m_previewView) {
        if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
            m_previewView = canvas->GetPreview(QStringLiteral("PreviewForObjectInsert"));
    }
    if (m_previewView) {
        ui->verticalLayout_10->addWidget(m_previewView);
        m_previewView->GetRenderer()->RemoveAllViewProps();
        m_previewView->show();
        // The preview view's actors are the fifth list: the object builds it
        // with the other four, the preview interactor in the fifth place.
        preview->Update({ nullptr, nullptr, nullptr, nullptr, m_previewView->interactor() }, false);
    }

    previewArray->GetAnchor()->SetX(position[0]);
    previewArray->GetAnchor()->SetY(position[1]);
    previewArray->GetAnchor()->SetZ(position[2]);

    const ZynProjectSettings* settings = project->GetSettings();
    project->SetCogLineVisibility(settings->cogLineVisible);
    // An object without a layer counts as hidden. Each marker and line below gets two separate
    // flags, one from the project settings and one from this layer state.
    const bool layerVisible = preview->GetLayer() && preview->GetLayer()->IsVisible();
    preview->SetCenterLineVisibility(settings->centreLinesVisible);
    preview->SetCenterLineLayerVisibility(layerVisible);
    preview->SetFrontRPMarkerVisibility(settings->frontRPmarkerVisible);
    preview->SetFrontRPMarkerLayerVisibility(layerVisible);
    preview->SetRearRPMarkerVisibility(settings->rearRPmarkerVisible);
    preview->SetRearRPMarkerLayerVisibility(layerVisible);
    preview->SetBaseRPMarkerVisibility(settings->baseRPmarkerVisible);
    preview->SetBaseRPMarkerLayerVisibility(layerVisible);
    preview->SetCogLineVisibility(settings->cogLineVisible);
    preview->SetCogLineLayerVisibility(layerVisible);

    preview->ApplyAnchorOrientation();
    preview->UpdateCenteralLines();
    preview->SetAnchorPoint(anchorPoint, reference, true);
    const ZynGridSettings* grid = project->GetGridSettings();
    // Without grid settings, -50 and 200 stand in. Both choices test the same pointer, so a
    // default is never mixed with a grid value.
    preview->UpdateSpeakerMarkers(grid ? grid->zMin() : -50.0, grid ? grid->zExtent : 200.0,
        settings->COGExtentionSetting, anchorPoint);

    // The actor list is read only now, after the lines and markers were updated, so that actors
    // those steps may have replaced are drawn in their current form.
    if (m_previewView) {
        for (const auto& actor : preview->GetActorList(kPreviewActors))
            m_previewView->GetRenderer()->AddActor(actor);
        RenderPreview();
    }
}

void ZynPointSourceLSInsert::ResetPreviewCamera()
{
    ZynSystemObject* preview = PreviewObject();
    if (!ActiveProject() || !preview || !m_previewView)
        return;
    // The box starts inside out, so the first point taken in by minimum and maximum replaces both
    // limits: for x = 3 they become 3 and 3. Starting from zeros would always include the origin.
    double bounds[6] = { DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX };
    preview->ExpandBounds(bounds);
    m_previewView->ResetPreviewCamera(m_previewView->GetRenderer(), bounds, false, false);
    RenderPreview();
}

void ZynPointSourceLSInsert::on_refresh_clicked()
{
    ResetPreviewCamera();
}

void ZynPointSourceLSInsert::SetPreviewLayer()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    ZynLayerManager* layers = project->GetLayerManager();
    const ZynLayer* named = layers->GetLayerByName(GetLayerName().toStdString());
    // The lookup by name is held as const, while SetLayer needs a layer it may change, so the same
    // layer is fetched again by its id. An unknown name leaves the preview's layer and colour as
    // they are.
    ZynLayer* layer = named ? layers->GetLayerByGuid(named->GetGUID()) : nullptr;
    ZynSystemObject* preview = PreviewObject();
    if (preview && layer) {
        preview->SetLayer(layer);
        const ZynColour colour = layer->GetColour();
        for (const auto& actor : preview->GetActorList(kPreviewActors)) {
            auto* zynActor = ZynActor::SafeDownCast(actor);
            // SafeDownCast gives null for actors of other classes, which carry no layer-colour
            // flag and keep their colour.
            if (!zynActor)
                continue;
            if (zynActor->GetFollowsLayerColour())
                zynActor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
            if (zynActor->GetActorKind() == 1)
                preview->UpdateCenteralLines();
        }
    }
    RenderPreview();
}

// The slot is read without the cast of PreviewObject, so an object of any type in it is removed.
// The page's preview array is left alone.
void ZynPointSourceLSInsert::RemovePreviewObject()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    ZynObject* preview = project->GetPreviewObject(ZynProject::PointSourcePreview);
    if (!preview)
        return;
    if (m_previewView) {
        // Must come before the delete: the list is read from the object, and the renderer holds
        // its own references, so actors left in it would go on being drawn.
        for (const auto& actor : preview->GetActorList(kPreviewActors))
            m_previewView->GetRenderer()->RemoveActor(actor);
    }
    // The slot is emptied first so that the project never points to a deleted object.
    project->SetPreviewObject(ZynProject::PointSourcePreview, nullptr);
    delete preview;
    RenderPreview();
}

void ZynPointSourceLSInsert::DeletePreviewObject()
{
    // The project's preview object stays in its slot; the next full build in ShowPreview removes
    // it.
    m_previewArray.reset();
    // The inserted system belongs to the project; a new opening inserts anew.
    m_insertedArray = nullptr;
}
