/*
 * Runs the insert page for a gradient subwoofer array, which has a fixed front and rear row
 * sharing one model but having their own processor, output, centre line and polarity. The table is
 * made of cell widgets, so the combo boxes themselves hold the choices and are read back through
 * PatchCombos. A model or quantity change updates the steering delay label and then rebuilds the
 * preview by RecalculateArray. Rows can only be created while a project is active; a page made
 * earlier gets them in LoadDefaults. Many slots fire on programmatic changes too, so refilling a
 * combo box needs care with signals and with the order of reading and writing.
 */
#include "dialogs/loudspeakers/insert/ZynGradientLSInsert.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/common/ZynGradientOutputRows.h"
#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynGradientLSInsert.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

namespace Rows = ZynGradientOutputRows;

// The quantities offered for every model. QuantityChoices appends one more for some models, so the
// positions of these entries stay the same in each list.
const QStringList kShortQuantities { "Quantity 3", "Quantity 5", "Quantity 6", "Quantity 7", "Quantity 9",
    "Quantity 12" };

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

using ZynGradientOutputRows::ChannelList;
using ZynGradientOutputRows::ProcessorList;

// Emptying and filling a combo box loses its selection, makes the first item current and emits
// change signals. Callers therefore save the old text first, and block signals where the slots
// must not run.
void Refill(QComboBox* combo, const QStringList& items)
{
    combo->clear();
    combo->addItems(items);
}

// A frame around one cell widget, optionally pointing to it by a property.
QFrame* CellFrame(QWidget* widget, const char* property)
{
    auto* frame = new QFrame;
    // Adding the widget to this layout makes it a child of the frame, so it is deleted along with
    // the frame when the table drops the cell.
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    if (property)
        frame->setProperty(property, QVariant::fromValue(static_cast<QObject*>(widget)));
    return frame;
}

QLabel* CentredLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

ZynCustomComboBox* CellCombo()
{
    auto* combo = new ZynCustomComboBox;
    combo->setFixedHeight(28);
    combo->setContentsMargins(4, 0, 4, 0);
    return combo;
}

} // namespace

// Sets up the form, creates the two rows, fills the quantities and only then makes the explicit
// connections, so that the initial values do not run those slots on a half-built page.
ZynGradientLSInsert::ZynGradientLSInsert(QWidget* host)
    : ZynLSInsertBase(host)
    , ui(new Ui_ZynGradientLSInsert)
{
    ui->setupUi(this);

    auto* delegate = new ZynComboBoxDelegate;
    // A view does not take ownership of its delegate, so the combo box is made the parent to have
    // it deleted in time.
    delegate->setParent(ui->quantityComboBox);
    ui->quantityComboBox->setItemDelegate(delegate);
    for (ZynDoubleSpinBox* box :
        { ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle, ui->toeAngle })
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);

    setWindowTitle(tr("Gradient Flown Subwoofer Array"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);

    QTableWidget* table = ui->systemElements_tableWidget;
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    table->setRowCount(0);
    ui->gradientLSInsertWidget->setFocusPolicy(Qt::ClickFocus);
    table->verticalHeader()->setDefaultSectionSize(35);
    // These columns keep a fixed width; the remaining ones share the rest through the stretch mode
    // set above.
    const std::pair<int, int> fixedWidths[] = { { Rows::IdColumn, 41 }, { Rows::FacingColumn, 104 },
        { Rows::CentreLineColumn, 68 }, { Rows::PolarityColumn, 68 } };
    for (const auto& [column, width] : fixedWidths) {
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        table->setColumnWidth(column, width);
    }

    // Without an active project both calls return at once and the table stays empty.
    CreateElementRow(0);
    CreateElementRow(1);

    {
        // Filling the list would otherwise run the quantity slot, which recalculates the array,
        // before the page is ready.
        const QSignalBlocker blocker(ui->quantityComboBox);
        ui->quantityComboBox->clear();
        // The first five entries, Quantity 3 to Quantity 9. setModels later replaces the list with
        // the one for the chosen model.
        ui->quantityComboBox->addItems(kShortQuantities.mid(0, 5));
        ui->quantityComboBox->setCurrentText(QStringLiteral("Quantity 6"));
    }
    // Needs both the model combo box and the quantity, so it follows the two blocks above.
    UpdateSteeringDelayLabel();

    connect(
        ui->quantityComboBox, &QComboBox::currentTextChanged, this, &ZynGradientLSInsert::setspeakercount);
    // Position and angle edits only move the existing preview through RigcalculatorSlot.
    for (ZynDoubleSpinBox* box :
        { ui->tiltAngle, ui->toeAngle, ui->rollAngle, ui->xRefPos, ui->yRefPos, ui->zRefPos })
        connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &ZynGradientLSInsert::RigcalculatorSlot);

    setModelForPreview();
    m_previewArray.reset();
    m_tabWrap = false;

    // The chain runs through x, y, z, roll, tilt and toe. Toe is the last field, so the Tab key
    // there is handled by this object's event filter.
    setTabOrder(ui->xRefPos, ui->yRefPos);
    setTabOrder(ui->yRefPos, ui->zRefPos);
    setTabOrder(ui->zRefPos, ui->rollAngle);
    setTabOrder(ui->rollAngle, ui->tiltAngle);
    setTabOrder(ui->tiltAngle, ui->toeAngle);
    ui->toeAngle->installEventFilter(this);
    // Comes last: until it is set, updateOutputChannel ignores every change of an output combo
    // box.
    m_isConstructed = true;
}

