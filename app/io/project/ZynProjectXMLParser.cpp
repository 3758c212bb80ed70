/*
 * Saves and loads "project.xml" by running two tables of group functions over one shared context.
 * WriteXMLData gives ZynWriteXmlPart a body that opens the root element and calls the writers in
 * turn; ReadXMLData parses the file into a DOM and calls the readers, which fill the project and
 * the load data it returns. The reading order matters: the units group sets the current units and
 * the distance factor that the environment and grid readers then use. ReadGeometryLimitsAndLayers
 * takes only the unit, limits and layers from a file and touches no project, while IsProjectFile
 * looks only at the root tag.
 */
#include "io/project/ZynProjectXMLParser.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "common/ZynXmlDocument.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "io/project/ZynProjectSettingsGroups.h"
#include "io/project/ZynProjectXmlForms.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomNodeList>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace ZynProjectXmlForms;
using namespace ZynProjectSettingsGroups;

namespace {

using WriteContext = ZynProjectXMLParser::WriteContext;
using ReadContext = ZynProjectXMLParser::ReadContext;

// The tag is written by WriteXMLData, looked up by both read methods and compared by
// IsProjectFile. With another name here, files already saved would no longer be recognised.
const QString rootName = QStringLiteral("TARVEK3D");

// These texts are stored in the file and matched again on reading, so an altered spelling no
// longer matches projects already saved.
const char* const altitudeNames[]
    = { "below800meters", "below800and2200meters", "above2200meters", "unknownaltitude" };
const char* const resolutionNames[] = { "fine", "medium", "coarse" };
// Indexed directly by the applicationMode setting: 0 is DEVELOPMENT, 1 is IN_HOUSE and 2 is
// PUBLIC. Reordering the names would change what a saved mode means.
const char* const applicationModeNames[] = { "DEVELOPMENT", "IN_HOUSE", "PUBLIC" };

// --- groups -----------------------------------------------------------------

void writeUnits(const WriteContext& c)
{
    // The distance unit named here has to be the unit manager's current one, because
    // writeGridLimits scales its lengths with the manager's factor. If they differed, the limits
    // would come back at another scale.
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
    s->distanceUnit = KeyText(group, QStringLiteral("distanceUnit"));
    s->weightUnit = KeyText(group, QStringLiteral("weightUnit"));
    s->temperatureUnit = KeyText(group, QStringLiteral("temperatureUnit"));
    s->pressureUnit = KeyText(group, QStringLiteral("pressureUnit"));
    // Makes the file's units current for the whole application, not just for this project.
    // readNaturalEnvironment asks the manager for the temperature and pressure units, so this has
    // to happen before it runs.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, s->distanceUnit);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_TEMPERATURE, s->temperatureUnit);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_PRESSURE, s->pressureUnit);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, s->weightUnit);
    // Must follow the change of the distance unit above, since the factor is that of the current
    // unit. With feet it is 0.3048, and readGridLimits multiplies the file's lengths by it.
    c.load.distanceFactor = ZynUnitManager::DisplayToMetres();
}

void writeAltValues(const WriteContext& c)
{
    // Both values are written as stored, without the metres-to-unit factor, and readAltValues
    // likewise applies none.
    const ZynProjectSettings* s = c.project->GetSettings();
    c.xml.writeStartElement(QStringLiteral("altValues"));
    WriteReal(c.xml, QStringLiteral("alt800Value"), s->alt800Value);
    WriteReal(c.xml, QStringLiteral("alt2200Value"), s->alt2200Value);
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
    // Negative values and NaN both fail the comparison with zero. For example -5 becomes 0 here
    // and then 800 below, while 750 passes through unchanged.
    const float alt800 = CheckedValue(group, alt800Key, ReadSingle(group, alt800Key), isLength, 0.0f);
    const float alt2200 = CheckedValue(group, alt2200Key, ReadSingle(group, alt2200Key), isLength, 0.0f);
    s->alt800Value = alt800 == 0.0f ? 800.0 : alt800;
    // Zero stands for "not given", so a stored height of 0 cannot be told apart from a missing one
    // and also becomes 2200.
    s->alt2200Value = alt2200 == 0.0f ? 2200.0 : alt2200;
}

void writeNaturalEnvironment(const WriteContext& c)
{
    // Temperature and pressure are held in the user's units and written unconverted; they can be
    // interpreted only together with the units group.
    const ZynProjectSettings* s = c.project->GetSettings();
    c.xml.writeStartElement(QStringLiteral("naturalEnvironment"));
    WriteReal(c.xml, QStringLiteral("temperature"), s->temperature);
    WriteReal(c.xml, QStringLiteral("relativeHumidity"), s->relativeHumidity);
    WriteReal(c.xml, QStringLiteral("pressure"), s->pressure);
    WriteFlag(c.xml, QStringLiteral("useAirAttenuation"), s->useAirAttenuation);
    c.xml.writeTextElement(QStringLiteral("altitude"),
        EnumerationText(altitudeNames, s->altitude, QStringLiteral("unknownaltitude")));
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
    // The lower bound moves with the unit: 0 kelvin is -273.15 in Celsius and -459.67 in
    // Fahrenheit. A fixed bound would refuse valid temperatures in one unit or accept impossible
    // ones in another.
    const double absoluteZero = ZynUnitManager::ConvertTemperature(ZYN_KELVIN, temperatureUnit, 0.0);
    const QString temperatureKey = QStringLiteral("temperature");
    // The bound itself is excluded, so exactly absolute zero is replaced too. The default is
    // converted as well: 20 degrees Celsius becomes 68 when the unit is Fahrenheit.
    s->temperature = CheckedValue(
        group, temperatureKey, ReadSingle(group, temperatureKey),
        [absoluteZero](float value) { return value > absoluteZero; },
        float(ZynUnitManager::ConvertTemperature(ZYN_CELSIUS, temperatureUnit, 20.0)));
    const QString humidityKey = QStringLiteral("relativeHumidity");
    // Both ends are allowed, so 0 and 100 are kept. NaN fails the comparisons and gives 50.
    s->relativeHumidity = CheckedValue(
        group, humidityKey, ReadSingle(group, humidityKey),
        [](float value) { return value >= 0.0f && value <= 100.0f; }, 50.0f);
    const QString pressureKey = QStringLiteral("pressure");
    // Zero is refused along with negative values. The default is scaled from millibars to the
    // current unit; in pascals, for instance, it would be 101325.
    s->pressure = CheckedValue(
        group, pressureKey, ReadSingle(group, pressureKey), [](float value) { return value > 0.0f; },
        float(1013.25
            * ZynUnitManager::GetUnitFactor(
                ZYN_MILLIBARS, ZynUnitManager::GetCurrentUnit(ZYN_UNIT_PRESSURE), ZYN_UNIT_PRESSURE)));
    // A file without this key leaves the project's present setting alone, instead of having its
    // absence taken for a value.
    if (HasKey(group, QStringLiteral("useAirAttenuation")))
        s->useAirAttenuation = ReadFlag(group, QStringLiteral("useAirAttenuation"));
    ReadEnumeration(group, QStringLiteral("altitude"), altitudeNames, s->altitude);
}

void writeGridLimits(const WriteContext& c)
{
    // The grid is kept in metres as an origin and an extent for each axis, but the file holds a
    // minimum and a maximum in the display unit.
    const ZynGridSettings* g = c.project->GetGridSettings();
    const double f = c.metresToUnit;
    c.xml.writeStartElement(QStringLiteral("gridLimits"));
    WriteFlag(c.xml, QStringLiteral("showGrid"), g->showGrid);
    WriteFlag(c.xml, QStringLiteral("showAxis"), g->showAxis);
    WriteFlag(c.xml, QStringLiteral("showGridScale"), g->showGridScale);
    WriteReal(c.xml, QStringLiteral("xMin"), g->xOrigin * f);
    // The maximum is the origin plus the extent, both scaled. An origin of -10 and an extent of 20
    // metres give -10 and 10 in metres, or about -32.81 and 32.81 in feet.
    WriteReal(c.xml, QStringLiteral("xMax"), g->xOrigin * f + g->xExtent * f);
    WriteReal(c.xml, QStringLiteral("yMin"), g->yOrigin * f);
    WriteReal(c.xml, QStringLiteral("yMax"), g->yOrigin * f + g->yExtent * f);
    WriteReal(c.xml, QStringLiteral("zMin"), g->zOrigin * f);
    WriteReal(c.xml, QStringLiteral("zMax"), g->zOrigin * f + g->zExtent * f);
    WriteReal(c.xml, QStringLiteral("gridOpacity"), g->gridOpacity);
    c.xml.writeTextElement(
        QStringLiteral("resolutionType"), EnumerationText(resolutionNames, g->resolutionType, QString()));
    c.xml.writeTextElement(QStringLiteral("AutoGrid"), QString::number(g->AutoGrid));
    c.xml.writeEndElement();
}

// Reads the limits and hands the same six checked values to the grid settings, the load data and
// the shared axis limits, so that the three agree. It relies on readUnits having set the distance
// factor.
void readGridLimits(const ReadContext& c)
{
    ZynGridSettings* g = c.project->GetGridSettings();
    const QDomElement group = c.root.firstChildElement(QStringLiteral("gridLimits"));
    const double factor = c.load.distanceFactor;
    g->showGrid = ReadFlag(group, QStringLiteral("showGrid"));
    g->showAxis = ReadFlag(group, QStringLiteral("showAxis"));
    g->showGridScale = ReadFlag(group, QStringLiteral("showGridScale"));
    // Each limit in metres; the extents are what lies between the two limits.
    double limits[6];
    // Minimum and maximum alternate, axis by axis. The limits array, the fallback values and the
    // assignments below all use this order, and the array is passed in it to ValidateLimits and
    // SetLimits.
    const QString keys[6] = { QStringLiteral("xMin"), QStringLiteral("xMax"), QStringLiteral("yMin"),
        QStringLiteral("yMax"), QStringLiteral("zMin"), QStringLiteral("zMax") };
    // With a file in feet the factor is 0.3048, so an xMin of -100 becomes -30.48 metres.
    for (int i = 0; i < 6; ++i)
        limits[i] = ReadSingle(group, keys[i]) * factor;
    // Limits that are not finite, inverted or outside the size bounds give
    // the limits of a new project.
    if (ZynModelViewAxisLimits::GetInstance()->ValidateLimits(limits) != ZYN_LIMITS_VALID) {
        // Logs the texts as they stand in the file, not the converted numbers, so that the entry
        // can be compared with the file.
        WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("project.xml: gridLimits %1 are not valid limits; the default limits are used")
                .arg(QStringList { KeyText(group, keys[0]), KeyText(group, keys[1]), KeyText(group, keys[2]),
                    KeyText(group, keys[3]), KeyText(group, keys[4]), KeyText(group, keys[5]) }
                         .join(QLatin1String(", "))));
        // The six limits are replaced together: one bad value discards the other five as well,
        // which avoids pairing a limit from the file with a default one. The defaults are already
        // in metres and take no factor.
        const ZynGridSettings defaults;
        const double fallback[6] = { defaults.xMin(), defaults.xMax(), defaults.yMin(), defaults.yMax(),
            defaults.zMin(), defaults.zMax() };
        std::copy(fallback, fallback + 6, limits);
    }
    // Turns the limits back into origin and extent. For example -30.48 and 30.48 give an origin of
    // -30.48 and an extent of 60.96.
    g->xOrigin = limits[0];
    g->xExtent = limits[1] - g->xOrigin;
    g->yOrigin = limits[2];
    g->yExtent = limits[3] - g->yOrigin;
    g->zOrigin = limits[4];
    g->zExtent = limits[5] - g->zOrigin;
    const QString opacityKey = QStringLiteral("gridOpacity");
    // Opacity is a fraction from 0 to 1, both included. A value outside that range takes the one a
    // newly constructed settings object has.
    g->gridOpacity = CheckedValue(
        group, opacityKey, ReadSingle(group, opacityKey),
        [](float value) { return value >= 0.0f && value <= 1.0f; }, ZynGridSettings().gridOpacity);
    // Passes the limits on in metres to whoever receives the load data.
    c.load.xMin = limits[0];
    c.load.xMax = limits[1];
    c.load.yMin = limits[2];
    c.load.yMax = limits[3];
    c.load.zMin = limits[4];
    c.load.zMax = limits[5];
    // Done only after validation, because this instance is shared and keeps the limits beyond this
    // call.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(limits);
    ReadEnumeration(group, QStringLiteral("resolutionType"), resolutionNames, g->resolutionType);
    // A missing or unreadable number gives 0.
    g->AutoGrid = KeyText(group, QStringLiteral("AutoGrid")).toInt();
}

