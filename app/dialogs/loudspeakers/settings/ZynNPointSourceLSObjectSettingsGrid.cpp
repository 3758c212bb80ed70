// The element grid of the N-point-source settings panel: its two layouts
// (one column per item without top rigging, three-row blocks under the top
// bracket), adding and removing items, the model and top-rigging choices,
// and the writer that turns the grid back into the placed array.
#include "dialogs/loudspeakers/settings/ZynNPointSourceLSObjectSettings.h"

#include "ui_ZynNPointSourceLSObjectSettings.h"

#include "common/ZynLogWriter.h"
#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/insert/ZynNPointSourceGridCells.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynMicrophoneFields.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

using namespace ZynNPointSourceGrid;
using ZynMicrophoneFields::ActiveProject;

namespace {

const QString kNone = QStringLiteral("None");
// The plate names are more than captions: the writer stores them as the model name of a junction
// element, FillElementGrid finds them again by text, and AngleTable picks the splay options by
// them.
const QString kPlate50 = QStringLiteral("GROL50-K7");
const QString kPlate70 = QStringLiteral("GROL70-K7");
const QString kDefaultModel = QStringLiteral("PYRRA-K7 (110 x 50)");
// Marks a processor or channel that has no earlier loudspeaker to be copied from; ChooseDefault
// tests for exactly this text.
const QString kNoChoice = QStringLiteral(" ");
// The two anchor point numbers the writer hands to SetAnchorPoint, the rear one when rearRefPt is
// checked, otherwise the front one.
constexpr int kFrontOfLoudspeaker = 0;
constexpr int kRearOfLoudspeaker = 14;

// Holds the writer back while it lives.
class WriteHold
{
public:
    // The hold is a counter, not a flag, because holds nest: UpdateRiggingModels takes one and
    // AddLoudspeakerRowCells, reached through AddRowBlock, a second. The count goes 0, 1, 2, 1, 0,
    // and writing resumes only when the outermost hold ends.
    explicit WriteHold(int& hold)
        : m_hold(hold)
    {
        ++m_hold;
    }
    ~WriteHold() { --m_hold; }
    // A copied hold would lower the counter twice for one increment, so copying is ruled out.
    WriteHold(const WriteHold&) = delete;
    WriteHold& operator=(const WriteHold&) = delete;

private:
    int& m_hold;
};

void GiveDelegate(QComboBox* combo)
{
    // setItemDelegate does not take ownership of the delegate; with the combo as its parent it is
    // deleted together with the cell.
    auto* delegate = new ZynComboBoxDelegate();
    delegate->setParent(combo);
    combo->setItemDelegate(delegate);
}

void SetFixedSection(QTableWidget* table, int column, int width)
{
    table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    table->setColumnWidth(column, width);
}

// A processor or channel default: " " takes the first real entry when
// there is one, any other text is chosen when offered.
void ChooseDefault(QComboBox* combo, const QString& text)
{
    // With a single entry there is nothing real to pick, so the text itself is looked up instead.
    // With two or more, index 1 is taken, because index 0 is the unpatched entry.
    if (text == kNoChoice && combo->count() > 1)
        combo->setCurrentIndex(1);
    else
        ChooseText(combo, text, false);
    combo->setToolTip(combo->currentText());
}

} // namespace

// --- look-ups ---------------------------------------------------------------------------

QComboBox* ZynNPointSourceLSObjectSettings::Chooser(int row, int column, const char* role) const
{
    return RoleCombo(ui->systemElements_tableWidget, row, column, role);
}

// The fallback is used when the cell holds no chooser of that role. Callers rely on this for the
// first loudspeaker and junction, which have no predecessor to copy, and the writer uses it to
// carry a processor and channel across junctions.
QString ZynNPointSourceLSObjectSettings::ChooserText(
    int row, int column, const char* role, const QString& fallback) const
{
    QComboBox* combo = Chooser(row, column, role);
    return combo ? combo->currentText() : fallback;
}

// --- headers ----------------------------------------------------------------------------

void ZynNPointSourceLSObjectSettings::ClearGrid()
{
    // Cell widgets go with their rows and columns (deleted later, so that a
    // chooser may clear the grid from its own signal).
    QTableWidget* table = ui->systemElements_tableWidget;
    // The two layouts merge different cells, so spans of the old one must not survive into the
    // next.
    table->clearSpans();
    table->setRowCount(0);
    table->setColumnCount(0);
    // Both counts have to drop with the cells: the header builders set up their columns only at
    // zero loudspeakers, item positions are computed from the counts, and the writer leaves the
    // array alone while the loudspeaker count is 0.
    m_speakerCount = 0;
    m_junctionCount = 0;
    // An empty grid offers nothing to add to or remove from.
    for (QPushButton* button :
        { ui->addRowButton, ui->removeRowButton, ui->addColumnButton, ui->removeColumnButton })
        button->setEnabled(false);
}

