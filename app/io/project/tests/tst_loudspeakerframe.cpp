/*
 * Exercises the steps that reading and writing loudspeaker systems as XML have in common, without
 * the real handlers of the single kinds. Tests of whole documents register small KindHandler
 * objects and run ReadXMLData or WriteXMLData; the others call the static helpers directly. A
 * ReadState carries the project, the load data and the lists of problems through one read, and the
 * warnings depend on it. initTestCase() has to come first: it stores the "Box" product and starts
 * the log, whose file several tests read back.
 */
#include "io/project/ZynLoudspeakerXMLParser.h"

#include "../../../model/project/tests/SystemFixture.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynSystemObject.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkTransform.h>

namespace {

using Parser = ZynLoudspeakerXMLParser;

// Compared with the whole message for equality, so any change of wording or spacing in the parser
// has to be made here too.
const QString processorWarning = QStringLiteral(
    "Some Loudspeakers were assigned to processors that are not saved in this project. The Loudspeakers with "
    "invalid assignments have been unassigned. Please verify Loudspeaker assignments as these may not be "
    "assigned anymore.");

// QVERIFY leaves only the function it stands in, so after a failure here the calling test still
// goes on. It also needs a function that returns void.
void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A file that cannot be opened gives the same empty array as an empty file; callers notice through
// the setContent() check that follows.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the whole log file anew on each call. The log grows over the run, so tests note the size
// of this text beforehand and search only what comes after it. That mark counts decoded
// characters, so it must come from this function and not from the file size.
QString logText()
{
    return QString::fromUtf8(readBytes(ZynLogWriter::GetWriter()->FileName()));
}

// Stands in for a kind's writer: name, reference point, position with the rear
// offset and the elements.
Parser::KindHandler testWriter(bool front)
{
    Parser::KindHandler handler;
    // `front` is captured by value because the handler lives on after this function has returned.
    // Only the write half is set, so the result serves WriteXMLData tests alone.
    handler.write = [front](Parser&, QXmlStreamWriter& xml, ZynProject&, ZynSystemObject& system,
                        ZynSystemLoudSpeakerArray* array, double factor) {
        const int kind = system.GetSubType();
        xml.writeStartElement(Parser::SystemElementName(kind));
        xml.writeTextElement(QStringLiteral("Name"), system.GetName());
        // A system without an array is still written, as an element that holds nothing but its
        // name. writerWithoutElementsOrArray() relies on this for the "Lone" system.
        if (array) {
            xml.writeTextElement(QStringLiteral("ReferencePoint"), Parser::FrontRear(front));
            double offset[3];
            // Fills all of `offset`, which is uninitialised until then, so it has to run before
            // WritePosition().
            Parser::RearOffset(system, *array, front, offset);
            Parser::WritePosition(xml, *array->GetAnchor(), offset, factor);
            Parser::WriteElements(xml, Parser::ElementChildName(kind), array->GetElements());
        }
        xml.writeEndElement();
    };
    return handler;
}

} // namespace

class TestLoudspeakerFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checkProcessorAssignments();
    void fixAccessoryNames();
    void textForms();
    void emptyDocuments_data();
    void emptyDocuments();
    void nodesGoToTheirKind();
    void readerSteps();
    void developmentOnlyModel_data();
    void developmentOnlyModel();
    void writerRearOffset();
    void writerWithoutElementsOrArray();
    void writeToFullDevice();

private:
    QTemporaryDir m_dir;
};

void TestLoudspeakerFrame::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
    QVERIFY(m_dir.isValid());
    // "Box" is the product that later tests build systems from. The lookup below confirms that the
    // store has it, so a fixture problem shows up here and not as a wrong position or count
    // further on.
    WriteFixtureProducts({ { QStringLiteral("Box"), 500.0, DistinctPoints(), true, true, QString() } });
    QVERIFY(ZynSpeakerDataStore::GetInstance()->GetPhysicalData("Box"));
}

