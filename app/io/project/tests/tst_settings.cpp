#include "io/project/ZynProjectXMLParser.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void setUnits(
    const QString& distance, const QString& temperature, const QString& pressure, const QString& weight)
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, distance);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_TEMPERATURE, temperature);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_PRESSURE, pressure);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, weight);
}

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
    return document.documentElement().firstChildElement(group).firstChildElement(key).text();
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

double limit(int index)
{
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
    void fullDeviceFailsTheWrite();

private:
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("project.xml")); }
};

void TestProjectSettingsFile::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestProjectSettingsFile::init()
{
    setUnits("Meters", "Celcius", "Millibars", "Kilograms");
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("PUBLIC"));
}

void TestProjectSettingsFile::roundTrip()
{
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    ZynProject written(nullptr); // takes the application's units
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
    p->projectTitle = "Arena <tour> & \"more\"";
    p->venue = "Hall 7";
    p->designer = "Desk";
    p->date = "2024-05-06";
    p->notes = "line one\nline two";
    p->creationTime = "Mon Jan 1 10:00:00 2024";
    p->creationVersion = "1.0.0";
    QVERIFY(ZynProjectXMLParser(QStringLiteral("Named")).WriteXMLData(&written, path(), false));
    QCOMPARE(written.GetProjectName(), QStringLiteral("Named"));
    const QDomDocument document = readDocument(path());
    QCOMPARE(keyOf(document, "projectProperties", "lastSaveTime"), p->lastSaveTime);
    QCOMPARE(keyOf(document, "projectProperties", "lastSaveVersion"), p->lastSaveVersion);
    QCOMPARE(keyOf(document, "projectProperties", "lastSaveVersion"),
        ZynUISettings::GetInstance()->GetDetailedVersionString());
    QVERIFY(QDateTime::fromString(p->lastSaveTime, Qt::TextDate).isValid());
    QCOMPARE(keyOf(document, "projectProperties", "templateFlag"), QStringLiteral("2"));

    ZynProject read(nullptr);
    setUnits("Meters", "Celcius", "Millibars", "Kilograms");
    const ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadXMLData(&read, path());
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_CENTIMETERS));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_TEMPERATURE), int(ZYN_KELVIN));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_PRESSURE), int(ZYN_PASCALS));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_WEIGHT), int(ZYN_POUNDS));
    QCOMPARE(load.distanceFactor, 0.01);
    const ZynProjectSettings* r = read.GetSettings();
    QCOMPARE(r->distanceUnit, s->distanceUnit);
    QCOMPARE(r->temperatureUnit, s->temperatureUnit);
    QCOMPARE(r->pressureUnit, s->pressureUnit);
    QCOMPARE(r->weightUnit, s->weightUnit);
    QCOMPARE(r->alt800Value, 750.5);
    QCOMPARE(r->alt2200Value, 2100.25);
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
    QVERIFY(qAbs(rg->xOrigin - -120.5) < 1e-4 && qAbs(rg->xExtent - 240.25) < 1e-4);
    QVERIFY(qAbs(rg->yOrigin - -80.0) < 1e-4 && qAbs(rg->yExtent - 100.0) < 1e-4);
    QVERIFY(qAbs(rg->zOrigin - -5.0) < 1e-4 && qAbs(rg->zExtent - 30.0) < 1e-4);
    QCOMPARE(rg->gridOpacity, 0.25f);
    QCOMPARE(rg->resolutionType, 2);
    QCOMPARE(rg->AutoGrid, 1);
    QVERIFY(qAbs(load.xMax - 119.75) < 1e-4 && qAbs(limit(1) - 119.75) < 1e-4);
    QVERIFY(qAbs(load.zMin - -5.0) < 1e-4 && qAbs(limit(4) - -5.0) < 1e-4);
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
    QVERIFY(ZynProjectXMLParser(QStringLiteral("Other")).WriteXMLData(&project, path(), true));
    QCOMPARE(project.GetProjectName(), QStringLiteral("Kept"));
    const QDomDocument document = readDocument(path());
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("TARVEK3D"));
    QStringList groups;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        groups << e.tagName();
    QCOMPARE(groups,
        QStringList({ "units", "altValues", "naturalEnvironment", "gridLimits", "Dithering",
            "projectProperties", "applicationMode" }));
    QCOMPARE(keyOf(document, "projectProperties", "templateFlag"), QStringLiteral("1"));
    QCOMPARE(keyOf(document, "naturalEnvironment", "pressure"), QStringLiteral("1013.25"));
    QCOMPARE(keyOf(document, "naturalEnvironment", "altitude"), QStringLiteral("below800meters"));
    QCOMPARE(keyOf(document, "gridLimits", "resolutionType"), QStringLiteral("medium"));
    QCOMPARE(keyOf(document, "applicationMode", "applicationMode"), QStringLiteral("PUBLIC"));
    QVERIFY(ZynProjectXMLParser::IsProjectFile(path()));
}

