/*
 * Runs the insert form for an N-point-source array: a grid of choosers in which loudspeakers and
 * the junctions between them alternate, sideways by columns or, under the top bracket, downwards
 * by rows. Adding or removing a position changes the cells and the two counters together, and the
 * parity of their sum tells which kind comes next. Grid edits then run UpdateRiggingStatus, which
 * refreshes the notes, current draw and splay total and applies the bracket's limits, followed by
 * RecalculateArray. Choosing another top rigging clears the grid and rebuilds it in the other
 * layout around the first loudspeaker's choices.
 */
#include "dialogs/loudspeakers/insert/ZynNPointSourceLSInsert.h"

#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/insert/ZynNPointSourceGridCells.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynNPointSourceLSInsert.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>

using namespace ZynNPointSourceGrid;

namespace {

// These texts double as data: the plate names are chooser items, comparison values and the keys
// given to AngleTable, so a changed spelling would break the plate tests and the angle look-up
// together.
const QString kNone = QStringLiteral("None");
const QString kPlate50 = QStringLiteral("GROL50-K7");
const QString kPlate70 = QStringLiteral("GROL70-K7");
const QString kDefaultModel = QStringLiteral("PYRRA-K7 (110 x 50)");
const QString kSelectProcessor = QStringLiteral("Select Processor");
const QString kSelectChannel = QStringLiteral("Select Channel");
// Stands for "nothing to copy". ChooseText leaves a chooser alone when a text is not offered, and
// the cell builders test for this value to pick the first real processor or channel instead.
const QString kNoChoice = QStringLiteral(" ");

// Amperes at 100 V, 115 V and 230 V of the last rigging status.
std::array<double, 3>& CurrentTotals()
{
    // One static array serves every instance of the form, so it holds the totals of whichever form
    // last ran UpdateRiggingStatus with an active project.
    static std::array<double, 3> totals { { 0.0, 0.0, 0.0 } };
    return totals;
}

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

} // namespace

// Index 0 is 100 V, 1 is 115 V and 2 is 230 V; any other index, such as -1 for an unknown voltage,
// yields 0 instead of reading outside the array.
double ZynNPointSourceLSInsert::GetCurrentTotal(int voltageIndex)
{
    return voltageIndex >= 0 && voltageIndex < 3 ? CurrentTotals()[size_t(voltageIndex)] : 0.0;
}

void ZynNPointSourceLSInsert::ResetCurrentTotalsForTesting()
{
    CurrentTotals().fill(0.0);
}

// Construction ------------------------------------------------------------------

ZynNPointSourceLSInsert::ZynNPointSourceLSInsert(QWidget* parent)
    : ZynLSInsertBase(parent)
    , ui(new Ui::ZynNPointSourceLSInsert)
    , m_riggingText(kNone)
{
    // Besides creating the widgets, setupUi connects slots such as on_addRowButton_clicked to the
    // widgets by name, so those slots have no connect call here and renaming either side breaks
    // the link silently.
    ui->setupUi(this);
    for (ZynDoubleSpinBox* box :
        { ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->tiltAngle, ui->toeAngle, ui->rollAngle }) {
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ZynNPointSourceLSInsert::RigcalculatorSlot);
    }
    setWindowTitle(QStringLiteral("Insert Loudspeaker"));
    ui->nPointSourceArrayWidget->setFocusPolicy(Qt::ClickFocus);

    BuildHorizontalGrid();
    // From an empty grid the three additions give loudspeaker, junction, loudspeaker in columns 2,
    // 3 and 4, so the form opens with two loudspeakers and one junction.
    for (int i = 0; i < 3; ++i)
        on_addColumnButton_clicked();

    m_firstModelRules = nullptr;
    // The row buttons belong to the vertical layout and stay off until UpdateRiggingModels
    // switches to it.
    ui->addRowButton->setEnabled(false);
    ui->removeRowButton->setEnabled(false);
    m_maxTotalAngle = 0.0;
    m_tabPending = false;

    setTabOrder(ui->xRefPos, ui->yRefPos);
    setTabOrder(ui->yRefPos, ui->zRefPos);
    setTabOrder(ui->zRefPos, ui->rollAngle);
    setTabOrder(ui->rollAngle, ui->tiltAngle);
    setTabOrder(ui->tiltAngle, ui->toeAngle);
    ui->toeAngle->installEventFilter(this);
    ui->systemElements_tableWidget->verticalHeader()->hide();
}

ZynNPointSourceLSInsert::~ZynNPointSourceLSInsert()
{
    // The preview view is the canvas manager's: it must not go with the form.
    ZynInsertPreviewSupport::ReleaseView(m_previewView, this);
    // The view may hang under the form or under the insert widget, hence the second call. It reads
    // ui through GetInsertWidget, so it has to run before ui is deleted.
    ZynInsertPreviewSupport::ReleaseView(m_previewView, GetInsertWidget());
    delete ui;
    ui = nullptr;
}

QWidget* ZynNPointSourceLSInsert::GetInsertWidget()
{
    return ui->nPointSourceArrayWidget;
}

QString ZynNPointSourceLSInsert::GetDefaultSystemName()
{
    ZynProject* project = ActiveProject();
    return project ? project->GetNextSystemName(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY) : QString();
}

// Cells ----------------------------------------------------------------------------

QFrame* ZynNPointSourceLSInsert::MakeTextCell(const QString& text)
{
    // The namespace must be spelled out: the member of the same name hides the free function, and
    // an unqualified call would resolve to this method. The same holds for the other forwarding
    // methods below.
    return ZynNPointSourceGrid::MakeTextCell(text);
}

