// The demonstration loudspeakers sound like their kind on a new user's first
// predictions: from an empty home folder, a flown array, a gradient
// subwoofer array and a point-source array are each inserted from their page
// with its defaults, patched, and predicted on a floor at 31.5 Hz, 63 Hz and
// 1 kHz, chosen in the tool bar. The subwoofers' map at 1 kHz lies far below
// their map at 63 Hz; the full-range systems' maps stay up at 1 kHz and fall
// below their low limit.
#include "PageInsertion.h"

#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"

#include <QComboBox>
#include <QMap>
#include <QtTest>

#include <cmath>

using ZynSpeakerDataGen::KeyClass;

class TestDemonstrationBands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void kind_data();
    void kind();
    void kindsDiffer();
    void cleanup();
    void cleanupTestCase();

private:
    // The tool bar's entry chosen and Predict; the map's highest level, NaN
    // when the run gave no map.
    double PredictAt(const QString& entry);

    PredictionRoadFixture m_road;
    ZynHomePage* m_window = nullptr;
    // Each kind's fall of its map's highest level from 63 Hz to 1 kHz, dB.
    QMap<QString, double> m_fall;
};

void TestDemonstrationBands::initTestCase()
{
    // The runner's home folder is empty: no settings, no speaker data.
    QVERIFY(QDir(PredictionRoadFixture::SpeakerDataFolder()).entryList(QDir::Files).isEmpty());
    ZynUISettings::GetInstance()->SetShowWelcomePage(false);
    m_road.Prepare();
    QVERIFY(m_road.probed);
    m_window = StartPastProperties(m_road);
    QVERIFY(m_window);
    // The start wrote the current demonstration set.
    const QString appData = ZynUISettings::GetInstance()->getAppDataLocalDir();
    QVERIFY(ZynSpeakerDataGen::IsSyntheticDataSet(appData));
    QCOMPARE(ZynSpeakerDataGen::CatalogDataVersion(appData), ZynSpeakerDataGen::kDataVersion);
}

double TestDemonstrationBands::PredictAt(const QString& entry)
{
    QComboBox* frequencies = m_window->GetToolBar()->predictionFreq;
    const int index = frequencies->findText(entry);
    if (index < 0)
        return qQNaN();
    frequencies->setCurrentIndex(index);
    if (!PredictionRoadFixture::Predict(m_window, 300000))
        return qQNaN();
    const ZynSplPredictionData* record = m_window->GetActiveProject()->GetPredictionData();
    if (!record || !record->IsMapResultsValid() || !ViewShowsPressureMap(record)
        || std::abs(record->GetFrequency() - m_window->GetToolBar()->CurrentFrequency()) > 0.5)
        return qQNaN();
    return record->GetMaxSpl();
}

void TestDemonstrationBands::kind_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("inventoryKind");
    QTest::addColumn<bool>("subwoofers");
    QTest::newRow("flown array") << "Flown Loudspeaker System" << int(ZYN_INVENTORY_FLOWN_ARRAY) << false;
    QTest::newRow("sub array") << "Gradient Flown Subwoofer Array" << int(ZYN_INVENTORY_GRADIENT_ARRAY)
                               << true;
    QTest::newRow("point source") << "Point Source Array System" << int(ZYN_INVENTORY_POINT_SOURCE_ARRAY)
                                  << false;
}

void TestDemonstrationBands::kind()
{
    QFETCH(QString, page);
    QFETCH(int, inventoryKind);
    QFETCH(bool, subwoofers);
    ZynHomePage* window = m_window;
    QVERIFY(window);

    const QString missing = NewProjectWithSystem(window, page, inventoryKind);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    ZynProject* project = window->GetActiveProject();

    QMap<QString, double> level;
    for (const char* entry : { "63 Hz", "1 kHz", "31.5 Hz" }) {
        level[entry] = PredictAt(entry);
        QVERIFY2(std::isfinite(level[entry]), entry);
        QVERIFY2(m_road.messages->messages.empty(), qPrintable(m_road.messages->texts().join("; ")));
        QVERIFY2(m_road.questions.isEmpty(), qPrintable(m_road.questions.join("; ")));
    }
    const QString shown = QString("31.5 Hz %1 dB, 63 Hz %2 dB, 1 kHz %3 dB")
                              .arg(level["31.5 Hz"])
                              .arg(level["63 Hz"])
                              .arg(level["1 kHz"]);

    // The system's products are of its kind.
    ZynSplPredictionData* record = project->GetPredictionData();
    QVERIFY(record && !record->Sources().isEmpty());
    for (const ZynSplSourceRecord& source : record->Sources()) {
        const QString key = source.polarFileName.chopped(int(qstrlen(".pol3d")));
        QVERIFY2((ZynSpeakerDataGen::ClassOf(key) == KeyClass::Subwoofer) == subwoofers, qPrintable(key));
    }
    if (subwoofers) {
        // Band-limited to the low range.
        QVERIFY2(level["1 kHz"] <= level["63 Hz"] - 20.0, qPrintable(shown));
    } else {
        // Full range, rolling off below its low limit; an array's elements
        // add up at low frequencies wherever they are heard, so its map at
        // 63 Hz may stand above its map at 1 kHz, but not by a subwoofer's fall.
        QVERIFY2(level["1 kHz"] >= level["63 Hz"] - 20.0, qPrintable(shown));
        QVERIFY2(level["31.5 Hz"] <= level["63 Hz"] - 6.0, qPrintable(shown));
    }
    m_fall.insert(QTest::currentDataTag(), level["63 Hz"] - level["1 kHz"]);
}

void TestDemonstrationBands::kindsDiffer()
{
    // From 63 Hz to 1 kHz the subwoofers' map falls 20 dB more than either
    // full-range system's.
    QCOMPARE(m_fall.size(), 3);
    for (const char* fullRange : { "flown array", "point source" })
        QVERIFY2(m_fall.value("sub array") >= m_fall.value(fullRange) + 20.0,
            qPrintable(QString("%1: %2 dB, sub array %3 dB")
                           .arg(fullRange)
                           .arg(m_fall.value(fullRange))
                           .arg(m_fall.value("sub array"))));
}

void TestDemonstrationBands::cleanup()
{
    CloseCase(m_road, m_window);
}

void TestDemonstrationBands::cleanupTestCase()
{
    const QStringList complaints = m_road.Finish();
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.mid(0, 20).join("\n")));
}

int main(int argc, char** argv)
{
    ZynApplicationSetup::PrepareApplication();
    QApplication app(argc, argv);
    TestDemonstrationBands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_demonstrationbands.moc"
