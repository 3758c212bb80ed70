// The Project Settings dialog on its own (no main window as parent): its
// construction, the Development tab by run mode, opening and closing, keys,
// focus rings, dragging, field/slider coupling and the Predict buttons.
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "preferences/ZynProjectPreferences.h"
#include "tests/support/ProjectTestFakes.h"
#include "ui_ZynProjectPreferences.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/tests/WidgetTestSetup.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Every slot builds its own dialog on the stack with a null parent, so no widget state passes from
// one test to the next. What the slots do share is the ZynProjectManager singleton, which init()
// fills with one active project and cleanup() empties again.
class TestPreferencesDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void construction();
    void developmentTabFollowsTheMode();
    void openAndClose();
    void keys_data();
    void keys();
    void focusRings();
    void dragging();
    void fieldsFollowSliders();
    void predictButtonsAndDefaults();

private:
    // Looks the settings up afresh through the active project and checks no pointer on the way, so
    // it may only be called while a project is active, not after CloseAllProjects().
    static ZynProjectSettings* settings()
    {
        return ZynProjectManager::GetInstance()->GetActiveProject()->GetSettings();
    }
    // Shows and hides the dialog once, as an opening from the menu does.
    static void showOnce(ZynProjectPreferences& dialog)
    {
        // The tests read the tabs right after this helper without running the event loop, so they
        // rely on the dialog adjusting its tabs during show() itself.
        dialog.show();
        dialog.hide();
    }

    // Lives exactly as long as one test: init() builds it once the project is active, and
    // cleanup() drops it before the projects are closed. The slot's stack dialog is already
    // destroyed by then.
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestPreferencesDialog::initTestCase()
{
    WidgetTestSetup::initialize();
}

void TestPreferencesDialog::init()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    // Clears whatever is still open first, so that the project created next is the one that
    // SetActiveProject(1) reaches.
    manager->CloseAllProjects(false);
    // QCOMPARE needs both sides to have the same type, hence the cast of the enumerator to int. A
    // failure here in init() keeps the test body from running.
    QCOMPARE(manager->CreateProject(QStringLiteral("P")), int(ZynProjectManager::Created));
    QVERIFY(manager->SetActiveProject(1));
    m_messages = std::make_unique<FakeMessageHandler>();
}

