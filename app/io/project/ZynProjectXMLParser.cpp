#include "io/project/ZynProjectXMLParser.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "common/ZynXmlDocument.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"

#include <QDateTime>
#include <QDomDocument>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using WriteContext = ZynProjectXMLParser::WriteContext;
using ReadContext = ZynProjectXMLParser::ReadContext;

const QString rootName = QStringLiteral("TARVEK3D");

void writeLog(ZYN_LOG_LEVELS level, const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(level, text);
}

// --- text forms -------------------------------------------------------------

QString realText(double value)
{
    return QString::number(value, 'g', 6);
}

QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void writeReal(QXmlStreamWriter& xml, const QString& key, double value)
{
    xml.writeTextElement(key, realText(value));
}

void writeFlag(QXmlStreamWriter& xml, const QString& key, bool value)
{
    xml.writeTextElement(key, flagText(value));
}

QString keyText(const QDomElement& group, const QString& key)
{
    return group.firstChildElement(key).text();
}

bool hasKey(const QDomElement& group, const QString& key)
{
    return !group.firstChildElement(key).isNull();
}

// Keys marked (s): parsed at single precision; empty or invalid gives 0.
float readSingle(const QDomElement& group, const QString& key)
{
    return keyText(group, key).toFloat();
}

// A number read from the file that is not finite, or that `valid` refuses,
// takes the key's default, with a logged line.
template <typename T, typename Valid>
T checkedValue(const QDomElement& group, const QString& key, T value, Valid valid, T fallback)
{
    if (std::isfinite(value) && valid(value))
        return value;
    writeLog(ZYN_LOG_ERROR,
        QStringLiteral("project.xml: %1 \"%2\" is not a valid value; %3 is used")
            .arg(key, keyText(group, key))
            .arg(double(fallback)));
    return fallback;
}

bool readFlag(const QDomElement& group, const QString& key)
{
    return keyText(group, key) == QLatin1String("true");
}

// Enumeration names by value; a name that matches none leaves `field` as it is.
template <std::size_t N>
void readEnumeration(const QDomElement& group, const QString& key, const char* const (&names)[N], int& field)
{
    const QString text = keyText(group, key);
    for (std::size_t i = 0; i < N; ++i) {
        if (text == QLatin1String(names[i])) {
            field = static_cast<int>(i);
            return;
        }
    }
}

template <std::size_t N>
QString enumerationText(const char* const (&names)[N], int value, const QString& other)
{
    return value >= 0 && value < static_cast<int>(N) ? QLatin1String(names[value]) : other;
}

const char* const altitudeNames[]
    = { "below800meters", "below800and2200meters", "above2200meters", "unknownaltitude" };
const char* const resolutionNames[] = { "fine", "medium", "coarse" };
const char* const applicationModeNames[] = { "DEVELOPMENT", "IN_HOUSE", "PUBLIC" };

// --- groups -----------------------------------------------------------------

void writeUnits(const WriteContext& c)
{
    const ZynProjectSettings* s = c.project->GetSettings();
    c.xml.writeStartElement(QStringLiteral("units"));
    c.xml.writeTextElement(QStringLiteral("distanceUnit"), s->distanceUnit);
    c.xml.writeTextElement(QStringLiteral("weightUnit"), s->weightUnit);
    c.xml.writeTextElement(QStringLiteral("temperatureUnit"), s->temperatureUnit);
    c.xml.writeTextElement(QStringLiteral("pressureUnit"), s->pressureUnit);
    c.xml.writeEndElement();
}

void readUnits(const ReadContext& c)
{
    ZynProjectSettings* s = c.project->GetSettings();
    const QDomElement group = c.root.firstChildElement(QStringLiteral("units"));
    s->distanceUnit = keyText(group, QStringLiteral("distanceUnit"));
    s->weightUnit = keyText(group, QStringLiteral("weightUnit"));
    s->temperatureUnit = keyText(group, QStringLiteral("temperatureUnit"));
    s->pressureUnit = keyText(group, QStringLiteral("pressureUnit"));
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, s->distanceUnit);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_TEMPERATURE, s->temperatureUnit);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_PRESSURE, s->pressureUnit);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, s->weightUnit);
    c.load.distanceFactor = ZynUnitManager::GetUnitFactor(
        ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_METERS, ZYN_UNIT_DISTANCE);
}

