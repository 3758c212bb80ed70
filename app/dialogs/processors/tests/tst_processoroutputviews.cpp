// Output views of the processor settings window, on a shown window: output
// buttons and plot clicks choose the current output, the four-plot view and
// its titles, the beam plots of a column processor, right clicks into the
// clipboard dialogs, the Tab wraps and the splay boxes a click finishes.
#include "ProcessorWindowFixture.h"

#include "dialogs/processors/ZynChannelClipboardOptions.h"
#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "model/project/ZynProjectSettings.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynTableView.h"

#include "ui_ZynChannelClipboardOptions.h"
#include "ui_ZynProcessorSettings.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

namespace {

// One processor "P" of the type, in a shown window.
struct ViewScene
{
    // Shows the window first and then adds the processor, so the page is filled on a visible
    // window. A failed QVERIFY in here returns from this constructor alone and the test function
    // goes on, so the tests check scene.device themselves before using it.
    explicit ViewScene(const QString& type, int applicationMode = 2)
    {
        // The project has to exist before AddProcessor, which finds the processor by its name "P".
        project = fixture.CreateProject({ { type, "P" } });
        // The mode is set before the processor is added, so the page is built with it already in
        // place.
        if (project)
            project->GetSettings()->applicationMode = applicationMode;
        window.resize(1600, 1000);
        window.show();
        window.AddProcessor("P", true);
        // Fetched after AddProcessor; until then the member stays null.
        device = access.device();
        // The tests send clicks at widget positions, which have their final layout once the window
        // is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Takes the 0-based index of the output map, while the texts on screen count from 1: "Output
    // 7" goes with label(6).
    QString label(int output) const
    {
        return device->GetOutputMap()->FindChannel(output)->GetSettings()->GetLabel();
    }
    int current() const { return device->GetOutputMap()->GetSelectedOutput(); }
    QPushButton* button(const char* name) const { return window.findChild<QPushButton*>(name); }
    // The position is in the widget's own coordinates, so a point from another widget has to be
    // mapped first.
    void rightClick(QWidget* widget, QPoint position)
    {
        QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, position);
        QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, position);
    }

    // The order of these members matters: the fixture is built before the window and outlives it,
    // and access refers to the window, so it must come after it.
    ProcessorWindowFixture fixture;
    ZynProject* project = nullptr;
    ZynProcessorSettings window;
    ProcessorWindowAccess access { window };
    ZynDeviceConfigurationSettings* device = nullptr;
};

} // namespace

// The tests build their own ViewScene, so no selection, view mode or clipboard content carries
// over from one to the next.
class TestProcessorOutputViews : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the tests; if it fails, QtTest runs none of them.
    void initTestCase() { QVERIFY(ProcessorWindowFixture::Prepare()); }
    void outputButtonsAndTheFourPlotView();
    void overviewPlotOpensItsOutput();
    void beamPlotsOfAColumnProcessor();
    void rightClicks();
    void tabWraps_data();
    void tabWraps();
    void clickFinishesTheSplayBox();
};