void TestLoudspeakerFrame::checkProcessorAssignments()
{
    FakeMessageHandler messages;
    ZynProject project(nullptr);
    QVERIFY(project.AddSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("P1")));
    QVERIFY(project.AddSignalProcessor(QStringLiteral("VESK 32"), QStringLiteral("V1")));
    QVERIFY(project.AddSignalProcessor(QStringLiteral("Marrick 408"), QStringLiteral("M1")));
    const ZynProjectLoadData load;
    Parser::ReadState state(project, load);

    // The first two fields go in, the next two are what the call must leave in the same strings,
    // and `unchanged` is the value it must return.
    struct Row
    {
        const char* processor;
        const char* channel;
        const char* processorAfter;
        const char* channelAfter;
        bool unchanged;
    };
    // A known processor keeps its name and loses only a channel it does not have: P1 with "Output
    // Channel 17" becomes P1 with "Select Channel". An unknown one such as "Gone" loses both.
    // Channel names are case-sensitive, so "output channel 3" is refused where "Output Channel 3"
    // passes. Without a processor a channel cannot stand, but an empty processor name stays empty
    // and is not replaced by "Select Processor".
    const Row rows[] = {
        { "", "", "", "", true },
        { "Select Processor", "Select Channel", "Select Processor", "Select Channel", true },
        { "P1", "", "P1", "", true },
        { "P1", "Output Channel 3", "P1", "Output Channel 3", true },
        { "V1", "Upper Beam", "V1", "Upper Beam", true },
        { "Select Processor", "Output Channel 1", "Select Processor", "Select Channel", false },
        { "", "Output Channel 1", "", "Select Channel", false },
        { "P1", "Output Channel 17", "P1", "Select Channel", false },
        { "P1", "output channel 3", "P1", "Select Channel", false },
        { "M1", "Output Channel 8", "M1", "Output Channel 8", true },
        { "M1", "Output Channel 12", "M1", "Select Channel", false },
        { "M1", "Output Channel 12", "M1", "Select Channel", false },
        { "Gone", "Output Channel 1", "Select Processor", "Select Channel", false },
        { "Gone", "", "Select Processor", "Select Channel", false },
    };
    // The rows share one ReadState and run in order, so the lists it gathers can be checked after
    // the loop. The repeated M1 row is there for that: its output must be listed once.
    for (const Row& row : rows) {
        QString processor = QString::fromLatin1(row.processor);
        QString channel = QString::fromLatin1(row.channel);
        const bool unchanged = Parser::CheckProcessorAssignments(state, processor, channel);
        // Names the row in a failure message, since the line number is the same for each pass of
        // the loop.
        const QByteArray context = QByteArray(row.processor) + " / " + row.channel;
        QVERIFY2(unchanged == row.unchanged, context.constData());
        QVERIFY2(processor == QLatin1String(row.processorAfter), context.constData());
        QVERIFY2(channel == QLatin1String(row.channelAfter), context.constData());
    }
    // Links to outputs a processor lacks are listed once each, for the
    // report at the end of the read.
    QCOMPARE(state.missingOutputs,
        QStringList({ "P1: Output Channel 17", "P1: output channel 3", "M1: Output Channel 12" }));
    // One warning per read.
    QCOMPARE(int(messages.messages.size()), 1);
    QCOMPARE(messages.messages[0].text, processorWarning);
    QCOMPARE(messages.messages[0].title, QString());
    QCOMPARE(messages.messages[0].timeout, -1);
    // A new state stands for the next read. The two "Gone" rows above gave one message between
    // them, and this one must add a second, so the memory of having warned belongs to the state
    // and not to the parser.
    Parser::ReadState next(project, load);
    QString processor = QStringLiteral("Gone");
    QString channel;
    QVERIFY(!Parser::CheckProcessorAssignments(next, processor, channel));
    QCOMPARE(int(messages.messages.size()), 2);
}

