// The table item delegates driven through real persistent editors of a table
// view over a settings model: what each editor shows, what a commit writes
// and which signals follow.
#include "main/ZynItemDelegates.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using Flag = ZynSettingsModel::Flag;
using Flags = ZynSettingsModel::Flags;

// Most tests follow one pattern: set a delegate on a column, fill the model's roles, open the
// persistent editor, act on it, then compare the model and the spied signals. The delegate has to
// be set before the editor is opened, since it is the delegate that creates it.
class TestDelegates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void comboVariedCell();
    void comboRefusedPickRestoresMultiple();
    void comboFlags_data();
    void comboFlags();
    void spinRanges();
    void spinArrowReleaseAndWheelCommit();
    void uneditedCommitWritesNothing_data();
    void uneditedCommitWritesNothing();
    void comboPickOfStandInRowWrites();
    void switchCell();
    void multiAssignButtonKeepsCreationIndex();
    void tabAndBacktab();
    void imageSquare();
};

namespace {

// A one-row view whose model cells hold the given values.
struct Table
{
    explicit Table(int columns)
        : model(columns)
    {
        model.setRowCount(1);
        view.setModel(&model);
        view.resize(600, 200);
    }

    // Returns the editor that the view now owns, or null if the delegate made none. The callers
    // cast it to the widget class they expect.
    QWidget* open(int row, int column)
    {
        const QModelIndex index = model.index(row, column);
        view.openPersistentEditor(index);
        return view.indexWidget(index);
    }