ZynGradientLSInsert::~ZynGradientLSInsert()
{
    // The preview view is the canvas manager's: it must not go with the form.
    ZynInsertPreviewSupport::ReleaseView(m_previewView, this);
    // Released from the inner widget as well as from the form, since GetInsertWidget hands that
    // widget out and it need not sit inside the form when the page is destroyed.
    ZynInsertPreviewSupport::ReleaseView(m_previewView, ui->gradientLSInsertWidget);
    // Frees only the structure of pointers; the widgets belong to their Qt parents.
    delete ui;
}

QLabel* ZynGradientLSInsert::PolarityLabel(int row) const
{
    // There is one label for the front and one for the rear; other rows give null instead of
    // reading past the array.
    return row == 0 || row == 1 ? m_polarityLabels[size_t(row)].data() : nullptr;
}

// Element table ---------------------------------------------------------------------

void ZynGradientLSInsert::CreateElementRow(int row)
{
    ZynProject* project = ActiveProject();
    // The processor list comes from the project, so no row can be made without one. Row 1 must be
    // created after row 0, because it completes the cells that row 0 starts.
    if (!project || row < 0 || row > 1)
        return;
    QTableWidget* table = ui->systemElements_tableWidget;
    table->insertRow(row);
    table->setRowHeight(row, 35);

    // Number and model exist only once, in row 0, since both cabinets are of the same model; the
    // spans at the end stretch these cells over the two rows.
    if (row == 0) {
        table->setCellWidget(row, Rows::IdColumn, CellFrame(CentredLabel(QStringLiteral("1")), nullptr));
        m_modelCombo = CellCombo();
        m_modelCombo->addItems(ZynProductNames::GetGradientSubwoofers());
        m_modelCombo->setCurrentText(QStringLiteral("310-SUBRA"));
        m_modelCombo->setToolTip(m_modelCombo->currentText());
        // The activated signal is emitted for a choice by the user but not for setCurrentIndex.
        // That is why setModels can set the index itself without being called again, and why code
        // that changes the model has to call setModels on its own.
        connect(m_modelCombo, qOverload<int>(&QComboBox::activated), this, &ZynGradientLSInsert::setModels);
        table->setCellWidget(row, Rows::ModelColumn, CellFrame(m_modelCombo, "systemElementsModelsFrame"));
    }
    table->setCellWidget(row, Rows::FacingColumn,
        CellFrame(CentredLabel(row == 0 ? tr("Front") : tr("Rear")), "systemElementsFacing"));

    auto* toggle = new QPushButton;
    toggle->setCheckable(true);
    toggle->setChecked(true);
    toggle->setFixedSize(60, 28);
    QIcon toggleIcon;
    toggleIcon.addFile(QStringLiteral(":/Images/Toggle_button_OFF.png"), QSize(), QIcon::Normal, QIcon::Off);
    toggleIcon.addFile(QStringLiteral(":/Images/Toggle_button_ON.png"), QSize(), QIcon::Normal, QIcon::On);
    toggle->setIcon(toggleIcon);
    toggle->setIconSize(QSize(60, 28));
    toggle->setFlat(true);
    connect(toggle, &QPushButton::toggled, this, &ZynGradientLSInsert::onIndividualCenterlineToggled);
    table->setCellWidget(row, Rows::CentreLineColumn, CellFrame(toggle, "buttonFrame"));

    ZynCustomComboBox* processor = CellCombo();
    processor->addItems(ProcessorList(project));
    // Despite its name this property holds the row number, by which populateOutputChannels finds
    // the output combo box next to the sender.
    processor->setProperty("processorName", row);
    // Connected after the list is filled, so creating the row does not trigger a refill of the
    // outputs.
    connect(processor, &QComboBox::currentTextChanged, this, &ZynGradientLSInsert::populateOutputChannels);
    QFrame* processorFrame = CellFrame(processor, "systemElementsProcessorNameFrame");
    processorFrame->layout()->setContentsMargins(4, 0, 4, 0);
    processorFrame->layout()->setAlignment(processor, Qt::AlignVCenter);
    table->setCellWidget(row, Rows::ProcessorColumn, processorFrame);

    ZynCustomComboBox* output = CellCombo();
    // Only the "select" entry for now; the channels arrive when a processor is chosen.
    output->addItem(ZynLSArraySettings::kSelectChannel);
    // Again the row number, read by updateOutputChannel to tell which row was changed.
    output->setProperty("outputChannel", row);
    connect(output, &QComboBox::currentTextChanged, this, &ZynGradientLSInsert::updateOutputChannel);
    QFrame* outputFrame = CellFrame(output, "systemElementsOutputChannelFrame");
    outputFrame->layout()->setContentsMargins(4, 0, 4, 0);
    outputFrame->layout()->setAlignment(output, Qt::AlignVCenter);
    table->setCellWidget(row, Rows::OutputColumn, outputFrame);

    // The starting state has the front normal and the rear reversed; on_normal_toggled swaps the
    // two.
    QLabel* polarity = CentredLabel(row == 0 ? tr("Normal") : tr("Reversed"));
    if (row == 1)
        polarity->setFixedSize(60, 28);
    // Remembered so that the texts can be changed later without searching the table.
    m_polarityLabels[size_t(row)] = polarity;
    table->setCellWidget(row, Rows::PolarityColumn, CellFrame(polarity, nullptr));

    // Spanning needs both rows to be present, so it waits for the second one.
    if (row == 1 && table->rowCount() == 2) {
        table->setSpan(0, Rows::IdColumn, 2, 1);
        table->setSpan(0, Rows::ModelColumn, 2, 1);
    }
}

