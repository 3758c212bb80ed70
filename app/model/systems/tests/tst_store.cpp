// Speaker-data store over a generated enciphered set: bounds, development
// overrides, obsolete files, rearward corrections, the microphone warning,
// a wrong passphrase, deciphered temporary files and meshes whose records
// name elements they do not have.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUISettings.h"
#include "model/systems/ZynSpeakerDataPassphrase.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"

#include "tests/support/NearCompare.h"

#include <QDir>
#include <QtTest>
#include <vtkPolyData.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {
// Stands in for the message box, so tests can count warnings and run code while one is on show.
class CountingMessages : public ZynMessageHandlerImpl
{
public:
    // The text is recorded before onShow runs, and the caller stays inside this call until onShow
    // returns.
    void ShowMessage(int, ZynMessageType, const QString& text, const QString&, int) override
    {
        texts << text;
        if (onShow)
            onShow();
    }
    ZynMessageResponse GetReply() const override { return ZYN_RESPONSE_NO; }
    QStringList texts;
    // Runs while the message is up, as a modal box's event loop would.
    std::function<void()> onShow;
};
} // namespace

// Qt Test calls initTestCase once, then init and cleanup around each test and each data row. The
// tests share the application data folder, the message recorder and the store singleton, so what a
// test changes there must be undone by init or by the test itself.
class TestStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void boundsEqualTheBox();
    void generatedSetLoadsWithoutFormatFaults();
    void developmentOverrides();
    void obsoleteAndUnsafeRemovals();
    void rearwardCorrections();
    void microphoneWarningOnce();
    void warningShownWithoutTheLock();
    void wrongPassphraseGivesNoData();
    void meshIndicesOutOfRangeAreRefused_data();
    void meshIndicesOutOfRangeAreRefused();

private:
    // The name includes the extension, which decides whether the file overrides a mesh (.obj) or
    // mechanical data (.phy).
    void writeDevelopment(const QString& name, const QByteArray& bytes);
    QString m_appData;
    CountingMessages m_messages;
};

void TestStore::initTestCase()
{
    // The fixed key is set before the settings, the log and the generated speaker data come into
    // use.
    ZynMachineKey::setKeyForTesting("test");
    // The settings exist before the log opens.
    ZynUISettings::GetInstance();
    ZynLogWriter::GetWriter()->Init();
    ZynMessageHandler::initialize(&m_messages);
    m_appData = ZynUISettings::GetInstance()->getAppDataLocalDir();
    // A failed check in initTestCase makes Qt Test skip the tests, so none of them runs against an
    // incomplete set.
    QVERIFY(ZynSpeakerDataGen::EnsureSyntheticSpeakerData(m_appData));
}

void TestStore::init()
{
    // Overrides left by an earlier test would replace generated data in the next one. Deleting the
    // store as well makes the next GetInstance start with nothing loaded.
    QDir(m_appData + "/Development Speaker Data").removeRecursively();
    ZynSpeakerDataStore::DeleteInstance();
    m_messages.texts.clear();
    // A callback may capture a test's locals by reference, so it must not outlive that test.
    m_messages.onShow = nullptr;
}

void TestStore::cleanup()
{
    ZynSpeakerDataStore::DeleteInstance();
    // Deciphered files live only while they are read.
    QVERIFY(
        QDir(QDir::tempPath()).entryList({ "zyn-speaker-*", "speakerFile*" }, QDir::AllEntries).isEmpty());
}

