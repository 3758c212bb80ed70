/*
 * Checks the older-scenario reader both directly, on XML files and DOM fragments, and through the
 * project archive class, which finds the scenario document inside a zip. Most tests write a small
 * document into a temporary directory, run one entry point and compare the project, the return
 * value or the log. Log checks depend on an order: the log size is taken first, the call is made,
 * and then just the text added since that size is searched. The log and one temporary directory
 * are shared by the tests, while projects are created fresh in each test that needs one.
 */
#include "io/exchange/older/ZynTarvekXTParser.h"

#include "OlderTestFiles.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "io/project/ZynProjectArchive.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "tests/support/ProjectTestFakes.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace OlderTestFiles;

namespace {

// Log text written since `from` (a byte offset of the log file).
QString logSince(qint64 from)
{
    // A log that cannot be opened gives an empty string, so a check for expected text then fails
    // instead of passing unnoticed.
    QFile file(ZynLogWriter::GetWriter()->FileName());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    file.seek(from);
    return QString::fromUtf8(file.readAll());
}

// Take this before the call under test. The value is in bytes, which is what the seek in logSince
// needs; text logged by earlier tests stays in front of it.
qint64 logSize()
{
    return QFileInfo(ZynLogWriter::GetWriter()->FileName()).size();
}

} // namespace

class TestOlderParser : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the test slots. A slot ending in _data supplies the rows
    // for the slot of the same name without that ending.
    void initTestCase();
    void fileKind_data();
    void fileKind();
    void distanceUnits();
    void scenarioFoundIgnoringCase();
    void otherRootReadsNothing();
    void unreadableFileChangesNothing();
    void activeLayer();
    void openThroughArchive();
    void legacyNames();
    void reverseList();
    void planeAndLayerFallback();

private:
    QTemporaryDir m_dir;
};

void TestOlderParser::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // The Begin and End trace lines are logged at debug level, and later tests look for them in
    // the log.
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
    QVERIFY(m_dir.isValid());
}

void TestOlderParser::fileKind_data()
{
    // An empty kind means the document is not recognised. The row names matter too, because
    // fileKind decides from their first word whether a read error must be logged.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("kind");
    QTest::newRow("1.2 with minor") << Scenario("", "Tarvek XT 1.2.5") << "TARVEKXT";
    QTest::newRow("EXP lower case") << Scenario("", "tarvek exp 1.2") << "TARVEKXT";
    QTest::newRow("1.1") << Scenario("", "Tarvek XT 1.1") << "TARVEKXT_OLD";
    // Expects the same kind for 2.0 as for 1.1, so a higher version number does not lead to the
    // kind given to 1.2.
    QTest::newRow("2.0 refused") << Scenario("", "Tarvek XT 2.0") << "TARVEKXT_OLD";
    // Letter case counts here: the capitals give no kind, although the lower-case 1.2 row above is
    // recognised.
    QTest::newRow("capitals") << Scenario("", "TARVEK XT 1.1") << "";
    QTest::newRow("no savedFrom") << QByteArray("<ns2:scenario xmlns:ns2=\"u\"/>") << "";
    // The root has a fitting savedFrom but lacks the ns2 prefix, so the attribute alone is not
    // enough.
    QTest::newRow("other root") << QByteArray("<scenario savedFrom=\"Tarvek XT 1.2\"/>") << "";
    QTest::newRow("not XML") << QByteArray("<ns2:scenario savedFrom=\"Tarvek XT 1.2\">") << "";
    QByteArray deep;
    // Each pass opens one more element inside the last, a thousand levels below the root.
    for (int i = 0; i < 1000; ++i)
        deep += "<a>";
    QTest::newRow("nested too deep") << Scenario(deep, "Tarvek XT 1.2") << "";
}

void TestOlderParser::fileKind()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, kind);
    // Every row overwrites the same archive. The entry a.xml shares its base name with a.zip,
    // which is how the scenario document is found.
    const QString path = m_dir.filePath(QStringLiteral("a.zip"));
    MakeZip(path, { { "a.xml", document } });
    const qint64 from = logSize();
    QCOMPARE(ZynProjectArchive().GetProjectFileType(path), kind);
    // Separates documents that cannot be parsed from those that parse but are not recognised. The
    // row "no savedFrom" does not start with "not", so it counts as readable: its kind is empty,
    // yet no error may be logged.
    const bool readable = !QByteArray(QTest::currentDataTag()).startsWith("not")
        && !QByteArray(QTest::currentDataTag()).startsWith("nested");
    QCOMPARE(logSince(from).contains(QLatin1String("Error: Cannot read file")), !readable);
}

