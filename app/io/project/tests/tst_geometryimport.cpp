/*
 * Checks how geometry from another project's archive enters the open project. The tests build a
 * small zip with a project.xml (unit, limits, layers) and a geometry.xml (one object), then hand
 * it to ImportTarvekGeometries with the active project as target. A recording geometry reader
 * captures the load data the import passes on, while a default-constructed archive takes the full
 * path and creates objects. init() makes a new message handler, canvas manager and project before
 * each test row, and cleanup() takes them down again.
 */
#include "io/project/ZynProjectArchive.h"

#include "ZipFixtures.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObject.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"
#include "view3d/ZynCanvasManager.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Registers itself as the canvas manager instance for exactly as long as it lives. The destructor
// clears the registration, so no pointer to a deleted object stays behind between tests.
class QuietCanvas : public ZynCanvasManager
{
public:
    QuietCanvas() { SetInstanceForTesting(this); }
    ~QuietCanvas() override { SetInstanceForTesting(nullptr); }
};

// project.xml of another project: limits of +-`limit` on every axis in `unit`.
QByteArray otherProject(const QByteArray& unit, const QByteArray& limit)
{
    // The inactive colour has no green or blue element, and limitsAndLayers() expects the missing
    // green to read as 0. The two drawing layers carry only a name and must not appear in the
    // layer list handed to the reader.
    const QByteArray layer
        = "<layer><layerName>Seats</layerName><layerGUID>{5eat5}</layerGUID>"
          "<visible>true</visible><locked>true</locked><colorRed>0.25</colorRed>"
          "<colorGreen>0.5</colorGreen><colorBlue>0.75</colorBlue><colorAlpha>1</colorAlpha>"
          "<colorRedInactive>0.1</colorRedInactive><colorAlphaInactive>0.5</colorAlphaInactive>"
          "</layer>"
          "<layer><layerName>Plan DXF</layerName></layer>"
          "<layer><layerName>Model (SKP)</layerName></layer>";
    QByteArray limits;
    // The minus sign is put in front as text, so `limit` must be unsigned: "1000" gives xMin -1000
    // and xMax 1000, then the same for y and z.
    for (const char* axis : { "x", "y", "z" })
        limits += QByteArray("<") + axis + "Min>-" + limit + "</" + axis + "Min><" + axis + "Max>" + limit
            + "</" + axis + "Max>";
    return "<?xml version=\"1.0\"?><TARVEK3D><units><distanceUnit>" + unit
        + "</distanceUnit></units><gridLimits>" + limits + "</gridLimits><layers>" + layer
        + "</layers></TARVEK3D>";
}

// The layer name matches the first layer of otherProject(). The GUID is the one an import has to
// replace, which unreadableProjectStillRenews() checks.
const QByteArray geometryPart
    = "<?xml version=\"1.0\"?><Geometries><Geometry>"
      "<gUID>{00000000-0000-0000-0000-0000000000a1}</gUID><objectName>Riser</objectName>"
      "<layerName>Seats</layerName><objectType>2</objectType><x>1</x><y>0</y><z>0</z>"
      "<length>1</length><width>2</width><height>2</height><depth>2</depth>"
      "<refPointId>-1</refPointId></Geometry></Geometries>";

} // namespace

class TestGeometryImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void limitsAndLayers_data();
    void limitsAndLayers();
    void unreadableProjectStillRenews();
    void archiveThatCannotBeExtracted();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    QString archive(const QByteArray& projectXml, const QString& name = QStringLiteral("other.tarvek"));
    // Parts whose geometry reader records what the import hands it.
    ZynProjectPartHandlers recordingParts();
    bool limitWarningShown() const;

    FakeMessageHandler* m_messages = nullptr;
    QuietCanvas* m_canvas = nullptr;
    QTemporaryDir m_dir;
    // Copy of what the recording reader last received. Like the two fields below, it is reset in
    // init(), so a row cannot pass on values from the row before.
    ZynProjectLoadData m_load;
    bool m_loadingDuringRead = false;
    int m_reads = 0;
};

