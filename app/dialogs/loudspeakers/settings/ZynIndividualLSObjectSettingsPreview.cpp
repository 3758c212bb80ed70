// The individual loudspeaker panel's preview: a copy of the shown
// loudspeaker drawn in the borrowed object-settings view. Without the view
// nothing is drawn; the edits do not depend on it.
#include "dialogs/loudspeakers/settings/ZynIndividualLSObjectSettings.h"

#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynMicrophoneFields.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <vtkRenderer.h>

bool ZynIndividualLSObjectSettings::PreviewDocked() const
{
    return m_previewView && isAncestorOf(m_previewView);
}

void ZynIndividualLSObjectSettings::UpdatePreview()
{
    // The view is shared: while another panel holds it, its props are that
    // panel's.
    if (!PreviewDocked())
        return;
    vtkRenderer* renderer = m_previewView->GetRenderer();
    renderer->RemoveAllViewProps();
    ZynSystemObject* source = SceneObject();
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!source || !project)
        return;
    if (m_preview) {
        for (vtkProp* prop : ZynInsertPreviewSupport::SystemProps(m_preview.get()))
            renderer->RemoveViewProp(prop);
        m_preview.reset();
    }

    // A preview from the start, so that it never looks its array up in the
    // project; CopyForPreview gives it its own anchor and elements.
    auto preview = std::make_unique<ZynSystemObject>();
    preview->SetPreview(true);
    preview->SetName(QStringLiteral("Preview"));
    preview->SetInput(source->GetOutputData());
    preview->SetLayer(source->GetLayer());
    preview->CopyForPreview(source);
    preview->SetArrayElements(source->CloneArrayElementList());
    preview->ElementPlacements() = source->CloneElementPlacements();
    preview->UpdateCenteralLines();

    preview->Update({ m_previewView->interactor() }, true);
    preview->ApplyTransform(source->GetTransform(), true);
    preview->ApplyAnchorOrientation();
    preview->UpdateCenteralLines();

    ZynSystemLoudSpeakerArray* previewArray = preview->GetLoudSpeakerArray();
    ZynInsertPreviewSupport::UpdateMarkers(
        *project, *preview, previewArray ? previewArray->GetAnchor()->GetAnchorPoint() : 0);
    m_preview = std::move(preview);
    ZynInsertPreviewSupport::AddProps(m_previewView, m_preview.get());
    RenderPreview();
    m_preview->SetCenterLineVisibility(project->GetSettings()->centreLinesVisible);
    ResetPreviewCamera();
}

void ZynIndividualLSObjectSettings::ResetPreviewCamera()
{
    if (SceneObject() && PreviewDocked() && m_preview && m_previewView->renderWindow())
        ZynMicrophoneFields::FitCamera(m_previewView, m_preview.get(), false);
}

void ZynIndividualLSObjectSettings::ClearPreview()
{
    if (!m_previewView || !m_preview)
        return;
    vtkRenderer* renderer = m_previewView->GetRenderer();
    for (vtkProp* prop : ZynInsertPreviewSupport::SystemProps(m_preview.get()))
        renderer->RemoveViewProp(prop);
    RenderPreview();
}
