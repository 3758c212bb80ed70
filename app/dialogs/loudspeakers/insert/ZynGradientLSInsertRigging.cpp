// The gradient page's rigging status, its element list carried into the
// preview system, and its rigging report (workbook and drawing script).
#include "dialogs/loudspeakers/insert/ZynGradientLSInsert.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynRiggingExportService.h"
#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "io/exchange/reports/ZynWorkbook.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynGradientLSInsert.h"
#include "view3d/windows/ZynModelSpaceView.h"

namespace {

const QString kSystemType = QStringLiteral("Gradient Flown Subwoofer Array");

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

} // namespace

ZynInsertRiggingDisplay::Labels ZynGradientLSInsert::StatusLabels() const
{
    return ZynInsertRiggingDisplay::LabelsOf(*ui);
}

// Calculates from the fields rather than from the preview, so it also works before a preview
// exists. The result stays in m_riggingStatus, where ShowPreview, RecalculateArray and
// onRiggingReport pick it up, so a change must pass through here before they use the figures.
void ZynGradientLSInsert::UpdateRiggingStatus()
{
    if (!ui->quantityComboBox || !m_modelCombo)
        return;
    const ZynGradientComposition composition = Composition();
    std::vector<ZynLoudSpeakerElement> elements;
    for (const QString& model : composition.Models()) {
        // The calculator knows the forward-facing 310 by its own name.
        const QString name
            = model == QLatin1String("310-SUBRA") ? QStringLiteral("310-SUBRA front facing") : model;
        // These elements carry the model name alone; splay, centre line, processor and channel
        // stay neutral, unlike the list from ComposedElements.
        elements.emplace_back(name, 0.0, false, QString(), QString());
    }

    double position[3];
    ReferenceMetres(position);
    const QString systemName = GetSystemName();
    const ZynSystemLoudSpeakerAnchor anchor(systemName, kSystemType, position[0], position[1], position[2],
        ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(), ui->centreLine->isChecked(),
        true, 0, 0);

    {
        // The block ends the calculator's life as soon as the results are in m_riggingStatus,
        // before the display is filled.
        std::unique_ptr<ZynInsertRiggingCalculator> calculator
            = ZynInsertRiggingCalculator::Create(ZynProject::GradientPreview);
        m_riggingStatus.Calculate(*calculator, 5, anchor, elements, 0, 0, ui->relCOGPosLabel);
    }

    ZynInsertRiggingDisplay::Inputs inputs = ZynInsertRiggingDisplay::InputsOf(*ui);
    inputs.preview = PreviewSystem();
    // Counted from frontFacing, which leaves out the accessory: an accessory with three
    // loudspeakers gives 3, not 4.
    inputs.loudspeakerCount = composition.frontFacing.size();
    ZynInsertRiggingDisplay::Show(StatusLabels(), m_riggingStatus, inputs);
}

// Passes on the placement fields and the current rigging status, but no element list. Changes of
// model, quantity or row settings go through RecalculateArray.
void ZynGradientLSInsert::RigcalculatorSlot()
{
    double position[3];
    ReferenceMetres(position);
    ZynInsertPreviewSupport::FollowFields(*this, ZynProject::GradientPreview, position,
        ui->rollAngle->value(), ui->tiltAngle->value(), ui->toeAngle->value(), m_riggingStatus, AnchorPoint(),
        m_previewView);
}