// Needs an emptied grid. The five rows are appended at the end, while the other methods address
// them by fixed number: 0 top rigging or plate, 1 model or splay, 2 processor, 3 channel, 4 bottom
// rigging or plate. Items then follow from column 2 on, item k in column k + 2.
void ZynNPointSourceLSObjectSettings::BuildColumnLayoutHeader()
{
    QTableWidget* table = ui->systemElements_tableWidget;
    if (m_speakerCount == 0 && table->columnCount() < 2) {
        table->setColumnCount(2);
        SetFixedSection(table, 0, 60);
        SetFixedSection(table, 1, 100);
    }
    const QStringList titles { QStringLiteral("Rigging"), QStringLiteral("Speaker Model"),
        QStringLiteral("Processor Name"), QStringLiteral("Output Channel"), QStringLiteral("Rigging") };
    for (int i = 0; i < titles.size(); ++i) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setRowHeight(row, 40);
        table->setCellWidget(row, 1, MakeTextCell(titles[i]));
        table->setCellWidget(
            row, 0, MakeTextCell(i == 0 || i == 4 ? QStringLiteral("Connect") : QStringLiteral("1")));
    }
    // Rows 1 to 3 of the first column describe the same loudspeaker, so they become one cell.
    table->setSpan(1, 0, 3, 1);
}

// Rows 0 and 1 belong to the bracket and its splay, and all choosers sit in column 2. Item k
// follows in the three rows from 3k + 2, so the first loudspeaker takes rows 2 to 4 and the first
// junction rows 5 to 7. Does nothing once a loudspeaker exists.
void ZynNPointSourceLSObjectSettings::BuildRowLayoutHeader()
{
    if (m_speakerCount != 0)
        return;
    QTableWidget* table = ui->systemElements_tableWidget;
    if (table->columnCount() < 3)
        table->setColumnCount(3);
    for (int column : { 0, 1, 2 })
        table->showColumn(column);
    SetFixedSection(table, 0, 60);
    SetFixedSection(table, 1, 100);
    SetFixedSection(table, 2, 140);
    AddRowHeaderCells(QStringLiteral("Rigging"), false);
    AddRowHeaderCells(QStringLiteral("Splay"), false);
    table->setSpan(0, 0, 2, 1);

    ZynCustomComboBox* rigging = MakeChooserCell(table, 0, 2, kTopRigging);
    GiveDelegate(rigging);
    rigging->addItems({ kNone, kBracket });
    rigging->setCurrentIndex(1);
    rigging->setToolTip(rigging->currentText());
    // QComboBox emits activated for a user's choice only, so preselecting the bracket in code does
    // not start a layout switch.
    connect(rigging, qOverload<int>(&QComboBox::activated), this,
        &ZynNPointSourceLSObjectSettings::UpdateRiggingModels);

    ZynCustomComboBox* splay = MakeChooserCell(table, 1, 2, kSplayAngle);
    FillAngles(splay, AngleTable(kBracket));
    ChooseText(splay, AngleText(0.0), false);
    connect(
        splay, qOverload<int>(&QComboBox::activated), this, &ZynNPointSourceLSObjectSettings::SetRotation);
}

// Loudspeaker rows show the current loudspeaker count as their number, so AddRowBlock must raise
// the count before it calls this.
void ZynNPointSourceLSObjectSettings::AddRowHeaderCells(const QString& title, bool loudspeakerRow)
{
    QTableWidget* table = ui->systemElements_tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    table->setRowHeight(row, 40);
    table->setCellWidget(row, 1, MakeTextCell(title));
    table->setCellWidget(
        row, 0, MakeTextCell(loudspeakerRow ? QString::number(m_speakerCount) : QStringLiteral("Connect")));
}

// --- items ------------------------------------------------------------------------------

