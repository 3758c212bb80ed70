// The flown page's rigging status under its element table and its rigging
// report (workbook and drawing script), with the silent report pass that
// every status refresh runs for the pull-back and the Forces column.
#include "dialogs/loudspeakers/insert/ZynFlownLSInsert.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynFlownRiggingReport.h"
#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynFlownLSInsert.h"
#include "view3d/windows/ZynModelSpaceView.h"

namespace {

const QString kSystemType = QStringLiteral("Flown Loudspeaker System");

} // namespace

ZynInsertRiggingDisplay::Labels ZynFlownLSInsert::StatusLabels() const
{
    // The common labels are looked up from the form; the two below are named differently on this
    // page and are filled in by hand.
    ZynInsertRiggingDisplay::Labels labels = ZynInsertRiggingDisplay::LabelsOf(*ui);
    labels.totalSplay = ui->bottomBoxAngle;
    labels.loadStatus = ui->label_2;
    return labels;
}

// Recalculates load and safety from the table and fields, then shows them. The order matters:
// Calculate fills m_riggingStatus, the silent report pass works with that status, and Show comes
// last so that it displays the outcome of both.
void ZynFlownLSInsert::UpdateRiggingStatus()
{
    ZynInsertRiggingDisplay::Inputs inputs = ZynInsertRiggingDisplay::InputsOf(*ui);
    const std::vector<ZynLoudSpeakerElement> elements
        = ZynInsertRiggingDisplay::FlownTableElements(GetElementModel(), inputs);

    double position[3];
    ReferenceMetres(position);
    const QString systemName = GetSystemName();
    // A throwaway anchor built from the fields, so the calculation needs neither a preview nor a
    // project system to exist.
    const ZynSystemLoudSpeakerAnchor anchor(systemName, kSystemType, position[0], position[1], position[2],
        ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(), ui->centreLine->isChecked(),
        true, 0, 0);

    // Marks the refresh as running until the labels are written. There is no return between here
    // and the line that clears it; an early exit added in between would have to clear it as well.
    m_riggingBusy = true;
    {
        // The calculator lives only in this block and is destroyed before the report pass starts.
        std::unique_ptr<ZynInsertRiggingCalculator> calculator
            = ZynInsertRiggingCalculator::Create(ZynProject::FlownPreview);
        m_riggingStatus.Calculate(*calculator, 0, anchor, elements, ui->pickUpPointscomboBox->currentIndex(),
            ui->refPointscomboBox->currentIndex(), ui->relCOGPosLabel);
        // The pull-back status starts each refresh from the safety status just calculated, so
        // nothing of an earlier refresh is carried over into the report pass.
        m_pullBackStatus = m_riggingStatus.summary.safetyStatus;
    }
    // True asks for the calculation alone; onRiggingReport passes false for the full report.
    RunRiggingReport(true);

    // Filled in after the report pass, because GetState must be read once m_pullBackStatus has
    // been through it. The preview is null while none has been built.
    inputs.preview = PreviewSystem();
    inputs.loadStatus = m_pullBackStatus.GetState();
    ZynInsertRiggingDisplay::Show(StatusLabels(), m_riggingStatus, inputs);
    m_riggingBusy = false;
}

void ZynFlownLSInsert::RigcalculatorSlot()
{
    // Carries the fields to the preview using the status already held in m_riggingStatus; the
    // table is not read again.
    double position[3];
    ReferenceMetres(position);
    ZynInsertPreviewSupport::FollowFields(*this, ZynProject::FlownPreview, position, ui->rollAngle->value(),
        ui->tiltAngle->value(), ui->toeAngle->value(), m_riggingStatus, AnchorPoint(), m_previewView);
}

void ZynFlownLSInsert::RunRiggingReport(bool calculateOnly)
{
    // Both uses of the report, silent and full, get their input from this one place, so they
    // cannot drift apart. The fields are read afresh on each call.
    ZynFlownRiggingReport::Request request;
    request.parent = this;
    request.table = this;
    request.systemName = GetSystemName();
    request.layerName = GetLayerName();
    ReferenceMetres(request.position);
    request.tilt = ui->tiltAngle->value();
    request.toe = ui->toeAngle->value();
    request.roll = ui->rollAngle->value();
    request.centreLine = ui->centreLine->isChecked();
    request.frontReference = ui->frontRefPt->isChecked();
    // This label is also the total splay label that StatusLabels hands out for display, so the
    // value is read back from its text. Text that is not a plain number gives 0.
    request.bottomBoxAngle = ui->bottomBoxAngle->text().toDouble();
    request.safetyChoice = ui->refPointscomboBox->currentIndex();
    request.slot = ZynProject::FlownPreview;
    ZynFlownRiggingReport::Run(request, calculateOnly, m_riggingStatus, m_pullBackStatus);
}

void ZynFlownLSInsert::onRiggingReport()
{
    RunRiggingReport(false);
}