// Puts the page back to its starting choices. Signals stay live here: choosing a processor already
// refills that row's outputs through populateOutputChannels, and the explicit refill afterwards
// settles the list.
void ZynGradientLSInsert::LoadDefaults()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    // A page made before any project has no rows yet.
    if (ui->systemElements_tableWidget->rowCount() == 0) {
        CreateElementRow(0);
        CreateElementRow(1);
    }
    if (m_modelCombo)
        m_modelCombo->setCurrentIndex(0);
    // Index 2 is "Quantity 6" in each list, as they all begin with 3, 5 and 6.
    ui->quantityComboBox->setCurrentIndex(2);
    const QStringList processors = ProcessorList(project);
    // The second entry if there is one, otherwise the first; an empty list gives an empty name.
    const QString defaultProcessor = processors.value(processors.size() >= 2 ? 1 : 0);
    const QStringList channels = ChannelList(project, defaultProcessor);
    // Each row gets a channel of its own: row 0 takes entry 1 and row 1 takes entry 2. If the
    // processor has too few channels, the row falls back to the "select" entry.
    for (const auto& [row, processor, output] : PatchCombos()) {
        Refill(processor, processors);
        processor->setCurrentText(defaultProcessor);
        Refill(output, channels);
        // By name: the other row's choice may already be left out of this list.
        output->setCurrentText(channels.value(row + 1, ZynLSArraySettings::kSelectChannel));
    }
}

QString ZynGradientLSInsert::GetDefaultSystemName()
{
    ZynProject* project = ActiveProject();
    return project ? project->GetNextSystemName(ZYN_INVENTORY_GRADIENT_ARRAY) : QString();
}

void ZynGradientLSInsert::RefreshModelOptions()
{
    if (!ActiveProject() || !m_modelCombo)
        return;
    // The text is kept rather than the index, because a model can move within the new list. A
    // model that has disappeared is replaced by the first one.
    const QString previous = m_modelCombo->currentText();
    Refill(m_modelCombo, ZynProductNames::GetGradientSubwoofers());
    const int index = qMax(0, m_modelCombo->findText(previous));
    m_modelCombo->setCurrentIndex(index);
    // Called by hand because setting the index does not emit activated; it brings quantities,
    // delay and preview in line with the model.
    setModels(index);
}