void writeDithering(const WriteContext& c)
{
    const ZynProjectSettings* s = c.project->GetSettings();
    c.xml.writeStartElement(QStringLiteral("Dithering"));
    WriteFlag(c.xml, QStringLiteral("useDithering"), s->useDithering);
    // The percentage is held and stored as text; neither direction converts it or checks its
    // range.
    c.xml.writeTextElement(QStringLiteral("ditherPercent"), s->ditherPercent);
    c.xml.writeEndElement();
}

void readDithering(const ReadContext& c)
{
    const QDomElement group = c.root.firstChildElement(QStringLiteral("Dithering"));
    // Without this return, a file that lacks the group would overwrite the project's dithering
    // settings.
    if (group.isNull())
        return;
    ZynProjectSettings* s = c.project->GetSettings();
    s->useDithering = ReadFlag(group, QStringLiteral("useDithering"));
    s->ditherPercent = KeyText(group, QStringLiteral("ditherPercent"));
}

void writeProjectProperties(const WriteContext& c)
{
    // Saving changes the project itself: the time and version of the save are put into its record
    // first and then written from there, so the project in memory carries the same stamps as the
    // file.
    ZynProjectPropertiesRecord* p = c.project->GetProperties();
    p->lastSaveTime = QDateTime::currentDateTime().toString(Qt::TextDate);
    p->lastSaveVersion = ZynUISettings::GetInstance()->GetDetailedVersionString();
    c.xml.writeStartElement(QStringLiteral("projectProperties"));
    c.xml.writeTextElement(QStringLiteral("projectTitle"), p->projectTitle);
    c.xml.writeTextElement(QStringLiteral("venue"), p->venue);
    c.xml.writeTextElement(QStringLiteral("designer"), p->designer);
    c.xml.writeTextElement(QStringLiteral("date"), p->date);
    c.xml.writeTextElement(QStringLiteral("notes"), p->notes);
    // The flag comes from the caller of WriteXMLData and not from the record, so the same project
    // can be saved either way. "1" marks a template and "2" an ordinary project.
    c.xml.writeTextElement(
        QStringLiteral("templateFlag"), c.templateFlag ? QStringLiteral("1") : QStringLiteral("2"));
    // The creation stamps are copied through unchanged; only the two last-save stamps are renewed.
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
    p->projectTitle = KeyText(group, QStringLiteral("projectTitle"));
    p->venue = KeyText(group, QStringLiteral("venue"));
    p->designer = KeyText(group, QStringLiteral("designer"));
    p->date = KeyText(group, QStringLiteral("date"));
    p->notes = KeyText(group, QStringLiteral("notes"));
    // Only the exact text "1" counts. The "2" of an ordinary project, a missing key or any other
    // text gives false.
    p->templateFlag = KeyText(group, QStringLiteral("templateFlag")) == QLatin1String("1");
    p->creationTime = KeyText(group, QStringLiteral("creationTime"));
    p->creationVersion = KeyText(group, QStringLiteral("creationVersion"));
    p->lastSaveTime = KeyText(group, QStringLiteral("lastSaveTime"));
    p->lastSaveVersion = KeyText(group, QStringLiteral("lastSaveVersion"));
}

