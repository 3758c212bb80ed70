// One system of each kind and a microphone, re-created from a loudspeaker
// part through the project's own insertions, saved in a feet project and
// opened again: the systems come back equal and a prediction at the
// microphone gives the same levels before the save and after the open.
#include "io/project/ZynLoudspeakerKinds.h"
#include "io/project/ZynLoudspeakerXMLParser.h"
#include "io/project/ZynMicrophoneXMLParser.h"
#include "io/project/ZynProjectArchive.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/measurement/ZynPredictionTraces.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/ZynProjectPredictionSteps.h"
#include "prediction/core/ZynPol3dWriter.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynOutputControlRanges.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"
#include "tests/support/UnitDefaults.h"

#include "ZipFixtures.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Markdown that initTestCase() hands to ZynRigConstraintsRegistry. The first table pairs a product
// name with a class name, the second is keyed by that class name, so a product added here needs a
// row in both, spelled alike. The three products are the ones the element records of the test
// parts name.
const QString rigTable = QStringLiteral(R"TABLE(# Fixture

## Registry

| Product name | Class |
|---|---|
| "Box" | `BoxRigConstraints` |
| "420-SUBRA" | `Subra420RigConstraints` |
| "HARL-TAMSIN-420 (420 forward)" | `GridRigConstraints` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `BoxRigConstraints` | "Box" | F | no | — | — | 0 / 0 / 0 |
| `Subra420RigConstraints` | "420-SUBRA" | F | no | — | — | 0 / 0 / 0 |
| `GridRigConstraints` | "HARL-TAMSIN-420 (420 forward)" | F | yes | — | — | 0 / 0 / 0 |
)TABLE");

// Builds one element record; the record looks the same for each array kind apart from its tag. The
// arguments go into the XML unescaped, so they must hold no markup characters. For example
// element("FlownLSElement", "Box", 3, out(2)) yields splay 3, processor "Amp" and channel "Output
// Channel 2".
QByteArray element(const QByteArray& tag, const QByteArray& model, double splay, const QByteArray& channel,
    bool centreLine = false)
{
    // Processor and channel go together: an element with a channel belongs to "Amp", one without
    // has both fields empty, so no record is half assigned. longNamesCutWithOneWarning() searches
    // the saved parts for exactly these two empty fields.
    const QByteArray processor = channel.isEmpty() ? QByteArray() : QByteArray("Amp");
    return "<" + tag + "><Name>" + model + "</Name><ProcessorName>" + processor
        + "</ProcessorName><CenterLine>" + (centreLine ? "On" : "Off") + "</CenterLine><SplayAngle>"
        + QByteArray::number(splay) + "</SplayAngle><OutputChannelName>" + channel + "</OutputChannelName></"
        + tag + ">";
}

QByteArray out(int n)
{
    return "Output Channel " + QByteArray::number(n);
}

// Only the flown array brings its own GUID. describe() compares the GUIDs of all systems, so those
// that the other five get on insertion have to come through the save as well.
const QByteArray guid1 = "{1b2c3d4e-0000-4000-8000-000000000001}";

// The six kinds, in metres.
QByteArray sourcePart()
{
    QByteArray text = "<Loudspeakers>";
    // The fields carry values that differ from each other where they could be mixed up, such as
    // 1.5, 1.25 and 0.75 for the three current draws, so that two swapped fields show in
    // describe(). Only the first element is on the centre line, which does the same for the order
    // of the elements.
    text += "<FlownLSArray><Name>Fly</Name><BottomBoxAngle>2</BottomBoxAngle><ReferencePoint>Front</"
            "ReferencePoint>"
            "<X>1</X><Y>2</Y><Z>8</Z><RollAngle>0</RollAngle><TiltAngle>-3</TiltAngle><ToeAngle>10</ToeAngle>"
            "<isGrouped>false</isGrouped><gUID>"
        + guid1
        + "</gUID><ecTotal_100>1.5</ecTotal_100><ecTotal_115>1.25</ecTotal_115><ecTotal_230>0.75</"
          "ecTotal_230>"
          "<Factor_Of_Safety>1</Factor_Of_Safety><Pick_Up_Point>2</Pick_Up_Point><CenterLine>On</CenterLine>"
          "<SectionPlane>Plane A</SectionPlane><Notes>flown notes</Notes><AnchorPoint>0</AnchorPoint>"
        + element("FlownLSElement", "Box", 0, out(1), true) + element("FlownLSElement", "Box", 3, out(2))
        + "</FlownLSArray>";
    // No roll, tilt, GUID or anchor point is given here, so this system also covers what the
    // reader puts in for absent keys: whatever it chooses must be the same after the save.
    text += "<GroundStackedLSArray><Name>Stack</Name><TopBoxAngle>1</TopBoxAngle><ReferencePoint>Front</"
            "ReferencePoint>"
            "<X>-2</X><Y>1</Y><Z>0</Z><ToeAngle>-15</ToeAngle><Notes>stack</Notes>"
        + element("GroundStackedLSElement", "Box", 0, "") + element("GroundStackedLSElement", "Box", 2, "")
        + "</GroundStackedLSArray>";
    // Three elements with the reference in the middle: RefLs is 2 and SpeakerIndex 1, whereas the
    // next array has 1 and 0. Both fields are compared, so the two arrays together catch a
    // reference that falls back to the first element.
    text += "<PointSourceLSArray><Name>Point</Name><TopSplayAngle>0</TopSplayAngle><ReferencePoint>Front</"
            "ReferencePoint>"
            "<X>4</X><Y>-3</Y><Z>2</Z><RefLs>2</RefLs><SpeakerIndex>1</SpeakerIndex>"
        + element("PointSourceLSElement", "Box", 5, "") + element("PointSourceLSElement", "Box", 0, "")
        + element("PointSourceLSElement", "Box", 5, "") + "</PointSourceLSArray>";
    text += "<NPointSourceLSArray><Name>Arc</Name><TopSplayAngle>0</TopSplayAngle><ReferencePoint>Front</"
            "ReferencePoint>"
            "<X>-4</X><Y>-3</Y><Z>2</Z><RefLs>1</RefLs><SpeakerIndex>0</SpeakerIndex>"
        + element("NPointSourceLSElement", "Box", 0, "") + element("NPointSourceLSElement", "Box", 4, "")
        + "</NPointSourceLSArray>";
    text += "<IndividualLS><Name>Solo</Name><X>6</X><Y>1</Y><Z>4</Z><ToeAngle>20</ToeAngle><Inverted>true</"
            "Inverted>"
            "<Notes>single</Notes>"
        + element("IndividualLSElement", "Box", 0, out(3)) + "</IndividualLS>";
    // Four elements but a quantity of 3: the grid comes first and is not counted, then the three
    // cabinets. The middle cabinet plays on out(5), the channel that rearOutputChannel names, and
    // its neighbours on out(4); the order of the elements therefore matters.
    text
        += "<GradientLSArray><Name>Subs</Name><ReferencePoint>Front</ReferencePoint><X>0</X><Y>-5</Y><Z>7</Z>"
           "<Normal>true</Normal><isRearCentreLine>On</isRearCentreLine><quantity>3</quantity>"
           "<rearProcessorName>Amp</rearProcessorName><rearOutputChannel>"
        + out(5) + "</rearOutputChannel>"
        + element("GradientLSElement", "HARL-TAMSIN-420 (420 forward)", 0, "")
        + element("GradientLSElement", "420-SUBRA", 0, out(4))
        + element("GradientLSElement", "420-SUBRA", 0, out(5))
        + element("GradientLSElement", "420-SUBRA", 0, out(4)) + "</GradientLSArray>";
    return text + "</Loudspeakers>";
}

