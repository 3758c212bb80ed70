/*
 * Shows a project's layers as rows of a tree and lets the user edit them there as a working copy.
 * Names live in the row text, and lock, visibility, colour and object lists live in the row's
 * widgets and their properties, so edits, deletions and merges leave the layers alone until
 * Confirm runs SynchExistingLayers. A GUID stored on the widgets ties a row to its layer, while
 * m_removed and m_colourChanged carry what the rows alone can't tell. Layer memories work on the
 * same rows: they are written to the snapshot store at once, but a recall changes just the rows
 * and still has to be applied. SetLayerManager has to come first, since without a layer manager
 * there is no store and nothing to apply.
 */
#include "panels/ZynLayerManagement.h"

#include "ui_ZynLayerManagement.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerSnapshotManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "panels/ZynWindowBehaviour.h"
#include "widgets/ZynColourWidget.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynPaintedButtons.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <iterator>

namespace {
const QString kLockIcon = QStringLiteral(":/Images/Lock.png");
const QString kUnlockIcon = QStringLiteral(":/Images/unlock.png");
const QString kShowIcon = QStringLiteral(":/Images/show.png");
const QString kHideIcon = QStringLiteral(":/Images/hide.png");
// First entry of the memory list. It is recognised by its text, so selecting it means that no
// memory is selected.
const QString kNoMemory = QStringLiteral("Select Layer Memory");
// The row with this name can't be renamed, deleted or merged. The test is on the row text, not on
// a flag of the layer.
const QString kDefaultLayer = QStringLiteral("Layer 0");
const QString kNameExists = QStringLiteral("Layer name already exists");
// Once the store holds this many memories, the button for a new one does nothing.
constexpr int kMaxMemories = 100;
// Tree columns, used for the row text as well as for looking up the widget in a cell.
enum Column { CheckColumn = 0, NameColumn = 1, LockColumn = 2, VisibilityColumn = 3, ColourColumn = 4 };

void warn(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, QString(), -1);
}

// The "Lock" property is the state that the rest of the class reads back, and the icon just
// mirrors it. Change both through this function, or the apply step will write something other than
// what the row shows.
void setLock(QPushButton* button, bool locked)
{
    button->setIcon(QIcon(locked ? kLockIcon : kUnlockIcon));
    button->setProperty("Lock", locked ? 1 : 0);
}

// Works as setLock does, with the "Visibility" property: 1 is shown, 0 is hidden.
void setVisibility(QPushButton* button, bool visible)
{
    button->setIcon(QIcon(visible ? kShowIcon : kHideIcon));
    button->setProperty("Visibility", visible ? 1 : 0);
}

QColor colourOf(const double rgba[4])
{
    // Components are shown as 8-bit values, truncated.
    return QColor(int(rgba[0] * 255), int(rgba[1] * 255), int(rgba[2] * 255), int(rgba[3] * 255));
}

// Fills the colour cell of rows that have no swatch, so that SwatchOf gives null for them. The
// tree takes ownership of the widget through setItemWidget.
QWidget* emptyCell(int width, int height)
{
    auto* cell = new QWidget;
    cell->setFixedSize(width, height);
    return cell;
}

// Rows shown by `item`'s children (expanded rows count their own children).
int shownChildren(const QTreeWidgetItem* item)
{
    // A collapsed row hides its whole subtree, so its children count as 0 even if they are
    // expanded themselves. An expanded row with three childless children gives 3; the row itself
    // is counted by the caller.
    if (!item->isExpanded())
        return 0;
    int shown = 0;
    for (int i = 0; i < item->childCount(); ++i)
        shown += 1 + shownChildren(item->child(i));
    return shown;
}

// Rebuilds the table from the child rows, keyed by their text. It is cleared first so that
// sub-layers without a row leave no entry behind. A child whose button is missing is stored as
// unlocked or hidden.
template <typename Table> void storeChildren(Table& table, QTreeWidgetItem* row, QTreeWidget* tree)
{
    table.clear();
    for (int i = 0; i < row->childCount(); ++i) {
        QTreeWidgetItem* child = row->child(i);
        auto* lock = qobject_cast<QPushButton*>(tree->itemWidget(child, LockColumn));
        auto* visibility = qobject_cast<QPushButton*>(tree->itemWidget(child, VisibilityColumn));
        auto& state = table[child->text(NameColumn).toStdString()];
        state.locked = lock && lock->property("Lock").toInt() != 0;
        state.visible = visibility && visibility->property("Visibility").toInt() != 0;
    }
}

// Pairs table entries with child rows by position and not by name, so both must be in the same
// order. The loop ends at the shorter of the two: with three entries and two children, the third
// entry is ignored.
template <typename Table> void restoreChildren(const Table& table, QTreeWidgetItem* row, QTreeWidget* tree)
{
    int i = 0;
    for (auto it = table.begin(); it != table.end() && i < row->childCount(); ++it, ++i) {
        QTreeWidgetItem* child = row->child(i);
        if (auto* visibility = qobject_cast<QPushButton*>(tree->itemWidget(child, VisibilityColumn)))
            setVisibility(visibility, it->second.visible);
        if (auto* lock = qobject_cast<QPushButton*>(tree->itemWidget(child, LockColumn)))
            setLock(lock, it->second.locked);
    }
}
} // namespace

ZynLayerManagement::ZynLayerManagement(QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::ZynLayerManagement>())
{
    m_ui->setupUi(this);
    // A view does not take ownership of its delegate, so the combo box is made its parent and
    // deletes it.
    auto* delegate = new ZynComboBoxDelegate;
    delegate->setParent(m_ui->comboBox);
    m_ui->comboBox->setItemDelegate(delegate);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    // Starting states of the two header buttons. Their click handlers flip these properties, so
    // the first click locks the rows or hides them.
    m_ui->lockButton->setProperty("Lock", 0);
    m_ui->visibilityButton->setProperty("Visibility", 1);
    m_ui->lineEdit->setText(QStringLiteral("Name"));
    // Serves as a caption for the current memory and the edit mark. The user can't type in it; the
    // text comes from SetHeaderName and MarkEdited.
    m_ui->lineEdit->setEnabled(false);
    QHeaderView* header = m_ui->treeWidget->header();
    header->resizeSection(CheckColumn, 40);
    header->resizeSection(LockColumn, 66);
    header->resizeSection(VisibilityColumn, 66);
    header->resizeSection(ColourColumn, 44);
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(ColourColumn, QHeaderView::Fixed);
    m_ui->treeWidget->setExpandsOnDoubleClick(true);
    m_ui->treeWidget->setIndentation(0);
    m_ui->treeWidget->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_ui->okButton->setFocus();
    // Lets eventFilter see Return and Enter before the focused button turns them into a click.
    m_ui->okButton->installEventFilter(this);
    m_ui->centralwidget->setFocusPolicy(Qt::ClickFocus);
    ResetSnapshotList();
    // ResetSnapshotList blocks the combo box's signals, so onSnapshotSelection does not run for
    // the starting entry and the buttons have to be disabled here.
    EnableSnapshotButtons(false);
    connect(m_ui->comboBox, &QComboBox::currentTextChanged, this, &ZynLayerManagement::onSnapshotSelection);
}

ZynLayerManagement::~ZynLayerManagement()
{
    // The store keeps a pointer to this window as its view. It is cleared here so that the store
    // does not call into a destroyed window.
    DetachFromStore();
}

// --- binding ----------------------------------------------------------------------

void ZynLayerManagement::SetLayerManager(ZynLayerManager* manager)
{
    // Detaching needs the old m_layers and m_snapshots, so it comes before either is replaced.
    // Setting the same manager again skips this step and registers the window once more below.
    if (manager != m_layers)
        DetachFromStore();
    m_layers = manager;
    m_snapshots = nullptr;
    if (manager)
        SetSnapshotManager(manager->GetSnapshotManager());
    else
        ResetView(); // no project: no rows
}

