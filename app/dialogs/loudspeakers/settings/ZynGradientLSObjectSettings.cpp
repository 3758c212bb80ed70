/*
 * Builds the gradient subwoofer panel, binds it to one placed system and recomputes its rigging
 * summary. Most slots pass the panel to the shared frame code, and small hooks such as
 * BeforeBinding, FillTable and RebuildPreview supply what differs for this kind of array. The
 * summary is worked out from the quantity and model boxes, not from the bound array, so it also
 * runs with nothing bound, but it needs the model box that comes with the table cells. Its results
 * sit in one static object shared by all instances of the panel, so a reader gets the figures of
 * the latest calculation.
 */
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"

#include "dialogs/loudspeakers/insert/ZynGradientLSInsert.h"
#include "dialogs/loudspeakers/settings/ZynArrayPanelFrame.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelRows.h"
#include "ui_ZynGradientLSObjectSettings.h"

#include <QComboBox>
#include <QHeaderView>

namespace {

using Frame = ZynArrayPanelFrame;

// Created on first use and kept until the program ends. The reference stays valid, but the next
// calculation overwrites what it refers to, so copy figures that must outlast one.
ZynInsertRiggingStatus& Results()
{
    static ZynInsertRiggingStatus results;
    return results;
}

} // namespace

// The grid that carries `model`.
QString ZynGradientLSObjectSettings::GridOf(const QString& model)
{
    if (model == QLatin1String("420-SUBRA"))
        return QStringLiteral("HARL-TAMSIN-420 (420 forward)");
    if (model == QLatin1String("530-SUBRA"))
        return QStringLiteral("VRAK-530");
    if (model == QLatin1String("970-SUBRA"))
        return QStringLiteral("VRAK-970");
    // Fallback for every other text, 310-SUBRA and an empty model included, so callers get a grid
    // name in each case.
    return QStringLiteral("HARL-PELTO (TOVA-310-310 forward)");
}

ZynGradientLSObjectSettings::ZynGradientLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynGradientLSObjectSettings)
{
    // Has to come first: it creates the widgets that the rest of the constructor configures.
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Gradient Flown Subwoofer Array"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    Frame::SetDelegate(ui->quantityComboBox);
    Frame::SetDelegate(ui->layersComboBox);

    QTableWidget* table = ui->systemElements_tableWidget;
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    // elementRowCount still has its initial 0 here, so the table starts without rows.
    table->setRowCount(elementRowCount);
    table->verticalHeader()->setDefaultSectionSize(35);
    // The model row and two elements stay in view on a short page.
    ZynSettingsPanelRows::KeepRowsInView(table, 3);
    // Pairs of column and width. This must follow the Stretch call for the whole header, which
    // would reset these columns; the ones not listed keep stretching and share the remaining
    // width. The column check skips an entry the form has no column for.
    const std::pair<int, int> fixedWidths[] = { { 0, 41 }, { 2, 104 }, { 3, 68 }, { 6, 68 } };
    for (const auto& [column, width] : fixedWidths) {
        if (column < table->columnCount()) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            table->setColumnWidth(column, width);
        }
    }
    // Columns 0 and 1 each get one cell across rows 0 and 1, shared by the front and rear group.
    table->setSpan(0, 0, 2, 1);
    table->setSpan(0, 1, 2, 1);
    {
        // The first item added to an empty box becomes current and changes its text; the blocker
        // keeps that from being signalled.
        const QSignalBlocker blocker(ui->quantityComboBox);
        for (const char* quantity :
            { "Quantity 3", "Quantity 5", "Quantity 6", "Quantity 7", "Quantity 9", "Quantity 12" })
            ui->quantityComboBox->addItem(QString::fromLatin1(quantity));
    }

    Frame::Construct(*this);
    connect(ui->layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
        &ZynGradientLSObjectSettings::MoveLoudSpeakerTodifferentLayerGradient);
    // Connected after the list is filled, so building the panel does not run setspeakercount,
    // which rebuilds the array.
    connect(ui->quantityComboBox, &QComboBox::currentTextChanged, this,
        &ZynGradientLSObjectSettings::setspeakercount);
}

