/*
 * Builds a separate scene object from a column loudspeaker and draws it in the preview view.
 * CreatePreview comes first: it stores the name, makes and places the copy, then runs the beam
 * calculation and the zoom. Later calls work on that copy, and apart from CalculateBeamSpread and
 * Release they look the loudspeaker up again by the stored name and return quietly when it is
 * gone. Placement is read from the loudspeaker and written to the copy, not the other way round.
 */
#include "dialogs/processors/ZynBeamPreview.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynTrace.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelEdits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynModelSpaceView.h"
#include "view3d/ZynViewTypes.h"

#include <vtkRenderer.h>

#include <limits>

namespace {

const QString kPreviewViewName = QStringLiteral("PreviewForBeamControl");

// Writes the begin line now and the end line when it goes out of scope.
class Traced
{
public:
    explicit Traced(const char* operation)
        : m_operation(QLatin1String(operation))
    {
        // The object is a local at the top of a method, so early returns write the end line too.
        // Nested calls nest their lines: CalculateBeamSpread's pair falls between the begin and
        // end of CreatePreview.
        ZynLogDebug(QStringLiteral("Begin -> ") + m_operation);
    }
    ~Traced() { ZynLogDebug(QStringLiteral("End   <- ") + m_operation); }
    Traced(const Traced&) = delete;
    Traced& operator=(const Traced&) = delete;

private:
    QString m_operation;
};

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

ZynSystemLoudSpeakerArray* ColumnArray(const QString& name)
{
    ZynProject* project = ActiveProject();
    if (!project || name.isEmpty())
        return nullptr;
    // A name that is not in the map yields a null pointer, so callers have one check for no
    // project, an empty name and a deleted loudspeaker.
    return project->GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY).value(name);
}

void RemoveProps(ZynModelSpaceView* view, ZynSystemObject* system)
{
    if (!view || !system)
        return;
    // The renderer holds its own references to the props, so they would stay on screen if the
    // object were deleted without this step.
    vtkRenderer* renderer = view->GetRenderer();
    for (vtkProp* prop : ZynInsertPreviewSupport::SystemProps(system))
        renderer->RemoveViewProp(prop);
}

} // namespace

ZynBeamPreview::ZynBeamPreview() = default;

ZynBeamPreview::~ZynBeamPreview()
{
    Release();
}

ZynSystemObject* ZynBeamPreview::GetCurrentSource() const
{
    ZynSystemLoudSpeakerArray* array = ColumnArray(m_columnName);
    return array ? array->GetSystemObject() : nullptr;
}

void ZynBeamPreview::Render() const
{
    if (m_view)
        m_view->Render();
}

void ZynBeamPreview::CreatePreview(const QString& processorName)
{
    const Traced traced("CreatePreview");
    // The guarded pointer turns null when the view is destroyed, so the view is fetched and set up
    // again then, as it is after Release.
    if (!m_view) {
        ZynLogDebug(QStringLiteral("Beam preview modelSpaceView is null"));
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            m_view = canvas->GetPreview(kPreviewViewName);
        if (m_view) {
            m_view->SetActiveTool(ZYN_TOOL_ORBIT);
            m_view->SetKeyboardEnabled(false);
            m_view->show();
        }
    }
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    ZynSystemLoudSpeakerArray* array = ColumnArray(processorName);
    // A failed lookup clears the name. GetCurrentSource then returns null, and the placement, zoom
    // and visibility calls do nothing until a later call finds a loudspeaker.
    m_columnName = array ? processorName : QString();
    if (!array) {
        ZynLogDebug(QStringLiteral("currentVESKLs is NULL"));
        return;
    }
    if (array->GetElements().empty()) {
        ZynLogDebug(QStringLiteral("VESKL LsSystemelement is NULL"));
        return;
    }
    ZynSystemObject* source = array->GetSystemObject();
    if (!source)
        return;

    if (m_preview) {
        // The props are collected from the old copy, so this has to run before the reset deletes
        // it.
        RemoveProps(m_view, m_preview.get());
        m_preview.reset();
    }
    m_preview = ZynSettingsPanelEdits::PreviewCopyOf(source);
    ZynSystemObject& preview = *m_preview;
    preview.SetVeskLoudSpeaker(true);
    preview.InitializeBeamObject();
    QList<vtkRenderWindowInteractor*> interactors;
    // Without a view the list stays empty and the copy is still built.
    if (m_view && m_view->interactor())
        interactors.append(m_view->interactor());
    preview.Update(interactors, true);
    preview.ApplyTransform(source->GetTransform(), true);
    preview.ApplyAnchorOrientation();
    preview.UpdateCenteralLines();
    ZynInsertPreviewSupport::UpdateMarkers(*project, preview, 0);
    ZynInsertPreviewSupport::AddProps(m_view, m_preview.get());

    CalculateBeamSpread(processorName);
    if (m_preview)
        ApplyZoomToExtent();
}