// Fixed notation with three decimals lets values be compared as text although the file keeps fewer
// digits than a double: 2.50004 and 2.5 both become "2.500". Differences below about half a
// millimetre or half a thousandth of a degree can thus go unnoticed in describe().
QString number(double value)
{
    return QString::number(value, 'f', 3);
}

// Everything the part keeps of a project's systems, except "Solo" and the
// pickable state, which are not read; the anchor heights by system go to
// `heights`.
QStringList describe(ZynProject& project, QMap<QString, double>& heights)
{
    // One line for each system, ordered by kind and then by name, because QMap iterates in key
    // order. Two projects with equal systems therefore give equal lists, whatever the order in
    // which the systems were inserted.
    QStringList lines;
    // Relies on the inventory constants being consecutive with these two at the ends. The caller's
    // check for six lines would fail if a kind fell out of the range.
    for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY; ++kind) {
        const QMap<QString, ZynSystemLoudSpeakerArray*> arrays = project.GetArrayMap(kind);
        for (auto it = arrays.constBegin(); it != arrays.constEnd(); ++it) {
            const ZynSystemLoudSpeakerArray* array = it.value();
            const ZynSystemLoudSpeakerAnchor* a = array->GetAnchor();
            ZynSystemObject* object = array->GetSystemObject();
            // The height stays out of the text line, since the caller compares it as a number with
            // its own tolerance. The map is keyed by name alone, so the names have to differ
            // across the kinds, as they do in sourcePart().
            heights.insert(it.key(), a->GetZ());
            QStringList parts { QString::number(kind), it.key(), a->GetName(), a->GetType(),
                number(a->GetX()), number(a->GetY()), number(a->GetRoll()), number(a->GetTilt()),
                number(a->GetToe()), QString::number(a->IsCenterLine()), QString::number(a->GetAnchorPoint()),
                QString::number(a->GetReferenceIndex()), number(a->GetCurrentDraw100()),
                number(a->GetCurrentDraw115()), number(a->GetCurrentDraw230()),
                QString::number(a->GetFactorOfSafety()), QString::number(a->GetPickUpPoint()) };
            if (object) {
                // The layer goes in by name, not by pointer, because the opened project has layer
                // objects of its own. An object without a layer gives an empty field instead of a
                // crash.
                parts << QString::number(object->GetSubType()) << object->GetName() << object->GetGUID()
                      << QString::number(object->IsGrouped()) << object->GetNotes()
                      << object->GetSectionPlane()
                      << QString::fromStdString(
                             object->GetLayer() ? object->GetLayer()->GetName() : std::string());
            } else {
                // Keeps a record without its object visible in the text. Two projects that both
                // lack the object would compare equal, which is why the caller also refuses this
                // marker in the first list.
                parts << "no object";
            }
            for (const ZynLoudSpeakerElement& e : array->GetElements())
                parts << e.GetModel() + "/" + number(e.GetSplayAngle()) + "/"
                        + QString::number(e.IsCenterLine()) + "/" + e.GetProcessorName() + "/"
                        + e.GetOutputChannelName();
            // The fields from here on depend on the kind. A record adds only those of the kind
            // data it holds, so lines of different kinds differ in length, while a system that
            // changed its kind data on the way no longer matches its old line.
            if (const auto* line = ZynLoudspeakerKinds::KindDataOf<ZynLineArrayData>(array))
                parts << QString::number(line->IsFrontReference()) << number(line->GetBoxAngle());
            if (const auto* point = ZynLoudspeakerKinds::KindDataOf<ZynPointSourceArrayData>(array))
                parts << QString::number(point->IsFrontReference()) << number(point->GetTopSplayAngle())
                      << point->GetReferenceLoudSpeaker();
            if (const auto* single = ZynLoudspeakerKinds::KindDataOf<ZynIndividualArrayData>(array))
                parts << QString::number(single->IsInverted());
            // Goes through the array class and not only its kind data, because the quantity and
            // the three rear fields are read from the array itself.
            if (const auto* gradient = dynamic_cast<const ZynGradientLoudSpeakerArray*>(array)) {
                parts << QString::number(gradient->GetKindData()->IsNormal())
                      << QString::number(gradient->GetKindData()->IsFrontReference())
                      << gradient->GetQuantity() << QString::number(gradient->IsRearCenterLine())
                      << gradient->GetRearProcessorName() << gradient->GetRearOutputChannel();
            }
            // Joined into one string so that a failed comparison of the lists shows the whole
            // system with its fields side by side.
            lines << parts.join(QLatin1Char('|'));
        }
    }
    return lines;
}

// Receives the stored result of a prediction: the data manager gets it through
// ApplyResponseToChannel() and hands the response to SetFromPrediction(), which keeps a copy for
// predict() to read. Its name is the microphone that predict() selects, so the two have to change
// together.
class StoredTrace : public ZynLiveTrace
{
public:
    QString GetName() const override { return QStringLiteral("Mic 1"); }
    void SetFromPrediction(const ZynOutputChannel*, const ZynPredictedResponse& stored) override
    {
        response = stored;
    }
    ZynPredictedResponse response;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase() and
// cleanupTestCase() once around them all and init() before each test and each data row. The tests
// share the project manager, the unit manager, the prediction manager and the axis limits, which
// are singletons or static, so a test must not rely on how the one before left them.
class TestLoudspeakerRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void everyKindSurvivesSaveAndOpen();
    void secondSystemOfOneNameSkipped();
    void groupedSystemsAreWritten();
    void systemsAlwaysKeepALayer();
    void saveThenOpenIsTheIdentity_data();
    void saveThenOpenIsTheIdentity();
    void creptArraysOpenWhereDrawn();
    void longNamesCutWithOneWarning();

private:
    // Total level at "Mic 1" of a prediction of the project.
    double predict(ZynProject* project);
    // A new active project with the default layer, holding `part` and
    // `microphones` read through the real insertions.
    ZynProject* projectWith(const QByteArray& part, const QByteArray& microphones = QByteArray());