void writeApplicationMode(const WriteContext& c)
{
    c.xml.writeStartElement(QStringLiteral("applicationMode"));
    const int mode = c.project->GetSettings()->applicationMode;
    // Guards the index into the table of three names. A mode outside 0 to 2 leaves the group empty
    // instead of reading past the table.
    if (mode >= 0 && mode <= 2)
        c.xml.writeTextElement(QStringLiteral("applicationMode"), QLatin1String(applicationModeNames[mode]));
    c.xml.writeEndElement();
}

// Only a development build takes the mode from the file.
void readApplicationMode(const ReadContext& c)
{
    const QDomElement group = c.root.firstChildElement(QStringLiteral("applicationMode"));
    // In any other build the project keeps the mode it already has, whatever the file says.
    if (group.isNull() || ZynUISettings::GetInstance()->getApplicationMode() != QLatin1String("DEVELOPMENT"))
        return;
    ReadEnumeration(group, QStringLiteral("applicationMode"), applicationModeNames,
        c.project->GetSettings()->applicationMode);
}

// The groups in the order they are written.
const ZynProjectXMLParser::GroupWriter groupWriters[25] = {
    writeUnits, // units
    writeAltValues, // altValues
    writeNaturalEnvironment, // naturalEnvironment
    writeGridLimits, // gridLimits
    writeDithering, // Dithering
    WriteMeshDensity, // meshDensity
    WriteMeshType, // meshType
    WritePressureMapOpacity, // pressureMapOpacity
    WriteSplSettings, // splSettings
    WriteMeasurementViewer, // measurementViewer
    WritePredictionToolBar, // predictionToolBar
    writeProjectProperties, // projectProperties
    WriteDeviceConfiguration, // deviceConfiguration
    WriteLayers, // layers
    WriteLayerSnapshots, // layerSnapshots
    WriteMicrophoneGroup, // microphone
    WriteActiveLayerName, // activeLayerName
    WriteWorkspaceSettings, // workspaceSettings
    WriteMicrophones, // microphones
    WriteViewPoints, // viewPoints
    WriteAppearance, // appearance
    WriteProcessorSettings, // processorSettings
    writeApplicationMode, // applicationMode
    WriteMarkerVisibility, // markerVisibility
    WriteGroundPlane, // groundPlane
};

