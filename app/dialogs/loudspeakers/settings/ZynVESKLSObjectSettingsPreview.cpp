// The column settings panel's preview: a copy of the shown system that never
// enters the project, drawn with its beams in the shared object-settings
// preview view; and the electrical cells of the shown model.
#include "dialogs/loudspeakers/settings/ZynVESKLSObjectSettings.h"

#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelEdits.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"

#include "ui_ZynVESKLSObjectSettings.h"

#include <vtkActor.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <limits>

namespace {

// Looked up anew on each call, so a change of project is seen; the result can be null and the
// callers test it.
ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// Everything that draws the copy: body, centre and column lines,
// centre-of-gravity line, markers and the six beam lines.
QList<vtkProp*> CopyProps(ZynSystemObject* copy)
{
    QList<vtkProp*> props = ZynInsertPreviewSupport::SystemProps(copy);
    // Null actors and actors already in the list are skipped, so a prop that SystemProps has
    // delivered is not entered a second time.
    auto append = [&props](const QList<vtkSmartPointer<vtkActor>>& actors) {
        for (const auto& actor : actors)
            if (actor && !props.contains(actor.Get()))
                props.append(actor.Get());
    };
    append(copy->GetColumnProcessorLineActors());
    for (int line = 0; line < 6; ++line)
        append(copy->GetBeamDisplayActors(line));
    return props;
}

// Takes out only the props of this copy and leaves the rest of the renderer alone. The list is
// asked from the copy itself, so this has to run while the copy still exists.
void RemoveProps(ZynModelSpaceView* view, ZynSystemObject* copy)
{
    vtkRenderer* renderer = view->GetRenderer();
    for (vtkProp* prop : CopyProps(copy))
        renderer->RemoveViewProp(prop);
}

} // namespace

// Does nothing while the view is gone or has no render window yet, so callers need no check of
// their own.
void ZynVESKLSObjectSettings::RenderPreview()
{
    if (m_previewView && m_previewView->renderWindow())
        m_previewView->Render();
}

// The QPointer turns null when the view is deleted; the ancestor test then tells whether the view
// sits in this panel or was moved to another one.
bool ZynVESKLSObjectSettings::PreviewDocked() const
{
    return m_previewView && isAncestorOf(m_previewView);
}

// Builds a new copy from the shown system, gives it the system's transform, lines, markers and
// beams, then hands its props to the renderer and fits the camera. The old copy is dropped, so
// pointers from GetPreviewCopy do not survive this call.
void ZynVESKLSObjectSettings::UpdatePreview()
{
    if (!PreviewDocked())
        return;
    // Empties the whole renderer, which is why the docked test comes first: another panel's props
    // would go too. It runs before the source test, so with no system shown the view ends up
    // empty.
    m_previewView->GetRenderer()->RemoveAllViewProps();
    ZynSystemObject* source = SystemObject();
    ZynProject* project = ActiveProject();
    if (!source || !project)
        return;
    if (m_previewCopy) {
        RemoveProps(m_previewView, m_previewCopy.get());
        m_previewCopy.reset();
    }

    auto copy = ZynSettingsPanelEdits::PreviewCopyOf(source);
    copy->SetVeskLoudSpeaker(true);
    copy->InitializeBeamObject();
    copy->Update({ m_previewView->interactor() }, true);
    copy->ApplyTransform(source->GetTransform(), true);
    copy->ApplyAnchorOrientation();
    copy->UpdateCenteralLines();
    if (ZynSystemLoudSpeakerArray* array = copy->GetLoudSpeakerArray()) {
        // Without grid settings the markers use -50.0 and 200.0 in place of the grid's own values.
        const ZynGridSettings* grid = project->GetGridSettings();
        copy->UpdateSpeakerMarkers(grid ? grid->zMin() : -50.0, grid ? grid->zExtent : 200.0,
            project->GetSettings()->COGExtentionSetting, array->GetAnchor()->GetAnchorPoint());
    }
    copy->CalculateBeamSpread(source->GetName());
    m_previewCopy = std::move(copy);
    vtkRenderer* renderer = m_previewView->GetRenderer();
    // The props are collected last, so that actors set up by the line, marker and beam steps above
    // are in the list.
    for (vtkProp* prop : CopyProps(m_previewCopy.get()))
        renderer->AddViewProp(prop);
    RenderPreview();
    // Set after the first render; ResetPreviewCamera renders again and brings the change to the
    // screen.
    m_previewCopy->SetCenterLineVisibility(project->GetSettings()->centreLinesVisible);
    ResetPreviewCamera();
}