void TestGeometryImport::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
}

void TestGeometryImport::init()
{
    m_messages = new FakeMessageHandler;
    m_canvas = new QuietCanvas;
    // Set before the project is created. With metres as the open unit, a file in feet must give a
    // distance factor of 0.3048.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    QVERIFY(ZynProjectManager::GetInstance()->CreateProject(QString()) > 0);
    if (!project()->GetLayerManager()->GetCurrentLayer())
        QCOMPARE(project()->CreateDefaultLayer(), 0);
    // 300 m lies between the two data rows of limitsAndLayers(): 274.32 m fits, 304.8 m does not.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -300, 300);
    m_load = ZynProjectLoadData();
    m_reads = 0;
    m_loadingDuringRead = false;
}

void TestGeometryImport::cleanup()
{
    // The projects are closed while the canvas manager and the message handler still exist; both
    // are deleted only afterwards.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    delete m_canvas;
    delete m_messages;
}

QString TestGeometryImport::archive(const QByteArray& projectXml, const QString& name)
{
    const QString path = m_dir.filePath(name);
    // The directory is shared by the whole run and the default name repeats, so an archive from an
    // earlier row is removed first. The result is ignored because the file is often not there yet.
    QFile::remove(path);
    makeZip(path, { { "project.xml", projectXml }, { "geometry.xml", geometryPart } });
    return path;
}

ZynProjectPartHandlers TestGeometryImport::recordingParts()
{
    // Only the geometry reader is replaced; the other parts keep their default handlers. The
    // lambda captures `this`, so an archive that holds it must not outlive the test object.
    ZynProjectPartHandlers parts = ZynProjectPartHandlers::Defaults();
    parts.readGeometry = [this](ZynProject* p, const QString& path, const ZynProjectLoadData& load,
                             const ZynReplacementNameCallback&) {
        m_load = load;
        // Loading mode and the extracted file have to be observed from inside the call, because
        // the import has left loading mode by the time it returns.
        m_loadingDuringRead
            = p->IsLoadingMode() && QFileInfo(path).fileName() == "geometry.xml" && QFileInfo::exists(path);
        ++m_reads;
    };
    return parts;
}

bool TestGeometryImport::limitWarningShown() const
{
    for (const auto& message : m_messages->messages) {
        // The text picks the message, and the first match decides. A warning with the right text
        // but another type, a title or a different timeout counts as not shown.
        if (message.text
            == "The imported geometry limits are larger than the current project limits. Some geometries may "
               "not "
               "be imported!") {
            return message.type == ZYN_MESSAGE_WARNING && message.title.isEmpty() && message.timeout == -1;
        }
    }
    return false;
}

void TestGeometryImport::limitsAndLayers_data()
{
    QTest::addColumn<QByteArray>("limit");
    QTest::addColumn<bool>("warning");
    QTest::newRow("1000 ft is 304.8 m") << QByteArray("1000") << true;
    QTest::newRow("900 ft is 274.32 m") << QByteArray("900") << false;
}

