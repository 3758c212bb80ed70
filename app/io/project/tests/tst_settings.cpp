/*
 * Exercises ZynProjectXMLParser in both directions: projects filled with unusual values are
 * written and read back, and hand-written XML is read to pin down what absent, unknown,
 * out-of-range or malformed content does. Results are checked through the project's records and
 * managers, the returned ZynProjectLoadData and the DOM of the written file. Current units,
 * application mode and axis limits are process-wide, so init() resets units and mode before each
 * test, while tests with drawings set the DXF unit themselves. Data-driven tests pair an XML
 * fragment with a check name that selects the comparisons.
 */
#include "io/project/ZynProjectXMLParser.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "io/exchange/ZynDrawingFileReaders.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/drawings/ZynSKPModel.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerSnapshotManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/systems/ZynMicrophone.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Sets the application's current units, not those recorded in a project. Tests call it between
// writing and reading so that a unit found afterwards must have come from the file.
void setUnits(
    const QString& distance, const QString& temperature, const QString& pressure, const QString& weight)
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, distance);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_TEMPERATURE, temperature);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_PRESSURE, pressure);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, weight);
}

// A file that cannot be opened or parsed gives a document without a root. Lookups in it then yield
// empty text, so the caller's comparison fails instead of this helper.
QDomDocument readDocument(const QString& path)
{
    QFile file(path);
    QDomDocument document;
    if (file.open(QIODevice::ReadOnly))
        document.setContent(&file);
    return document;
}

QString keyOf(const QDomDocument& document, const QString& group, const QString& key)
{
    // A missing group or key reads as empty text, the same as an empty element. Tests that must
    // tell the two apart use isNull() on the element.
    return document.documentElement().firstChildElement(group).firstChildElement(key).text();
}

void writeText(const QString& path, const QByteArray& text)
{
    // Truncates first, because tests write the same project.xml several times and a shorter text
    // must not keep the tail of a longer one.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

double limit(int index)
{
    // The order is xMin, xMax, yMin, yMax, zMin, zMax, so index 4 is the lower z limit and 5 the
    // upper. The index must lie in 0 to 5.
    double box[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(box);
    return box[index];
}

} // namespace

class TestProjectSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void roundTrip();
    void groupsInOrder();
    void feetLimits();
    void readRules_data();
    void readRules();
    void otherRootReadsAsAbsent();
    void malformedFileChangesNothing();
    void hostileFileChangesNothing_data();
    void hostileFileChangesNothing();
    void badNumbersTakeDefaults_data();
    void badNumbersTakeDefaults();
    void developmentModeNeedsDevelopmentApplication();
    void displayLayersAndViewsRoundTrip();
    void groundPlanes();
    void layers_data();
    void layers();
    void drawingLayers();
    void drawingReopensInItsUnit();
    void layersNamedLikeDrawingsKeepTheDrawing();
    void snapshots();
    void viewpoints();
    void microphonesAndDevices();
    void quenorFilters();
    void fullDeviceFailsTheWrite();

private:
    // One folder serves the whole run and path() names one file in it, so a test must write the
    // file before reading it.
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("project.xml")); }
};

void TestProjectSettingsFile::initTestCase()
{
    // The drawing readers are set once on the shared project manager, ahead of the tests that open
    // DXF and SKP layers.
    ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestProjectSettingsFile::init()
{
    // Tests leave other units and the DEVELOPMENT mode behind, since reading a project also
    // changes the current units. The DXF distance unit and the axis limits are not reset here.
    setUnits("Meters", "Celcius", "Millibars", "Kilograms");
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("PUBLIC"));
}

void TestProjectSettingsFile::roundTrip()
{
    // The stored mode and mesh type are subject to the application's own mode, so the round trip
    // of applicationMode runs as DEVELOPMENT.
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    ZynProject written(nullptr); // takes the application's units
    // The project was built under the units from init(), so both the current units and the four
    // names in its settings must be changed to agree.
    setUnits("Centimeters", "Kelvin", "Pascals", "Pounds");
    ZynProjectSettings* s = written.GetSettings();
    s->distanceUnit = "Centimeters";
    s->temperatureUnit = "Kelvin";
    s->pressureUnit = "Pascals";
    s->weightUnit = "Pounds";
    s->alt800Value = 750.5;
    s->alt2200Value = 2100.25;
    s->temperature = 291.5f;
    s->relativeHumidity = 35.5f;
    s->pressure = 99000.0f;
    s->useAirAttenuation = false;
    s->altitude = 2;
    s->useDithering = false;
    s->ditherPercent = "12.5";
    s->applicationMode = 1;
    ZynGridSettings* g = written.GetGridSettings();
    g->showGrid = false;
    g->showAxis = false;
    g->showGridScale = true;
    // Grid values are held in metres whatever the project's unit. The file holds limits instead of
    // extents: x runs from -120.5 to -120.5 + 240.25 = 119.75, and is written in centimetres.
    g->xOrigin = -120.5;
    g->xExtent = 240.25;
    g->yOrigin = -80.0;
    g->yExtent = 100.0;
    g->zOrigin = -5.0;
    g->zExtent = 30.0;
    g->gridOpacity = 0.25f;
    g->resolutionType = 2;
    g->AutoGrid = 1;
    ZynProjectPropertiesRecord* p = written.GetProperties();
    // Markup characters and, in the notes, a line break are used so that escaping in the writer
    // and unescaping in the reader are both covered.
    p->projectTitle = "Arena <tour> & \"more\"";
    p->venue = "Hall 7";
    p->designer = "Desk";
    p->date = "2024-05-06";
    p->notes = "line one\nline two";
    p->creationTime = "Mon Jan 1 10:00:00 2024";
    p->creationVersion = "1.0.0";
    // The last argument is the template flag. An ordinary save takes over the parser's name, which
    // is why the project is called Named afterwards; a template save does not.
    QVERIFY(ZynProjectXMLParser(QStringLiteral("Named")).WriteXMLData(&written, path(), false));
    QCOMPARE(written.GetProjectName(), QStringLiteral("Named"));
    const QDomDocument document = readDocument(path());
    // The writer stamps the save time and version into the project's own record as well as the
    // file, so the two must be equal.
    QCOMPARE(keyOf(document, "projectProperties", "lastSaveTime"), p->lastSaveTime);
    QCOMPARE(keyOf(document, "projectProperties", "lastSaveVersion"), p->lastSaveVersion);
    QCOMPARE(keyOf(document, "projectProperties", "lastSaveVersion"),
        ZynUISettings::GetInstance()->GetDetailedVersionString());
    QVERIFY(QDateTime::fromString(p->lastSaveTime, Qt::TextDate).isValid());
    // An ordinary project is stored as 2, not 0; a template is stored as 1.
    QCOMPARE(keyOf(document, "projectProperties", "templateFlag"), QStringLiteral("2"));

    ZynProject read(nullptr);
    // Back to other units after the second project exists, so the four unit checks below can pass
    // only if the reader switched them.
    setUnits("Meters", "Celcius", "Millibars", "Kilograms");
    const ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadXMLData(&read, path());
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_CENTIMETERS));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_TEMPERATURE), int(ZYN_KELVIN));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_PRESSURE), int(ZYN_PASCALS));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_WEIGHT), int(ZYN_POUNDS));
    // Metres per file unit: one centimetre is 0.01 m. The readers of the project's other files
    // multiply their lengths by such a factor.
    QCOMPARE(load.distanceFactor, 0.01);
    const ZynProjectSettings* r = read.GetSettings();
    QCOMPARE(r->distanceUnit, s->distanceUnit);
    QCOMPARE(r->temperatureUnit, s->temperatureUnit);
    QCOMPARE(r->pressureUnit, s->pressureUnit);
    QCOMPARE(r->weightUnit, s->weightUnit);
    QCOMPARE(r->alt800Value, 750.5);
    QCOMPARE(r->alt2200Value, 2100.25);
    // Temperature and pressure are kept in the project's own units, so 291.5 K and 99000 Pa come
    // back as the same numbers without conversion.
    QCOMPARE(r->temperature, 291.5f);
    QCOMPARE(r->relativeHumidity, 35.5f);
    QCOMPARE(r->pressure, 99000.0f);
    QCOMPARE(r->useAirAttenuation, false);
    QCOMPARE(r->altitude, 2);
    QCOMPARE(r->useDithering, false);
    QCOMPARE(r->ditherPercent, QStringLiteral("12.5"));
    QCOMPARE(r->applicationMode, 1);
    const ZynGridSettings* rg = read.GetGridSettings();
    QCOMPARE(rg->showGrid, false);
    QCOMPARE(rg->showAxis, false);
    QCOMPARE(rg->showGridScale, true);
    // Lengths pass through a conversion and decimal text, so they are compared with a tolerance,
    // unlike the values that are stored as they are.
    TARVEK_COMPARE_NEAR(rg->xOrigin, -120.5, 1e-4);
    TARVEK_COMPARE_NEAR(rg->xExtent, 240.25, 1e-4);
    TARVEK_COMPARE_NEAR(rg->yOrigin, -80.0, 1e-4);
    TARVEK_COMPARE_NEAR(rg->yExtent, 100.0, 1e-4);
    TARVEK_COMPARE_NEAR(rg->zOrigin, -5.0, 1e-4);
    TARVEK_COMPARE_NEAR(rg->zExtent, 30.0, 1e-4);
    QCOMPARE(rg->gridOpacity, 0.25f);
    QCOMPARE(rg->resolutionType, 2);
    QCOMPARE(rg->AutoGrid, 1);
    // The upper limit is origin plus extent, and it must reach both the returned load data and the
    // shared axis limits.
    TARVEK_COMPARE_NEAR(load.xMax, 119.75, 1e-4);
    TARVEK_COMPARE_NEAR(limit(1), 119.75, 1e-4);
    TARVEK_COMPARE_NEAR(load.zMin, -5.0, 1e-4);
    TARVEK_COMPARE_NEAR(limit(4), -5.0, 1e-4);
    const ZynProjectPropertiesRecord* rp = read.GetProperties();
    QCOMPARE(rp->projectTitle, p->projectTitle);
    QCOMPARE(rp->venue, p->venue);
    QCOMPARE(rp->designer, p->designer);
    QCOMPARE(rp->date, p->date);
    QCOMPARE(rp->notes, p->notes);
    QCOMPARE(rp->templateFlag, false);
    QCOMPARE(rp->creationTime, p->creationTime);
    QCOMPARE(rp->creationVersion, p->creationVersion);
    QCOMPARE(rp->lastSaveTime, p->lastSaveTime);
    QCOMPARE(rp->lastSaveVersion, p->lastSaveVersion);
}