void TestLoudspeakerFrame::fixAccessoryNames()
{
    // The older spelling has no space before the bracket. The two lists are matched by index, so a
    // new pair has to go to the same place in both.
    const QStringList older { "HARL-PELTO(TOVA-310-310 forward)", "HARL-PELTO(TOVA-310-310 rearward)",
        "310-SUBRA front facing(CADDO Forward)", "420-SUBRA front facing(TAMSIN forward)",
        "HARL-PELTO(310 forward)", "HARL-PELTO(310 rearward)" };
    const QStringList current { "HARL-PELTO (TOVA-310-310 forward)", "HARL-PELTO (TOVA-310-310 rearward)",
        "310-SUBRA front facing (CADDO Forward)", "420-SUBRA front facing (TAMSIN forward)",
        "HARL-PELTO (310 forward)", "HARL-PELTO (310 rearward)" };
    for (int i = 0; i < older.size(); ++i) {
        QString name = older[i];
        Parser::FixAccessoryNames(name);
        QCOMPARE(name, current[i]);
        // The second call gets a name that is already in the current form and must leave it alone,
        // otherwise each load and save could add another space.
        Parser::FixAccessoryNames(name);
        QCOMPARE(name, current[i]);
    }
    // Near misses that must pass through untouched: matching is case-sensitive, does not trim a
    // leading space, and ignores names it does not know as well as the empty one.
    for (const char* kept : { "harl-pelto(310 forward)", " HARL-PELTO(310 forward)", "Box", "" }) {
        QString name = QString::fromLatin1(kept);
        Parser::FixAccessoryNames(name);
        QCOMPARE(name, QString::fromLatin1(kept));
    }
}

void TestLoudspeakerFrame::textForms()
{
    // Six significant digits are kept, not six decimals: 1234.5678 loses its last two digits, and
    // from a million on the text switches to an exponent, so 1234567 reads back as 1234570.
    QCOMPARE(Parser::RealText(1234.5678), QStringLiteral("1234.57"));
    QCOMPARE(Parser::RealText(0.1), QStringLiteral("0.1"));
    QCOMPARE(Parser::RealText(1234567), QStringLiteral("1.23457e+06"));
    // One joined string checks four helpers at once: "true", "Off", "1" and "Rear".
    QCOMPARE(
        Parser::TrueFalse(true) + Parser::OnOff(false) + Parser::OneZero(true) + Parser::FrontRear(false),
        QStringLiteral("trueOff1Rear"));

    QDomDocument document;
    // The flags come in pairs, one in the exact spelling and one that differs by case or a leading
    // space.
    QVERIFY(document.setContent(QByteArray("<S><a>true</a><b>True</b><c>On</c><d>on</d><e>Front</e>"
                                           "<f> Front</f><x>nan</x><y>2.5</y><z>inf</z><n>7</n></S>")));
    const QDomElement s = document.documentElement();
    // Only the exact text "true" counts. "True" and a missing element both read as false, so a
    // caller cannot tell them apart.
    QVERIFY(Parser::ReadTrue(s, "a") && !Parser::ReadTrue(s, "b") && !Parser::ReadTrue(s, "missing"));
    QVERIFY(Parser::ReadOn(s, "c") && !Parser::ReadOn(s, "d"));
    QVERIFY(Parser::ReadFront(s, "e") && !Parser::ReadFront(s, "f"));
    // Qt's own number parsing accepts "nan" and "inf" as valid, so the 0 has to come from a
    // separate check. It keeps such values out of positions.
    QCOMPARE(Parser::ReadReal(s, "x"), 0.0);
    QCOMPARE(Parser::ReadReal(s, "y"), 2.5);
    QCOMPARE(Parser::ReadReal(s, "z"), 0.0);
    QCOMPARE(Parser::ReadInteger(s, "n"), 7);
    // A missing element gives 0, the same as a stored 0.
    QCOMPARE(Parser::ReadInteger(s, "missing"), 0);
}

