// The prediction tool bar: its frequency lists, the frequency selection per
// bandwidth, the signals of the user's choices, the electrical summary of the
// active project and the generator-level Tab key.
#include "main/ZynToolBar.h"
#include "ui_ZynToolBar.h"

#include "model/project/ZynLayer.h"
#include "model/project/ZynProjectRecords.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Signals of the tool bar in emission order, as "Name(args)".
class SignalLog : public QObject
{
public:
    // Signals sent while the tool bar is constructed come before the connections and are not
    // logged. Using this object as context ends the connections when the log is destroyed.
    explicit SignalLog(ZynToolBar& bar)
    {
        connect(&bar, &ZynToolBar::CurrentFrequencyChanged, this,
            [this](double f, int i) { entries << QStringLiteral("Frequency(%1,%2)").arg(f).arg(i); });
        connect(&bar, &ZynToolBar::BandwidthChanged, this,
            [this](int i) { entries << QStringLiteral("Bandwidth(%1)").arg(i); });
        connect(&bar, &ZynToolBar::OctaveRangeChanged, this,
            [this](int i) { entries << QStringLiteral("Range(%1)").arg(i); });
    }
    QStringList entries;
};

} // namespace

class TestToolBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void construction();
    void goldenLists();
    void selectFrequency_data();
    void selectFrequency();
    void frequencySignals();
    void betweenRanges();
    void consumption();
    void consumptionCountsVisibleSystemsOnly();
    void consumptionWithoutProject();
    void voltagePick();
    void tabStaysInLevel();
};

void TestToolBar::initTestCase()
{
    // When this fails, Qt Test skips the test functions.
    QVERIFY(PreparePanelServices());
}

void TestToolBar::construction()
{
    ZynToolBar bar;
    QCOMPARE(bar.bandwidth->currentText(), QStringLiteral("1 Octave"));
    QCOMPARE(bar.freqRange->currentText(), QStringLiteral("20 Hz to 20 kHz"));
    QCOMPARE(bar.predictionFreq->count(), 1);
    // The list has an entry but none is selected; the current frequency is 4000 Hz regardless.
    QCOMPARE(bar.predictionFreq->currentIndex(), -1);
    QCOMPARE(bar.CurrentFrequency(), 4000.0);
    QCOMPARE(bar.NoiseComboBox->count(), 3);
    QCOMPARE(bar.NoiseComboBox->currentText(), QStringLiteral("Pink Noise - dB(V)"));
    QCOMPARE(bar.electricalConsumption->currentText(), QStringLiteral("100 V"));
    QCOMPARE(bar.genLevelValue->minimum(), -90.0);
    QCOMPARE(bar.genLevelValue->maximum(), 50.0);
    QVERIFY(bar.headroomWarning->isHidden());
    QVERIFY(bar.clear->isHidden());
    QVERIFY(bar.ui->VoltageOutOfRange->isHidden());
    QVERIFY(bar.ui->EcWidget->isHidden());
    QVERIFY(bar.ui->ElectricalValues->isHidden());
}