void TestProjectSettingsFile::groupsInOrder()
{
    ZynProject project(nullptr);
    project.SetProjectName(QStringLiteral("Kept"));
    // Writing as a template leaves the project's name alone: Kept survives although the parser was
    // given Other.
    QVERIFY(ZynProjectXMLParser(QStringLiteral("Other")).WriteXMLData(&project, path(), true));
    QCOMPARE(project.GetProjectName(), QStringLiteral("Kept"));
    const QDomDocument document = readDocument(path());
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("TARVEK3D"));
    QStringList groups;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        groups << e.tagName();
    // The sequence is compared exactly, so adding, dropping or moving a group in the writer shows
    // up here. The singular microphone and the plural microphones are two separate groups with
    // different contents.
    QCOMPARE(groups,
        QStringList({ "units", "altValues", "naturalEnvironment", "gridLimits", "Dithering", "meshDensity",
            "meshType", "pressureMapOpacity", "splSettings", "measurementViewer", "predictionToolBar",
            "projectProperties", "deviceConfiguration", "layers", "layerSnapshots", "microphone",
            "activeLayerName", "workspaceSettings", "microphones", "viewPoints", "appearance",
            "processorSettings", "applicationMode", "markerVisibility", "groundPlane" }));
    QCOMPARE(keyOf(document, "projectProperties", "templateFlag"), QStringLiteral("1"));
    // These are the texts for a new project's values; enumerations are stored as words and not as
    // their index.
    QCOMPARE(keyOf(document, "naturalEnvironment", "pressure"), QStringLiteral("1013.25"));
    QCOMPARE(keyOf(document, "naturalEnvironment", "altitude"), QStringLiteral("below800meters"));
    QCOMPARE(keyOf(document, "gridLimits", "resolutionType"), QStringLiteral("medium"));
    QCOMPARE(keyOf(document, "applicationMode", "applicationMode"), QStringLiteral("PUBLIC"));
    QVERIFY(ZynProjectXMLParser::IsProjectFile(path()));
}

void TestProjectSettingsFile::feetLimits()
{
    ZynProject project(nullptr);
    // The project already exists with metres in its settings, so the unit has to be set both for
    // the application and in the project.
    setUnits("Feet", "Celcius", "Millibars", "Kilograms");
    project.GetSettings()->distanceUnit = QStringLiteral("Feet");
    QVERIFY(ZynProjectXMLParser(QString()).WriteXMLData(&project, path(), false));
    const QDomDocument document = readDocument(path());
    // A new project's x limits are -300 and 300 m, and 300 / 0.3048 = 984.252 at six significant
    // digits.
    QCOMPARE(keyOf(document, "gridLimits", "xMin"), QStringLiteral("-984.252"));
    QCOMPARE(keyOf(document, "gridLimits", "xMax"), QStringLiteral("984.252"));

    ZynProject read(nullptr);
    setUnits("Meters", "Celcius", "Millibars", "Kilograms");
    const ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadXMLData(&read, path());
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_FEET));
    // -984.252 * 0.3048 is about -300.00001, so the rounded text still lands well inside the
    // tolerance.
    TARVEK_COMPARE_NEAR(read.GetGridSettings()->xOrigin, -300.0, 1e-3);
    TARVEK_COMPARE_NEAR(read.GetGridSettings()->xExtent, 600.0, 1e-3);
    TARVEK_COMPARE_NEAR(load.xMin, -300.0, 1e-3);
    TARVEK_COMPARE_NEAR(limit(0), -300.0, 1e-3);
    TARVEK_COMPARE_NEAR(limit(5), 150.0, 1e-3);
}

void TestProjectSettingsFile::readRules_data()
{
    // Each row gives the groups inside the root element and a check name. A name that readRules()
    // has no branch for ends in its last branch, which compares the template flag.
    QTest::addColumn<QByteArray>("groups");
    QTest::addColumn<QString>("check");
    // Zero is not a usable altitude value: it gives 800 and 2200, the same as leaving the whole
    // group out.
    QTest::newRow("alt800 0") << QByteArray("<altValues><alt800Value>0</alt800Value>"
                                            "<alt2200Value>0</alt2200Value></altValues>")
                              << "alt";
    QTest::newRow("no altValues") << QByteArray() << "alt";
    // Words outside the known enumerations leave the project's present value in place instead of
    // choosing a default.
    QTest::newRow("unknown enumerations")
        << QByteArray("<gridLimits><resolutionType>huge</resolutionType></gridLimits>"
                      "<naturalEnvironment><altitude>moon</altitude></naturalEnvironment>"
                      "<applicationMode><applicationMode>SECRET</applicationMode></applicationMode>")
        << "kept";
    QTest::newRow("templateFlag 2") << QByteArray(
        "<projectProperties><templateFlag>2</templateFlag></projectProperties>")
                                    << "not template";
    QTest::newRow("templateFlag 0") << QByteArray(
        "<projectProperties><templateFlag>0</templateFlag></projectProperties>")
                                    << "not template";
    // The project starts as a template, so this row shows that an absent flag clears it. Only the
    // text 1 among these rows means a template.
    QTest::newRow("templateFlag absent") << QByteArray("<projectProperties/>") << "not template";
    QTest::newRow("templateFlag 1") << QByteArray(
        "<projectProperties><templateFlag>1</templateFlag></projectProperties>")
                                    << "template";
    // Flag text is case-sensitive: True and TRUE read as false, since only the lower-case word
    // counts here.
    QTest::newRow("flag True") << QByteArray("<gridLimits><showGrid>True</showGrid></gridLimits>"
                                             "<Dithering><useDithering>TRUE</useDithering></Dithering>")
                               << "flags false";
    // The ranges in the file are 60 and 20 while both automatic flags are set, so the automatic
    // range of 42 has to win over them.
    QTest::newRow("SPL auto ranges") << QByteArray(
        "<splSettings><splRange>60</splRange><SPLRangeAuto>true</SPLRangeAuto>"
        "<attenuationRange>20</attenuationRange><AttenuationRangeAuto>true</AttenuationRangeAuto></"
        "splSettings>") << "spl auto";
    // Representation 2 and extension 0 are outside what the reader accepts, and the projection is
    // missing; each ends up as 1.
    QTest::newRow("appearance") << QByteArray("<appearance><geometryRepresentation>2</geometryRepresentation>"
                                              "<COGExtentionSetting>0</COGExtentionSetting></appearance>")
                                << "appearance";
    // The last character of the check name is the expected voltage index: 115v gives 1 and an
    // empty element gives 2.
    QTest::newRow("voltage 115v") << QByteArray(
        "<predictionToolBar><electricalConsumption><voltageConsumed>115v</voltageConsumed>"
        "</electricalConsumption></predictionToolBar>")
                                  << "voltage 1";
    QTest::newRow("voltage empty") << QByteArray("<predictionToolBar><electricalConsumption><voltageConsumed/"
                                                 "></electricalConsumption></predictionToolBar>")
                                   << "voltage 2";
    // Leaving out the tool bar group resets its values to the first choices, and does not keep
    // those set beforehand.
    QTest::newRow("no predictionToolBar") << QByteArray() << "tool bar";
    // The mesh type in the file counts only for a project in DEVELOPMENT mode. A PUBLIC project
    // gets the application's default mesh, with or without the group.
    QTest::newRow("PUBLIC ignores meshType")
        << QByteArray("<applicationMode><applicationMode>PUBLIC</applicationMode></applicationMode>"
                      "<meshType><type>recursiveMesh</type></meshType>")
        << "default mesh";
    QTest::newRow("PUBLIC without meshType")
        << QByteArray("<applicationMode><applicationMode>PUBLIC</applicationMode></applicationMode>")
        << "default mesh";
    QTest::newRow("DEVELOPMENT takes meshType")
        << QByteArray("<applicationMode><applicationMode>DEVELOPMENT</applicationMode></applicationMode>"
                      "<meshType><type>recursiveMesh</type></meshType>")
        << "recursive mesh";
    // Electrical consumption totals in the file are not taken over; the project's own 7.0 stays,
    // and the second figure stays 0.
    QTest::newRow("maxContinuous") << QByteArray(
        "<predictionToolBar><electricalConsumption><maxContinuous>99</maxContinuous>"
        "<maxContinuousPlus30Percent>128.7</maxContinuousPlus30Percent></electricalConsumption></"
        "predictionToolBar>") << "consumption kept";
    QTest::newRow("cameraPoint 5") << QByteArray(
        "<workspaceSettings><cameraPoint>5</cameraPoint></workspaceSettings>")
                                   << "camera point";
    // Out-of-range numbers are refused one by one. A triangle size of 0 leaves 0.4, an opacity of
    // 2 leaves 1.0, and a frequency that is not a number leaves the 1000 set by the test.
    QTest::newRow("out of range mesh and frequency")
        << QByteArray("<meshDensity><sizeOfTriangle>0</sizeOfTriangle></meshDensity>"
                      "<pressureMapOpacity><opacity>2</opacity></pressureMapOpacity>"
                      "<predictionToolBar><frequencyValue>nan</frequencyValue></predictionToolBar>")
        << "values kept";
    // The automatic flags are switched off in this fragment, otherwise the automatic ranges would
    // hide what the reader does with the given numbers.
    auto spl = [](const char* maximum, const char* range, const char* attenuation) {
        return QByteArray("<splSettings><splMaxValue>") + maximum + "</splMaxValue><splRange>" + range
            + "</splRange><attenuationRange>" + attenuation
            + "</attenuationRange><SPLMaxValueAuto>false</SPLMaxValueAuto><SPLRangeAuto>false</"
              "SPLRangeAuto><AttenuationRangeAuto>false</AttenuationRangeAuto></splSettings>";
    };
    // 201 is just beyond the accepted attenuation range, and 1e30 fits a float but is far out of
    // bounds, so magnitude is checked and not only finiteness.
    QTest::newRow("huge SPL values") << spl("1e30", "1e30", "201") << "spl defaults";
    QTest::newRow("negative SPL values") << spl("-5", "-5", "-5") << "spl defaults";
    QTest::newRow("zero SPL values") << spl("0", "0", "0") << "spl defaults";
    QTest::newRow("absent SPL values") << QByteArray("<splSettings/>") << "spl defaults";
    // A maximum of 200 and a range of 0.5 are still accepted, and 72 is a valid attenuation range.
    QTest::newRow("SPL values within bounds") << spl("200", "0.5", "72") << "spl kept";
}