void ZynNPointSourceLSObjectSettings::BuildLoudspeakerChoosers(int first, int column,
    const QStringList& models, const QString& model, const QString& processor, const QString& channel)
{
    // Builds three cells one below the other: model in row `first`, processor in the next, channel
    // in the one after. Callers hold the writer back, because choosing the defaults below already
    // sends signals while the item is incomplete.
    QTableWidget* table = ui->systemElements_tableWidget;
    ZynCustomComboBox* modelChooser = MakeChooserCell(table, first, column, kModelName);
    GiveDelegate(modelChooser);
    modelChooser->addItems(models);
    modelChooser->setToolTip(modelChooser->currentText());
    connect(modelChooser, qOverload<int>(&QComboBox::activated), this,
        &ZynNPointSourceLSObjectSettings::SetModels);

    ZynCustomComboBox* processorChooser = MakeChooserCell(table, first + 1, column, kProcessorName);
    GiveDelegate(processorChooser);
    FillProcessorCombo(processorChooser, ActiveProject());
    // The processor chooser carries the row of its channel chooser, not its own. With the model in
    // row 1, the processor sits in row 2 and the property says 3.
    processorChooser->setProperty("RowNumber", first + 2);
    processorChooser->setProperty("ColumnNumber", column);
    processorChooser->setToolTip(processorChooser->currentText());

    ZynCustomComboBox* channelChooser = MakeChooserCell(table, first + 2, column, kChannelName);
    GiveDelegate(channelChooser);
    FillChannelCombo(channelChooser, QString(), nullptr);
    channelChooser->setToolTip(channelChooser->currentText());
    // Unlike activated, currentTextChanged is also emitted when code changes the choice. The
    // connection therefore has to exist before the defaults are set, so that choosing the
    // processor runs PopulateOutputChannels.
    connect(processorChooser, &QComboBox::currentTextChanged, this,
        &ZynNPointSourceLSObjectSettings::PopulateOutputChannels);
    connect(channelChooser, &QComboBox::currentTextChanged, this,
        &ZynNPointSourceLSObjectSettings::updateOutputChannel);

    // The processor goes before the channel, since its change runs PopulateOutputChannels; a
    // channel chosen earlier would be looked up in the list of another processor.
    ChooseText(modelChooser, model);
    ChooseDefault(processorChooser, processor);
    ChooseDefault(channelChooser, channel);
}

void ZynNPointSourceLSObjectSettings::BuildJunctionChoosers(
    int top, int splay, int bottom, int column, const QString& plate, const QString& splayText)
{
    QTableWidget* table = ui->systemElements_tableWidget;
    // The top and bottom choosers of a junction start with the same plate. Each carries its own
    // row and column as properties, and both report to SetSplayAngle.
    for (int row : { top, bottom }) {
        ZynCustomComboBox* combo
            = MakeChooserCell(table, row, column, row == top ? kTopCluster : kBottomCluster);
        GiveDelegate(combo);
        combo->addItems({ kPlate50, kPlate70 });
        combo->setProperty("RowNumber", row);
        combo->setProperty("ColumnNumber", column);
        connect(combo, qOverload<int>(&QComboBox::activated), this,
            &ZynNPointSourceLSObjectSettings::SetSplayAngle);
        ChooseText(combo, plate);
    }
    // The options are those of the plate shown, also for a plate copied
    // from the junction before.
    ZynCustomComboBox* splayChooser = MakeChooserCell(table, splay, column, kSplayAngle);
    // Must come after the loop above, as the angle list is read from the top plate already chosen
    // there.
    FillAngles(splayChooser, AngleTable(ChooserText(top, column, kTopCluster, kPlate50)));
    ChooseText(splayChooser, splayText, false);
    connect(splayChooser, qOverload<int>(&QComboBox::activated), this,
        &ZynNPointSourceLSObjectSettings::SetRotation);
}

// A new item copies the choices of the one two columns to its left. Loudspeakers and junctions
// alternate, so that is the previous item of the same kind: column 4 copies from column 2. For
// columns 2 and 3 the source is a header column without choosers, and the defaults apply.
void ZynNPointSourceLSObjectSettings::AddColumnCells(int row, int column, bool junction)
{
    Q_UNUSED(row)
    if (!m_loading)
        RefillReferenceLoudspeakers();
    // Lasts until the method returns, on both paths, so signals from half-built cells cannot write
    // the array. The caller writes once afterwards.
    const WriteHold hold(m_writeHold);
    QTableWidget* table = ui->systemElements_tableWidget;
    if (junction) {
        const QString plate = ChooserText(0, column - 2, kTopCluster, kPlate50);
        const QString splay = ChooserText(1, column - 2, kSplayAngle, kNoChoice);
        BuildJunctionChoosers(0, 1, 4, column, plate, splay);
        table->setSpan(1, column, 3, 1);
        return;
    }
    const QString model = ChooserText(1, column - 2, kModelName, kDefaultModel);
    const QString processor = ChooserText(2, column - 2, kProcessorName, kNoChoice);
    const QString channel = ChooserText(3, column - 2, kChannelName, kNoChoice);

    ZynCustomComboBox* rigging = MakeChooserCell(table, 0, column, kTopRigging);
    GiveDelegate(rigging);
    rigging->addItem(kNone);
    // The bracket is offered on the first loudspeaker only; choosing it there switches the whole
    // grid to the row layout.
    if (column == 2)
        rigging->addItem(kBracket);
    rigging->setToolTip(rigging->currentText());
    m_topRigging = kNone;
    // Keeps the remembered rigging equal to what the chooser shows, which is what
    // UpdateRiggingModels compares against to detect a real change.
    m_topRigging = rigging->currentText();
    connect(rigging, qOverload<int>(&QComboBox::activated), this,
        &ZynNPointSourceLSObjectSettings::UpdateRiggingModels);

    ZynCustomComboBox* bottom = MakeChooserCell(table, 4, column, kBottomRigging);
    GiveDelegate(bottom);
    bottom->addItem(kNone);
    bottom->setToolTip(bottom->currentText());

    QStringList models = ZynProductNames::GetNPointSourceProducts();
    // The first loudspeaker offers the full product list and fetches the constraints of that
    // list's first entry, not of the model chosen. Later loudspeakers are narrowed to the products
    // those constraints name as flown compatible, or keep the full list when there are none.
    if (column == 2)
        m_constraints = ZynRigConstraintsRegistry::GetRigConstraints(models.value(0));
    else if (m_constraints)
        models = m_constraints->GetFlownCompatibleProducts();
    BuildLoudspeakerChoosers(1, column, models, model, processor, channel);
}