void TestGeometryImport::limitsAndLayers()
{
    QFETCH(QByteArray, limit);
    QFETCH(bool, warning);
    ZynProjectArchive importer({}, recordingParts());
    QVERIFY(importer.ImportTarvekGeometries(project(), archive(otherProject("Feet", limit))));
    QCOMPARE(m_reads, 1);
    QVERIFY(m_loadingDuringRead);
    QVERIFY(!project()->IsLoadingMode());
    QCOMPARE(limitWarningShown(), warning);
    // The other project's unit is only looked up: the open project keeps its own.
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_METERS));
    TARVEK_COMPARE_NEAR(m_load.distanceFactor, 0.3048, 1e-9);
    // The limits stay in the file's own unit: for the first row xMax is 1000, not 304.8. Whoever
    // uses them has to apply distanceFactor.
    QCOMPARE(m_load.xMax, limit.toDouble());
    QVERIFY(m_load.importMark);
    QCOMPARE(m_load.layerSpecs.size(), 1); // drawing layers are not carried
    const ZynLayerDescription& spec = m_load.layerSpecs.first();
    QCOMPARE(spec.name, std::string("Seats"));
    QCOMPARE(spec.guid, QStringLiteral("{5eat5}"));
    QCOMPARE(spec.kind, int(ZynLayerDescription::Plain));
    QVERIFY(spec.locked && spec.visible && spec.hasColour && spec.hasInactiveColour);
    QCOMPARE(spec.colour[2], 0.75);
    QCOMPARE(spec.inactiveColour[0], 0.1);
    QCOMPARE(spec.inactiveColour[1], 0.0);
    QCOMPARE(spec.inactiveColour[3], 0.5);
}

// Without readable settings the geometry still enters as an import: new
// GUIDs, names made unique, no limit warning.
void TestGeometryImport::unreadableProjectStillRenews()
{
    // The root element is never closed, so the XML is malformed although the unit comes before the
    // break. "Feet" must not be half applied: the factor stays 1.0, not 0.3048.
    const QString path = archive("<?xml version=\"1.0\"?><TARVEK3D><units><distanceUnit>Feet</distanceUnit>");
    ZynProjectArchive recording({}, recordingParts());
    QVERIFY(recording.ImportTarvekGeometries(project(), path));
    QVERIFY(m_load.importMark);
    QCOMPARE(m_load.distanceFactor, 1.0);
    QCOMPARE(m_load.xMax, 0.0);
    QVERIFY(m_load.layerSpecs.isEmpty());

    ZynProjectArchive importer;
    // The same file goes in twice, so the second object meets the name of the first and becomes
    // "Riser(1)".
    QVERIFY(importer.ImportTarvekGeometries(project(), path));
    QVERIFY(importer.ImportTarvekGeometries(project(), path));
    QVERIFY(!limitWarningShown());
    QStringList names;
    QSet<QString> guids;
    for (ZynObject* object : project()->GetLayerManager()->GetInsertedObjects()) {
        names << object->GetName();
        guids.insert(object->GetGUID());
    }
    names.sort();
    QCOMPARE(names, QStringList({ "Riser", "Riser(1)" }));
    // Two entries in the set show that the imports differ from each other; the next check shows
    // that neither kept the GUID of the file.
    QCOMPARE(guids.size(), 2);
    QVERIFY(!guids.contains("{00000000-0000-0000-0000-0000000000a1}"));
    // This project.xml has no layers, so "Seats" can only come from the layerName in the geometry
    // part.
    QVERIFY(project()->GetLayerManager()->GetLayerByName("Seats"));
    QVERIFY(!project()->IsLoadingMode());
}

void TestGeometryImport::archiveThatCannotBeExtracted()
{
    const QString path = m_dir.filePath("broken.tarvek");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes open with the zip signature but no archive follows, so looking at the first four
    // bytes alone would not be enough to refuse the file.
    file.write("PK\x03\x04 not a zip");
    file.close();
    ZynProjectArchive importer({}, recordingParts());
    QVERIFY(!importer.ImportTarvekGeometries(project(), path));
    QVERIFY(!importer.ImportTarvekGeometries(project(), m_dir.filePath("missing.tarvek")));
    QCOMPARE(m_reads, 0);
    QVERIFY(!project()->IsLoadingMode());
    // A failed extraction is reported through the return value only: the reader is not called, no
    // message appears and loading mode is off.
    QVERIFY(m_messages->messages.empty());
}

// The test class is declared in a .cpp file, so the moc output has to be included after it for its
// slots to be found.
QTEST_MAIN(TestGeometryImport)
#include "tst_geometryimport.moc"