void TestProjectSettingsFile::readRules()
{
    QFETCH(QByteArray, groups);
    QFETCH(QString, check);
    // The mesh rows need an application in DEVELOPMENT mode; under PUBLIC a stored DEVELOPMENT
    // mode would not be honoured.
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    writeText(path(), "<?xml version=\"1.0\"?><TARVEK3D>" + groups + "</TARVEK3D>");
    ZynProject project(nullptr);
    // These presets differ from what the reader falls back to. A kept value and a defaulted one
    // can therefore be told apart: the altitude stays 1 when kept, and the template flag turns
    // false when reset.
    project.GetSettings()->altitude = 1;
    project.GetSettings()->applicationMode = 1;
    project.GetGridSettings()->resolutionType = 0;
    project.GetProperties()->templateFlag = true;
    project.SetOctaveRangeIndex(2);
    project.SetBandwidth(3);
    project.SetFrequency(1000.0, 5);
    project.GetSettings()->viewProjection = 0;
    project.GetSettings()->meshType = 3;
    project.GetElectricalConsumption()->maxContinuous = 7.0;
    ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    const ZynProjectSettings* s = project.GetSettings();
    if (check == QLatin1String("spl defaults")) {
        QCOMPARE(s->splMaxValue, 110.0f);
        QCOMPARE(s->splRange, 42.0f);
        QCOMPARE(s->attenuationRange, 12.0f);
        // The applied values are what the display uses after the automatic flags are weighed, so
        // they must follow the replaced maximum and range and not the refused text.
        QCOMPARE(s->appliedSplMax, 110.0);
        QCOMPARE(s->appliedSplRange, 42.0);
    } else if (check == QLatin1String("spl kept")) {
        QCOMPARE(s->appliedSplMax, 200.0);
        QCOMPARE(s->appliedSplRange, 0.5);
        QCOMPARE(s->attenuationRange, 72.0f);
    } else if (check == QLatin1String("spl auto")) {
        // With the automatic flag the stored range stays 60 and only the applied one becomes 42.
        // The attenuation range has no such pair here: the field itself changes from 20 to 42.
        QCOMPARE(s->appliedSplRange, 42.0);
        QCOMPARE(s->splRange, 60.0f);
        QCOMPARE(s->attenuationRange, 42.0f);
    } else if (check == QLatin1String("appearance")) {
        QCOMPARE(s->geometryRepresentation, 1);
        QCOMPARE(s->viewProjection, 1);
        QCOMPARE(s->COGExtentionSetting, 1);
    } else if (check.startsWith(QLatin1String("voltage"))) {
        QCOMPARE(s->voltageConsumed, check.right(1).toInt());
    } else if (check == QLatin1String("tool bar")) {
        QCOMPARE(project.GetOctaveRangeIndex(), 0);
        QCOMPARE(project.GetBandwidthIndex(), 0);
        // Bandwidth index 0 stands for a fraction of 1, so the prediction data must follow the
        // reset index.
        QCOMPARE(project.GetPredictionData()->GetOctaveFraction(), 1);
        QCOMPARE(project.GetFrequencyIndex(), 0);
        QCOMPARE(project.GetPredictionData()->GetFrequency(), 0.0);
    } else if (check == QLatin1String("default mesh")) {
        QCOMPARE(s->meshType, int(ZynUISettings::GetInstance()->getDefaultMeshType()));
    } else if (check == QLatin1String("recursive mesh")) {
        QCOMPARE(s->meshType, 1);
    } else if (check == QLatin1String("consumption kept")) {
        QCOMPARE(project.GetElectricalConsumption()->maxContinuous, 7.0);
        QCOMPARE(project.GetElectricalConsumption()->maxContinuousPlus30Percent, 0.0);
    } else if (check == QLatin1String("camera point")) {
        // QCOMPARE needs the same type on both sides, and cameraPoint is an unsigned char. The 5
        // in the file is replaced by 1.
        QCOMPARE(s->cameraPoint, (unsigned char)1);
    } else if (check == QLatin1String("values kept")) {
        QCOMPARE(s->sizeOfTriangle, 0.4);
        QCOMPARE(s->opacity, 1.0);
        QCOMPARE(project.GetPredictionData()->GetFrequency(), 1000.0);
    } else if (check == QLatin1String("alt")) {
        QCOMPARE(project.GetSettings()->alt800Value, 800.0);
        QCOMPARE(project.GetSettings()->alt2200Value, 2200.0);
    } else if (check == QLatin1String("kept")) {
        QCOMPARE(project.GetGridSettings()->resolutionType, 0);
        QCOMPARE(project.GetSettings()->altitude, 1);
        QCOMPARE(project.GetSettings()->applicationMode, 1);
    } else if (check == QLatin1String("flags false")) {
        QCOMPARE(project.GetGridSettings()->showGrid, false);
        QCOMPARE(project.GetSettings()->useDithering, false);
    } else {
        // Reached by the template and not template rows; the comparison yields true for the former
        // alone.
        QCOMPARE(project.GetProperties()->templateFlag, check == QLatin1String("template"));
    }
}

void TestProjectSettingsFile::otherRootReadsAsAbsent()
{
    // Well-formed XML under another root is treated as a project with its groups missing, not as a
    // failed read, so defaults are applied and existing values are cleared.
    writeText(path(),
        "<?xml version=\"1.0\"?><OTHER><units><distanceUnit>Feet</distanceUnit></units>"
        "<Dithering><useDithering>false</useDithering></Dithering></OTHER>");
    ZynProject project(nullptr);
    // Four units that differ from the fallbacks, so that the checks below see the reader replace
    // each of them.
    setUnits("Inches", "Kelvin", "Pascals", "Pounds");
    const ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    QVERIFY(project.GetSettings()->distanceUnit.isEmpty());
    QVERIFY(project.GetSettings()->temperatureUnit.isEmpty());
    // A missing temperature reads as 0, which is a valid Celsius value and is kept, whereas 0 is
    // refused for pressure and becomes 1013.25.
    QCOMPARE(project.GetSettings()->temperature, 0.0f);
    QCOMPARE(project.GetSettings()->pressure, 1013.25f); // 0 is no pressure
    QCOMPARE(project.GetSettings()->useDithering, true); // group read only when present
    QVERIFY(project.GetProperties()->projectTitle.isEmpty());
    // An absent flag in a group that is read regardless becomes false. Dithering differs, because
    // its group is skipped when it is missing.
    QCOMPARE(project.GetGridSettings()->showGrid, false);
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_METERS));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_TEMPERATURE), int(ZYN_CELSIUS));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_PRESSURE), int(ZYN_MILLIBARS));
    // With no weight unit in the file the reader chooses metric tons, not the kilograms that
    // init() sets.
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_WEIGHT), int(ZYN_METRIC_TONS));
    QCOMPARE(load.distanceFactor, 1.0);
    // The root name decides the file kind, even though the file can be read without an error.
    QVERIFY(!ZynProjectXMLParser::IsProjectFile(path()));
}

void TestProjectSettingsFile::malformedFileChangesNothing()
{
    // The text breaks off inside a closing tag, after a complete unit name, so a reader that
    // applied values while parsing would already have switched to feet.
    writeText(path(), "<?xml version=\"1.0\"?><TARVEK3D><units><distanceUnit>Feet</distance");
    ZynProject project(nullptr);
    project.GetProperties()->venue = QStringLiteral("kept");
    // Unusual limits make a reset to the default box visible; the upper z limit must still be 3
    // afterwards.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-1, 1, -2, 2, -3, 3);
    const ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    QCOMPARE(project.GetProperties()->venue, QStringLiteral("kept"));
    QCOMPARE(project.GetSettings()->distanceUnit, QStringLiteral("Meters"));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_METERS));
    QCOMPARE(limit(5), 3.0);
    // The load data comes back as constructed: factor 1, limits 0 and no layers.
    QCOMPARE(load.distanceFactor, 1.0);
    QCOMPARE(load.xMin, 0.0);
    QVERIFY(load.layerSpecs.isEmpty());
    QVERIFY(!ZynProjectXMLParser::IsProjectFile(path()));
}

// A 934-byte project archive held the deeply nested file and crashed the open
// and the file-kind test inside the DOM parser; entity declarations made the
// DOM parser's expansion take minutes.
void TestProjectSettingsFile::hostileFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("doctype");
    QTest::addColumn<QByteArray>("content");
    // Nesting depth is the only unusual thing in this row; the elements are balanced, so the text
    // is well-formed.
    const int depth = 30000;
    QTest::newRow("30,000 levels deep")
        << QByteArray() << QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    QByteArray declarations;
    for (int i = 0; i < 20000; ++i)
        declarations += "<!ENTITY e" + QByteArray::number(i) + " \"v\">";
    // One short entity is used, so the row turns on the number of declarations and not on the
    // expanded length.
    QTest::newRow("20,000 entity declarations")
        << "<!DOCTYPE TARVEK3D [" + declarations + "]>" << QByteArray("&e0;");
    // Entity b holds ten references to a, which has ten characters, so the expansion is only 100
    // characters. The row shows that the nesting of entities is refused even when the result is
    // small.
    QTest::newRow("entity chain") << QByteArray("<!DOCTYPE TARVEK3D [<!ENTITY a \"aaaaaaaaaa\">"
                                                "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>")
                                  << QByteArray("&b;");
}

void TestProjectSettingsFile::hostileFileChangesNothing()
{
    QFETCH(QByteArray, doctype);
    QFETCH(QByteArray, content);
    // The root name and the unit are those of a real project, so the file kind test would say yes
    // and the unit would turn to feet if the content were accepted.
    writeText(path(),
        doctype + "<TARVEK3D><units><distanceUnit>Feet</distanceUnit></units><projectProperties><venue>"
            + content + "</venue></projectProperties></TARVEK3D>");
    ZynProject project(nullptr);
    project.GetProperties()->venue = QStringLiteral("kept");
    // The file kind test and the full read are separate entry points, and both have to refuse the
    // file.
    QVERIFY(!ZynProjectXMLParser::IsProjectFile(path()));
    ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    QCOMPARE(project.GetProperties()->venue, QStringLiteral("kept"));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_METERS));
}

void TestProjectSettingsFile::badNumbersTakeDefaults_data()
{
    QTest::addColumn<QByteArray>("groups");
    QTest::addColumn<QString>("check");
    // Defaults must be expressed in the units that the same file names, so some rows put this
    // group before the environment.
    const QByteArray kelvin = "<units><temperatureUnit>Kelvin</temperatureUnit>"
                              "<pressureUnit>Pascals</pressureUnit></units>";
    // The values go in as text because nan, inf and 1e39 are themselves the cases under test.
    auto environment = [](const char* t, const char* h, const char* p) {
        return QByteArray("<naturalEnvironment><temperature>") + t + "</temperature><relativeHumidity>" + h
            + "</relativeHumidity><pressure>" + p + "</pressure></naturalEnvironment>";
    };
    QTest::newRow("NaN environment") << environment("nan", "nan", "nan") << "environment";
    // 1e39 is finite as a double but exceeds the largest float, about 3.4e38, and the settings
    // field is a float.
    QTest::newRow("infinite environment") << environment("inf", "-inf", "1e39") << "environment";
    // -300 is below absolute zero in Celsius, humidity ends at 100 per cent, and pressure has to
    // be positive.
    QTest::newRow("out of range environment") << environment("-300", "101", "-5") << "environment";
    // -1 would be an ordinary Celsius temperature but is impossible in Kelvin, so the range check
    // has to know the unit.
    QTest::newRow("defaults in the file's units") << kelvin + environment("-1", "-0.5", "0") << "kelvin";
    // 0.5 K, 100 per cent and 0.01 Pa lie just inside the accepted ranges and must not be
    // replaced.
    QTest::newRow("edges are kept") << kelvin + environment("0.5", "100", "0.01") << "edges";
    // Five of the six limits are good, yet the expected result is the whole default box: limits
    // are taken together or not at all.
    QTest::newRow("NaN limit") << QByteArray("<gridLimits><xMin>nan</xMin><xMax>10</xMax><yMin>0</yMin>"
                                             "<yMax>10</yMax><zMin>0</zMin><zMax>10</zMax></gridLimits>")
                               << "default limits";
    QTest::newRow("infinite limits") << QByteArray(
        "<gridLimits><xMin>-inf</xMin><xMax>inf</xMax><yMin>0</yMin>"
        "<yMax>10</yMax><zMin>0</zMin><zMax>10</zMax></gridLimits>")
                                     << "default limits";
    // x would run from 10 to 4, an extent of -6, so finite numbers are not enough; the upper limit
    // must not lie below the lower one.
    QTest::newRow("negative extent") << QByteArray(
        "<gridLimits><xMin>10</xMin><xMax>4</xMax><yMin>0</yMin>"
        "<yMax>10</yMax><zMin>0</zMin><zMax>10</zMax></gridLimits>")
                                     << "default limits";
    QTest::newRow("no gridLimits") << QByteArray() << "default limits";
    // An opacity that is not a number gives 0.5, and -800 and inf give the usual 800 and 2200.
    QTest::newRow("opacity and altitudes")
        << QByteArray("<gridLimits><gridOpacity>nan</gridOpacity></gridLimits><altValues>"
                      "<alt800Value>-800</alt800Value><alt2200Value>inf</alt2200Value></altValues>")
        << "opacity";
}