void ZynBeamPreview::CalculateBeamSpread(const QString& processorName)
{
    const Traced traced("CalculateBeamSpread");
    if (!m_preview)
        return;
    // Works on the copy alone: neither the stored name nor the source is consulted, only the given
    // name is passed on.
    m_preview->CalculateBeamSpread(processorName);
    Render();
}

void ZynBeamPreview::UpdatePreviewModel()
{
    const Traced traced("UpdatePreviewModel");
    ZynSystemObject* source = GetCurrentSource();
    ZynProject* project = ActiveProject();
    if (!source || !project || !m_preview)
        return;
    // Same order as in CreatePreview: transform first, then the anchor orientation and centre
    // lines. The anchor values are copied in between, so that the orientation is applied from the
    // new ones. This method does not call Render itself.
    m_preview->ApplyTransform(source->GetTransform(), true);
    ZynSystemLoudSpeakerArray* from = source->GetLoudSpeakerArray();
    ZynSystemLoudSpeakerArray* to = m_preview->GetLoudSpeakerArray();
    const ZynSystemLoudSpeakerAnchor* fromAnchor = from ? from->GetAnchor() : nullptr;
    ZynSystemLoudSpeakerAnchor* toAnchor = to ? to->GetAnchor() : nullptr;
    if (fromAnchor && toAnchor) {
        toAnchor->SetX(fromAnchor->GetX());
        toAnchor->SetY(fromAnchor->GetY());
        toAnchor->SetZ(fromAnchor->GetZ());
        toAnchor->SetTilt(fromAnchor->GetTilt());
        toAnchor->SetToe(fromAnchor->GetToe());
        toAnchor->SetRoll(fromAnchor->GetRoll());
    }
    m_preview->ApplyAnchorOrientation();
    m_preview->UpdateCenteralLines();
    ZynInsertPreviewSupport::UpdateMarkers(*project, *m_preview, 0);
    m_preview->UpdateBeamSpreadTransformation();
}

void ZynBeamPreview::ApplyZoomToExtent()
{
    const Traced traced("ApplyZoomToExtent");
    if (!GetCurrentSource() || !m_view || !m_preview)
        return;
    constexpr double largest = std::numeric_limits<double>::max();
    // Starts inside out, each minimum at the largest double and each maximum at its negative, so
    // the first real extent replaces both. An object reaching from 2 to 5 in x gives box[0] = 2
    // and box[1] = 5.
    double box[6] = { largest, -largest, largest, -largest, largest, -largest };
    m_preview->ExpandBounds(box);
    m_view->ResetPreviewCamera(m_view->GetRenderer(), box, false, false);
    Render();
}

void ZynBeamPreview::SetBeamLineVisibility(bool visible)
{
    if (!GetCurrentSource() || !m_preview)
        return;
    m_preview->SetBeamLineVisibility(visible);
    Render();
}

void ZynBeamPreview::SetCenterLineVisibility(bool visible)
{
    ZynProject* project = ActiveProject();
    if (!project || !GetCurrentSource() || !m_preview)
        return;
    const ZynProjectSettings* settings = project->GetSettings();
    // Missing settings count as off: with null settings, or the project setting off, the lines are
    // hidden even when `visible` is true.
    m_preview->SetCenterLineVisibility(settings && settings->centreLinesVisible && visible);
    Render();
}

void ZynBeamPreview::Release()
{
    m_preview.reset();
    // Dropping the view makes the next CreatePreview fetch it again.
    m_view = nullptr;
    m_columnName.clear();
}
