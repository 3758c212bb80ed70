// The ground-stacked page's rigging status under its element table, the
// placement slot of its position and angle fields, and its rigging report
// (workbook and drawing script).
#include "dialogs/loudspeakers/insert/ZynGroundStackedLSInsert.h"

#include "dialogs/loudspeakers/common/ZynRiggingExportService.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "io/exchange/reports/ZynWorkbook.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynGroundStackedLSInsert.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <memory>

namespace {

using Column = ZynLoudSpeakerModel::Column;

// Both anchors built in this file carry this type name, the one for the status calculation and the
// one for the report. It is a plain literal without tr(), so it stays the same in every interface
// language.
const QString kSystemType = QStringLiteral("Ground Stacked Loudspeaker System");

// Asked anew on each call and may be null; both callers below return early in that case.
ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

} // namespace

// Gathers pointers to the form's own labels so that ZynInsertRiggingDisplay::Show can write to
// them. The form keeps the labels, so the returned struct is only good while the page lives.
ZynInsertRiggingDisplay::Labels ZynGroundStackedLSInsert::StatusLabels() const
{
    ZynInsertRiggingDisplay::Labels labels;
    labels.refPos = ui->RefPosLabel;
    labels.totalWeight = ui->totalWeightLabel;
    labels.span = ui->arraySpanLabel;
    labels.depth = ui->arrayDepthLabel;
    labels.width = ui->arrayWidthLabel;
    labels.relativeCog = ui->relCOGPosLabel;
    labels.absoluteCog = ui->absCOGPosLabel;
    labels.cogPosition = ui->COGLabel;
    labels.rearLoad = ui->rearRiggingLoadLabel;
    labels.frontLoad = ui->frontRiggingLoadLabel;
    labels.count = ui->ecCountTotal;
    labels.count30 = ui->ecCountTotal_30Percent;
    labels.selectedVolts = ui->label_85;
    labels.totals = ui->ecTotals;
    labels.totals30 = ui->ecTotals_30_percent;
    labels.totalSplay = ui->topBoxAngle;
    return labels;
}

// Recomputes the shared results from the table and the fields, then writes them to the labels.
// RecalculateArray calls this method, so it must not call back into RecalculateArray. Without a
// project, results and labels keep their last state.
void ZynGroundStackedLSInsert::UpdateRiggingStatus()
{
    if (!ActiveProject())
        return;
    // Bottom element first; a hidden Splay cell (an accessory row) reads 0.
    const ZynLoudSpeakerModel& model = GetElementModel();
    std::vector<ZynLoudSpeakerElement> elements;
    double totalSplay = 0.0;
    // Row 0 is the top, so counting down hands the calculator the bottom element first. Rows
    // showing 2, 1 and 0 from the top give the splays 0, 1, 2 and a total of 3.
    for (int row = model.rowCount() - 1; row >= 0; --row) {
        const QString name = model.index(row, Column::Model).data(Qt::DisplayRole).toString();
        const double splay = model.index(row, Column::Splay).data(Qt::DisplayRole).toDouble();
        elements.emplace_back(name, splay, false, QString(), QString());
        totalSplay += splay;
    }

    // The calculation takes the fields as shown.
    const ZynSystemLoudSpeakerAnchor anchor(GetSystemName(), kSystemType, ui->xRefPos->value(),
        ui->yRefPos->value(), ui->zRefPos->value(), ui->tiltAngle->value(), ui->toeAngle->value(),
        ui->rollAngle->value(), ui->centreLine->isChecked(), true, 0, 0);
    // A reference to the class-wide results, not a copy: Calculate writes where RecalculateArray,
    // RigcalculatorSlot and the report read later.
    ZynInsertRiggingStatus& status = GetRiggingStatus();
    {
        std::unique_ptr<ZynInsertRiggingCalculator> calculator
            = ZynInsertRiggingCalculator::Create(ZynProject::GroundStackedPreview);
        status.Calculate(*calculator, 1, anchor, elements, 0, 0, ui->relCOGPosLabel);
    }

    ZynInsertRiggingDisplay::Inputs inputs = ZynInsertRiggingDisplay::InputsOf(*ui);
    inputs.preview = PreviewSystem();
    inputs.totalSplay = totalSplay;
    // The loudspeakers, as the current draw counts them; not the accessories.
    inputs.loudspeakerCount = ZynInsertRiggingDisplay::LoudspeakerRowCount(model);
    ZynInsertRiggingDisplay::Show(StatusLabels(), status, inputs);
}

// The position goes out in metres here, while UpdateRiggingStatus hands over the fields as shown;
// the angles are passed unconverted in both.
void ZynGroundStackedLSInsert::RigcalculatorSlot()
{
    double position[3];
    FieldsInMetres(position);
    ZynInsertPreviewSupport::FollowFields(*this, ZynProject::GroundStackedPreview, position,
        ui->rollAngle->value(), ui->tiltAngle->value(), ui->toeAngle->value(), GetRiggingStatus(),
        AnchorPoint(), previewView);
}

// Nothing is recalculated here: the table and fields are taken as they stand and joined with the
// results of the latest status update. The slot returns without a message when the system or layer
// name is empty, the project or layer is not found, or the chooser gives no file name.
void ZynGroundStackedLSInsert::onRiggingReport()
{
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> modelCounts;
    ReadElementsFromTable(elements, modelCounts);

    const QString systemName = GetSystemName();
    const QString layerName = GetLayerName();
    ZynProject* project = ActiveProject();
    if (systemName.isEmpty() || layerName.isEmpty() || !project || !project->GetLayerManager())
        return;
    const ZynLayer* layer = project->GetLayerManager()->GetLayerByName(layerName.toStdString());
    if (!layer)
        return;

    // A local array for the export alone, so neither the preview nor the inserted system is
    // changed. The elements are moved into it, and the vector must not be read after this point.
    ZynGroundLoudSpeakerArray array(
        std::make_unique<ZynSystemLoudSpeakerAnchor>(systemName, kSystemType, ui->xRefPos->value(),
            ui->yRefPos->value(), ui->zRefPos->value(), ui->tiltAngle->value(), ui->toeAngle->value(),
            ui->rollAngle->value(), ui->centreLine->isChecked(), true, 0, 0),
        std::make_unique<ZynLineArrayData>(
            ui->frontRefPt->isChecked(), ui->topBoxAngle->text().toDouble(), layer->GetGUID()),
        std::move(elements), modelCounts);

    const QString fileName
        = ZynFileChooser::GetSaveFileName(this, tr("Export Options"), QString(), ZynWorkbook::FileFilter());
    if (fileName.isEmpty())
        return;

    // The report draws the array from the other side; the page's results stay.
    const ZynRiggingResults results = GetRiggingStatus().ReportResults();
    // One copy of the results serves the workbook through this anchor and the script directly, so
    // both describe the same calculation.
    array.GetAnchor()->SetRiggingResults(results);
    // Pass 1 first, so that a new file gets its workbook before pass 0 fills it.
    ZynRiggingExportService& service = ZynRiggingExportService::Instance();
    service.ExportRiggingReport(project, fileName, array, 1);
    service.ExportRiggingReport(project, fileName, array, 0);
    service.ExportRiggingScript(results.elementCogs, results.topFrontConnections, results.topRearConnections,
        results.bottomFrontConnections, results.bottomRearConnections,
        ZynRiggingExportService::ScriptBaseName(fileName));
}