ZynCustomComboBox* ZynNPointSourceLSInsert::MakeComboCell(int row, int column, const char* role)
{
    return MakeChooserCell(ui->systemElements_tableWidget, row, column, role, Qt::AlignHCenter);
}

QComboBox* ZynNPointSourceLSInsert::CellCombo(int row, int column) const
{
    return GetCellComboBox(ui->systemElements_tableWidget, row, column);
}

QComboBox* ZynNPointSourceLSInsert::RoleCombo(int row, int column, const char* role) const
{
    return ZynNPointSourceGrid::RoleCombo(ui->systemElements_tableWidget, row, column, role);
}

QString ZynNPointSourceLSInsert::CellText(int row, int column, const QString& fallback) const
{
    QComboBox* combo = CellCombo(row, column);
    return combo ? combo->currentText() : fallback;
}

// The layout is not stored in a flag but read from the top rigging chooser, so while a grid is
// being cleared and rebuilt the answer follows the cells that exist at that moment.
bool ZynNPointSourceLSInsert::IsVertical() const
{
    return ZynNPointSourceGrid::IsVertical(ui->systemElements_tableWidget);
}

QComboBox* ZynNPointSourceLSInsert::ModelCombo(int speaker) const
{
    // Vertically, two bracket rows come first and every position takes three rows, so loudspeakers
    // repeat every six rows: models sit in rows 2, 8 and 14. Sideways the models are in row 1,
    // columns 2, 4 and 6.
    return IsVertical() ? CellCombo(6 * speaker + 2, 2) : CellCombo(1, 2 * speaker + 2);
}

QComboBox* ZynNPointSourceLSInsert::ProcessorCombo(int speaker) const
{
    return ZynNPointSourceGrid::ProcessorCombo(ui->systemElements_tableWidget, speaker);
}

QComboBox* ZynNPointSourceLSInsert::ChannelCombo(int speaker) const
{
    return ZynNPointSourceGrid::ChannelCombo(ui->systemElements_tableWidget, speaker);
}

QComboBox* ZynNPointSourceLSInsert::JointSplayCombo(int joint) const
{
    // Vertical junctions start at rows 5 and 11 with the splay chooser one row below the upper
    // plate, which gives rows 6 and 12. Sideways the splay choosers sit in columns 3 and 5.
    return IsVertical() ? CellCombo(6 * joint + 6, 2) : CellCombo(1, 2 * joint + 3);
}

// RowNumber receives the row of the channel chooser, not the processor's own:
// PopulateOutputChannels uses the two properties to find the cell it has to refill. Callers
// connect the signal after this returns, so the initial filling does not trigger it.
ZynCustomComboBox* ZynNPointSourceLSInsert::MakeProcessorCombo(int row, int column, int channelRow)
{
    ZynCustomComboBox* processor = MakeComboCell(row, column, kProcessorName);
    FillProcessorCombo(processor, ActiveProject());
    processor->setProperty("RowNumber", channelRow);
    processor->setProperty("ColumnNumber", column);
    return processor;
}

// Horizontal layout --------------------------------------------------------------------

void ZynNPointSourceLSInsert::BuildHorizontalGrid()
{
    QTableWidget* table = ui->systemElements_tableWidget;
    // The number and title columns are inserted only while no loudspeaker is counted. ClearGrid
    // must therefore have reset the counters before a rebuild, or the rows would be filled without
    // these columns.
    if (m_speakerCount == 0) {
        for (int column : { 0, 1 }) {
            table->insertColumn(column);
            table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
            table->setColumnWidth(column, column == 0 ? 60 : 115);
        }
    }
    const QStringList titles { QStringLiteral("Rigging"), QStringLiteral("Speaker Model"),
        QStringLiteral("Processor Name"), QStringLiteral("Output Channel"), QStringLiteral("Rigging") };
    for (int row = 0; row < titles.size(); ++row) {
        AppendTitledRow(titles[row], row == 0 || row == 4 ? QStringLiteral("Connect") : tr("%1").arg(1));
    }
    // Model, processor and channel rows describe the same loudspeaker, so one cell in column 0
    // covers rows 1 to 3.
    table->setSpan(1, 0, 3, 1);
}

// Leaving `first` empty puts nothing in column 0, which suits rows that the caller covers with a
// span from the row above.
void ZynNPointSourceLSInsert::AppendTitledRow(const QString& title, const QString& first)
{
    QTableWidget* table = ui->systemElements_tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    table->setRowHeight(row, 40);
    table->setCellWidget(row, 1, MakeTextCell(title));
    if (!first.isEmpty())
        table->setCellWidget(row, 0, MakeTextCell(first));
}