    // Lives as long as the test object and is removed with it. Tests reuse file names in it, such
    // as "part.xml", so a file there is valid only until the next write.
    QTemporaryDir m_dir;
};

void TestLoudspeakerRoundTrip::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
    QVERIFY(m_dir.isValid());
    // The fixtures go to the folder below the application's local data where the loudspeaker data
    // are looked up, so the pattern files must be in place before the first prediction.
    const QString speakerData = ZynUISettings::GetInstance()->getAppDataLocalDir() + "/Speaker Data";
    QVERIFY(QDir().mkpath(speakerData));
    ZynCore::ZynPol3dHeader header;
    header.referenceDistance = 1.0;
    header.maxLevel0 = header.maxLevel1 = header.maxLevel2 = 1000;
    header.clipLevel = 40;
    header.compressionThreshold = 100;
    header.compressionRatio = 4;
    // The data manager looks for the product's own spelling or its lower case.
    for (const char* name : { "Box", "box", "420-SUBRA", "420-subra" }) {
        // Both cabinets get the same omnidirectional pattern under two spellings each. Where the
        // file system ignores case, the second spelling overwrites the first with the same
        // content, which does no harm. The grid gets no pattern file.
        std::string error;
        QVERIFY2(
            ZynCore::WritePol3dFile((speakerData + "/" + name + ".pol3d").toStdString(),
                ZynCore::ZynPol3dFormat::Version901, header, ZynCore::OmniPattern(30000, 32768), {}, &error),
            error.c_str());
    }
    const QMap<QString, ZynPoint3> points = ArrayKindPoints();
    // Four products of equal dimensions: the two cabinets, the grid and the microphone. Equal
    // depth matters to creptArraysOpenWhereDrawn(), whose stored positions are worked out from
    // that of the "Box".
    QList<FixtureProduct> products;
    for (const char* name : { "Box", "420-SUBRA", "HARL-TAMSIN-420 (420 forward)", "Microphone" })
        products.append({ QString::fromLatin1(name), 800.0, points, true, true, QString(), 600.0 });
    WriteFixtureProducts(products);
    // The registry takes the fixture table first and is initialised afterwards, so that the
    // rigging data in use are those of rigTable for all tests.
    ZynRigConstraintsRegistry::ResetForTesting(rigTable);
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(QDir().mkpath(ZynUISettings::GetInstance()->getAppDataLocalDir() + "/Audio Data"));
}

void TestLoudspeakerRoundTrip::cleanupTestCase()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // Opening a feet project switches the process-wide distance unit to feet. init() undoes that
    // before each test; this does it after the last one.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, int(ZYN_METERS));
}

void TestLoudspeakerRoundTrip::init()
{
    // The current units outlive a test, and everyKindSurvivesSaveAndOpen() ends in feet. Without
    // the reset the tests after it would read and write their parts in the wrong unit.
    tarvek::test::resetUnits();
}

// Runs one whole prediction in the calling thread and returns the total level, or NaN if it
// reported an error or did not finish exactly once. It changes the project's choice of microphones
// and empties the shared prediction manager, so a result of an earlier call is gone afterwards.
double TestLoudspeakerRoundTrip::predict(ZynProject* project)
{
    project->SetMicrophonesForPrediction({ QStringLiteral("Mic 1") });
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    // The manager is shared by both projects of the test. Without clearing it, a second prediction
    // that stored nothing could hand back the level of the first, and the comparison would pass
    // for no reason.
    manager->ClearPredictedResponses();
    manager->SetNoiseType(0);
    ZynPredictionWorkerThread worker;
    worker.SetProject(project);
    worker.SetSteps(std::make_shared<ZynProjectPredictionSteps>());
    worker.SetMeshType(0);
    worker.SetMeshSize(0.4);
    worker.SetModelViewPrediction(false);
    // The spies must be connected before the start, since the signals are emitted while the next
    // call runs.
    QSignalSpy errors(&worker, &ZynPredictionWorkerThread::ErrorMessage);
    QSignalSpy finished(&worker, &ZynPredictionWorkerThread::Finished);
    // Called directly and not through a started thread, so the work is done when it returns. That
    // is why the counts can be checked at once, without an event loop.
    worker.PredictionThreadStart();
    if (errors.count() != 0 || finished.count() != 1) {
        for (const QList<QVariant>& error : errors)
            qWarning() << error.value(0).toString();
        // NaN fails both kinds of check in the caller: it is not finite, and any comparison with
        // it, such as a difference below 1e-3, is false.
        return std::nan("");
    }
    // The trace is only a container here, so no output channel is needed and the null is ignored
    // by StoredTrace.
    StoredTrace trace;
    manager->ApplyResponseToChannel(nullptr, &trace);
    return trace.response.levelTotal;
}