// Follows one selection through both views: output 7 by its button, then the group of four around
// it, then output 8 by its plot, and back to the single plot, which must keep output 8.
void TestProcessorOutputViews::outputButtonsAndTheFourPlotView()
{
    ViewScene scene("ALDREN 816");
    QVERIFY(scene.device);
    Ui_ZynProcessorSettings* ui = scene.window.ui;
    // Attached after the scene is built, so signals sent while the processor was added are not
    // counted.
    QSignalSpy inView(&scene.window, &ZynProcessorSettings::ChannelInView);
    QTest::mouseClick(ui->outputProcessingChannel7, Qt::LeftButton);
    // Button names and the ChannelInView argument count from 1, the output map from 0: button 7
    // gives index 6 and a signal with 7.
    QCOMPARE(scene.current(), 6);
    QCOMPARE(inView.count(), 1);
    QCOMPARE(inView.first().first().toInt(), 7);
    QCOMPARE(ui->G_graphLabel_1->text(), "Output 7: " + scene.label(6));

    ZynPlot* plot = ui->output1_2;
    // One made-up handle, enough to follow the handles through the change of view and back.
    const QMap<int, QPoint> handles { { 1, QPoint(10, 20) } };
    plot->channelSettingsHandles = handles;
    QTest::mouseClick(ui->call_CS_MultipleChannelSelect, Qt::LeftButton);
    QVERIFY(scene.device->GetOutputMap()->GetMultipleChannelView());
    const QList<QLabel*> labels { ui->G_graphLabel_1, ui->G_graphLabel_2, ui->G_graphLabel_3,
        ui->G_graphLabel_4 };
    // The four plots show the block of four that holds the current output. Index 6 lies in 4 to 7,
    // so the titles run from "Output 5" to "Output 8".
    for (int k = 0; k < 4; ++k)
        QCOMPARE(labels[k]->text(), QString("Output %1: %2").arg(5 + k).arg(scene.label(4 + k)));
    const QList<QWidget*> frames { ui->op1Container_2, ui->op2Container_2, ui->op3Container_2,
        ui->op4Container_2 };
    for (int k = 0; k < 4; ++k) {
        QVERIFY(frames[k]->isVisible());
        // Output 7 is the third of the block (4 + 2 = 6), so the frame with k == 2 is the
        // highlighted one.
        QCOMPARE(frames[k]->styleSheet(), QString(k == 2 ? "background:#333333;" : "background:none;"));
    }
    // The four-plot view takes the handles off the plot and parks them, so that the single view
    // can bring them back.
    QVERIFY(plot->channelSettingsHandles.isEmpty());
    QCOMPARE(plot->parkedChannelSettingsHandles, handles);

    // A click on the fourth plot makes output 8 current, also for the page.
    emit ui->output4_2->ClickedOnChannelView("output4_2");
    // Fourth plot of the block that starts at index 4: 4 + 3 = 7. The map and the window's page
    // each report an output, and both must agree.
    QCOMPARE(scene.current(), 7);
    QCOMPARE(scene.access.currentOutput(), 7);
    QVERIFY(ui->outputProcessingChannel8->isChecked());
    QVERIFY(!ui->outputProcessingChannel7->isChecked());
    QCOMPARE(frames[3]->styleSheet(), QString("background:#333333;"));
    // Showing the page again must keep the chosen output instead of going back to an earlier one.
    scene.window.showOutputProcessing();
    QCOMPARE(scene.current(), 7);

    // A right click on the second plot is about output 6.
    scene.rightClick(ui->output2_2, ui->output2_2->rect().center());
    // The clicked plot decides the context output, not the current output 8: second of the block,
    // 4 + 1 = 5.
    QCOMPARE(scene.access.contextOutput(), 5);

    // The same button switches the view off again.
    QTest::mouseClick(ui->call_CS_MultipleChannelSelect, Qt::LeftButton);
    QVERIFY(!scene.device->GetOutputMap()->GetMultipleChannelView());
    QVERIFY(ui->op1Container_2->isVisible());
    for (int k = 1; k < 4; ++k)
        QVERIFY(!frames[k]->isVisible());
    // The remaining plot must take over the output chosen in the four-plot view, not the one it
    // showed before.
    QCOMPARE(ui->G_graphLabel_1->text(), "Output 8: " + scene.label(7));
    // The handles come back unchanged and the parked copy is emptied, so a later switch cannot
    // bring back old ones.
    QCOMPARE(plot->channelSettingsHandles, handles);
    QVERIFY(plot->parkedChannelSettingsHandles.isEmpty());
}

// Plot 5 of the overview belongs to "Output 6". The click must open tab page 3, select index 5 and
// announce 6, with a single signal for the whole move.
void TestProcessorOutputViews::overviewPlotOpensItsOutput()
{
    ViewScene scene("ALDREN 816");
    QVERIFY(scene.device);
    QSignalSpy inView(&scene.window, &ZynProcessorSettings::ChannelInView);
    emit scene.access.overviewPlots()[5]->deviceOverviewPlotClicked();
    QCOMPARE(scene.window.ui->deviceConfigTabWidget->currentIndex(), 3);
    QCOMPARE(scene.current(), 5);
    QCOMPARE(inView.count(), 1);
    QCOMPARE(inView.first().first().toInt(), 6);
}

// Beam plot 1 stands for output index 1 and beam plot 2 for index 2. They choose an output with
// control type 1 and do nothing with type 0.
void TestProcessorOutputViews::beamPlotsOfAColumnProcessor()
{
    ViewScene scene("VESK 32");
    QVERIFY(scene.device);
    scene.device->GetBeamSettings()->SetBeamControlType(1);
    Ui_ZynProcessorSettings* ui = scene.window.ui;
    QSignalSpy inView(&scene.window, &ZynProcessorSettings::ChannelInView);
    // Emitting the signal runs the connected slots without a real mouse click, so the button need
    // not be visible.
    emit ui->outputProcessingChannel2_2->clicked(true);
    QCOMPARE(scene.current(), 1);
    // Unlike the output buttons of the ALDREN 816, this button selects its output without sending
    // ChannelInView.
    QCOMPARE(inView.count(), 0);
    QCOMPARE(ui->BeamOutput1->styleSheet(), QString("background:#333333;"));

    emit ui->beamOutput_1->ClickedOnChannelView("beamOutput_1");
    // A click on the plot that is already current leaves the selection as it is.
    QCOMPARE(scene.current(), 1);
    emit ui->beamOutput_2->ClickedOnChannelView("beamOutput_2");
    QCOMPARE(scene.current(), 2);
    // The button row follows the plot: index 2 is the button named 3_2, which was not clicked
    // itself.
    QVERIFY(ui->outputProcessingChannel3_2->isChecked());
    QCOMPARE(ui->BeamOutput2->styleSheet(), QString("background:#333333;"));
    QCOMPARE(ui->BeamOutput1->styleSheet(), QString("background:none;"));
    emit ui->beamOutput_1->ClickedOnChannelView("beamOutput_1");
    QCOMPARE(scene.current(), 1);

    // A single beam: the beam plots choose nothing.
    scene.device->GetBeamSettings()->SetBeamControlType(0);
    emit ui->beamOutput_2->ClickedOnChannelView("beamOutput_2");
    QCOMPARE(scene.current(), 1);
}