// The groups in the order they are read (after the root has been found).
const ZynProjectXMLParser::GroupReader groupReaders[] = {
    readApplicationMode, readUnits, readAltValues, readNaturalEnvironment, readGridLimits, readDithering,
    ReadPredictionSettings, // meshDensity, meshType, pressureMapOpacity, splSettings, measurementViewer,
                            // workspaceSettings, predictionToolBar with electricalConsumption
    readProjectProperties, ReadQuenorFilters,
    ReadLayers, // and the current layer
    ReadLayerSnapshots, ReadViewPoints,
    ReadDisplaySettings, // appearance, processorSettings, markerVisibility, groundPlane
};

// Common entry for the methods that open a file. The reason for a refusal is logged here as an
// error, so callers need only act on the result.
bool parseFile(const QString& path, QDomDocument& document)
{
    QString error;
    if (ZynXmlDocument::ParseFile(path, document, &error))
        return true;
    WriteLog(ZYN_LOG_ERROR, QStringLiteral("project.xml refused: ") + error);
    return false;
}

} // namespace

// The name is used only when a project without one is saved.
ZynProjectXMLParser::ZynProjectXMLParser(QString projectName)
    : m_projectName(std::move(projectName))
{ }

// Returns false for a null project before any file is touched; otherwise the result is that of
// ZynWriteXmlPart, which opens the file and adds the document's start and end around the body.
bool ZynProjectXMLParser::WriteXMLData(ZynProject* project, QString path, bool templateFlag)
{
    if (!project)
        return false;
    return ZynWriteXmlPart(path, [this, project, templateFlag](QXmlStreamWriter& xml) {
        // Runs before the first group, so every writer sees a named project. A name the project
        // already has is left alone.
        if (project->GetProjectName().isEmpty())
            project->SetProjectName(m_projectName);
        // Taken once per save, so that all groups are scaled by the same factor.
        const double metresToUnit = ZynUnitManager::MetresToDisplay();
        const WriteContext context { xml, project, metresToUnit, templateFlag };
        xml.writeStartElement(rootName);
        // The table has a fixed size of 25. If an entry is taken out without lowering that size,
        // the last slot becomes null and is skipped here.
        for (GroupWriter writer : groupWriters) {
            if (writer)
                writer(context);
        }
        xml.writeEndElement();
    });
}