void TestToolBar::goldenLists()
{
    ZynToolBar bar;
    // `k` is the number of steps per octave and `range` the index of the frequency range. Within
    // ranges 0 to 8 neighbours differ by the factor 2^(1/k): with k = 6, five steps up from 19.7
    // Hz give 35.1 Hz.
    struct Row
    {
        int k;
        int range;
        int size;
        const char* first;
        const char* last;
    };
    const Row rows[] = {
        { 6, 0, 6, "19.7 Hz", "35.1 Hz" },
        { 6, 5, 6, "630 Hz", "1122.5 Hz" },
        { 6, 8, 6, "5039.7 Hz", "8979.7 Hz" },
        { 6, 9, 16, "10000 Hz", "20000 Hz" },
        { 12, 0, 12, "19.7 Hz", "37.2 Hz" },
        { 12, 6, 12, "1259.9 Hz", "2378.4 Hz" },
        { 12, 9, 22, "10000 Hz", "20000 Hz" },
        { 24, 0, 24, "19.7 Hz", "38.3 Hz" },
        { 24, 2, 24, "78.7 Hz", "153 Hz" },
        { 24, 7, 24, "2519.8 Hz", "4896.2 Hz" },
        { 24, 8, 23, "5039.7 Hz", "9792.4 Hz" },
        { 24, 9, 34, "10000 Hz", "20000 Hz" },
    };
    for (const Row& row : rows) {
        // Range 9 mixes the steps with the whole thousands from 10000 to 20000. For k = 6 that is
        // 11 thousands and 6 steps, and 16000 belongs to both, which leaves 16 entries.
        const QStringList list = bar.FinerList(row.k, row.range);
        QCOMPARE(list.size(), row.size);
        QCOMPARE(list.first(), QString::fromLatin1(row.first));
        QCOMPARE(list.last(), QString::fromLatin1(row.last));
    }
    int total = 0;
    for (int k : { 6, 12, 24 }) {
        for (int r = 0; r < 10; ++r)
            total += bar.FinerList(k, r).size();
        // The exact 31.25 Hz is written as printf rounds it.
        QVERIFY(bar.FinerList(k, 0).contains(QStringLiteral("31.2 Hz")));
    }
    // 9 x 6 + 16 = 70 for k = 6, 9 x 12 + 22 = 130 for k = 12, and 8 x 24 + 23 + 34 = 249 for k =
    // 24.
    QCOMPARE(total, 449);
    QCOMPARE(bar.FinerList(6, 9),
        (QStringList { "10000 Hz", "10079.4 Hz", "11000 Hz", "11313.7 Hz", "12000 Hz", "12699.2 Hz",
            "13000 Hz", "14000 Hz", "14254.4 Hz", "15000 Hz", "16000 Hz", "17000 Hz", "17959.4 Hz",
            "18000 Hz", "19000 Hz", "20000 Hz" }));
    QCOMPARE(bar.FinerList(12, 2),
        (QStringList { "78.7 Hz", "83.4 Hz", "88.4 Hz", "93.6 Hz", "99.2 Hz", "105.1 Hz", "111.4 Hz",
            "118 Hz", "125 Hz", "132.4 Hz", "140.3 Hz", "148.7 Hz" }));
    const QStringList range8 = bar.FinerList(24, 8);
    // This step of the series is left out, which is why range 8 has 23 entries and not 24; 5339.4
    // Hz is followed directly by 5656.9 Hz.
    QVERIFY(!range8.contains(QStringLiteral("5495.8 Hz")));
    QCOMPARE(range8.indexOf(QStringLiteral("5656.9 Hz")), range8.indexOf(QStringLiteral("5339.4 Hz")) + 1);

    // An empty list gives -1, a frequency below the list gives the first entry, a tie such as 75
    // between 50 and 100 goes to the upper one, and a frequency above the last entry gives -1.
    QCOMPARE(ZynToolBar::FindFrequencyIndex(5.0, {}), -1);
    QCOMPARE(ZynToolBar::FindFrequencyIndex(5.0, { "100 Hz" }), 0);
    QCOMPARE(ZynToolBar::FindFrequencyIndex(75.0, { "50 Hz", "100 Hz" }), 1);
    QCOMPARE(ZynToolBar::FindFrequencyIndex(101.0, { "50 Hz", "100 Hz" }), -1);
}

// `count` is the length of the list shown afterwards, which tells which range was filled in: 16
// entries for the top range at 1/6 octave, 6 for a lower one.
void TestToolBar::selectFrequency_data()
{
    QTest::addColumn<int>("bandwidth");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("count");

    // 750 is exactly between 500 Hz and 1 kHz, and the upper entry wins.
    QTest::newRow("octave half-way") << 0 << 750.0 << "1 kHz" << 10;
    QTest::newRow("octave low") << 0 << 10.0 << "31.5 Hz" << 10;
    QTest::newRow("octave 20 kHz") << 0 << 20000.0 << "16 kHz" << 10;
    // Above the top nothing is selected. The octave list keeps its 10 entries, while the 1/6
    // octave list in the last row is left empty.
    QTest::newRow("octave above") << 0 << 25000.0 << "" << 10;
    QTest::newRow("third low") << 1 << 12.0 << "20 Hz" << 30;
    // The missing 5495.8 Hz would be nearest. Of the remaining neighbours 5656.9 is 156.9 away and
    // 5339.4 is 160.6 away.
    QTest::newRow("1/24 missing entry") << 4 << 5500.0 << "5656.9 Hz" << 23;
    QTest::newRow("1/6 top range") << 2 << 10500.0 << "10079.4 Hz" << 16;
    // 37 falls between the end of range 0 at 35.1 Hz and the start of range 1 at 39.4 Hz; 35.1 is
    // nearer, so range 0 is shown with its 6 entries.
    QTest::newRow("1/6 gap") << 2 << 37.0 << "35.1 Hz" << 6;
    QTest::newRow("1/12 gap") << 3 << 1200.0 << "1189.2 Hz" << 12;
    QTest::newRow("1/6 above") << 2 << 25000.0 << "" << 0;
}