void ZynLayerManagement::SetSnapshotManager(ZynLayerSnapshotManager* snapshots)
{
    // The window registers itself through Store(), which gives null without a layer manager. For
    // that reason m_layers has to be set before this is called.
    m_snapshots = snapshots;
    if (Store())
        Store()->SetLayerManagementView(this);
}

void ZynLayerManagement::DetachFromStore()
{
    if (ZynLayerSnapshotManager* store = Store())
        store->SetLayerManagementView(nullptr);
}

ZynLayerSnapshotManager* ZynLayerManagement::Store() const
{
    // The store lives and dies with its layer manager.
    return m_layers ? m_snapshots : nullptr;
}

// Reads the reply straight after ShowMessage returns, so it depends on the message having been
// answered by then. A reply other than YES counts as no.
bool ZynLayerManagement::Ask(const QString& text, const QString& title) const
{
    ZynMessageHandler* messages = ZynMessageHandler::instance();
    messages->ShowMessage(ZYN_MESSAGE_QUESTION, text, title, -1);
    return messages->GetReply() == ZYN_RESPONSE_YES;
}

// --- rows -----------------------------------------------------------------------

QList<QTreeWidgetItem*> ZynLayerManagement::TopLevelRows() const
{
    // Builds a separate list of the row pointers, so a caller can delete rows while looping over
    // it, as RemoveLayer does. Pointers to rows deleted meanwhile stay in that list.
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < m_ui->treeWidget->topLevelItemCount(); ++i)
        rows << m_ui->treeWidget->topLevelItem(i);
    return rows;
}

// Compares with the "ID" property of the lock button and looks at top-level rows only. A row that
// is returned is therefore certain to have a lock button, which UpdateHeaderStates relies on.
QTreeWidgetItem* ZynLayerManagement::RowOfGuid(const QString& guid) const
{
    for (QTreeWidgetItem* row : TopLevelRows()) {
        if (ZynToolButton* lock = LockButtonOf(row); lock && lock->property("ID").toString() == guid)
            return row;
    }
    return nullptr;
}

// Like the three accessors below, gives null when the cell is empty or holds a widget of another
// class, so callers test the result before using it.
QCheckBox* ZynLayerManagement::CheckBoxOf(QTreeWidgetItem* row) const
{
    return qobject_cast<QCheckBox*>(m_ui->treeWidget->itemWidget(row, CheckColumn));
}

ZynToolButton* ZynLayerManagement::LockButtonOf(QTreeWidgetItem* row) const
{
    return qobject_cast<ZynToolButton*>(m_ui->treeWidget->itemWidget(row, LockColumn));
}

ZynToolButton* ZynLayerManagement::VisibilityButtonOf(QTreeWidgetItem* row) const
{
    return qobject_cast<ZynToolButton*>(m_ui->treeWidget->itemWidget(row, VisibilityColumn));
}

// Null for DXF and SKP rows, whose colour cell holds a plain filler. Callers use that to leave the
// colour of drawings alone.
ZynColourWidget* ZynLayerManagement::SwatchOf(QTreeWidgetItem* row) const
{
    return qobject_cast<ZynColourWidget*>(m_ui->treeWidget->itemWidget(row, ColourColumn));
}

// Climbs from a selected sub-layer to the layer row that holds it, so a click on a sub-layer also
// picks its layer. Null when the tree has no current item.
QTreeWidgetItem* ZynLayerManagement::CurrentTopLevelRow() const
{
    QTreeWidgetItem* row = m_ui->treeWidget->currentItem();
    while (row && row->parent())
        row = row->parent();
    return row;
}

// A height of 0 leaves the height to the cell. AddRow passes 29 for rows inserted at a position
// and 0 for appended ones.
ZynToolButton* ZynLayerManagement::MakeStateButton(int height)
{
    auto* button = new ZynToolButton;
    button->setNoBackground(true);
    if (height > 0)
        button->setFixedHeight(height);
    return button;
}

// Creates a top-level row with its widgets and returns it; the tree owns both. A negative position
// appends the row, as AddLayer does for layers that exist, and 0 or more inserts it there, as
// AddDummyLayers does for new ones. For drawings the colour is ignored and the lock is shown open.
QTreeWidgetItem* ZynLayerManagement::AddRow(const QString& name, const QString& guid, bool locked,
    bool visible, const QColor* colour, const QStringList& objects, bool dxf, bool skp, int position)
{
    QTreeWidget* tree = m_ui->treeWidget;
    // The calls to setFlags and setData below come after the row has joined the tree and would
    // emit itemChanged, which on_treeWidget_itemChanged would take for a rename by the user.
    const QSignalBlocker blocker(tree);
    auto* row = new QTreeWidgetItem;
    row->setText(NameColumn, name);
    row->setTextAlignment(NameColumn, Qt::AlignLeft | Qt::AlignVCenter);
    // The row has to be in the tree before setItemWidget can place widgets in its cells.
    if (position < 0)
        tree->addTopLevelItem(row);
    else
        tree->insertTopLevelItem(position, row);
    // New tree items are not editable by default, so the default layer and drawings keep fixed
    // names simply by not getting this flag.
    if (name != kDefaultLayer && !dxf && !skp)
        row->setFlags(row->flags() | Qt::ItemIsEditable);

    auto* check = new QCheckBox;
    check->setFocusPolicy(Qt::NoFocus);
    check->setStyleSheet(QStringLiteral("Padding-left:12px;border-right:1px solid #222222;"));
    const bool fresh = position >= 0;
    ZynToolButton* lock = MakeStateButton(fresh ? 29 : 0);
    ZynToolButton* visibility = MakeStateButton(fresh ? 29 : 0);
    setLock(lock, locked && !dxf && !skp);
    setVisibility(visibility, visible);
    // The GUID is the row's link to its layer. It survives renaming, which the row text does not.
    lock->setProperty("ID", guid);
    visibility->setProperty("ID", guid);
    visibility->setProperty("Sublayer", 0);
    // Ids of the objects that belong on this row's layer. A merge appends to this list, and
    // SynchExistingLayers moves the listed objects that are on another layer.
    visibility->setProperty("ObjectList", objects);
    visibility->setProperty("HasDxfModel", dxf);
    visibility->setProperty("HasSkpModel", skp);
    if (dxf || skp) {
        lock->setEnabled(false);
        tree->setItemWidget(row, ColourColumn, emptyCell(45, 30));
    } else {
        auto* swatch = new ZynColourWidget(nullptr, ColourSwatch);
        swatch->setFixedSize(45, 30);
        swatch->setAccessibleName(fresh ? QStringLiteral("colorDialog") : QStringLiteral("colorDialogAdd"));
        swatch->setColor(colour ? *colour : QColor());
        swatch->setProperty("ID", guid);
        connect(swatch, &ZynColourWidget::colorSelected, this, &ZynLayerManagement::ColorSelected);
        tree->setItemWidget(row, ColourColumn, swatch);
    }
    tree->setItemWidget(row, CheckColumn, check);
    tree->setItemWidget(row, LockColumn, lock);
    tree->setItemWidget(row, VisibilityColumn, visibility);
    row->setData(NameColumn, Qt::UserRole, name); // the last accepted name
    connect(lock, &QPushButton::pressed, this, &ZynLayerManagement::toggleLock);
    connect(visibility, &QPushButton::pressed, this, &ZynLayerManagement::toggleVisibility);
    connect(check, &QCheckBox::stateChanged, this, &ZynLayerManagement::onCheckBoxStateChanged);
    return row;
}