// Right clicks on three kinds of target: an overview cell, a sub-tab and the empty part of a tab
// widget. The dialog is hidden after the clicks that open it, so a later visibility check tells
// about the latest click.
void TestProcessorOutputViews::rightClicks()
{
    ViewScene scene("ALDREN 816");
    QVERIFY(scene.device);
    Ui_ZynProcessorSettings* ui = scene.window.ui;
    ZynChannelClipboardOptions* dialog = scene.access.channelClipboardDialog();
    QSignalSpy menus(&scene.window, &ZynProcessorSettings::InsertProcessorMenu);

    // Row 3, column 0 of the overview table.
    ZynTableWidget* table = ui->deviceTable;
    QSignalSpy rightClicked(table, &ZynTableWidget::rightClicked);
    const QRect cell = table->visualRect(table->model()->index(3, 0));
    // An item view gets its mouse events on the viewport, and visualRect() uses viewport
    // coordinates as well.
    scene.rightClick(table->viewport(), cell.center());
    QCOMPARE(rightClicked.count(), 1);
    // The cell uses up the click, so the window's own menu must not open on top of the dialog.
    QCOMPARE(menus.count(), 0);
    QVERIFY(dialog->isVisible());
    QVERIFY(scene.access.resetWholeChannel());
    // Row 3 counts from 0, the texts from 1, so the dialog speaks of channel 4 and takes label(3).
    QCOMPARE(dialog->ui->copyButton->text(), QString("Copy Output Channel 4"));
    // Nothing has been copied yet, so there is nothing to paste.
    QVERIFY(!dialog->ui->pasteButton->isEnabled());
    QCOMPARE(dialog->ui->SettingLabel->text(), QString("Output Channel 4"));
    QCOMPARE(dialog->ui->ChannelLabel->text(), QString("4"));
    QCOMPARE(dialog->ui->OutputChannelLabel->text(), scene.label(3));
    QCOMPARE(dialog->ui->SigProcLabel->text(), QString("P"));
    dialog->hide();
    // Once a channel was copied, it can be pasted.
    scene.access.channelClipboardSource().Set(scene.device, 0);
    scene.rightClick(table->viewport(), cell.center());
    QVERIFY(dialog->ui->pasteButton->isEnabled());
    scene.access.channelClipboardSource().Clear();
    dialog->hide();

    // On a sub-tab: the dialog for that tab, without copy and paste, and the
    // window's own filter off until the dialog asks for it again.
    QTabBar* bar = ui->secondwidgetTabs_2->tabBar();
    scene.rightClick(bar, bar->tabRect(1).center());
    QVERIFY(dialog->isVisible());
    QVERIFY(!scene.access.resetWholeChannel());
    QCOMPARE(scene.access.resetTabIndex(), 1);
    // isHidden() tells whether the button itself was hidden, whatever the state of the dialog
    // around it.
    QVERIFY(dialog->ui->copyButton->isHidden());
    QVERIFY(dialog->ui->pasteButton->isHidden());
    QCOMPARE(dialog->ui->SettingLabel->text(), bar->tabText(1));
    // With the filter off, a right click on the window itself brings no menu; the same click after
    // recallEventFilter brings one.
    scene.rightClick(&scene.window, QPoint(3, 3));
    QCOMPARE(menus.count(), 0);
    emit dialog->recallEventFilter();
    dialog->hide();
    scene.rightClick(&scene.window, QPoint(3, 3));
    QCOMPARE(menus.count(), 1);

    // On the tab widget but on none of its tabs: nothing opens.
    QTabWidget* tabs = ui->secondwidgetTabs_2;
    // Half way across and two pixels below the last row of the bar, in the tab widget's
    // coordinates. They are mapped to the bar for tabAt(), which returns -1 where there is no tab.
    const QPoint beside(tabs->width() / 2, bar->geometry().bottom() + 2);
    QVERIFY(bar->tabAt(bar->mapFrom(tabs, beside)) < 0);
    scene.rightClick(tabs, beside);
    QVERIFY(!dialog->isVisible());
    // The index 1 left by the earlier click must be dropped, so that no reset can act on a tab
    // that was not clicked.
    QCOMPARE(scene.access.resetTabIndex(), -1);
}