void ZynNPointSourceLSObjectSettings::AddRowBlock(bool junction)
{
    QTableWidget* table = ui->systemElements_tableWidget;
    // Taken before the header cells append their rows, so r is the first row of the new block: 2
    // for the first item, 5 for the second, 8 for the third.
    const int r = table->rowCount();
    if (junction) {
        ++m_junctionCount;
        AddRowHeaderCells(QStringLiteral("Rigging"), false);
        AddRowHeaderCells(QStringLiteral("Splay"), false);
        AddRowHeaderCells(QStringLiteral("Rigging"), false);
        AddJunctionRowCells(r);
    } else {
        ++m_speakerCount;
        AddRowHeaderCells(QStringLiteral("Speaker Model"), true);
        AddRowHeaderCells(QStringLiteral("Processor Name"), true);
        AddRowHeaderCells(QStringLiteral("Output Channel"), true);
        AddLoudspeakerRowCells(r);
    }
    table->setSpan(r, 0, 3, 1);
    if (m_speakerCount > 2)
        ui->addRowButton->setEnabled(false);
    // Removing is offered once a junction follows the first loudspeaker, so that one always stays.
    if (m_speakerCount > 0 && m_junctionCount > 0)
        ui->removeRowButton->setEnabled(true);
}

void ZynNPointSourceLSObjectSettings::AddLoudspeakerRowCells(int firstRow)
{
    const WriteHold hold(m_writeHold);
    const int r = firstRow;
    // Blocks are three rows high and kinds alternate, so the previous loudspeaker starts six rows
    // up: a block at row 8 copies rows 2, 3 and 4. The first block, at row 2, asks for negative
    // rows, finds no chooser and gets the defaults.
    const QString model = ChooserText(r - 6, 2, kModelName, kDefaultModel);
    const QString processor = ChooserText(r - 5, 2, kProcessorName, kNoChoice);
    const QString channel = ChooserText(r - 4, 2, kChannelName, kNoChoice);
    // The row layout uses the constraints as they stand and does not fetch any itself; without
    // them every N-point-source product is offered.
    BuildLoudspeakerChoosers(r, 2,
        m_constraints ? m_constraints->GetFlownCompatibleProducts()
                      : ZynProductNames::GetNPointSourceProducts(),
        model, processor, channel);
}

void ZynNPointSourceLSObjectSettings::AddJunctionRowCells(int firstRow)
{
    const WriteHold hold(m_writeHold);
    const int r = firstRow;
    // The same six-row step as for loudspeakers: a junction at row 11 copies the plate of row 5
    // and the splay of row 6, while the first one, at row 5, takes the defaults.
    const QString plate = ChooserText(r - 6, 2, kTopCluster, kPlate50);
    const QString splay = ChooserText(r - 5, 2, kSplayAngle, kNoChoice);
    BuildJunctionChoosers(r, r + 1, r + 2, 2, plate, splay);
}

// --- filling the grid from the array ----------------------------------------------------