    // Declared before the view, so it is built first and destroyed last, and the view never holds
    // a dead model.
    ZynSettingsModel model;
    QTableView view;
};

QStringList ItemTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// A splay cell of the element tables: options 1 and 2.5 with a degree sign.
ComboDelegate* SplayDelegate(Table& table, const QVariant& value, Flags flags)
{
    // The view does not take ownership of a delegate set on it, so the delegate is made its child
    // and goes with the table.
    auto* delegate = new ComboDelegate(&table.view);
    delegate->setSuffix(QStringLiteral("°"));
    table.view.setItemDelegateForColumn(0, delegate);
    const QModelIndex index = table.model.index(0, 0);
    // The options are stored as bare numbers. The degree sign comes from the delegate's suffix and
    // is not part of what a pick writes.
    table.model.setData(index, QVariantList { 1, 2.5 }, ZynSettingsModel::Options);
    table.model.setData(index, value, Qt::EditRole);
    table.model.setData(index, QVariant::fromValue(flags), ZynSettingsModel::EditorFlags);
    return delegate;
}

// Sends one wheel notch upwards, 120 in Qt's units, straight to the widget. The event is delivered
// before the call returns, but what the widget queues in response is not.
void SendWheel(QWidget* widget)
{
    const QPoint centre = widget->rect().center();
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// Keyboard focus only takes effect in an active window, so tests that move focus call this first.
// The QVERIFY leaves only this helper when it fails, and the calling test runs on with the failure
// recorded.
void ActivateWindow(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

void TestDelegates::initTestCase()
{
    // Registers the images by hand, as Qt requires for resources that sit in a static library.
    // switchCell() expects icons that really load.
    Q_INIT_RESOURCE(TarvekImages);
}

// "Multiple" leads a varied cell; committing it writes nothing; picking an
// option writes its bare value, clears Varied and reports the picked row.
void TestDelegates::comboVariedCell()
{
    Table table(1);
    ComboDelegate* delegate = SplayDelegate(table, 1, Flag::Editable | Flag::Varied);
    QSignalSpy changed(delegate, &ComboDelegate::valueChanged);
    // Made after SplayDelegate has filled the cell, so the set-up writes are not counted.
    QSignalSpy modelChanged(&table.model, &QAbstractItemModel::dataChanged);
    auto* combo = qobject_cast<ZynCustomComboBox*>(table.open(0, 0));
    QVERIFY(combo);
    QCOMPARE(ItemTexts(combo), (QStringList { "Multiple", "1°", "2.5°" }));
    QCOMPARE(combo->currentIndex(), 0);
    // The leading row carries no data, which tells it apart from a real option. It also shifts the
    // options down by one, so 2.5 sits at row 2.
    QVERIFY(!combo->itemData(0).isValid());
    QCOMPARE(combo->itemData(2), QVariant(2.5));

    // Emitted by hand to commit without any pick, as happens when an editor is merely left.
    emit delegate->commitData(combo);
    QCOMPARE(modelChanged.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(combo->currentText(), QStringLiteral("Multiple"));

    QTest::keyClick(combo, Qt::Key_End); // activates "2.5°"
    const QModelIndex index = table.model.index(0, 0);
    QCOMPARE(index.data(Qt::EditRole), QVariant(2.5));
    // Varied is 8 and Editable is 4, so the cell goes from 12 to 4: only Varied is cleared.
    QCOMPARE(int(ZynCellEditorFlags(index)), 4);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), index);
    QCOMPARE(changed.at(0).at(1), QVariant(2.5));
    // The reported row is counted while "Multiple" still leads the list. Once that row is gone,
    // 2.5 sits at row 1, so a slot must not use this number on the rebuilt list.
    QCOMPARE(changed.at(0).at(2).toInt(), 2);
    QCOMPARE(ItemTexts(combo), (QStringList { "1°", "2.5°" }));
    QCOMPARE(combo->currentText(), QStringLiteral("2.5°"));
}

// Picking the value the varied cell already holds is refused by the model.
void TestDelegates::comboRefusedPickRestoresMultiple()
{
    Table table(1);
    ComboDelegate* delegate = SplayDelegate(table, 2.5, Flag::Editable | Flag::Varied);
    QSignalSpy changed(delegate, &ComboDelegate::valueChanged);
    auto* combo = qobject_cast<ZynCustomComboBox*>(table.open(0, 0));
    // The combo itself has already moved to "2.5°" when the write is refused. With no change in
    // the model to refresh the editor, it still has to end up on "Multiple" again, with all three
    // rows and the Varied flag kept.
    QTest::keyClick(combo, Qt::Key_End);
    QCOMPARE(changed.count(), 0);
    QVERIFY(ZynCellEditorFlags(table.model.index(0, 0)).testFlag(Flag::Varied));
    QCOMPARE(combo->currentText(), QStringLiteral("Multiple"));
    QCOMPARE(combo->count(), 3);
}

void TestDelegates::comboFlags_data()
{
    QTest::addColumn<QVariant>("flags");
    QTest::addColumn<int>("read");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("multiple");
    // 22 is 16 + 4 + 2, and the next row's 6 is the same without the 16. That bit disables the
    // editor here but not in the last row, where it stands alone, so a plain test for 16 would be
    // wrong.
    QTest::newRow("readonly") << QVariant(22) << 22 << false << false;
    QTest::newRow("hidden and editable") << QVariant(6) << 6 << true << false;
    // Flags that cannot be read as a number count as 0, which leaves the editor enabled.
    QTest::newRow("not a number") << QVariant("x") << 0 << true << false;
    QTest::newRow("flags type, varied") << QVariant::fromValue(Flags(Flag::Varied)) << 8 << true << true;
    QTest::newRow("16 alone is not readonly") << QVariant(16) << 16 << true << false;
}

// Flags of any type, read as the view and the delegates read them.
void TestDelegates::comboFlags()
{
    QFETCH(QVariant, flags);
    QFETCH(int, read);
    QFETCH(bool, enabled);
    QFETCH(bool, multiple);
    QCOMPARE(int(ZynCellEditorFlags(flags)), read);

    // A standard item model keeps the flags in whatever type they were set, so the delegate has to
    // cope with an int, a string or the flags type itself.
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QVariantList { 1, 2.5 }, ZynSettingsModel::Options);
    model.setData(model.index(0, 0), 1, Qt::EditRole);
    model.setData(model.index(0, 0), flags, ZynSettingsModel::EditorFlags);
    QTableView view;
    view.setModel(&model);
    ComboDelegate delegate;
    view.setItemDelegate(&delegate);
    view.openPersistentEditor(model.index(0, 0));
    auto* combo = qobject_cast<QComboBox*>(view.indexWidget(model.index(0, 0)));
    QCOMPARE(combo->isEnabled(), enabled);
    QCOMPARE(combo->itemText(0) == "Multiple", multiple);
    // Holds in each row: either "Multiple" leads the list, or the value 1 matches the first
    // option.
    QCOMPARE(combo->currentIndex(), 0);
}

// Limits from the cell, else the delegate, else the defaults; integer cells
// truncate toward zero.
void TestDelegates::spinRanges()
{
    Table table(4);
    auto* plain = new SpinBoxDelegate(&table.view);
    auto* decimal = new DoubleSpinBoxDelegate(&table.view);
    auto* limited = new SpinBoxDelegate(&table.view);
    limited->setMaximum(150);
    limited->setMinimum(-50);
    table.view.setItemDelegateForColumn(0, plain);
    table.view.setItemDelegateForColumn(1, decimal);
    table.view.setItemDelegateForColumn(2, limited);
    table.view.setItemDelegateForColumn(3, limited);
    table.model.setData(table.model.index(0, 0), 2.7);
    table.model.setData(table.model.index(0, 1), 2.75);
    // The cell sets only a maximum. Its 1000 overrides the delegate's 150, while the minimum still
    // falls back to the delegate's -50. The value 999 would be clamped to 150 if the cell's limit
    // were ignored.
    table.model.setData(
        table.model.index(0, 2), QVariantHash { { "Maximum", 1000 } }, ZynSettingsModel::Configuration);
    table.model.setData(table.model.index(0, 2), 999);
    // Needs the delegate's minimum of -50, because the default minimum of 0 would clamp it.
    // Truncation gives -2 where rounding down would give -3.
    table.model.setData(table.model.index(0, 3), -2.7);

    auto* intBox = qobject_cast<QSpinBox*>(table.open(0, 0));
    QCOMPARE(intBox->minimum(), 0);
    QCOMPARE(intBox->maximum(), 99);
    QCOMPARE(intBox->value(), 2);
    QCOMPARE(intBox->buttonSymbols(), QAbstractSpinBox::NoButtons);

    auto* doubleBox = qobject_cast<ZynDoubleSpinBox*>(table.open(0, 1));
    QVERIFY(doubleBox);
    QCOMPARE(doubleBox->minimum(), 0.0);
    QCOMPARE(doubleBox->maximum(), 99.9);
    QCOMPARE(doubleBox->decimals(), 1);
    QCOMPARE(doubleBox->singleStep(), 1.0);

    auto* overridden = qobject_cast<QSpinBox*>(table.open(0, 2));
    QCOMPARE(overridden->maximum(), 1000);
    QCOMPARE(overridden->minimum(), -50);
    QCOMPARE(overridden->value(), 999);
    QCOMPARE(qobject_cast<QSpinBox*>(table.open(0, 3))->value(), -2);

    // Geometry: cell width minus 8, centred, editor height.
    table.view.setColumnWidth(0, 100);
    table.view.show();
    // The editors get their final geometry when the view is laid out, so it has to be on screen
    // before they are measured.
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    // Measured rather than taken as 100, because the grid line takes a pixel of the column.
    const QRect cell = table.view.visualRect(table.model.index(0, 0));
    QCOMPARE(intBox->width(), cell.width() - 8);
    QCOMPARE(intBox->height(), 28);
    QCOMPARE(intBox->geometry().center(), cell.center());
}

// An arrow release commits the stepped value at once; the wheel commits the
// value it stepped to, not the one before.
void TestDelegates::spinArrowReleaseAndWheelCommit()
{
    Table table(1);
    auto* delegate = new DoubleSpinBoxDelegate(&table.view);
    table.view.setItemDelegateForColumn(0, delegate);
    table.model.setData(table.model.index(0, 0), 5.0);
    QSignalSpy changed(delegate, &DoubleSpinBoxDelegate::valueChanged);
    auto* spinBox = qobject_cast<ZynDoubleSpinBox*>(table.open(0, 0));
    ActivateWindow(table.view);
    spinBox->setFocus();

    // keyClick sends a press and a release. The press steps from 5 to 6 and the release commits,
    // so the model can be compared at once, with no focus change.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(table.model.index(0, 0).data(Qt::EditRole), QVariant(6.0));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(1).toDouble(), 6.0);

    SendWheel(spinBox);
    QCOMPARE(spinBox->value(), 7.0);
    // The spin box shows 7 right away, but the commit may come later through the event loop, so
    // the model is polled. The old value 6 here would mean that the commit ran ahead of the step.
    QTRY_COMPARE(table.model.index(0, 0).data(Qt::EditRole), QVariant(7.0));
    QCOMPARE(changed.count(), 2);
}

// In these rows the editor cannot show the stored value faithfully, so writing back what it shows
// would change the cell. For example, 2.7 would become 2, and 120 would become 99.9, the default
// maximum.
void TestDelegates::uneditedCommitWritesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("options");
    QTest::addColumn<QString>("action");
    const QVariant splay = QVariantList { 1, 2.5 };
    // A combo shows row 0 for a value matching no option, or nothing at all.
    QTest::newRow("combo, no match, Tab") << "combo" << QVariant(3) << splay << "tab";
    // Without options the combo has no row to show, so its commit has no value to offer in place
    // of the 3.
    QTest::newRow("combo, no options, focus loss") << "combo" << QVariant(3) << QVariant() << "focus";
    // Spin boxes show the value truncated, rounded or clamped.
    QTest::newRow("integer 2.7, focus loss") << "int" << QVariant(2.7) << QVariant() << "focus";
    QTest::newRow("decimal 2.75, Tab") << "double" << QVariant(2.75) << QVariant() << "tab";
    QTest::newRow("decimal 120, focus loss") << "double" << QVariant(120.0) << QVariant() << "focus";
    QTest::newRow("decimal 120, wheel unfocused") << "double" << QVariant(120.0) << QVariant() << "wheel";
    // A swatch shows no colour for a value that is none.
    QTest::newRow("colour \"foo\", focus loss") << "colour" << QVariant("foo") << QVariant() << "focus";
}

