/*
 * Exercises ZynMicrophoneXMLParser by writing small microphone files to a temporary folder,
 * reading them into a fresh project, and comparing the objects, name list and microphone map that
 * result, or by writing the project and parsing the output. Qt Test runs init() and cleanup()
 * around each test slot, so a test starts with a new active project, a default layer and metres.
 * Project manager, unit and axis limits are process-wide, so init() sets them again each time.
 * load() supplies the reader's unit factor and fallback layer name, and needs the project that
 * init() made.
 */
#include "io/project/ZynMicrophoneXMLParser.h"
#include "io/project/ZynSystemAddOperations.h"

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
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemObject.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/ProjectTestFakes.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char* guidA = "{8a0c2f4e-0d3b-4a43-9a55-2f8c1c7d9e01}";

// Builds one Mic element with Y fixed at 0 and Z at 1. The name is not escaped, so it must hold no
// XML markup; the layer, GUID and flags are absent unless given in more.
QByteArray mic(const QByteArray& name, const QByteArray& x, const QByteArray& more = QByteArray())
{
    return "<Mic><Name>" + name + "</Name><X>" + x + "</X><Y>0</Y><Z>1</Z>" + more + "</Mic>";
}

} // namespace

class TestMicrophones : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void feetRoundTrip();
    void noMicrophones();
    void identityAndLayer();
    void qMicrophoneAndDuplicates();
    void failedDuplicateKeepsEarlierEntries();
    void unreadableFile();
    void writeToFullDevice();

private:
    void writeText(const QByteArray& text);
    QString path() const { return m_dir.filePath(QStringLiteral("microphone.xml")); }
    ZynLayer* layer() const { return m_project->GetLayerManager()->GetCurrentLayer(); }
    ZynObject* object(const QString& name) const;
    ZynProjectLoadData load(double factor = 1.0) const;

    QTemporaryDir m_dir;
    ZynProject* m_project = nullptr;
    // Made anew for each test, so message counts start at zero.
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestMicrophones::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
    QVERIFY(m_dir.isValid());
    WriteFixtureProducts(
        { { QStringLiteral("Microphone"), 100.0, DistinctPoints(), true, true, QString() } });
}

void TestMicrophones::init()
{
    m_messages = std::make_unique<FakeMessageHandler>();
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    m_project = ZynProjectManager::GetInstance()->GetActiveProject();
    QVERIFY(m_project);
    QCOMPARE(m_project->CreateDefaultLayer(), 0);
    // Wide enough for the positions used here, which run from 0 to 7.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, int(ZYN_METERS));
}

void TestMicrophones::cleanup()
{
    // Projects close before the message handler goes, so a message raised while closing still
    // reaches the fake.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_project = nullptr;
    m_messages.reset();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, int(ZYN_METERS));
}