void TestLoudspeakerFrame::emptyDocuments_data()
{
    QTest::addColumn<QByteArray>("content");
    // Three ways to hold no systems: nothing inside the root, a proper system under the wrong
    // root, and text that breaks off before its end. The last two do contain a FlownLSArray tag,
    // which must not reach the handler.
    QTest::newRow("empty root") << QByteArray("<Loudspeakers/>");
    QTest::newRow("other root") << QByteArray(
        "<Speakers><FlownLSArray><Name>A</Name></FlownLSArray></Speakers>");
    QTest::newRow("not XML") << QByteArray("<Loudspeakers><FlownLSArray>");
}

void TestLoudspeakerFrame::emptyDocuments()
{
    QFETCH(QByteArray, content);
    FakeMessageHandler messages;
    const QString path = m_dir.filePath(QStringLiteral("empty.xml"));
    writeText(path, content);
    ZynProject project(nullptr);
    Parser parser;
    int calls = 0;
    Parser::KindHandler counting;
    // If this handler were called it would also skip a system. A wrong call would therefore show
    // twice, in the counter and as a warning at the end of the read.
    counting.read
        = [&calls](Parser&, Parser::ReadState& state, const QDomElement&, const Parser::SystemNode&) {
              ++calls;
              state.SkipSystem(QStringLiteral("A"), QStringLiteral("Nope"));
          };
    parser.SetKindHandler(ZynSystemObject::Flown, counting);
    const int logBefore = logText().size();
    parser.ReadXMLData(project, path, ZynProjectLoadData());
    QCOMPARE(calls, 0);
    QVERIFY(messages.messages.empty());
    // Leaving early means that not even the line with the count is logged.
    QVERIFY(!logText().mid(logBefore).contains(QLatin1String("Number of Loudspeakers fetched")));
}

void TestLoudspeakerFrame::nodesGoToTheirKind()
{
    FakeMessageHandler messages;
    const QString path = m_dir.filePath(QStringLiteral("nodes.xml"));
    // Four children, but only two reach the handler: the first has a misspelt tag, and no handler
    // is registered for IndividualLS. Both are passed over quietly, and the warning checked below
    // names only A and B.
    writeText(path,
        "<Loudspeakers><FlwnLSArray><Name>Misspelt</Name></FlwnLSArray>"
        "<FlownLSArray><Name>A</Name><isGrouped>true</isGrouped><gUID>{g}</gUID></FlownLSArray>"
        "<GradientLSArray><Name>B</Name><isGrouped>true</isGrouped></GradientLSArray>"
        "<IndividualLS><Name>C</Name></IndividualLS></Loudspeakers>");
    ZynProject project(nullptr);
    Parser parser;
    QStringList seen;
    Parser::KindHandler recording;
    // The parser has already read the group flag and the GUID into `node`. B has no gUID element,
    // so its entry ends in an empty part: "GradientLSArray:B:true:".
    recording.read = [&seen](Parser&, Parser::ReadState& state, const QDomElement& system,
                         const Parser::SystemNode& node) {
        seen << system.tagName() + ":" + Parser::ReadSystemName(system) + ":"
                + Parser::TrueFalse(node.grouped) + ":" + node.guid;
        state.modelsWithoutMesh << QStringLiteral("Mesh Gone");
        state.SkipSystem(Parser::ReadSystemName(system), QStringLiteral("Nope"));
    };
    parser.SetKindHandler(ZynSystemObject::Flown, recording);
    parser.SetKindHandler(ZynSystemObject::Gradient, recording);
    const int logBefore = logText().size();
    parser.ReadXMLData(project, path, ZynProjectLoadData());
    QCOMPARE(seen, QStringList({ "FlownLSArray:A:true:{g}", "GradientLSArray:B:true:" }));
    // The count covers each child of the root, including the misspelt one and the one without a
    // handler, hence 4 and not 2. The log puts label and number together without a space.
    QVERIFY(logText().mid(logBefore).contains(QLatin1String("Number of Loudspeakers fetched4")));
    // One end warning naming what was left out; a model loaded without its
    // mesh is only logged.
    QCOMPARE(int(messages.messages.size()), 1);
    QCOMPARE(messages.messages[0].text,
        QStringLiteral(
            "Loading project contains missing Speaker types that are not part of the current Tarvek 3D "
            "catalog. These Objects will not be loaded:\nA (Nope)\nB (Nope)"));
    QVERIFY(logText().mid(logBefore).contains(
        QLatin1String("Loudspeaker models loaded without their mesh file: Mesh Gone")));
}

