// The Project Settings dialog in the real main window: the Preferences
// command and the view's scale request open it, and its Predict buttons and
// Ctrl+R reach the main window's prediction.
#include "common/ZynUnitManager.h"
#include "main/ZynToolBar.h"
#include "main/tests/MainWindowFixture.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "preferences/ZynProjectPreferences.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProjectPreferences.h"

#include "tests/support/UnitDefaults.h"

#include <QtTest>

class TestPreferencesMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    void init() { StartMainWindowTest(m_messages); }
    void cleanup()
    {
        // The preferences store the distance unit: back to the default.
        ZynUISettings::GetInstance()->SetDistanceUnit(QStringLiteral("Meters"));
        tarvek::test::resetUnits();
        EndMainWindowTest(m_messages);
    }
    void preferencesCommandOpensTheDialog();
    void okAppliesTheDistanceUnit();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestPreferencesMainWindow::preferencesCommandOpensTheDialog()
{
    ZynHomePage window;
    QVERIFY(ShowMainWindow(window));
    auto* dialog = window.findChild<ZynProjectPreferences*>();
    QVERIFY(dialog);
    Ui_ZynProjectPreferences& ui = *dialog->Form();

    // The Predict buttons copy the tool bar's button.
    window.GetToolBar()->predict->setEnabled(false);
    window.GetForm()->actionPreferences->trigger();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    QCoreApplication::processEvents();
    QCOMPARE(ui.EC_cancel->currentIndex(), 0);
    QVERIFY(!ui.unitsPredictBtn->isEnabled());
    QVERIFY(!ui.developmentPredictBtn->isEnabled());

    // Ctrl+R asks; the main window predicts only while its button is enabled.
    const QString predictStart = QStringLiteral("Method ZynHomePage::OnPredictButtonClicked Start");
    QString log = LogTextOf([&] { QTest::keyClick(dialog, Qt::Key_R, Qt::ControlModifier); });
    QVERIFY(!log.contains(predictStart));

    QTest::mouseClick(ui.MU_cancel, Qt::LeftButton);
    QVERIFY(dialog->isHidden());
    window.GetToolBar()->predict->setEnabled(true);
    window.GetForm()->actionPreferences->trigger();
    QVERIFY(ui.splPredictBtn->isEnabled());
    log = LogTextOf([&] { QTest::mouseClick(ui.splPredictBtn, Qt::LeftButton); });
    QVERIFY(log.contains(predictStart));
    QVERIFY(dialog->isVisible());
    log = LogTextOf([&] { QTest::keyClick(dialog, Qt::Key_R, Qt::ControlModifier); });
    QVERIFY(log.contains(predictStart));
    QTest::mouseClick(ui.MU_cancel, Qt::LeftButton);

    // A view's request for the scale settings opens on SPL.
    window.ShowMaxSPLSettings();
    QVERIFY(dialog->isVisible());
    QCOMPARE(ui.EC_cancel->currentIndex(), 3);
    QTest::mouseClick(ui.SPL_cancel, Qt::LeftButton);
    QVERIFY(dialog->isHidden());
}

void TestPreferencesMainWindow::okAppliesTheDistanceUnit()
{
    ZynHomePage window;
    QVERIFY(ShowMainWindow(window));
    auto* dialog = window.findChild<ZynProjectPreferences*>();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    window.GetForm()->actionPreferences->trigger();
    QVERIFY(dialog->isVisible());

    ui.MU_distanceUnitValue->setCurrentText(QStringLiteral("Feet"));
    QVERIFY(QMetaObject::invokeMethod(
        ui.MU_distanceUnitValue, "activated", Q_ARG(QString, QStringLiteral("Feet"))));
    QTest::mouseClick(ui.MU_ok, Qt::LeftButton);
    QVERIFY(dialog->isHidden());
    QCOMPARE(window.GetActiveProject()->GetSettings()->distanceUnit, QString("Feet"));
    QCOMPARE(ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, true), QString("Feet"));
}

QTEST_MAIN(TestPreferencesMainWindow)
#include "tst_preferencesmainwindow.moc"
