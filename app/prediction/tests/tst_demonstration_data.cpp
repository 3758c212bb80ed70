// Directivity files of the synthetic demonstration set, written by the
// prediction when a source needs one: only for the synthetic set, once per
// file (again when an earlier generator wrote it), and never over downloaded
// data.
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/results/ZynSplPredictionTypes.h"
#include "model/systems/tests/FirstGeneratorData.h"
#include "model/systems/tools/speakerdata-gen/ZynDemonstrationDirectivity.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"
#include "prediction/ZynPredictionDataManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

// Collects the texts that recordProgress() receives. Since init() empties it before each test, a
// test finds only the messages of its own calls.
QStringList progressTexts;

bool recordProgress(int*, QString* text)
{
    progressTexts << *text;
    return true;
}

// Builds a source with just the two fields these tests vary. A responseIndex of -1 marks a source
// without a processor output; the default 0 gives it one.
ZynSplSourceRecord source(const QString& file, int responseIndex = 0)
{
    ZynSplSourceRecord record;
    record.polarFileName = file;
    record.responseIndex = responseIndex;
    return record;
}

} // namespace

class TestDemonstrationData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { progressTexts.clear(); }
    void writesWhatTheSourcesNeedOnce();
    void downloadedDataIsNeverWritten();
    void aFileThatCannotBeWrittenIsAnError();
    void anEarlierGeneratorsFileIsWrittenAgain();

private:
    QString dataFile(const QString& name) const { return m_appData + "/Speaker Data/" + name; }
    QString m_appData;
};

void TestDemonstrationData::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    m_appData = ZynUISettings::GetInstance()->getAppDataLocalDir();
    // Before the manager first looks at the data folders.
    QVERIFY(ZynSpeakerDataGen::EnsureSyntheticSpeakerData(m_appData));
    // The tests that expect a file to be written rest on this, as the manager writes directivity
    // data only for the synthetic set.
    QVERIFY(ZynSpeakerDataGen::IsSyntheticDataSet(m_appData));
}

void TestDemonstrationData::writesWhatTheSourcesNeedOnce()
{
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    // Twice the same product, one without a processor output, one that is no
    // generated loudspeaker and a rigging part.
    const QVector<ZynSplSourceRecord> sources = { source("tamsin.pol3d"), source("tamsin.pol3d"),
        source("sorrel.pol3d", -1), source("foreign.pol3d"), source("fenk-k7.pol3d") };
    QString error;
    // Sources that need no file are passed over and do not make the call fail: the result is true
    // and the error stays empty.
    QVERIFY(manager->PrepareDemonstrationData(sources, &recordProgress, &error));
    QVERIFY(error.isEmpty());
    // A single text for five sources: the repeated product is handled once, and the other three
    // cause no message.
    QCOMPARE(progressTexts,
        QStringList {
            "Preparing demonstration data for " + ZynSpeakerDataGen::CatalogName("tamsin") + "..." });
    // The exact byte count would reveal a file that was only partly written.
    QCOMPARE(QFileInfo(dataFile("tamsin.pol3d")).size(), qint64(133459968));
    for (const char* name : { "sorrel.pol3d", "foreign.pol3d", "fenk-k7.pol3d" })
        QVERIFY2(!QFile::exists(dataFile(name)), name);
    // Only the finished file is in the folder.
    QCOMPARE(QDir(m_appData + "/Speaker Data").entryList({ "*pol3d*" }, QDir::Files | QDir::Hidden),
        QStringList { "tamsin.pol3d" });

    // A present file is left as it is.
    progressTexts.clear();
    // Taken before the second call, so that an overwrite with identical contents would still show
    // as a changed time.
    const QDateTime written = QFileInfo(dataFile("tamsin.pol3d")).lastModified();
    QVERIFY(manager->PrepareDemonstrationData(sources, &recordProgress, &error));
    QVERIFY(progressTexts.isEmpty());
    QCOMPARE(QFileInfo(dataFile("tamsin.pol3d")).lastModified(), written);
    // The next test expects this file to be absent, and the data folder is shared by all tests of
    // the class.
    QVERIFY(QFile::remove(dataFile("tamsin.pol3d")));
}

