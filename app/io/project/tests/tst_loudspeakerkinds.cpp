#include "io/project/ZynLoudspeakerKinds.h"

#include "../../../model/project/tests/SystemFixture.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynSystemObject.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/ProjectTestFakes.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkTransform.h>

namespace {

using Parser = ZynLoudspeakerXMLParser;

// What one add operation was handed, with the record registered for it.
struct Call
{
    ZynSystemAddOperations::Request request;
    int inventory = -1;
    QString anchorType;
    int factorOfSafety = -1;
};

// Records the add operations and answers the rigging calculation with a
// fixed centre of gravity (metres); creates nothing.
class RecordingAdd : public ZynSystemAddOperations
{
public:
    bool Add(ZynProject&, const Request& request) const override
    {
        Call call;
        call.request = request;
        if (request.array) {
            call.inventory = int(request.array->GetInventoryType());
            call.anchorType = request.array->GetAnchor()->GetType();
            call.factorOfSafety = request.array->GetAnchor()->GetFactorOfSafety();
        }
        call.request.array = nullptr;
        calls.push_back(call);
        return false;
    }
    void RunRiggingCalculation(ZynProject&, double cog[3], const ZynSystemLoudSpeakerAnchor&) const override
    {
        ++riggingCalls;
        cog[0] = 1.5;
        cog[1] = -0.25;
        cog[2] = 2.0;
    }
    mutable std::vector<Call> calls;
    mutable int riggingCalls = 0;
};

QByteArray element(const QByteArray& tag, const QByteArray& model, double splay = 0.0)
{
    return "<" + tag + "><Name>" + model + "</Name><SplayAngle>" + QByteArray::number(splay)
        + "</SplayAngle></" + tag + ">";
}

// A system element of `tag` with the given keys and elements of `childTag`.
QByteArray system(const QByteArray& tag, const QByteArray& name, const QByteArray& keys,
    const QByteArray& childTag, const QList<QPair<QByteArray, double>>& elements)
{
    QByteArray text = "<" + tag + "><Name>" + name + "</Name>" + keys;
    for (const auto& e : elements)
        text += element(childTag, e.first, e.second);
    return text + "</" + tag + ">";
}

QList<QPair<QByteArray, double>> boxes(const QList<double>& splays, const QByteArray& first = "Box")
{
    QList<QPair<QByteArray, double>> list;
    for (int i = 0; i < splays.size(); ++i)
        list.append({ i == 0 ? first : QByteArray("Box"), splays[i] });
    return list;
}

QString logText()
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestLoudspeakerKinds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pointSourceSplays_data();
    void pointSourceSplays();
    void referenceIndex();
    void anchorPointRange();
    void nPointSourceLimit();
    void lineArraysNegateSplays();
    void flownUnknownModelSkipsSystem();
    void modelsWithoutMeshStillLoad();
    void riggingValues();
    void individualAndColumn();
    void replacementAskedOncePerModel();
    void developmentOnlyModelRefused();
    void gradientModelList();
    void systemsWithoutEnoughElements();
    void gradientWriteOrder();
    void writerOffsets();

private:
    // Reads `systems` inside a "Loudspeakers" root through the recording double.
    void read(const QByteArray& systems, ZynReplacementNameCallback replacement = {});

    QTemporaryDir m_dir;
    std::unique_ptr<ZynProject> m_project;
    std::unique_ptr<FakeMessageHandler> m_messages;
    RecordingAdd m_add;
};

void TestLoudspeakerKinds::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
    QVERIFY(m_dir.isValid());
    WriteFixtureProducts({ { QStringLiteral("Box"), 500.0, DistinctPoints(), true, true, QString() },
        { QStringLiteral("Box2"), 300.0, DistinctPoints(), true, true, QString() },
        { QStringLiteral("VESK 64"), 200.0, DistinctPoints(), true, true, QString() } });
    QVERIFY(ZynSpeakerDataStore::GetInstance()->GetPhysicalData("Box"));
}

void TestLoudspeakerKinds::init()
{
    m_messages = std::make_unique<FakeMessageHandler>();
    m_project = std::make_unique<ZynProject>(nullptr);
    QCOMPARE(m_project->CreateDefaultLayer(), 0);
    m_add.calls.clear();
    m_add.riggingCalls = 0;
}