void TestLoudspeakerFrame::readerSteps()
{
    FakeMessageHandler messages;
    ZynProject project(nullptr);
    QCOMPARE(project.CreateDefaultLayer(), 0);
    const std::string layerName = project.GetLayerManager()->GetCurrentLayerName();
    ZynProjectLoadData load;
    // Lengths in the file are multiplied by this factor on reading: X 1500 becomes 1.5 and Y -20
    // becomes -0.02.
    load.distanceFactor = 0.001;
    load.nameForObjectsWithoutLayer = QString::fromStdString(layerName);
    Parser::ReadState state(project, load);
    // Set by hand, so that "Mesh Gone" counts as a model without a mesh although no such product
    // was added to the fixture.
    state.missingMeshProducts = QStringList { "Mesh Gone" };

    QDomDocument document;
    // Holds one case for each rule of the element reader: an older accessory name, an unknown
    // processor, a foreign tag between elements, a flag in the wrong case, a model without mesh,
    // and a nameless element with a named one behind it.
    QVERIFY(document.setContent(QByteArray(
        "<FlownLSArray><Name>HARL-PELTO(310 forward)</Name><X>1500</X><Y>-20</Y><Z>nan</Z><LayerName/>"
        "<ecTotal_100>1.5</ecTotal_100><ecTotal_230>0.25</ecTotal_230>"
        "<FlownLSElement><Name>HARL-PELTO(310 rearward)</Name><ProcessorName>Gone</ProcessorName>"
        "<CenterLine>On</CenterLine><SplayAngle>-4</SplayAngle><OutputChannelName>1</OutputChannelName>"
        "</FlownLSElement>"
        "<Other/>"
        "<FlownLSElement><Name>Box</Name><CenterLine>on</CenterLine><SplayAngle>7.5</SplayAngle></"
        "FlownLSElement>"
        "<FlownLSElement><Name>Mesh Gone</Name></FlownLSElement>"
        "<FlownLSElement/>"
        "<FlownLSElement><Name>After the empty one</Name></FlownLSElement></FlownLSArray>")));
    const QDomElement system = document.documentElement();
    QCOMPARE(Parser::ReadSystemName(system), QStringLiteral("HARL-PELTO (310 forward)"));
    double position[3];
    Parser::ReadPosition(state, system, position);
    QCOMPARE(position[0], 1.5);
    QCOMPARE(position[1], -0.02);
    QCOMPARE(position[2], 0.0);

    const Parser::LayerLookup layer = Parser::LookUpLayer(state, system);
    // The LayerName element is present but empty, and the lookup must still end at a layer. The
    // GUID it returns has to be that layer's own.
    QVERIFY(layer.layer);
    QCOMPARE(layer.guid, layer.layer->GetGUID());
    QDomDocument elsewhere;
    QVERIFY(elsewhere.setContent(QByteArray("<S><LayerName>No such layer</LayerName></S>")));
    // A missing layer: the project's current layer takes the system in.
    const Parser::LayerLookup standIn = Parser::LookUpLayer(state, elsewhere.documentElement());
    QVERIFY(standIn.standIn);
    QVERIFY(standIn.layer);
    QCOMPARE(standIn.guid, standIn.layer->GetGUID());

    Parser::ElementRules rules;
    rules.childName = QStringLiteral("FlownLSElement");
    // Applies to the separate list of angles only. The elements themselves keep the sign from the
    // file, so -4 appears as 4.0 in splayAngles and as -4.0 in GetSplayAngle().
    rules.negateSplay = true;
    rules.missingMeshCheck = true;
    const Parser::ElementsRead read = Parser::ReadElements(state, system, rules);
    // The foreign tag is stepped over, but the first element without a name ends the reading, so
    // "After the empty one" is not in the list. Names are already in their current spelling.
    QCOMPARE(read.models, QStringList({ "HARL-PELTO (310 rearward)", "Box", "Mesh Gone" }));
    // The third element has no SplayAngle, which reads as 0 and is then negated. -0.0 compares
    // equal to 0.0, so the sign makes no difference here.
    QCOMPARE(read.splayAngles, QList<double>({ 4.0, -7.5, -0.0 }));
    // The second element says "on" in lower case, which is not the accepted "On".
    QCOMPARE(read.centreLines, QList<bool>({ true, false, false }));
    QCOMPARE(int(read.elements.size()), 3);
    QCOMPARE(read.elements[0].GetSplayAngle(), -4.0);
    // The processor "Gone" is not in this project, so the link is cleared on both sides. That is
    // also the source of the single message counted below.
    QCOMPARE(read.elements[0].GetProcessorName(), QStringLiteral("Select Processor"));
    QCOMPARE(read.elements[0].GetOutputChannelName(), QStringLiteral("Select Channel"));
    QCOMPARE(read.modelCounts.value("Box"), 1);
    QVERIFY(read.angleOptions.isEmpty());
    // A model without its mesh is noted and still loaded: it also stands among the three elements.
    QCOMPARE(state.modelsWithoutMesh, QStringList { "Mesh Gone" });
    QCOMPARE(int(messages.messages.size()), 1);

    // Takes the position already scaled by ReadPosition(). The three different numbers reveal a
    // mix-up of angles: the first must come back as tilt and the third as roll.
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor = Parser::MakeAnchor(
        QStringLiteral("S"), QStringLiteral("Flown Loudspeaker System"), position, 1.0, 2.0, 3.0, true);
    // The document has no value for 115, which must give 0 and not the value of a neighbouring
    // voltage.
    Parser::ReadCurrentDraws(system, *anchor);
    QCOMPARE(anchor->GetCurrentDraw100(), 1.5);
    QCOMPARE(anchor->GetCurrentDraw115(), 0.0);
    QCOMPARE(anchor->GetCurrentDraw230(), 0.25);
    QCOMPARE(anchor->GetTilt(), 1.0);
    QCOMPARE(anchor->GetRoll(), 3.0);
    QCOMPARE(anchor->GetFactorOfSafety(), 0);
    QCOMPARE(anchor->GetAnchorPoint(), 0);
}