void writeAltValues(const WriteContext& c)
{
    const ZynProjectSettings* s = c.project->GetSettings();
    c.xml.writeStartElement(QStringLiteral("altValues"));
    writeReal(c.xml, QStringLiteral("alt800Value"), s->alt800Value);
    writeReal(c.xml, QStringLiteral("alt2200Value"), s->alt2200Value);
    c.xml.writeEndElement();
}

void readAltValues(const ReadContext& c)
{
    ZynProjectSettings* s = c.project->GetSettings();
    const QDomElement group = c.root.firstChildElement(QStringLiteral("altValues"));
    // A value that is no length reads as 0 does, as the default.
    auto isLength = [](float value) { return value >= 0.0f; };
    const QString alt800Key = QStringLiteral("alt800Value");
    const QString alt2200Key = QStringLiteral("alt2200Value");
    const float alt800 = checkedValue(group, alt800Key, readSingle(group, alt800Key), isLength, 0.0f);
    const float alt2200 = checkedValue(group, alt2200Key, readSingle(group, alt2200Key), isLength, 0.0f);
    s->alt800Value = alt800 == 0.0f ? 800.0 : alt800;
    s->alt2200Value = alt2200 == 0.0f ? 2200.0 : alt2200;
}

void writeNaturalEnvironment(const WriteContext& c)
{
    const ZynProjectSettings* s = c.project->GetSettings();
    c.xml.writeStartElement(QStringLiteral("naturalEnvironment"));
    writeReal(c.xml, QStringLiteral("temperature"), s->temperature);
    writeReal(c.xml, QStringLiteral("relativeHumidity"), s->relativeHumidity);
    writeReal(c.xml, QStringLiteral("pressure"), s->pressure);
    writeFlag(c.xml, QStringLiteral("useAirAttenuation"), s->useAirAttenuation);
    c.xml.writeTextElement(QStringLiteral("altitude"),
        enumerationText(altitudeNames, s->altitude, QStringLiteral("unknownaltitude")));
    c.xml.writeEndElement();
}

void readNaturalEnvironment(const ReadContext& c)
{
    ZynProjectSettings* s = c.project->GetSettings();
    const QDomElement group = c.root.firstChildElement(QStringLiteral("naturalEnvironment"));
    // Values in the units just read; out of range takes the default of a new
    // project (20 degrees Celsius, 50 %, 1013.25 mbar) in those units.
    const auto temperatureUnit
        = static_cast<ZynTemperatureUnits>(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_TEMPERATURE));
    const double absoluteZero = ZynUnitManager::ConvertTemperature(ZYN_KELVIN, temperatureUnit, 0.0);
    const QString temperatureKey = QStringLiteral("temperature");
    s->temperature = checkedValue(
        group, temperatureKey, readSingle(group, temperatureKey),
        [absoluteZero](float value) { return value > absoluteZero; },
        float(ZynUnitManager::ConvertTemperature(ZYN_CELSIUS, temperatureUnit, 20.0)));
    const QString humidityKey = QStringLiteral("relativeHumidity");
    s->relativeHumidity = checkedValue(
        group, humidityKey, readSingle(group, humidityKey),
        [](float value) { return value >= 0.0f && value <= 100.0f; }, 50.0f);
    const QString pressureKey = QStringLiteral("pressure");
    s->pressure = checkedValue(
        group, pressureKey, readSingle(group, pressureKey), [](float value) { return value > 0.0f; },
        float(1013.25
            * ZynUnitManager::GetUnitFactor(
                ZYN_MILLIBARS, ZynUnitManager::GetCurrentUnit(ZYN_UNIT_PRESSURE), ZYN_UNIT_PRESSURE)));
    if (hasKey(group, QStringLiteral("useAirAttenuation")))
        s->useAirAttenuation = readFlag(group, QStringLiteral("useAirAttenuation"));
    readEnumeration(group, QStringLiteral("altitude"), altitudeNames, s->altitude);
}