int ZynGradientLSInsert::getSpeakerval(const QString& text)
{
    return ZynGradientLoudSpeakerArray::QuantityFromText(text);
}

// Delay in milliseconds for the chosen model. Only 530-SUBRA depends on the quantity: 6 gives 3.4,
// 9 gives 3.45 and 12 gives 3.37, while a quantity outside its list gives 0. Any model not named
// here, including an empty one before the rows exist, gives 3.3.
double ZynGradientLSInsert::GetSteeringDelay() const
{
    const QString model = m_modelCombo ? m_modelCombo->currentText() : QString();
    const int quantity = getSpeakerval(ui->quantityComboBox->currentText());
    if (model == QLatin1String("310-SUBRA"))
        return 2.5;
    if (model == QLatin1String("420-SUBRA"))
        return 3.2;
    if (model == QLatin1String("530-SUBRA")) {
        switch (quantity) {
        case 3:
        case 5:
        case 6:
        case 7:
            return 3.4;
        case 9:
        case 15:
            return 3.45;
        case 12:
            return 3.37;
        default:
            return 0.0;
        }
    }
    if (model == QLatin1String("970-SUBRA"))
        return 3.4;
    return 3.3;
}

QStringList ZynGradientLSInsert::QuantityChoices(const QString& model)
{
    QStringList choices = kShortQuantities;
    // Quantity 15 is left out for these two models and offered for all others.
    if (model != QLatin1String("310-SUBRA") && model != QLatin1String("420-SUBRA"))
        choices << QStringLiteral("Quantity 15");
    return choices;
}

void ZynGradientLSInsert::UpdateSteeringDelayLabel()
{
    // The 'g' format drops trailing zeros, so the label reads 2.5 or 3.45 without padding.
    ui->label_2->setText(QStringLiteral("Steering Delay: ") + QString::number(GetSteeringDelay(), 'g', 6)
        + QStringLiteral(" ms"));
}

// Applies a model choice in a fixed order: quantities first, since the delay depends on them, then
// the label and the remembered model, and the array last, when everything it may read is up to
// date.
void ZynGradientLSInsert::setModels(int index)
{
    if (!ActiveProject() || !m_modelCombo)
        return;
    m_modelCombo->setCurrentIndex(index);
    m_modelCombo->setToolTip(m_modelCombo->currentText());
    const QString quantity = ui->quantityComboBox->currentText();
    {
        // The list is empty for a moment while it is replaced; with signals on, the quantity slots
        // would recalculate the array from that state.
        const QSignalBlocker blocker(ui->quantityComboBox);
        ui->quantityComboBox->clear();
        ui->quantityComboBox->addItems(QuantityChoices(m_modelCombo->currentText()));
        // Keeps the quantity if the new model offers it. Going from Quantity 15 to 310-SUBRA finds
        // no match and selects the first entry, Quantity 3.
        ui->quantityComboBox->setCurrentIndex(qMax(0, ui->quantityComboBox->findText(quantity)));
    }
    // Done here because the blocked signals did not reach the slot that normally updates the
    // label.
    UpdateSteeringDelayLabel();
    setModelForPreview();
    RecalculateArray();

    ZynSystemObject* preview = ZynInsertPageSupport::PreviewSystem(ZynProject::GradientPreview);
    if (ui->rearRefPt->isChecked() && preview && preview->GetLoudSpeakerArray()) {
        const ZynSystemLoudSpeakerAnchor* anchor = preview->GetLoudSpeakerArray()->GetAnchor();
        const double factor = ZynInsertPageSupport::MetresToDisplay();
        // All three are copied before the fields are touched: UpdateReferencePointUI works on the
        // same preview, and each setValue runs RigcalculatorSlot. Reading the anchor between those
        // calls could mix old and new coordinates.
        const double x = anchor->GetX() * factor;
        const double y = anchor->GetY() * factor;
        const double z = anchor->GetZ() * factor;
        UpdateReferencePointUI();
        ui->xRefPos->setValue(x);
        ui->yRefPos->setValue(y);
        ui->zRefPos->setValue(z);
    }
}