ZynGradientLSObjectSettings::~ZynGradientLSObjectSettings()
{
    Frame::Release(*this);
}

QLayout* ZynGradientLSObjectSettings::PreviewColumn() const
{
    return ui->verticalLayout_10;
}

QWidget* ZynGradientLSObjectSettings::HeaderWidget() const
{
    return ui->widget_9;
}

const ZynInsertRiggingStatus& ZynGradientLSObjectSettings::RiggingResults()
{
    return Results();
}

void ZynGradientLSObjectSettings::ResetRiggingResultsForTesting()
{
    Results() = ZynInsertRiggingStatus();
}

// Uses the insert dialog's parser, so both places read the same count from a quantity text.
int ZynGradientLSObjectSettings::getSpeakerval(const QString& text) const
{
    return ZynGradientLSInsert::getSpeakerval(text);
}

// Frame hooks.

QString ZynGradientLSObjectSettings::TypeName()
{
    return QStringLiteral("Gradient Flown Subwoofer Array");
}

void ZynGradientLSObjectSettings::BeforeBinding()
{
    // Only once the named system was found: an unknown name keeps the rows.
    QTableWidget* table = ui->systemElements_tableWidget;
    // Goes from the last row up, so a removal does not shift the rows still to go. The cell
    // widgets go with their rows, so modelComboBox and the polarity labels may turn null until the
    // table is filled again.
    for (int row = table->rowCount() - 1; row >= 0; --row)
        table->removeRow(row);
}

void ZynGradientLSObjectSettings::ShowUnblockedFields(const Array& array)
{
    // The flag mirrors the checked state of the switch, and checked reads "Reversed", so
    // IsNormal() returning true is shown as "Reversed". Without kind data the switch shows
    // "Normal".
    const bool reversed = array.GetKindData() && array.GetKindData()->IsNormal();
    {
        // Unblocked, setChecked could run on_normal_toggled, which writes the polarity back and
        // emits a delay assignment while the panel is merely being filled.
        const QSignalBlocker blocker(ui->normal);
        ui->normal->setChecked(reversed);
        ui->normal->setText(reversed ? QStringLiteral("Reversed") : QStringLiteral("Normal"));
    }
    // Not blocked, so a change of state emits toggled to whatever is connected.
    ui->centreLine->setChecked(array.GetAnchor()->IsCenterLine());
}

void ZynGradientLSObjectSettings::FillTable()
{
    // Without a bound array the rows are left as they are, but the channel exclusion still runs.
    if (currentArray)
        FillElementTable(*currentArray);
    ExcludeAssignedChannels();
}

void ZynGradientLSObjectSettings::EmitSettingsChanged()
{
    emit GradientSpeakerSettingsChanged(true);
}

int ZynGradientLSObjectSettings::MarkerAnchorPoint() const
{
    // The same codes as kRearPoint and kFrontPoint, which UpdateArrayFromFields uses for the
    // markers; the two places must agree.
    return ui->rearRefPt->isChecked() ? 14 : 0;
}

void ZynGradientLSObjectSettings::RebuildSystem(ZynSystemObject& system)
{
    system.ApplyElementSplayAngles();
}

void ZynGradientLSObjectSettings::RebuildPreview(ZynSystemObject& copy)
{
    copy.BuildGradientArray(false, 0, false);
}

// Main-window operations ------------------------------------------------------------

void ZynGradientLSObjectSettings::updateObjectSettings(const QString& name)
{
    Frame::Bind(*this, name);
}

void ZynGradientLSObjectSettings::ClearCurrentObject()
{
    Frame::ClearCurrentObject(*this);
}

void ZynGradientLSObjectSettings::onExpressSettingsChanged(
    ZynSystemLoudSpeakerArray* array, bool splayUpdated, bool settingsChanged)
{
    // The splay flag has no effect in this panel; the array and settingsChanged are what reach the
    // frame.
    Q_UNUSED(splayUpdated)
    Frame::ExpressRefresh(*this, array, settingsChanged);
}