void TestProjectSettingsFile::badNumbersTakeDefaults()
{
    QFETCH(QByteArray, groups);
    QFETCH(QString, check);
    writeText(path(), "<?xml version=\"1.0\"?><TARVEK3D>" + groups + "</TARVEK3D>");
    ZynProject project(nullptr);
    const ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    const ZynProjectSettings* s = project.GetSettings();
    if (check == QLatin1String("environment")) {
        QCOMPARE(s->temperature, 20.0f);
        QCOMPARE(s->relativeHumidity, 50.0f);
        QCOMPARE(s->pressure, 1013.25f);
    } else if (check == QLatin1String("kelvin")) {
        // The Celsius and millibar defaults in the file's units: 20 degrees becomes 293 K and
        // 1013.25 mbar becomes 101325 Pa.
        QCOMPARE(s->temperature, 293.0f);
        QCOMPARE(s->relativeHumidity, 50.0f);
        QCOMPARE(s->pressure, 101325.0f);
    } else if (check == QLatin1String("edges")) {
        QCOMPARE(s->temperature, 0.5f);
        QCOMPARE(s->relativeHumidity, 100.0f);
        QCOMPARE(s->pressure, 0.01f);
    } else if (check == QLatin1String("default limits")) {
        // The y and z entries matter most here, because the rows give them as a valid 0 to 10 and
        // they must still be replaced.
        const double expected[6] = { -300, 300, -300, 300, -50, 150 };
        const double loaded[6] = { load.xMin, load.xMax, load.yMin, load.yMax, load.zMin, load.zMax };
        for (int i = 0; i < 6; ++i) {
            // The shared axis limits and the returned load data are filled separately, so each of
            // the six values is checked in both.
            QCOMPARE(limit(i), expected[i]);
            QCOMPARE(loaded[i], expected[i]);
        }
        const ZynGridSettings* g = project.GetGridSettings();
        // The same box as origin and extent: -300 to 300 is 600 wide, and -50 to 150 is 200 high.
        QCOMPARE(g->xOrigin, -300.0);
        QCOMPARE(g->xExtent, 600.0);
        QCOMPARE(g->zExtent, 200.0);
    } else {
        QCOMPARE(project.GetGridSettings()->gridOpacity, 0.5f);
        QCOMPARE(s->alt800Value, 800.0);
        QCOMPARE(s->alt2200Value, 2200.0);
    }
}

void TestProjectSettingsFile::developmentModeNeedsDevelopmentApplication()
{
    writeText(path(),
        "<TARVEK3D><applicationMode><applicationMode>DEVELOPMENT</applicationMode>"
        "</applicationMode></TARVEK3D>");
    ZynProject project(nullptr);
    ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    // init() made the application PUBLIC, so the stored DEVELOPMENT is turned into mode 2, the
    // PUBLIC one.
    QCOMPARE(project.GetSettings()->applicationMode, 2);
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    // The same file and project give mode 0 once the application is in DEVELOPMENT mode, so the
    // limit comes from the application and not from the file.
    QCOMPARE(project.GetSettings()->applicationMode, 0);
}

void TestProjectSettingsFile::fullDeviceFailsTheWrite()
{
    // The device exists on Linux but not on every platform, so the test is skipped where it is
    // missing.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full");
    ZynProject project(nullptr);
    // The device opens normally and fails when data reaches it, which checks that write errors are
    // reported. The second path fails at the open because its folder is missing.
    QVERIFY(!ZynProjectXMLParser(QString()).WriteXMLData(&project, QStringLiteral("/dev/full"), false));
    QVERIFY(
        !ZynProjectXMLParser(QString()).WriteXMLData(&project, m_dir.filePath("missing/project.xml"), false));
}

namespace {

QString readBack(const QString& path, ZynProject& project)
{
    // Groups are applied to the project passed in, which the caller owns and inspects afterwards.
    ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadXMLData(&project, path);
    return load.nameForObjectsWithoutLayer;
}

QByteArray layerXml(const QByteArray& name, const QByteArray& extra = QByteArray())
{
    // The layer is visible and otherwise bare. GUID, lock and drawing elements come through extra,
    // and the name is inserted without escaping.
    return "<layer><layerName>" + name + "</layerName><visible>true</visible>" + extra + "</layer>";
}

QStringList layerNames(const ZynProject& project)
{
    QStringList names;
    // Names come in the layer manager's order, so comparing the lists also checks that the file's
    // layer order is kept.
    const ZynLayerManager* layers = project.GetLayerManager();
    for (auto it = layers->LayersBegin(); it != layers->LayersEnd(); ++it)
        names << QString::fromStdString((*it)->GetName());
    return names;
}

ZynLayerState state(const QString& name, const QString& guid, bool visible, bool locked, double red)
{
    // Only red varies between states; the fixed green, blue and alpha differ from one another, so
    // swapped colour channels would be noticed.
    ZynLayerState s;
    s.name = name;
    s.guid = guid;
    s.visible = visible;
    s.locked = locked;
    s.colour[0] = red;
    s.colour[1] = 0.25;
    s.colour[2] = 0.5;
    s.colour[3] = 0.75;
    return s;
}

} // namespace