void TestLoudspeakerFrame::developmentOnlyModel_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("refused");
    // In modes 2 and 1 a listed model is refused, in mode 0 the same name loads. "ZY-K" has the
    // letters of a listed name in another order and must pass, so the names are compared whole.
    QTest::newRow("public") << QByteArray("Z-YK") << 2 << true;
    QTest::newRow("in-house") << QByteArray("VRAK-YK") << 1 << true;
    QTest::newRow("development") << QByteArray("Z-YK") << 0 << false;
    QTest::newRow("not on the list") << QByteArray("ZY-K") << 2 << false;
    QTest::newRow("no element") << QByteArray() << 2 << false;
}

void TestLoudspeakerFrame::developmentOnlyModel()
{
    QFETCH(QByteArray, model);
    QFETCH(int, mode);
    QFETCH(bool, refused);
    FakeMessageHandler messages;
    ZynProject project(nullptr);
    project.GetSettings()->applicationMode = mode;
    const ZynProjectLoadData load;
    Parser::ReadState state(project, load);
    QDomDocument document;
    // An empty name leaves out the whole element, not just its text. A system without elements has
    // no model to refuse and must go through without a message.
    const QByteArray element = model.isEmpty()
        ? QByteArray()
        : "<IndividualLSElement><Name>" + model + "</Name></IndividualLSElement>";
    QVERIFY(document.setContent("<IndividualLS>" + element + "</IndividualLS>"));
    QCOMPARE(Parser::RefusesDevelopmentModel(
                 state, document.documentElement(), QStringLiteral("IndividualLSElement")),
        refused);
    // The refusal is announced by the call itself, with one message that names the model; nothing
    // has to be reported at the end of the read.
    QCOMPARE(int(messages.messages.size()), refused ? 1 : 0);
    if (refused)
        QCOMPARE(messages.messages[0].text,
            QStringLiteral("Unsupported Loudspeaker model '%1' cannot be loaded")
                .arg(QString::fromLatin1(model)));
}