// Adds a child row for one sub-layer of a drawing. Its name can't be edited, and its buttons carry
// no "ID", because a sub-layer is reached through its parent row and its position there.
void ZynLayerManagement::AddSubLayerRow(
    QTreeWidgetItem* parent, const QString& name, bool visible, bool locked)
{
    QTreeWidget* tree = m_ui->treeWidget;
    const QSignalBlocker blocker(tree);
    auto* child = new QTreeWidgetItem;
    child->setText(NameColumn, name);
    child->setTextAlignment(NameColumn, Qt::AlignLeft | Qt::AlignVCenter);
    parent->addChild(child);
    auto* filler = new QWidget;
    filler->setStyleSheet(QStringLiteral("background:#555555;border-right:1px solid #222222;"));
    ZynToolButton* lock = MakeStateButton(0);
    setLock(lock, locked); // shown and kept, not edited here
    lock->setEnabled(false);
    ZynToolButton* visibility = MakeStateButton(0);
    setVisibility(visibility, visible);
    // Tells ToggleRowState that this button stands for a sub-layer, whose state does not count for
    // the header button.
    visibility->setProperty("Sublayer", 1);
    tree->setItemWidget(child, CheckColumn, filler);
    tree->setItemWidget(child, LockColumn, lock);
    tree->setItemWidget(child, VisibilityColumn, visibility);
    tree->setItemWidget(child, ColourColumn, emptyCell(45, 30));
    connect(lock, &QPushButton::pressed, this, &ZynLayerManagement::toggleLock);
    connect(visibility, &QPushButton::pressed, this, &ZynLayerManagement::toggleVisibility);
}

// Adds a row at the end with the layer's present state. A DXF or SKP layer also gets one child row
// for each entry of the matching sub-layer table, in the table's order; restoring and applying
// sub-layer states depend on that order.
void ZynLayerManagement::AddLayer(ZynLayer* layer)
{
    if (!layer)
        return;
    ZynLogDebug(QStringLiteral("Add layer 0...Method ZynLayerManagement::AddLayer Start"));
    m_colourChanged.clear();
    QTreeWidget* tree = m_ui->treeWidget;
    tree->setFocusPolicy(Qt::NoFocus);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->centralwidget->setFocusPolicy(Qt::ClickFocus);
    const ZynColour c = layer->GetColour();
    const double rgba[4] = { c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha() };
    const QColor colour = colourOf(rgba);
    QStringList objects;
    for (const QString& id : layer->GetObjectIds())
        objects << id;
    const bool dxf = layer->IsDXFLayer();
    const bool skp = layer->IsSKPLayer();
    QTreeWidgetItem* row = AddRow(QString::fromStdString(layer->GetName()), layer->GetGUID(),
        layer->IsLocked(), layer->IsVisible(), &colour, objects, dxf, skp, -1);
    // The tables belong to the layer manager and not to the single layer, so without a manager a
    // drawing's row has no children.
    if (m_layers && (dxf || skp)) {
        if (skp) {
            if (const ZynSkpLayerTable* table = m_layers->GetSKPLayerTable()) {
                for (const auto& entry : *table)
                    AddSubLayerRow(
                        row, QString::fromStdString(entry.first), entry.second.visible, entry.second.locked);
            }
        } else if (const ZynDxfLayerTable* table = m_layers->GetDXFLayerTable()) {
            for (const auto& entry : *table)
                AddSubLayerRow(
                    row, QString::fromStdString(entry.first), entry.second.visible, entry.second.locked);
        }
        row->setExpanded(true);
    }
    tree->scrollToBottom();
    if (m_layers && m_layers->GetCurrentLayer() == layer) {
        const QSignalBlocker blocker(tree);
        tree->setCurrentItem(row);
    }
    AdjustColorLabelWidth();
    ApplyTreeStyle();
    ZynLogDebug(QStringLiteral("Method ZynLayerManagement::AddLayer End"));
}

// Takes the rows of that name out of the tree and notes their GUIDs. The layer itself is deleted
// later by SynchExistingLayers. Loops over m_ticked must not call this directly, since it changes
// that list and deletes the rows in it.
void ZynLayerManagement::RemoveLayer(const QString& layerName)
{
    // While applying, the layer manager's removals must not touch the rows
    // being applied.
    if (m_applying)
        return;
    ZynLogDebug(QStringLiteral("Remove layer... Method ZynLayerManagement::RemoveLayer Start"));
    for (QTreeWidgetItem* row : TopLevelRows()) {
        if (row->text(NameColumn) != layerName)
            continue;
        const QString guid = LockButtonOf(row) ? LockButtonOf(row)->property("ID").toString() : QString();
        // A row added and deleted before it was applied is noted as well. Its GUID then finds no
        // layer, and SynchExistingLayers skips it.
        if (!guid.isEmpty() && !m_removed.contains(guid))
            m_removed << guid;
        // m_ticked holds plain pointers, so the row leaves the list before it is deleted.
        m_ticked.removeAll(row);
        delete row;
    }
    AdjustColorLabelWidth();
    ZynLogDebug(QStringLiteral("Method ZynLayerManagement::RemoveLayer End"));
}

// Drops the rows together with the edits noted beside them, without touching the layers. m_ticked
// has to be emptied along with the tree because clear() deletes the rows it points to.
void ZynLayerManagement::ResetView()
{
    {
        const QSignalBlocker blocker(m_ui->checkButton);
        m_ui->checkButton->setChecked(false);
    }
    {
        const QSignalBlocker blocker(m_ui->treeWidget);
        m_ui->treeWidget->clear();
    }
    ResetSnapshotList();
    m_ticked.clear();
    m_removed.clear();
    m_colourChanged.clear();
    SetHeaderName(QStringLiteral("Name"));
}

void ZynLayerManagement::ApplyTreeStyle()
{
    m_ui->treeWidget->setStyleSheet(QStringLiteral(
        "QTreeWidget::item:selected{background:#5a85d6;}    QTreeWidget::item:first{padding-left:10px;"
        "border-right:1px solid #222222;}    QTreeWidget::item{border:none;border-bottom:1px solid "
        "#222222;}    QTreeWidget{gridline-color:none;}"));
}

void ZynLayerManagement::AdjustColorLabelWidth()
{
    // Counts the rows that are unfolded at the moment, which is why adding, removing, expanding
    // and collapsing all end up here. Two layers, one of them expanded with four sub-layers, give
    // 6 and a width of 52; collapsed they give 2 and a width of 45.
    int shown = 0;
    for (QTreeWidgetItem* row : TopLevelRows())
        shown += 1 + shownChildren(row);
    m_ui->label_4->setFixedWidth(shown > 5 ? 52 : 45);
}

// Tries number 0 first and then counts up from m_counter + 1 until no row has the name. With rows
// "Layer 0" and "Layer 3" and a counter of 2, "Layer 0" and "Layer 3" are taken, so the result is
// "Layer 4".
QString ZynLayerManagement::GetUniqueRowName(const QString& base) const
{
    QSet<QString> names;
    for (QTreeWidgetItem* row : TopLevelRows())
        names.insert(row->text(NameColumn));
    QString candidate = base + QStringLiteral(" 0");
    for (int n = m_counter + 1; names.contains(candidate); ++n)
        candidate = QStringLiteral("%1 %2").arg(base).arg(n);
    return candidate;
}

void ZynLayerManagement::SetHeaderName(const QString& text)
{
    m_ui->lineEdit->setText(text);
}

// Adds the edit mark once: "Name" becomes "Name*" and stays so after further edits. A caption that
// already contains a star, such as "Name (*)", is left as it is.
void ZynLayerManagement::MarkEdited()
{
    if (!m_ui->lineEdit->text().contains(QLatin1Char('*')))
        m_ui->lineEdit->setText(m_ui->lineEdit->text() + QLatin1Char('*'));
}

// --- add, delete, merge ----------------------------------------------------------------

void ZynLayerManagement::on_addLayerButton_clicked()
{
    AddDummyLayers();
    UncheckAllRows();
}