// Every group of the prediction, display, layer, layer-memory and viewpoint
// settings with values other than a new project's comes back equal.
void TestProjectSettingsFile::displayLayersAndViewsRoundTrip()
{
    // Mesh type survives a read only when both the application and the project are in DEVELOPMENT
    // mode, hence this line and mode 0 below.
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    ZynProject written(nullptr);
    ZynProjectSettings* s = written.GetSettings();
    s->applicationMode = 0;
    s->sizeOfTriangle = 0.25;
    s->meshType = 1;
    s->opacity = 0.5;
    s->SplorAtt = 1;
    s->splMaxValue = 120.5f;
    s->splRange = 30.0f;
    s->colorPalette = 3;
    s->attenuationRange = 18.0f;
    // The automatic flags are off so that the applied maximum and range must equal the stored
    // 120.5 and 30.
    s->SPLMaxValueAuto = false;
    s->SPLRangeAuto = false;
    s->AttenuationRangeAuto = false;
    s->verticalAxisRange = "60 dB";
    s->verticalAxisResolution = "5";
    s->horizontalAxisRange = "100 Hz - 10 kHz";
    s->ifftWindowSize = "70 ms";
    s->headroomMaxSPL = "120";
    s->enableWindowCentering = false;
    s->windowCenterRange = 30;
    s->voltageConsumed = 0;
    s->cameraPoint = 1;
    s->geometryRepresentation = 1;
    s->objectRepresentation = 0;
    s->viewProjection = 0;
    s->showAnnotations = true;
    s->showLayerColour = false;
    s->showCentreLineColour = false;
    s->showListeningSurface = false;
    s->COGExtentionSetting = 3;
    s->backgroundMode = false;
    s->atmosCorrResponse = false;
    s->centreLinesVisible = true;
    s->cogLineVisible = true;
    s->baseRPmarkerVisible = true;
    s->frontRPmarkerVisible = true;
    s->rearRPmarkerVisible = true;
    s->groundPlaneRow = 2;
    s->enableReflectiveProperty = true;
    s->groundPlaneVisibility = { true, false, true, false };
    // Index 3 of the bandwidth stands for a fraction of 12, which the reading side checks in the
    // prediction data.
    written.SetOctaveRangeIndex(2);
    written.SetBandwidth(3);
    written.SetFrequency(2000.0, 7);
    ZynSplPredictionData* data = written.GetPredictionData();
    // A new project already has ground planes. Without clearing, the four added here would follow
    // them and the lists would hold more than four entries.
    data->ClearGroundPlanes();
    for (int plane = 0; plane < 4; ++plane) {
        data->AddGroundPlaneName(QStringLiteral("Floor %1").arg(plane));
        // Positions and rotations are flat lists with three numbers for each plane. Plane 2 adds
        // 2, -2, 3 and the rotation 20, 0.5, -2, so a shifted index gives a different value.
        data->AddGroundPlanePosition(plane, -plane, 1.5 * plane);
        data->AddGroundPlaneRotation(10.0 * plane, 0.5, -2.0);
    }

    ZynLayerManager* layers = written.GetLayerManager();
    ZynLayerDescription spec;
    // An empty description gives a layer that the manager names Layer 0, the name that the reader
    // later makes current.
    QVERIFY(layers->CreateLayer(spec, std::string()));
    spec.name = "Stage";
    spec.locked = true;
    spec.visible = false;
    // The colour arrays count only when these flags are set; without them the layer would get
    // colours of the manager's choosing.
    spec.hasColour = spec.hasInactiveColour = true;
    const double colour[4] = { 0.1, 0.2, 0.3, 0.4 };
    const double inactive[4] = { 0.9, 0.8, 0.7, 0.6 };
    std::copy(colour, colour + 4, spec.colour);
    std::copy(inactive, inactive + 4, spec.inactiveColour);
    ZynLayer* stage = layers->CreateLayer(spec, std::string());
    QVERIFY(stage);
    ZynLayerSnapshotManager* memories = layers->GetSnapshotManager();
    QVERIFY(memories->CreateSnapshot("Layer Memory 0"));
    // States are added to the current memory, so it has to be selected first; without this the two
    // states would not land in Layer Memory 0.
    memories->SetCurrentSnapshot("Layer Memory 0");
    QVERIFY(memories->AddLayerState(state("Stage", "{b}", false, true, 0.125)));
    QVERIFY(memories->AddLayerState(state("Layer 0", "{a}", true, false, 1.0)));
    QVERIFY(memories->CreateSnapshot("Show"));
    memories->SetCurrentSnapshot("Show");
    QVERIFY(memories->AddLayerState(state("Stage", "{b}", true, true, 0.0)));
    // The selection goes back to the first memory, so the name read later is not simply that of
    // the last one created.
    memories->SetCurrentSnapshot("Layer Memory 0");

    ZynViewManager* views = written.GetViewManager();
    // The reading project below gets its standard views the same way, because the file does not
    // describe them.
    views->CreateStandardViews();
    ZynViewport* saved = views->CreateViewport(3, "Balcony", false, false);
    QVERIFY(saved);
    // One component of each vector is changed, at differing positions, so a mixed-up index or key
    // in the reader shows up without setting the full arrays.
    saved->camera[0] = 1.5f;
    saved->cameraUp[2] = -1.0f;
    saved->focalPoint[1] = 2.25f;
    saved->parallelScale = 12.5;
    saved->azimuth = 33.5;
    saved->zoomRatio = 4.0;
    saved->cameraPosition[2] = 9.0f;
    saved->yAxisColour = QColor(0x33, 0x66, 0x99);
    saved->perspective = true;
    saved->viewportMinimum[0] = 0.5;
    saved->viewportMaximum[1] = 1.0;
    saved->centralAxesScale[1] = 2.0;
    saved->viewUp[0] = 0.5f;
    saved->inactiveLayerColour = QColor(10, 20, 30);
    saved->referencePlaneOrigin[2] = -3.0f;
    saved->referencePlaneNormal[2] = 1.0f;
    saved->gridCellWidth = 2.5;
    saved->gridCellHeight = 0.5;
    saved->primitiveSize = 3.0f;
    saved->gridXAxisColour = QColor(1, 2, 3);
    saved->perspectiveGridPosition[0] = -10.0;
    saved->perspectiveGridWidth = 20.0;
    saved->perspectiveGridHeight = 30.0;
    saved->zAxisHeight = 40.0;
    saved->zAxisStart = -5.0;
    // The current viewport is one of the windows and not the saved view, while the second window
    // shows the saved view by name.
    views->SetCurrentViewportName("Viewport 3");
    views->SetMultipleView(true);
    views->SetIdOfView2("Balcony");
    QVERIFY(ZynProjectXMLParser(QString()).WriteXMLData(&written, path(), false));

    ZynProject read(nullptr);
    // The views must exist before reading: the file gives only the added view and the window
    // assignments, not the standard views.
    read.GetViewManager()->CreateStandardViews();
    readBack(path(), read);
    const ZynProjectSettings* r = read.GetSettings();
    QCOMPARE(r->sizeOfTriangle, 0.25);
    QCOMPARE(r->meshType, 1);
    QCOMPARE(r->opacity, 0.5);
    QCOMPARE(r->SplorAtt, 1);
    QCOMPARE(r->splMaxValue, 120.5f);
    QCOMPARE(r->splRange, 30.0f);
    QCOMPARE(r->appliedSplMax, 120.5);
    QCOMPARE(r->appliedSplRange, 30.0);
    QCOMPARE(r->colorPalette, 3);
    QCOMPARE(r->attenuationRange, 18.0f);
    QCOMPARE(r->SPLMaxValueAuto, false);
    QCOMPARE(r->SPLRangeAuto, false);
    QCOMPARE(r->AttenuationRangeAuto, false);
    QCOMPARE(r->verticalAxisRange, s->verticalAxisRange);
    QCOMPARE(r->verticalAxisResolution, s->verticalAxisResolution);
    QCOMPARE(r->horizontalAxisRange, s->horizontalAxisRange);
    QCOMPARE(r->ifftWindowSize, s->ifftWindowSize);
    QCOMPARE(r->headroomMaxSPL, s->headroomMaxSPL);
    QCOMPARE(r->enableWindowCentering, false);
    QCOMPARE(r->windowCenterRange, 30);
    QCOMPARE(r->voltageConsumed, 0);
    QCOMPARE(r->cameraPoint, (unsigned char)1);
    QCOMPARE(r->geometryRepresentation, 1);
    QCOMPARE(r->objectRepresentation, 0);
    QCOMPARE(r->viewProjection, 0);
    QCOMPARE(r->showAnnotations, true);
    QCOMPARE(r->showLayerColour, false);
    QCOMPARE(r->showCentreLineColour, false);
    QCOMPARE(r->showListeningSurface, false);
    QCOMPARE(r->COGExtentionSetting, 3);
    QCOMPARE(r->backgroundMode, false);
    QCOMPARE(r->atmosCorrResponse, false);
    QVERIFY(r->centreLinesVisible && r->cogLineVisible && r->baseRPmarkerVisible && r->frontRPmarkerVisible
        && r->rearRPmarkerVisible);
    QCOMPARE(r->groundPlaneRow, 2);
    QCOMPARE(r->enableReflectiveProperty, true);
    QCOMPARE(r->groundPlaneVisibility, s->groundPlaneVisibility);
    QCOMPARE(read.GetOctaveRangeIndex(), 2);
    QCOMPARE(read.GetBandwidthIndex(), 3);
    QCOMPARE(read.GetPredictionData()->GetOctaveFraction(), 12);
    QCOMPARE(read.GetFrequencyIndex(), 7);
    QCOMPARE(read.GetPredictionData()->GetFrequency(), 2000.0);
    QCOMPARE(read.GetPredictionData()->GetGroundPlaneNames(), data->GetGroundPlaneNames());
    QCOMPARE(read.GetPredictionData()->GetGroundPlanePositions(), data->GetGroundPlanePositions());
    QCOMPARE(read.GetPredictionData()->GetGroundPlaneRotations(), data->GetGroundPlaneRotations());

    QCOMPARE(layerNames(read), layerNames(written));
    const ZynLayer* readStage = read.GetLayerManager()->GetLayerByName("Stage");
    QVERIFY(readStage);
    // Objects refer to layers by GUID, so a layer has to return with its stored GUID and not a new
    // one.
    QCOMPARE(readStage->GetGUID(), stage->GetGUID());
    QCOMPARE(readStage->IsLocked(), true);
    QCOMPARE(readStage->IsVisible(), false);
    // Blue and alpha are the third and fourth components, 0.3 and 0.4. Together with the inactive
    // red of 0.9 they show that the two colour sets are not exchanged.
    QCOMPARE(readStage->GetColour().GetBlue(), 0.3);
    QCOMPARE(readStage->GetColour().GetAlpha(), 0.4);
    QCOMPARE(readStage->GetInactiveColour().GetRed(), 0.9);
    QCOMPARE(readStage->GetInactiveColour().GetAlpha(), 0.6);
    // Stage was created last, but a layer called Layer 0 is preferred as the current one.
    QCOMPARE(read.GetLayerManager()->GetCurrentLayerName(), std::string("Layer 0"));

    ZynLayerSnapshotManager* readMemories = read.GetLayerManager()->GetSnapshotManager();
    QCOMPARE(readMemories->GetSnapshotCount(), 2);
    QCOMPARE(readMemories->GetCurrentSnapshotName(), QStringLiteral("Layer Memory 0"));
    // The counter ends two above the written one, in step with the two memories that the read
    // created.
    QCOMPARE(readMemories->GetCounter(), memories->GetCounter() + 2);
    for (const QString& name : { QStringLiteral("Layer Memory 0"), QStringLiteral("Show") }) {
        const ZynLayerSnapshot* expected = memories->GetSnapshot(name);
        const ZynLayerSnapshot* got = readMemories->GetSnapshot(name);
        QVERIFY(got);
        // Equal sizes together with each expected key being found mean that the two maps hold the
        // same set of GUIDs. Checking the keys alone would let extra states pass.
        QCOMPARE(got->size(), expected->size());
        for (const auto& entry : *expected) {
            QVERIFY(got->count(entry.first));
            const ZynLayerState& a = *entry.second;
            const ZynLayerState& b = *got->at(entry.first);
            QCOMPARE(b.name, a.name);
            QCOMPARE(b.visible, a.visible);
            QCOMPARE(b.locked, a.locked);
            for (int k = 0; k < 4; ++k)
                QCOMPARE(b.colour[k], a.colour[k]);
        }
    }

    ZynViewManager* readViews = read.GetViewManager();
    ZynViewport* back = readViews->GetViewport("Balcony");
    QVERIFY(back);
    QCOMPARE(back->standard, false);
    QCOMPARE(back->viewType, 3);
    // A saved view has a glyph after reading, unlike one that is marked as standard.
    QVERIFY(back->GetGlyph());
    QCOMPARE(back->camera[0], 1.5f);
    QCOMPARE(back->cameraUp[2], -1.0f);
    QCOMPARE(back->focalPoint[1], 2.25f);
    QCOMPARE(back->parallelScale, 12.5);
    QCOMPARE(back->azimuth, 33.5);
    QCOMPARE(back->zoomRatio, 4.0);
    QCOMPARE(back->cameraPosition[2], 9.0f);
    QCOMPARE(back->yAxisColour, saved->yAxisColour);
    // The x axis and grid colours were never set in the test, so these comparisons cover the
    // values that a view is created with.
    QCOMPARE(back->xAxisColour, saved->xAxisColour);
    QCOMPARE(back->perspective, true);
    QCOMPARE(back->viewportMinimum[0], 0.5);
    QCOMPARE(back->viewportMaximum[1], 1.0);
    QCOMPARE(back->centralAxesScale[1], 2.0);
    QCOMPARE(back->viewUp[0], 0.5f);
    QCOMPARE(back->inactiveLayerColour, saved->inactiveLayerColour);
    QCOMPARE(back->referencePlaneOrigin[2], -3.0f);
    QCOMPARE(back->referencePlaneNormal[2], 1.0f);
    QCOMPARE(back->gridCellWidth, 2.5);
    QCOMPARE(back->gridCellHeight, 0.5);
    QCOMPARE(back->primitiveSize, 3.0f);
    QCOMPARE(back->gridColour, saved->gridColour);
    QCOMPARE(back->gridXAxisColour, saved->gridXAxisColour);
    QCOMPARE(back->perspectiveGridPosition[0], -10.0);
    QCOMPARE(back->perspectiveGridWidth, 20.0);
    QCOMPARE(back->perspectiveGridHeight, 30.0);
    QCOMPARE(back->zAxisHeight, 40.0);
    QCOMPARE(back->zAxisStart, -5.0);
    QCOMPARE(readViews->GetCurrentViewportName(), QStringLiteral("Viewport 3"));
    QCOMPARE(readViews->IsMultipleView(), true);
    QCOMPARE(readViews->GetIdOfView2(), QStringLiteral("Balcony"));
}

