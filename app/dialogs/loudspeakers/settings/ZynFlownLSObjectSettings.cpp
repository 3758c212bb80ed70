/*
 * Builds the flown panel's form and supplies the hooks in which it differs from the other array
 * panels, while binding, applying fields, preview and undo refresh are forwarded to
 * ZynArrayPanelFrame. UpdateRiggingStatus is the main work done here: it reads the form and the
 * element table, calculates, runs the rigging report in calculate-only mode and then fills the
 * labels. The calculated results sit in one object shared by all flown panels, whereas
 * pullBackStatus belongs to each panel. The safety and pick-point combos write their index to the
 * bound anchor and start that calculation again.
 */
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"

#include "dialogs/loudspeakers/common/ZynFlownRiggingReport.h"
#include "dialogs/loudspeakers/settings/ZynArrayElementTable.h"
#include "dialogs/loudspeakers/settings/ZynArrayPanelFrame.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelRows.h"
#include "ui_ZynFlownLSObjectSettings.h"
#include "view3d/ZynViewTypes.h"

namespace {

using Frame = ZynArrayPanelFrame;
using Column = ZynLoudSpeakerModel::Column;

// Created on first use and shared by every flown panel, so each status update overwrites the
// figures of the one before, whichever panel made it.
ZynInsertRiggingStatus& Results()
{
    static ZynInsertRiggingStatus results;
    return results;
}

} // namespace