void ZynNPointSourceLSInsert::on_addColumnButton_clicked()
{
    // Columns belong to the horizontal layout; the vertical one grows by rows.
    if (m_speakerCount >= 3 || IsVertical())
        return;
    QTableWidget* table = ui->systemElements_tableWidget;
    // Counts loudspeakers and junctions together. With the number and title columns in front, the
    // last position sits in column positions + 1 and the next one goes to positions + 2.
    const int positions = m_speakerCount + m_jointCount;

    m_maxTotalAngle = 350.0;
    double reserve = 10.0;
    // Column `positions` lies two before the new one, so for a second junction it is the first
    // junction, whose angle the new one will copy. With 25° there, sum and reserve are 25 each and
    // 50 is tested against 350. For a new loudspeaker that column holds a model name, which
    // AngleOfText turns into 0.
    if (CellCombo(0, positions) && CellCombo(1, positions))
        reserve = AngleOfText(CellCombo(1, positions)->currentText());
    double sum = 0.0;
    for (int joint = 0; joint < m_jointCount; ++joint) {
        if (QComboBox* splay = CellCombo(1, 2 * joint + 3))
            sum += std::abs(AngleOfText(splay->currentText()));
    }
    // The refusal comes before the table and the counters are touched, so a rejected addition
    // leaves the grid as it was.
    if (std::abs(sum + reserve) > m_maxTotalAngle) {
        WarnUser(QStringLiteral("Maximum angle exceeded      "));
        return;
    }

    const int column = positions + 2;
    table->insertColumn(column);
    table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    table->setColumnWidth(column, 140);
    table->setHorizontalHeaderItem(column, new QTableWidgetItem(QString()));

    // An odd number of positions means that the last one is a loudspeaker, so a junction follows;
    // an even number, zero included, calls for a loudspeaker.
    const bool joint = positions % 2 == 1;
    if (joint)
        ++m_jointCount;
    else
        ++m_speakerCount;
    if (m_speakerCount == 3)
        ui->addColumnButton->setEnabled(false);
    if (m_speakerCount >= 1 && m_jointCount >= 1)
        ui->removeColumnButton->setEnabled(true);

    // The counters already include the new position here, and AddColumnCells relies on that when
    // it stores the loudspeaker count on the model chooser.
    AddColumnCells(column, joint);
    UpdateReferenceChoices();
    UpdateRiggingStatus();
    RecalculateArray();
}

void ZynNPointSourceLSInsert::AddColumnCells(int column, bool joint)
{
    QTableWidget* table = ui->systemElements_tableWidget;
    if (joint) {
        // A new junction copies the one two columns to the left. For the first junction that is
        // the title column, which has no choosers, so the fallbacks apply: the smaller plate and
        // whatever angle the filled list shows.
        const QString splayText = CellText(1, column - 2, kNoChoice);
        const QString plate = CellText(0, column - 2, kPlate50);
        for (int row : { 0, 4 }) {
            ZynCustomComboBox* combo = MakeComboCell(row, column, row == 0 ? kTopCluster : kBottomCluster);
            combo->addItems({ kPlate50, kPlate70 });
            combo->setProperty("RowNumber", row);
            combo->setProperty("ColumnNumber", column);
            // `activated` fires only on a user's choice, so the ChooseText below and the one
            // SetSplayAngle applies to the partner plate do not call the slot again.
            connect(combo, QOverload<int>::of(&QComboBox::activated), this,
                &ZynNPointSourceLSInsert::SetSplayAngle);
            ChooseText(combo, plate);
        }
        ZynCustomComboBox* splay = MakeComboCell(1, column, kSplayAngle);
        table->setSpan(1, column, 3, 1);
        connect(
            splay, QOverload<int>::of(&QComboBox::activated), this, &ZynNPointSourceLSInsert::SetRotation);
        // The list depends on the plate, so it has to be filled before the copied angle is looked
        // for; an angle this plate does not offer leaves the choice as filled.
        FillAngles(splay, AngleTable(plate));
        ChooseText(splay, splayText, false);
        return;
    }

    // The new loudspeaker takes over the choices of the one two columns to the left. In column 2
    // there is none, so the default model is looked for and the space marker leads to the first
    // real processor and channel.
    const QString processorText = CellText(2, column - 2, kNoChoice);
    const QString channelText = CellText(3, column - 2, kNoChoice);
    const QString modelText = CellText(1, column - 2, kDefaultModel);

    ZynCustomComboBox* rigging = MakeComboCell(0, column, kTopRigging);
    rigging->addItem(kNone);
    // Only the first column offers the bracket, because the layout is read from the chooser in
    // cell (0, 2).
    if (column == 2)
        rigging->addItem(kBracket);
    rigging->setCurrentIndex(0);
    rigging->setToolTip(rigging->currentText());
    m_riggingText = kNone;
    rigging->setProperty("RowNumber", 0);
    rigging->setProperty("ColumnNumber", column);
    connect(rigging, QOverload<int>::of(&QComboBox::activated), this,
        &ZynNPointSourceLSInsert::UpdateRiggingModels);

    ZynCustomComboBox* bottom = MakeComboCell(4, column, kBottomRigging);
    bottom->addItem(kNone);
    bottom->setToolTip(bottom->currentText());
    bottom->setProperty("RowNumber", 4);
    bottom->setProperty("ColumnNumber", column);

    ZynCustomComboBox* model = MakeComboCell(1, column, kModelName);
    model->addItems(ZynProductNames::GetNPointSourceProducts());
    if (column == 2) {
        m_firstModelRules = ZynRigConstraintsRegistry::GetRigConstraints(model->currentText());
    } else if (m_firstModelRules) {
        model->clear();
        model->addItems(m_firstModelRules->GetFlownCompatibleProducts());
    }
    // Unlike on the other choosers, this property holds the loudspeaker's number and not its table
    // column: the model in column 4 gets 2.
    model->setProperty("ColumnNumber", m_speakerCount);
    connect(model, QOverload<int>::of(&QComboBox::activated), this, &ZynNPointSourceLSInsert::SetModels);

    ZynCustomComboBox* processor = MakeProcessorCombo(2, column, 3);
    ZynCustomComboBox* channel = MakeComboCell(3, column, kChannelName);
    channel->addItem(kSelectChannel);
    // Connected once the channel chooser is in its cell, because choosing a processor below fires
    // this signal, which programmatic changes do too, and the slot looks the channel chooser up in
    // the grid.
    connect(
        processor, &QComboBox::currentTextChanged, this, &ZynNPointSourceLSInsert::PopulateOutputChannels);

    ChooseText(model, modelText);
    if (processorText == kNoChoice && processor->count() > 1)
        processor->setCurrentIndex(1);
    else
        ChooseText(processor, processorText, false);
    processor->setToolTip(processor->currentText());
    // Has to come after the processor choice, which refills this chooser and sets it back to
    // "Select Channel". A count above 1 means that a real channel follows that entry.
    if (channelText == kNoChoice && channel->count() > 1)
        channel->setCurrentIndex(1);
    else
        ChooseText(channel, channelText, false);
    channel->setToolTip(channel->currentText());
}

