// The device overview rows of the processor settings window: their names,
// first texts and limits, the cells they sit in, the slots they reach, how
// the delay box reports typed values, and the column that takes the width.
#include "ProcessorWindowFixture.h"
#include "WiringProbe.h"

#include "dialogs/processors/plot/ZynPlot.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynTableView.h"

#include "ui_ZynProcessorSettings.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds the object name from prefix and 0-based row, "gain_" and 4 giving "gain_4". The type has
// to match too: a widget of another class gives null, so a lookup also checks the class.
template <typename Widget>
Widget* rowWidget(const ZynProcessorSettings& window, const QString& prefix, int row)
{
    return window.findChild<Widget*>(prefix + QString::number(row));
}

} // namespace

// The tests build a fixture and a window of their own. All but the last work on a window without a
// processor, so they see what the constructor leaves.
class TestProcessorOverview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsAsBuilt();
    void cellsOfARow();
    void rowsReachTheirSlots();
    void delayReportsWhenEditingEnds();
    void onlyTheLabelColumnWidens();
};

void TestProcessorOverview::initTestCase()
{
    // If this fails, QtTest skips the tests below.
    QVERIFY(ProcessorWindowFixture::Prepare());
}

// Checks first that there are exactly 16 rows, then the texts, states and limits row by row.
void TestProcessorOverview::rowsAsBuilt()
{
    ProcessorWindowFixture fixture;
    ZynProcessorSettings window;

    // Suffixes are 0-based; every plot carries one shared name.
    QCOMPARE(window.findChildren<ZynPlot*>("DeviceOverview").size(), 16);
    // Rows 0 and 15 must exist and row 16 must not, which pins both ends of the range. The prefix
    // is the failure message, so a failure tells which widget is concerned.
    for (const char* prefix : { "equalization_", "edit_", "polarity_", "mute_", "delayIntegration_",
             "delayNumber_", "delayUnit_", "gain_", "outputChannelLabel_" }) {
        QVERIFY2(rowWidget<QWidget>(window, prefix, 0), prefix);
        QVERIFY2(rowWidget<QWidget>(window, prefix, 15), prefix);
        QVERIFY2(!rowWidget<QWidget>(window, prefix, 16), prefix);
    }

    for (int row = 0; row < 16; ++row) {
        auto* eq = rowWidget<ZynBypassButton>(window, "equalization_", row);
        auto* polarity = rowWidget<ZynInvertedButton>(window, "polarity_", row);
        auto* mute = rowWidget<ZynMuteButton>(window, "mute_", row);
        auto* delayIntegration = rowWidget<QPushButton>(window, "delayIntegration_", row);
        auto* name = rowWidget<QLineEdit>(window, "outputChannelLabel_", row);
        // Checked together before the first use, because a missing or wrongly typed widget comes
        // back as null.
        QVERIFY(eq && polarity && mute && delayIntegration && name);
        QCOMPARE(eq->text(), QString("Enabled"));
        // Checked goes with "Enabled" here and with "Normal" for the polarity below, while the
        // mute button starts unchecked.
        QVERIFY(eq->isChecked());
        QCOMPARE(polarity->text(), QString("Normal"));
        QVERIFY(polarity->isChecked());
        QCOMPARE(mute->text(), QString("Mute"));
        QVERIFY(mute->isCheckable() && !mute->isChecked());
        QCOMPARE(delayIntegration->text(), QString("Off"));
        QCOMPARE(name->text(), QString("Output CH name"));
        // The row is also kept as a property on the widget. A missing property would read as 0 and
        // pass in row 0, but fail from row 1 on.
        QCOMPARE(delayIntegration->property("RowNumber").toInt(), row);

        // The millisecond range the constructor leaves, not the 192000 of the row.
        auto* delay = rowWidget<ZynDoubleSpinBox>(window, "delayNumber_", row);
        QVERIFY(delay);
        QCOMPARE(delay->minimum(), 0.0);
        QCOMPARE(delay->maximum(), 2000.0);
        QCOMPARE(delay->decimals(), 2);
        QCOMPARE(delay->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(delay->property("DelayNumber").toInt(), row);
        auto* gain = rowWidget<ZynDoubleSpinBox>(window, "gain_", row);
        QVERIFY(gain);
        QCOMPARE(gain->minimum(), -89.9);
        QCOMPARE(gain->maximum(), 10.0);
        QCOMPARE(gain->decimals(), 1);
        // The property name differs from widget to widget: RowNumber, DelayNumber and GainNumber
        // all hold the same row.
        QCOMPARE(gain->property("GainNumber").toInt(), row);
    }
}

// One row in the middle stands for the table: which column holds which widget, and how it is
// framed.
void TestProcessorOverview::cellsOfARow()
{
    ProcessorWindowFixture fixture;
    ZynProcessorSettings window;
    ZynTableWidget* table = window.ui->deviceTable;
    const int row = 7;

    // The plot is the cell widget itself, whereas the other cells checked here hold a frame with a
    // layout around their widget. As all plots share one object name, plotNumber is what tells
    // them apart.
    auto* plot = qobject_cast<ZynPlot*>(table->cellWidget(row, 1));
    QVERIFY(plot);
    QCOMPARE(plot->property("plotNumber").toInt(), row);

    const struct
    {
        int column;
        const char* prefix;
    } cells[] = { { 2, "equalization_" }, { 3, "delayIntegration_" }, { 4, "edit_" }, { 5, "polarity_" },
        { 6, "delayNumber_" }, { 7, "gain_" }, { 8, "mute_" }, { 9, "outputChannelLabel_" } };
    for (const auto& cell : cells) {
        auto* frame = qobject_cast<QFrame*>(table->cellWidget(row, cell.column));
        QVERIFY(frame);
        auto* layout = qobject_cast<QHBoxLayout*>(frame->layout());
        QVERIFY(layout);
        // Margins are left, top, right, bottom: the name in column 9 is set in by 4 pixels, the
        // other cells have none.
        QCOMPARE(layout->contentsMargins(), QMargins(cell.column == 9 ? 4 : 0, 0, 0, 0));
        QWidget* widget = rowWidget<QWidget>(window, cell.prefix, row);
        // The frame must be the parent and its layout must hold the widget; indexOf() gives -1 for
        // a widget the layout does not manage.
        QCOMPARE(widget->parentWidget(), frame);
        QVERIFY(layout->indexOf(widget) >= 0);
    }
    // The delay box and its unit share a cell.
    auto* unit = rowWidget<QLabel>(window, "delayUnit_", row);
    QCOMPARE(unit->parentWidget(), table->cellWidget(row, 6));
    // Box, gap and unit take 65 + 5 + 20 = 90 pixels, which fits the 100 pixels of column 6.
    QCOMPARE(table->cellWidget(row, 6)->layout()->spacing(), 5);
    QCOMPARE(unit->size(), QSize(20, 22));
    QCOMPARE(rowWidget<QWidget>(window, "delayNumber_", row)->size(), QSize(65, 22));
}

// Looks at the connections alone, without clicking, so no slot runs and no processor is needed.
void TestProcessorOverview::rowsReachTheirSlots()
{
    ProcessorWindowFixture fixture;
    ZynProcessorSettings window;
    using W = ZynProcessorSettings;
    // The first and the last row, where a wrong loop bound would show.
    for (int row : { 0, 15 }) {
        // Taken from its cell, because the shared object name cannot point to one row.
        auto* plot = qobject_cast<ZynPlot*>(window.ui->deviceTable->cellWidget(row, 1));
        QVERIFY(IsWired(rowWidget<QAbstractButton>(window, "equalization_", row), &QAbstractButton::clicked,
            &window, &W::OnEQEnableClicked));
        QVERIFY(IsWired(rowWidget<QAbstractButton>(window, "polarity_", row), &QAbstractButton::clicked,
            &window, &W::OnNormalButtonClicked));
        QVERIFY(IsWired(rowWidget<QAbstractButton>(window, "mute_", row), &QAbstractButton::clicked, &window,
            &W::OnMuteButtonClicked));
        QVERIFY(IsWired(plot, &ZynPlot::deviceOverviewPlotClicked, &window, &W::OnGraphPreviewClicked));
        QVERIFY(IsWired(rowWidget<QAbstractButton>(window, "edit_", row), &QAbstractButton::clicked, &window,
            &W::OnEditClicked));
        QVERIFY(IsWired(rowWidget<QAbstractButton>(window, "delayIntegration_", row),
            &QAbstractButton::clicked, &window, &W::DIBtnClicked));
        QVERIFY(IsWired(rowWidget<QDoubleSpinBox>(window, "delayNumber_", row),
            QOverload<double>::of(&QDoubleSpinBox::valueChanged), &window, &W::OnDelayValueChanged));
        QVERIFY(IsWired(rowWidget<QDoubleSpinBox>(window, "gain_", row),
            QOverload<double>::of(&QDoubleSpinBox::valueChanged), &window, &W::OnGainValueChanged));
        QVERIFY(IsWired(rowWidget<QLineEdit>(window, "outputChannelLabel_", row), &QLineEdit::editingFinished,
            &window, &W::RenameOutputChannel));
    }
    // Each row reaches its slots once, not through another row's widgets.
    QVERIFY(!IsWired(rowWidget<QAbstractButton>(window, "mute_", 3), &QAbstractButton::clicked, &window,
        &W::OnNormalButtonClicked));
}

// Typing alone must not change the delay: "12.5" would otherwise pass through 1 and 12 on its way.
// Return, loss of focus and an arrow step do report.
void TestProcessorOverview::delayReportsWhenEditingEnds()
{
    ProcessorWindowFixture fixture;
    ZynProcessorSettings window;
    auto* delay = rowWidget<ZynDoubleSpinBox>(window, "delayNumber_", 4);
    auto* gain = rowWidget<ZynDoubleSpinBox>(window, "gain_", 4);
    QSignalSpy delayChanged(delay, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    QSignalSpy gainChanged(gain, QOverload<double>::of(&QDoubleSpinBox::valueChanged));

    // Selects the old text so that the typed digits replace it.
    delay->selectAll();
    QTest::keyClicks(delay, "12.5");
    QCOMPARE(delayChanged.count(), 0);
    QTest::keyClick(delay, Qt::Key_Return);
    QCOMPARE(delayChanged.count(), 1);
    QCOMPARE(delayChanged.last().first().toDouble(), 12.5);

    delay->selectAll();
    QTest::keyClicks(delay, "30");
    QCOMPARE(delayChanged.count(), 1);
    // The event is made by hand and sent straight to the box, so the window needs neither to be
    // shown nor to hold the focus.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(delay, &focusOut);
    // The text "30" was pending since it was typed; leaving the box turns it into the value and
    // reports it once.
    QCOMPARE(delayChanged.count(), 2);
    QCOMPARE(delay->value(), 30.0);

    // An arrow step is reported at once.
    QTest::keyClick(delay, Qt::Key_Up);
    QCOMPARE(delayChanged.count(), 3);
    // One step is 0.01, the last of the two decimals: 30 becomes 30.01.
    QCOMPARE(delay->value(), 30.01);

    QTest::keyClick(gain, Qt::Key_Down);
    QCOMPARE(gainChanged.count(), 1);
    // The gain box steps by 0.1 and starts at 0, so one step down gives -0.1.
    QCOMPARE(gain->value(), -0.1);
}

// Compares the column widths before and after the window gets 400 pixels wider: column 9 must take
// the gain, columns 0 to 8 must stay.
void TestProcessorOverview::onlyTheLabelColumnWidens()
{
    ProcessorWindowFixture fixture;
    fixture.CreateProject({ { "ALDREN 816", "A" } });
    ZynProcessorSettings window;
    window.AddProcessor("A", false);
    window.resize(1500, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QHeaderView* header = window.ui->deviceTable->horizontalHeader();
    // Widths by column index. The -1 marks column 1, whose width is not compared with a number,
    // and column 9 is left out because it depends on the window.
    const QVector<int> expected { 40, -1, 90, 150, 150, 80, 100, 70, 70 };
    QVector<int> before;
    for (int column = 0; column < 10; ++column) {
        // Kept for all ten columns, including hidden ones, which report 0 both times.
        before << header->sectionSize(column);
        // The processor's family hides a column of the two middle ones.
        if (column < expected.size() && expected[column] >= 0 && !header->isSectionHidden(column))
            QCOMPARE(header->sectionSize(column), expected[column]);
    }
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::Fixed);

    window.resize(1900, 900);
    // The layout follows the resize through the event loop, so this waits for it. Once column 9
    // has grown, the comparison below sees the new layout and not the old one.
    QTRY_VERIFY(header->sectionSize(9) > before[9]);
    for (int column = 0; column < 9; ++column)
        QCOMPARE(header->sectionSize(column), before[column]);
    // Adding the processor and resizing must leave the fixture's message list empty.
    QVERIFY(fixture.messages.messages.empty());
}

QTEST_MAIN(TestProcessorOverview)
#include "tst_processoroverview.moc"