void TestLoudspeakerKinds::cleanup()
{
    m_project.reset();
    m_messages.reset();
}

void TestLoudspeakerKinds::read(const QByteArray& systems, ZynReplacementNameCallback replacement)
{
    const QString path = m_dir.filePath(QStringLiteral("loudspeaker.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<Loudspeakers>" + systems + "</Loudspeakers>");
    file.close();
    Parser parser(std::move(replacement));
    ZynLoudspeakerKinds::InstallAll(parser);
    parser.SetAddOperations(&m_add);
    ZynProjectLoadData load;
    load.nameForObjectsWithoutLayer = m_project->GetCurrentLayerName();
    parser.ReadXMLData(*m_project, path, load);
}

void TestLoudspeakerKinds::pointSourceSplays_data()
{
    QTest::addColumn<QByteArray>("speakerIndex");
    QTest::addColumn<QByteArray>("refLs");
    QTest::addColumn<QList<double>>("handed");
    QTest::addColumn<int>("index");
    QTest::newRow("from 2") << QByteArray("2") << QByteArray("2") << QList<double> { 0, 5, -10, -15 } << 2;
    QTest::newRow("-1: all") << QByteArray("-1") << QByteArray("2") << QList<double> { -0.0, -5, -10, -15 }
                             << -1;
    // An index outside the elements would make the insertion refuse the
    // system: the reference loudspeaker's index, or -1, is handed instead.
    QTest::newRow("4: none") << QByteArray("4") << QByteArray("2") << QList<double> { 0, 5, 10, 15 } << 1;
    QTest::newRow("-3: all") << QByteArray("-3") << QByteArray("2") << QList<double> { -0.0, -5, -10, -15 }
                             << 1;
    QTest::newRow("9, RefLs 9") << QByteArray("9") << QByteArray("9") << QList<double> { 0, 5, 10, 15 } << -1;
}

void TestLoudspeakerKinds::pointSourceSplays()
{
    QFETCH(QByteArray, speakerIndex);
    QFETCH(QByteArray, refLs);
    QFETCH(QList<double>, handed);
    QFETCH(int, index);
    read(system("PointSourceLSArray", "P",
        "<SpeakerIndex>" + speakerIndex + "</SpeakerIndex><RefLs>" + refLs + "</RefLs>",
        "PointSourceLSElement", boxes({ 0, 5, 10, 15 })));
    QCOMPARE(int(m_add.calls.size()), 1);
    const Call& call = m_add.calls[0];
    QCOMPARE(call.request.kind, int(ZynSystemObject::PointSource));
    QCOMPARE(call.request.splayAngles, handed);
    QCOMPARE(call.request.speakerIndex, index);
    QCOMPARE(logText().contains(QStringLiteral("Point source 'P': speaker index %1 lies outside")
                                    .arg(QString::fromLatin1(speakerIndex))),
        index != speakerIndex.toInt());
    QCOMPARE(call.inventory, int(ZYN_INVENTORY_POINT_SOURCE_ARRAY));
    QCOMPARE(m_add.riggingCalls, 0);
    // The double made no object: the record left the project again.
    QVERIFY(m_project->GetArrayMap(ZYN_INVENTORY_POINT_SOURCE_ARRAY).isEmpty());
}

void TestLoudspeakerKinds::referenceIndex()
{
    const QList<QPair<QString, int>> cases { { "1", 0 }, { "2.5", 1 }, { "3", 2 }, { "", -1 }, { "x", -1 },
        { "-7", -1 }, { "nan", -1 }, { "1e300", 1000000 } };
    for (const auto& [text, index] : cases)
        QCOMPARE(ZynLoudspeakerKinds::ReferenceIndex(text), index);
}

void TestLoudspeakerKinds::anchorPointRange()
{
    const ZynProjectLoadData load;
    Parser::ReadState state(*m_project, load);
    for (const auto& [text, point] :
        QList<QPair<QByteArray, int>> { { "13", 13 }, { "16", 16 }, { "17", 0 }, { "-1", 0 }, { "x", 0 } }) {
        QDomDocument document;
        QVERIFY(document.setContent("<S><AnchorPoint>" + text + "</AnchorPoint></S>"));
        QCOMPARE(Parser::ReadSystemValues(state, document.documentElement(), {}).anchorPoint, point);
    }
}

void TestLoudspeakerKinds::nPointSourceLimit()
{
    read(system("NPointSourceLSArray", "N1", "", "NPointSourceLSElement",
             boxes({ 1, 2, 3, 4, 5, 6, 7 }, "FENK-K7"))
        + system("NPointSourceLSArray", "N2", "", "NPointSourceLSElement", boxes({ 1, 2, 3, 4, 5, 6, 7 })));
    QCOMPARE(int(m_add.calls.size()), 2);
    QCOMPARE(m_add.calls[0].request.models.size(), 6);
    QCOMPARE(m_add.calls[0].request.models.first(), QStringLiteral("FENK-K7"));
    QCOMPARE(m_add.calls[0].request.splayAngles, (QList<double> { -1, -2, -3, -4, -5, -6 }));
    QCOMPARE(m_add.calls[1].request.splayAngles, (QList<double> { -1, -2, -3, -4, -5 }));
    QCOMPARE(m_add.calls[1].request.kind, int(ZynSystemObject::NPointSource));
}

void TestLoudspeakerKinds::lineArraysNegateSplays()
{
    read(system("FlownLSArray", "F", "", "FlownLSElement", boxes({ 0, 2.5, -3 }))
        + system("GroundStackedLSArray", "G", "<TopBoxAngle>4</TopBoxAngle>", "GroundStackedLSElement",
            boxes({ 1, -2 })));
    QCOMPARE(int(m_add.calls.size()), 2);
    QCOMPARE(m_add.calls[0].request.kind, int(ZynSystemObject::Flown));
    QCOMPARE(m_add.calls[0].request.splayAngles, (QList<double> { -0.0, -2.5, 3 }));
    QCOMPARE(m_add.calls[0].anchorType, QStringLiteral("Flown Loudspeaker System"));
    QCOMPARE(m_add.calls[1].request.kind, int(ZynSystemObject::GroundStacked));
    QCOMPARE(m_add.calls[1].request.splayAngles, (QList<double> { -1, 2 }));
    QCOMPARE(m_add.calls[1].anchorType, QStringLiteral("Ground Stacked Loudspeaker System"));
    QVERIFY(m_messages->messages.empty());
}

void TestLoudspeakerKinds::flownUnknownModelSkipsSystem()
{
    QList<QPair<QByteArray, double>> third = boxes({ 0, 1 });
    third.append({ "Nope", 2 });
    read(system("FlownLSArray", "Unknown", "", "FlownLSElement", third)
        + system("FlownLSArray", "Known", "", "FlownLSElement", boxes({ 0 }))
        // Ground-stacked systems are never skipped for their models.
        + system("GroundStackedLSArray", "Stack", "", "GroundStackedLSElement", third)
        + system("FlownLSArray", "Unknown2", "", "FlownLSElement", third));
    QCOMPARE(int(m_add.calls.size()), 2);
    QCOMPARE(m_add.calls[0].request.name, QStringLiteral("Known"));
    QCOMPARE(m_add.calls[1].request.name, QStringLiteral("Stack"));
    QCOMPARE(int(m_messages->messages.size()), 1);
    QCOMPARE(m_messages->messages[0].text,
        QStringLiteral(
            "Loading project contains missing Speaker types that are not part of the current Tarvek 3D "
            "catalog. These Objects will not be loaded:\nUnknown (Nope)\nUnknown2 (Nope)"));
}

// A model whose mesh file is missing is read like any other: its systems
// load, so no warning claims they were left out.
void TestLoudspeakerKinds::modelsWithoutMeshStillLoad()
{
    QDomDocument document;
    QVERIFY(document.setContent("<Loudspeakers>"
        + system("FlownLSArray", "Flown", "", "FlownLSElement", boxes({ 0, 2 }))
        + system("GroundStackedLSArray", "Stack", "", "GroundStackedLSElement", boxes({ 0 }))
        + system("IndividualLS", "One", "", "IndividualLSElement", boxes({ 0 }))
        + system("GradientLSArray", "Sub", "", "GradientLSElement", boxes({ 0, 0 })) + "</Loudspeakers>"));
    ZynProjectLoadData load;
    load.nameForObjectsWithoutLayer = m_project->GetCurrentLayerName();
    Parser parser;
    Parser::ReadState state(*m_project, load);
    state.add = &m_add;
    state.missingMeshProducts = QStringList { "Box" };
    const Parser::KindHandler handlers[]
        = { ZynLoudspeakerKinds::Flown(), ZynLoudspeakerKinds::GroundStacked(),
              ZynLoudspeakerKinds::Individual(), ZynLoudspeakerKinds::Gradient() };
    QDomElement node = document.documentElement().firstChildElement();
    for (const Parser::KindHandler& handler : handlers) {
        handler.read(parser, state, node, Parser::SystemNode());
        node = node.nextSiblingElement();
    }
    Parser::ReportLeftOut(state);
    QCOMPARE(int(m_add.calls.size()), 4);
    QVERIFY(state.skippedSystems.isEmpty());
    QVERIFY(m_messages->messages.empty());
    QVERIFY(logText().contains(QLatin1String("Loudspeaker models loaded without their mesh file: Box")));
}

void TestLoudspeakerKinds::riggingValues()
{
    read(system("FlownLSArray", "Empty", "<Factor_Of_Safety>3</Factor_Of_Safety>", "FlownLSElement", {})
        + system("FlownLSArray", "Hung", "", "FlownLSElement", boxes({ 0, 1 }))
        + system("GradientLSArray", "Grad", "<quantity>1</quantity>", "GradientLSElement", boxes({ 0, 0 }))
        + system("IndividualLS", "One", "", "IndividualLSElement", boxes({ 0 })));
    QCOMPARE(int(m_add.calls.size()), 4);
    const Call& empty = m_add.calls[0];
    QCOMPARE(QVector3D(empty.request.rigging[0], empty.request.rigging[1], empty.request.rigging[2]),
        QVector3D(0, 0, 0));
    QCOMPARE(empty.factorOfSafety, 3);
    QVERIFY(empty.request.models.isEmpty());
    const Call& hung = m_add.calls[1];
    QCOMPARE(QVector3D(hung.request.rigging[0], hung.request.rigging[1], hung.request.rigging[2]),
        QVector3D(1500, -250, 2000));
    QCOMPARE(hung.factorOfSafety, 0);
    QCOMPARE(m_add.calls[2].request.rigging[0], 1500.0);
    QCOMPARE(m_add.calls[3].request.rigging[0], 0.0);
    // Flown with elements and gradient only.
    QCOMPARE(m_add.riggingCalls, 2);
}

void TestLoudspeakerKinds::individualAndColumn()
{
    read(system("IndividualLS", "Col", "<Inverted>true</Inverted>", "IndividualLSElement",
             boxes({ 0 }, "VESK64"))
        + system("IndividualLS", "Ind", "", "IndividualLSElement", boxes({ 0 })));
    QCOMPARE(int(m_add.calls.size()), 2);
    QCOMPARE(m_add.calls[0].request.models, QStringList { "VESK 64" });
    QCOMPARE(m_add.calls[0].inventory, int(ZYN_INVENTORY_COLUMN_ARRAY));
    QCOMPARE(m_add.calls[0].anchorType, QStringLiteral("VESK Loudspeaker"));
    QCOMPARE(m_add.calls[0].request.kind, int(ZynSystemObject::Individual));
    QCOMPARE(m_add.calls[1].inventory, int(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER));
    QCOMPARE(m_add.calls[1].anchorType, QStringLiteral("Individual Loudspeaker"));
    QVERIFY(m_add.calls[1].request.angleOptions.isEmpty());
}

void TestLoudspeakerKinds::replacementAskedOncePerModel()
{
    QStringList asked;
    const auto callback = [&asked](const QString& model) {
        asked << model;
        return model == QLatin1String("Gone") ? QStringLiteral("Box2") : QString();
    };
    read(system("IndividualLS", "A", "", "IndividualLSElement", boxes({ 0 }, "Gone"))
            + system("IndividualLS", "B", "", "IndividualLSElement", boxes({ 0 }, "Gone"))
            + system("IndividualLS", "Refused", "", "IndividualLSElement", boxes({ 0 }, "Lost"))
            + system("IndividualLS", "After", "", "IndividualLSElement", boxes({ 0 })),
        callback);
    QCOMPARE(asked, (QStringList { "Gone", "Lost" }));
    QCOMPARE(int(m_add.calls.size()), 3);
    QCOMPARE(m_add.calls[0].request.models, QStringList { "Box2" });
    QCOMPARE(m_add.calls[1].request.models, QStringList { "Box2" });
    QCOMPARE(m_add.calls[2].request.name, QStringLiteral("After"));
    QVERIFY(m_messages->messages.empty());
}

void TestLoudspeakerKinds::developmentOnlyModelRefused()
{
    m_project->GetSettings()->applicationMode = 2;
    read(system("IndividualLS", "Dev", "", "IndividualLSElement", boxes({ 0 }, "Z-YK"))
        + system("FlownLSArray", "F", "", "FlownLSElement", boxes({ 0 })));
    QCOMPARE(int(m_add.calls.size()), 1);
    QCOMPARE(m_add.calls[0].request.name, QStringLiteral("F"));
    QCOMPARE(int(m_messages->messages.size()), 1);
    QCOMPARE(m_messages->messages[0].text,
        QStringLiteral("Unsupported Loudspeaker model 'Z-YK' cannot be loaded"));
}

void TestLoudspeakerKinds::gradientModelList()
{
    QList<QPair<QByteArray, double>> thirteen { { "Grid", 0 } };
    for (int i = 0; i < 12; ++i)
        thirteen.append({ "310-SUBRA", 3 });
    read(system("GradientLSArray", "G3", "<quantity>Quantity 3</quantity>", "GradientLSElement",
             { { "Grid", 1 }, { "310-SUBRA", 2 }, { "310-SUBRA", 2 }, { "310-SUBRA", 2 } })
        + system("GradientLSArray", "G12", "<quantity>12</quantity>", "GradientLSElement", thirteen)
        + system("GradientLSArray", "Clamped", "<quantity>Quantity 99</quantity>", "GradientLSElement",
            { { "Grid", 0 }, { "420-SUBRA", 0 }, { "420-SUBRA", 0 } }));
    QCOMPARE(int(m_add.calls.size()), 3);
    QCOMPARE(m_add.calls[0].request.models,
        (QStringList { "HARL-PELTO (TOVA-310-310 forward)", "310-SUBRA", "310-SUBRA", "310-SUBRA" }));
    QCOMPARE(m_add.calls[0].request.splayAngles, (QList<double> { 0, 0, 0, 0 }));
    QCOMPARE(m_add.calls[0].request.kind, int(ZynSystemObject::Gradient));
    QCOMPARE(m_add.calls[0].anchorType, QStringLiteral("Gradient Flown Subwoofer Array"));
    QCOMPARE(m_add.calls[1].request.models.size(), 13);
    QCOMPARE(m_add.calls[1].request.models.count("310-SUBRA"), 12);
    QCOMPARE(m_add.calls[2].request.models,
        (QStringList { "HARL-TAMSIN-420 (420 forward)", "420-SUBRA", "420-SUBRA" }));
    QVERIFY(logText().contains(QLatin1String("Gradient array 'Clamped': quantity 99 taken as 2")));
}

void TestLoudspeakerKinds::systemsWithoutEnoughElements()
{
    const int before = logText().size();
    read(system("GradientLSArray", "Lonely", "<quantity>2</quantity>", "GradientLSElement", { { "Grid", 0 } })
        + "<IndividualLS/>" + system("IndividualLS", "Bare", "", "IndividualLSElement", {})
        + system("IndividualLS", "Next", "", "IndividualLSElement", boxes({ 0 })));
    QCOMPARE(int(m_add.calls.size()), 1);
    QCOMPARE(m_add.calls[0].request.name, QStringLiteral("Next"));
    const QString log = logText().mid(before);
    QVERIFY(
        log.contains(QLatin1String("Gradient array 'Lonely' has fewer than two elements and is not loaded")));
    QVERIFY(log.contains(QLatin1String("Individual loudspeaker 'Bare' has no elements and is not loaded")));
    QVERIFY(m_project->GetArrayMap(ZYN_INVENTORY_GRADIENT_ARRAY).isEmpty());
    QVERIFY(m_messages->messages.empty());
}

void TestLoudspeakerKinds::gradientWriteOrder()
{
    const auto channels = [](int n) {
        std::vector<ZynLoudSpeakerElement> elements;
        for (int i = 0; i < n; ++i)
            elements.emplace_back(
                QStringLiteral("M%1").arg(i), 0.0, false, QStringLiteral("P"), QStringLiteral("C%1").arg(i));
        QStringList written;
        for (const ZynLoudSpeakerElement& e : ZynLoudspeakerKinds::GradientWriteOrder(elements, "R"))
            written << e.GetModel() + ":" + e.GetOutputChannelName();
        return written;
    };
    QCOMPARE(channels(4), (QStringList { "M0:C0", "M1:C1", "M2:R", "M3:C1" }));
    QCOMPARE(channels(7), (QStringList { "M0:C0", "M1:C1", "M2:R", "M3:C1", "M4:C1", "M5:R", "M6:C1" }));
    QCOMPARE(channels(1), (QStringList { "M0:C0" }));
    QCOMPARE(channels(10).size(), 10);
}

void TestLoudspeakerKinds::writerOffsets()
{
    ZynLayer* layer = m_project->GetLayerManager()->GetCurrentLayer();
    ZynSystemObject* point = MakeSystemOfInventoryKind(m_project.get(), ZYN_INVENTORY_POINT_SOURCE_ARRAY,
        "PS", { { "Box", 0.0, false, "", "" }, { "Box", 5.0, false, "", "" } });
    point->SetSubType(ZynSystemObject::PointSource);
    point->SetFixedReferencePosition(0.25, 0.5, 0.1);
    auto* data = dynamic_cast<ZynPointSourceLoudSpeakerArray*>(point->GetLoudSpeakerArray())->GetKindData();
    data->SetFrontReference(false);
    ZynSystemLoudSpeakerAnchor* anchor = point->GetLoudSpeakerArray()->GetAnchor();
    anchor->SetX(7.0);
    anchor->SetY(8.0);
    anchor->SetZ(9.0);
    anchor->SetAnchorPoint(16);
    layer->InsertObject(point);

    ZynSystemObject* single = MakeSystemOfInventoryKind(
        m_project.get(), ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "One", { { "Box", 0.0, false, "", "" } });
    single->SetSubType(ZynSystemObject::Individual);
    single->SetFixedReferencePosition(0.25, 0.5, 0.1);
    single->GetLoudSpeakerArray()->GetAnchor()->SetX(-1.0);
    single->GetLoudSpeakerArray()->GetAnchor()->SetY(2.0);
    single->GetLoudSpeakerArray()->GetAnchor()->SetZ(3.5);
    layer->InsertObject(single);

    Parser parser;
    ZynLoudspeakerKinds::InstallAll(parser);
    const QString path = m_dir.filePath(QStringLiteral("offsets.xml"));
    QVERIFY(parser.WriteXMLData(*m_project, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(file.readAll()));
    const QDomElement root = document.documentElement();
    const QDomElement ps = root.firstChildElement("PointSourceLSArray");
    QCOMPARE(ps.firstChildElement("X").text(), QStringLiteral("6.75"));
    QCOMPARE(ps.firstChildElement("Y").text(), QStringLiteral("8"));
    QCOMPARE(ps.firstChildElement("Z").text(), QStringLiteral("9"));
    QCOMPARE(ps.firstChildElement("ReferencePoint").text(), QStringLiteral("Rear"));
    QCOMPARE(ps.firstChildElement("SpeakerIndex").text(), QStringLiteral("-1"));
    QCOMPARE(ps.elementsByTagName("PointSourceLSElement").size(), 2);
    const QDomElement one = root.firstChildElement("IndividualLS");
    QCOMPARE(one.firstChildElement("X").text() + " " + one.firstChildElement("Y").text() + " "
            + one.firstChildElement("Z").text(),
        QStringLiteral("-1 2 3.5"));
    QCOMPARE(one.firstChildElement("Inverted").text(), QStringLiteral("false"));
    // Keys in the order of the kind table.
    QStringList keys;
    for (QDomElement child = one.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        keys << child.tagName();
    QCOMPARE(keys,
        (QStringList { "Name", "X", "Y", "Z", "RollAngle", "TiltAngle", "ToeAngle", "LayerName", "isGrouped",
            "gUID", "ecTotal_100", "ecTotal_115", "ecTotal_230", "CenterLine", "Solo", "Inverted",
            "isVisible", "Notes", "AnchorPoint", "IndividualLSElement" }));
}

QTEST_MAIN(TestLoudspeakerKinds)
#include "tst_loudspeakerkinds.moc"
