// Combo boxes: the check list's face text and presses, the shown text and
// tool tip of the custom combo, the wheel, the "Multi-Assign" button and the
// row height.
#include "WidgetTestSetup.h"

#include "widgets/ZynCheckList.h"
#include "widgets/ZynCustomComboBox.h"

#include <QAbstractItemView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

namespace {
// Presses and releases at the centre of a row. The position comes from the view's own layout and
// is in viewport coordinates, so the callers open the drop-down first.
void pressRow(ZynCheckList& list, int row)
{
    QAbstractItemView* view = list.view();
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier,
        view->visualRect(list.model()->index(row, 0)).center());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier,
        view->visualRect(list.model()->index(row, 0)).center());
}
} // namespace

class TestCombos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void checkListFaceText();
    void clickOnTheCheckBoxIsAPress();
    void allAndNoneItems();
    void shownText();
    void toolTipShowsTheChoiceAsText();
    void wheelLeavesSelection();
    void multiAssignButton();
    void rowHeight();
};

void TestCombos::initTestCase()
{
    WidgetTestSetup::initialize();
}

void TestCombos::checkListFaceText()
{
    ZynCheckList list;
    // An empty list counts as fully checked, since no option is left out.
    QCOMPARE(list.lineEdit()->text(), QString("All"));
    QCOMPARE(list.globalCheckState(), Qt::Checked);
    list.addCheckItem("A", Qt::Checked);
    list.addCheckItem("B", Qt::Unchecked);
    list.addCheckItem("C", Qt::Checked);
    QCOMPARE(list.lineEdit()->text(), QString("A, C"));
    QCOMPARE(list.checkedOptions(), QStringList({ "A", "C" }));

    // Created after the items were added, so it counts only the presses that follow.
    QSignalSpy changed(&list, &ZynCheckList::checkedOptionsChanged);
    list.showPopup();
    QVERIFY(list.view()->isVisible());
    // Row 1 is B, the one unchecked option; with it ticked the face changes from the listed names
    // to "All".
    pressRow(list, 1);
    QCOMPARE(list.lineEdit()->text(), QString("All"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(list.view()->isVisible()); // the drop-down stays open for more presses
    // Unticks A, B and C in turn. Each press emits one signal, which makes 1 + 3 = 4 in total.
    for (int row : { 0, 1, 2 })
        pressRow(list, row);
    QCOMPARE(list.lineEdit()->text(), QString("None"));
    QCOMPARE(list.globalCheckState(), Qt::Unchecked);
    QCOMPARE(changed.count(), 4);

    // Set from code: the face follows, no signal.
    list.setCheckState("B", Qt::Checked);
    QCOMPARE(list.lineEdit()->text(), QString("B"));
    QCOMPARE(changed.count(), 4);
}

void TestCombos::clickOnTheCheckBoxIsAPress()
{
    ZynCheckList list;
    list.addCheckItem("A", Qt::Unchecked);
    list.addCheckItem("B", Qt::Unchecked);
    list.showPopup();
    QAbstractItemView* view = list.view();
    const QRect row = view->visualRect(list.model()->index(0, 0));
    // Eight pixels in from the row's left edge, to hit the check box instead of the text.
    const QPoint onBox(row.left() + 8, row.center().y());
    QSignalSpy changed(&list, &ZynCheckList::checkedOptionsChanged);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onBox);
    // The press must toggle the item once. If both the list and the item's own check box handling
    // acted on it, A would end up unchecked again.
    QCOMPARE(list.checkedOptions(), QStringList { "A" });
    QCOMPARE(changed.count(), 1);
}

void TestCombos::allAndNoneItems()
{
    ZynCheckList list;
    list.addCheckItem("A", Qt::Unchecked);
    list.addCheckItem("B", Qt::Unchecked);
    // Adds three rows without a check box behind the two options, so "All" is row 2, "None" row 3
    // and "Other" row 4.
    for (const char* text : { "All", "None", "Other" }) {
        auto* item = new QStandardItem(text);
        item->setFlags(Qt::ItemIsEnabled);
        list.checkModel()->appendRow(item);
    }
    QSignalSpy changed(&list, &ZynCheckList::checkedOptionsChanged);
    list.showPopup();
    pressRow(list, 2);
    // The "All" row ticks the options but is not listed as one itself, and the whole change is
    // reported by a single signal.
    QCOMPARE(list.checkedOptions(), QStringList({ "A", "B" }));
    QCOMPARE(list.lineEdit()->text(), QString("All"));
    QCOMPARE(changed.count(), 1);
    pressRow(list, 3);
    QVERIFY(list.checkedOptions().isEmpty());
    QCOMPARE(changed.count(), 2);
    pressRow(list, 4);
    // A row without a check box and with any other text does nothing when pressed.
    QCOMPARE(changed.count(), 2);
}

void TestCombos::shownText()
{
    ZynCustomComboBox combo;
    // The width decides when a name has to be shortened, so it is fixed before the texts are
    // compared.
    combo.resize(100, 25);
    combo.setPlaceholderText("Select Processor");
    QCOMPARE(combo.displayText(), QString("Select Processor"));
    combo.addItem("Processor 1");
    combo.setCurrentIndex(0);
    QCOMPARE(combo.displayText(), QString("Processor 1"));
    combo.setIsMultiple(true);
    QVERIFY(combo.isMultiple());
    // "Multiple" hides the current choice without changing it, and takes precedence until it is
    // switched off again.
    QCOMPARE(combo.displayText(), QString("Multiple"));
    combo.setIsMultiple(false);

    const QString name = "Begin of a very long loudspeaker system name that cannot fit End";
    combo.addItem(name);
    combo.setCurrentIndex(1);
    // Without elideMiddle the full name is returned, even though it does not fit.
    QCOMPARE(combo.displayText(), name);
    combo.setProperty("elideMiddle", true);
    const QString elided = combo.displayText();
    QVERIFY(elided.size() < name.size());
    // Both ends of the name must survive. Cutting at the right would also give a shorter text but
    // would lose "End".
    QVERIFY(elided.startsWith("Beg"));
    QVERIFY(elided.endsWith("End"));
}

void TestCombos::toolTipShowsTheChoiceAsText()
{
    QTemporaryDir dir;
    const QString image = dir.filePath("large.png");
    // At 200 pixels high the image would push the tip over the limit of 100 checked below, which
    // reveals a tip that loaded it.
    QImage large(300, 200, QImage::Format_RGB32);
    large.fill(Qt::red);
    QVERIFY(large.save(image));

    ZynCustomComboBox combo;
    combo.resize(100, 25);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    // A plain name is shown as it stands; markup in a name is shown as the
    // text it is, and an image tag makes the tip load no file.
    for (const QString& tip :
        { QString("ALDREN 816 1"), QString("<b>x</b>"), QString("<img src='%1'>").arg(image) }) {
        combo.setToolTip(tip);
        const QPoint at = combo.rect().center();
        // Sent directly, so the test does not have to wait for the hover delay.
        QHelpEvent help(QEvent::ToolTip, at, combo.mapToGlobal(at));
        QApplication::sendEvent(&combo, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        // A tip that looks like markup cannot be compared as it stands, because the shown string
        // has to differ from it to be displayed literally. It is rendered first, and the visible
        // characters must equal the original.
        if (!Qt::mightBeRichText(tip)) {
            QCOMPARE(QToolTip::text(), tip);
        } else {
            QTextDocument shown;
            shown.setHtml(QToolTip::text());
            QCOMPARE(shown.toPlainText(), tip);
        }
        QLabel* label = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // QToolTip gives no access to its window. Qt shows the tip in a top-level label with
            // this object name, so it is looked up there.
            if (widget->objectName() == QStringLiteral("qtooltip_label") && widget->isVisible())
                label = qobject_cast<QLabel*>(widget);
        }
        QVERIFY(label);
        QVERIFY(label->sizeHint().height() < 100);
        QToolTip::hideText();
        // Qt may hide the tip after a short delay. Waiting for it keeps the next round from
        // finding the old tip.
        QTRY_VERIFY(!QToolTip::isVisible());
    }
}

void TestCombos::wheelLeavesSelection()
{
    ZynCustomComboBox combo;
    combo.addItems({ "A", "B", "C" });
    combo.setCurrentIndex(1);
    combo.show();
    combo.setFocus();
    // One wheel notch in each direction. The selection starts in the middle, at index 1 of 0 to 2,
    // so a step either way would show.
    for (int delta : { 120, -120 }) {
        const QPoint at = combo.rect().center();
        QWheelEvent wheel(at, combo.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(&combo, &wheel);
        QCOMPARE(combo.currentIndex(), 1);
    }
}

void TestCombos::multiAssignButton()
{
    ZynComboBoxWithButton combo;
    combo.addItems({ "Output 1", "Output 2" });
    combo.show();
    QSignalSpy clicked(&combo, &ZynComboBoxWithButton::buttonClicked);
    combo.showPopup();
    QVERIFY(combo.view()->isVisible());
    QPushButton* button = combo.header()->button();
    QCOMPARE(button->text(), QString("Multi-Assign"));
    QVERIFY(button->isVisible());
    // The button takes up the full width of the header above the rows.
    QCOMPARE(button->width(), combo.header()->width());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // A click on the button also closes the drop-down, besides emitting the signal.
    QVERIFY(!combo.view()->isVisible());

    // Hiding the button takes away the whole header, as the next opening shows.
    combo.setButtonVisible(false);
    combo.showPopup();
    QVERIFY(!combo.header()->isVisible());
    combo.hidePopup();
}

void TestCombos::rowHeight()
{
    ZynCustomComboBox combo;
    combo.addItems({ "A", "B" });
    // The list views are asked for their size hint, while the combo with the button is measured by
    // its real row height.
    QCOMPARE(combo.view()->sizeHintForRow(0), 25);
    ZynComboBoxWithButton withButton;
    withButton.addItems({ "A", "B" });
    withButton.showPopup();
    // The cast relies on this combo using a table view for its drop-down; another view type would
    // need a different check.
    QCOMPARE(static_cast<QTableView*>(withButton.view())->rowHeight(1), 25);
    withButton.hidePopup();
    ZynCheckList list;
    list.addCheckItem("A", Qt::Checked);
    QCOMPARE(list.view()->sizeHintForRow(0), 25);
}

QTEST_MAIN(TestCombos)
#include "tst_combos.moc"
