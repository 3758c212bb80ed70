// Local catalog reader and product-name registry.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"

#include <QDir>
#include <QtTest>

class TestProductNames : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void fixedTables();
    void catalogDocuments_data();
    void catalogDocuments();
    void catalogMerge();
    void gridNames();
    void individualProducts();
    void individualProductsLeaveRiggingOut();
    void modelPaths();

private:
    static void writeCatalog(const QByteArray& json);
    static QString logText();
    QString m_appData;
};

void TestProductNames::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
    m_appData = ZynUISettings::GetInstance()->getAppDataLocalDir();
}

void TestProductNames::init()
{
    QFile::remove(m_appData + "/catalog.json");
    QFile::remove(m_appData + "/catalog.json.damaged");
    QDir(m_appData + "/Development Speaker Data").removeRecursively();
}

void TestProductNames::writeCatalog(const QByteArray& json)
{
    QFile file(ZynUISettings::GetInstance()->getAppDataLocalDir() + "/catalog.json");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
}

QString TestProductNames::logText()
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

void TestProductNames::fixedTables()
{
    ZynProductNames names;
    QVERIFY(!names.GetCatalog());
    QCOMPARE(names.GetProductNames().size(), 117);
    QCOMPARE(names.GetProductNames().first(), QString("VRAK-Wendral"));
    QCOMPARE(names.GetProductNames().last(), QString("Z-YK"));
    QCOMPARE(names.GetFileKeys().size(), 64);
    QCOMPARE(names.GetFileKeys().value("harl-yng"), QString("HARLYNG_GARVEN"));
}

void TestProductNames::catalogDocuments_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("hasCatalog");
    QTest::addColumn<int>("speakers");
    QTest::newRow("empty object") << QByteArray("{}") << false << 0;
    QTest::newRow("not json") << QByteArray("not json") << false << 0;
    QTest::newRow("cut short") << QByteArray(R"({"catalog": {"speaker_families": [{"name": "F", "spea)")
                               << false << 0;
    QTest::newRow("no catalog key") << QByteArray(R"({"other": 1})") << true << 0;
    QTest::newRow("bad prefixes skipped")
        << QByteArray(R"({"catalog": {"speaker_families": [{"name": "F", "speakers": [
               {"name": "Up", "prefix": "../x"}, {"name": "Dot", "prefix": "a.b"},
               {"name": "Ok", "prefix": "ok-1", "obj": {"checksum": "ab12", "size": 1234}}]}]}})")
        << true << 1;
}

void TestProductNames::catalogDocuments()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, hasCatalog);
    QFETCH(int, speakers);
    writeCatalog(json);
    ZynProductNames names;
    QCOMPARE(names.GetCatalog() != nullptr, hasCatalog);
    if (!hasCatalog) {
        // Kept beside the catalog that replaces it, and said in the log.
        QVERIFY(logText().contains("catalog.json object is empty\n"));
        QVERIFY2(logText().trimmed().endsWith("catalog.json.damaged"), qPrintable(logText().right(300)));
        QFile copy(m_appData + "/catalog.json.damaged");
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), json);
        return;
    }
    int count = 0;
    for (const auto& family : names.GetCatalog()->speakerFamilies) {
        for (const auto& speaker : family->speakers) {
            ++count;
            QCOMPARE(speaker->model->size, 1234);
            QCOMPARE(speaker->model->checksum, QString("ab12"));
            QVERIFY(speaker->directivity->checksum.isEmpty());
            QCOMPARE(speaker->directivity->size, 0);
        }
    }
    QCOMPARE(count, speakers);
    QVERIFY(!names.GetProductNames().contains("Up") && !names.GetProductNames().contains("Dot"));
    QVERIFY(!names.GetFileKeys().contains("../x") && !names.GetFileKeys().contains("a.b"));
    if (speakers)
        QVERIFY(logText().contains("invalid prefix : \"../x\""));
}

void TestProductNames::catalogMerge()
{
    writeCatalog(
        R"({"catalog": {"rigging": {"name": "R", "parts": [{"name": "NEW-GRID", "prefix": "tamsin"}]},
        "speaker_families": [{"name": "F", "speakers": [{"name": "Sorrel", "prefix": "sorrel"},
        {"name": "NEW-BOX", "prefix": "new-box"}, {"name": "OTHER", "prefix": "new-box"}]}]}})");
    ZynProductNames names;
    QCOMPARE(names.GetCatalog()->name, QString("R"));
    QCOMPARE(names.GetProductNames().size(), 117 + 3);
    QCOMPARE(names.GetFileKeys().value("tamsin"), QString("TAMSIN"));
    QCOMPARE(names.GetFileKeys().value("new-box"), QString("NEW-BOX"));
}