void writeGridLimits(const WriteContext& c)
{
    const ZynGridSettings* g = c.project->GetGridSettings();
    const double f = c.metresToUnit;
    c.xml.writeStartElement(QStringLiteral("gridLimits"));
    writeFlag(c.xml, QStringLiteral("showGrid"), g->showGrid);
    writeFlag(c.xml, QStringLiteral("showAxis"), g->showAxis);
    writeFlag(c.xml, QStringLiteral("showGridScale"), g->showGridScale);
    writeReal(c.xml, QStringLiteral("xMin"), g->xOrigin * f);
    writeReal(c.xml, QStringLiteral("xMax"), g->xOrigin * f + g->xExtent * f);
    writeReal(c.xml, QStringLiteral("yMin"), g->yOrigin * f);
    writeReal(c.xml, QStringLiteral("yMax"), g->yOrigin * f + g->yExtent * f);
    writeReal(c.xml, QStringLiteral("zMin"), g->zOrigin * f);
    writeReal(c.xml, QStringLiteral("zMax"), g->zOrigin * f + g->zExtent * f);
    writeReal(c.xml, QStringLiteral("gridOpacity"), g->gridOpacity);
    c.xml.writeTextElement(
        QStringLiteral("resolutionType"), enumerationText(resolutionNames, g->resolutionType, QString()));
    c.xml.writeTextElement(QStringLiteral("AutoGrid"), QString::number(g->AutoGrid));
    c.xml.writeEndElement();
}

void readGridLimits(const ReadContext& c)
{
    ZynGridSettings* g = c.project->GetGridSettings();
    const QDomElement group = c.root.firstChildElement(QStringLiteral("gridLimits"));
    const double factor = c.load.distanceFactor;
    g->showGrid = readFlag(group, QStringLiteral("showGrid"));
    g->showAxis = readFlag(group, QStringLiteral("showAxis"));
    g->showGridScale = readFlag(group, QStringLiteral("showGridScale"));
    // Each limit in metres; the extents are what lies between the two limits.
    double limits[6];
    const QString keys[6] = { QStringLiteral("xMin"), QStringLiteral("xMax"), QStringLiteral("yMin"),
        QStringLiteral("yMax"), QStringLiteral("zMin"), QStringLiteral("zMax") };
    for (int i = 0; i < 6; ++i)
        limits[i] = readSingle(group, keys[i]) * factor;
    // Limits that are not finite, inverted or outside the size bounds give
    // the limits of a new project.
    if (ZynModelViewAxisLimits::GetInstance()->ValidateLimits(limits) != ZYN_LIMITS_VALID) {
        writeLog(ZYN_LOG_ERROR,
            QStringLiteral("project.xml: gridLimits %1 are not valid limits; the default limits are used")
                .arg(QStringList { keyText(group, keys[0]), keyText(group, keys[1]), keyText(group, keys[2]),
                    keyText(group, keys[3]), keyText(group, keys[4]), keyText(group, keys[5]) }
                         .join(QLatin1String(", "))));
        const ZynGridSettings defaults;
        const double fallback[6] = { defaults.xMin(), defaults.xMax(), defaults.yMin(), defaults.yMax(),
            defaults.zMin(), defaults.zMax() };
        std::copy(fallback, fallback + 6, limits);
    }
    g->xOrigin = limits[0];
    g->xExtent = limits[1] - g->xOrigin;
    g->yOrigin = limits[2];
    g->yExtent = limits[3] - g->yOrigin;
    g->zOrigin = limits[4];
    g->zExtent = limits[5] - g->zOrigin;
    const QString opacityKey = QStringLiteral("gridOpacity");
    g->gridOpacity = checkedValue(
        group, opacityKey, readSingle(group, opacityKey),
        [](float value) { return value >= 0.0f && value <= 1.0f; }, ZynGridSettings().gridOpacity);
    c.load.xMin = limits[0];
    c.load.xMax = limits[1];
    c.load.yMin = limits[2];
    c.load.yMax = limits[3];
    c.load.zMin = limits[4];
    c.load.zMax = limits[5];
    ZynModelViewAxisLimits::GetInstance()->SetLimits(limits);
    readEnumeration(group, QStringLiteral("resolutionType"), resolutionNames, g->resolutionType);
    g->AutoGrid = keyText(group, QStringLiteral("AutoGrid")).toInt();
}