void TestProjectSettingsFile::groundPlanes()
{
    // The position leaves are numbered from 1 across all planes, so groundPlanePosition2 is the y
    // of the first plane. Two names and three visibilities are left out on purpose.
    writeText(path(),
        "<TARVEK3D><groundPlane><groundPlaneName1>A</groundPlaneName1><groundPlaneName2>B</groundPlaneName2>"
        "<groundPlanePosition2>7.5</groundPlanePosition2><groundPlaneVisibility3>true</"
        "groundPlaneVisibility3>"
        "</groundPlane></TARVEK3D>");
    ZynProject project(nullptr);
    readBack(path(), project);
    const ZynSplPredictionData* data = project.GetPredictionData();
    // Missing names are filled in with their own number, so the list always has four entries.
    QCOMPARE(data->GetGroundPlaneNames(), QStringList({ "A", "B", "Ground Plane 3", "Ground Plane 4" }));
    const QList<double> positions = data->GetGroundPlanePositions();
    QCOMPARE(positions.size(), 12);
    // Leaf 2 maps to list index 1, giving 0, 7.5, 0 for the first plane; absent numbers read as 0.
    QCOMPARE(positions.mid(0, 3), QList<double>({ 0.0, 7.5, 0.0 }));
    QCOMPARE(data->GetGroundPlaneRotations(), QVector<double>(12, 0.0).toList());
    // Leaf 3 sets index 2, and the planes without a visibility leaf are hidden.
    QCOMPARE(project.GetSettings()->groundPlaneVisibility, QList<bool>({ false, false, true, false }));

    // A list shorter than four is written with the entries of a new project.
    project.GetSettings()->groundPlaneVisibility = { true };
    QVERIFY(ZynProjectXMLParser(QString()).WriteXMLData(&project, path(), false));
    const QDomDocument document = readDocument(path());
    QCOMPARE(keyOf(document, "groundPlane", "groundPlaneName4"), QStringLiteral("Ground Plane 4"));
    QCOMPARE(keyOf(document, "groundPlane", "groundPlanePosition2"), QStringLiteral("7.5"));
    // Four planes with three angles each make rotation 12 the last leaf.
    QCOMPARE(keyOf(document, "groundPlane", "groundPlaneRotation12"), QStringLiteral("0"));
    QCOMPARE(keyOf(document, "groundPlane", "groundPlaneVisibility1"), QStringLiteral("true"));
    QCOMPARE(keyOf(document, "groundPlane", "groundPlaneVisibility4"), QStringLiteral("false"));
}

void TestProjectSettingsFile::layers_data()
{
    QTest::addColumn<QByteArray>("layers");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("withoutLayer");
    QTest::addColumn<QString>("current");
    // Both nameless layers end up as the single Unnamed Layer, so three elements give two layers.
    // That name is also reported for objects that carry no layer.
    QTest::newRow("two empty names") << layerXml("Layer 0") + layerXml("") + layerXml("")
                                     << QStringList { "Layer 0", "Unnamed Layer" } << "Unnamed Layer"
                                     << "Layer 0";
    // The nameless layer comes first, yet it gets the numbered name because a later layer holds
    // Unnamed Layer. The names in the file therefore have to be known before a substitute is
    // chosen.
    QTest::newRow("file uses Unnamed Layer")
        << layerXml("") + layerXml("Unnamed Layer") + layerXml("Layer 0")
        << QStringList { "Unnamed Layer 1", "Unnamed Layer", "Layer 0" } << "Unnamed Layer 1"
        << "Layer 0";
    // Without a nameless layer there is no substitute name to report, and without a Layer 0 the
    // last layer read becomes current.
    QTest::newRow("no Layer 0") << layerXml("Seats") + layerXml("Roof") << QStringList { "Seats", "Roof" }
                                << ""
                                << "Roof";
}

void TestProjectSettingsFile::layers()
{
    QFETCH(QByteArray, layers);
    QFETCH(QStringList, names);
    QFETCH(QString, withoutLayer);
    QFETCH(QString, current);
    writeText(path(), "<TARVEK3D><layers>" + layers + "</layers></TARVEK3D>");
    ZynProject project(nullptr);
    const ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    QCOMPARE(layerNames(project), names);
    QCOMPARE(load.nameForObjectsWithoutLayer, withoutLayer);
    // There is one specification for each layer created, not for each element: the row with two
    // nameless layers has three elements but two specifications.
    QCOMPARE(load.layerSpecs.size(), names.size());
    QCOMPARE(QString::fromStdString(project.GetLayerManager()->GetCurrentLayerName()), current);
}

// Layers of drawings open their model from the working folder by bare name only.
void TestProjectSettingsFile::drawingLayers()
{
    FakeMessageHandler messages;
    ZynProject project(nullptr);
    // The project's temporary folder is where drawings are looked up, so the file can be placed
    // there only once the project exists. The content is a DXF that has an end marker and no
    // geometry.
    writeText(QDir(project.GetTemporaryFolder()).filePath("plan.dxf"), "0\nEOF\n");
    writeText(path(),
        "<TARVEK3D><layers>" + layerXml("Layer 0", "<locked>true</locked><colorIndex>12</colorIndex>")
            + layerXml("Plan (DXF)",
                "<layerGUID>{d}</layerGUID><dxfFileName>plan.dxf</dxfFileName><dxfUnits>Feet</dxfUnits>"
                "<dxfExtentFlag>1</dxfExtentFlag><DXFSubLayers><NumberOfSublayers>0</NumberOfSublayers>"
                "<DXFSubLayer><dxfSublayerName>walls</dxfSublayerName></DXFSubLayer></DXFSubLayers>")
            + layerXml("Model SKP DXF",
                "<layerGUID>{s}</layerGUID><skpFileName>model.skp</skpFileName><skpExtentFlag>true</"
                "skpExtentFlag>")
            + "</layers></TARVEK3D>");
    writeText(QDir(project.GetTemporaryFolder()).filePath("model.skp"), "skp");
    // The current DXF unit starts as metres so that the feet found after the read must come from
    // the layer's dxfUnits.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, ZYN_METERS);
    const ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    QCOMPARE(layerNames(project), QStringList({ "Layer 0", "Plan (DXF)", "Model SKP DXF" }));
    // "SKP" wins over "DXF"; "true" and "1" are both set extent flags.
    QVERIFY(project.GetLayerManager()->GetLayerByName("Model SKP DXF")->IsSKPLayer());
    bool skpFlag = false;
    project.GetSKPModelFlag(skpFlag);
    // The SKP flag was written as the word true and the DXF flag as 1, so these checks cover both
    // spellings.
    QVERIFY(skpFlag);
    // Of the three layers only Layer 0 counts here.
    QCOMPARE(load.layerSpecs.size(), 1); // model layers are not handed to the part readers
    const ZynLayer* plan = project.GetLayerManager()->GetLayerByName("Plan (DXF)");
    QVERIFY(plan && plan->IsDXFLayer());
    // The drawing layer has no locked element, and a missing one means unlocked.
    QCOMPARE(plan->IsLocked(), false);
    QVERIFY(project.GetDXFModel() && project.GetDXFModel()->GetExtentFlag());
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DXF_DISTANCE), int(ZYN_FEET));
    QCOMPARE(project.GetSettings()->dxfUnits, int(ZYN_FEET));
    QCOMPARE(project.GetLayerManager()->GetLayerByName("Layer 0")->IsLocked(), true);
    QVERIFY(project.GetLayerManager()->GetLayerByName("Layer 0")->GetColourIndex() != 12); // not read
    // The written layer carries its drawing block.
    QVERIFY(ZynProjectXMLParser(QString()).WriteXMLData(&project, path(), false));
    const QDomDocument document = readDocument(path());
    // The drawing is the second layer in the file; the first is kept reachable as its previous
    // sibling.
    const QDomElement written = document.documentElement()
                                    .firstChildElement("layers")
                                    .firstChildElement("layer")
                                    .nextSiblingElement("layer");
    QCOMPARE(written.firstChildElement("dxfFileName").text(), QStringLiteral("plan.dxf"));
    QCOMPARE(written.firstChildElement("dxfUnits").text(), QStringLiteral("Feet"));
    QCOMPARE(written.firstChildElement("dxfExtentFlag").text(), QStringLiteral("true"));
    // Stored before the sound DXF rules (no key): drawn, and kept, as then.
    QVERIFY(project.GetDXFModel()->IsLegacyRules());
    QCOMPARE(written.firstChildElement("dxfGeometryRules").text(), QStringLiteral("1"));
    QVERIFY(written.firstChildElement("DXFSubLayers").isNull()); // no sub-layer states

    // A drawing stored with the sound rules opens with them.
    {
        // A second project has its own temporary folder, so the drawing has to be placed again.
        // The block ends the project's life before the next part starts.
        ZynProject sound(nullptr);
        writeText(QDir(sound.GetTemporaryFolder()).filePath("plan.dxf"), "0\nEOF\n");
        writeText(path(),
            "<TARVEK3D><layers>"
                + layerXml(
                    "Plan (DXF)", "<dxfFileName>plan.dxf</dxfFileName><dxfGeometryRules>2</dxfGeometryRules>")
                + "</layers></TARVEK3D>");
        ZynProjectXMLParser(QString()).ReadXMLData(&sound, path());
        QVERIFY(sound.GetDXFModel() && !sound.GetDXFModel()->IsLegacyRules());
        QVERIFY(ZynProjectXMLParser(QString()).WriteXMLData(&sound, path(), false));
        // The rules chosen at reading are written back unchanged: 2 stays 2 here, while a drawing
        // without the key was written as 1 above.
        QCOMPARE(readDocument(path())
                     .documentElement()
                     .firstChildElement("layers")
                     .firstChildElement("layer")
                     .firstChildElement("dxfGeometryRules")
                     .text(),
            QStringLiteral("2"));
    }
    QVERIFY(written.previousSiblingElement("layer").firstChildElement("dxfFileName").isNull());

    // A name that is not a bare file name of the working folder opens nothing.
    const int refusals = countInLog("is not a file of the project folder");
    // The drawing of that name is put into the working folder as well, so the refusal must come
    // from the path in the name and not from a missing file.
    writeText(path(),
        "<TARVEK3D><layers>" + layerXml("Other DXF", "<dxfFileName>../plan.dxf</dxfFileName>")
            + "</layers></TARVEK3D>");
    ZynProject other(nullptr);
    writeText(QDir(other.GetTemporaryFolder()).filePath("plan.dxf"), "0\nEOF\n");
    ZynProjectXMLParser(QString()).ReadXMLData(&other, path());
    // A refused name loses its layer too when the project has no drawing yet; the layer is not
    // kept as an ordinary one.
    QVERIFY(layerNames(other).isEmpty());
    QVERIFY(!other.GetDXFModel());
    // The count is compared with the one taken before the read, since earlier tests may have
    // logged the same text. A negative count means there is nothing to compare, so the check is
    // left out.
    if (refusals >= 0)
        QCOMPARE(countInLog("is not a file of the project folder"), refusals + 1);
}

// A drawing stored in millimetres reopens 40 m long while Meters is the
// current DXF unit: its geometry is read in the project's unit.
void TestProjectSettingsFile::drawingReopensInItsUnit()
{
    FakeMessageHandler messages;
    ZynProject project(nullptr);
    // DXF text alternates group codes and values: 8 is the layer name, 10, 20 and 30 are the start
    // point, 11, 21 and 31 the end point. The line runs from the origin to 40000, 25000 on layer
    // 0.
    writeText(QDir(project.GetTemporaryFolder()).filePath("plan.dxf"),
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n40000\n21\n25000\n31\n0\n"
        "0\nENDSEC\n0\nEOF\n");
    writeText(path(),
        "<TARVEK3D><layers>"
            + layerXml("Plan (DXF)",
                "<dxfFileName>plan.dxf</dxfFileName><dxfUnits>Millimeters</dxfUnits>"
                "<dxfGeometryRules>2</dxfGeometryRules>")
            + "</layers></TARVEK3D>");
    // Deliberately not the drawing's unit: if the geometry were converted with this one, the line
    // would be 40000 m long.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, ZYN_METERS);
    ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    ZynDXFModel* model = project.GetDXFModel();
    QVERIFY(model && model->WasRead());
    const auto layer = model->GetModelData().layers.find("0");
    QVERIFY(layer != model->GetModelData().layers.end() && layer->second);
    // The line starts at the origin and extends in the positive direction, so the upper x and y
    // bounds alone give its size, and starting from 0 does no harm.
    double bounds[6] = { 0, 0, 0, 0, 0, 0 };
    for (const auto& kind : layer->second->kinds) {
        // Kinds without points are skipped, because an empty data set has no meaningful bounds.
        if (kind.second && kind.second->GetNumberOfPoints() > 0) {
            double box[6];
            kind.second->GetBounds(box);
            bounds[1] = std::max(bounds[1], box[1]);
            bounds[3] = std::max(bounds[3], box[3]);
        }
    }
    // 40000 mm and 25000 mm have to arrive as 40 m and 25 m. The message prints both numbers, as
    // the condition alone would not tell which one is off.
    QVERIFY2(std::abs(bounds[1] - 40.0) < 1e-3 && std::abs(bounds[3] - 25.0) < 1e-3,
        qPrintable(QString::number(bounds[1]) + " " + QString::number(bounds[3])));
    QCOMPARE(project.GetSettings()->dxfUnits, int(ZYN_MILLIMETERS));
    // init() does not reset the DXF unit, and the read has set it to millimetres.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, ZYN_METERS);
}