void TestPreferencesDialog::cleanup()
{
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestPreferencesDialog::construction()
{
    ZynProjectPreferences dialog(nullptr);
    // Form() hands out the generated form, so the checks reach the widgets directly. Its member
    // EC_cancel is the tab widget that holds the pages, whatever the name suggests.
    Ui_ZynProjectPreferences& ui = *dialog.Form();
    // The form leaves the Development page current until the event loop runs.
    QCOMPARE(ui.EC_cancel->currentIndex(), 6);
    // One pass of the event loop is enough for the deferred switch to the start page. Without it
    // index 6 would still be current in the next check.
    QCoreApplication::processEvents();
    QCOMPARE(ui.EC_cancel->currentWidget(), ui.pPMUTabWidget);

    // The entries rise in half-percent steps, so index i reads i * 0.5: index 16 gives 8.0% and
    // index 30 gives 15.0%. Zero is written without a decimal.
    QCOMPARE(ui.ditherValue->count(), 31);
    QCOMPARE(ui.ditherValue->itemText(0), QString("0%"));
    QCOMPARE(ui.ditherValue->itemText(1), QString("0.5%"));
    QCOMPARE(ui.ditherValue->itemText(16), QString("8.0%"));
    QCOMPARE(ui.ditherValue->itemText(30), QString("15.0%"));
    QCOMPARE(ui.ditherValue->currentText(), QString("8.0%"));

    QCOMPARE(ui.decimationValue->value(), 4.0);
    QCOMPARE(ui.chunkSize->value(), 5.0);
    QCOMPARE(ui.NE_pressureValue->decimals(), 2);
    for (QDoubleSpinBox* box : { ui.NE_tempValue, ui.SPL_MaxValue, ui.SPL_Range, ui.attenuationRange })
        QCOMPARE(box->decimals(), 0);

    QVERIFY(ui.enableWindowCentering->isChecked());
    QCOMPARE(ui.MV_vtResValue->currentIndex(), 4);
    QCOMPARE(ui.MV_ifftWinSizeValue->currentIndex(), 1);
    // A braced list in a range-for needs a single element type, so the boxes are cast to their
    // QComboBox base. The dynamic_cast then tells the custom delegate from the one Qt installs by
    // default.
    for (QComboBox* box :
        { static_cast<QComboBox*>(ui.MU_distanceUnitValue), static_cast<QComboBox*>(ui.MU_weightUnitValue),
            static_cast<QComboBox*>(ui.MV_headroomMaxValue), static_cast<QComboBox*>(ui.MV_vtResValue) })
        QVERIFY(dynamic_cast<ZynComboBoxDelegate*>(box->itemDelegate()));
    // With ClickFocus a click on the bare panel takes the focus away from a field, while Tab never
    // stops there.
    QCOMPARE(ui.widget->focusPolicy(), Qt::ClickFocus);

    // Only close and title are wanted. The absence of the other hints is checked too, because
    // window flags can also arrive through the window type's defaults.
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
}

void TestPreferencesDialog::developmentTabFollowsTheMode()
{
    ZynProjectPreferences dialog(nullptr);
    QTabWidget* tabs = dialog.Form()->EC_cancel;
    QWidget* page = dialog.Form()->devSettings;

    // The mode is set after the dialog was built, so the checks below hold only if it is read at
    // each showing rather than once in the constructor.
    settings()->applicationMode = 0;
    // Repeated showing in the same mode must not insert the page a second time.
    for (int i = 0; i < 3; ++i)
        showOnce(dialog);
    QCOMPARE(tabs->count(), 7);
    QCOMPARE(tabs->widget(6), page);
    QCOMPARE(tabs->tabText(6), QString("Development"));

    // Out and back in again: last, and only once.
    struct Step
    {
        int mode;
        int tabs;
    };
    // The order matters, since each step starts from the tabs the previous one left. Mode 0 puts
    // the page in, modes 1 and 2 take it out, and mode 5 changes nothing: it keeps 7 tabs after
    // mode 0 but 6 after mode 2.
    for (const Step step : { Step { 2, 6 }, Step { 1, 6 }, Step { 0, 7 }, Step { 0, 7 }, Step { 5, 7 },
             Step { 2, 6 }, Step { 5, 6 } }) {
        settings()->applicationMode = step.mode;
        showOnce(dialog);
        QCOMPARE(tabs->count(), step.tabs);
        // Removing a tab does not delete its page, so the pointer stays valid and indexOf() can
        // answer -1 for it.
        QCOMPARE(tabs->indexOf(page), step.tabs == 7 ? 6 : -1);
    }
    // The trailing space belongs to the label and the comparison is exact. With the Development
    // page out, index 5 is the last tab.
    QCOMPARE(tabs->tabText(5), QString("Measurement "));

    // With no project, showing leaves the tabs alone.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // The last step left 6 tabs, so finding 6 again shows that nothing was added or removed.
    showOnce(dialog);
    QCOMPARE(tabs->count(), 6);
}

void TestPreferencesDialog::openAndClose()
{
    ZynProjectPreferences dialog(nullptr);
    Ui_ZynProjectPreferences& ui = *dialog.Form();
    // Lets the deferred switch to the start page happen now. Left pending, it would run in the
    // processEvents() after show() and compete with the SPL choice.
    QCoreApplication::processEvents();

    // The view's request for the scale settings opens on SPL.
    dialog.SelectSPLTab();
    dialog.show();
    QCoreApplication::processEvents();
    QCOMPARE(ui.EC_cancel->currentIndex(), 3);

    // The edited field sits on another page than the Cancel button clicked next, so this also
    // shows that Cancel discards edits across the whole form.
    ui.NE_tempValue->setValue(31);
    QTest::mouseClick(ui.SPL_cancel, Qt::LeftButton);
    QVERIFY(dialog.isHidden());
    dialog.show();
    // Hiding goes back to the first page, so the SPL choice holds for one opening only.
    QCOMPARE(ui.EC_cancel->currentIndex(), 0);
    // The cancelled edit is gone: the form shows the project's value again.
    QCOMPARE(ui.NE_tempValue->value(), 20.0);

    // close() only hides: QDialog's reject path never runs.
    QSignalSpy finished(&dialog, &QDialog::finished);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    ui.EC_cancel->setCurrentIndex(2);
    // close() returns false because the close event is not accepted, yet the dialog still ends up
    // hidden.
    QVERIFY(!dialog.close());
    QVERIFY(dialog.isHidden());
    QCOMPARE(ui.EC_cancel->currentIndex(), 0);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(rejected.count(), 0);

    // OK closes only when Apply succeeds.
    bool answer = false;
    int applies = 0;
    // The hook answers in place of the real Apply. It captures by reference, so flipping answer
    // later changes the outcome of the second click without installing a new hook.
    dialog.SetApplyHookForTest([&] {
        ++applies;
        return answer;
    });
    dialog.show();
    ui.EC_cancel->setCurrentIndex(4);
    QTest::mouseClick(ui.PS_ok, Qt::LeftButton);
    // After a failed Apply the dialog stays open on the page the user was on.
    QVERIFY(dialog.isVisible());
    QCOMPARE(ui.EC_cancel->currentIndex(), 4);
    answer = true;
    QTest::mouseClick(ui.PS_ok, Qt::LeftButton);
    QVERIFY(dialog.isHidden());
    QCOMPARE(ui.EC_cancel->currentIndex(), 0);
    QCOMPARE(applies, 2);
}

void TestPreferencesDialog::keys_data()
{
    // The column order must match the order of the values in each row, and keys() must fetch each
    // with the same type. Keys and modifiers travel as plain int and are cast back there.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("applyAnswer");
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<int>("applies");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<int>("predictions");

    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int keypad = Qt::KeypadModifier;
    const int control = Qt::ControlModifier;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << true << true << 1 << true << 0;
    QTest::newRow("Return, Apply fails") << int(Qt::Key_Return) << none << false << true << 1 << false << 0;
    // The keypad's Enter carries KeypadModifier. Together with Shift it applies, while alone it
    // does nothing, just as Shift+Return and Ctrl+Return do nothing.
    QTest::newRow("Shift+keypad Enter")
        << int(Qt::Key_Enter) << (shift | keypad) << true << true << 1 << true << 0;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << true << true << 0 << false << 0;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << shift << true << true << 0 << false << 0;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << control << true << true << 0 << false << 0;
    // QDialog would normally reject on Escape. Here the key must leave the dialog open and emit no
    // rejected().
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << true << true << 0 << false << 0;
    // Ctrl+R asks for one prediction and leaves the dialog open. Adding Shift makes no difference.
    QTest::newRow("Ctrl+R") << int(Qt::Key_R) << control << true << true << 0 << false << 1;
    QTest::newRow("Ctrl+Shift+R") << int(Qt::Key_R) << (control | shift) << true << true << 0 << false << 1;
    // Without a project the same keys must have no effect, even though the hook would answer true.
    QTest::newRow("Return, no project") << int(Qt::Key_Return) << none << true << false << 0 << false << 0;
    QTest::newRow("Ctrl+R, no project") << int(Qt::Key_R) << control << true << false << 0 << false << 0;
    QTest::newRow("Escape, no project") << int(Qt::Key_Escape) << none << true << false << 0 << false << 0;
}

void TestPreferencesDialog::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, applyAnswer);
    QFETCH(bool, withProject);
    QFETCH(int, applies);
    QFETCH(bool, hidden);
    QFETCH(int, predictions);

    ZynProjectPreferences dialog(nullptr);
    Ui_ZynProjectPreferences& ui = *dialog.Form();
    int applyCalls = 0;
    dialog.SetApplyHookForTest([&] {
        ++applyCalls;
        return applyAnswer;
    });
    QSignalSpy predict(&dialog, &ZynProjectPreferences::StartPrediction);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The project is closed only after the dialog is on screen, so these rows open it normally and
    // only the key press meets the missing project.
    if (!withProject)
        ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // The field's page must be current for the field to take the focus. Index 1 also separates the
    // outcomes: hiding resets it to 0, and an ignored key leaves it at 1.
    ui.EC_cancel->setCurrentIndex(1);
    ui.NE_tempValue->setFocus();

    // The key goes to the spin box rather than the dialog, so the result includes whatever the
    // focused field does with it first.
    QTest::keyClick(ui.NE_tempValue, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(applyCalls, applies);
    QCOMPARE(dialog.isHidden(), hidden);
    QCOMPARE(ui.EC_cancel->currentIndex(), hidden ? 0 : 1);
    QCOMPARE(predict.count(), predictions);
    QCOMPARE(rejected.count(), 0);
}