void ZynNPointSourceLSObjectSettings::FillElementGrid(
    int count, const std::vector<ZynLoudSpeakerElement>& elements)
{
    // The smaller of the two numbers limits the items, so a count larger than the element list
    // cannot lead to cells without an element.
    int n = std::min(count, int(elements.size()));
    const int reference = m_array ? std::max(0, m_array->GetAnchor()->GetReferenceIndex()) : 0;
    // The layout is not stored separately: a bracket as the first element means the row layout.
    const bool rows = n > 0 && elements.front().GetModel() == kBracket;
    if (rows) {
        ui->addColumnButton->setEnabled(false);
        ui->addRowButton->setEnabled(true);
        ui->referenceLS->setCurrentIndex(0);
        ui->referenceLS->setEnabled(false);
        m_topRigging = kBracket;
        BuildRowLayoutHeader();
        // The bracket is an element but not a grid item. Six elements thus give five items: three
        // loudspeakers with two junctions between them.
        --n;
        for (int i = 0; i < n && m_speakerCount < 3; ++i) {
            AddRowBlock(ItemCount() % 2 == 1);
            UpdateRiggingStatus();
        }
    } else {
        ui->referenceLS->setEnabled(true);
        m_topRigging = kNone;
        ui->addColumnButton->setEnabled(true);
        ui->addRowButton->setEnabled(false);
        ui->removeRowButton->setEnabled(false);
        BuildColumnLayoutHeader();
        // Each call adds one item, loudspeaker and junction in turn, and returns without effect
        // once three loudspeakers exist. The header has to be there already, because the slot also
        // returns on a table without rows.
        for (int i = 0; i < n; ++i)
            on_addColumnButton_clicked();
    }

    for (int k = 0; k < ItemCount(); ++k) {
        // Under the bracket, item k is element k + 1. Its first row is 3k + 2, so item 1, the
        // first junction, reads element 2 and starts in row 5. Without the bracket, item and
        // element numbers agree.
        const size_t i = size_t(rows ? k + 1 : k);
        if (i >= elements.size())
            break;
        const ZynLoudSpeakerElement& element = elements[i];
        const bool junction = k % 2 == 1;
        const int column = rows ? 2 : k + 2;
        const int first = rows ? 3 * k + 2 : (junction ? 0 : 1);
        ChooseText(Chooser(first, column, junction ? kTopCluster : kModelName), element.GetModel());
        if (junction)
            ChooseText(Chooser(rows ? first + 2 : 4, column, kBottomCluster), element.GetModel());
        // The bracket's splay is kept on the first loudspeaker's element, as the writer stores it
        // there, so it is read with item 0 and shown in row 1.
        const bool bracketSplay = rows && k == 0;
        if (junction || bracketSplay) {
            const QList<double> angles = AngleTable(bracketSplay ? kBracket : element.GetModel());
            QComboBox* splay = Chooser(bracketSplay ? 1 : first + 1, column, kSplayAngle);
            if (splay && !angles.isEmpty()) {
                FillAngles(splay, angles);
                ChooseText(splay, element.GetSplayAngleText(), false);
                if (bracketSplay) {
                    OfferQuarterBracket(splay, m_speakerCount);
                    // Chosen again because OfferQuarterBracket has worked on the same list since
                    // the first choice.
                    ChooseText(splay, element.GetSplayAngleText(), false);
                }
            }
        }
        if (!junction) {
            // A processor or channel the project does not offer shows as unpatched.
            const int row = rows ? first + 1 : 2;
            if (QComboBox* processor = Chooser(row, column, kProcessorName)) {
                // findText gives -1 for an unknown name, which becomes entry 0. The processor is
                // set before the channel is looked up, because its change runs
                // PopulateOutputChannels.
                const int index = processor->findText(element.GetProcessorName());
                processor->setCurrentIndex(std::max(index, 0));
                processor->setToolTip(processor->currentText());
            }
            if (QComboBox* channel = Chooser(row + 1, column, kChannelName)) {
                const int index = channel->findText(element.GetOutputChannelName());
                channel->setCurrentIndex(std::max(index, 0));
                channel->setToolTip(channel->currentText());
            }
        }
    }

    // Blocks the list's signals so that refilling it is not taken for a change of reference. The
    // list counts from 1 but its index from 0: reference 1 shows as "2". An index beyond the
    // loudspeakers falls back to the first.
    const QSignalBlocker blocker(ui->referenceLS);
    ui->referenceLS->clear();
    for (int i = 1; i <= m_speakerCount; ++i)
        ui->referenceLS->addItem(QString::number(i));
    ui->referenceLS->setCurrentIndex(reference < m_speakerCount ? reference : 0);
}

// --- adding and removing items ------------------------------------------------------------

void ZynNPointSourceLSObjectSettings::on_addColumnButton_clicked()
{
    QTableWidget* table = ui->systemElements_tableWidget;
    if (m_speakerCount >= 3 || table->rowCount() == 0 || IsVertical(table))
        return;
    // The number of items decides everything about the next one: with one item present, k is 1, so
    // the new one is a junction in column 3. The largest grid has five items, in columns 2 to 6.
    const int k = ItemCount();
    const int c = k + 2;
    if (table->columnCount() > c)
        table->showColumn(c);
    else
        table->insertColumn(c);
    SetFixedSection(table, c, 140);
    const bool junction = k % 2 == 1;
    if (junction)
        ++m_junctionCount;
    else
        ++m_speakerCount;
    if (m_speakerCount > 2)
        ui->addColumnButton->setEnabled(false);
    if (m_speakerCount > 0 && m_junctionCount > 0)
        ui->removeColumnButton->setEnabled(true);
    // The counts are raised before this call because it may refill the reference list, which is as
    // long as the loudspeaker count.
    AddColumnCells(0, c, junction);
    UpdateRiggingStatus();
    // While loading, FillElementGrid adds the items first and then sets them from the elements;
    // writing here would store defaults over the array being read.
    if (!m_loading) {
        RefillReferenceLoudspeakers();
        ApplyGridToArray();
        emit nPointSourceSpeakerSettingsChanged(true);
    }
}