// Takes away one position, not a loudspeaker with its junction: from two loudspeakers and one
// junction the first call leaves a trailing junction, the second a single loudspeaker. That last
// one stays, since fewer than two positions end the call.
void ZynNPointSourceLSInsert::RemoveLastColumn()
{
    const int positions = m_speakerCount + m_jointCount;
    if (positions < 2)
        return;
    // The column is deleted, not hidden: a later add inserts a fresh one at
    // the same index.
    ui->systemElements_tableWidget->removeColumn(positions + 1);
    // Parity is taken from the count before removal: five positions end in a loudspeaker, four in
    // a junction.
    if (positions % 2 == 1)
        --m_speakerCount;
    else
        --m_jointCount;
    if (m_speakerCount < 3)
        ui->addColumnButton->setEnabled(true);
    if (m_speakerCount <= 1 && m_jointCount == 0)
        ui->removeColumnButton->setEnabled(false);
}

void ZynNPointSourceLSInsert::on_removeColumnButton_clicked()
{
    if (IsVertical())
        return;
    RemoveLastColumn();
    UpdateReferenceChoices();
    UpdateRiggingStatus();
    RecalculateArray();
}

// Sets both buttons from the current layout and counters, so it must run after the grid has been
// rebuilt. Removing needs at least two positions, which matches the guard in RemoveLastColumn.
void ZynNPointSourceLSInsert::UpdateColumnButtons()
{
    const bool horizontal = !IsVertical();
    ui->addColumnButton->setEnabled(horizontal && m_speakerCount < 3);
    ui->removeColumnButton->setEnabled(horizontal && m_speakerCount + m_jointCount >= 2);
}

void ZynNPointSourceLSInsert::ClearGrid()
{
    // Cell widgets go with their rows and columns (deleted later, so that a
    // combo may clear the grid from its own signal).
    QTableWidget* table = ui->systemElements_tableWidget;
    table->clearSpans();
    table->setRowCount(0);
    table->setColumnCount(0);
    // Both builders and both add methods start from these counters: at zero the fixed columns are
    // created and the next position becomes a loudspeaker.
    m_speakerCount = 0;
    m_jointCount = 0;
}

// Layout switch -----------------------------------------------------------------------------

void ZynNPointSourceLSInsert::UpdateRiggingModels(int)
{
    // Clearing the grid discards the chooser that sent the signal, so it is held by a QPointer,
    // which turns null should the chooser be deleted before the tool tip is set at the end.
    QPointer<QComboBox> sender = qobject_cast<QComboBox*>(this->sender());
    if (!sender || sender->currentText() == m_riggingText)
        return;

    if (sender->currentText() == kBracket) {
        // The first loudspeaker's texts must be copied out before ClearGrid discards the cells.
        // Choices of further loudspeakers and junctions are not carried over.
        const QString model = CellText(1, 2, kDefaultModel);
        const QString processor = CellText(2, 2, kNoChoice);
        const QString channel = CellText(3, 2, kNoChoice);
        m_riggingText = kBracket;
        ClearGrid();
        BuildTopBracketGrid();
        UpdateColumnButtons();
        ui->addRowButton->setEnabled(true);
        // Under the bracket the reference is pinned to the first loudspeaker and cannot be changed
        // until the layout goes back.
        ui->referenceLS->setCurrentIndex(0);
        ui->referenceLS->setEnabled(false);
        // With the counters at zero this adds exactly one section, the first loudspeaker in rows 2
        // to 4.
        on_addRowButton_clicked();
        // Model, processor, channel is a needed order for the last two: choosing the processor
        // refills the channel list and would wipe a channel chosen earlier.
        ChooseText(CellCombo(2, 2), model);
        ChooseText(CellCombo(3, 2), processor);
        ChooseText(CellCombo(4, 2), channel);
    } else {
        // In the vertical grid the first loudspeaker's cells sit one row lower than sideways, in
        // rows 2 to 4 instead of 1 to 3.
        const QString model = CellText(2, 2, kDefaultModel);
        const QString processor = CellText(3, 2, kNoChoice);
        const QString channel = CellText(4, 2, kNoChoice);
        ui->referenceLS->setEnabled(true);
        m_riggingText = kNone;
        ui->addRowButton->setEnabled(false);
        ui->removeRowButton->setEnabled(false);
        ClearGrid();
        BuildHorizontalGrid();
        // Works only because ClearGrid has removed the bracket chooser and zeroed the counters;
        // otherwise the guard against the vertical layout would return without adding the column.
        on_addColumnButton_clicked();
        UpdateColumnButtons();
        ChooseText(CellCombo(1, 2), model);
        ChooseText(CellCombo(2, 2), processor);
        ChooseText(CellCombo(3, 2), channel);
    }
    if (QComboBox* rigging = CellCombo(0, 2); rigging && rigging->currentText() == kBracket)
        ui->referenceLS->setEnabled(false);
    if (sender)
        sender->setToolTip(m_riggingText);
    UpdateRiggingStatus();
    RecalculateArray();
}

// Vertical layout ---------------------------------------------------------------------------