// Builds the source project step by step instead of through projectWith(), as it also needs the
// processor and settings. The order is: read the parts, describe and predict, save in feet, open
// in a second project, then describe and predict again.
void TestLoudspeakerRoundTrip::everyKindSurvivesSaveAndOpen()
{
    // Collects the messages of the whole test and has to exist before the first call that may give
    // one; the list is checked after reading and again after opening.
    FakeMessageHandler messages;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    QCOMPARE(manager->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* source = manager->GetActiveProject();
    QCOMPARE(source->CreateDefaultLayer(), 0);
    // The limits are far wider than the test positions, which lie between -5 and 12 m on all axes.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    // Elements of the part name "Amp" as their processor, so it is added before the part is read.
    QVERIFY(source->AddSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("Amp")));
    source->GetSettings()->useAirAttenuation = false;
    source->GetSettings()->useDithering = false;

    const QString part = m_dir.filePath(QStringLiteral("source.xml"));
    {
        // The inner block closes the file, and so flushes it, before the parser opens the same
        // path.
        QFile file(part);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sourcePart());
    }
    ZynProjectLoadData load;
    // The part names no layers; this is where its systems and the microphone go.
    // systemsAlwaysKeepALayer() covers a layer that is named but unknown.
    load.nameForObjectsWithoutLayer = source->GetCurrentLayerName();
    ZynLoudspeakerXMLParser parser;
    // The parser knows the array kinds only after they have been installed, so this comes before
    // each use of a new parser, for reading and for writing alike.
    ZynLoudspeakerKinds::InstallAll(parser);
    parser.ReadXMLData(*source, part, load);
    {
        // Reuses the path of the loudspeaker part, which has been read by now.
        QFile file(part);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<Microphones><Mic><Name>Mic 1</Name><X>12</X><Y>3</Y><Z>1.5</Z></Mic></Microphones>");
    }
    ZynMicrophoneXMLParser().ReadXML(*source, part, load);
    QVERIFY(messages.messages.empty());

    QMap<QString, double> heightsBefore;
    const QStringList before = describe(*source, heightsBefore);
    // One line for each of the six systems in sourcePart(). Without this check, two empty lists
    // would compare equal further down and the test would prove nothing.
    QCOMPARE(before.size(), 6);
    for (const QString& line : before)
        QVERIFY2(!line.contains(QLatin1String("no object")), qPrintable(line));
    const double levelBefore = predict(source);
    // Besides NaN from a failed run, this refuses 0, which could stand for a prediction without
    // any sound; two such results would agree with each other too.
    QVERIFY(std::isfinite(levelBefore) && levelBefore != 0.0);

    // The unit is set in two places, the project's settings and the application's current unit,
    // and both must say feet for the save.
    source->GetSettings()->distanceUnit = QStringLiteral("Feet");
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, int(ZYN_FEET));
    QVERIFY(ZynProjectArchive().SaveTarvekFile(source, QStringLiteral("round.tarvek"), m_dir.path()));

    // Back to metres before opening, so that the check for feet below shows that the open itself
    // switched the unit and not that it was left over from the save.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, int(ZYN_METERS));
    // The source stays open beside the new project because its layer name is still compared. No
    // default layer is created here, unlike for the source.
    QCOMPARE(manager->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* opened = manager->GetActiveProject();
    QVERIFY(opened != source);
    // The layers come from project.xml.
    QVERIFY(ZynProjectArchive().OpenTarvekFile(
        opened, QString(), m_dir.filePath(QStringLiteral("round.tarvek")), {}));
    QCOMPARE(opened->GetCurrentLayerName(), source->GetCurrentLayerName());
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_FEET));
    // The test added no processor to this project, so "Amp" can only have come from the file.
    QVERIFY(opened->GetSignalProcessor(QStringLiteral("Amp")));

    QMap<QString, double> heightsAfter;
    const QStringList after = describe(*opened, heightsAfter);
    QCOMPARE(after, before);
    // value() returns 0.0 for an unknown name, which would pass as the height of "Stack", stored
    // at Z 0. Comparing the names first rules that out.
    QCOMPARE(heightsAfter.keys(), heightsBefore.keys());
    for (auto it = heightsBefore.constBegin(); it != heightsBefore.constEnd(); ++it)
        QVERIFY2(std::abs(heightsAfter.value(it.key()) - it.value()) < 1e-4, qPrintable(it.key()));
    const ZynMicrophone* microphone = opened->GetMicrophoneMap().value(QStringLiteral("Mic 1"));
    QVERIFY(microphone);
    // Positions in memory stay in metres although the project is in feet: 12 m is 39.37 ft, so a
    // value left unconverted on the way in or out would be far off.
    TARVEK_COMPARE_NEAR(microphone->x, 12.0, 1e-4);
    TARVEK_COMPARE_NEAR(microphone->z, 1.5, 1e-4);
    QVERIFY(messages.messages.empty());

    // Runs with the processor, settings and systems as opened from the file. A tenth of the usual
    // rounding in a level display would already fail the limit of 1e-3.
    const double levelAfter = predict(opened);
    QVERIFY2(std::abs(levelAfter - levelBefore) < 1e-3,
        qPrintable(QStringLiteral("%1 / %2").arg(levelBefore).arg(levelAfter)));
}

// Both arguments are the inner records without their root elements, which are added here. The
// project belongs to the project manager: callers do not delete it but close it with
// CloseAllProjects(), after which the pointer is dead. Null means that the project, its layer or a
// file could not be made; problems met while reading show only as messages or absent systems.
ZynProject* TestLoudspeakerRoundTrip::projectWith(const QByteArray& part, const QByteArray& microphones)
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    if (manager->CreateProject(QString()) != int(ZynProjectManager::Created))
        return nullptr;
    ZynProject* project = manager->GetActiveProject();
    if (project->CreateDefaultLayer() != 0)
        return nullptr;
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    const QString path = m_dir.filePath(QStringLiteral("part.xml"));
    // The file is closed when the lambda returns, so the parser that follows finds the whole text.
    // A short write counts as a failure, since a truncated part would look like a reader that
    // drops systems.
    const auto writePart = [&path](const QByteArray& text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
    };
    ZynProjectLoadData load;
    load.nameForObjectsWithoutLayer = project->GetCurrentLayerName();
    ZynLoudspeakerXMLParser parser;
    ZynLoudspeakerKinds::InstallAll(parser);
    if (!writePart("<Loudspeakers>" + part + "</Loudspeakers>"))
        return nullptr;
    parser.ReadXMLData(*project, path, load);
    // Overwrites the loudspeaker part once it has been read. Without microphones an empty root
    // element is written and read all the same, so the path through the code does not depend on
    // the argument.
    if (!writePart("<Microphones>" + microphones + "</Microphones>"))
        return nullptr;
    ZynMicrophoneXMLParser().ReadXML(*project, path, load);
    return project;
}