void ZynNPointSourceLSObjectSettings::on_removeColumnButton_clicked()
{
    if (IsVertical(ui->systemElements_tableWidget))
        return;
    // The order matters: the column goes first, then the reference list can notice that its
    // loudspeaker is gone, and only then are the status and the array brought up to date.
    RemoveLastColumn();
    RefillReferenceLoudspeakers();
    UpdateRiggingStatus();
    ApplyGridToArray();
    emit nPointSourceSpeakerSettingsChanged(true);
}

void ZynNPointSourceLSObjectSettings::RemoveLastColumn()
{
    const int k = ItemCount();
    // The first loudspeaker cannot be removed.
    if (k < 2)
        return;
    // The last item is number k - 1 and sits in column k + 1. With three items that is column 4,
    // and since k is odd, a loudspeaker goes.
    ui->systemElements_tableWidget->removeColumn(k + 1);
    if (k % 2 == 1)
        --m_speakerCount;
    else
        --m_junctionCount;
    if (m_speakerCount < 3)
        ui->addColumnButton->setEnabled(true);
    if (m_speakerCount <= 1 && m_junctionCount == 0)
        ui->removeColumnButton->setEnabled(false);
}

void ZynNPointSourceLSObjectSettings::on_addRowButton_clicked()
{
    // Row blocks belong to the layout under the top bracket.
    if (m_speakerCount > 2 || !IsVertical(ui->systemElements_tableWidget))
        return;
    AddRowBlock(ItemCount() % 2 == 1);
    UpdateRiggingStatus();
    if (!m_loading) {
        // Runs before the write because it can change the splay choosers, which the writer reads.
        UpdateSplayAngleLimits();
        ApplyGridToArray();
    }
}

void ZynNPointSourceLSObjectSettings::on_removeRowButton_clicked()
{
    QTableWidget* table = ui->systemElements_tableWidget;
    const int k = ItemCount();
    if (k < 2 || !IsVertical(table))
        return;
    // Each item is a block of three rows; the bracket's two rows stay, as the first loudspeaker is
    // never removed.
    for (int i = 0; i < 3 && table->rowCount() > 0; ++i)
        table->removeRow(table->rowCount() - 1);
    if (k % 2 == 1)
        --m_speakerCount;
    else
        --m_junctionCount;
    if (m_speakerCount < 3)
        ui->addRowButton->setEnabled(true);
    if (m_speakerCount <= 1 && m_junctionCount == 0)
        ui->removeRowButton->setEnabled(false);
    UpdateRiggingStatus();
    if (!m_loading)
        ApplyGridToArray();
}

void ZynNPointSourceLSObjectSettings::RefillReferenceLoudspeakers()
{
    QComboBox* reference = ui->referenceLS;
    // Read before clear(), which resets the index to -1.
    const int remembered = reference->currentIndex();
    reference->clear();
    for (int i = 1; i <= m_speakerCount; ++i)
        reference->addItem(QString::number(i));
    // Items go one at a time, so a lost reference is exactly one past the end. With the third of
    // three chosen, index 2 meets a count of 2, and index 1 becomes the reference.
    if (remembered == m_speakerCount && m_speakerCount > 0) {
        // The chosen loudspeaker is gone: the last one takes its place.
        reference->setCurrentIndex(m_speakerCount - 1);
        // Stored counting from 0, while the list shows numbers from 1: the second loudspeaker is
        // stored as "1".
        if (ZynPointSourceArrayData* data = KindData())
            data->SetReferenceLoudSpeaker(QString::number(m_speakerCount - 1));
        ApplyReferencePoint();
        ApplyGridToArray();
        UpdateRiggingStatus();
        emit nPointSourceSpeakerSettingsChanged(true);
    } else {
        reference->setCurrentIndex(remembered);
    }
    if (reference->currentIndex() < 0 && reference->count() > 0)
        reference->setCurrentIndex(0);
}

// --- model, splay and top-rigging choices ---------------------------------------------------