void TestLoudspeakerFrame::writerRearOffset()
{
    ZynProject project(nullptr);
    QCOMPARE(project.CreateDefaultLayer(), 0);
    // Two elements, so the written file can show both a filled and an empty processor link, and
    // two different splay angles.
    ZynSystemObject* system = MakeSystemOfInventoryKind(&project, ZYN_INVENTORY_FLOWN_ARRAY, "Rear",
        { { "Box", 0.0, true, "P1", "Output Channel 2" }, { "Box", -5.5, false, "", "" } });
    QVERIFY(system);
    // The subtype selects the registered handler and, through SystemElementName(), the tag
    // searched for below.
    system->SetSubType(ZynSystemObject::Flown);
    system->SetFixedReferencePosition(0.25, 0.0, 0.1);
    vtkNew<vtkTransform> placed;
    // A vtkTransform applies the step added last to the point first, so the reference is turned
    // and then moved: (0.25, 0, 0.1) becomes (0, 0.25, 0.1) and then (1, 2.25, 3.1).
    placed->Translate(1.0, 2.0, 3.0);
    placed->RotateZ(90.0);
    system->ApplyTransform(placed, false);
    ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
    // These values have nothing to do with the transform, so the result tells which source was
    // used: front must give the anchor, rear the transformed reference point. They are set after
    // ApplyTransform(), so whatever that does to the anchor is overwritten.
    anchor->SetX(7.0);
    anchor->SetY(8.0);
    anchor->SetZ(9.0);
    project.GetLayerManager()->GetCurrentLayer()->InsertObject(system);

    const QString path = m_dir.filePath(QStringLiteral("rear.xml"));
    // Each pass needs its own handler, as testWriter() fixes front or rear when it is made. Both
    // write to the same path, so the second also shows that an older file is replaced.
    for (const bool front : { true, false }) {
        Parser parser;
        parser.SetKindHandler(ZynSystemObject::Flown, testWriter(front));
        QVERIFY(parser.WriteXMLData(project, path));
        QDomDocument document;
        QVERIFY(document.setContent(readBytes(path)));
        const QDomElement written = document.documentElement().firstChildElement("FlownLSArray");
        const double x = written.firstChildElement("X").text().toDouble();
        const double y = written.firstChildElement("Y").text().toDouble();
        const double z = written.firstChildElement("Z").text().toDouble();
        if (front) {
            // QVector3D stores floats, which hold 7, 8 and 9 exactly, so no tolerance is needed.
            QCOMPARE(QVector3D(x, y, z), QVector3D(7, 8, 9));
            const QDomElement first = written.firstChildElement("FlownLSElement");
            QCOMPARE(first.firstChildElement("CenterLine").text(), QStringLiteral("On"));
            QCOMPARE(first.firstChildElement("OutputChannelName").text(), QStringLiteral("Output Channel 2"));
            QCOMPARE(first.nextSiblingElement("FlownLSElement").firstChildElement("SplayAngle").text(),
                QStringLiteral("-5.5"));
        } else {
            // One depth (0.5 m) along the system's x, which the rotation turns to world y.
            double reference[3] = { 0.25, 0.0, 0.1 };
            double world[3];
            placed->TransformPoint(reference, world);
            TARVEK_COMPARE_NEAR(x, world[0], 1e-5);
            // With the numbers above the rear position is (1, 2.75, 3.1): 2.25 from the reference
            // point plus 0.5 for the depth. An offset added along world x, without the rotation,
            // would give (1.5, 2.25, 3.1) and fail.
            TARVEK_COMPARE_NEAR(y, world[1] + 0.5, 1e-5);
            TARVEK_COMPARE_NEAR(z, world[2], 1e-5);
        }
    }
}