ZynFlownLSObjectSettings::ZynFlownLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynFlownLSObjectSettings)
{
    // Has to come first: everything below uses the form's widgets. It also connects the slots
    // named on_<widget>_<signal>, so those have no connect call here.
    ui->setupUi(this);
    // The nine rigging cells in two rows: in one, the panel is wider than the page beside both side bars at
    // 1366 x 768.
    ZynSettingsPanelRows::SplitRow(ui->horizontalLayout_110, 5);
    setWindowTitle(QStringLiteral("Flown Loudspeaker object setting"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // The casts give the braced list a single element type, which the loop needs if the form's
    // combos are of different classes.
    for (QComboBox* combo : { static_cast<QComboBox*>(ui->layersComboBox),
             static_cast<QComboBox*>(ui->factorOfSafetyCombo), static_cast<QComboBox*>(ui->pickPointCombo) })
        Frame::SetDelegate(combo);
    // Starts hidden; updatePullBackVisibility shows it when the mode and the table call for it.
    ui->pullBackWidget->hide();
    ui->systemElements_tableWidget->setModel(&GetElementModel());
    ZynArrayElementTable::InstallDelegates(*this);
    ui->insertObjectName->setText(QStringLiteral("Flown Loudspeaker System 1"));
    Frame::Construct(*this);
    // These come on top of the on_..._valueChanged slots. Qt calls slots in the order they were
    // connected, so the placement edit runs first and the preview model is set afterwards.
    for (ZynDoubleSpinBox* box :
        { ui->tiltAngle, ui->toeAngle, ui->rollAngle, ui->xRefPos, ui->yRefPos, ui->zRefPos })
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ZynFlownLSObjectSettings::RigcalculatorSlot);
    // The activated signal comes only from a choice by the user, so filling the combo or setting
    // its text from code does not move the system.
    connect(ui->layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
        &ZynFlownLSObjectSettings::MoveLoudSpeakerTodifferentLayer);
    connect(ui->leftSideView, &QPushButton::clicked, this, &ZynFlownLSObjectSettings::onLeftViewClicked);
    connect(ui->rightSideView, &QPushButton::clicked, this, &ZynFlownLSObjectSettings::onRightViewClicked);
}

ZynFlownLSObjectSettings::~ZynFlownLSObjectSettings()
{
    // The view lets go of the model before the panel is released, so it keeps no pointer to a
    // model that is about to go away.
    ui->systemElements_tableWidget->setModel(nullptr);
    Frame::Release(*this);
}

QTableView* ZynFlownLSObjectSettings::GetElementTable()
{
    return ui->systemElements_tableWidget;
}

QLayout* ZynFlownLSObjectSettings::PreviewColumn() const
{
    return ui->verticalLayout_308;
}

QWidget* ZynFlownLSObjectSettings::HeaderWidget() const
{
    return ui->widget_7;
}

const ZynInsertRiggingStatus& ZynFlownLSObjectSettings::RiggingResults()
{
    return Results();
}

// The results outlive any single panel, so without this reset one test would see the figures of
// the test before.
void ZynFlownLSObjectSettings::ResetRiggingResultsForTesting()
{
    Results() = ZynInsertRiggingStatus();
}

// Frame hooks.

QString ZynFlownLSObjectSettings::TypeName()
{
    // Also the text that the rename check refuses as a system name.
    return QStringLiteral("Flown Loudspeaker System");
}

// Expects previewView to be set already, as it is used without a check.
void ZynFlownLSObjectSettings::PreviewViewTaken()
{
    previewView->SetActiveTool(ZYN_TOOL_ORBIT);
    previewView->SetKeyboardEnabled(false);
}

void ZynFlownLSObjectSettings::BeforeBinding() { }

void ZynFlownLSObjectSettings::ShowBlockedFields(const Array& array)
{
    const ZynSystemLoudSpeakerAnchor* anchor = array.GetAnchor();
    {
        // Showing the stored flag must not count as a toggle by the user, which would write to the
        // anchor and notify listeners.
        const QSignalBlocker blocker(ui->centreLine);
        ui->centreLine->setChecked(anchor->IsCenterLine());
    }
    // The anchor stores the combo index itself, so the order of the entries in both combos is part
    // of the stored data and must not be rearranged.
    ui->factorOfSafetyCombo->setCurrentIndex(anchor->GetFactorOfSafety());
    ui->pickPointCombo->setCurrentIndex(anchor->GetPickUpPoint());
}

void ZynFlownLSObjectSettings::ShowUnblockedFields(const Array&) { }

void ZynFlownLSObjectSettings::FillTable()
{
    // Needs a bound array: currentArray is dereferenced without a check.
    FillElementTable(currentArray->GetElements());
}

// The pick point stays disabled in every mode. The safety factor can be edited in modes 0 and 1
// only, and a project without settings is treated as mode 2.
void ZynFlownLSObjectSettings::AfterBinding(ZynProject& project)
{
    ui->factorOfSafetyCombo->setEnabled(false);
    ui->pickPointCombo->setEnabled(false);
    const int mode = project.GetSettings() ? project.GetSettings()->applicationMode : 2;
    if (mode == 0 || mode == 1) {
        ui->factorOfSafetyCombo->setEnabled(true);
    } else {
        // If the index differs from 1, this fires the combo's change slot, which also writes 1 to
        // the bound anchor and recalculates. In modes 0 and 1 the anchor's own choice stays.
        ui->factorOfSafetyCombo->setCurrentIndex(1);
    }
}

void ZynFlownLSObjectSettings::RefreshTable(const Array& array)
{
    // The first row (the grid) keeps its cells.
    ZynLoudSpeakerModel& model = GetElementModel();
    const std::vector<ZynLoudSpeakerElement>& elements = array.GetElements();
    // Stops at the shorter of table and array. With five rows and three elements, rows 1 and 2 are
    // refreshed and rows 3 and 4 stay as they are. Only splay, processor and output are written;
    // the other columns keep their contents.
    for (int row = 1; row < model.rowCount() && row < int(elements.size()); ++row) {
        const ZynLoudSpeakerElement& element = elements[size_t(row)];
        model.setData(model.index(row, Column::Splay), element.GetSplayAngle(), Qt::EditRole);
        model.setData(model.index(row, Column::Processor), element.GetProcessorName(), Qt::EditRole);
        model.setData(model.index(row, Column::Output), element.GetOutputChannelName(), Qt::EditRole);
    }
}

void ZynFlownLSObjectSettings::EmitSettingsChanged()
{
    emit FlownSpeakerSettingsChanged(true);
}

int ZynFlownLSObjectSettings::MarkerAnchorPoint() const
{
    // The same codes as kRearPoint and kFrontPoint, so they have to change together.
    return ui->rearRefPt->isChecked() ? 14 : 0;
}

void ZynFlownLSObjectSettings::RebuildSystem(ZynSystemObject& system)
{
    system.BuildFlownArray();
}

void ZynFlownLSObjectSettings::RebuildPreview(ZynSystemObject& copy)
{
    copy.BuildFlownArray();
}

// Main-window operations ------------------------------------------------------------

void ZynFlownLSObjectSettings::updateObjectSettings(const QString& name)
{
    Frame::Bind(*this, name);
}

void ZynFlownLSObjectSettings::ClearCurrentObject()
{
    Frame::ClearCurrentObject(*this);
}

void ZynFlownLSObjectSettings::onExpressSettingsChanged(
    ZynSystemLoudSpeakerArray* array, bool splayUpdated, bool settingsChanged)
{
    // The splay flag is accepted for the signal's sake but has no effect; only settingsChanged
    // reaches the frame.
    Q_UNUSED(splayUpdated)
    Frame::ExpressRefresh(*this, array, settingsChanged);
}

void ZynFlownLSObjectSettings::UpdateLSModel(bool rebuild, bool reorient)
{
    Frame::ApplyFields(*this, rebuild, reorient);
}

void ZynFlownLSObjectSettings::RefreshAfterUndo()
{
    Frame::RefreshAfterUndo(*this);
    // The table is written back into the array only after the frame has refreshed the panel, and
    // only when both the placed system and its preview copy exist.
    if (currentArray && currentArray->GetSystemObject() && previewObject)
        UpdateArrayFromTable();
}

void ZynFlownLSObjectSettings::updateLayersList()
{
    Frame::UpdateLayersList(*this, true);
}

void ZynFlownLSObjectSettings::lsRename(const QString& newName, const QString& oldName)
{
    Frame::Rename(*this, newName, oldName, true);
}

bool ZynFlownLSObjectSettings::eventFilter(QObject* watched, QEvent* event)
{
    // The frame looks at the event first. When it returns true the event is consumed and the base
    // class never sees it.
    return Frame::Filter(*this, watched, event) || QMainWindow::eventFilter(watched, event);
}

void ZynFlownLSObjectSettings::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Another flown panel may have overwritten the shared results in the meantime, so they are
    // calculated again for this one whenever it is shown.
    UpdateRiggingStatus();
    setModelForPreview();
}