void ZynGradientLSInsert::setModelForPreview()
{
    // Empty as long as the page has no rows and therefore no model combo box.
    m_rememberedModel = m_modelCombo ? m_modelCombo->currentText() : QString();
}

void ZynGradientLSInsert::on_quantityComboBox_currentIndexChanged(int)
{
    // The label reads the quantity from the combo box, so the index in the signal is not needed.
    UpdateSteeringDelayLabel();
    RecalculateArray();
}

void ZynGradientLSInsert::setspeakercount()
{
    // Follows the text of the quantity box and refreshes only the rigging status; the label and
    // the array are handled by the index slot.
    UpdateRiggingStatus();
}

void ZynGradientLSInsert::populateOutputChannels(const QString& processor)
{
    // The row is known only through the sending combo box, so a direct call, which has no sender,
    // does nothing.
    QObject* combo = sender();
    if (!combo)
        return;
    QComboBox* output = GetCellComboBox(
        ui->systemElements_tableWidget, combo->property("processorName").toInt(), Rows::OutputColumn);
    if (!output)
        return;
    Refill(output, ChannelList(ActiveProject(), processor));
    // A new processor resets the output to the first entry, because the old channel belonged to
    // another device.
    output->setCurrentIndex(0);
}

void ZynGradientLSInsert::on_normal_toggled(bool checked)
{
    // Checked means that the front is reversed. The rear label takes the opposite text, so the two
    // rows differ in either state.
    ui->normal->setText(checked ? tr("Reversed") : tr("Normal"));
    // The labels are missing while the page has no rows, hence the tests.
    if (m_polarityLabels[0])
        m_polarityLabels[0]->setText(checked ? tr("Reversed") : tr("Normal"));
    if (m_polarityLabels[1])
        m_polarityLabels[1]->setText(checked ? tr("Normal") : tr("Reversed"));
}

QVector<ZynGradientLSInsert::PatchRow> ZynGradientLSInsert::PatchCombos() const
{
    QVector<PatchRow> rows;
    QTableWidget* table = ui->systemElements_tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        QComboBox* processor = GetCellComboBox(table, row, Rows::ProcessorColumn);
        QComboBox* output = GetCellComboBox(table, row, Rows::OutputColumn);
        // Rows lacking one of the two combo boxes are skipped, so an entry carries its table row
        // instead of relying on its place in the list.
        if (processor && output)
            rows.append({ row, processor, output });
    }
    return rows;
}

// Rebuilds both processor lists after the project's devices changed, following renames from old
// name to new name. A processor that is still there keeps its output; one that is gone puts the
// row back to the "select" entry.
void ZynGradientLSInsert::UpdateProcessorOptions(const QHash<QString, QString>& renames)
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    const QStringList processors = ProcessorList(project);
    // Both rows are read before either changes: a row's change would
    // otherwise refill the other row's outputs from its stale processor.
    const QVector<PatchRow> rows = PatchCombos();
    QStringList oldOutputs;
    for (const PatchRow& row : rows)
        oldOutputs << row.output->currentText();
    for (int i = 0; i < rows.size(); ++i) {
        QComboBox* processor = rows[i].processor;
        QComboBox* output = rows[i].output;
        // Without the blockers, setting the processor would run populateOutputChannels and throw
        // away the output that is restored below.
        const QSignalBlocker processorBlocker(processor);
        const QSignalBlocker outputBlocker(output);
        const QString oldProcessor = processor->currentText();
        Refill(processor, processors);
        // A name without an entry in the map stands for itself.
        const QString name = renames.value(oldProcessor, oldProcessor);
        if (processors.contains(name)) {
            processor->setCurrentText(name);
            Refill(output, ChannelList(project, name));
            output->setCurrentText(oldOutputs[i]);
        } else {
            processor->setCurrentText(ZynLSArraySettings::kSelectProcessor);
            Refill(output, ChannelList(project, ZynLSArraySettings::kSelectProcessor));
        }
    }
    // Runs once after both rows are settled: each list was filled with all channels of its
    // processor, and only now is it known which ones the other row has taken.
    ZynGradientOutputRows::ExcludeAssignedChannels(project, ui->systemElements_tableWidget);
}