void writeDithering(const WriteContext& c)
{
    const ZynProjectSettings* s = c.project->GetSettings();
    c.xml.writeStartElement(QStringLiteral("Dithering"));
    writeFlag(c.xml, QStringLiteral("useDithering"), s->useDithering);
    c.xml.writeTextElement(QStringLiteral("ditherPercent"), s->ditherPercent);
    c.xml.writeEndElement();
}

void readDithering(const ReadContext& c)
{
    const QDomElement group = c.root.firstChildElement(QStringLiteral("Dithering"));
    if (group.isNull())
        return;
    ZynProjectSettings* s = c.project->GetSettings();
    s->useDithering = readFlag(group, QStringLiteral("useDithering"));
    s->ditherPercent = keyText(group, QStringLiteral("ditherPercent"));
}

void writeProjectProperties(const WriteContext& c)
{
    ZynProjectPropertiesRecord* p = c.project->GetProperties();
    p->lastSaveTime = QDateTime::currentDateTime().toString(Qt::TextDate);
    p->lastSaveVersion = ZynUISettings::GetInstance()->GetDetailedVersionString();
    c.xml.writeStartElement(QStringLiteral("projectProperties"));
    c.xml.writeTextElement(QStringLiteral("projectTitle"), p->projectTitle);
    c.xml.writeTextElement(QStringLiteral("venue"), p->venue);
    c.xml.writeTextElement(QStringLiteral("designer"), p->designer);
    c.xml.writeTextElement(QStringLiteral("date"), p->date);
    c.xml.writeTextElement(QStringLiteral("notes"), p->notes);
    c.xml.writeTextElement(
        QStringLiteral("templateFlag"), c.templateFlag ? QStringLiteral("1") : QStringLiteral("2"));
    c.xml.writeTextElement(QStringLiteral("creationTime"), p->creationTime);
    c.xml.writeTextElement(QStringLiteral("creationVersion"), p->creationVersion);
    c.xml.writeTextElement(QStringLiteral("lastSaveTime"), p->lastSaveTime);
    c.xml.writeTextElement(QStringLiteral("lastSaveVersion"), p->lastSaveVersion);
    c.xml.writeEndElement();
}

void readProjectProperties(const ReadContext& c)
{
    ZynProjectPropertiesRecord* p = c.project->GetProperties();
    const QDomElement group = c.root.firstChildElement(QStringLiteral("projectProperties"));
    p->projectTitle = keyText(group, QStringLiteral("projectTitle"));
    p->venue = keyText(group, QStringLiteral("venue"));
    p->designer = keyText(group, QStringLiteral("designer"));
    p->date = keyText(group, QStringLiteral("date"));
    p->notes = keyText(group, QStringLiteral("notes"));
    p->templateFlag = keyText(group, QStringLiteral("templateFlag")) == QLatin1String("1");
    p->creationTime = keyText(group, QStringLiteral("creationTime"));
    p->creationVersion = keyText(group, QStringLiteral("creationVersion"));
    p->lastSaveTime = keyText(group, QStringLiteral("lastSaveTime"));
    p->lastSaveVersion = keyText(group, QStringLiteral("lastSaveVersion"));
}

void writeApplicationMode(const WriteContext& c)
{
    c.xml.writeStartElement(QStringLiteral("applicationMode"));
    const int mode = c.project->GetSettings()->applicationMode;
    if (mode >= 0 && mode <= 2)
        c.xml.writeTextElement(QStringLiteral("applicationMode"), QLatin1String(applicationModeNames[mode]));
    c.xml.writeEndElement();
}

// Only a development build takes the mode from the file.
void readApplicationMode(const ReadContext& c)
{
    const QDomElement group = c.root.firstChildElement(QStringLiteral("applicationMode"));
    if (group.isNull() || ZynUISettings::GetInstance()->getApplicationMode() != QLatin1String("DEVELOPMENT"))
        return;
    readEnumeration(group, QStringLiteral("applicationMode"), applicationModeNames,
        c.project->GetSettings()->applicationMode);
}