// Only the layer that opens the project's drawing sets its file name, unit
// and extent flag: a user layer whose name holds "DXF" or "SKP" (no file
// name), a second drawing or a refused name leave them alone, so the next
// save still writes the drawing.
void TestProjectSettingsFile::layersNamedLikeDrawingsKeepTheDrawing()
{
    FakeMessageHandler messages;
    ZynProject project(nullptr);
    const QDir folder(project.GetTemporaryFolder());
    writeText(folder.filePath("plan.dxf"), "0\nEOF\n");
    writeText(folder.filePath("other.dxf"), "0\nEOF\n");
    writeText(folder.filePath("model.skp"), "skp");
    // The order matters: both real drawings come first, so the layers named like drawings and the
    // second DXF are met when the project already has its models.
    writeText(path(),
        "<TARVEK3D><layers>" + layerXml("Layer 0")
            + layerXml("Plan (DXF)",
                "<layerGUID>{p}</layerGUID><dxfFileName>plan.dxf</dxfFileName><dxfUnits>Feet</"
                "dxfUnits><dxfExtentFlag>true</"
                "dxfExtentFlag>")
            + layerXml("Model (SKP)",
                "<layerGUID>{m}</layerGUID><skpFileName>model.skp</skpFileName><skpExtentFlag>true</"
                "skpExtentFlag>")
            + layerXml("DXF notes", "<locked>true</locked>") + layerXml("SKP notes")
            + layerXml("Other DXF",
                "<dxfFileName>other.dxf</dxfFileName><dxfUnits>Inches</dxfUnits><dxfExtentFlag>false</"
                "dxfExtentFlag>")
            + "</layers></TARVEK3D>");
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, ZYN_METERS);
    const ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    ZynLayerManager* layers = project.GetLayerManager();
    QCOMPARE(layerNames(project),
        QStringList({ "Layer 0", "Plan (DXF)", "Model (SKP)", "DXF notes", "SKP notes", "Other DXF" }));
    // The named-alike layers and the second drawing are ordinary layers, read whole.
    for (const char* name : { "DXF notes", "SKP notes", "Other DXF" }) {
        const ZynLayer* layer = layers->GetLayerByName(name);
        // The kind of a layer follows from whether it opened a drawing, not from its name.
        QVERIFY2(layer && !layer->IsDXFLayer() && !layer->IsSKPLayer(), name);
    }
    QVERIFY(layers->GetLayerByName("DXF notes")->IsLocked());
    // The four are Layer 0, the two notes layers and Other DXF; the two layers that opened a
    // drawing are not counted.
    QCOMPARE(load.layerSpecs.size(), 4);
    QCOMPARE(project.GetDXFFileName(), QStringLiteral("plan.dxf"));
    QCOMPARE(project.GetSKPFileName(), QStringLiteral("model.skp"));
    // Feet belongs to plan.dxf. Inches here would mean that the second drawing had overwritten the
    // unit, and a false extent flag below would mean the same.
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DXF_DISTANCE), int(ZYN_FEET));
    QCOMPARE(project.GetSettings()->dxfUnits, int(ZYN_FEET));
    QVERIFY(project.GetDXFModel()->GetExtentFlag());
    bool skpFlag = false;
    project.GetSKPModelFlag(skpFlag);
    QVERIFY(skpFlag);
    // No "not loaded" warning for "SKP notes"; only this build's refusal to
    // read the model's content.
    QCOMPARE(messages.texts(), QStringList { "Could not load the Sketchup Model." });

    // A refused name is never stored as the project's drawing.
    QVERIFY(!project.OpenDXFModel("../plan.dxf", 0, ZynLayerDescription()));
    QCOMPARE(project.GetDXFFileName(), QStringLiteral("plan.dxf"));
    QVERIFY(!project.OpenSKPModel("../model.skp", false, ZynLayerDescription()));
    QCOMPARE(project.GetSKPFileName(), QStringLiteral("model.skp"));

    // Saving and reopening shows the effect that matters: the file still names both drawings. The
    // reopened project needs its own copies of them in its own folder.
    QVERIFY(ZynProjectXMLParser(QString()).WriteXMLData(&project, path(), false));
    ZynProject reopened(nullptr);
    const QDir reopenedFolder(reopened.GetTemporaryFolder());
    writeText(reopenedFolder.filePath("plan.dxf"), "0\nEOF\n");
    writeText(reopenedFolder.filePath("model.skp"), "skp");
    // Feet is still current from the first read, so it is replaced here to keep it from hiding a
    // unit missing in the file.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, ZYN_METERS);
    ZynProjectXMLParser(QString()).ReadXMLData(&reopened, path());
    QVERIFY(reopened.GetDXFModel() && reopened.GetDXFModel()->GetExtentFlag());
    QVERIFY(reopened.GetSKPModel());
    QCOMPARE(reopened.GetDXFFileName(), QStringLiteral("plan.dxf"));
    QCOMPARE(reopened.GetSettings()->dxfUnits, int(ZYN_FEET));
}

void TestProjectSettingsFile::snapshots()
{
    ZynProject project(nullptr);
    ZynLayerSnapshotManager* memories = project.GetLayerManager()->GetSnapshotManager();
    QVERIFY(memories->CreateSnapshot("M"));
    memories->SetCurrentSnapshot("M");
    // Added in the order Second, First, but the file is expected to list them by GUID, with {1} at
    // index 0.
    memories->AddLayerState(state("Second", "{2}", true, false, 0.5));
    memories->AddLayerState(state("First", "{1}", false, true, 0.5));
    QVERIFY(ZynProjectXMLParser(QString()).WriteXMLData(&project, path(), false));
    const QDomElement snapshot = readDocument(path())
                                     .documentElement()
                                     .firstChildElement("layerSnapshots")
                                     .firstChildElement("Snapshot");
    QCOMPARE(snapshot.firstChildElement("NumberofLayers").text(), QStringLiteral("2"));
    QCOMPARE(snapshot.firstChildElement("LayerSnapshotuID0").text(), QStringLiteral("{1}"));
    QCOMPARE(snapshot.firstChildElement("LayerSnapshotName1").text(), QStringLiteral("Second"));
    // Snapshot flags are stored as 0 and 1, unlike the words true and false used for other flags.
    // First is hidden and locked, hence 0 and 1.
    QCOMPARE(snapshot.firstChildElement("LayerSnapshotVisible0").text(), QStringLiteral("0"));
    QCOMPARE(snapshot.firstChildElement("LayerSnapshotLocked0").text(), QStringLiteral("1"));

    // A drawing state keeps its sub-layers' colour codes through the memory and the file.
    ZynLayerState drawing = state("Plan DXF", "{3}", true, false, 0.5);
    drawing.dxfSubLayers["walls"] = ZynDxfLayerState { false, false, 5 };
    memories->AddLayerState(drawing);
    // Checked in memory before saving, so a lost colour code can be traced either to the snapshot
    // or to the file.
    QCOMPARE(memories->GetSnapshot("M")->at("{3}")->dxfSubLayers.at("walls").colourCode, 5);
    QVERIFY(ZynProjectXMLParser(QString()).WriteXMLData(&project, path(), false));
    ZynProject reread(nullptr);
    readBack(path(), reread);
    const ZynLayerSnapshot* m = reread.GetLayerManager()->GetSnapshotManager()->GetSnapshot("M");
    // QVERIFY returns from the test on failure, which keeps the lookup below from throwing on a
    // missing key.
    QVERIFY(m && m->count("{3}"));
    const ZynDxfLayerState walls = m->at("{3}")->dxfSubLayers.at("walls");
    QCOMPARE(walls.colourCode, 5);
    QCOMPARE(walls.visible, false);

    // Count 3 with leaves of two states; a DXF state whose count is 0; a count
    // far beyond the leaves.
    writeText(path(),
        "<TARVEK3D><layerSnapshots><CurrentLayerSnapShotName>B</CurrentLayerSnapShotName>"
        "<Snapshot><SnapshotName>A</SnapshotName><NumberofLayers>3</NumberofLayers>"
        "<LayerSnapshotName0>Plan DXF</LayerSnapshotName0><LayerSnapshotuID0>{x}</LayerSnapshotuID0>"
        "<LayerSnapshotVisible0>7</LayerSnapshotVisible0>"
        "<LayerSnapshotName1>Seats</LayerSnapshotName1><LayerSnapshotuID1>{y}</LayerSnapshotuID1>"
        "<DXFSubLayersSnapshot><NumberOfSublayersSnapshot>0</NumberOfSublayersSnapshot>"
        "<DXFSubLayerSnapshot><dxfSublayerName>walls</dxfSublayerName></DXFSubLayerSnapshot>"
        "</DXFSubLayersSnapshot></Snapshot>"
        "<Snapshot><SnapshotName>B</SnapshotName><NumberofLayers>2000000000</NumberofLayers>"
        "<LayerSnapshotName0>Only</LayerSnapshotName0><LayerSnapshotuID0>{z}</LayerSnapshotuID0>"
        "</Snapshot></layerSnapshots></TARVEK3D>");
    ZynProject read(nullptr);
    readBack(path(), read);
    ZynLayerSnapshotManager* readMemories = read.GetLayerManager()->GetSnapshotManager();
    QCOMPARE(readMemories->GetCurrentSnapshotName(), QStringLiteral("B"));
    const ZynLayerSnapshot* a = readMemories->GetSnapshot("A");
    QVERIFY(a);
    // The announced count is honoured although leaves exist for only two states; the third becomes
    // an empty state under the empty GUID.
    QCOMPARE(int(a->size()), 3);
    const ZynLayerState& empty = *a->at(QString());
    QVERIFY(empty.name.isEmpty());
    // An empty state has the colour of a newly made one, not black.
    QCOMPARE(empty.colour[0], 0.4);
    QCOMPARE(empty.colour[3], 1.0);
    const ZynLayerState& plan = *a->at("{x}");
    // Any non-zero number counts as visible, here 7, while the state without a visibility leaf
    // reads as hidden.
    QCOMPARE(plan.visible, true);
    // The sub-layer count of 0 decides, so the walls element in the block is ignored.
    QVERIFY(plan.dxfSubLayers.empty());
    QCOMPARE(a->at("{y}")->visible, false);
    // At most one state per child element: the leaves of one state, then one empty state.
    QCOMPARE(int(readMemories->GetSnapshot("B")->size()), 2);
}