// Leaving or scrolling over an editor the user did not change keeps the
// cell's value, whatever the editor shows of it.
void TestDelegates::uneditedCommitWritesNothing()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(QVariant, options);
    QFETCH(QString, action);
    Table table(2);
    QAbstractItemDelegate* delegate = nullptr;
    if (kind == "combo")
        delegate = new ComboDelegate(&table.view);
    else if (kind == "int")
        delegate = new SpinBoxDelegate(&table.view);
    else if (kind == "double")
        delegate = new DoubleSpinBoxDelegate(&table.view);
    else
        delegate = new ColourDelegate(&table.view);
    table.view.setItemDelegateForColumn(0, delegate);
    const QModelIndex index = table.model.index(0, 0);
    table.model.setData(index, options, ZynSettingsModel::Options);
    table.model.setData(index, value, Qt::EditRole);
    QSignalSpy commits(delegate, &QAbstractItemDelegate::commitData);
    // Unlike the commits spy, this one is never cleared, so opening the editor and moving the
    // focus must not write either.
    QSignalSpy written(&table.model, &QAbstractItemModel::dataChanged);
    QWidget* editor = table.open(0, 0);
    QVERIFY(editor);
    // Focus outside the cells: the view would hand it to the current editor.
    auto* elsewhere = new QLineEdit(&table.view);
    ActivateWindow(table.view);
    elsewhere->setFocus();
    QVERIFY(!editor->hasFocus());
    // Activating the window and moving the focus may already have caused commits. From here on
    // only those of the tested action count.
    commits.clear();

    if (action == "wheel") {
        SendWheel(editor);
        // A wheel commit goes through the event loop, so a wrong one needs a moment to arrive
        // before the count of zero means anything.
        QTest::qWait(20);
        QCOMPARE(commits.count(), 0);
    } else {
        editor->setFocus();
        if (action == "tab")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else
            elsewhere->setFocus();
        // Shows that a commit really was asked for. Without this, the check for no writes below
        // would also pass if leaving the editor did nothing.
        QVERIFY(commits.count() > 0);
    }
    QCOMPARE(written.count(), 0);
    QCOMPARE(index.data(Qt::EditRole), value);
}