void TestLoudspeakerFrame::writerWithoutElementsOrArray()
{
    ZynProject project(nullptr);
    QCOMPARE(project.CreateDefaultLayer(), 0);
    ZynLayer* layer = project.GetLayerManager()->GetCurrentLayer();
    // Has an array but no elements, so there is no box whose depth could shift the rear point. X
    // must then stay at the 2 set on the anchor.
    ZynSystemObject* empty = MakeSystemOfInventoryKind(&project, ZYN_INVENTORY_FLOWN_ARRAY, "Empty", {});
    empty->SetSubType(ZynSystemObject::Flown);
    empty->GetLoudSpeakerArray()->GetAnchor()->SetX(2.0);
    layer->InsertObject(empty);
    // Two systems without an array that differ only in name and kind. The Flown one must be left
    // out of the file, the Individual one must be written with its name alone.
    for (const auto& [name, kind] : { std::pair<const char*, int> { "Bare", ZynSystemObject::Flown },
             std::pair<const char*, int> { "Lone", ZynSystemObject::Individual } }) {
        auto* bare = new ZynSystemObject;
        bare->SetObjectType(ZYN_SYSTEM_OBJECT);
        bare->SetStateFlag(true);
        bare->SetSubType(kind);
        bare->SetName(QString::fromLatin1(name));
        layer->InsertObject(bare);
    }
    Parser parser;
    parser.SetKindHandler(ZynSystemObject::Flown, testWriter(false));
    parser.SetKindHandler(ZynSystemObject::Individual, testWriter(false));
    const QString path = m_dir.filePath(QStringLiteral("bare.xml"));
    const int logBefore = logText().size();
    QVERIFY(parser.WriteXMLData(project, path));
    QDomDocument document;
    QVERIFY(document.setContent(readBytes(path)));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("Loudspeakers"));
    // Three systems went into the layer and two come out; the missing one is "Bare", which the log
    // line checked at the end has to name.
    QCOMPARE(root.childNodes().size(), 2);
    QCOMPARE(
        root.firstChildElement("FlownLSArray").firstChildElement("Name").text(), QStringLiteral("Empty"));
    QCOMPARE(root.firstChildElement("FlownLSArray").firstChildElement("X").text(), QStringLiteral("2"));
    QCOMPARE(root.firstChildElement("IndividualLS").firstChildElement("Name").text(), QStringLiteral("Lone"));
    QVERIFY(logText().mid(logBefore).contains(QLatin1String("Loudspeaker system 'Bare' has no array")));
}

void TestLoudspeakerFrame::writeToFullDevice()
{
    ZynProject project(nullptr);
    // On Linux /dev/full opens normally and then fails each write for lack of space, so success
    // must depend on the data having been written and not just on the file having opened. The path
    // in the next line has no parent folder and already fails on opening.
    QVERIFY(!Parser().WriteXMLData(project, QStringLiteral("/dev/full")));
    QVERIFY(!Parser().WriteXMLData(project, m_dir.filePath(QStringLiteral("no/such/folder.xml"))));
}

// The moc output has to follow the class because the class is declared in this .cpp file and not
// in a header.
QTEST_MAIN(TestLoudspeakerFrame)
#include "tst_loudspeakerframe.moc"