// The groups in the order they are written. Groups without a writer here are
// slots that the remaining settings groups fill.
const ZynProjectXMLParser::GroupWriter groupWriters[25] = {
    writeUnits, // units
    writeAltValues, // altValues
    writeNaturalEnvironment, // naturalEnvironment
    writeGridLimits, // gridLimits
    writeDithering, // Dithering
    nullptr, // meshDensity
    nullptr, // meshType
    nullptr, // pressureMapOpacity
    nullptr, // splSettings
    nullptr, // measurementViewer
    nullptr, // predictionToolBar
    writeProjectProperties, // projectProperties
    nullptr, // deviceConfiguration
    nullptr, // layers
    nullptr, // layerSnapshots
    nullptr, // microphone
    nullptr, // activeLayerName
    nullptr, // workspaceSettings
    nullptr, // microphones
    nullptr, // viewPoints
    nullptr, // appearance
    nullptr, // processorSettings
    writeApplicationMode, // applicationMode
    nullptr, // markerVisibility
    nullptr, // groundPlane
};

// The groups in the order they are read (after the root has been found).
const ZynProjectXMLParser::GroupReader groupReaders[] = {
    readApplicationMode, readUnits, readAltValues, readNaturalEnvironment, readGridLimits, readDithering,
    nullptr, // meshDensity, meshType, pressureMapOpacity, splSettings, measurementViewer,
             // workspaceSettings, predictionToolBar with electricalConsumption
    readProjectProperties,
    nullptr, // quenorFilters
    nullptr, // layers and the current layer
    nullptr, // layerSnapshots
    nullptr, // viewPoints
    nullptr, // appearance, processorSettings, markerVisibility, groundPlane
};

bool parseFile(const QString& path, QDomDocument& document)
{
    QString error;
    if (ZynXmlDocument::ParseFile(path, document, &error))
        return true;
    writeLog(ZYN_LOG_ERROR, QStringLiteral("project.xml refused: ") + error);
    return false;
}

} // namespace

ZynProjectXMLParser::ZynProjectXMLParser(QString projectName)
    : m_projectName(std::move(projectName))
{ }

bool ZynProjectXMLParser::WriteXMLData(ZynProject* project, QString path, bool templateFlag)
{
    if (!project)
        return false;
    return ZynWriteXmlPart(path, [this, project, templateFlag](QXmlStreamWriter& xml) {
        if (project->GetProjectName().isEmpty())
            project->SetProjectName(m_projectName);
        const double metresToUnit = ZynUnitManager::GetUnitFactor(
            ZYN_METERS, ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_UNIT_DISTANCE);
        const WriteContext context { xml, project, metresToUnit, templateFlag };
        xml.writeStartElement(rootName);
        for (GroupWriter writer : groupWriters) {
            if (writer)
                writer(context);
        }
        xml.writeEndElement();
    });
}

ZynProjectLoadData ZynProjectXMLParser::ReadXMLData(ZynProject* project, QString path)
{
    writeLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> ZynProjectXMLParser:ReadXMLData"));
    QDomDocument document;
    if (!project || !parseFile(path, document)) {
        writeLog(ZYN_LOG_DEBUG, QStringLiteral("Error: Cannot read file"));
        return ZynProjectLoadData();
    }
    ZynProjectLoadData load;
    const QDomElement root = document.firstChildElement(rootName);
    const ReadContext context { root, project, load };
    for (GroupReader reader : groupReaders) {
        if (reader)
            reader(context);
    }
    writeLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- ZynProjectXMLParser:ReadXMLData"));
    return load;
}

bool ZynProjectXMLParser::IsProjectFile(QString path)
{
    QDomDocument document;
    if (!parseFile(path, document)) {
        writeLog(ZYN_LOG_DEBUG, QStringLiteral("Error: Cannot read file"));
        return false;
    }
    return document.documentElement().tagName() == rootName;
}