void TestProjectSettingsFile::feetLimits()
{
    ZynProject project(nullptr);
    setUnits("Feet", "Celcius", "Millibars", "Kilograms");
    project.GetSettings()->distanceUnit = QStringLiteral("Feet");
    QVERIFY(ZynProjectXMLParser(QString()).WriteXMLData(&project, path(), false));
    const QDomDocument document = readDocument(path());
    QCOMPARE(keyOf(document, "gridLimits", "xMin"), QStringLiteral("-984.252"));
    QCOMPARE(keyOf(document, "gridLimits", "xMax"), QStringLiteral("984.252"));

    ZynProject read(nullptr);
    setUnits("Meters", "Celcius", "Millibars", "Kilograms");
    const ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadXMLData(&read, path());
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_FEET));
    QVERIFY(qAbs(read.GetGridSettings()->xOrigin - -300.0) < 1e-3);
    QVERIFY(qAbs(read.GetGridSettings()->xExtent - 600.0) < 1e-3);
    QVERIFY(qAbs(load.xMin - -300.0) < 1e-3);
    QVERIFY(qAbs(limit(0) - -300.0) < 1e-3);
    QVERIFY(qAbs(limit(5) - 150.0) < 1e-3);
}

void TestProjectSettingsFile::readRules_data()
{
    QTest::addColumn<QByteArray>("groups");
    QTest::addColumn<QString>("check");
    QTest::newRow("alt800 0") << QByteArray("<altValues><alt800Value>0</alt800Value>"
                                            "<alt2200Value>0</alt2200Value></altValues>")
                              << "alt";
    QTest::newRow("no altValues") << QByteArray() << "alt";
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
    QTest::newRow("templateFlag absent") << QByteArray("<projectProperties/>") << "not template";
    QTest::newRow("templateFlag 1") << QByteArray(
        "<projectProperties><templateFlag>1</templateFlag></projectProperties>")
                                    << "template";
    QTest::newRow("flag True") << QByteArray("<gridLimits><showGrid>True</showGrid></gridLimits>"
                                             "<Dithering><useDithering>TRUE</useDithering></Dithering>")
                               << "flags false";
}

void TestProjectSettingsFile::readRules()
{
    QFETCH(QByteArray, groups);
    QFETCH(QString, check);
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    writeText(path(), "<?xml version=\"1.0\"?><TARVEK3D>" + groups + "</TARVEK3D>");
    ZynProject project(nullptr);
    project.GetSettings()->altitude = 1;
    project.GetSettings()->applicationMode = 1;
    project.GetGridSettings()->resolutionType = 0;
    project.GetProperties()->templateFlag = true;
    ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    if (check == QLatin1String("alt")) {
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
        QCOMPARE(project.GetProperties()->templateFlag, check == QLatin1String("template"));
    }
}

void TestProjectSettingsFile::otherRootReadsAsAbsent()
{
    writeText(path(),
        "<?xml version=\"1.0\"?><OTHER><units><distanceUnit>Feet</distanceUnit></units>"
        "<Dithering><useDithering>false</useDithering></Dithering></OTHER>");
    ZynProject project(nullptr);
    setUnits("Inches", "Kelvin", "Pascals", "Pounds");
    const ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    QVERIFY(project.GetSettings()->distanceUnit.isEmpty());
    QVERIFY(project.GetSettings()->temperatureUnit.isEmpty());
    QCOMPARE(project.GetSettings()->temperature, 0.0f);
    QCOMPARE(project.GetSettings()->pressure, 1013.25f); // 0 is no pressure
    QCOMPARE(project.GetSettings()->useDithering, true); // group read only when present
    QVERIFY(project.GetProperties()->projectTitle.isEmpty());
    QCOMPARE(project.GetGridSettings()->showGrid, false);
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_METERS));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_TEMPERATURE), int(ZYN_CELSIUS));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_PRESSURE), int(ZYN_MILLIBARS));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_WEIGHT), int(ZYN_METRIC_TONS));
    QCOMPARE(load.distanceFactor, 1.0);
    QVERIFY(!ZynProjectXMLParser::IsProjectFile(path()));
}

void TestProjectSettingsFile::malformedFileChangesNothing()
{
    writeText(path(), "<?xml version=\"1.0\"?><TARVEK3D><units><distanceUnit>Feet</distance");
    ZynProject project(nullptr);
    project.GetProperties()->venue = QStringLiteral("kept");
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-1, 1, -2, 2, -3, 3);
    const ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    QCOMPARE(project.GetProperties()->venue, QStringLiteral("kept"));
    QCOMPARE(project.GetSettings()->distanceUnit, QStringLiteral("Meters"));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_METERS));
    QCOMPARE(limit(5), 3.0);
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
    const int depth = 30000;
    QTest::newRow("30,000 levels deep")
        << QByteArray() << QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    QByteArray declarations;
    for (int i = 0; i < 20000; ++i)
        declarations += "<!ENTITY e" + QByteArray::number(i) + " \"v\">";
    QTest::newRow("20,000 entity declarations")
        << "<!DOCTYPE TARVEK3D [" + declarations + "]>" << QByteArray("&e0;");
    QTest::newRow("entity chain") << QByteArray("<!DOCTYPE TARVEK3D [<!ENTITY a \"aaaaaaaaaa\">"
                                                "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>")
                                  << QByteArray("&b;");
}