ZynProjectLoadData ZynProjectXMLParser::ReadXMLData(ZynProject* project, QString path)
{
    WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> ZynProjectXMLParser:ReadXMLData"));
    QDomDocument document;
    // The null check comes first, so without a project the file is not parsed at all.
    if (!project || !parseFile(path, document)) {
        WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Error: Cannot read file"));
        return ZynProjectLoadData();
    }
    // The context refers to this object and the readers write into it: readUnits sets the factor
    // and readGridLimits the limits. It is therefore complete only after the loop.
    ZynProjectLoadData load;
    // If the root has another name this element is null. The readers still run, and each finds its
    // group missing.
    const QDomElement root = document.firstChildElement(rootName);
    const ReadContext context { document, root, project, load };
    // The table's order is a dependency, not a matter of taste: with readGridLimits ahead of
    // readUnits, the limits would be multiplied by a factor that has not yet been set from the
    // file.
    for (GroupReader reader : groupReaders) {
        if (reader)
            reader(context);
    }
    WriteLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- ZynProjectXMLParser:ReadXMLData"));
    return load;
}

// Reads just enough of another project's file to describe its extent and layers. Nothing is
// applied to a project; the result is all the caller gets.
ZynProjectLoadData ZynProjectXMLParser::ReadGeometryLimitsAndLayers(QString path)
{
    QDomDocument document;
    if (!parseFile(path, document)) {
        WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Error: Cannot read file"));
        return ZynProjectLoadData();
    }
    ZynProjectLoadData load;
    const QDomElement root = document.firstChildElement(rootName);
    // The unit is looked up, not made current: the open project keeps its units.
    const int unit = ZynUnitManager::ConvertStringToUnits(
        KeyText(root.firstChildElement(QStringLiteral("units")), QStringLiteral("distanceUnit")),
        ZYN_UNIT_DISTANCE);
    // The factor leads from the file's unit to metres, 0.3048 for feet. It is returned beside the
    // limits below, which stay in the file's unit.
    load.distanceFactor = ZynUnitManager::GetUnitFactor(unit, ZYN_METERS, ZYN_UNIT_DISTANCE);
    const QDomElement grid = root.firstChildElement(QStringLiteral("gridLimits"));
    // Pointers to the six fields, in the same order as the keys, let one loop fill them all.
    double* const limits[6] = { &load.xMin, &load.xMax, &load.yMin, &load.yMax, &load.zMin, &load.zMax };
    const char* const keys[6] = { "xMin", "xMax", "yMin", "yMax", "zMin", "zMax" };
    // Each limit is checked only for being finite and falls back to 0 by itself; the set is not
    // validated as readGridLimits does.
    for (int i = 0; i < 6; ++i) {
        const QString key = QLatin1String(keys[i]);
        *limits[i] = FiniteValue(grid, key, ReadSingle(grid, key), 0.0f);
    }
    const QDomNodeList layers
        = root.firstChildElement(QStringLiteral("layers")).elementsByTagName(QStringLiteral("layer"));
    const char* const colourKeys[4] = { "colorRed", "colorGreen", "colorBlue", "colorAlpha" };
    for (int i = 0; i < layers.count(); ++i) {
        const QDomElement layer = layers.at(i).toElement();
        const QString name = KeyText(layer, QStringLiteral("layerName"));
        // The match is case-sensitive and applies anywhere in the name: "Roof DXF 2" is left out,
        // while "roof dxf" is kept.
        if (name.contains(QLatin1String("DXF")) || name.contains(QLatin1String("SKP")))
            continue;
        ZynLayerDescription spec;
        // The description holds a standard string, and toStdString() encodes the name as UTF-8, so
        // accented letters take more than one byte.
        spec.name = name.toStdString();
        spec.guid = KeyText(layer, QStringLiteral("layerGUID"));
        spec.visible = ReadFlag(layer, QStringLiteral("visible"));
        spec.locked = ReadFlag(layer, QStringLiteral("locked"));
        for (int k = 0; k < 4; ++k) {
            const QString key = QLatin1String(colourKeys[k]);
            spec.colour[k] = FiniteValue(layer, key, ReadDouble(layer, key), 0.0);
            // The inactive colour uses the same key with a suffix, for example "colorRedInactive".
            const QString inactiveKey = key + QStringLiteral("Inactive");
            spec.inactiveColour[k] = FiniteValue(layer, inactiveKey, ReadDouble(layer, inactiveKey), 0.0);
        }
        // Both marks are set even where a component was missing or not finite and was replaced by
        // 0.
        spec.hasColour = true;
        spec.hasInactiveColour = true;
        load.layerSpecs.append(spec);
    }
    // Set only once the file has been parsed; the early return above leaves the mark at its
    // default.
    load.importMark = true;
    return load;
}

// Parses the entire file, not just its beginning, so a document with the right root but broken XML
// further on is also answered with false.
bool ZynProjectXMLParser::IsProjectFile(QString path)
{
    QDomDocument document;
    if (!parseFile(path, document)) {
        WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Error: Cannot read file"));
        return false;
    }
    // Compares the whole tag, case included. The groups inside are not examined, so true does not
    // mean that the project is complete.
    return document.documentElement().tagName() == rootName;
}