void TestToolBar::selectFrequency()
{
    QFETCH(int, bandwidth);
    QFETCH(double, frequency);
    QFETCH(QString, shown);
    QFETCH(int, count);
    ZynToolBar bar;
    // Comes first, since the bandwidth decides which list the frequency is looked up in. For the
    // octave rows this index is already set and signals nothing, so the 10 entries come from
    // SelectFrequency itself.
    bar.bandwidth->setCurrentIndex(bandwidth);
    bar.SelectFrequency(frequency);
    QCOMPARE(bar.predictionFreq->currentText(), shown);
    QCOMPARE(bar.predictionFreq->count(), count);
}

void TestToolBar::frequencySignals()
{
    ZynToolBar bar;
    SignalLog log(bar);

    // A bandwidth pick: the bandwidth, then the range of the current
    // frequency (4000 Hz, range 7), and no frequency.
    bar.bandwidth->setCurrentIndex(4);
    QCOMPARE(log.entries, (QStringList { "Bandwidth(4)", "Range(7)" }));
    QCOMPARE(bar.freqRange->count(), 10);

    log.entries.clear();
    bar.freqRange->setCurrentIndex(6);
    // Checks just the first signal, because the change of range may also select a frequency of the
    // new list.
    QCOMPARE(log.entries.first(), QStringLiteral("Range(6)"));
    log.entries.clear();
    bar.predictionFreq->setCurrentText(QStringLiteral("2000 Hz"));
    // The second number matches the count of 1/24 octave steps above 19.7 Hz plus one: 2000 Hz is
    // step 16 of range 6, so 6 x 24 + 16 + 1 = 161.
    QCOMPARE(log.entries, (QStringList { "Frequency(2000,161)" }));

    // From 4117.2 Hz at 1/24 octave, the octave bandwidth shows 4 kHz and
    // the current frequency stays.
    bar.freqRange->setCurrentIndex(7);
    bar.predictionFreq->setCurrentText(QStringLiteral("4117.2 Hz"));
    QCOMPARE(bar.CurrentFrequency(), 4117.2);
    log.entries.clear();
    bar.bandwidth->setCurrentIndex(0);
    QCOMPARE(bar.predictionFreq->currentText(), QStringLiteral("4 kHz"));
    QCOMPARE(bar.CurrentFrequency(), 4117.2);
    QCOMPARE(log.entries, (QStringList { "Bandwidth(0)", "Range(0)" }));

    // Range 1 at 1/6 octave: the range, then its first entry.
    bar.bandwidth->setCurrentIndex(2);
    log.entries.clear();
    bar.freqRange->setCurrentIndex(1);
    // The index still counts in 1/24 octaves although the list is in sixths: range 1 starts 24
    // steps up, which gives 25.
    QCOMPARE(log.entries, (QStringList { "Range(1)", "Frequency(39.4,25)" }));

    // A text without a blank, or a direct call, emits nothing / index 0.
    log.entries.clear();
    bar.on_predictionFreq_currentIndexChanged(QStringLiteral("4000"));
    QVERIFY(log.entries.isEmpty());
    // The text is split at the blank into number and unit, and kHz multiplies by 1000.
    bar.on_predictionFreq_currentIndexChanged(QStringLiteral("1.25 kHz"));
    QCOMPARE(log.entries, (QStringList { "Frequency(1250,0)" }));
}