void TestPreferencesDialog::focusRings()
{
    // Mode 0 keeps the Development page among the tabs, which the last block of this test needs.
    settings()->applicationMode = 0;
    ZynProjectPreferences dialog(nullptr);
    Ui_ZynProjectPreferences& ui = *dialog.Form();
    dialog.show();
    // Focus moves only within an active window, and focusWidget() reports the focus of the
    // application, so the dialog has to be active before any Tab is sent.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    // Puts the focus on a field, presses Tab there and returns the widget that has the focus
    // afterwards. Any modifier selects Key_Backtab, the key Qt reports for Shift+Tab.
    const auto tabFrom = [](QWidget* field, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };

    // Manual limits: the limit fields take the focus only while enabled.
    ui.EC_cancel->setCurrentWidget(ui.pPGLTabWidget);
    ui.GridManual->click();
    // The ring closes on itself: forward from ZmaxValue leads to XminValue, and backward from
    // XminValue leads to ZmaxValue.
    QCOMPARE(tabFrom(ui.ZmaxValue), ui.XminValue);
    QCOMPARE(tabFrom(ui.XminValue, Qt::ShiftModifier), ui.ZmaxValue);
    QCOMPARE(tabFrom(ui.XmaxValue), ui.YminValue);

    ui.EC_cancel->setCurrentWidget(ui.pPNETabWidget);
    QCOMPARE(tabFrom(ui.NE_pressureValue), ui.NE_tempValue);

    ui.EC_cancel->setCurrentWidget(ui.pPSSTabWidget);
    QCOMPARE(tabFrom(ui.SPL_Range), ui.SPL_MaxValue);
    ui.attenuationSelect->click();
    // This ring has a single member, so Tab in either direction must leave the focus where it is.
    QCOMPARE(tabFrom(ui.attenuationRange), ui.attenuationRange);
    QCOMPARE(tabFrom(ui.attenuationRange, Qt::ShiftModifier), ui.attenuationRange);

    ui.EC_cancel->setCurrentWidget(ui.devSettings);
    QCOMPARE(tabFrom(ui.lineEditRMSSpec), ui.lineEditPeakSpecMax);
    QCOMPARE(tabFrom(ui.lineEditPeakSpecMax, Qt::ShiftModifier), ui.lineEditRMSSpec);
}