void ZynNPointSourceLSInsert::BuildTopBracketGrid()
{
    QTableWidget* table = ui->systemElements_tableWidget;
    if (m_speakerCount == 0) {
        for (int column : { 0, 1, 2 }) {
            table->insertColumn(column);
            table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
            table->setColumnWidth(column, column == 0 ? 60 : column == 1 ? 115 : 140);
        }
    }
    AppendTitledRow(QStringLiteral("Rigging"), QStringLiteral("Connect"));
    AppendTitledRow(QStringLiteral("Splay"), QString());
    // The bracket's own plate and splay rows share the "Connect" cell. These two rows are the
    // offset behind every vertical row number used elsewhere.
    table->setSpan(0, 0, 2, 1);

    ZynCustomComboBox* rigging = MakeComboCell(0, 2, kTopRigging);
    rigging->addItems({ kNone, kBracket });
    rigging->setCurrentIndex(1);
    rigging->setToolTip(rigging->currentText());
    rigging->setProperty("RowNumber", 0);
    rigging->setProperty("ColumnNumber", 2);
    connect(rigging, QOverload<int>::of(&QComboBox::activated), this,
        &ZynNPointSourceLSInsert::UpdateRiggingModels);

    ZynCustomComboBox* splay = MakeComboCell(1, 2, kSplayAngle);
    connect(splay, QOverload<int>::of(&QComboBox::activated), this, &ZynNPointSourceLSInsert::SetRotation);
    FillAngles(splay, AngleTable(kBracket));
    // The bracket starts at 0° when its table offers that angle; otherwise the choice stays as
    // FillAngles left it.
    ChooseText(splay, AngleText(0.0), false);
}

// Adds one section of three rows, by the same alternation as the columns: after a loudspeaker
// comes a junction, then the next loudspeaker. The third loudspeaker ends the sequence.
void ZynNPointSourceLSInsert::on_addRowButton_clicked()
{
    if (m_speakerCount >= 3)
        return;
    AddRowSection((m_speakerCount + m_jointCount) % 2 == 1);
    UpdateRiggingStatus();
    RecalculateArray();
}

void ZynNPointSourceLSInsert::AddRowSection(bool joint)
{
    QTableWidget* table = ui->systemElements_tableWidget;
    // Taken before any row is appended, so it stays the first row of the new section for the cell
    // builder and for the span in column 0.
    const int row = table->rowCount();
    if (joint) {
        ++m_jointCount;
        AppendTitledRow(QStringLiteral("Rigging"), QStringLiteral("Connect"));
        AppendTitledRow(QStringLiteral("Splay"), QString());
        AppendTitledRow(QStringLiteral("Rigging"), QString());
        AddClusterCells(row);
    } else {
        ++m_speakerCount;
        AppendTitledRow(QStringLiteral("Speaker Model"), tr("%1").arg(m_speakerCount));
        AppendTitledRow(QStringLiteral("Processor Name"), QString());
        AppendTitledRow(QStringLiteral("Output Channel"), QString());
        AddLoudspeakerCells(row);
    }
    table->setSpan(row, 0, 3, 1);
    if (m_speakerCount == 3)
        ui->addRowButton->setEnabled(false);
    if (m_speakerCount >= 1 && m_jointCount >= 1)
        ui->removeRowButton->setEnabled(true);
}

void ZynNPointSourceLSInsert::AddClusterCells(int row)
{
    // The previous junction starts six rows higher: the second one, at row 11, reads its plate
    // from row 5 and its angle from row 6. For the first, at row 5, row -1 does not exist and row
    // 0 shows the bracket's name, which is no angle, so the plate falls back and the angle stays
    // as filled.
    const QString plate = CellText(row - 6, 2, kPlate50);
    const QString splayText = CellText(row - 5, 2, kNoChoice);
    for (int plateRow : { row, row + 2 }) {
        ZynCustomComboBox* combo = MakeComboCell(plateRow, 2, plateRow == row ? kTopCluster : kBottomCluster);
        combo->addItems({ kPlate50, kPlate70 });
        combo->setProperty("RowNumber", plateRow);
        combo->setProperty("ColumnNumber", 2);
        connect(
            combo, QOverload<int>::of(&QComboBox::activated), this, &ZynNPointSourceLSInsert::SetSplayAngle);
        ChooseText(combo, plate);
    }
    ZynCustomComboBox* splay = MakeComboCell(row + 1, 2, kSplayAngle);
    connect(splay, QOverload<int>::of(&QComboBox::activated), this, &ZynNPointSourceLSInsert::SetRotation);
    FillAngles(splay, AngleTable(plate));
    ChooseText(splay, splayText, false);
}

void ZynNPointSourceLSInsert::AddLoudspeakerCells(int row)
{
    // The previous loudspeaker's cells; the first loudspeaker's rows above
    // are the bracket's, which hold no such combos.
    const bool first = row - 6 < 2;
    const QString modelText = first ? kDefaultModel : CellText(row - 6, 2, kDefaultModel);
    const QString processorText = first ? kNoChoice : CellText(row - 5, 2, kNoChoice);
    const QString channelText = first ? kNoChoice : CellText(row - 4, 2, kNoChoice);

    ZynCustomComboBox* model = MakeComboCell(row, 2, kModelName);
    // Without rules from a first model the whole product range is offered; with them, only the
    // products they list as compatible when flown.
    model->addItems(m_firstModelRules ? m_firstModelRules->GetFlownCompatibleProducts()
                                      : ZynProductNames::GetNPointSourceProducts());
    model->setProperty("RowNumber", row);
    model->setProperty("ColumnNumber", 2);
    connect(model, QOverload<int>::of(&QComboBox::activated), this, &ZynNPointSourceLSInsert::SetModels);

    ZynCustomComboBox* processor = MakeProcessorCombo(row + 1, 2, row + 2);
    ZynCustomComboBox* channel = MakeComboCell(row + 2, 2, kChannelName);
    channel->addItem(kSelectChannel);
    connect(
        processor, &QComboBox::currentTextChanged, this, &ZynNPointSourceLSInsert::PopulateOutputChannels);

    ChooseText(model, modelText);
    if (processorText == kNoChoice && processor->count() > 1)
        processor->setCurrentIndex(1);
    else
        ChooseText(processor, processorText, false);
    processor->setToolTip(processor->currentText());
    if (channelText == kNoChoice && channel->count() > 1)
        channel->setCurrentIndex(1);
    else
        ChooseText(channel, channelText, false);
    channel->setToolTip(channel->currentText());
}