// A row names the processor type, the control that has the focus and the control Tab must reach.
// Both controls are object names from the forms, so renaming a widget there means changing it
// here.
void TestProcessorOutputViews::tabWraps_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::newRow("channel settings") << "ALDREN 816"
                                      << "call_CS_AtmosCorrectionFeet"
                                      << "secondwidgetTabs_2";
    QTest::newRow("parametric") << "ALDREN 816"
                                << "gainValue10"
                                << "parameter10EnabledButton";
    QTest::newRow("velform") << "ALDREN 816"
                             << "shapeFreq4"
                             << "velformEqualizationEnabled";
    // Same target as the row above, but on this type the last control of the page is shapeFreq3
    // instead of shapeFreq4.
    QTest::newRow("clarivex") << "Marrick 616"
                              << "shapeFreq3"
                              << "velformEqualizationEnabled";
    QTest::newRow("all pass") << "ALDREN 816"
                              << "doubleSpinBox_17"
                              << "pushButton_17";
    QTest::newRow("product int") << "ALDREN 816"
                                 << "doubleSpinBox_3"
                                 << "pushButton";
    QTest::newRow("low-mid") << "ALDREN 816"
                             << "LMBCQ"
                             << "LMBCEnableBtn";
    QTest::newRow("beam control") << "VESK 32"
                                  << "beamMasterGain"
                                  << "beamMasterMute";
    // The page's last control wraps to its first: its label takes no focus.
    QTest::newRow("beam 1 processing") << "VESK 32"
                                       << "beamGainValue5"
                                       << "beam_channel_gain";
}

void TestProcessorOutputViews::tabWraps()
{
    QFETCH(QString, type);
    QFETCH(QString, source);
    QFETCH(QString, target);
    // The development mode shows every sub-tab.
    ViewScene scene(type, 0);
    QVERIFY(scene.device);
    // A widget gets the keyboard focus only in an active window; without this the focus checks
    // below would fail.
    scene.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&scene.window));
    // The product-integration bands take input with the "All Pass" key.
    scene.device->GetOutputMap()->FindChannel(0)->GetSettings()->SetDelayIntegration("All Pass");
    // Fills the page again, so that its controls follow the setting just changed in the model.
    scene.access.populate();
    auto* from = scene.window.findChild<QWidget*>(source);
    QVERIFY(from);
    // Every page and sub-tab on the way to the control is shown.
    for (QWidget* page = from; page->parentWidget(); page = page->parentWidget()) {
        // QTabWidget keeps its pages in an inner stack, so the tab widget is the grandparent of a
        // page, not its parent.
        QWidget* stack = page->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
            // Not all widgets met on the way up are pages; for the others indexOf() gives -1 and
            // the tab stays as it is.
            if (tabs->indexOf(page) >= 0)
                tabs->setCurrentIndex(tabs->indexOf(page));
        }
    }
    from->setFocus();
    QTRY_VERIFY(from->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // A tab widget passes the focus on to its tab bar.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    // The focus then sits on the bar, so the step up to the parent gives the name the data row
    // uses. A widget that already has the target name is kept.
    if (focus->objectName() != target && focus->parentWidget()->focusProxy() == focus)
        focus = focus->parentWidget();
    QCOMPARE(focus->objectName(), target);
}

void TestProcessorOutputViews::clickFinishesTheSplayBox()
{
    ViewScene scene("ALDREN 816");
    QVERIFY(scene.device);
    scene.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&scene.window));
    // Brings the page with the splay boxes to the front, since a hidden box cannot take the focus.
    scene.window.ui->deviceConfigTabWidget->setCurrentIndex(2);
    ZynDoubleSpinBox* splay = scene.access.lowMidBeamTab()->m_beamAngleSpinBoxes[1];
    QVERIFY(splay);
    splay->setFocus();
    QTRY_VERIFY(splay->hasFocus());
    QSignalSpy finished(splay, &QAbstractSpinBox::editingFinished);
    // A press on an empty corner of the window is enough; no release is needed to end the editing.
    QTest::mousePress(&scene.window, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // At least one signal, as the box may report the end of editing more than once on its way out
    // of focus.
    QVERIFY(finished.count() >= 1);
    QVERIFY(!splay->hasFocus());
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestProcessorOutputViews)
#include "tst_processoroutputviews.moc"