void ZynFlownLSObjectSettings::onNotesEdited()
{
    Frame::NotesEdited(*this);
}

void ZynFlownLSObjectSettings::onSectionPlaneUpdated(bool enabled)
{
    Frame::SectionPlaneUpdated(*this, enabled);
}

void ZynFlownLSObjectSettings::ApplyProjectMode(int mode)
{
    UpdateForcesColumnVisibility(mode);
}

void ZynFlownLSObjectSettings::HideUIWithLayer(const QString& name)
{
    // Acts only when the named layer is the one shown in the combo; the comparison is exact,
    // including case.
    if (ui->layersComboBox->currentText() == name)
        hide();
}

// Preview ---------------------------------------------------------------------------

void ZynFlownLSObjectSettings::UpdatePreview()
{
    Frame::UpdatePreview(*this);
}

void ZynFlownLSObjectSettings::ResetPreviewCamera()
{
    Frame::ResetPreviewCamera(*this);
}

void ZynFlownLSObjectSettings::ClearPreview()
{
    Frame::ClearPreview(*this);
}

void ZynFlownLSObjectSettings::onLeftViewClicked()
{
    // Side views are taken relative to the toe angle, so they follow the array as it turns. At a
    // toe of 30 the left view is at 120 and the right view at -60.
    setPreviewAngle(ui->toeAngle->value() + 90.0);
}

void ZynFlownLSObjectSettings::onRightViewClicked()
{
    setPreviewAngle(ui->toeAngle->value() - 90.0);
}

void ZynFlownLSObjectSettings::setPreviewAngle(double angle)
{
    ZynInsertPreviewSupport::RotateCamera(previewObject, previewView, angle);
}

// Rigging status ------------------------------------------------------------------