void ZynNPointSourceLSObjectSettings::SetModels(int index)
{
    Q_UNUSED(index)
    ZynNPointSourceLoudSpeakerArray* array = Array();
    if (!array)
        return;
    // sender() is set only while a signal is being handled; on a direct call the tooltip is
    // skipped and the rest still runs.
    if (auto* combo = qobject_cast<QComboBox*>(sender()))
        combo->setToolTip(combo->currentText());
    emit loudspeakerUpdatedFromObjSettings(array);
    UpdateRiggingStatus();
    ApplyGridToArray();
}

void ZynNPointSourceLSObjectSettings::SetRotation(int index)
{
    Q_UNUSED(index)
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Update Splay Angle... ZynNPointSourceLSObjectSettings::SetRotation Start"));
    UpdateRiggingStatus();
    // The limits come before the write, so that the array receives the splay choices as they stand
    // after limiting.
    UpdateSplayAngleLimits();
    ApplyGridToArray();
    if (ZynNPointSourceLoudSpeakerArray* array = Array())
        emit loudspeakerUpdatedFromObjSettings(array);
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Update Splay Angle... ZynNPointSourceLSObjectSettings::SetRotation End"));
}

void ZynNPointSourceLSObjectSettings::UpdateRiggingModels(int index)
{
    Q_UNUSED(index)
    auto* chooser = qobject_cast<QComboBox*>(sender());
    if (!chooser)
        return;
    const QString text = chooser->currentText();
    // activated is also emitted when the shown entry is chosen again. Without this check the grid
    // would be rebuilt down to its first loudspeaker for no change.
    if (text == m_topRigging)
        return;
    {
        // The array is written once the first loudspeaker has its model,
        // processor and channel back.
        const WriteHold hold(m_writeHold);
        if (text == kBracket) {
            // The first loudspeaker's choices are read while the old cells are still in place, in
            // rows 1 to 3, and put back into rows 2 to 4 of the new layout. The other loudspeakers
            // and the junctions are not carried over.
            const QString model = ChooserText(1, 2, kModelName, kDefaultModel);
            const QString processor = ChooserText(2, 2, kProcessorName, kNoChoice);
            const QString channel = ChooserText(3, 2, kChannelName, kNoChoice);
            m_topRigging = kBracket;
            ClearGrid();
            BuildRowLayoutHeader();
            ui->addColumnButton->setEnabled(false);
            ui->addRowButton->setEnabled(true);
            ui->referenceLS->setCurrentIndex(0);
            ui->referenceLS->setEnabled(false);
            AddRowBlock(false);
            UpdateRiggingStatus();
            if (!m_loading)
                UpdateSplayAngleLimits();
            ChooseText(Chooser(2, 2, kModelName), model);
            // Processor before channel again, since the change of processor runs
            // PopulateOutputChannels.
            ChooseText(Chooser(3, 2, kProcessorName), processor);
            ChooseText(Chooser(4, 2, kChannelName), channel);
        } else {
            const QString model = ChooserText(2, 2, kModelName, kDefaultModel);
            const QString processor = ChooserText(3, 2, kProcessorName, kNoChoice);
            const QString channel = ChooserText(4, 2, kChannelName, kNoChoice);
            ui->referenceLS->setEnabled(true);
            m_topRigging = kNone;
            ClearGrid();
            ui->addColumnButton->setEnabled(true);
            BuildColumnLayoutHeader();
            // Its own call of the writer returns at once under the hold, so the array never
            // receives the default model in between. The header must be built first, or the slot
            // returns without adding anything.
            on_addColumnButton_clicked();
            ChooseText(Chooser(1, 2, kModelName), model);
            ChooseText(Chooser(2, 2, kProcessorName), processor);
            ChooseText(Chooser(3, 2, kChannelName), channel);
        }
        // The top rigging chooser is in row 0, column 2 in both layouts, so one look-up serves
        // both.
        if (QComboBox* top = Chooser(0, 2, kTopRigging); top && top->currentText() == kBracket)
            ui->referenceLS->setEnabled(false);
    }
    // Repeated after the restore, because the status set during the rebuild was that of the
    // default choices. The hold has ended here, so the write below goes through.
    UpdateRiggingStatus();
    if (!m_loading)
        ApplyGridToArray();
}

// --- the writer -------------------------------------------------------------------------------