void TestDemonstrationData::downloadedDataIsNeverWritten()
{
    const QString catalog = m_appData + "/catalog.json";
    const QString kept = catalog + ".synthetic";
    // The synthetic catalog is moved aside rather than deleted, because the later tests need it
    // back.
    QVERIFY(QFile::rename(catalog, kept));
    QFile downloaded(catalog);
    QVERIFY(downloaded.open(QIODevice::WriteOnly));
    downloaded.write(R"({"catalog": {"speaker_families": []}})");
    // Closing flushes the text to disk before the manager looks at the catalog.
    downloaded.close();

    QString error;
    // The result is only stored here. A failing QVERIFY leaves the function at once, so the checks
    // wait until the synthetic catalog is back in place; otherwise one failure would spoil the
    // following tests.
    const bool prepared = ZynPredictionDataManager::GetInstance()->PrepareDemonstrationData(
        { source("tamsin.pol3d") }, &recordProgress, &error);
    QVERIFY(QFile::remove(catalog) && QFile::rename(kept, catalog));
    // Having nothing to write for a downloaded set counts as success, with no error and no
    // progress text.
    QVERIFY(prepared);
    QVERIFY(error.isEmpty() && progressTexts.isEmpty());
    QVERIFY(!QFile::exists(dataFile("tamsin.pol3d")));
}

void TestDemonstrationData::aFileThatCannotBeWrittenIsAnError()
{
    // A folder in the file's place: the finished file cannot be moved there.
    QVERIFY(QDir().mkpath(dataFile("sorrel.pol3d")));
    QString error;
    QVERIFY(!ZynPredictionDataManager::GetInstance()->PrepareDemonstrationData(
        { source("sorrel.pol3d") }, &recordProgress, &error));
    // Only the start of the message is compared, so the text after it may vary; on failure the
    // whole message is printed.
    QVERIFY2(
        error.startsWith("The demonstration data for sorrel.pol3d could not be written"), qPrintable(error));
    // The blocking folder has to go first, since the listing below includes folders and hidden
    // entries. Anything it still finds would be a leftover of the failed write.
    QVERIFY(QDir(dataFile("sorrel.pol3d")).removeRecursively());
    QVERIFY(QDir(m_appData + "/Speaker Data")
                .entryList({ "*pol3d*" }, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                .isEmpty());
}

void TestDemonstrationData::anEarlierGeneratorsFileIsWrittenAgain()
{
    // The first generator's file and a file of the same format from elsewhere.
    QVERIFY(WriteFirstGeneratorDirectivity(dataFile("tamsin.pol3d")));
    // The different second argument is enough for this file not to count as the generator's own:
    // its version reads as 0, while the file above gives 1.
    QVERIFY(WriteFirstGeneratorDirectivity(dataFile("sorrel.pol3d"), 118.0));
    QCOMPARE(ZynSpeakerDataGen::DirectivityDataVersion(dataFile("tamsin.pol3d")), 1);
    // Remembered so that the end of the test can show that the file from elsewhere was not
    // rewritten.
    const QDateTime foreign = QFileInfo(dataFile("sorrel.pol3d")).lastModified();

    QString error;
    QVERIFY(ZynPredictionDataManager::GetInstance()->PrepareDemonstrationData(
        { source("tamsin.pol3d"), source("sorrel.pol3d") }, &recordProgress, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(progressTexts,
        QStringList {
            "Preparing demonstration data for " + ZynSpeakerDataGen::CatalogName("tamsin") + "..." });
    // The old file was replaced by one of the current version, although a file of that name was
    // already present.
    QCOMPARE(
        ZynSpeakerDataGen::DirectivityDataVersion(dataFile("tamsin.pol3d")), ZynSpeakerDataGen::kDataVersion);
    QCOMPARE(ZynSpeakerDataGen::DirectivityDataVersion(dataFile("sorrel.pol3d")), 0);
    QCOMPARE(QFileInfo(dataFile("sorrel.pol3d")).lastModified(), foreign);
    QVERIFY(QFile::remove(dataFile("tamsin.pol3d")) && QFile::remove(dataFile("sorrel.pol3d")));
}

QTEST_GUILESS_MAIN(TestDemonstrationData)
#include "tst_demonstration_data.moc"