void ZynFlownLSObjectSettings::UpdateRiggingStatus()
{
    // The calculation works from the form and the table model, not from the bound array's
    // elements, so the status follows what the panel shows.
    ZynInsertRiggingDisplay::Inputs inputs = ZynInsertRiggingDisplay::InputsOf(*ui);
    const std::vector<ZynLoudSpeakerElement> elements
        = ZynInsertRiggingDisplay::FlownTableElements(GetElementModel(), inputs);

    const ZynSystemLoudSpeakerAnchor anchor = Frame::RiggingAnchor(*this);
    ZynInsertRiggingStatus& status = Results();
    {
        std::unique_ptr<ZynInsertRiggingCalculator> calculator
            = ZynInsertRiggingCalculator::Create(ZynProject::FlownPreview);
        status.Calculate(*calculator, kSystemKind, anchor, elements, ui->pickPointCombo->currentIndex(),
            ui->factorOfSafetyCombo->currentIndex(), ui->label_202, false, false);
        // Copied before the report runs, because RiggingReport passes this member on together with
        // the shared results.
        pullBackStatus = status.summary.safetyStatus;
    }
    ui->label_204->setText(QStringLiteral("Under Rigging"));
    RiggingReport(true);

    ZynInsertRiggingDisplay::Labels labels;
    labels.refPos = ui->RefPosLabel;
    labels.totalWeight = ui->label_210;
    labels.distanceToBase = ui->distanceToBase;
    labels.span = ui->label_194;
    labels.depth = ui->label_196;
    labels.width = ui->label_198;
    labels.relativeCog = ui->label_202;
    labels.absoluteCog = ui->label_200;
    labels.cogPosition = ui->label_204;
    labels.rearLoad = ui->label_206;
    labels.frontLoad = ui->label_208;
    labels.count = ui->ecCountTotal;
    labels.count30 = ui->ecCountTotal_30Percent;
    labels.selectedVolts = ui->flownEcLabel;
    labels.totals = ui->ecTotals;
    labels.totals30 = ui->ecTotals_30_percent;
    labels.totalSplay = ui->bottomBoxAngle;
    labels.loadStatus = ui->label_2;
    // Despite the field's name this is the placed system object, not the panel's preview copy, and
    // it is null when nothing is bound.
    inputs.preview = currentArray ? currentArray->GetSystemObject() : nullptr;
    // Read after the report call, so the label shows the state as it stands at the end of the
    // update.
    inputs.loadStatus = pullBackStatus.GetState();
    ZynInsertRiggingDisplay::Show(labels, status, inputs);
}

void ZynFlownLSObjectSettings::RigcalculatorSlot()
{
    // Sets the preview model only; the rigging figures are not calculated in this slot itself.
    setModelForPreview();
}

void ZynFlownLSObjectSettings::RiggingReport(bool calculateOnly)
{
    // With no layers in the combo there is nothing to report on. This also skips the
    // calculate-only pass made by UpdateRiggingStatus, which then shows the calculated results as
    // they are.
    if (ui->layersComboBox->count() < 1)
        return;
    ZynFlownRiggingReport::Request request;
    request.parent = this;
    request.table = this;
    request.systemName = ui->insertObjectName->text().trimmed();
    request.layerName = ui->layersComboBox->currentText();
    // Turns the displayed lengths back into stored units, the reverse of what the fields show.
    // With a factor of 1000, a field value of 2500 goes into the request as 2.5; the angles are
    // passed unchanged.
    const double f = 1.0 / Frame::ToDisplay();
    request.position[0] = ui->xRefPos->value() * f;
    request.position[1] = ui->yRefPos->value() * f;
    request.position[2] = ui->zRefPos->value() * f;
    request.tilt = ui->tiltAngle->value();
    request.toe = ui->toeAngle->value();
    request.roll = ui->rollAngle->value();
    request.centreLine = ui->centreLine->isChecked();
    request.frontReference = ui->frontRefPt->isChecked();
    // Taken from the label's text, so an empty label counts as 0.
    request.bottomBoxAngle = ui->bottomBoxAngle->text().toDouble();
    request.safetyChoice = ui->factorOfSafetyCombo->currentIndex();
    ZynFlownRiggingReport::Run(request, calculateOnly, Results(), pullBackStatus);
}

void ZynFlownLSObjectSettings::on_factorOfSafetyCombo_currentIndexChanged(int index)
{
    // The combo can change while no system is bound; there is then no anchor to write to, and the
    // status is left alone.
    if (!currentArray)
        return;
    currentArray->GetAnchor()->SetFactorOfSafety(index);
    UpdateRiggingStatus();
}

void ZynFlownLSObjectSettings::on_pickPointCombo_currentIndexChanged(int index)
{
    if (!currentArray)
        return;
    // Stored as the plain index, which ShowBlockedFields uses to select the same entry when the
    // array is shown again.
    currentArray->GetAnchor()->SetPickUpPoint(index);
    UpdateRiggingStatus();
}

void ZynFlownLSObjectSettings::updatePullBackVisibility()
{
    bool visible = false;
    ZynProject* project = Frame::Project();
    // Only mode 0 can show the widget. In any other mode, or without a project or settings,
    // visible stays false and the widget is hidden.
    if (project && project->GetSettings() && project->GetSettings()->applicationMode == 0) {
        const ZynLoudSpeakerModel& model = GetElementModel();
        // One matching row is enough, so the loop ends at the first hit. The model text must match
        // exactly.
        for (int row = 0; row < model.rowCount() && !visible; ++row)
            visible = model.index(row, Column::Model).data(Qt::EditRole).toString()
                == QLatin1String("NYST-TAMSIN");
    }
    ui->pullBackWidget->setVisible(visible);
}