// Every vertical position is three rows high, so dropping the last three removes exactly one
// loudspeaker or junction. The guard on two positions keeps the bracket rows and the first
// loudspeaker in place.
void ZynNPointSourceLSInsert::on_removeRowButton_clicked()
{
    const int positions = m_speakerCount + m_jointCount;
    if (positions < 2)
        return;
    QTableWidget* table = ui->systemElements_tableWidget;
    for (int i = 0; i < 3 && table->rowCount() > 0; ++i)
        table->removeRow(table->rowCount() - 1);
    if (positions % 2 == 1)
        --m_speakerCount;
    else
        --m_jointCount;
    if (m_speakerCount < 3)
        ui->addRowButton->setEnabled(true);
    if (m_speakerCount <= 1 && m_jointCount == 0)
        ui->removeRowButton->setEnabled(false);
    UpdateRiggingStatus();
    RecalculateArray();
}

// Choices --------------------------------------------------------------------------------

void ZynNPointSourceLSInsert::SetSplayAngle(int)
{
    // The slot serves all plate choosers and learns from sender() which one changed, so called
    // directly, outside a signal, it does nothing.
    auto* plateCombo = qobject_cast<QComboBox*>(sender());
    if (!plateCombo)
        return;
    plateCombo->setToolTip(plateCombo->currentText());
    const int row = plateCombo->property("RowNumber").toInt();
    const int column = plateCombo->property("ColumnNumber").toInt();
    const QString plate = plateCombo->currentText();
    const JunctionCells cells = JunctionOfPlate(ui->systemElements_tableWidget, row, column);
    // Top and bottom plates of a junction must be the same, so the partner follows before the
    // angles are refilled from the table of the chosen plate.
    ChooseText(cells.partner, plate);
    RefillSplay(cells.splay, AngleTable(plate));
    UpdateRiggingStatus();
    RecalculateArray();
}

void ZynNPointSourceLSInsert::SetRotation(int)
{
    UpdateRiggingStatus();
    RecalculateArray();
}

void ZynNPointSourceLSInsert::on_referenceLS_activated(int index)
{
    SetRotation(index);
}

void ZynNPointSourceLSInsert::SetModels(int)
{
    if (auto* combo = qobject_cast<QComboBox*>(sender()))
        combo->setToolTip(combo->currentText());
    UpdateRiggingStatus();
    RecalculateArray();
}

// Rebuilds the list as 1 to the number of loudspeakers and keeps the chosen index where it still
// exists.
void ZynNPointSourceLSInsert::UpdateReferenceChoices()
{
    const int index = ui->referenceLS->currentIndex();
    ui->referenceLS->clear();
    for (int n = 1; n <= m_speakerCount; ++n)
        ui->referenceLS->addItem(QString::number(n));
    // The reference has vanished with its loudspeaker, so the last one takes over: index 1 with
    // one loudspeaker left becomes 0. Setting the index in code does not fire `activated`, so the
    // status and the array are brought up to date here.
    if (index >= m_speakerCount) {
        ui->referenceLS->setCurrentIndex(m_speakerCount - 1);
        UpdateRiggingStatus();
        RecalculateArray();
    } else {
        // An empty list has index -1, which is raised to 0 so that the first loudspeaker becomes
        // the reference.
        ui->referenceLS->setCurrentIndex(std::max(index, 0));
    }
}

// Rigging status ----------------------------------------------------------------------------

void ZynNPointSourceLSInsert::UpdateRiggingStatus()
{
    QComboBox* rigging = RoleCombo(0, 2, kTopRigging);
    const bool vertical = rigging && rigging->currentText() == kBracket;

    ui->restrictionsLabel->setText(vertical ? BracketNote() : ClusterPlateNote());
    ui->RefPosLabel->setText(QStringLiteral("Reference Point Position ") + QStringLiteral("(")
        + ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false) + QStringLiteral(")"));

    ZynProject* project = ActiveProject();
    if (project) {
        QList<QComboBox*> models;
        for (int speaker = 0; speaker < m_speakerCount; ++speaker)
            models.append(ModelCombo(speaker));
        // A reference, so the assignment below writes the shared totals that GetCurrentTotal hands
        // out. Without an active project they keep their last values.
        std::array<double, 3>& totals = CurrentTotals();
        totals = CurrentDraws(models);
        // Without settings the choice is -1, for which ShowCurrents leaves both total fields
        // empty.
        const int choice = project->GetSettings() ? project->GetSettings()->voltageConsumed : -1;
        ShowCurrents(totals, choice, ui->ecTotals, ui->ecTotals_30_percent, ui->label_42);
        ui->ecCountTotal->setText(QString::number(m_speakerCount));
        ui->ecCountTotal_30Percent->setText(QString::number(m_speakerCount));
    }
    if (vertical)
        ApplyTopBracketRestrictions();

    // The total is taken after the bracket restrictions, which may lower a
    // joint's angle.
    double total = 0.0;
    for (int joint = 0; joint < m_jointCount; ++joint) {
        if (QComboBox* splay = JointSplayCombo(joint))
            total += AngleOfText(splay->currentText());
    }
    // The bracket's own splay counts as well: 10° at the bracket with junctions of 20° and 15°
    // gives 45.
    if (vertical) {
        if (QComboBox* bracket = CellCombo(1, 2))
            total += AngleOfText(bracket->currentText());
    }
    ui->splayAngle->setText(QString::number(total, 'g', 6));
}