void ZynGradientLSObjectSettings::UpdateLSModel(bool rebuild, bool reorient)
{
    Frame::ApplyFields(*this, rebuild, reorient);
}

void ZynGradientLSObjectSettings::RefreshAfterUndo()
{
    Frame::RefreshAfterUndo(*this);
}

void ZynGradientLSObjectSettings::updateLayersList()
{
    Frame::UpdateLayersList(*this, false);
}

void ZynGradientLSObjectSettings::lsRename(const QString& newName, const QString& oldName)
{
    Frame::Rename(*this, newName, oldName, false);
}

bool ZynGradientLSObjectSettings::eventFilter(QObject* watched, QEvent* event)
{
    // The frame sees the event first. If it returns true the event is consumed and the base class
    // is not asked.
    return Frame::Filter(*this, watched, event) || QMainWindow::eventFilter(watched, event);
}

void ZynGradientLSObjectSettings::onNotesEdited()
{
    Frame::NotesEdited(*this);
}

void ZynGradientLSObjectSettings::onSectionPlaneUpdated(bool enabled)
{
    Frame::SectionPlaneUpdated(*this, enabled);
}

void ZynGradientLSObjectSettings::UpdatePreview()
{
    Frame::UpdatePreview(*this);
}

void ZynGradientLSObjectSettings::ResetPreviewCamera()
{
    Frame::ResetPreviewCamera(*this);
}

void ZynGradientLSObjectSettings::ClearPreview()
{
    Frame::ClearPreview(*this);
}

// Rigging status ------------------------------------------------------------------

void ZynGradientLSObjectSettings::UpdateRiggingStatus()
{
    // The model box is null before the first table fill; an early call then leaves the previous
    // results in place.
    if (!ui->quantityComboBox || !modelComboBox)
        return;
    const int quantity = getSpeakerval(ui->quantityComboBox->currentText());
    const QString model = modelComboBox->currentText();
    // Just 310-SUBRA goes into the calculation under a longer name; UpdateArrayFromFields stores
    // the plain model name in the array.
    const QString element
        = model == QLatin1String("310-SUBRA") ? QStringLiteral("310-SUBRA front facing") : model;
    std::vector<ZynLoudSpeakerElement> elements;
    // The grid comes first, then one entry per subwoofer: a quantity of 6 with 530-SUBRA gives
    // VRAK-530 and six 530-SUBRA, 7 entries in all. Front and rear facing are not told apart here.
    elements.emplace_back(GridOf(model), 0.0, false, QString(), QString());
    for (int i = 0; i < quantity; ++i)
        elements.emplace_back(element, 0.0, false, QString(), QString());

    const ZynSystemLoudSpeakerAnchor anchor = Frame::RiggingAnchor(*this);
    // A reference to the shared results, so RiggingResults() returns the new figures as soon as
    // Calculate has filled them.
    ZynInsertRiggingStatus& status = Results();
    {
        std::unique_ptr<ZynInsertRiggingCalculator> calculator
            = ZynInsertRiggingCalculator::Create(ZynProject::GradientPreview);
        status.Calculate(*calculator, kSystemKind, anchor, elements, 0, 0, ui->relCOGPosLabel, false, true);
    }

    ZynInsertRiggingDisplay::Labels labels = Frame::SummaryLabels(ui, ui->gradientEcLabel);
    labels.distanceToBase = ui->distanceToBase;
    ZynInsertRiggingDisplay::Inputs inputs = ZynInsertRiggingDisplay::InputsOf(*ui);
    // Despite the field's name this is the placed system's object, not previewObject; it is null
    // when nothing is bound.
    inputs.preview = currentArray ? currentArray->GetSystemObject() : nullptr;
    inputs.loudspeakerCount = quantity;
    ZynInsertRiggingDisplay::Show(labels, status, inputs);
}

void ZynGradientLSObjectSettings::RigcalculatorSlot()
{
    UpdateRiggingStatus();
}
