// The tool bar's generator level and test signal on the real main window:
// each change clears the map on screen, and the next level map is computed
// for the new level or signal.
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "dialogs/processors/ZynProcessorInsert.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynToolBar.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/results/ZynSplPredictionTypes.h"
#include "prediction/ZynMeshThreadMonitor.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/tests/MapLevels.h"
#include "prediction/tests/OmniBoxFixture.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "ui_ZynHomePage.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTableView>
#include <QtTest>

#include <cmath>
#include <memory>

class TestGeneratorLevel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void levelAndSignalReachTheMap();
    void processorThatFeedsNothingLeavesTheMap();

private:
    // One omni box at (0, 0, 3) m on an unmuted output over a predicted
    // 10 x 10 m floor.
    void buildFixture();
    // Runs Predict and returns the levels of every point of the map.
    QVector<double> predict();
    bool mapShown() const;

    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestGeneratorLevel::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    StartMainWindowTestLog();
    const QString fixtureError = WriteOmniSoloBox();
    QVERIFY2(fixtureError.isEmpty(), qPrintable(fixtureError));
    QVERIFY(QDir().mkpath(ZynUISettings::GetInstance()->getAudioDataDir()));
}

void TestGeneratorLevel::init()
{
    StartMainWindowTest(m_messages);
    ZynMeshThreadMonitor::GetInstance()->SetMeshThreadIdle(true);
    m_window = std::make_unique<ZynHomePage>();
    buildFixture();
    QVERIFY(ShowMainWindow(*m_window));
}

void TestGeneratorLevel::cleanup()
{
    m_window.reset();
    EndMainWindowTest(m_messages);
}

void TestGeneratorLevel::buildFixture()
{
    // The window's construction reloads the speaker data.
    WriteFixtureProducts({ { "Solo Box", 400.0, DistinctPoints(), true, true, QString() } });
    ZynProject* project = m_window->GetActiveProject();
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    const double position[3] = { 0.0, 0.0, 3.0 }, rotation[3] = { 0.0, 0.0, 0.0 };
    QVERIFY(AddPatchedSoloBox(project, "Solo", position, rotation));
    QVERIFY(AddPredictedFloor(project));
    m_messages->messages.clear();
}

QVector<double> TestGeneratorLevel::predict()
{
    m_window->GetToolBar()->predict->click();
    if (!QTest::qWaitFor(
            [this] { return !m_window->IsPredictionRunning() && !m_window->GetPredictionThread(); }, 60000))
        return {};
    return MapLevels(m_window->GetActiveProject()->GetPredictionData());
}

bool TestGeneratorLevel::mapShown() const
{
    const ZynSplPredictionData* record = m_window->GetActiveProject()->GetPredictionData();
    return record && record->IsMapResultsValid() && !record->GetViewActors(1).isEmpty();
}

void TestGeneratorLevel::levelAndSignalReachTheMap()
{
    ZynToolBar* toolBar = m_window->GetToolBar();
    const QVector<double> pink = predict();
    QVERIFY(!pink.isEmpty());
    QVERIFY(mapShown());

    // +10 dB: the old map goes at once, the new one is 10 dB higher at
    // every point (the omni box stays below its level limit).
    toolBar->genLevelValue->setValue(10.0);
    QVERIFY(!mapShown());
    const ZynHeadroomSettings* headroom
        = m_window->GetActiveProject()->GetMeasurementViewerData()->GetHeadroom();
    QCOMPARE(headroom->GetSignalLevel(), 10.0);
    QCOMPARE(ZynPredictionDataManager::GetInstance()->GetGeneratorLevel(), 10.0);
    const QVector<double> louder = predict();
    QCOMPARE(louder.size(), pink.size());
    for (int i = 0; i < pink.size(); ++i)
        QVERIFY2(std::abs(louder[i] - pink[i] - 10.0) < 1e-6,
            qPrintable(QStringLiteral("point %1: %2 -> %3").arg(i).arg(pink[i]).arg(louder[i])));

    // R-Noise: the pink map goes and the next map is another one.
    toolBar->genLevelValue->setValue(0.0);
    QCOMPARE(predict(), pink);
    toolBar->NoiseComboBox->setCurrentIndex(toolBar->NoiseComboBox->findText("R-Noise - dB"));
    QVERIFY(!mapShown());
    QCOMPARE(headroom->GetSelectedNoise(), QStringLiteral("R-Noise - dB"));
    const QVector<double> rNoise = predict();
    QCOMPARE(rNoise.size(), pink.size());
    QVERIFY(rNoise != pink);
    toolBar->NoiseComboBox->setCurrentIndex(toolBar->NoiseComboBox->findText("Pink Noise - dB(V)"));
    QCOMPARE(predict(), pink);
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));
}

// Predicting stores nothing in the project; deleting a processor that feeds
// no loudspeaker of the map leaves the map, after the user confirmed.
void TestGeneratorLevel::processorThatFeedsNothingLeavesTheMap()
{
    ZynProject* project = m_window->GetActiveProject();
    emit m_window->GetProcessorInsert()->insertSignalProcessor(
        QStringLiteral("ALDREN 816"), QStringLiteral("Spare"));
    QVERIFY(project->GetSignalProcessor("Spare"));
    project->SetModified(false);
    QVERIFY(!predict().isEmpty());
    QVERIFY(mapShown());
    QVERIFY(!project->IsModified());

    QStringList asked;
    ZynChoiceBox::SetHandlerForTesting([&asked](const ZynChoiceBox::Request& request) {
        asked << request.text;
        return 0; // Delete
    });
    QTableView* table = m_window->GetForm()->SignalProcessorTable;
    int row = 0;
    while (row < table->model()->rowCount() && table->model()->index(row, 0).data().toString() != "Spare")
        ++row;
    QVERIFY(row < table->model()->rowCount());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
        table->visualRect(table->model()->index(row, 0)).center());
    m_window->GetForm()->actionDelete->setEnabled(true);
    m_window->GetForm()->actionDelete->trigger();
    ZynChoiceBox::SetHandlerForTesting({});
    QCOMPARE(asked,
        QStringList {
            "Deleting a signal processor cannot be undone. \n\nAre you sure you want to delete Spare?" });
    QVERIFY(!project->GetSignalProcessor("Spare"));
    QVERIFY(mapShown());
}

QTEST_MAIN(TestGeneratorLevel)
#include "tst_generatorlevel.moc"