void TestPreferencesDialog::dragging()
{
    ZynProjectPreferences dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.move(100, 100);
    QCoreApplication::processEvents();

    // Moves carry the held button, as a real drag does (Qt drops moves
    // without buttons on a widget that does not track the mouse).
    const auto send = [&dialog](QEvent::Type type, QPoint at, Qt::MouseButton button) {
        // A move reports no changed button but keeps the held one, and a release reports the
        // changed button with none held any more.
        const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
        const Qt::MouseButtons held
            = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // The global position is worked out from where the dialog is at the time of sending, so
        // the same local point gives another global point once the dialog has moved.
        QMouseEvent event(type, at, dialog.mapToGlobal(at), changed, held, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
        // The platform reports the new window position through the event queue.
        QCoreApplication::processEvents();
    };
    const QPoint start = dialog.pos();

    // The pointer travels from (10, 10) to (40, 30), so the dialog must move by the difference,
    // (30, 20).
    send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(40, 30), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(40, 30), Qt::LeftButton);
    QCOMPARE(dialog.pos(), start + QPoint(30, 20));
    // Released: a later move moves nothing.
    send(QEvent::MouseMove, QPoint(60, 60), Qt::LeftButton);
    QCOMPARE(dialog.pos(), start + QPoint(30, 20));

    const QPoint moved = dialog.pos();
    // The same gesture with the right button must leave the dialog in place.
    send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton);
    send(QEvent::MouseMove, QPoint(40, 30), Qt::RightButton);
    send(QEvent::MouseButtonRelease, QPoint(40, 30), Qt::RightButton);
    QCOMPARE(dialog.pos(), moved);

    // A highlighted item of an open list ends the drag.
    send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    // Emits the signal by name, so no list has to be opened. invokeMethod() returns false if the
    // box has no highlighted signal taking a QString, and QVERIFY reports that.
    QVERIFY(QMetaObject::invokeMethod(
        dialog.Form()->MV_vtResValue, "highlighted", Q_ARG(QString, QStringLiteral("10 dB"))));
    send(QEvent::MouseMove, QPoint(40, 30), Qt::LeftButton);
    QCOMPARE(dialog.pos(), moved);
}