// Adds a row that has no layer yet. Its fresh GUID matches no layer, and that is how
// SynchExistingLayers knows it has to create one.
void ZynLayerManagement::AddDummyLayers()
{
    if (!m_layers)
        return;
    ZynLogDebug(QStringLiteral("Add layer...Method ZynLayerManagement::AddDummyLayers Start"));
    const QString name = GetUniqueRowName(QStringLiteral("Layer"));
    QTreeWidgetItem* current = CurrentTopLevelRow();
    // The new row goes directly below the current layer, or to the top when nothing is current.
    // With the current layer at index 2 it is inserted at 3.
    const int position = current ? m_ui->treeWidget->indexOfTopLevelItem(current) + 1 : 0;
    // Starting colour of a new layer. Truncated to 8 bits by colourOf it becomes 194, 175, 144,
    // 255.
    const double rgba[4] = { 0.7617, 0.6875, 0.5664, 1.0 };
    const QColor shown = colourOf(rgba);
    QTreeWidgetItem* row = AddRow(name, QUuid::createUuid().toString(QUuid::WithBraces), false, true, &shown,
        QStringList(), false, false, position);
    {
        const QSignalBlocker blocker(m_ui->treeWidget);
        m_ui->treeWidget->setCurrentItem(row);
    }
    AdjustColorLabelWidth();
    // Raised after the name has been chosen, since GetUniqueRowName adds 1 itself. The value
    // reaches the layer manager when the rows are applied.
    ++m_counter;
    ApplyTreeStyle();
    ZynLogDebug(QStringLiteral("Method ZynLayerManagement::AddDummyLayers End"));
}

void ZynLayerManagement::on_deleteButton_clicked()
{
    ZynLogDebug(QStringLiteral(
        "On delete button clciked ... Method ZynLayerManagement::on_deleteButton_clicked Start"));
    if (!m_ticked.isEmpty()) {
        // Decides which question is asked. A row counts as holding objects if its layer has some,
        // or if its own list does; the latter covers a new row that took over objects in a merge
        // and has no layer yet.
        bool holdsObjects = false;
        for (QTreeWidgetItem* row : m_ticked) {
            ZynToolButton* lock = LockButtonOf(row);
            ZynLayer* layer
                = m_layers && lock ? m_layers->GetLayerByGuid(lock->property("ID").toString()) : nullptr;
            const ZynToolButton* visibility = VisibilityButtonOf(row);
            const bool merged = visibility && !visibility->property("ObjectList").toStringList().isEmpty();
            holdsObjects = holdsObjects || merged || (layer && layer->GetObjectCount() > 0);
        }
        const QString question = holdsObjects
            ? QStringLiteral(
                "Object(s) which are lying on the selected layers will also be deleted.\nAre you "
                "sure you want to delete the selected layers?")
            : QStringLiteral("Are you sure you want to delete the selected layers?");
        if (Ask(question, QStringLiteral("Delete layer"))) {
            // Names and locks are copied first because RemoveLayer deletes the rows and shortens
            // m_ticked while the loop below runs.
            QStringList names;
            QList<bool> locked;
            for (QTreeWidgetItem* row : m_ticked) {
                names << row->text(NameColumn);
                locked << (LockButtonOf(row) && LockButtonOf(row)->property("Lock").toInt() != 0);
            }
            // The lock comes from the row's button, so a lock changed in this window counts before
            // it is applied. It is tested first: a locked default layer gets the message about the
            // lock.
            for (int i = 0; i < names.size(); ++i) {
                if (locked.at(i))
                    warn(names.at(i) + QStringLiteral(" is Locked. Locked layer can't be deleted"));
                else if (names.at(i) == kDefaultLayer)
                    warn(QStringLiteral("Layer 0 cannot be deleted"));
                else
                    RemoveLayer(names.at(i));
            }
            // Ticks on refused rows are cleared as well. If the user answers no, this is not
            // reached and the ticks stay.
            m_ticked.clear();
            UncheckAllRows();
        }
    }
    ZynLogDebug(QStringLiteral("Method ZynLayerManagement::on_deleteButton_clicked End"));
}

void ZynLayerManagement::on_mergeLayerButton_clicked()
{
    ZynLogDebug(
        QStringLiteral("On merging layer... Method ZynLayerManagement::on_mergeLayerButton_clicked Start"));
    // Counts the ticked rows that may take part, so that no question is asked when there are none.
    int count = 0;
    for (QTreeWidgetItem* row : m_ticked) {
        const QString name = row->text(NameColumn);
        if (!name.contains(QLatin1String("DXF")) && !name.contains(QLatin1String("SKP"))
            && name != kDefaultLayer)
            ++count;
    }
    if (count > 0
        && Ask(QStringLiteral("Merge all selected layers?\nNOTE: Layer 0 , DXF and SKP layers will not "
                              "considered for merging."),
            QStringLiteral("Merge layers"))) {
        // The merge goes into the current row, which need not be ticked. With A, B and C ticked
        // and B current, the objects of A and C are added to B's list, and the rows A and C
        // disappear. If the current row is the default layer or a drawing, no rows are merged.
        QTreeWidgetItem* target = CurrentTopLevelRow();
        ZynToolButton* targetButton = target ? VisibilityButtonOf(target) : nullptr;
        auto isDrawing = [](QPushButton* button) {
            return button->property("HasDxfModel").toBool() || button->property("HasSkpModel").toBool();
        };
        if (targetButton && target->text(NameColumn) != kDefaultLayer && !isDrawing(targetButton)) {
            const QString targetName = target->text(NameColumn);
            QStringList objects = targetButton->property("ObjectList").toStringList();
            QStringList merged;
            for (QTreeWidgetItem* row : m_ticked) {
                ZynToolButton* button = VisibilityButtonOf(row);
                const QString name = row->text(NameColumn);
                if (!button || name == kDefaultLayer || name == targetName || isDrawing(button))
                    continue;
                objects << button->property("ObjectList").toStringList();
                merged << name;
            }
            // Removal waits until the loop over m_ticked is done, because RemoveLayer changes that
            // list.
            for (const QString& name : merged)
                RemoveLayer(name);
            // The target's list now names the objects of the merged rows. SynchExistingLayers
            // moves them before it deletes the old layers, so they are not deleted with them.
            targetButton->setProperty("ObjectList", objects);
        }
    }
    UncheckAllRows();
    {
        const QSignalBlocker blocker(m_ui->checkButton);
        m_ui->checkButton->setChecked(false);
    }
    m_ticked.clear();
    ZynLogDebug(QStringLiteral("Method ZynLayerManagement::on_mergeLayerButton_clicked End"));
}

// --- ticking --------------------------------------------------------------------

void ZynLayerManagement::onCheckBoxStateChanged(int)
{
    // Rebuilds the list from scratch in tree order, so it stays right whichever box changed. The
    // header box is ticked when no row is left unticked.
    m_ticked.clear();
    bool all = true;
    for (QTreeWidgetItem* row : TopLevelRows()) {
        QCheckBox* check = CheckBoxOf(row);
        if (check && check->isChecked())
            m_ticked << row;
        else
            all = false;
    }
    // The header box follows the rows here, and its own signals are blocked while it does.
    const QSignalBlocker blocker(m_ui->checkButton);
    m_ui->checkButton->setChecked(all);
}

void ZynLayerManagement::on_checkButton_clicked()
{
    m_ticked.clear();
    const bool tick = m_ui->checkButton->isChecked();
    for (QTreeWidgetItem* row : TopLevelRows()) {
        if (QCheckBox* check = CheckBoxOf(row)) {
            // Without the blocker the first changed box would run onCheckBoxStateChanged, which
            // rebuilds m_ticked and resets the header box while the other rows still have their
            // old ticks.
            const QSignalBlocker blocker(check);
            check->setChecked(tick);
        }
        if (tick)
            m_ticked << row;
    }
}

// Clears the rows' boxes and the list of ticked rows, but not the header's box, which callers
// reset themselves where they need it.
void ZynLayerManagement::UncheckAllRows()
{
    for (QTreeWidgetItem* row : TopLevelRows()) {
        if (QCheckBox* check = CheckBoxOf(row)) {
            const QSignalBlocker blocker(check);
            check->setChecked(false);
        }
    }
    m_ticked.clear();
}

// --- lock and visibility ----------------------------------------------------------------

void ZynLayerManagement::toggleLock()
{
    ToggleRowState(true);
}

void ZynLayerManagement::toggleVisibility()
{
    ToggleRowState(false);
}