void TestMicrophones::writeText(const QByteArray& text)
{
    // A failed QVERIFY leaves just this helper, and the calling test runs on. The file is flushed
    // and closed when it goes out of scope.
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

ZynObject* TestMicrophones::object(const QString& name) const
{
    // There is no early exit, so with duplicate names the last match wins; with no match the
    // result is null.
    ZynObject* found = nullptr;
    for (ZynObject* candidate : m_project->GetLayerManager()->GetInsertedObjects())
        if (candidate->GetName() == name)
            found = candidate;
    return found;
}

ZynProjectLoadData TestMicrophones::load(double factor) const
{
    ZynProjectLoadData data;
    data.distanceFactor = factor;
    // Microphones without a layer name go to this layer. A factor of 1.0 means that the file's
    // numbers are metres.
    data.nameForObjectsWithoutLayer = QString::fromStdString(layer()->GetName());
    return data;
}

void TestMicrophones::feetRoundTrip()
{
    writeText("<Microphones>" + mic("Mic 1", "3") + "</Microphones>");
    ZynMicrophoneXMLParser().ReadXML(*m_project, path(), load());
    ZynObject* read = object("Mic 1");
    QVERIFY(read);
    QCOMPARE(read->GetProperties()->GetX(), 3.0f);

    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, int(ZYN_FEET));
    QVERIFY(ZynMicrophoneXMLParser().WriteXMLData(*m_project, path()));
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(file.readAll()));
    const QDomElement written = document.documentElement().firstChildElement("Mic");
    // The model stays in metres and the writer converts to the current unit: 3 / 0.3048 = 9.84252
    // at six significant digits.
    QCOMPARE(written.firstChildElement("X").text(), QStringLiteral("9.84252"));
    QStringList keys;
    for (QDomElement child = written.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        keys << child.tagName();
    QCOMPARE(keys,
        (QStringList {
            "Name", "LayerName", "isGrouped", "X", "Y", "Z", "gUID", "CurrentLayerIndex", "isVisible" }));
    QCOMPARE(written.firstChildElement("gUID").text(), read->GetGUID());

    // Read back into a project whose file names feet.
    cleanup();
    // The fresh project replaces the one that read belongs to, so from here the GUID is compared
    // with the parsed document and not through that pointer. cleanup() also put the unit back to
    // metres.
    init();
    const double feet = ZynUnitManager::GetUnitFactor(ZYN_FEET, ZYN_METERS, ZYN_UNIT_DISTANCE);
    ZynMicrophoneXMLParser().ReadXML(*m_project, path(), load(feet));
    ZynObject* again = object("Mic 1");
    QVERIFY(again);
    QCOMPARE(again->GetProperties()->GetX(), 3.0f);
    // The map holds doubles, and 9.84252 * 0.3048 is about 3.0000001. The cast to float brings the
    // rounding of the file's text within QCOMPARE's tolerance.
    QCOMPARE(float(m_project->GetMicrophoneMap().value("Mic 1")->x), 3.0f);
    QCOMPARE(again->GetGUID(), written.firstChildElement("gUID").text());
    QVERIFY(m_messages->messages.empty());
}

void TestMicrophones::noMicrophones()
{
    QVERIFY(ZynMicrophoneXMLParser().WriteXMLData(*m_project, path()));
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(file.readAll()));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("Microphones"));
    QVERIFY(!document.documentElement().hasChildNodes());
    ZynMicrophoneXMLParser().ReadXML(*m_project, path(), load());
    QVERIFY(m_project->GetMicrophoneNames().isEmpty());
}

void TestMicrophones::identityAndLayer()
{
    // Loose claims to be grouped but has no GUID, Kept has both, and Elsewhere names a layer that
    // the project lacks.
    writeText("<Microphones>" + mic("Loose", "1", "<isGrouped>true</isGrouped><LayerName/>")
        + mic("Kept", "2", QByteArray("<isGrouped>true</isGrouped><gUID>") + guidA + "</gUID>")
        + mic("Elsewhere", "3", "<LayerName>No such layer</LayerName>") + "</Microphones>");
    ZynMicrophoneXMLParser().ReadXML(*m_project, path(), load());
    ZynObject* loose = object("Loose");
    QVERIFY(loose);
    // Without a stored GUID the group flag is dropped and a new valid GUID is given. An empty
    // LayerName, like a missing one, leads to the fallback layer.
    QVERIFY(!loose->IsGrouped());
    QVERIFY(ZynObject::IsValidGuid(loose->GetGUID()));
    QCOMPARE(loose->GetLayer(), layer());
    ZynObject* kept = object("Kept");
    QVERIFY(kept);
    QVERIFY(kept->IsGrouped());
    QCOMPARE(kept->GetGUID(), QString::fromLatin1(guidA));
    // An unknown layer name skips the microphone without a message; it does not fall back to the
    // current layer.
    QVERIFY(!object("Elsewhere"));
    QCOMPARE(m_project->GetMicrophoneNames(), (QStringList { "Loose", "Kept" }));
    QCOMPARE(m_project->GetMicrophoneMap().value("Kept")->layerId, layer()->GetGUID());
    QVERIFY(m_messages->messages.empty());
}