void TestProjectSettingsFile::hostileFileChangesNothing()
{
    QFETCH(QByteArray, doctype);
    QFETCH(QByteArray, content);
    writeText(path(),
        doctype + "<TARVEK3D><units><distanceUnit>Feet</distanceUnit></units><projectProperties><venue>"
            + content + "</venue></projectProperties></TARVEK3D>");
    ZynProject project(nullptr);
    project.GetProperties()->venue = QStringLiteral("kept");
    QVERIFY(!ZynProjectXMLParser::IsProjectFile(path()));
    ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    QCOMPARE(project.GetProperties()->venue, QStringLiteral("kept"));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_METERS));
}

void TestProjectSettingsFile::badNumbersTakeDefaults_data()
{
    QTest::addColumn<QByteArray>("groups");
    QTest::addColumn<QString>("check");
    const QByteArray kelvin = "<units><temperatureUnit>Kelvin</temperatureUnit>"
                              "<pressureUnit>Pascals</pressureUnit></units>";
    auto environment = [](const char* t, const char* h, const char* p) {
        return QByteArray("<naturalEnvironment><temperature>") + t + "</temperature><relativeHumidity>" + h
            + "</relativeHumidity><pressure>" + p + "</pressure></naturalEnvironment>";
    };
    QTest::newRow("NaN environment") << environment("nan", "nan", "nan") << "environment";
    QTest::newRow("infinite environment") << environment("inf", "-inf", "1e39") << "environment";
    QTest::newRow("out of range environment") << environment("-300", "101", "-5") << "environment";
    QTest::newRow("defaults in the file's units") << kelvin + environment("-1", "-0.5", "0") << "kelvin";
    QTest::newRow("edges are kept") << kelvin + environment("0.5", "100", "0.01") << "edges";
    QTest::newRow("NaN limit") << QByteArray("<gridLimits><xMin>nan</xMin><xMax>10</xMax><yMin>0</yMin>"
                                             "<yMax>10</yMax><zMin>0</zMin><zMax>10</zMax></gridLimits>")
                               << "default limits";
    QTest::newRow("infinite limits") << QByteArray(
        "<gridLimits><xMin>-inf</xMin><xMax>inf</xMax><yMin>0</yMin>"
        "<yMax>10</yMax><zMin>0</zMin><zMax>10</zMax></gridLimits>")
                                     << "default limits";
    QTest::newRow("negative extent") << QByteArray(
        "<gridLimits><xMin>10</xMin><xMax>4</xMax><yMin>0</yMin>"
        "<yMax>10</yMax><zMin>0</zMin><zMax>10</zMax></gridLimits>")
                                     << "default limits";
    QTest::newRow("no gridLimits") << QByteArray() << "default limits";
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
        QCOMPARE(s->temperature, 293.0f);
        QCOMPARE(s->relativeHumidity, 50.0f);
        QCOMPARE(s->pressure, 101325.0f);
    } else if (check == QLatin1String("edges")) {
        QCOMPARE(s->temperature, 0.5f);
        QCOMPARE(s->relativeHumidity, 100.0f);
        QCOMPARE(s->pressure, 0.01f);
    } else if (check == QLatin1String("default limits")) {
        const double expected[6] = { -300, 300, -300, 300, -50, 150 };
        const double loaded[6] = { load.xMin, load.xMax, load.yMin, load.yMax, load.zMin, load.zMax };
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(limit(i), expected[i]);
            QCOMPARE(loaded[i], expected[i]);
        }
        const ZynGridSettings* g = project.GetGridSettings();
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
    QCOMPARE(project.GetSettings()->applicationMode, 2);
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    ZynProjectXMLParser(QString()).ReadXMLData(&project, path());
    QCOMPARE(project.GetSettings()->applicationMode, 0);
}

void TestProjectSettingsFile::fullDeviceFailsTheWrite()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full");
    ZynProject project(nullptr);
    QVERIFY(!ZynProjectXMLParser(QString()).WriteXMLData(&project, QStringLiteral("/dev/full"), false));
    QVERIFY(
        !ZynProjectXMLParser(QString()).WriteXMLData(&project, m_dir.filePath("missing/project.xml"), false));
}

QTEST_MAIN(TestProjectSettingsFile)
#include "tst_settings.moc"