// Shared by both kinds of button; lock selects the property, icons and texts. It finds the pressed
// button through sender(), so it has to be called directly from a slot run by that button's
// signal.
void ZynLayerManagement::ToggleRowState(bool lock)
{
    const QString what = lock ? QStringLiteral("toggleLock") : QStringLiteral("toggleVisibility");
    ZynLogDebug(lock
            ? QStringLiteral("On toggle lock...Method ZynLayerManagement::toggleLock Start")
            : QStringLiteral("On toggle visibility... Method ZynLayerManagement::toggleVisibility Start"));
    auto* pressed = qobject_cast<QPushButton*>(sender());
    if (!pressed || !m_layers || !m_layers->GetCurrentLayer())
        return;
    const char* key = lock ? "Lock" : "Visibility";
    const QString id = pressed->property("ID").toString();
    const int state = pressed->property(key).toInt();
    const bool subLayer = !lock && pressed->property("Sublayer").toInt() == 1;
    // The question comes just for the step that takes the active layer out of use: locking an
    // unlocked one or hiding a visible one. Unlocking and showing go ahead without it.
    const bool asks = lock ? state == 0 : state == 1;
    if (asks && !id.isEmpty() && id == m_layers->GetCurrentLayer()->GetGUID()) {
        const QString question = lock ? QStringLiteral("Are you sure you want to lock the active layer?")
                                      : QStringLiteral("Are you sure you want to hide the active layer?");
        if (!Ask(question, QString()))
            return;
    }
    MarkEdited();
    // The new state comes from the pressed button and is given to the ticked rows as it is, not
    // flipped row by row. With A locked and B unlocked, both ticked, a press on A's lock leaves
    // both unlocked.
    const bool next = state == 0;
    auto apply
        = [lock, next](QPushButton* button) { lock ? setLock(button, next) : setVisibility(button, next); };
    auto buttonOf = [this, lock](QTreeWidgetItem* row) -> QPushButton* {
        return lock ? static_cast<QPushButton*>(LockButtonOf(row)) : VisibilityButtonOf(row);
    };
    if (!m_ticked.isEmpty()) {
        // While rows are ticked, a press counts only on one of them. A sub-layer's button has no
        // "ID" and so never matches, which means it has no effect until the ticks are gone.
        const bool pressedIsTicked = std::any_of(m_ticked.begin(), m_ticked.end(), [&](QTreeWidgetItem* row) {
            QPushButton* button = buttonOf(row);
            return button && !id.isEmpty() && button->property("ID").toString() == id;
        });
        if (!pressedIsTicked)
            return;
        for (QTreeWidgetItem* row : m_ticked) {
            if (QPushButton* button = buttonOf(row))
                apply(button);
        }
    } else {
        apply(pressed);
    }
    if (subLayer)
        return;
    // Looks for a top-level row whose state is not the new one; a single such row makes the header
    // show the mixed case.
    bool differ = false;
    for (QTreeWidgetItem* row : TopLevelRows()) {
        QPushButton* button = buttonOf(row);
        differ = differ || (button && (button->property(key).toInt() != 0) != next);
    }
    QPushButton* header = lock ? static_cast<QPushButton*>(m_ui->lockButton) : m_ui->visibilityButton;
    // Mixed rows give the header the open lock or the hidden icon. Just the icon changes: the
    // property, from which the next click on the header starts, keeps its value.
    if (differ) {
        header->setIcon(QIcon(lock ? kUnlockIcon : kHideIcon));
    } else {
        apply(header);
    }
    ZynLogDebug(QStringLiteral("Method ZynLayerManagement::%1 End").arg(what));
}

void ZynLayerManagement::on_lockButton_clicked()
{
    // Flips the header's own state and gives it to the ordinary rows, ticked or not, without
    // asking about the active layer. Rows of drawings are kept unlocked with their button
    // disabled.
    const bool locked = m_ui->lockButton->property("Lock").toInt() == 0;
    for (QTreeWidgetItem* row : TopLevelRows()) {
        ZynToolButton* lock = LockButtonOf(row);
        ZynToolButton* visibility = VisibilityButtonOf(row);
        if (!lock || !visibility)
            continue;
        const bool drawing
            = visibility->property("HasDxfModel").toBool() || visibility->property("HasSkpModel").toBool();
        setLock(lock, locked && !drawing);
        lock->setEnabled(!drawing);
    }
    // The header shows the state of the ordinary rows.
    m_ui->lockButton->setIcon(QIcon(locked ? kLockIcon : kUnlockIcon));
    m_ui->lockButton->setProperty("Lock", locked ? 1 : 0);
}

void ZynLayerManagement::on_visibilityButton_clicked()
{
    // Gives the flipped header state to the layer rows, drawings included. Sub-layer rows keep
    // their own state.
    const bool visible = m_ui->visibilityButton->property("Visibility").toInt() == 0;
    for (QTreeWidgetItem* row : TopLevelRows()) {
        if (ZynToolButton* button = VisibilityButtonOf(row))
            setVisibility(button, visible);
    }
    setVisibility(m_ui->visibilityButton, visible);
}

void ZynLayerManagement::UpdateHeaderButtons()
{
    // Both start as true and a single row can turn them off, so an empty tree shows the header as
    // locked and visible. One unlocked row, a drawing's included, is enough for the open lock.
    bool allLocked = true;
    bool allVisible = true;
    for (QTreeWidgetItem* row : TopLevelRows()) {
        ZynToolButton* lock = LockButtonOf(row);
        ZynToolButton* visibility = VisibilityButtonOf(row);
        allLocked = allLocked && lock && lock->property("Lock").toInt() != 0;
        allVisible = allVisible && visibility && visibility->property("Visibility").toInt() != 0;
    }
    setLock(m_ui->lockButton, allLocked);
    setVisibility(m_ui->visibilityButton, allVisible);
}

// Refreshes the header buttons, then sets the edit mark if a row differs from the selected memory.
// Lock and visibility are compared, not colour or name; memory entries without a row are skipped,
// and the first difference ends the search.
void ZynLayerManagement::UpdateHeaderStates()
{
    UpdateHeaderButtons();
    ZynLayerSnapshotManager* store = Store();
    const QString text = m_ui->comboBox->currentText();
    ZynLayerSnapshot* memory = store && text != kNoMemory ? store->GetSnapshot(text) : nullptr;
    if (!memory)
        return;
    for (const auto& entry : *memory) {
        QTreeWidgetItem* row = RowOfGuid(entry.first);
        if (!row)
            continue;
        const bool locked = LockButtonOf(row)->property("Lock").toInt() != 0;
        ZynToolButton* visibility = VisibilityButtonOf(row);
        const bool visible = visibility && visibility->property("Visibility").toInt() != 0;
        if (locked != entry.second->locked || visible != entry.second->visible) {
            MarkEdited();
            return;
        }
    }
}

// --- colour, names --------------------------------------------------------------------

void ZynLayerManagement::ColorSelected(const QColor&)
{
    auto* swatch = qobject_cast<ZynColourWidget*>(sender());
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItem* row : TopLevelRows()) {
        if (SwatchOf(row) == swatch)
            found = row;
    }
    // Both have to be tested: if the sender were not a swatch, the null pointer would match a
    // drawing's row, which has no swatch either.
    if (!swatch || !found)
        return;
    const QString guid = swatch->property("ID").toString();
    // Noted once per layer, so that SynchExistingLayers repaints it a single time however often
    // the colour was changed.
    if (swatch->color() != swatch->previousColor() && !m_colourChanged.contains(guid))
        m_colourChanged << guid;
    ZynToolButton* lock = LockButtonOf(found);
    if (lock && lock->property("Lock").toInt() != 0) {
        // A locked layer keeps its colour.
        swatch->setColor(swatch->previousColor());
        swatch->update();
        return;
    }
    MarkEdited();
}