void TestProjectSettingsFile::viewpoints()
{
    ZynProject project(nullptr);
    ZynViewManager* views = project.GetViewManager();
    views->CreateStandardViews();
    QVERIFY(ZynProjectXMLParser(QString()).WriteXMLData(&project, path(), false));
    QDomElement group = readDocument(path()).documentElement().firstChildElement("viewPoints");
    QStringList leaves;
    for (QDomElement e = group.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        leaves << e.tagName();
    // Standard views are not saved: with nothing else in the project, the group holds the window
    // settings and no viewPoint element.
    QCOMPARE(leaves,
        QStringList(
            { "currentViewPort", "isMultipleView", "IdOfView1", "IdOfView2", "IdOfView3", "IdOfView4" }));

    ZynViewport* renamed = views->CreateViewport(1, "Old name", false, false);
    QCOMPARE(views->RenameViewport(renamed->id, "New name"), 1);
    renamed->zAxisColour = QColor(0x33, 0x66, 0x99); // ARGB 0xFF336699
    QVERIFY(ZynProjectXMLParser(QString()).WriteXMLData(&project, path(), false));
    group = readDocument(path()).documentElement().firstChildElement("viewPoints");
    // Colours are stored as one unsigned decimal number in ARGB order: 0xFF336699 is 4281558681. A
    // signed conversion would give a negative text.
    QCOMPARE(group.firstChildElement("viewPoint").firstChildElement("zAxesColor").text(),
        QString::number(0xFF336699u));
    // Renaming changes the name but not the identifier, which stays the name given at creation.
    QCOMPARE(group.firstChildElement("viewPoint").firstChildElement("cameraViewId").text(),
        QStringLiteral("Old name"));

    ZynProject read(nullptr);
    read.GetViewManager()->CreateStandardViews();
    // The window of this project already shows a view of its own, and reading a file made from
    // another project must leave that assignment in place.
    read.GetViewManager()->CreateViewport(0, "Shown", false, false);
    read.GetViewManager()->SetIdOfView2("Shown");
    readBack(path(), read);
    ZynViewport* back = read.GetViewManager()->GetViewport("New name");
    QVERIFY(back);
    QCOMPARE(back->name, QStringLiteral("New name"));
    QCOMPARE(back->zAxisColour, QColor(0x33, 0x66, 0x99));
    QCOMPARE(read.GetViewManager()->GetIdOfView2(), QStringLiteral("Shown"));

    // Three ways to classify a view are mixed here: one marked standard, one marked unsaved, and
    // one whose name looks unsaved although its flag says otherwise. The current viewport is left
    // out.
    writeText(path(),
        "<TARVEK3D><viewPoints><IdOfView1>Front View</IdOfView1>"
        "<viewPoint><cameraViewName>Marked</cameraViewName><isStandardView>true</isStandardView></viewPoint>"
        "<viewPoint><cameraViewName>Unsaved View 3</cameraViewName><isStandardView>false</isStandardView>"
        "<isUnsavedView>true</isUnsavedView></viewPoint>"
        "<viewPoint><cameraViewName>Unsaved View 4</cameraViewName><isStandardView>false</isStandardView>"
        "<isUnsavedView>false</isUnsavedView><cameraX>nan</cameraX></viewPoint>"
        "</viewPoints></TARVEK3D>");
    ZynProject other(nullptr);
    other.GetViewManager()->CreateStandardViews();
    other.GetViewManager()->SetCurrentViewportName("Viewport 2");
    readBack(path(), other);
    ZynViewManager* otherViews = other.GetViewManager();
    // A view marked standard is created but gets no glyph.
    QVERIFY(otherViews->GetViewport("Marked") && !otherViews->GetViewport("Marked")->GetGlyph());
    ZynViewport* unsaved3 = otherViews->GetViewport("Unsaved View 3");
    QVERIFY(unsaved3);
    QCOMPARE(otherViews->GetUnsavedView(2), unsaved3); // window 3
    ZynViewport* saved4 = otherViews->GetViewport("Unsaved View 4");
    // The flag outweighs the name: Unsaved View 4 is an ordinary saved view with a glyph and does
    // not become the unsaved view of window 4, which has index 3.
    QVERIFY(saved4 && saved4->GetGlyph());
    QVERIFY(otherViews->GetUnsavedView(3) != saved4);
    QCOMPARE(saved4->camera[0], ZynViewport(0, "x").camera[0]); // not a number: kept
    QCOMPARE(otherViews->GetIdOfView1(), QStringLiteral("Front View"));
    QCOMPARE(otherViews->GetCurrentViewportName(), QString()); // absent: empty
}

void TestProjectSettingsFile::microphonesAndDevices()
{
    // Both microphones are declared before the project and so outlive it, however the project
    // refers to them.
    ZynMicrophone b(QStringLiteral("B"));
    b.x = 1.0;
    b.y = 2.0;
    b.z = 3.0;
    ZynMicrophone a(QStringLiteral("A"));
    a.x = -1.5;
    ZynProject project(nullptr);
    ZynLayer* layer = project.GetLayerManager()->CreateLayer(ZynLayerDescription(), std::string());
    QVERIFY(layer);
    // The GUID exists only once the layer has been made, and it must be set before the microphone
    // is inserted so that the layer can be found on writing.
    b.layerId = layer->GetGUID();
    project.InsertMicrophone(&b);
    project.InsertMicrophone(&a);
    ZynProcessorConfiguration processor;
    processor.processorAddressIndex = 3;
    processor.processorType = "Q-Amp";
    processor.channels.append(ZynProcessorChannel { 2, 1, "L", "M1", "Left" });
    project.SetProcessorConfigurations({ processor });
    QVERIFY(ZynProjectXMLParser(QString()).WriteXMLData(&project, path(), false));
    const QDomElement root = readDocument(path()).documentElement();
    const QDomElement numbered = root.firstChildElement("microphone");
    // B was inserted first, yet A comes first in the file: the order follows the name. The
    // numbered elements start at 1.
    QCOMPARE(numbered.firstChildElement("microphone1").firstChildElement("microphoneLabel").text(), "A");
    QCOMPARE(numbered.firstChildElement("microphone2").firstChildElement("microphoneLabel").text(), "B");
    // This group gives the layer as its index, whereas the microphones group further down gives
    // the layer's name.
    QCOMPARE(numbered.firstChildElement("microphone2").firstChildElement("layer").text(),
        QString::number(layer->GetIndexValue()));
    const QDomElement listed = root.firstChildElement("microphones").firstChildElement("microphone");
    QCOMPARE(listed.firstChildElement("microphoneName").text(), "A");
    QCOMPARE(listed.firstChildElement("x").text(), "-1.5");
    QCOMPARE(listed.nextSiblingElement("microphone").firstChildElement("microphoneName").text(), "B");
    QCOMPARE(listed.nextSiblingElement("microphone").firstChildElement("microphoneLayer").text(), "Layer 0");
    QCOMPARE(root.firstChildElement("activeLayerName").text(), "Layer 0");
    const QDomElement device = root.firstChildElement("deviceConfiguration");
    // The group is present even though the project has no microphone configurations.
    QVERIFY(!device.firstChildElement("microphoneConfigurations").isNull());
    const QDomElement configuration
        = device.firstChildElement("processorConfigurations").firstChildElement("processorConfiguration");
    QCOMPARE(configuration.firstChildElement("processorAddressIndex").text(), "3");
    // The type is the last element, after the channels, so the position is part of what is
    // checked.
    QCOMPARE(configuration.lastChildElement().tagName(), "processorType");
    QCOMPARE(configuration.firstChildElement("processorChannels")
                 .firstChildElement("processorChannel")
                 .firstChildElement("location")
                 .text(),
        "Left");

    // Written for other programs only: reading them changes nothing.
    ZynProject read(nullptr);
    readBack(path(), read);
    QVERIFY(read.GetMicrophoneMap().isEmpty());
    QVERIFY(read.GetProcessorConfigurations().isEmpty());
    QVERIFY(read.GetMicrophoneConfigurations().isEmpty());
}

void TestProjectSettingsFile::quenorFilters()
{
    // The first filter mixes usable and unusable values, and the second is empty, to show that one
    // entry does not influence the other.
    writeText(path(),
        "<TARVEK3D><quenorFilters><quenorFilter><processorChannelIndex>300</processorChannelIndex>"
        "<processorAddressIndex>2</processorAddressIndex><muted>true</muted><gain>-3.5</gain><delay>inf</"
        "delay>"
        "<settings><lq28><enabled>true</enabled></lq28></settings>"
        "<parametricFilter><gain>2</gain><bandwidth>0.5</bandwidth><centerFrequency>100</centerFrequency>"
        "<enabled>true</enabled></parametricFilter>"
        "<parametricFilter><gain>-4</gain><centerFrequency>2000</centerFrequency></parametricFilter>"
        "</quenorFilter><quenorFilter/></quenorFilters></TARVEK3D>");
    ZynProject project(nullptr);
    readBack(path(), project);
    const QList<ZynQuenorFilter> filters = project.GetQuenorFilters();
    QCOMPARE(filters.size(), 2);
    // The index is held in eight bits, so 300 wraps to 300 - 256 = 44. The cast to int makes
    // QCOMPARE print a number instead of a character.
    QCOMPARE(int(filters[0].processorChannelIndex), 44);
    QCOMPARE(int(filters[0].processorAddressIndex), 2);
    QCOMPARE(filters[0].muted, true);
    QCOMPARE(filters[0].gain, -3.5f);
    // An infinite delay is refused and reads as 0, while the valid gain beside it is kept.
    QCOMPARE(filters[0].delay, 0.0f);
    // The equaliser's own switch comes from the nested settings element and is separate from the
    // enabled flag of each band.
    QCOMPARE(filters[0].equaliser.enabled, true);
    QCOMPARE(filters[0].equaliser.bands.size(), 2);
    // Bands keep the order of the file, so the 100 Hz band is first and the band with gain -4
    // second.
    QCOMPARE(filters[0].equaliser.bands[0].centerFrequency, 100.0f);
    QCOMPARE(filters[0].equaliser.bands[0].enabled, true);
    QCOMPARE(filters[0].equaliser.bands[1].gain, -4.0f);
    // An empty element still counts as a filter, with the equaliser off and without bands.
    QCOMPARE(filters[1].equaliser.enabled, false);
    QVERIFY(filters[1].equaliser.bands.isEmpty());

    // Without the group the list stays empty; no placeholder filter is made.
    writeText(path(), "<TARVEK3D/>");
    ZynProject none(nullptr);
    readBack(path(), none);
    QVERIFY(none.GetQuenorFilters().isEmpty());
}

// As the test class is declared in this .cpp, its generated moc code must be included after the
// class definition.
QTEST_MAIN(TestProjectSettingsFile)
#include "tst_settings.moc"