void TestToolBar::betweenRanges()
{
    // 1.25 kHz from the third-octave list lies between two sixth-octave
    // ranges: the selected range's list shows with its nearest entry.
    ZynToolBar bar;
    bar.bandwidth->setCurrentIndex(1);
    bar.predictionFreq->setCurrentText(QStringLiteral("1.25 kHz"));
    QCOMPARE(bar.CurrentFrequency(), 1250.0);
    bar.bandwidth->setCurrentIndex(2);
    // Range 5 ends at 1122.5 Hz and range 6 starts at 1259.9 Hz. The latter is nearer to 1250, but
    // the search stays within the selected range, so 1122.5 Hz is shown.
    QCOMPARE(bar.freqRange->currentIndex(), 5);
    QCOMPARE(bar.predictionFreq->count(), 6);
    QCOMPARE(bar.predictionFreq->currentText(), QStringLiteral("1122.5 Hz"));
}

void TestToolBar::consumption()
{
    PanelProject fixture;
    ZynProject* project = fixture.project();
    QVERIFY(project->AddSignalProcessor("Marrick 408", "P1"));
    QVERIFY(project->AddSignalProcessor("Marrick 408", "P2"));
    ZynToolBar bar;
    bar.CalculateElectricalConsumption(QStringLiteral("100 V"));
    // Two equal processors, 0.7 each, and 1.4 x 1.3 = 1.82 for the total with 30 percent added.
    // Compared with a tolerance, as these decimals have no exact binary form.
    TARVEK_COMPARE_NEAR(bar.LastTotal(), 1.4, 1e-6);
    TARVEK_COMPARE_NEAR(bar.LastTotalPlus30(), 1.82, 1e-6);
    QCOMPARE(bar.ecMaxValue->text(), QStringLiteral("1.4"));
    QCOMPARE(bar.ecMaxVal_Plus_30Percent->text(), QStringLiteral("1.82"));
    TARVEK_COMPARE_NEAR(project->GetElectricalConsumption()->maxContinuous, 1.4, 1e-6);
    TARVEK_COMPARE_NEAR(project->GetElectricalConsumption()->maxContinuousPlus30Percent, 1.82, 1e-6);
    QVERIFY(bar.ui->VoltageOutOfRange->isHidden());

    // Any other text gives 0.
    bar.CalculateElectricalConsumption(QStringLiteral("240 V"));
    // The zero replaces the earlier 1.4 in the project too, so no old total remains stored there.
    QCOMPARE(bar.LastTotal(), 0.0);
    QCOMPARE(project->GetElectricalConsumption()->maxContinuous, 0.0);
}

void TestToolBar::consumptionCountsVisibleSystemsOnly()
{
    PanelProject fixture;
    ZynSystemObject* a = fixture.AddSystem(1, "A", { "Test L" });
    ZynSystemObject* b = fixture.AddSystem(4, "B", { "Test L" });
    QVERIFY(a && b);
    // The fixture files the systems in the current layer; they name it too.
    ZynLayer* layer = fixture.project()->GetLayerManager()->GetCurrentLayer();
    a->SetLayer(layer);
    b->SetLayer(layer);
    a->GetLoudSpeakerArray()->GetAnchor()->SetCurrentDraw230(2.5);
    b->GetLoudSpeakerArray()->GetAnchor()->SetCurrentDraw230(1.0);
    ZynToolBar bar;
    bar.CalculateElectricalConsumption(QStringLiteral("230 V"));
    // 2.5 + 1.0; these values are exact in binary, so a plain comparison will do.
    QCOMPARE(bar.LastTotal(), 3.5);
    QVERIFY(bar.ui->VoltageOutOfRange->isHidden());

    // A counted system that does not work at the voltage shows the warning.
    b->GetLoudSpeakerArray()->GetAnchor()->SetCurrentDraw230(0.0);
    bar.CalculateElectricalConsumption(QStringLiteral("230 V"));
    QVERIFY(!bar.ui->VoltageOutOfRange->isHidden());

    // A system in no layer is not counted.
    b->SetLayer(nullptr);
    bar.CalculateElectricalConsumption(QStringLiteral("230 V"));
    // The draw of `b` is still 0 here, so the warning went away because the system is no longer
    // counted.
    QVERIFY(bar.ui->VoltageOutOfRange->isHidden());
    QCOMPARE(bar.LastTotal(), 2.5);

    // Nor is one on a hidden layer.
    b->SetLayer(layer);
    layer->InitialiseFlags(false, false);
    bar.CalculateElectricalConsumption(QStringLiteral("230 V"));
    // Both systems are on the hidden layer. A total of 0 raises no warning by itself; that takes a
    // counted system without a draw.
    QVERIFY(bar.ui->VoltageOutOfRange->isHidden());
    QCOMPARE(bar.LastTotal(), 0.0);
    layer->InitialiseFlags(true, false);

    // The warning button explains itself.
    fixture.messages.messages.clear();
    bar.ui->VoltageOutOfRange->click();
    QCOMPARE(int(fixture.messages.messages.size()), 1);
    QCOMPARE(fixture.messages.messages.front().timeout, -1);
}