// Picking the row that stood in for an unmatched value writes it.
void TestDelegates::comboPickOfStandInRowWrites()
{
    Table table(1);
    ComboDelegate* delegate = SplayDelegate(table, 3, Flag::Editable);
    QSignalSpy changed(delegate, &ComboDelegate::valueChanged);
    auto* combo = qobject_cast<ZynCustomComboBox*>(table.open(0, 0));
    // 3 matches neither option, so row 0 stands in for it although the cell does not hold 1.
    QCOMPARE(combo->currentText(), QStringLiteral("1°"));
    // Row 0 is already current, so picking it changes no index. Only activated() tells a
    // deliberate pick from an untouched editor, which must write nothing.
    emit combo->activated(0);
    QCOMPARE(table.model.index(0, 0).data(Qt::EditRole), QVariant(1));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(2).toInt(), 0);
}

// The switch shows the model's state and writes the clicked one.
void TestDelegates::switchCell()
{
    Table table(1);
    auto* delegate = new SwitchDelegate(&table.view);
    table.view.setItemDelegateForColumn(0, delegate);
    table.model.setData(table.model.index(0, 0), true);
    QSignalSpy changed(delegate, &ButtonDelegate::valueChanged);
    auto* button = qobject_cast<QPushButton*>(table.open(0, 0));
    QVERIFY(button->isCheckable());
    QVERIFY(button->isChecked());
    QCOMPARE(button->width(), 60);
    QCOMPARE(button->iconSize(), QSize(60, 28));
    const QIcon icon = button->icon();
    // Both states need an image of their own: On for the checked button and Off for the unchecked
    // one.
    QVERIFY(!icon.pixmap(QSize(60, 28), QIcon::Normal, QIcon::On).isNull());
    QVERIFY(!icon.pixmap(QSize(60, 28), QIcon::Normal, QIcon::Off).isNull());

    // The click flips the button before the write, so the model receives the new state, false, and
    // not the one that was shown.
    button->click();
    QCOMPARE(table.model.index(0, 0).data(Qt::EditRole), QVariant(false));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), table.model.index(0, 0));
    QCOMPARE(changed.at(0).at(1).toBool(), false);
    QVERIFY(!button->isChecked());
}

