// The settings view: persistent editors that follow the Editable flag, and a
// keyboard focus chain through the tab columns that wraps at both ends.
#include "main/ZynItemDelegates.h"
#include "main/ZynSettingsView.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

using Flag = ZynSettingsModel::Flag;

class TestSettingsView : public QObject
{
    Q_OBJECT
private slots:
    void focusChainWraps();
    void editorsFollowFlagChangesOnly();
    void newModelReplacesConnection();
    void forwarderWithoutTabColumnsDoesNothing();
};

namespace {

// Two rows of four columns; column 0 is not editable, the others get
// integer spin boxes.
struct Fixture
{
    Fixture()
        : model(4)
    {
        model.setRowCount(2);
        for (int row = 0; row < 2; ++row)
            model.SetFlag(model.index(row, 0), false, Flag::Editable);
        view.setModel(&model);
        view.setItemDelegate(new SpinBoxDelegate(&view));
        view.resize(500, 200);
    }

    QWidget* editor(int row, int column) const { return view.indexWidget(model.index(row, column)); }
    bool open(int row, int column) const { return view.isPersistentEditorOpen(model.index(row, column)); }

    ZynSettingsModel model;
    ZynSettingsView view;
};

// The next stop of the chain after a widget, past the widget's own children
// (a spin box's inner line edit).
QWidget* NextStop(QWidget* widget)
{
    QWidget* next = widget->nextInFocusChain();
    while (widget->isAncestorOf(next))
        next = next->nextInFocusChain();
    return next;
}

bool HasFocus(QWidget* widget)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

void Activate(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

void TestSettingsView::focusChainWraps()
{
    Fixture f;
    f.view.setTabColumns({ 3, 1 });
    QCOMPARE(f.view.tabColumns(), (QList<int> { 1, 3 }));
    f.view.updatePersistentEditors();
    QVERIFY(!f.open(0, 0));
    QVERIFY(f.open(0, 1) && f.open(0, 2) && f.open(1, 3));

    const QList<QWidget*> expected { f.view.wrapToLastForwarder(), f.editor(0, 1), f.editor(0, 3),
        f.editor(1, 1), f.editor(1, 3), f.view.wrapToFirstForwarder() };
    for (int i = 0; i + 1 < expected.size(); ++i)
        QCOMPARE(NextStop(expected[i]), expected[i + 1]);
    QCOMPARE(f.view.wrapToLastForwarder()->size(), QSize(1, 1));
    QCOMPARE(f.view.wrapToLastForwarder()->focusPolicy(), Qt::StrongFocus);

    // Column 2 is deselected and stays out of the chain.
    QWidget* outside = f.editor(0, 2);
    QVERIFY(!outside->findChild<QLineEdit*>()->hasSelectedText());
    QVERIFY(!expected.contains(NextStop(outside)));
    for (QWidget* widget : expected)
        QVERIFY(NextStop(widget) != outside);

    Activate(f.view);
    // Keys go where the keyboard sends them: the focused inner line edit.
    f.editor(0, 1)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(HasFocus(f.editor(1, 3)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(HasFocus(f.editor(0, 1)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(HasFocus(f.editor(0, 3)));
}

void TestSettingsView::editorsFollowFlagChangesOnly()
{
    Fixture f;
    const QModelIndex cell = f.model.index(1, 0);
    // A flag change that the view is not told about as such.
    f.model.blockSignals(true);
    f.model.SetFlag(cell, true, Flag::Editable);
    f.model.blockSignals(false);
    emit f.model.dataChanged(cell, cell, { Qt::EditRole });
    emit f.model.dataChanged(cell, cell, {});
    QVERIFY(!f.open(1, 0));
    QVERIFY(!f.open(0, 1)); // nothing opened by setModel either

    emit f.model.dataChanged(cell, cell, { ZynSettingsModel::EditorFlags });
    QVERIFY(f.open(1, 0));
    QWidget* editor = f.editor(1, 0);
    f.model.SetFlag(cell, true, Flag::Editable);
    QCOMPARE(f.editor(1, 0), editor);
    f.model.SetFlag(cell, false, Flag::Editable);
    QVERIFY(!f.open(1, 0));
    f.model.setData(cell, QVariant::fromValue(ZynSettingsModel::Flags(Flag::Editable | Flag::Varied)),
        ZynSettingsModel::EditorFlags);
    QVERIFY(f.open(1, 0));
}

void TestSettingsView::newModelReplacesConnection()
{
    Fixture f;
    ZynSettingsModel other(4);
    other.setRowCount(2);
    f.view.setModel(&other);
    // Every cell of the new model is editable but nothing is open yet: a
    // change reaching the view would open the editor of its cell.
    f.model.SetFlag(f.model.index(0, 1), true, Flag::Editable);
    QVERIFY(!f.view.isPersistentEditorOpen(other.index(0, 1)));
    other.SetFlag(other.index(0, 1), true, Flag::Editable);
    QVERIFY(f.view.isPersistentEditorOpen(other.index(0, 1)));
}

void TestSettingsView::forwarderWithoutTabColumnsDoesNothing()
{
    Fixture f;
    f.view.updatePersistentEditors();
    Activate(f.view);
    f.view.wrapToFirstForwarder()->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), f.view.wrapToFirstForwarder());
    f.view.wrapToLastForwarder()->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(QApplication::focusWidget(), f.view.wrapToLastForwarder());
}

QTEST_MAIN(TestSettingsView)
#include "tst_settingsview.moc"