void TestOlderParser::distanceUnits()
{
    const QString path = m_dir.filePath(QStringLiteral("u.zip"));
    MakeZip(path,
        { { "u.xml",
              Scenario("<externalGeometryMetadata><units><distanceUnits>Feet</distanceUnits></units>"
                       "</externalGeometryMetadata>") },
            { "u.dxf", "0" } });
    QCOMPARE(ZynProjectArchive().ImportDxfFromArchive(path),
        qMakePair(QStringLiteral("u.dxf"), QStringLiteral("Feet")));
    // Without a units element the second half of the pair is an empty string. This replaces the
    // archive written above, so the earlier Feet cannot leak in.
    MakeZip(path, { { "u.xml", Scenario("<externalGeometryMetadata/>") } });
    QCOMPARE(ZynProjectArchive().ImportDxfFromArchive(path).second, QString());
    // A missing file also gives an empty string, so callers cannot tell it from a document without
    // units.
    QCOMPARE(ZynTarvekXTParser::ReadDistanceUnits(m_dir.filePath(QStringLiteral("missing.xml"))), QString());
}

void TestOlderParser::scenarioFoundIgnoringCase()
{
    const QString path = m_dir.filePath(QStringLiteral("Venue.zip"));
    MakeZip(path, { { "venue.xml", Scenario("") } });
    QCOMPARE(ZynProjectArchive().GetProjectFileType(path), QStringLiteral("TARVEKXT"));

    // Two names that match ignoring case: neither is taken.
    QTemporaryDir folder;
    // These are two separate files only on a file system that tells upper from lower case.
    WriteFile(folder.filePath("venue.xml"), "");
    WriteFile(folder.filePath("VENUE.xml"), "");
    // With no single match the result is the path built from the archive's own base name, even
    // though no such file exists at this point.
    QCOMPARE(
        ZynProjectArchive::FindScenarioDocument(folder.path(), "Venue.zip"), folder.filePath("Venue.xml"));
    // An exact name now exists and wins over the two that differ in case. The archive is given
    // with a directory this time, and only its file name counts.
    WriteFile(folder.filePath("Venue.xml"), "");
    QCOMPARE(
        ZynProjectArchive::FindScenarioDocument(folder.path(), "/x/Venue.zip"), folder.filePath("Venue.xml"));
}

void TestOlderParser::otherRootReadsNothing()
{
    FakeMessageHandler messages;
    const QString path = m_dir.filePath(QStringLiteral("other.xml"));
    // The device section has the shape that openThroughArchive reads successfully, but it sits
    // under a root without the ns2 prefix.
    WriteFile(path,
        "<scenario><deviceConfiguration><s><processorConfiguration><processorAddressIndex>1"
        "</processorAddressIndex><processorType>aldren</processorType></processorConfiguration></s>"
        "</deviceConfiguration></scenario>");
    ZynProject project(nullptr);
    const qint64 from = logSize();
    ZynTarvekXTParser({}).ReadXMLData(&project, path);
    // No processor is created, yet the traces below show that reading ran from start to end and
    // that a section reader was still entered. A wrong root is therefore not treated as a read
    // error.
    QVERIFY(project.GetSignalProcessorNames(true).isEmpty());
    const QString log = logSince(from);
    QVERIFY(log.contains(QLatin1String("Begin -> ZynTarvekXTParser::ReadXMLData")));
    QVERIFY(log.contains(QLatin1String("End   <- ZynTarvekXTParser::ReadXMLData")));
    QVERIFY(log.contains(QLatin1String("Begin -> ZynTarvekXTParser::ReadArchitecturalVisualAidData")));
}