void TestProductNames::gridNames()
{
    QCOMPARE(ZynProductNames::GetGridNames(2).size(), 26);
    const QStringList development = ZynProductNames::GetGridNames(0);
    QCOMPARE(development.size(), 27);
    QCOMPARE(development.last(), QString("VRAK-YK"));
}

void TestProductNames::individualProducts()
{
    QDir().mkpath(m_appData + "/Speaker Data");
    QDir().mkpath(m_appData + "/Development Speaker Data");
    for (const char* file :
        { "Speaker Data/vesk-32.obj", "Speaker Data/tamsin.obj", "Speaker Data/custom.obj",
            "Development Speaker Data/kts-1p_50x80.pol3d", "Development Speaker Data/vesk-64.pol3d" }) {
        QFile f(m_appData + "/" + file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    ZynProductNames names;
    names.GetObjFileNames();
    // A second scan replaces the list rather than doubling it.
    QFile::remove(m_appData + "/Speaker Data/custom.obj");
    names.GetObjFileNames();
    QStringList meshes = names.GetModelFileNames();
    meshes.sort();
    QCOMPARE(meshes, QStringList({ "tamsin", "vesk-32" }));
    QFile(m_appData + "/Speaker Data/custom.obj").open(QIODevice::WriteOnly);
    names.GetObjFileNames();
    const QStringList products = names.GetIndividualProducts();
    QCOMPARE(products.size(), 3);
    QVERIFY(products.contains("TAMSIN") && products.contains("custom"));
    QVERIFY(products.contains("KTS-1P (50 x 80)"));
    for (const QString& p : products)
        QVERIFY(!p.startsWith("VESK") && !p.startsWith("vesk"));
    QDir(m_appData + "/Speaker Data").removeRecursively();
}

void TestProductNames::individualProductsLeaveRiggingOut()
{
    ZynSpeakerDataGen::Options options;
    options.outDir = m_appData;
    options.passphrase = "abcdefghij";
    QString error;
    QVERIFY2(ZynSpeakerDataGen::Generate(options, &error), qPrintable(error));
    ZynProductNames names;
    names.GetObjFileNames();
    const QStringList products = names.GetIndividualProducts();
    QDir(m_appData + "/Speaker Data").removeRecursively();

    // Exactly the generated loudspeakers, the column arrays left out.
    QStringList expected;
    for (const QString& key : ZynSpeakerDataGen::LoudspeakerKeys()) {
        if (!key.startsWith("vesk-"))
            expected << names.GetFileKeys().value(key, key);
    }
    QStringList sorted = products;
    sorted.sort();
    expected.sort();
    QCOMPARE(sorted, expected);
    for (const char* rigging : { "GROL50-K7", "GROL70-K7", "FENK-K7", "DOLK-QUILL-M/BRASK", "HARL-TAMSIN",
             "HARLYNG_GARVEN", "VRAK-QUILL", "VRAK-970", "vrak-rundel" })
        QVERIFY2(!products.contains(rigging), rigging);
}

void TestProductNames::modelPaths()
{
    ZynProductNames names;
    const QHash<QString, QString> paths = names.GetModelPaths({ "sorrel", "TAMSIN", "extra" }, "Base/");
    for (const char* grid : { "HARL-TAMSIN-Forward", "HARL-TAMSIN-Rearward", "HARL-TAMSIN-420 (420 forward)",
             "HARL-TAMSIN-420 (420 rearward)", "HARL-TAMSIN (Ground Stack)" })
        QCOMPARE(paths.value(grid), QString("Base/harl-tamsin"));
    QCOMPARE(paths.value("Microphone"), QString("Speaker Data/Mic_Object"));
    QCOMPARE(paths.value("Z-YK"), QString("Speaker Data/Default_Object"));
    QCOMPARE(paths.value("Sorrel"), QString("Base/sorrel"));
    QCOMPARE(paths.value("HARL-RUNDEL-Forward"), QString("Base/vrak-rundel"));
    QCOMPARE(paths.value("extra"), QString("Base/extra"));
    // Both a product and a model-file name: no entry.
    QVERIFY(!paths.contains("TAMSIN"));
    // No catalog: the subwoofer itself is unknown, its variants fall back.
    QCOMPARE(paths.value("970-SUBRA front facing"), QString("Speaker Data/Default_Object"));
}

QTEST_GUILESS_MAIN(TestProductNames)
#include "tst_productnames.moc"