// Puts four records in one part: a flown "A", an individual "A" and the same unnamed record twice.
// The first of a name wins, and names are unique across the kinds, not just within one.
void TestLoudspeakerRoundTrip::secondSystemOfOneNameSkipped()
{
    // The project finds a system's record by name: a second system of one
    // name took the first one's record, and both deleted it.
    FakeMessageHandler messages;
    const QByteArray flown = "<FlownLSArray><Name>A</Name><Z>8</Z>" + element("FlownLSElement", "Box", 0, "")
        + "</FlownLSArray>";
    const QByteArray single = "<IndividualLS><Name>A</Name><X>3</X>"
        + element("IndividualLSElement", "Box", 0, "") + "</IndividualLS>";
    const QByteArray unnamed
        = "<IndividualLS><X>5</X>" + element("IndividualLSElement", "Box", 0, "") + "</IndividualLS>";
    ZynProject* project = projectWith(flown + single + unnamed + unnamed);
    QVERIFY(project);
    const ZynSystemLoudSpeakerArray* record = project->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value("A");
    QVERIFY(record && record->GetSystemObject());
    // The record and its object must point at each other; if a second system had taken over the
    // record, the link back would lead elsewhere.
    QCOMPARE(record->GetSystemObject()->GetLoudSpeakerArray(), record);
    const QMap<QString, ZynSystemLoudSpeakerArray*> singles
        = project->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    QVERIFY(!singles.contains("A"));
    // Of the two without a name, the second is skipped as well.
    QVERIFY(singles.size() <= 1);
    // One object for the flown "A" and one for each individual system kept. A skipped system that
    // still left its object in a layer would raise the count above the number of records.
    QCOMPARE(project->GetLayerManager()->GetInsertedObjects().size(), 1 + singles.size());
    // Part of the test: closing destroys the systems, so a record held by two objects would be
    // deleted twice here.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Writes the two parts directly, without the archive, and reads them into a fresh project. Only
// the presence of the systems and the microphone is checked, not the group itself.
void TestLoudspeakerRoundTrip::groupedSystemsAreWritten()
{
    // Grouping takes the members out of their layers; the parts still
    // write them and they load again.
    FakeMessageHandler messages;
    const QByteArray part = "<IndividualLS><Name>G1</Name><X>1</X>"
        + element("IndividualLSElement", "Box", 0, "")
        + "</IndividualLS><IndividualLS><Name>G2</Name><X>4</X>"
        + element("IndividualLSElement", "Box", 0, "") + "</IndividualLS>";
    ZynProject* source = projectWith(part, "<Mic><Name>M</Name><X>2</X><Y>0</Y><Z>1</Z></Mic>");
    QVERIFY(source);
    const QList<ZynObject*> objects = source->GetLayerManager()->GetInsertedObjects();
    QCOMPARE(objects.size(), 3);
    // Starts from an empty selection, so that the group consists only of the objects the loop
    // picks.
    source->SetPickedObjectIds({});
    for (ZynObject* object : objects) {
        if (object->GetStateFlag())
            source->AddPickedObject(object->GetGUID(), false);
    }
    QCOMPARE(source->GroupPickedObjects(), 0);
    // The list shrinks from three to two, which shows that the grouping did take objects out of
    // the layers. Otherwise the parts below would be written from an ungrouped project.
    QCOMPARE(source->GetLayerManager()->GetInsertedObjects().size(), 2);

    const QString speakers = m_dir.filePath(QStringLiteral("grouped-loudspeaker.xml"));
    const QString microphones = m_dir.filePath(QStringLiteral("grouped-microphone.xml"));
    // Separate parsers write and read, so nothing can pass from one to the other except through
    // the file.
    ZynLoudspeakerXMLParser writer;
    ZynLoudspeakerKinds::InstallAll(writer);
    QVERIFY(writer.WriteXMLData(*source, speakers));
    QVERIFY(ZynMicrophoneXMLParser().WriteXMLData(*source, microphones));

    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* opened = ZynProjectManager::GetInstance()->GetActiveProject();
    QCOMPARE(opened->CreateDefaultLayer(), 0);
    ZynProjectLoadData load;
    load.nameForObjectsWithoutLayer = opened->GetCurrentLayerName();
    ZynLoudspeakerXMLParser reader;
    ZynLoudspeakerKinds::InstallAll(reader);
    reader.ReadXMLData(*opened, speakers, load);
    ZynMicrophoneXMLParser().ReadXML(*opened, microphones, load);
    // keys() is sorted, so the literal list has to be in alphabetical order.
    QCOMPARE(opened->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).keys(), (QStringList { "G1", "G2" }));
    QVERIFY(opened->GetMicrophoneMap().contains("M"));
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// A system always belongs to a layer. A record that names none is saved
// in its object's layer; a read that meets a layer the project lacks puts
// the system in the current layer and says so, naming both.
void TestLoudspeakerRoundTrip::systemsAlwaysKeepALayer()
{
    FakeMessageHandler messages;
    // "Lost" names a layer that a new project with only its default layer cannot have, while
    // "Kept" names none. The message expected below lists "Lost" alone: a system without a layer
    // name goes to the current layer silently.
    const QByteArray gone = "<FlownLSArray><Name>Lost</Name><Z>8</Z><LayerName>Gone</LayerName>"
        + element("FlownLSElement", "Box", 0, "") + "</FlownLSArray>";
    ZynProject* project = projectWith(gone + "<IndividualLS><Name>Kept</Name><X>3</X>"
        + element("IndividualLSElement", "Box", 0, "") + "</IndividualLS>");
    QVERIFY(project);
    ZynLayer* current = project->GetLayerManager()->GetCurrentLayer();
    const ZynSystemLoudSpeakerArray* lost = project->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value("Lost");
    QVERIFY(lost && lost->GetSystemObject());
    // The layer is held twice, as a pointer in the object and as a GUID in the record's kind data.
    // Both have to be moved to the current layer, or the next save could write the one that was
    // not.
    QCOMPARE(lost->GetSystemObject()->GetLayer(), current);
    QCOMPARE(lost->GetKindData()->GetLayerId(), current->GetGUID());
    QVERIFY(project->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).contains("Kept"));
    // Compares the whole list, so this also proves that there was just one message.
    QCOMPARE(messages.texts(),
        QStringList {
            QStringLiteral("The layer of these loudspeaker systems is missing from the project; they "
                           "were placed in layer \"%1\":\nLost")
                .arg(QString::fromStdString(current->GetName())) });

    // A record without its layer (as one built without kind data): written
    // with the layer its object is in.
    std::vector<ZynLoudSpeakerElement> elements { { "Box", 0.0, false, "", "" } };
    // The null is the kind data, which is where the layer of a record is kept. Once inserted, the
    // record is left to the project and not deleted here.
    auto* bare = new ZynFlownLoudSpeakerArray(
        std::make_unique<ZynSystemLoudSpeakerAnchor>("Bare", QString(), 6, 0, 8, 0, 0, 0, false, true, 0, 0),
        nullptr, std::move(elements), {});
    // The record goes in before the object, and both are called "Bare": the project finds a
    // system's record by name, which is how the two are joined.
    project->InsertFlownArray(bare);
    const double position[3] = { 6, 0, 8 }, rotation[3] = { 0, 0, 0 };
    bool addToLayer = true;
    QVERIFY(project->AddLoudSpeaker(position, rotation, { "Box" }, { 0.0 }, current->GetName(), true, "Bare",
        false, { false }, 0, 0, 0, {}, false, 0, 0, false, addToLayer, false, false));
    const QString part = m_dir.filePath(QStringLiteral("layers.xml"));
    ZynLoudspeakerXMLParser parser;
    ZynLoudspeakerKinds::InstallAll(parser);
    QVERIFY(parser.WriteXMLData(*project, part));
    QFile file(part);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const QByteArray layerName
        = "<LayerName>" + QByteArray::fromStdString(current->GetName()) + "</LayerName>";
    // One layer entry for each of "Lost", "Kept" and "Bare". A count of 2 would mean that the
    // record without kind data was saved without a layer, or that "Lost" still carried "Gone".
    QCOMPARE(written.count(layerName), 3);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

namespace {

// One system of `tag` with its elements, stored with `reference` and
// `anchorPoint` at a position off the axes, tilted and turned.
QByteArray placedSystem(const QByteArray& tag, const QByteArray& reference, int anchorPoint)
{
    QByteArray keys;
    QByteArray elements;
    // For the arrays the child tag follows from the parent: "FlownLSArray" less its last five
    // letters is "FlownLS", giving "FlownLSElement". "IndividualLS" does not end in "Array" and
    // needs its own case.
    const QByteArray child = tag == "IndividualLS" ? "IndividualLSElement"
        : tag == "GradientLSArray"                 ? "GradientLSElement"
                                                   : tag.chopped(5) + "Element";
    if (tag == "FlownLSArray")
        keys = "<BottomBoxAngle>2</BottomBoxAngle>";
    else if (tag == "GroundStackedLSArray")
        keys = "<TopBoxAngle>1</TopBoxAngle>";
    else if (tag == "PointSourceLSArray" || tag == "NPointSourceLSArray")
        keys = "<TopSplayAngle>0</TopSplayAngle><RefLs>1</RefLs><SpeakerIndex>0</SpeakerIndex>";
    else if (tag == "GradientLSArray")
        keys = "<Normal>true</Normal><quantity>2</quantity>";
    // A grid and two cabinets make a quantity of 2, as the grid is not counted.
    if (tag == "GradientLSArray") {
        elements = element(child, "HARL-TAMSIN-420 (420 forward)", 0, "") + element(child, "420-SUBRA", 0, "")
            + element(child, "420-SUBRA", 0, "");
    } else {
        // An individual loudspeaker has a single element; the arrays get a second one at 4
        // degrees, so that the cabinets do not simply line up.
        elements = element(child, "Box", 0, "");
        if (tag != "IndividualLS")
            elements += element(child, "Box", 4, "");
    }
    // Ground stacks and gradient arrays are stored level; the other kinds are tilted by -3
    // degrees, so that a shift along the cabinet's depth also changes the height.
    const QByteArray tilt = tag == "GroundStackedLSArray" || tag == "GradientLSArray" ? "0" : "-3";
    // An empty reference leaves the tag out altogether instead of writing it empty, which gives
    // the rows named "(none)" their own case.
    return "<" + tag + "><Name>S</Name>" + keys
        + (reference.isEmpty() ? QByteArray() : "<ReferencePoint>" + reference + "</ReferencePoint>")
        + "<X>1.25</X><Y>2.5</Y><Z>8</Z><RollAngle>0</RollAngle><TiltAngle>" + tilt
        + "</TiltAngle><ToeAngle>10</ToeAngle><AnchorPoint>" + QByteArray::number(anchorPoint)
        + "</AnchorPoint>" + elements + "</" + tag + ">";
}

// Where the project's one system hangs: anchor position, angles, anchor
// point and reference flag; empty without a system.
QVector<double> placement(ZynProject& project)
{
    // Returns at the first system found, so it fits only projects with a single system, such as
    // those made from placedSystem().
    for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY; ++kind) {
        for (const ZynSystemLoudSpeakerArray* array : project.GetArrayMap(kind)) {
            const ZynSystemLoudSpeakerAnchor* a = array->GetAnchor();
            // Stays at -1 for a kind without a reference flag, while the flag itself gives 0 for
            // rear or 1 for front. The result thus has eight values for every kind, and the caller
            // may compare them by index: 0 to 2 position, 3 to 5 angles, 6 anchor point, 7 flag.
            double front = -1.0;
            if (const auto* line = ZynLoudspeakerKinds::KindDataOf<ZynLineArrayData>(array))
                front = line->IsFrontReference();
            if (const auto* point = ZynLoudspeakerKinds::KindDataOf<ZynPointSourceArrayData>(array))
                front = point->IsFrontReference();
            if (const auto* gradient = dynamic_cast<const ZynGradientLoudSpeakerArray*>(array))
                front = gradient->GetKindData()->IsFrontReference();
            return { a->GetX(), a->GetY(), a->GetZ(), a->GetRoll(), a->GetTilt(), a->GetToe(),
                double(a->GetAnchorPoint()), front };
        }
    }
    return {};
}

QString shown(const QVector<double>& values)
{
    QStringList texts;
    for (double value : values)
        texts << QString::number(value, 'g', 12);
    return texts.join(QLatin1Char(' '));
}

} // namespace