void ZynLayerManagement::on_treeWidget_itemChanged(QTreeWidgetItem* item, int column)
{
    // Handles names of layer rows; changes in other columns or on sub-layers are ignored.
    if (!item || column != NameColumn || item->parent())
        return;
    // The user role holds the last accepted name, to which an empty or taken name falls back. If
    // the row "Wall" is edited to " Roof ", the result is "Roof", unless another row has that
    // exact name; then a warning comes and it stays "Wall".
    const QString accepted = item->data(NameColumn, Qt::UserRole).toString();
    const QString wanted = item->text(NameColumn).trimmed();
    const QList<QTreeWidgetItem*> rows = TopLevelRows();
    const bool taken = std::any_of(rows.begin(), rows.end(),
        [&](QTreeWidgetItem* row) { return row != item && row->text(NameColumn) == wanted; });
    QString result = wanted;
    if (wanted.isEmpty()) {
        result = accepted;
    } else if (taken) {
        warn(kNameExists);
        result = accepted;
    }
    // Writing the result back would emit itemChanged again and re-enter this slot.
    const QSignalBlocker blocker(m_ui->treeWidget);
    item->setText(NameColumn, result);
    item->setData(NameColumn, Qt::UserRole, result);
    if (result != accepted)
        MarkEdited();
}

void ZynLayerManagement::on_treeWidget_itemClicked(QTreeWidgetItem*, int) { }

void ZynLayerManagement::on_treeWidget_itemExpanded(QTreeWidgetItem*)
{
    AdjustColorLabelWidth();
}

void ZynLayerManagement::on_treeWidget_itemCollapsed(QTreeWidgetItem*)
{
    AdjustColorLabelWidth();
}

// --- apply --------------------------------------------------------------------------

void ZynLayerManagement::SynchExistingLayers()
{
    // Writes the rows to the layers in a fixed order: update or create a layer per row, delete the
    // removed layers, give out the postponed names, then set the current layer and repaint.
    // Objects are moved in the first step, so that deleting a merged layer does not take them
    // along.
    ZynLogDebug(
        QStringLiteral("Syncing existing layers... Method ZynLayerManagement::SynchExistingLayers Start"));
    if (!m_layers) {
        ZynLogDebug(QStringLiteral("Method ZynLayerManagement::SynchExistingLayers End"));
        return;
    }
    // From here to the end RemoveLayer ignores calls, so removals reported back by the layer
    // manager leave the rows alone. A return added in between would have to reset the flag, or
    // later deletions in the window would do nothing.
    m_applying = true;
    // Changes made here are not undone one by one.
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    // Lives until the method returns, so it covers the renames and deletions at the end too.
    const ZynActionRecordingBlocker blocker(project ? project->GetActionExecution() : nullptr);
    ZynLayerManager* layers = m_layers;
    const QStringList removed = m_removed; // the store's callbacks may add to the list
    // Row names are unique, so a wanted name that another layer holds is freed
    // later in this batch (its layer is removed or renamed): take a
    // provisional name now and the wanted one at the end.
    auto heldByAnother = [&](const std::string& name, const ZynLayer* own) {
        // If layers A and B swap names, A's layer finds "B" held and takes a unique provisional
        // name, which frees "A" for the second layer; the first gets "B" at the end. For a new row
        // own is null, so whichever layer holds the name counts.
        const ZynLayer* holder = layers->GetLayerByName(name);
        return holder && holder != own;
    };
    QList<QPair<QString, std::string>> finalNames; // layers given a provisional name
    QSet<QString> refusedObjects; // objects listed on rows whose layer could not be made
    bool refused = false;
    QString currentGuid;
    // Name handed to CreateLayer along with the description: the current layer for the first row,
    // afterwards the layer of the row before it that has one.
    std::string previousLayer = layers->GetCurrentLayerName();
    QTreeWidgetItem* currentRow = CurrentTopLevelRow();
    for (QTreeWidgetItem* row : TopLevelRows()) {
        ZynToolButton* lockButton = LockButtonOf(row);
        ZynToolButton* visibilityButton = VisibilityButtonOf(row);
        if (!lockButton || !visibilityButton)
            continue;
        const QStringList objects = visibilityButton->property("ObjectList").toStringList();
        const std::string name = row->text(NameColumn).toStdString();
        const bool locked = lockButton->property("Lock").toInt() != 0;
        const bool visible = visibilityButton->property("Visibility").toInt() != 0;
        ZynColourWidget* swatch = SwatchOf(row);
        // Looked up by GUID, so a renamed row still finds its layer. Null means the row was added
        // in this window.
        ZynLayer* layer = layers->GetLayerByGuid(lockButton->property("ID").toString());
        const bool provisional = heldByAnother(name, layer);
        const std::string givenName = provisional ? layers->GetUniqueLayerName(name) : name;
        if (layer) {
            if (layer->GetName() != name)
                layers->RenameLayer(layer, givenName);
        } else {
            ZynLayerDescription description;
            description.name = givenName;
            description.kind = ZynLayerDescription::Plain;
            description.visible = visible;
            description.locked = locked;
            if (swatch) {
                // Turns the 8-bit swatch colour back into the 0 to 1 range; a red of 194 becomes
                // about 0.761.
                const QColor c = swatch->color();
                const double rgba[4]
                    = { c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0, c.alpha() / 255.0 };
                std::copy(rgba, rgba + 4, description.colour);
                description.hasColour = true;
            }
            layer = layers->CreateLayer(description, previousLayer);
            // The row is skipped, but its objects are remembered: the layers they are still on
            // must survive the removal step below. previousLayer keeps the last layer that exists.
            if (!layer) {
                refused = true;
                for (const QString& id : objects)
                    refusedObjects.insert(id);
                continue;
            }
        }
        // Kept by GUID, since the layer's name is going to change again.
        if (provisional && layer->GetName() != name)
            finalNames.append({ layer->GetGUID(), name });
        // Moves the listed objects that are now on another layer, which is how a merge takes
        // effect. Ids that no longer find an object, or whose object is on this layer already, are
        // passed over.
        for (const QString& id : objects) {
            ZynObject* object = layers->GetObject(id);
            if (object && object->GetLayer() && object->GetLayer() != layer)
                layers->MoveObjectToLayer(object, object->GetLayer(), layer);
        }
        if (swatch && !layer->IsDXFLayer() && !layer->IsSKPLayer())
            layers->SetLayerColour(layer, swatch->color());
        // These calls take no target state, so they are made just when row and layer differ;
        // otherwise they would undo what the row shows. The prediction is told about a layer only
        // when something changed.
        if (locked != layer->IsLocked()) {
            layers->ToggleLayerLock(layer->GetName(), false, false, std::string());
            emit ClearPredictionOnLayerChange(layer->GetName());
        }
        if (visible != layer->IsVisible()) {
            layers->ToggleLayerVisibility(layer->GetName(), false, false, std::string());
            emit ClearPredictionOnLayerChange(layer->GetName());
        }
        // Taken here because a new row's layer, and with it the GUID, exists only from this point
        // on.
        if (row == currentRow)
            currentGuid = layer->GetGUID();
        auto childState = [this, row](int i, const char* key) {
            auto* button = qobject_cast<QPushButton*>(m_ui->treeWidget->itemWidget(
                row->child(i), key == std::string("Lock") ? LockColumn : VisibilityColumn));
            return button && button->property(key).toInt() != 0;
        };
        // Sub-layers go through the manager so that the drawing follows; their locks stay.
        auto wantedStates = [&](auto table) {
            // The table is a copy, so the manager's own table stays as it is until the call below
            // hands over the new states. Entries are matched to child rows by position, and
            // entries beyond the last child keep their visibility.
            int i = 0;
            for (auto& entry : table) {
                if (i >= row->childCount())
                    break;
                entry.second.visible = childState(i++, "Visibility");
            }
            return table;
        };
        if (layer->IsDXFLayer() && layers->GetDXFLayerTable())
            layers->ApplyDXFSubLayerStates(layer->GetName(), wantedStates(*layers->GetDXFLayerTable()));
        if (layer->IsSKPLayer() && layers->GetSKPLayerTable())
            layers->ApplySKPSubLayerStates(layer->GetName(), wantedStates(*layers->GetSKPLayerTable()));
        previousLayer = layer->GetName();
    }
    if (refused)
        warn(QStringLiteral("Layer could not be created: a project holds at most 100 layers"));
    for (const QString& guid : removed) {
        ZynLayer* layer = layers->GetLayerByGuid(guid);
        // The row had no layer yet, or the layer is already gone.
        if (!layer)
            continue;
        // A layer whose objects were to move to a layer that could not be made keeps them.
        const std::vector<QString> ids = layer->GetObjectIds();
        if (std::any_of(
                ids.begin(), ids.end(), [&](const QString& id) { return refusedObjects.contains(id); }))
            continue;
        const std::string name = layer->GetName();
        emit ClearPredictionOnLayerChange(name);
        layer->SetLocked(false);
        layers->RemoveLayer(name);
    }
    // Runs after the removals, when the wanted names have been freed by deleted or renamed layers.
    for (const auto& pending : finalNames) {
        if (ZynLayer* layer = layers->GetLayerByGuid(pending.first))
            layers->RenameLayer(layer, pending.second);
    }
    const bool colourByLayer = project ? project->GetSettings()->showLayerColour : true;
    if (project)
        project->SetModified(true);
    // By GUID: a final name may have been refused.
    if (ZynLayer* current = layers->GetLayerByGuid(currentGuid))
        layers->SetCurrentLayerByName(current->GetName(), colourByLayer);
    // Comes after the final names have been given, because RepaintLayer takes the layer's name.
    for (const QString& guid : m_colourChanged) {
        if (ZynLayer* layer = layers->GetLayerByGuid(guid))
            layers->RepaintLayer(layer->GetName());
    }
    layers->SetCreatedLayerCounter(m_counter);
    m_colourChanged.clear();
    m_applying = false;
    ZynLogDebug(QStringLiteral("Method ZynLayerManagement::SynchExistingLayers End"));
}