void TestOlderParser::unreadableFileChangesNothing()
{
    FakeMessageHandler messages;
    const QByteArray valid
        = Scenario("<activeLayerName>Stage</activeLayerName><deviceConfiguration><s>"
                   "<processorConfiguration><processorAddressIndex>1</processorAddressIndex>"
                   "<processorType>aldren</processorType></processorConfiguration></s>"
                   "</deviceConfiguration>");
    // Dropping ten bytes cuts the closing root tag after "</ns2:", so the layer name and the
    // processor are still complete in the text. Nothing of them may reach the project, which means
    // the document has to parse as a whole before it is applied. The second case is an empty file.
    for (const QByteArray& bytes : { valid.left(valid.size() - 10), QByteArray() }) {
        const QString path = m_dir.filePath(QStringLiteral("cut.xml"));
        WriteFile(path, bytes);
        ZynProject project(nullptr);
        ZynLayerDescription stage;
        stage.name = "Stage";
        QVERIFY(project.GetLayerManager()->CreateLayer(stage, std::string()));
        ZynLayerDescription other;
        other.name = "Other";
        ZynLayer* current = project.GetLayerManager()->CreateLayer(other, std::string());
        // The current layer differs from the Stage named in the document, so a partial read would
        // show.
        project.GetLayerManager()->SetCurrentLayer(current);
        const qint64 from = logSize();
        ZynTarvekXTParser({}).ReadXMLData(&project, path);
        QVERIFY(project.GetSignalProcessorNames(true).isEmpty());
        QCOMPARE(project.GetLayerManager()->GetCurrentLayer(), current);
        const QString log = logSince(from);
        QVERIFY(log.contains(QLatin1String("Error: Cannot read file")));
        // An unreadable file leaves ReadXMLData without its End line, unlike the wrong root above,
        // and the user gets no message.
        QVERIFY(!log.contains(QLatin1String("End   <- ZynTarvekXTParser::ReadXMLData")));
        QVERIFY(messages.messages.empty());
    }
}

void TestOlderParser::activeLayer()
{
    const QString path = m_dir.filePath(QStringLiteral("layer.xml"));
    // Layer names are matched by exact case: "stage" leaves the current layer alone, while "Stage"
    // switches to it.
    for (const char* name : { "stage", "Stage" }) {
        WriteFile(path, Scenario(QByteArray("<activeLayerName>") + name + "</activeLayerName>"));
        ZynProject project(nullptr);
        ZynLayerDescription stage;
        stage.name = "Stage";
        ZynLayer* created = project.GetLayerManager()->CreateLayer(stage, std::string());
        ZynLayerDescription other;
        other.name = "Other";
        ZynLayer* before = project.GetLayerManager()->CreateLayer(other, std::string());
        QVERIFY(created && before);
        project.GetLayerManager()->SetCurrentLayer(before);
        // Confirms the starting point, since otherwise the "stage" case could pass for the wrong
        // reason.
        QCOMPARE(project.GetLayerManager()->GetCurrentLayer(), before);
        ZynTarvekXTParser({}).ReadXMLData(&project, path);
        QCOMPARE(
            project.GetLayerManager()->GetCurrentLayer(), qstrcmp(name, "Stage") == 0 ? created : before);
    }
}

void TestOlderParser::openThroughArchive()
{
    FakeMessageHandler messages;
    const QString path = m_dir.filePath(QStringLiteral("Show.zip"));
    // The entry differs from the archive name in case only, so this also covers the lookup of the
    // scenario document on the way to the parser.
    MakeZip(path,
        { { "SHOW.xml",
            Scenario("<deviceConfiguration><s><processorConfiguration><processorAddressIndex>2"
                     "</processorAddressIndex><processorType>ostrel</processorType></processorConfiguration>"
                     "</s></deviceConfiguration>") } });
    ZynProject project(nullptr);
    QVERIFY(ZynProjectArchive().OpenTarvekFile(&project, QString(), path, {}));
    // Address index 2 in the document ends up as the processor name "Addr 12", and the type ostrel
    // as the device type "Ostrel 616".
    QCOMPARE(project.GetSignalProcessorNames(true), QStringList { "Addr 12" });
    QCOMPARE(project.GetSignalProcessor("Addr 12")->GetDeviceType(), QStringLiteral("Ostrel 616"));
}