void ZynNPointSourceLSObjectSettings::ApplyGridToArray()
{
    // Many slots call this freely; a held or loading grid is incomplete and must not replace the
    // stored elements.
    if (m_writeHold > 0 || m_loading)
        return;
    ZynProject* project = ActiveProject();
    // Without a remembered array the one named m_systemName is fetched from the active project;
    // the cast gives null if the entry is missing or of another kind.
    if (!m_array && project) {
        m_array = dynamic_cast<ZynNPointSourceLoudSpeakerArray*>(
            project->GetArrayMap(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY).value(m_systemName, nullptr));
    }
    ZynNPointSourceLoudSpeakerArray* array = Array();
    // Nothing to write into, or an emptied grid that must not wipe the array.
    if (!array || m_speakerCount == 0)
        return;

    const QTableWidget* table = ui->systemElements_tableWidget;
    const bool rows = IsVertical(table);
    const bool centreLine = ui->centreLine->isChecked();
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> counts;
    QList<QList<double>> splays;
    QString processor, channel;
    for (int k = 0; k < ItemCount(); ++k) {
        const bool junction = k % 2 == 1;
        const int column = rows ? 2 : k + 2;
        const int first = rows ? 3 * k + 2 : (junction ? 0 : 1);
        // The splay sits in row 1 in the column layout. Under the bracket it is row 1 for the
        // first loudspeaker, meaning the bracket's angle, and the second row of the block for a
        // junction: row 6 for item 1.
        const int splayRow = rows ? (k == 0 ? 1 : 3 * k + 3) : 1;
        const QString name = ChooserText(first, column, junction ? kTopCluster : kModelName, QString());
        QComboBox* splayChooser = Chooser(splayRow, column, kSplayAngle);
        const double splay = splayChooser ? AngleOfText(splayChooser->currentText()) : 0.0;
        // The previous value is the fallback, so a junction, which has no such choosers, takes
        // over the processor and channel of the loudspeaker before it.
        processor = ChooserText(first + 1, column, kProcessorName, processor);
        channel = ChooserText(first + 2, column, kChannelName, channel);
        ++counts[name];
        // The bracket becomes an extra first element with splay 0, and the angle chosen for it
        // goes to the first loudspeaker. An angle of 5 gives splays 0 and -5. The bracket is not
        // included in the model counts.
        if (rows && k == 0) {
            elements.emplace_back(kBracket, 0.0, false, processor, channel);
            splays.append(QList<double> { 0.0 });
        }
        // Stored as minus the angle shown (0.0 - keeps a zero unsigned).
        double stored = 0.0;
        if (junction || (rows && k == 0))
            stored = 0.0 - splay;
        elements.emplace_back(name, stored, junction ? false : centreLine, processor, channel);
        // One entry per element, in the same order, so `splays` and `elements` must grow together.
        splays.append(QList<double> { stored });
    }
    array->GetElements().clear();

    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    WriteFieldsToAnchor(anchor);
    anchor->SetCenterLine(centreLine);

    // The status first, so that the total splay stored is that of this grid.
    UpdateRiggingStatus();
    // An empty reference list has index -1, which is stored as the first loudspeaker.
    const int reference = std::max(0, ui->referenceLS->currentIndex());
    ZynPointSourceArrayData* data = array->GetKindData();
    data->SetFrontReference(ui->frontRefPt->isChecked());
    data->SetTopSplayAngle(ui->splayAngle->text().toDouble());
    data->SetReferenceLoudSpeaker(QString::number(reference));
    array->SetElements(elements);
    array->SetModelCounts(counts);

    // The totals are static and shared by all panels, so they are read right after this panel's
    // own UpdateRiggingStatus, before another panel can replace them.
    anchor->SetCurrentDraw100(GetCurrentTotal(0));
    anchor->SetCurrentDraw115(GetCurrentTotal(1));
    anchor->SetCurrentDraw230(GetCurrentTotal(2));
    if (const ZynProjectSettings* settings = project ? project->GetSettings() : nullptr)
        emit electricalConsumptionValueChanged(settings->voltageConsumed);

    if (ZynSystemObject* system = array->GetSystemObject()) {
        system->SetAnchorPoint(
            ui->rearRefPt->isChecked() ? kRearOfLoudspeaker : kFrontOfLoudspeaker, reference, true);
        // The splays and the anchor point are handed over before the build, and ModelChanged is
        // emitted only after it, so receivers find the rebuilt system.
        system->AllowedSplays() = splays;
        system->BuildNPointSourceArray(reference);
        emit ModelChanged(array, 0, 0, 0);
    }

    // The preview has its own array and anchor, so fields and elements are written a second time.
    // It takes the transform of the placed system when there is one, and is rendered last, after
    // the build, centre lines and markers.
    if (ZynSystemLoudSpeakerArray* copy = m_preview ? m_preview->GetLoudSpeakerArray() : nullptr) {
        ZynSystemLoudSpeakerAnchor* shown = copy->GetAnchor();
        WriteFieldsToAnchor(shown);
        shown->SetCenterLine(centreLine);
        copy->SetElements(elements);
        if (ZynSystemObject* system = array->GetSystemObject())
            m_preview->ApplyTransform(system->GetTransform(), true);
        m_preview->BuildNPointSourceArray(reference);
        m_preview->UpdateCenteralLines();
        UpdatePreviewMarkers();
        RenderPreview();
    }
}