// Acts only once both junctions exist. It reads the bracket and junction angles, lets
// ApplyBracketLimits decide, and has the two Restrict methods below trim the angle lists
// accordingly.
void ZynNPointSourceLSInsert::ApplyTopBracketRestrictions()
{
    if (m_jointCount < 2)
        return;
    QComboBox* rigging = CellCombo(0, 2);
    if (rigging && rigging->currentText() != kBracket) {
        if (m_speakerCount < 3)
            ui->addRowButton->setEnabled(true);
        return;
    }
    QComboBox* bracket = CellCombo(1, 2);
    OfferQuarterBracket(bracket, m_speakerCount);
    const int a = bracket ? int(AngleOfText(bracket->currentText())) : 0;
    // Rows 6 and 12 are the splay choosers of the first and second junction. Both angles are read
    // before any limit is applied, so the rules judge the state the user sees, not one already
    // trimmed.
    QComboBox* first = CellCombo(6, 2);
    QComboBox* second = CellCombo(12, 2);
    const double b = first ? AngleOfText(first->currentText()) : 0.0;
    const double c = second ? AngleOfText(second->currentText()) : 0.0;
    const bool enableAdd = ApplyBracketLimits(
        a, b, c, m_speakerCount, [this](int maximum, bool keep) { RestrictFirstJoint(maximum, keep); },
        [this](int maximum, bool keep) { RestrictSecondJoint(maximum, keep); });
    // The bracket's verdict and the cap of three loudspeakers must both allow another section
    // before the button is enabled.
    ui->addRowButton->setEnabled(enableAdd && m_speakerCount < 3);
}

// Limits the first junction to `maximum` degrees. Below 45 the larger plate is not allowed: with
// it fitted and a maximum of 40, both plates change to the smaller one, the list shrinks to angles
// up to 40 and its last entry is chosen. At 60 the larger plate stays and its own table is cut at
// 60.
void ZynNPointSourceLSInsert::RestrictFirstJoint(int maximum, bool keep)
{
    QComboBox* top = CellCombo(5, 2);
    QComboBox* bottom = CellCombo(7, 2);
    QString plate = kPlate50;
    bool forceLast = false;
    const QString topText = top ? top->currentText() : QString();
    if (topText == kPlate50 || maximum < 45) {
        if (topText != kPlate50) {
            ChooseText(top, kPlate50);
            ChooseText(bottom, kPlate50);
            keep = true;
            forceLast = true;
        }
    } else if (topText == kPlate70) {
        plate = kPlate70;
    }
    QComboBox* splay = CellCombo(6, 2);
    const QList<double> angles = AngleTable(plate);
    if (!splay || angles.isEmpty())
        return;
    // The choice is carried over as an index, not as an angle. It means the same angle only while
    // the plate is unchanged and the table ascends, so that the filter cuts entries from the end;
    // after a change of plate forceLast overrides it.
    const int remembered = splay->currentIndex();
    QList<double> allowed;
    std::copy_if(angles.begin(), angles.end(), std::back_inserter(allowed),
        [maximum](double angle) { return angle <= maximum; });
    FillAngles(splay, allowed);
    // With `keep`, an index beyond the shortened list becomes -1 and then the last entry: index 5
    // with four angles left ends at index 3. Without it, the limit itself is chosen when the table
    // offers that angle.
    if (keep)
        splay->setCurrentIndex(remembered < splay->count() ? remembered : -1);
    else
        ChooseText(splay, AngleText(maximum), false);
    if (splay->currentIndex() < 0 || forceLast)
        splay->setCurrentIndex(splay->count() - 1);
    RecalculateArray();
}

// Here the flag means something else than for the first junction: true applies `maximum`, false
// ignores it and opens the full range of the fitted plate. The index is kept in both cases unless
// the plate had to change.
void ZynNPointSourceLSInsert::RestrictSecondJoint(int maximum, bool restrict)
{
    QComboBox* top = CellCombo(11, 2);
    QComboBox* bottom = CellCombo(13, 2);
    const QString topText = top ? top->currentText() : QString();
    QString plate = kPlate50;
    bool forceLast = false;
    // From 40 upwards the fitted plate stays and only its angles are cut. At 39 or less the
    // smaller plate is required: a maximum of 30 on the larger one swaps both plates and chooses
    // the last angle up to 30.
    if (restrict && maximum > 39) {
        plate = topText;
    } else if (restrict) {
        if (topText != kPlate50) {
            ChooseText(top, kPlate50);
            ChooseText(bottom, kPlate50);
            forceLast = true;
        }
    } else {
        // Unrestricted, the plate's own limit replaces the argument, so angles removed by an
        // earlier restriction are offered again.
        plate = topText;
        if (plate == kPlate50)
            maximum = 50;
        else if (plate == kPlate70)
            maximum = 70;
    }
    QComboBox* splay = CellCombo(12, 2);
    if (!splay)
        return;
    const QList<double> angles = AngleTable(plate);
    if (!angles.isEmpty()) {
        const int remembered = splay->currentIndex();
        QList<double> allowed;
        std::copy_if(angles.begin(), angles.end(), std::back_inserter(allowed),
            [maximum](double angle) { return angle <= maximum; });
        FillAngles(splay, allowed);
        splay->setCurrentIndex(remembered < splay->count() ? remembered : -1);
        if (splay->currentIndex() < 0 || forceLast)
            splay->setCurrentIndex(splay->count() - 1);
    }
    RecalculateArray();
}

// Processors and channels ------------------------------------------------------------------------