// Refreshes the channel lists after a device changed. The outer key is the processor name and the
// inner map leads from the old channel name to the new one.
void ZynGradientLSInsert::UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames)
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    for ([[maybe_unused]] const auto& [row, processor, output] : PatchCombos()) {
        const QString processorName = processor->currentText();
        // Read before the refill, which clears the selection.
        const QString oldOutput = output->currentText();
        const QStringList channels = ChannelList(project, processorName);
        Refill(output, channels);
        QString name = oldOutput;
        // The rename is looked up only if the old name is no longer offered. With "A" renamed to
        // "B" and "A" gone from the list, "B" is selected; with no rename known, the "select"
        // entry is.
        if (!channels.contains(name))
            name = renames.value(processorName).value(oldOutput, ZynLSArraySettings::kSelectChannel);
        const int index = output->findText(name);
        // Falls back to the first entry when the name is not in the list after all.
        output->setCurrentIndex(index >= 0 ? index : 0);
    }
}

// Reference point -------------------------------------------------------------------

void ZynGradientLSInsert::UpdateReferencePointUI()
{
    ZynInsertPageSupport::ApplyReferencePoint(
        ZynInsertPageSupport::PreviewSystem(ZynProject::GradientPreview), ui->rearRefPt->isChecked(),
        ui->xRefPos, ui->yRefPos, ui->zRefPos);
}

void ZynGradientLSInsert::ReferencePointClicked(bool checked, int anchorPoint)
{
    // The form is changed only if the check finds that this click really calls for it; the front
    // and rear buttons differ just in the anchor constant they pass.
    if (ZynInsertPageSupport::ReferencePointNeedsUpdate(checked, ZynProject::GradientPreview, anchorPoint))
        UpdateReferencePointUI();
}

void ZynGradientLSInsert::on_frontRefPt_clicked(bool checked)
{
    ReferencePointClicked(checked, ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER);
}

void ZynGradientLSInsert::on_rearRefPt_clicked(bool checked)
{
    ReferencePointClicked(checked, ZYN_ANCHOR_REAR_OF_LOUDSPEAKER);
}

// Host operations -------------------------------------------------------------------

QWidget* ZynGradientLSInsert::GetInsertWidget()
{
    return ui->gradientLSInsertWidget;
}

// The values go into the fields as they are, so they must be in the displayed unit and not in
// metres. Each field that changes runs RigcalculatorSlot by itself, which can mean three preview
// updates with the first two at a partly new position.
void ZynGradientLSInsert::SetReferencePosition(double x, double y, double z)
{
    ui->xRefPos->setValue(x);
    ui->yRefPos->setValue(y);
    ui->zRefPos->setValue(z);
}

bool ZynGradientLSInsert::IsInsideAxisLimits()
{
    return ZynInsertPageSupport::IsInsideAxisLimits(ui->xRefPos, ui->yRefPos, ui->zRefPos);
}

void ZynGradientLSInsert::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // X11 reports the keypad's Enter with the keypad modifier.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && ActiveProject()) {
        onAccept();
        return;
    }
    ZynLSInsertBase::keyPressEvent(event);
}

bool ZynGradientLSInsert::eventFilter(QObject* watched, QEvent* event)
{
    // The base class sees the event only if the Tab handling did not consume it.
    return ZynInsertPageSupport::FilterPanTab(m_tabWrap, watched, event, ui->toeAngle, ui->widget_2)
        || ZynLSInsertBase::eventFilter(watched, event);
}

// Keeps the two rows' output lists apart; the table is read when the array
// is built, so nothing else changes here.
void ZynGradientLSInsert::updateOutputChannel(const QString&)
{
    if (!m_isConstructed)
        return;
    // An invalid property must be told apart from row 0, because toInt gives 0 for both; -1 stands
    // for "no particular row".
    const QVariant row = sender() ? sender()->property("outputChannel") : QVariant();
    ZynGradientOutputRows::SeparateAfterOutputChange(
        ActiveProject(), ui->systemElements_tableWidget, row.isValid() ? row.toInt() : -1);
}

void ZynGradientLSInsert::GradientModelComboTextChanged(const QString&)
{
    emit GradientSpeakerSettingsChanged(true);
}

void ZynGradientLSInsert::onIndividualCenterlineToggled(bool)
{
    // Works on the whole array, as the button's row is not passed along.
    RecalculateArray();
}

void ZynGradientLSInsert::on_centreLine_toggled(bool)
{
    RecalculateArray();
}

void ZynGradientLSInsert::on_refresh_clicked()
{
    // Resets the camera alone; the array is not recalculated.
    ResetPreviewCamera();
}