void ZynVESKLSObjectSettings::ResetPreviewCamera()
{
    if (!SystemObject() || !PreviewDocked() || !m_previewCopy)
        return;
    const double big = std::numeric_limits<double>::max();
    // The box starts inside out, so the first bounds merged in replace each limit: with a point at
    // 2.0 the minimum of the largest double and 2.0, and the maximum of its negative and 2.0, both
    // give 2.0.
    double box[6] = { big, -big, big, -big, big, -big };
    m_previewCopy->ExpandBounds(box);
    m_previewView->ResetPreviewCamera(m_previewView->GetRenderer(), box, false, false);
    RenderPreview();
}

// Takes the copy's props out of the view but keeps the copy. No docked test is needed, since VTK
// ignores the removal of a prop the renderer does not hold.
void ZynVESKLSObjectSettings::ClearPreview()
{
    if (!m_previewView || !m_previewCopy)
        return;
    RemoveProps(m_previewView, m_previewCopy.get());
    RenderPreview();
}

// Recomputes the beams on the existing copy under the system's name, without a rebuild; the camera
// stays where it is.
void ZynVESKLSObjectSettings::UpdateBeamLines()
{
    ZynSystemObject* object = SystemObject();
    if (!object || !PreviewDocked() || !m_previewCopy)
        return;
    m_previewCopy->CalculateBeamSpread(object->GetName());
    RenderPreview();
}

// Brings the copy and the layer box in line with the system's layer, compared by GUID; position
// and angles are not touched here.
void ZynVESKLSObjectSettings::RefreshAfterUndo()
{
    ZynSystemObject* object = SystemObject();
    if (!object || !m_previewCopy)
        return;
    ZynLayer* layer = object->GetLayer();
    const QString copyLayer = m_previewCopy->GetLayer() ? m_previewCopy->GetLayer()->GetGUID() : QString();
    if (layer && copyLayer != layer->GetGUID()) {
        m_previewCopy->SetLayer(layer);
        // Without the blocker the new text would be announced as a change of the box, though the
        // system is on that layer already.
        const QSignalBlocker blocker(ui->indiLS_layersComboBox);
        ui->indiLS_layersComboBox->setCurrentText(QString::fromStdString(layer->GetName()));
    }
    RenderPreview();
}

// Reads the values of the model named in the combo box, not of the system, into the shared static;
// without a combo box they fall back to defaults, and without a project the voltage index is 0.
void ZynVESKLSObjectSettings::UpdateElectricalStatus()
{
    s_electrical = m_modelCombo ? ReadColumnElectricalValues(m_modelCombo->currentText())
                                : ZynColumnElectricalValues();
    ZynProject* project = ActiveProject();
    const int voltage = project && project->GetSettings() ? project->GetSettings()->voltageConsumed : 0;
    ShowColumnElectricalStatus({ ui->ec_Qty_Total, ui->ec_Qty_Tot_30, ui->indivEcLabel, ui->ec_Max,
                                   ui->ec_Max_30, ui->weight, ui->refPos },
        s_electrical, voltage);
    // Has to follow the call above, which fills these labels. The layer is found by the text of
    // the layer box; if no layer has that name, the values stay.
    if (project && project->GetLayerManager()) {
        const ZynLayer* layer = project->GetLayerManager()->GetLayerByName(
            ui->indiLS_layersComboBox->currentText().toStdString());
        if (layer && !layer->IsVisible()) {
            for (QLabel* label :
                { ui->ec_Qty_Total, ui->ec_Qty_Tot_30, ui->ec_Max, ui->ec_Max_30, ui->weight })
                label->clear();
        }
    }
}

ZynModelSpaceView* ZynVESKLSObjectSettings::GetPreviewView() const
{
    return m_previewView;
}