// The index of buttonClicked is the one the editor was made for.
void TestDelegates::multiAssignButtonKeepsCreationIndex()
{
    Table table(1);
    table.model.setRowCount(2);
    auto* delegate = new ComboWithButtonDelegate(&table.view);
    table.view.setItemDelegateForColumn(0, delegate);
    QSignalSpy clicked(delegate, &ComboWithButtonDelegate::buttonClicked);
    auto* combo = qobject_cast<ZynComboBoxWithButton*>(table.open(1, 0));
    QVERIFY(combo);
    // Moves the edited cell from row 1 to row 2. The signal still has to report row 1, where a
    // persistent index would have followed the cell to 2.
    table.model.insertRow(0);
    combo->header()->button()->click();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toModelIndex().row(), 1);
}

// Tab commits and keeps the focus; Backtab commits and moves back.
void TestDelegates::tabAndBacktab()
{
    Table table(2);
    auto* delegate = new ButtonDelegate(&table.view);
    table.view.setItemDelegate(delegate);
    auto* first = qobject_cast<QPushButton*>(table.open(0, 0));
    auto* second = qobject_cast<QPushButton*>(table.open(0, 1));
    ActivateWindow(table.view);

    second->setFocus();
    {
        // Blocks the toggle's own signals, so the state changes without a commit and only the key
        // press below can write it.
        const QSignalBlocker blocker(second);
        second->setChecked(true);
    }
    QTest::keyClick(second, Qt::Key_Tab);
    QCOMPARE(table.model.index(0, 1).data(Qt::EditRole), QVariant(true));
    // Tab keeps the focus on the same editor, which is why the Backtab below can start from there
    // again.
    QCOMPARE(QApplication::focusWidget(), second);

    {
        const QSignalBlocker blocker(second);
        second->setChecked(false);
    }
    QTest::keyClick(second, Qt::Key_Backtab);
    QCOMPARE(table.model.index(0, 1).data(Qt::EditRole), QVariant(false));
    QCOMPARE(QApplication::focusWidget(), first);
}

void TestDelegates::imageSquare()
{
    // The side is the cell height less 4 at the top and bottom, 40 - 8 = 32, and the square is
    // centred across the width: (100 - 32) / 2 = 34.
    QCOMPARE(ZynImageCellSquare(QRect(0, 0, 100, 40)), QRect(34, 4, 32, 32));
    // An empty or unknown path is skipped without drawing.
    QImage image(100, 40, QImage::Format_ARGB32);
    // Declared after the image, so it is destroyed first, as a painter must end before the device
    // it paints on.
    QPainter painter(&image);
    ImageDelegate delegate;
    QStandardItemModel model(1, 1);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 40);
    for (const QString& path : { QString(), QStringLiteral(":/Images/none.png") }) {
        model.setData(model.index(0, 0), path);
        delegate.paint(&painter, option, model.index(0, 0));
    }
}

QTEST_MAIN(TestDelegates)
#include "tst_delegates.moc"