// Makes 80 rows: five array kinds with three references and five anchor points give 75, the
// individual loudspeaker adds five.
void TestLoudspeakerRoundTrip::saveThenOpenIsTheIdentity_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("reference");
    QTest::addColumn<int>("anchorPoint");
    for (const char* tag : { "FlownLSArray", "GroundStackedLSArray", "PointSourceLSArray",
             "NPointSourceLSArray", "GradientLSArray", "IndividualLS" }) {
        const bool individual = QByteArray(tag) == "IndividualLS";
        // A part without "ReferencePoint" reads as rear-referenced.
        for (const char* reference : { "Front", "Rear", "" }) {
            // The individual loudspeaker has no reference flag, so it runs once per anchor point,
            // without the tag.
            if (individual && QByteArray(reference) != "")
                continue;
            for (int anchorPoint : { 0, 5, 11, 14, 16 }) {
                // The row name holds all three values, for instance "FlownLSArray Rear 5", so a
                // failing case can be run on its own.
                QTest::addRow("%s %s %d", tag, *reference ? reference : "(none)", anchorPoint)
                    << QByteArray(tag) << QByteArray(reference) << anchorPoint;
            }
        }
    }
}

// Three rounds of save and open leave every system where the first open
// put it: to the text's six digits against the file, to 1e-9 m between
// rounds. A system stored rear-referenced and hung from anchor point 0
// opens where it was drawn.
void TestLoudspeakerRoundTrip::saveThenOpenIsTheIdentity()
{
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, reference);
    QFETCH(int, anchorPoint);
    FakeMessageHandler messages;
    // A failed check leaves the test function at once and skips the closing at its end. Closing
    // here keeps the projects of a failed row out of the next one.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ZynProject* project = projectWith(placedSystem(tag, reference, anchorPoint));
    QVERIFY(project);
    // The baseline is the state after the first open, not the numbers in the file, as a rear
    // reference or another anchor point may be converted while reading.
    const QVector<double> first = placement(*project);
    QCOMPARE(first.size(), 8);
    // Where the file put it: the anchor point in the file, the position as
    // stored for a front-referenced array hung from its front.
    QCOMPARE(int(first[6]), anchorPoint);
    // Only in this case do the file's numbers equal the anchor position directly. The other rows
    // are held to the anchor point and to staying put over the rounds.
    if (reference == "Front" && anchorPoint == 0) {
        QVERIFY2(std::abs(first[0] - 1.25) < 1e-5 && std::abs(first[1] - 2.5) < 1e-5
                && std::abs(first[2] - 8.0) < 1e-5,
            qPrintable(shown(first)));
    }
    QVector<double> previous = first;
    for (int round = 1; round <= 3; ++round) {
        const QString path = m_dir.filePath(QStringLiteral("round%1.xml").arg(round));
        ZynLoudspeakerXMLParser writer;
        ZynLoudspeakerKinds::InstallAll(writer);
        QVERIFY(writer.WriteXMLData(*project, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray body = file.readAll();
        // Takes out what lies between the root tags, since projectWith() adds them again; 14 is
        // the length of "<Loudspeakers>". The last closing tag is searched for so that the whole
        // content is kept.
        body = body.mid(body.indexOf("<Loudspeakers>") + 14);
        body.truncate(body.lastIndexOf("</Loudspeakers>"));
        // The text is already in memory, so the old project can go. `project` points to nothing
        // usable until the next line sets it again.
        ZynProjectManager::GetInstance()->CloseAllProjects(false);
        project = projectWith(body);
        QVERIFY(project);
        const QVector<double> now = placement(*project);
        QCOMPARE(now.size(), first.size());
        for (int i = 0; i < first.size(); ++i) {
            const QString which = QStringLiteral("round %1 value %2: %3 / %4 / %5")
                                      .arg(round)
                                      .arg(i)
                                      .arg(shown(first), shown(previous), shown(now));
            // Measured against the first open, so small shifts cannot add up unnoticed over the
            // rounds. Six digits are enough for this limit: 2.0367712 is written as 2.03677, which
            // is 1.2e-6 off.
            QVERIFY2(std::abs(now[i] - first[i]) < 1e-5, qPrintable(which));
            // Round 1 is left out because its text may still round the values. After that the
            // numbers come from such text already and should be reproduced, so a shift of even a
            // fraction of a cabinet depth per save is caught.
            if (round > 1)
                QVERIFY2(std::abs(now[i] - previous[i]) < 1e-9, qPrintable(which));
        }
        previous = now;
    }
    QVERIFY(messages.messages.empty());
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Arrays drawn at X 1.25 and -3 and saved rear-referenced from anchor point
// 0 were stored one cabinet depth ahead (the "Box" is 0.8 m deep): they open
// where they were drawn, and stay there.
void TestLoudspeakerRoundTrip::creptArraysOpenWhereDrawn()
{
    FakeMessageHandler messages;
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // The stored point is the drawn one, 1.25 / 2.5 / 8, moved by 0.8 m along the cabinet at tilt
    // -3 and toe 10. X gains 0.8 * cos 3 * cos 10 = 0.78677, Y gains 0.8 * cos 3 * sin 10 =
    // 0.13873 and Z gains 0.8 * sin 3 = 0.04187. A change of the fixture's depth or of the angles
    // needs new numbers here.
    const QByteArray fly = "<FlownLSArray><Name>Fly</Name><BottomBoxAngle>0</BottomBoxAngle>"
                           "<ReferencePoint>Rear</ReferencePoint><X>2.03677</X><Y>2.63873</Y><Z>8.04187</Z>"
                           "<RollAngle>0</RollAngle><TiltAngle>-3</TiltAngle><ToeAngle>10</ToeAngle>"
                           "<AnchorPoint>0</AnchorPoint>"
        + element("FlownLSElement", "Box", 0, "") + element("FlownLSElement", "Box", 3, "")
        + "</FlownLSArray>";
    // Without angles the shift is along X alone: -3 + 0.8 = -2.2, with Y and Z as drawn.
    const QByteArray stack = "<GroundStackedLSArray><Name>Stack</Name><TopBoxAngle>0</TopBoxAngle>"
                             "<ReferencePoint>Rear</ReferencePoint><X>-2.2</X><Y>1</Y><Z>0</Z>"
                             "<AnchorPoint>0</AnchorPoint>"
        + element("GroundStackedLSElement", "Box", 0, "") + element("GroundStackedLSElement", "Box", 0, "")
        + "</GroundStackedLSArray>";
    ZynProject* project = projectWith(fly + stack);
    QVERIFY(project);
    const ZynSystemLoudSpeakerAnchor* flown
        = project->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value(QStringLiteral("Fly"))->GetAnchor();
    const ZynSystemLoudSpeakerAnchor* ground = project->GetArrayMap(ZYN_INVENTORY_GROUND_STACKED_ARRAY)
                                                   .value(QStringLiteral("Stack"))
                                                   ->GetAnchor();
    // The stored numbers are rounded to five decimals, so the limit leaves room for that but not
    // for any part of the 0.8 m shift.
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-4; };
    QVERIFY2(near(flown->GetX(), 1.25) && near(flown->GetY(), 2.5) && near(flown->GetZ(), 8.0),
        qPrintable(QStringLiteral("%1 %2 %3").arg(flown->GetX()).arg(flown->GetY()).arg(flown->GetZ())));
    QVERIFY2(near(ground->GetX(), -3.0) && near(ground->GetY(), 1.0) && near(ground->GetZ(), 0.0),
        qPrintable(QStringLiteral("%1 %2 %3").arg(ground->GetX()).arg(ground->GetY()).arg(ground->GetZ())));
    QVERIFY(messages.messages.empty());
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// A loudspeaker system, a microphone and a snapshot named by a megabyte each
// (and the system's layer reference beyond the bound) open with their names
// cut to the bound and one warning for the open; the layer is still found.
void TestLoudspeakerRoundTrip::longNamesCutWithOneWarning()
{
    FakeMessageHandler messages;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    manager->CloseAllProjects(false);
    // The project is built and saved with short names first. Its part files are then edited and
    // zipped again, so that the long names meet the reader without having passed through the
    // project's own setters.
    ZynProject* source = projectWith("<FlownLSArray><Name>Fly</Name><Z>8</Z>"
            + element("FlownLSElement", "Box", 0, "") + "</FlownLSArray>",
        "<Mic><Name>Mic 1</Name><X>12</X></Mic>");
    QVERIFY(source);
    ZynDeviceConfigurationSettings* sourceAmp
        = source->AddSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("Amp"));
    QVERIFY(sourceAmp);
    // Gives the first output a label of its own, so that its saved text can be found and swapped
    // below.
    sourceAmp->GetOutputMap()->FindChannel(0)->GetSettings()->SetLabel(QStringLiteral("Out"));
    // The snapshot takes over the device released from its unique pointer, and is itself handed on
    // by AppendSnapshot(); the test deletes neither. The device has the processor's name, so the
    // swap of the device name applies to both alike.
    auto* snapshot = new ZynDeviceSnapshot(
        source->CreateSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("Amp")).release());
    snapshot->SetSnapShotName(QStringLiteral("Snap"));
    source->GetSignalProcessor(QStringLiteral("Amp"))->AppendSnapshot(snapshot);
    QVERIFY(ZynProjectArchive().SaveTarvekFile(source, QStringLiteral("names.tarvek"), m_dir.path()));
    const QString layer = source->GetCurrentLayerName();

    const int bound = ZynProject::MaxNameLength;
    const QByteArray megabyte(1 << 20, 'N');
    // The real layer name followed by as many letters as the bound allows, so it exceeds the bound
    // by the length of the name. The same text replaces the layer's own name and the references to
    // it, and they must still match after the cut.
    const QByteArray longLayer = layer.toUtf8() + QByteArray(bound, 'L');
    // Pairs of exact text and replacement, so they depend on how the writers spell and lay out
    // their tags. The different first letters keep the cut names apart: "A" followed by 1023 times
    // "N" is the processor, "M" with the same tail the microphone.
    const QList<QPair<QByteArray, QByteArray>> swaps = { { "<Name>Fly</Name>",
                                                             "<Name>" + megabyte + "</Name>" },
        { "<Name>Mic 1</Name>", "<Name>M" + megabyte + "</Name>" },
        { "<SnapShotName>Snap</SnapShotName>", "<SnapShotName>S" + megabyte + "</SnapShotName>" },
        { "<DeviceName>Amp</DeviceName>", "<DeviceName>A" + megabyte + "</DeviceName>" },
        { "<Output1_Label>Out</Output1_Label>", "<Output1_Label>O" + megabyte + "</Output1_Label>" },
        // The array's element assigned to that processor and output.
        { "<ProcessorName></ProcessorName>", "<ProcessorName>A" + megabyte + "</ProcessorName>" },
        { "<OutputChannelName></OutputChannelName>",
            "<OutputChannelName>O" + megabyte + "</OutputChannelName>" },
        { "<LayerName>" + layer.toUtf8() + "</LayerName>", "<LayerName>" + longLayer + "</LayerName>" },
        { "<layerName>" + layer.toUtf8() + "</layerName>", "<layerName>" + longLayer + "</layerName>" } };
    ZipEntries entries;
    QSet<int> swapped;
    const QDir folder(source->GetTemporaryFolder());
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        for (int i = 0; i < swaps.size(); ++i) {
            // Noted before the replacement, as the old text is gone afterwards. The same pair may
            // occur in several files.
            if (text.contains(swaps[i].first))
                swapped.insert(i);
            text.replace(swaps[i].first, swaps[i].second);
        }
        entries.append({ name, text });
    }
    // Each of the nine texts must have been found at least once. If a writer changed its layout, a
    // swap would silently do nothing and the name it stands for would go untested.
    QCOMPARE(swapped.size(), swaps.size());
    const QString path = m_dir.filePath(QStringLiteral("long-names.tarvek"));
    makeZip(path, entries);

    QCOMPARE(manager->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* opened = manager->GetActiveProject();
    // Drops what the preparation may have reported, so that the count at the end covers the open
    // alone.
    messages.messages.clear();
    QVERIFY(ZynProjectArchive().OpenTarvekFile(opened, QString(), path, {}));
    const QString cutLayer = QString::fromUtf8(longLayer.left(bound));
    QCOMPARE(opened->GetCurrentLayerName(), cutLayer);
    const ZynSystemLoudSpeakerArray* fly
        = opened->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value(QString::fromUtf8(megabyte.left(bound)));
    QVERIFY(fly && fly->GetSystemObject());
    // The system's reference and the layer's own name were cut separately; this holds only because
    // both are cut at the same place.
    QCOMPARE(QString::fromStdString(fly->GetSystemObject()->GetLayer()->GetName()), cutLayer);
    QVERIFY(opened->GetMicrophoneMap().contains(QString::fromUtf8(("M" + megabyte).left(bound))));
    // The processor by its cut name, its snapshot found by the same cut; the
    // label no longer than the name boxes take.
    const QString cutAmp = QString::fromUtf8(("A" + megabyte).left(bound));
    QCOMPARE(opened->GetSignalProcessorNames(true), QStringList { cutAmp });
    const ZynDeviceConfigurationSettings* amp = opened->GetSignalProcessor(cutAmp);
    // The snapshot is attached to its processor by name, so finding it here means that both names
    // were cut alike.
    QVERIFY(amp && amp->GetSnapshotCount() == 1);
    QCOMPARE(amp->GetSnapshot(0)->GetSnapShotName(), QString::fromUtf8(("S" + megabyte).left(bound)));
    // Labels have a bound of their own, ZynOutputControlRanges::NameLength, and not the one for
    // names.
    QCOMPARE(amp->GetOutputMap()->FindChannel(0)->GetSettings()->GetLabel(),
        QString::fromUtf8(("O" + megabyte).left(ZynOutputControlRanges::NameLength)));
    QCOMPARE(int(fly->GetElements().size()), 1);
    // The element refers to its processor and output by name. The channel name therefore has to be
    // cut to the label's length and not to the name bound, or the element would point at an output
    // that does not exist.
    QCOMPARE(fly->GetElements().front().GetProcessorName(), cutAmp);
    QCOMPARE(fly->GetElements().front().GetOutputChannelName(),
        amp->GetOutputMap()->FindChannel(0)->GetSettings()->GetLabel());
    // One warning for the whole open, however many names were cut.
    QCOMPARE(int(messages.messages.size()), 1);
    QCOMPARE(messages.messages.front().type, ZYN_MESSAGE_WARNING);
    // The layer's own name, the names of the system, microphone, processor,
    // output and snapshot, and the two layer names the system and the
    // microphone carry.
    QCOMPARE(messages.messages.front().text,
        QString("8 name(s) of the project file were longer than their fields take (at most 1024 characters) "
                "and were cut to that length."));
    // Closes the source and the opened project together, with their long names.
    manager->CloseAllProjects(false);
}

// The class with Q_OBJECT is declared in a source file and not in a header, so its generated
// meta-object code has to be included at the end, after the class is known.
QTEST_MAIN(TestLoudspeakerRoundTrip)
#include "tst_loudspeakerroundtrip.moc"