void ZynNPointSourceLSInsert::PopulateOutputChannels(const QString& name)
{
    // Runs through currentTextChanged, so it also follows choices made in code. It leaves the
    // channel on the "Select Channel" entry, which is why callers wanting a particular channel
    // choose it after the processor.
    ZynProject* project = ActiveProject();
    auto* processor = qobject_cast<QComboBox*>(sender());
    if (!project || !processor)
        return;
    processor->setToolTip(processor->currentText());
    QComboBox* channel
        = CellCombo(processor->property("RowNumber").toInt(), processor->property("ColumnNumber").toInt());
    if (!channel)
        return;
    FillChannelCombo(channel, name, project);
    channel->setCurrentIndex(0);
    channel->setToolTip(channel->currentText());
}

void ZynNPointSourceLSInsert::LoadDefaults()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    QStringList processors { kSelectProcessor };
    processors << project->GetSignalProcessorNames(false);
    // Entry 1 is the first real processor; in a project without any, the fallback keeps "Select
    // Processor". The default channel is found in the same way.
    const QString defaultProcessor = processors.value(1, kSelectProcessor);
    QStringList channels { kSelectChannel };
    if (ZynDeviceConfigurationSettings* device = project->GetSignalProcessor(defaultProcessor))
        channels << device->GetOutputChannelNames();
    const QString defaultChannel = channels.value(1, kSelectChannel);
    for (int speaker = 0; speaker < m_speakerCount; ++speaker) {
        if (QComboBox* processor = ProcessorCombo(speaker)) {
            processor->clear();
            processor->addItems(processors);
            ChooseText(processor, defaultProcessor);
        }
        // Clearing and choosing the processor above has already refilled this chooser through
        // PopulateOutputChannels, so the default channels must be set afterwards.
        if (QComboBox* channel = ChannelCombo(speaker)) {
            channel->clear();
            channel->addItems(channels);
            ChooseText(channel, defaultChannel);
        }
    }
}

// Refreshes the processor lists after a change in the project. `renames` maps old names to new
// ones, so a renamed processor stays chosen with its channel, while one that is gone falls back to
// "Select Processor".
void ZynNPointSourceLSInsert::UpdateProcessorOptions(const QHash<QString, QString>& renames)
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    for (int speaker = 0; speaker < m_speakerCount; ++speaker) {
        QComboBox* processor = ProcessorCombo(speaker);
        QComboBox* channel = ChannelCombo(speaker);
        if (!processor)
            continue;
        const QString oldProcessor = processor->currentText();
        // Remembered now because the processor choice further down resets the channel to its first
        // entry.
        const QString oldChannel = channel ? channel->currentText() : QString();
        // Refilling would otherwise fire currentTextChanged for intermediate texts, with a channel
        // refill each time.
        const bool blocked = processor->blockSignals(true);
        FillProcessorCombo(processor, project);
        // Setting an index that is already current emits nothing. Starting from -1 makes the
        // choice below a change even when the processor is the same, so the channel list is sure
        // to be refilled.
        processor->setCurrentIndex(-1);
        processor->blockSignals(blocked);
        const QString renamed = renames.value(oldProcessor, oldProcessor);
        const int index = processor->findText(renamed, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // Choosing refills the channel combo through PopulateOutputChannels.
        processor->setCurrentIndex(index >= 0 ? index : 0);
        // The old channel is sought only when its processor survived; after a fallback the channel
        // stays on "Select Channel".
        if (index >= 0)
            ChooseText(channel, oldChannel);
        processor->setToolTip(processor->currentText());
    }
}

// The outer key of `renames` is the processor name the chooser shows at the time of the call, the
// inner map leads from old to new channel names. Missing entries leave a name as it is.
void ZynNPointSourceLSInsert::UpdateOutputChannelOptions(
    const QHash<QString, QHash<QString, QString>>& renames)
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    for (int speaker = 0; speaker < m_speakerCount; ++speaker) {
        QComboBox* processor = ProcessorCombo(speaker);
        QComboBox* channel = ChannelCombo(speaker);
        if (!processor || !channel)
            continue;
        const QString processorName = processor->currentText();
        // Must be read before FillChannelCombo replaces the items. If neither it nor its new name
        // is offered afterwards, entry 0, "Select Channel", is chosen.
        const QString oldChannel = channel->currentText();
        FillChannelCombo(channel, processorName, project);
        // A renamed channel takes its new name; any other channel stays
        // chosen while the processor still offers it.
        const QString renamed = renames.value(processorName).value(oldChannel, oldChannel);
        const int index = channel->findText(renamed, Qt::MatchExactly | Qt::MatchCaseSensitive);
        channel->setCurrentIndex(index >= 0 ? index : 0);
        channel->setToolTip(channel->currentText());
    }
}

// Keys and messages ------------------------------------------------------------------------

bool ZynNPointSourceLSInsert::eventFilter(QObject* watched, QEvent* event)
{
    // A Tab on the last rotation field is taken over (press and release):
    // the first key event arms, the next moves to the position block.
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // The event type is tested first, which makes the cast to QKeyEvent valid. Shift+Tab arrives
    // as Key_Backtab and so still moves backwards as usual.
    if (keyEvent && watched == ui->toeAngle && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        if (!m_tabPending) {
            m_tabPending = true;
            return true;
        }
        // The second Tab event, normally the release, moves the focus and disarms the flag, so the
        // next Tab on this field starts a new pair.
        ui->widget_2->setFocus(Qt::OtherFocusReason);
        m_tabPending = false;
        return true;
    }
    return ZynLSInsertBase::eventFilter(watched, event);
}

void ZynNPointSourceLSInsert::WarnUser(const QString& text, const QString& title) const
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, title, -1);
}