void ZynLayerManagement::Confirm()
{
    // Held to the end of the method, so it spans the changes to the layers as well as the signals
    // sent after them.
    const ZynRenderBatch batch;
    SynchExistingLayers();
    emit RenderObject(false);
    emit SynchInventory();
    UncheckAllRows();
    close();
}

void ZynLayerManagement::on_okButton_clicked()
{
    Confirm();
}

void ZynLayerManagement::on_cancelButton_clicked()
{
    // Throws away the rows with their edits; nothing is written to the layers. The tree stays
    // empty until layers are added to it again.
    UncheckAllRows();
    ResetView();
    close();
}

void ZynLayerManagement::keyPressEvent(QKeyEvent* event)
{
    // X11 reports the keypad flag with Return and Enter; it is not a modifier here.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Return confirms without a modifier and Enter confirms together with Shift. Plain Enter on
    // the keypad, or Return with Shift, goes on to the base class and does not apply the rows.
    const bool confirm = (event->key() == Qt::Key_Return && modifiers == Qt::NoModifier)
        || (event->key() == Qt::Key_Enter && modifiers == Qt::ShiftModifier);
    if (confirm && ZynProjectManager::GetInstance()->GetActiveProject()) {
        Confirm();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Passes both keys to keyPressEvent and reports them as handled, so the button does not see them
// even when the key does not confirm. Other events take the normal path.
bool ZynLayerManagement::eventFilter(QObject* watched, QEvent* event)
{
    // The focused OK button would click on any Return or Enter; the window's rule decides.
    if (watched == m_ui->okButton && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            keyPressEvent(key);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void ZynLayerManagement::closeEvent(QCloseEvent* event)
{
    ZynHideOnClose(this, event);
}

// --- layer memories ---------------------------------------------------------------------

void ZynLayerManagement::AddSnapshotName(const QString& name)
{
    m_ui->comboBox->addItem(name);
}

void ZynLayerManagement::ShowCurrentSnapshot(const QString& name)
{
    m_ui->comboBox->setCurrentText(name);
    SetHeaderName(QStringLiteral("Name[") + name + QLatin1Char(']'));
}

void ZynLayerManagement::ResetSnapshotList()
{
    // With the signals blocked, refilling the list does not run onSnapshotSelection, which would
    // change the store's current memory.
    const QSignalBlocker blocker(m_ui->comboBox);
    m_ui->comboBox->clear();
    m_ui->comboBox->addItem(kNoMemory);
    m_ui->comboBox->setCurrentIndex(0);
}

void ZynLayerManagement::ApplyApplicationMode()
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project)
        return;
    // The memory controls are visible for an application mode of 1 or less and hidden above that.
    // Without an active project they stay as they are.
    const bool shown = project->GetSettings()->applicationMode <= 1;
    for (QWidget* widget :
        std::initializer_list<QWidget*> { m_ui->newSnapshotButton, m_ui->updateSnapshotButton,
            m_ui->recallButton, m_ui->deleteSnapshotButton, m_ui->renameMemoryBtn, m_ui->comboBox })
        widget->setVisible(shown);
}

void ZynLayerManagement::EnableSnapshotButtons(bool enable)
{
    for (QWidget* widget : std::initializer_list<QWidget*> { m_ui->updateSnapshotButton, m_ui->recallButton,
             m_ui->deleteSnapshotButton, m_ui->renameMemoryBtn })
        widget->setEnabled(enable);
    // Remembered so that onSnapshotSelection touches the buttons only when their state has to
    // change.
    m_memoryButtonsEnabled = enable;
}

// Selecting a memory enables its buttons and tells the store, but leaves the rows as they are;
// they change on recall. The store is also told when the entry for no memory is chosen.
void ZynLayerManagement::onSnapshotSelection(const QString& text)
{
    m_memorySelected = text != kNoMemory;
    if (!m_memorySelected)
        SetHeaderName(QStringLiteral("Name"));
    if (m_memorySelected != m_memoryButtonsEnabled)
        EnableSnapshotButtons(m_memorySelected);
    if (ZynLayerSnapshotManager* store = Store())
        store->SetCurrentSnapshot(text);
}

// Copies what the row shows, so edits that were not applied yet go into the memory as well. A row
// without a swatch leaves the entry's colour unchanged.
void ZynLayerManagement::StoreRowState(ZynLayerState& entry, QTreeWidgetItem* row) const
{
    if (ZynColourWidget* swatch = SwatchOf(row)) {
        const QColor c = swatch->color();
        entry.colour[0] = c.red() / 255.0;
        entry.colour[1] = c.green() / 255.0;
        entry.colour[2] = c.blue() / 255.0;
        entry.colour[3] = c.alpha() / 255.0;
    }
    ZynToolButton* lock = LockButtonOf(row);
    ZynToolButton* visibility = VisibilityButtonOf(row);
    entry.guid = visibility ? visibility->property("ID").toString() : QString();
    entry.name = row->text(NameColumn);
    entry.locked = lock && lock->property("Lock").toInt() != 0;
    entry.visible = visibility && visibility->property("Visibility").toInt() != 0;
    // Which sub-layer table is filled depends on the row's name containing "DXF" or "SKP", not on
    // the properties of its buttons. RestoreRowState goes by the stored name in the same way.
    if (row->childCount() > 0) {
        if (entry.name.contains(QLatin1String("DXF")))
            storeChildren(entry.dxfSubLayers, row, m_ui->treeWidget);
        if (entry.name.contains(QLatin1String("SKP")))
            storeChildren(entry.skpSubLayers, row, m_ui->treeWidget);
    }
}

// Sets the row's widgets from a stored entry, while the layer follows when the rows are applied.
// The name is left to the caller, which has to check it against the other rows.
void ZynLayerManagement::RestoreRowState(QTreeWidgetItem* row, const ZynLayerState& entry)
{
    if (ZynColourWidget* swatch = SwatchOf(row)) {
        swatch->setColor(colourOf(entry.colour));
        swatch->update();
    }
    if (ZynToolButton* visibility = VisibilityButtonOf(row))
        setVisibility(visibility, entry.visible);
    if (ZynToolButton* lock = LockButtonOf(row))
        setLock(lock, entry.locked);
    if (row->childCount() > 0) {
        if (!entry.dxfSubLayers.empty() && entry.name.contains(QLatin1String("DXF")))
            restoreChildren(entry.dxfSubLayers, row, m_ui->treeWidget);
        if (!entry.skpSubLayers.empty() && entry.name.contains(QLatin1String("SKP")))
            restoreChildren(entry.skpSubLayers, row, m_ui->treeWidget);
    }
}

void ZynLayerManagement::on_newSnapshotButton_clicked()
{
    ZynLayerSnapshotManager* store = Store();
    if (!store || store->GetSnapshotCount() >= kMaxMemories)
        return;
    // Raised before the name is requested, so that the name is formed with the new count.
    store->IncrementCounter();
    const QString name = store->GetNextSnapshotName().trimmed();
    SetHeaderName(QStringLiteral("Name[") + name + QLatin1Char(']'));
    m_currentMemory = name;
    if (!store->CreateSnapshot(name))
        return;
    // AddLayerState takes no memory name, so the new memory has to be the store's current one
    // before the rows are added.
    store->SetCurrentSnapshot(name);
    for (QTreeWidgetItem* row : TopLevelRows()) {
        ZynLayerState entry;
        StoreRowState(entry, row);
        store->AddLayerState(entry);
    }
    // A combo box that is not editable selects only text it already lists; a new memory's entry
    // gets there through AddSnapshotName.
    m_ui->comboBox->setCurrentText(name);
}

void ZynLayerManagement::on_updateSnapshotButton_clicked()
{
    if (!Ask(
            QStringLiteral("Are you sure you want to update the selected layer memory with the current layer "
                           "settings?"),
            QStringLiteral("Update LayerMemory")))
        return;
    const QString text = m_ui->comboBox->currentText();
    if (text == kNoMemory)
        return;
    SetHeaderName(QStringLiteral("Name[") + text + QLatin1Char(']'));
    m_currentMemory = text;
    ZynLayerSnapshotManager* store = Store();
    ZynLayerSnapshot* memory = store ? store->GetSnapshot(text) : nullptr;
    if (!memory)
        return;
    // Goes through the memory's own entries, so a row added after the memory was made is not taken
    // up, and an entry whose row is gone keeps its old values.
    for (auto& entry : *memory) {
        if (QTreeWidgetItem* row = RowOfGuid(entry.first))
            StoreRowState(*entry.second, row);
    }
}

void ZynLayerManagement::on_recallButton_clicked()
{
    if (!Ask(QStringLiteral("Are you sure want to recall the selected layer memory?"), QString()))
        return;
    const QString text = m_ui->comboBox->currentText();
    if (text == kNoMemory)
        return;
    SetHeaderName(QStringLiteral("Name[") + text + QLatin1Char(']'));
    ZynLayerSnapshotManager* store = Store();
    ZynLayerSnapshot* memory = store ? store->GetSnapshot(text) : nullptr;
    if (!memory)
        return;
    m_currentMemory = text;
    bool refused = false;
    {
        // Names are written here, not through the row-name check, so that a
        // refusal keeps that row's own name.
        const QSignalBlocker blocker(m_ui->treeWidget);
        // Entries are matched to rows by GUID, so a row renamed since then is still found. Rows
        // unknown to the memory keep their state.
        for (const auto& entry : *memory) {
            QTreeWidgetItem* row = RowOfGuid(entry.first);
            if (!row)
                continue;
            RestoreRowState(row, *entry.second);
            const QString name = entry.second->name.trimmed();
            if (name.isEmpty() || name == row->text(NameColumn))
                continue;
            const QList<QTreeWidgetItem*> rows = TopLevelRows();
            // Checked against the names as they stand at this point, including those restored by
            // earlier entries. If another row still holds the stored name, this row keeps its own,
            // while its colour, lock and visibility have been restored already.
            const bool taken = std::any_of(rows.begin(), rows.end(),
                [&](QTreeWidgetItem* other) { return other != row && other->text(NameColumn) == name; });
            if (taken) {
                refused = true;
                continue;
            }
            row->setText(NameColumn, name);
            row->setData(NameColumn, Qt::UserRole, name);
        }
    }
    // One message for the whole recall, however many names were refused.
    if (refused)
        warn(kNameExists);
    // The row buttons were set directly and not pressed, so the header has to be brought into line
    // here.
    UpdateHeaderButtons();
    update();
}

void ZynLayerManagement::on_deleteSnapshotButton_clicked()
{
    if (!Ask(QStringLiteral("Are you sure want to delete the selected layer memory?"), QString()))
        return;
    QComboBox* combo = m_ui->comboBox;
    if (combo->count() <= 1 || combo->currentText() == kNoMemory)
        return;
    // Index and name are read before the selection moves, as both would then belong to another
    // entry.
    const int index = combo->currentIndex();
    const QString name = combo->currentText();
    // Selects the next entry first, so that the one being removed is no longer current. The step
    // wraps around: with three entries and index 2 it goes to (2 + 1) % 3 = 0.
    combo->setCurrentIndex((index + 1) % combo->count());
    combo->removeItem(index);
    if (ZynLayerSnapshotManager* store = Store())
        store->DeleteSnapshot(name);
    if (combo->count() > 1)
        combo->setCurrentIndex(0);
    // Set last, because returning to the first entry runs onSnapshotSelection, which writes the
    // plain "Name".
    SetHeaderName(QStringLiteral("Name (*)"));
}

void ZynLayerManagement::on_renameMemoryBtn_clicked()
{
    // Index 0 is the entry for no memory and -1 means nothing is selected; neither can be renamed.
    if (m_ui->comboBox->currentIndex() <= 0)
        return;
    // Set up on first use and kept. Connecting again on each call would run the handler several
    // times for one rename.
    if (!m_rename) {
        m_rename = ZynRename::GetInstance();
        m_rename->setWindowFlags(m_rename->windowFlags() | Qt::FramelessWindowHint);
        m_rename->setAttribute(Qt::WA_TranslucentBackground);
        connect(m_rename, &ZynRename::renameOpSuccess, this,
            [this](const QString& name, ZYN_CUSTOM_RENAME_POP_UP kind, const QString&) {
                // The popup's signal carries the kind of rename, and other kinds are not meant for
                // this window.
                if (kind == ZYN_RENAME_LAYER_MEMORY)
                    OnRenameMemorySuccess(name, kind);
            });
    }
    m_rename->ShowPopup(ZYN_RENAME_LAYER_MEMORY, m_ui->comboBox->currentText(), QString(), nullptr);
}

void ZynLayerManagement::OnRenameMemorySuccess(const QString& newName, ZYN_CUSTOM_RENAME_POP_UP)
{
    QComboBox* combo = m_ui->comboBox;
    if (combo->currentIndex() <= 0)
        return;
    const QString old = combo->currentText().trimmed();
    ZynLayerSnapshotManager* store = Store();
    if (!store)
        return;
    auto closePopup = [this] {
        if (m_rename)
            m_rename->close();
    };
    // An unchanged name needs no call to the store.
    if (newName == old) {
        closePopup();
        return;
    }
    // An empty name leaves the popup open, so the user can go on typing.
    if (newName.isEmpty())
        return;
    // The store decides first. If it refuses, the list and the caption keep the old name, so they
    // stay in step with the store.
    if (!store->RenameSnapshot(old, newName)) {
        closePopup();
        return;
    }
    const int index = combo->currentIndex();
    {
        // Changing the current entry's text would emit currentTextChanged; the selection handler
        // is instead called once, explicitly, below.
        const QSignalBlocker blocker(combo);
        combo->setItemText(index, newName);
    }
    onSnapshotSelection(newName);
    // The caption follows the new name when the renamed memory is the one last created, updated or
    // recalled here.
    if (old == m_currentMemory) {
        m_currentMemory = newName;
        SetHeaderName(QStringLiteral("Name[") + newName + QLatin1Char(']'));
    }
    closePopup();
}