void TestOlderParser::legacyNames()
{
    const ZynTarvekXTParser parser({});
    const ZynLegacyModelNames& names = parser.LegacyModelNames();
    QCOMPARE(names.Rows().size(), 22);
    // Each pair is an input and its expected result. Lookup is exact, so the lower-case spelling
    // comes back unchanged, as do names missing from the table and the empty string. Several old
    // names may share one result, as the two longer 310-SUBRA entries do.
    const QPair<const char*, const char*> cases[] = {
        { "HARL-TAMSIN/420 (TAMSIN forward)", "HARL-TAMSIN-Forward" },
        { "harl-tamsin/420 (tamsin forward)", "harl-tamsin/420 (tamsin forward)" },
        { "310-SUBRA front facing (Ground Stack)", "310-SUBRA" },
        { "310-SUBRA front facing, middle slot (CADDO forward, Ground Stack)", "310-SUBRA" },
        { "310-SUBRA", "310-SUBRA" },
        { "HARL-PELTO (TOVA-310/310 forward)", "HARL-PELTO (TOVA-310-310 forward)" },
        { "HARL-PELTO (310 rearward)", "HARL-PELTO (310 rearward)" },
        { "PZL-15AC", "PZL-15 AC" },
        { "", "" },
    };
    for (const auto& c : cases)
        QCOMPARE(names.Resolve(QString::fromLatin1(c.first)), QString::fromLatin1(c.second));
    // One lookup is final: no value is also a key.
    for (const auto& row : names.Rows())
        for (const auto& other : names.Rows())
            QVERIFY2(row.second != other.first, qPrintable(row.second));
}

void TestOlderParser::reverseList()
{
    QCOMPARE(ZynTarvekXTParser::ReverseList(QList<double> { 1, 2, 3 }), (QList<double> { 3, 2, 1 }));
    QCOMPARE(ZynTarvekXTParser::ReverseList(QList<bool> {}), QList<bool> {});
    // Only the outer order is reversed; the inner list 2, 3 keeps its own order. The extra
    // parentheses keep the macro from splitting the expected value at its commas.
    QCOMPARE(ZynTarvekXTParser::ReverseList(QList<QList<double>> { { 1 }, { 2, 3 } }),
        (QList<QList<double>> { { 2, 3 }, { 1 } }));
}

void TestOlderParser::planeAndLayerFallback()
{
    ZynProject project(nullptr);
    QVERIFY(project.GetImportPlaneFlag());
    // The import plane flag picks the axis that stays zero: 1, 2 becomes 1, 2, 0 while it is set
    // and 1, 0, 2 once it is cleared.
    QCOMPARE(ZynTarvekXTParser::PlanePoint(project, 1, 2), (std::array<double, 3> { 1, 2, 0 }));
    project.SetImportPlaneFlag(false);
    QCOMPARE(ZynTarvekXTParser::PlanePoint(project, 1, 2), (std::array<double, 3> { 1, 0, 2 }));

    QDomDocument document;
    // The five child nodes are two filled items with a comment between them, an empty item and one
    // more filled item. The comment is skipped, but the empty item ends the run, so the 9 is never
    // reached.
    QVERIFY(document.setContent(QByteArray("<list><i><v>7</v><b>True</b></i><!-- c --><i><v>x</v><b>true</b>"
                                           "</i><i/><i><v>9</v></i></list>")));
    const QDomElement list = document.documentElement();
    QCOMPARE(list.childNodes().size(), 5);
    const QList<QDomElement> items = ZynTarvekXTParser::Repeated(list, QStringLiteral("i"));
    QCOMPARE(items.size(), 2); // stops at the first without child nodes
    QCOMPARE(ZynTarvekXTParser::IntField(items.at(0), "v"), 7);
    // Text that is not a number reads as 0, the same as a real zero.
    QCOMPARE(ZynTarvekXTParser::IntField(items.at(1), "v"), 0);
    // Only the lower-case word counts as true, so "True" reads as false.
    QVERIFY(!ZynTarvekXTParser::BoolField(items.at(0), "b"));
    QVERIFY(ZynTarvekXTParser::BoolField(items.at(1), "b"));
    // Node 1 is the comment, and asking it for a field gives an empty string.
    QCOMPARE(ZynTarvekXTParser::Field(list.childNodes().at(1), "v"), QString());

    ZynLayerDescription stage;
    stage.name = "Stage";
    ZynLayer* created = project.GetLayerManager()->CreateLayer(stage, std::string());
    QString name = QStringLiteral("Stage");
    QCOMPARE(ZynTarvekXTParser::ItemLayer(project, name), created);
    name = QStringLiteral("Nowhere");
    ZynLayer* current = project.GetLayerManager()->GetCurrentLayer();
    // An unknown name falls back to the current layer and is itself overwritten with that layer's
    // name, so the caller's string must be a variable it can afford to have changed.
    QCOMPARE(ZynTarvekXTParser::ItemLayer(project, name), current);
    // The project may have no current layer, in which case there is no name to compare.
    if (current)
        QCOMPARE(name.toStdString(), current->GetName());
}

QTEST_MAIN(TestOlderParser)
#include "tst_parser.moc"