void TestMicrophones::qMicrophoneAndDuplicates()
{
    writeText("<Microphones>" + mic("Q", "1", "<isqMic>true</isqMic>") + mic("Twice", "1") + mic("Twice", "4")
        + "</Microphones>");
    ZynMicrophoneXMLParser().ReadXML(*m_project, path(), load());
    QCOMPARE(int(m_messages->messages.size()), 1);
    QCOMPARE(m_messages->messages[0].text, QStringLiteral("Q-microphone cannot be loaded"));
    QCOMPARE(m_messages->messages[0].type, ZYN_MESSAGE_WARNING);
    // The name list keeps both duplicates while the map, keyed by name, keeps the last one read,
    // hence x is 4 and not 1.
    QCOMPARE(m_project->GetMicrophoneNames(), (QStringList { "Twice", "Twice" }));
    QCOMPARE(m_project->GetMicrophoneMap().size(), 1);
    QCOMPARE(m_project->GetMicrophoneMap().value("Twice")->x, 4.0);
    QVERIFY(!object("Q"));
}

void TestMicrophones::failedDuplicateKeepsEarlierEntries()
{
    // Creates the first two microphones and refuses the third.
    class RefuseThird : public ZynSystemAddOperations
    {
    public:
        bool Add(ZynProject& project, const Request& request) const override
        {
            // Counts before deciding, so calls 1 and 2 reach the real operation and call 3 returns
            // false without touching the project. The counter is mutable because Add() is const.
            return ++calls < 3 && ZynSystemAddOperations::Add(project, request);
        }
        mutable int calls = 0;
    } add;
    writeText("<Microphones>" + mic("Twice", "1") + mic("Twice", "4") + mic("Twice", "7") + "</Microphones>");
    ZynMicrophoneXMLParser(&add).ReadXML(*m_project, path(), load());
    QCOMPARE(add.calls, 3);
    QCOMPARE(m_project->GetMicrophoneNames(), (QStringList { "Twice", "Twice" }));
    // The refused third entry, with x 7, must not overwrite or remove the map entry left by the
    // second.
    QCOMPARE(m_project->GetMicrophoneMap().value("Twice")->x, 4.0);
    QCOMPARE(m_project->GetLayerManager()->GetInsertedObjects().size(), 2);
}

void TestMicrophones::unreadableFile()
{
    // The first file ends inside an element and the second does not exist; both must leave the
    // project empty and raise no message.
    writeText("<Microphones><Mic><Name>Cut");
    ZynMicrophoneXMLParser().ReadXML(*m_project, path(), load());
    ZynMicrophoneXMLParser().ReadXML(*m_project, m_dir.filePath("absent.xml"), load());
    QVERIFY(m_project->GetMicrophoneNames().isEmpty());
    QVERIFY(m_project->GetLayerManager()->GetInsertedObjects().isEmpty());
    QVERIFY(m_messages->messages.empty());
}

void TestMicrophones::writeToFullDevice()
{
    writeText("<Microphones>" + mic("Mic 1", "3") + "</Microphones>");
    ZynMicrophoneXMLParser().ReadXML(*m_project, path(), load());
    QVERIFY(object("Mic 1"));
    // On Linux this device can be opened but refuses written data for lack of space, so success
    // may not be judged by the open alone. The next path fails earlier, because its folder does
    // not exist.
    QVERIFY(!ZynMicrophoneXMLParser().WriteXMLData(*m_project, QStringLiteral("/dev/full")));
    QVERIFY(!ZynMicrophoneXMLParser().WriteXMLData(*m_project, m_dir.filePath("no/such/folder.xml")));
}

// The Q_OBJECT class is defined in a .cpp, so its generated moc code has to be included below the
// class.
QTEST_MAIN(TestMicrophones)
#include "tst_microphones.moc"