void TestStore::writeDevelopment(const QString& name, const QByteArray& bytes)
{
    // The folder has to be created here because init removes it before each test.
    QDir().mkpath(m_appData + "/Development Speaker Data");
    QFile file(m_appData + "/Development Speaker Data/" + name);
    // A failed QVERIFY returns from this helper only; the calling test is marked failed but goes
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestStore::boundsEqualTheBox()
{
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    store->LoadSpeakerData();
    // The guard is taken after the load and held while pointers from the store are in use.
    ZynSpeakerDataStore::ReadGuard guard(store);
    const ZynSpeakerModel* sorrel = store->GetModel("Sorrel");
    QVERIFY(sorrel);
    const ZynSpeakerDataGen::BoxSize box = ZynSpeakerDataGen::SizeOf(ZynSpeakerDataGen::ClassOf("sorrel"));
    // VTK orders bounds as x, y and z pairs of minimum and maximum. The front of the box lies at x
    // = 0 and its depth runs to negative x; width and height are centred on the other two axes.
    const double expected[6]
        = { -box.depth, 0, -box.width / 2, box.width / 2, -box.height / 2, box.height / 2 };
    for (int i = 0; i < 6; ++i)
        QCOMPARE(sorrel->bounds[i], expected[i]);
    QVERIFY(store->GetPhysicalData("Sorrel"));
    // Built-in default mesh: a mesh and no mechanical data.
    QVERIFY(store->GetModel("Z-YK")->mesh->GetNumberOfPoints() > 0);
    QVERIFY(!store->GetPhysicalData("Z-YK"));
    QVERIFY(store->GetModel("Microphone")->mesh->GetNumberOfPoints() > 0);
    // The catalog names the subwoofer, so its facing variants get its box.
    QCOMPARE(store->GetModel("MAXSUBRA rear facing")->bounds[0], -800.0);
    QVERIFY(m_messages.texts.isEmpty());
}

void TestStore::generatedSetLoadsWithoutFormatFaults()
{
    QFile log(ZynLogWriter::GetWriter()->FileName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Moves past what earlier tests logged, so that readAll below returns only the lines this load
    // adds.
    log.seek(log.size());
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    store->LoadSpeakerData();
    const QString added = QString::fromUtf8(log.readAll());
    QVERIFY2(!added.contains("File is not in proper format"), qPrintable(added.left(2000)));
    // The whole file was read: the last line's values arrived.
    ZynSpeakerDataStore::ReadGuard guard(store);
    const ZynSpeakerPhysicalData* sorrel = store->GetPhysicalData("Sorrel");
    QVERIFY(sorrel);
    QCOMPARE(sorrel->RearWidth, ZynSpeakerDataGen::SizeOf(ZynSpeakerDataGen::ClassOf("sorrel")).width);
}

void TestStore::developmentOverrides()
{
    const QByteArray mesh = ZynSpeakerDataGen::BoxMeshText({ 100, 100, 100 });
    writeDevelopment("sorrel.obj", mesh);
    // The value is read in inches and kept in millimetres, so 1 becomes 25.4.
    writeDevelopment("sorrel.phy", "Depth : 1\n");
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    store->LoadSpeakerData();
    QCOMPARE(store->GetModel("Sorrel")->bounds[0], -100.0);
    QCOMPARE(store->GetPhysicalData("Sorrel")->Depth, 25.4);

    QFile::remove(m_appData + "/Development Speaker Data/sorrel.phy");
    // With the .phy override gone, the mechanical data falls back to the generated set with a
    // depth of 500, while the mesh still comes from the override. The two files are thus resolved
    // independently.
    store->Reload({ "sorrel" }, true);
    QCOMPARE(store->GetModel("Sorrel")->bounds[0], -100.0);
    QVERIFY(qAbs(store->GetPhysicalData("Sorrel")->Depth - 500.0) < 1e-9);
}

void TestStore::obsoleteAndUnsafeRemovals()
{
    // Differs from the current file name only in the case of its first letter. Loading must remove
    // this one and keep sorrel.obj.
    QFile stale(m_appData + "/Speaker Data/Sorrel.obj");
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    QFile outside(m_appData + "/x.obj");
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.close();

    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
    QVERIFY(!QFile::exists(stale.fileName()));
    QVERIFY(QFile::exists(m_appData + "/Speaker Data/sorrel.obj"));

    // The first name would reach x.obj from inside the speaker data folder. The others are empty,
    // name a folder or are absolute; the file outside must survive them all.
    for (const char* name : { "../x.obj", "", ".", "..", "/tmp/x.obj" })
        ZynSpeakerDataStore::RemoveSpeakerDataFile(name);
    QVERIFY(QFile::exists(outside.fileName()));
    QFile::remove(outside.fileName());
}

void TestStore::rearwardCorrections()
{
    writeDevelopment("harl-tamsin.obj", ZynSpeakerDataGen::BoxMeshText({ 508, 100, 100 }));
    // In millimetres the depth is 508, matching the mesh, AP1 is 127, 12.7, 25.4, AP2 has x =
    // -50.8 and CoG has x = -254.
    writeDevelopment(
        "harl-tamsin.phy", "Depth : 20\nGRP-B-AP1 : 5 0.5 1\nGRP-B-AP2 : -2 0 0\nCoG : -10 0 3\n");
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    store->LoadSpeakerData();
    const ZynSpeakerPhysicalData* rear = store->GetPhysicalData("HARL-TAMSIN-Rearward");
    QVERIFY(rear);
    QCOMPARE(rear->name, QString("HARL-TAMSIN-Rearward"));
    // AP1's x less the depth: 127 - 508 = -381. Height is kept at 25.4 and the sideways 12.7
    // becomes 0.
    TARVEK_COMPARE_NEAR(rear->GRP_B_AP4[0], -381.0, 1e-9);
    QCOMPARE(rear->GRP_B_AP4[1], 0.0);
    TARVEK_COMPARE_NEAR(rear->GRP_B_AP4[2], 25.4, 1e-9);
    TARVEK_COMPARE_NEAR(rear->FirstRearPoint[0], 50.8 - 508, 1e-9);
    // Here x changes sign before the depth is taken off: 254 - 508 = -254. The forward variant
    // below gives the same number without correction, because this centre of gravity lies at
    // exactly half the depth.
    TARVEK_COMPARE_NEAR(rear->CoG[0], 254.0 - 508.0, 1e-9);
    const ZynSpeakerPhysicalData* front = store->GetPhysicalData("HARL-TAMSIN-Forward");
    TARVEK_COMPARE_NEAR(front->CoG[0], -254.0, 1e-9);
    QCOMPARE(front->GRP_B_AP4[0], 0.0);
}

void TestStore::microphoneWarningOnce()
{
    // A folder that does not exist makes the microphone mesh unreadable, which raises the warning.
    ZynSpeakerDataStore::SetBuiltInMeshFolderForTesting(m_appData + "/no-such-folder");
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    store->LoadSpeakerData();
    // Two more loads hit the same missing file, yet the count must stay at 1.
    store->Reload({ "Mic_Object" }, false);
    store->LoadSpeakerData();
    // The folder setting is static and outlives the store. It is restored ahead of the checks,
    // since a failed check returns at once and would leave it set for later tests.
    ZynSpeakerDataStore::SetBuiltInMeshFolderForTesting(QString());
    QCOMPARE(m_messages.texts.size(), 1);
    QVERIFY(m_messages.texts.first().startsWith("Microphone file is missing or corrupted."));
    QCOMPARE(store->GetModel("Microphone")->mesh->GetNumberOfPoints(), vtkIdType(0));
}

void TestStore::warningShownWithoutTheLock()
{
    ZynSpeakerDataStore::SetBuiltInMeshFolderForTesting(m_appData + "/no-such-folder");
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    // A read from another thread while the warning is up (a read on this
    // thread would hang for good if the reload still held its lock).
    std::promise<bool> read;
    std::future<bool> answer = read.get_future();
    // Declared outside the callback so that it can be joined after Reload has returned.
    std::thread reader;
    bool readWhileShown = false;
    m_messages.onShow = [&] {
        reader = std::thread([&] {
            ZynSpeakerDataStore::ReadGuard guard(store);
            // The value passed on is not looked at. What counts is that the promise is fulfilled,
            // which needs the guard to be acquired.
            read.set_value(store->GetModel("Microphone") == nullptr);
        });
        // The wait is bounded: if Reload still held its lock, the reader would block, the wait
        // would end after ten seconds with false, and the test would fail instead of hanging.
        readWhileShown = answer.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    };
    store->Reload({ "Mic_Object" }, false);
    ZynSpeakerDataStore::SetBuiltInMeshFolderForTesting(QString());
    // The thread exists only if the warning was shown. It is joined before the checks, because
    // destroying a joinable std::thread when a check returns early ends the program.
    if (reader.joinable())
        reader.join();
    QCOMPARE(m_messages.texts.size(), 1);
    QVERIFY(readWhileShown);
}

void TestStore::wrongPassphraseGivesNoData()
{
    // Set before the load, as init has already removed the earlier store. It is unset again before
    // the checks, so a failure cannot pass it on to later tests.
    qputenv("ZYN_SPEAKER_DATA_PASSPHRASE", "wrongvalue");
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    store->LoadSpeakerData();
    qunsetenv("ZYN_SPEAKER_DATA_PASSPHRASE");
    // An undecipherable mesh still yields a model, with no points in it, whereas the mechanical
    // data below yields null.
    QCOMPARE(store->GetModel("TAMSIN")->mesh->GetNumberOfPoints(), vtkIdType(0));
    // The built-in meshes keep the build's passphrase.
    QVERIFY(store->GetModel("Microphone")->mesh->GetNumberOfPoints() > 0);
    QVERIFY(m_messages.texts.isEmpty());
    // Garbage deciphered from the mechanical data is no record: no weightless box.
    QVERIFY(!store->GetPhysicalData("TAMSIN"));
    QVERIFY(!store->GetPhysicalData("HARL-TAMSIN-Forward"));
}

// The rows are appended to three vertices, one texture point and one normal. Indices count from 1,
// so a vertex may be 1 to 3 and the others only 1. A reference reads vertex/texture or
// vertex//normal.
void TestStore::meshIndicesOutOfRangeAreRefused_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<bool>("read");
    QTest::newRow("indices in range")
        << QByteArray("f 1 2 3\nf 1/1 2/1 3/1\nf 1//1 2//1 3//1\nl 1 2\n") << true;
    QTest::newRow("vertex past the end") << QByteArray("f 1 2 4\n") << false;
    QTest::newRow("vertex zero") << QByteArray("f 0 1 2\n") << false;
    // The OBJ format lets negative indices count back from the latest vertex; this reader refuses
    // them.
    QTest::newRow("relative vertex") << QByteArray("f -1 -2 -3\n") << false;
    QTest::newRow("overflowing vertex")
        << QByteArray("f 777777777777777777777777777777777777/7777777777G\n") << false;
    QTest::newRow("texture past the end") << QByteArray("f 1/2 2/1 3/1\n") << false;
    QTest::newRow("normal past the end") << QByteArray("f 1//2 2//1 3//1\n") << false;
    QTest::newRow("vertex not a number") << QByteArray("f 1 2 x\n") << false;
    QTest::newRow("point past the end") << QByteArray("p 9\n") << false;
    // Counting v lines alone would give five vertices and let index 4 pass, though the two added
    // lines hold no usable coordinates.
    QTest::newRow("vertex without its numbers") << QByteArray("v\nv 1 x 0\nf 1 2 4\n") << false;
    QTest::newRow("reference ending in a slash") << QByteArray("f 1 3/ 3\n") << false;
    QTest::newRow("references of mixed forms") << QByteArray("f 1/1 2 3\n") << false;
}

// A damaged mesh gives the empty mesh of an unreadable file, never a read
// outside the reader's arrays.
void TestStore::meshIndicesOutOfRangeAreRefused()
{
    QFETCH(QByteArray, records);
    QFETCH(bool, read);
    const QString path = m_appData + QStringLiteral("/damaged.obj");
    QFile file(path);
    // The rows reuse one path, so Truncate drops the records of the row before.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n" + records);
    // Closing writes out the buffered text before the parser opens the file by its path.
    file.close();
    const std::unique_ptr<ZynSpeakerModel> model = ZynSpeakerDataStore::ParseMeshFile(path);
    // A refused file gives a model with an empty mesh, not null, so the point count below is what
    // tells the two outcomes apart.
    QVERIFY(model && model->mesh);
    QCOMPARE(model->mesh->GetNumberOfPoints() > 0, read);
}

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