// Brings an existing preview into line with the fields without replacing the system in the slot.
// When there is no preview array it returns at once, and the rigging status is not refreshed
// either.
void ZynGradientLSInsert::RecalculateArray()
{
    ZynProject* project = ActiveProject();
    ZynSystemObject* preview = PreviewSystem();
    ZynSystemLoudSpeakerArray* array = preview ? preview->GetLoudSpeakerArray() : nullptr;
    if (!project || !array)
        return;
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    double position[3];
    ReferenceMetres(position);
    ZynInsertPreviewSupport::PlaceAnchor(*anchor, position, ui->rollAngle->value(), ui->tiltAngle->value(),
        ui->toeAngle->value(), ui->centreLine->isChecked());

    const ZynGradientComposition composition = Composition();
    // The elements and the model counts must come from the same combo box state, so both are
    // replaced together.
    array->SetElements(ComposedElements());
    array->SetModelCounts(composition.ModelCounts());
    preview->SetAnchorPoint(AnchorPoint(), std::nullopt, true);
    // Has to run before cog is read below; otherwise the marker would be placed from the figures
    // of the previous composition.
    UpdateRiggingStatus();
    // The count again leaves out the accessory, and the rear row's centre line is passed on its
    // own beside the element list.
    preview->BuildGradientArray(true, composition.frontFacing.size(), ReadRow(1).centreLine);

    const double cog[3] = { m_riggingStatus.cogX, m_riggingStatus.cogY, m_riggingStatus.cogZ };
    ZynInsertPreviewSupport::ShowCog(*project, *preview, cog, AnchorPoint(), m_previewView);
}

// Builds a separate array from the current fields, so a report does not depend on the preview
// having been shown. The array is local and ends with this method.
void ZynGradientLSInsert::onRiggingReport()
{
    const QString model = m_modelCombo ? m_modelCombo->currentText() : QString();
    const QString systemName = GetSystemName();
    const QString layerName = GetLayerName();
    ZynProject* project = ActiveProject();
    const ZynLayer* layer = project && project->GetLayerManager() && !layerName.isEmpty()
        ? project->GetLayerManager()->GetLayerByName(layerName.toStdString())
        : nullptr;
    // A name equal to the system type counts as not filled in. The layer must exist because its
    // GUID goes into the array data, and a null project also stops here, since it leaves layer
    // null.
    if (systemName.isEmpty() || systemName == kSystemType || !layer)
        return;

    const RowPatch rear = ReadRow(1);
    double position[3];
    ReferenceMetres(position);
    ZynGradientLoudSpeakerArray array(
        std::make_unique<ZynSystemLoudSpeakerAnchor>(systemName, kSystemType, position[0], position[1],
            position[2], ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(),
            ui->centreLine->isChecked(), true, 0, 0),
        std::make_unique<ZynGradientArrayData>(
            ui->frontRefPt->isChecked(), ui->normal->isChecked(), layer->GetGUID()),
        ComposedElements(), QMap<QString, int> { { model, 1 } });
    array.SetRearProcessorName(rear.processor);
    array.SetRearOutputChannel(rear.channel);
    array.SetRearCenterLine(rear.centreLine);
    array.SetQuantity(ui->quantityComboBox->currentText());
    // The anchor point and the front flag given to the array data both come from the reference
    // point buttons and have to agree.
    array.GetAnchor()->SetAnchorPoint(AnchorPoint());

    const QString fileName
        = ZynFileChooser::GetSaveFileName(this, tr("Export Options"), QString(), ZynWorkbook::FileFilter());
    // An empty name means that the file dialog was cancelled; nothing has been written yet.
    if (fileName.isEmpty())
        return;

    // These are the figures of the last calculation, not new ones. They go onto the anchor before
    // the first export, so both export calls see the same results.
    const ZynRiggingResults results = m_riggingStatus.ReportResults();
    array.GetAnchor()->SetRiggingResults(results);
    // The workbook is created first: an update alone finds no workbook for a
    // new file and would keep an older array's data in the other sheet.
    ZynRiggingExportService& service = ZynRiggingExportService::Instance();
    service.ExportRiggingReport(project, fileName, array, 1);
    service.ExportRiggingReport(project, fileName, array, 0);
    // The script takes its figures directly from results, not from the array, and its base name is
    // derived from the chosen workbook name.
    service.ExportRiggingScript(results.elementCogs, results.topFrontConnections, results.topRearConnections,
        results.bottomFrontConnections, results.bottomRearConnections,
        ZynRiggingExportService::ScriptBaseName(fileName));
}