void TestPreferencesDialog::fieldsFollowSliders()
{
    ZynProjectPreferences dialog(nullptr);
    Ui_ZynProjectPreferences& ui = *dialog.Form();
    struct Pair
    {
        QSlider* slider;
        QDoubleSpinBox* field;
    };
    // Each pair is tried in both directions. The second value differs from the first, so the
    // slider cannot pass with the 50 it already had.
    for (const Pair pair :
        { Pair { ui.temperatureSlider, ui.NE_tempValue }, Pair { ui.humiditySlider, ui.NE_humidityValue } }) {
        pair.slider->setValue(50);
        QCOMPARE(pair.field->value(), 50.0);
        pair.field->setValue(33);
        QCOMPARE(pair.slider->value(), 33);
    }
    // The field's fraction is dropped toward zero on the slider.
    ui.NE_humidityValue->setDecimals(1);
    ui.NE_humidityValue->setValue(44.7);
    QCOMPARE(ui.humiditySlider->value(), 44);
}

void TestPreferencesDialog::predictButtonsAndDefaults()
{
    ZynProjectPreferences dialog(nullptr);
    Ui_ZynProjectPreferences& ui = *dialog.Form();
    const QList<QPushButton*> predict { ui.unitsPredictBtn, ui.naturalEnvPredictBtn, ui.appearancePredictBtn,
        ui.splPredictBtn, ui.processorPredictBtn, ui.measurementPredictBtn, ui.developmentPredictBtn };
    // Switched off before on, so the second loop proves a real change rather than the starting
    // state.
    dialog.SetPredictButtonsEnabled(false);
    for (QPushButton* button : predict)
        QVERIFY(!button->isEnabled());
    dialog.SetPredictButtonsEnabled(true);
    for (QPushButton* button : predict)
        QVERIFY(button->isEnabled());

    // Return on these rows must not press a button of their own.
    for (QPushButton* button : { ui.NE_cancel, ui.NE_ok, ui.restoreButton_2, ui.applyButton_2, ui.GL_cancel,
             ui.GL_ok, ui.restoreButton_3, ui.applyButton_3, ui.SPL_cancel, ui.SPL_ok, ui.restoreButton_4,
             ui.applyButton_4 }) {
        // A push button in a QDialog is autoDefault unless told otherwise, and would then answer
        // Return when focused. The object name in the message tells which button of the loop
        // failed.
        QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
        QVERIFY2(!button->autoDefault(), qPrintable(button->objectName()));
    }
    QVERIFY(ui.PS_ok->isDefault());

    // The defaults come back with the range first, so the resolution holds.
    ui.MV_headroomMaxValue->setCurrentIndex(3);
    ui.MV_htRangeValue->setCurrentIndex(2);
    ui.MV_ifftWinSizeValue->setCurrentIndex(4);
    ui.MV_vtRangeValue->setCurrentIndex(5);
    ui.MV_vtResValue->setCurrentIndex(0);
    dialog.ResetMeasurementViewDefaults();
    QCOMPARE(ui.MV_headroomMaxValue->currentIndex(), 0);
    QCOMPARE(ui.MV_htRangeValue->currentIndex(), 0);
    QCOMPARE(ui.MV_ifftWinSizeValue->currentIndex(), 1);
    QCOMPARE(ui.MV_vtRangeValue->currentIndex(), 0);
    QCOMPARE(ui.MV_vtResValue->currentIndex(), 4);
}

// Supplies main() with a QApplication, which the widgets need. The .moc include follows because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPreferencesDialog)
#include "tst_preferencesdialog.moc"
