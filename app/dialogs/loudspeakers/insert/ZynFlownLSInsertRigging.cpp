// The flown page's rigging status under its element table and its rigging
// report (workbook and drawing script), with the silent report pass that
// every status refresh runs for the pull-back and the Forces column.
#include "dialogs/loudspeakers/insert/ZynFlownLSInsert.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynRiggingExportService.h"
#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynFlownLSInsert.h"
#include "view3d/ZynModelSpaceView.h"

namespace {

using Column = ZynLoudSpeakerModel::Column;

const QString kSystemType = QStringLiteral("Flown Loudspeaker System");

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

} // namespace

ZynInsertRiggingDisplay::Labels ZynFlownLSInsert::StatusLabels() const
{
    ZynInsertRiggingDisplay::Labels labels = ZynInsertRiggingDisplay::LabelsOf(*ui);
    labels.totalSplay = ui->bottomBoxAngle;
    labels.loadStatus = ui->label_2;
    return labels;
}

void ZynFlownLSInsert::UpdateRiggingStatus()
{
    const ZynLoudSpeakerModel& model = GetElementModel();
    std::vector<ZynLoudSpeakerElement> elements;
    double totalSplay = 0.0;
    int loudspeakers = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString name = model.index(row, Column::Model).data(Qt::EditRole).toString();
        const double splay = model.index(row, Column::Splay).data(Qt::EditRole).toDouble();
        elements.emplace_back(name, splay, false, QString(), QString());
        totalSplay += splay;
        const ZynRigConstraints* constraints = ZynRigConstraintsRegistry::GetRigConstraints(name);
        if (constraints && !constraints->IsGrid())
            ++loudspeakers;
    }

    double position[3];
    ReferenceMetres(position);
    const QString systemName = GetSystemName();
    const ZynSystemLoudSpeakerAnchor anchor(systemName, kSystemType, position[0], position[1], position[2],
        ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(), ui->centreLine->isChecked(),
        true, 0, 0);

    m_riggingBusy = true;
    {
        std::unique_ptr<ZynInsertRiggingCalculator> calculator
            = ZynInsertRiggingCalculator::Create(ZynProject::FlownPreview);
        m_riggingStatus.Calculate(*calculator, 0, anchor, elements, ui->pickUpPointscomboBox->currentIndex(),
            ui->refPointscomboBox->currentIndex(), ui->relCOGPosLabel);
        m_pullBackStatus = m_riggingStatus.summary.safetyStatus;
    }
    m_silentReport = true;
    onRiggingReport();
    m_silentReport = false;

    ZynInsertRiggingDisplay::Inputs inputs = ZynInsertRiggingDisplay::InputsOf(*ui);
    inputs.preview = PreviewSystem();
    inputs.totalSplay = totalSplay;
    inputs.loudspeakerCount = loudspeakers;
    inputs.loadStatus = m_pullBackStatus.GetState();
    ZynInsertRiggingDisplay::Show(StatusLabels(), m_riggingStatus, inputs);
    m_riggingBusy = false;
}

void ZynFlownLSInsert::RigcalculatorSlot()
{
    double position[3];
    ReferenceMetres(position);
    ZynInsertPreviewSupport::FollowFields(*this, ZynProject::FlownPreview, position, ui->rollAngle->value(),
        ui->tiltAngle->value(), ui->toeAngle->value(), m_riggingStatus, AnchorPoint(), m_previewView);
}

void ZynFlownLSInsert::onRiggingReport()
{
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> modelCounts;
    ReadElementsFromTable(elements, modelCounts);

    const QString systemName = GetSystemName();
    const QString layerName = GetLayerName();
    ZynProject* project = ActiveProject();
    const ZynLayer* layer = project && project->GetLayerManager() && !layerName.isEmpty()
        ? project->GetLayerManager()->GetLayerByName(layerName.toStdString())
        : nullptr;
    if (systemName.isEmpty() || !layer)
        return;

    double position[3];
    ReferenceMetres(position);
    ZynFlownLoudSpeakerArray array(
        std::make_unique<ZynSystemLoudSpeakerAnchor>(systemName, kSystemType, position[0], position[1],
            position[2], ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(),
            ui->centreLine->isChecked(), true, 0, 0),
        std::make_unique<ZynLineArrayData>(
            ui->frontRefPt->isChecked(), ui->bottomBoxAngle->text().toDouble(), layer->GetGUID()),
        std::move(elements), modelCounts);

    QString fileName;
    if (!m_silentReport) {
        fileName = ZynFileChooser::GetSaveFileName(
            this, tr("Export Options"), QString(), ZynRiggingExportService::WorkbookFilter());
        if (fileName.isEmpty())
            return;
    }

    ZynRiggingResults results = m_riggingStatus.ReportResults();
    array.GetAnchor()->SetRiggingResults(results);
    std::unique_ptr<ZynInsertRiggingCalculator> calculator
        = ZynInsertRiggingCalculator::Create(ZynProject::FlownPreview);
    const int safety = ui->refPointscomboBox->currentIndex();

    if (m_silentReport) {
        QList<QVector2D> frontRear = results.fosFrontRear;
        QList<QVector2D> overallShear = results.fosOverallShear;
        calculator->CalculatePullBack(array, frontRear, overallShear, m_pullBackStatus,
            &m_riggingStatus.rearLoad, &m_riggingStatus.frontLoad, safety);
        UpdateLinkForceIcons(results);
        UpdateForcesColumnVisibility(project->GetSettings() ? project->GetSettings()->applicationMode : 2);
        return;
    }

    ZynRiggingExportService& service = ZynRiggingExportService::Instance();
    service.ExportRiggingReport(project, fileName, array, 1);
    service.ExportRiggingScript(results.elementCogs, results.topFrontConnections, results.topRearConnections,
        results.bottomFrontConnections, results.bottomRearConnections,
        ZynRiggingExportService::ScriptBaseName(fileName));
    QList<QVector2D> frontRear;
    QList<QVector2D> overallShear;
    calculator->CalculatePullBack(array, frontRear, overallShear, m_pullBackStatus, &m_riggingStatus.rearLoad,
        &m_riggingStatus.frontLoad, safety);
    results.fosFrontRear = frontRear;
    results.fosOverallShear = overallShear;
    array.GetAnchor()->SetRiggingResults(results);
    service.ExportRiggingReport(project, fileName, array, 0);
}