void TestToolBar::consumptionWithoutProject()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ZynToolBar bar;
    // Text that the calculation has to overwrite: without a project it must still write 0.00 and
    // not leave an old total standing.
    bar.ecMaxValue->setText(QStringLiteral("12.5"));
    bar.CalculateElectricalConsumption(QStringLiteral("100 V"));
    QCOMPARE(bar.ecMaxValue->text(), QStringLiteral("0.00"));
    QCOMPARE(bar.ecMaxVal_Plus_30Percent->text(), QStringLiteral("0.00"));
    QVERIFY(bar.ui->VoltageOutOfRange->isHidden());
}

void TestToolBar::voltagePick()
{
    PanelProject fixture;
    ZynProject* project = fixture.project();
    project->GetSettings()->voltageConsumed = 0;
    ZynToolBar bar;
    // Starts at -1, which is no voltage index. The slot runs during the emission, so it reads 1
    // only if the setting was stored before the signal went out.
    int storedWhenEmitted = -1;
    connect(&bar, &ZynToolBar::UpdateLsOnEcIndexChanged, this,
        [&] { storedWhenEmitted = project->GetSettings()->voltageConsumed; });
    bar.electricalConsumption->setCurrentIndex(1);
    QCOMPARE(project->GetSettings()->voltageConsumed, 1);
    QCOMPARE(storedWhenEmitted, 1);

    // ECValuesInHomePg selects and calculates; an index out of range does nothing.
    bar.ECValuesInHomePg(2);
    QCOMPARE(bar.electricalConsumption->currentIndex(), 2);
    QCOMPARE(project->GetSettings()->voltageConsumed, 2);
    // A marker that any calculation would overwrite; finding it unchanged later proves that none
    // ran.
    bar.ecMaxValue->setText(QStringLiteral("x"));
    bar.EcValuesInHomePgConvertToIndividual(5);
    QCOMPARE(bar.ecMaxValue->text(), QStringLiteral("x"));
    // Nor does it empty the combo or store an invalid voltage in the project.
    bar.ECValuesInHomePg(-1);
    QCOMPARE(bar.electricalConsumption->currentIndex(), 2);
    QCOMPARE(project->GetSettings()->voltageConsumed, 2);
    QCOMPARE(bar.ecMaxValue->text(), QStringLiteral("x"));
}

void TestToolBar::tabStaysInLevel()
{
    QWidget window;
    // Owned by the window, which deletes it at the end of the test.
    auto* bar = new ZynToolBar(&window);
    window.show();
    // Gives the window a chance to become active without requiring it, since not every platform
    // activates test windows. The focus check below therefore also accepts an inactive window.
    QVERIFY(QTest::qWaitForWindowActive(&window) || true);
    QSignalSpy level(bar, &ZynToolBar::onGenLevelValueChanged);
    bar->genLevelValue->setFocus();
    QTest::keyClick(bar->genLevelValue, Qt::Key_Tab);
    QVERIFY(bar->genLevelValue->hasFocus() || !window.isActiveWindow());
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Called directly, so the result does not depend on the window being active. True means the
    // key is consumed and Qt does not move the focus on; other keys must give false to reach the
    // field.
    QVERIFY(bar->eventFilter(bar->genLevelValue, &tab));
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QVERIFY(!bar->eventFilter(bar->genLevelValue, &other));

    bar->genLevelValue->setValue(-6.0);
    // The spy was there before the Tab key, so a count of 1 also shows that Tab itself changed no
    // level.
    QCOMPARE(level.count(), 1);
    QCOMPARE(level.at(0).at(0).toFloat(), -6.0f);
    QCOMPARE(bar->ui->label_2->styleSheet(), QStringLiteral("color:#dedede;"));
}

// Creates a QApplication, which the widgets need before a tool bar can be made.
QTEST_MAIN(TestToolBar)
#include "tst_toolbar.moc"
