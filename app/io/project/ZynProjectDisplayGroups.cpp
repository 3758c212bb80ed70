// project.xml groups of the prediction, its display, the measurement view,
// the model view's switches and the ground planes.
#include "io/project/ZynProjectSettingsGroups.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynUISettings.h"
#include "io/project/ZynProjectXmlForms.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"

#include <QDomElement>
#include <QXmlStreamWriter>

using namespace ZynProjectXmlForms;

namespace ZynProjectSettingsGroups {

namespace {

// The position of a name in its table is the number the setting holds, for reading and for
// writing, so attenuationSelected is 1. Changing the order would tie the texts in existing files
// to other numbers.
const char* const splOrAttenuationNames[] = { "splSelected", "attenuationSelected" };
const char* const colorPaletteNames[]
    = { "spl256Colors", "spl64Colors", "spl1dBColor", "spl3dBColor", "spl6dBColor" };

// Positions and rotations are flat lists with three values a plane, twelve in all: the plane with
// index 2 has the values 6 to 8. The elements in the file are numbered from 1 instead.
constexpr int groundPlaneCount = 4;
constexpr int groundPlaneValues = 3 * groundPlaneCount;

// Gives a null element when the file lacks the group. Callers that must leave their settings alone
// in that case test isNull; the others go on with the null element.
QDomElement group(const ReadContext& c, const char* name)
{
    return c.root.firstChildElement(QLatin1String(name));
}

// Highest SPL maximum or range a project file may give, in dB.
constexpr float maximumDecibels = 200.0f;

QString numbered(const char* word, int n)
{
    return QLatin1String(word) + QString::number(n);
}

// "0" gives 0, any other text (an absent element too) gives 1.
int zeroOrOne(const QDomElement& g, const char* key)
{
    return KeyText(g, QLatin1String(key)) == QLatin1String("0") ? 0 : 1;
}

// For keys that a file may lack: an absent key leaves `field` at what it held, where a plain
// ReadFlag would assign over it.
void readFlagIfPresent(const QDomElement& g, const char* key, bool& field)
{
    if (HasKey(g, QLatin1String(key)))
        field = ReadFlag(g, QLatin1String(key));
}

// A real of the group that must be finite; out of range keeps `field`.
template <typename T, typename Valid>
void readChecked(const QDomElement& g, const char* key, T& field, Valid valid)
{
    // The text is converted to T before the check, so the range is tested on the value as it would
    // be stored. Text that is no number converts to 0, which then passes or fails by `valid`.
    const QString name = QLatin1String(key);
    field = CheckedValue(g, name, T(KeyText(g, name).toDouble()), valid, field);
}

// As above, with `fallback` in place of an invalid value.
template <typename T, typename Valid>
void readChecked(const QDomElement& g, const char* key, T& field, Valid valid, T fallback)
{
    // What the field held before plays no part here: a splMaxValue of 250 becomes 110, whatever
    // the project had.
    const QString name = QLatin1String(key);
    field = CheckedValue(g, name, T(KeyText(g, name).toDouble()), valid, fallback);
}

// The three groups are independent, and a missing one leaves its setting as it was. The exception
// is the mesh type when applicationMode is not 0: it is set from the user interface settings in
// any case.
void readMeshSettings(const ReadContext& c)
{
    ZynProjectSettings* s = c.project->GetSettings();
    const QDomElement density = group(c, "meshDensity");
    if (!density.isNull())
        readChecked(density, "sizeOfTriangle", s->sizeOfTriangle, [](double v) { return v > 0.0; });
    // Only a development project takes the mesh type from the file.
    if (s->applicationMode != 0) {
        s->meshType = ZynUISettings::GetInstance()->getDefaultMeshType();
    } else {
        const QDomElement type = group(c, "meshType");
        if (!type.isNull())
            s->meshType = ZynCommonUtils::parseMeshType(KeyText(type, QStringLiteral("type")));
    }
    const QDomElement opacity = group(c, "pressureMapOpacity");
    if (!opacity.isNull())
        readChecked(opacity, "opacity", s->opacity, [](double v) { return v >= 0.0 && v <= 1.0; });
}

void readSplSettings(const ReadContext& c)
{
    ZynProjectSettings* s = c.project->GetSettings();
    const QDomElement g = group(c, "splSettings");
    ReadEnumeration(g, QStringLiteral("SplorAtt"), splOrAttenuationNames, s->SplorAtt);
    // The settings form offers a maximum of 72 to 180 dB and ranges of 12 to
    // 72 dB; stored values (also written by the automatic scale) must be
    // positive and no more than 200 dB, or the colour scale degenerates.
    const auto decibels = [](float v) { return v > 0.0f && v <= maximumDecibels; };
    // 0 and negative values are refused and 200 is the highest accepted. A refused maximum becomes
    // 110 and a refused range 42, the same values that the automatic case applies below.
    readChecked(g, "splMaxValue", s->splMaxValue, decibels, 110.0f);
    readChecked(g, "splRange", s->splRange, decibels, 42.0f);
    ReadEnumeration(g, QStringLiteral("colorPalette"), colorPaletteNames, s->colorPalette);
    readChecked(g, "attenuationRange", s->attenuationRange, decibels, 12.0f);
    s->SPLMaxValueAuto = ReadFlag(g, QStringLiteral("SPLMaxValueAuto"));
    s->SPLRangeAuto = ReadFlag(g, QStringLiteral("SPLRangeAuto"));
    s->AttenuationRangeAuto = ReadFlag(g, QStringLiteral("AttenuationRangeAuto"));
    // With the automatic flags set, the applied values start at 42 and 110 while the stored ones
    // stay as read: a splRange of 30 with SPLRangeAuto leaves splRange at 30 and appliedSplRange
    // at 42. The flags and the checked values must therefore be read before this point.
    s->appliedSplRange = s->SPLRangeAuto ? 42.0 : double(s->splRange);
    s->appliedSplMax = s->SPLMaxValueAuto ? 110.0 : double(s->splMaxValue);
    // Attenuation has no separate applied value here, so the automatic case overwrites the range
    // itself: 24 from the file becomes 42, and a later save writes what the field then holds.
    if (s->AttenuationRangeAuto)
        s->attenuationRange = 42.0f;
}

void readMeasurementViewer(const ReadContext& c)
{
    ZynProjectSettings* s = c.project->GetSettings();
    const QDomElement g = group(c, "measurementViewer");
    // These five are kept as the text of the file, without conversion or range check here; code
    // that turns them into numbers has to expect any text.
    s->verticalAxisRange = KeyText(g, QStringLiteral("verticalAxisRange"));
    s->verticalAxisResolution = KeyText(g, QStringLiteral("verticalAxisResolution"));
    s->horizontalAxisRange = KeyText(g, QStringLiteral("horizontalAxisRange"));
    s->ifftWindowSize = KeyText(g, QStringLiteral("ifftWindowSize"));
    s->headroomMaxSPL = KeyText(g, QStringLiteral("headroomMaxSPL"));
    readFlagIfPresent(g, "enableWindowCentering", s->enableWindowCentering);
    if (HasKey(g, QStringLiteral("windowCenterRange")))
        s->windowCenterRange = ReadInteger(g, QStringLiteral("windowCenterRange"));
}

void readWorkspaceSettings(const ReadContext& c)
{
    const QDomElement g = group(c, "workspaceSettings");
    // Any number but 0 counts as 1, so the setting stays 0 or 1 even when the file holds 7.
    c.project->GetSettings()->cameraPoint = ReadInteger(g, QStringLiteral("cameraPoint")) != 0 ? 1 : 0;
}

void readPredictionToolBar(const ReadContext& c)
{
    ZynProject* project = c.project;
    const QDomElement g = group(c, "predictionToolBar");
    project->SetOctaveRangeIndex(ReadInteger(g, QStringLiteral("octaveRangeIndex")));
    project->SetBandwidth(ReadInteger(g, QStringLiteral("bandwidthRangeIndex")));
    double hertz = ReadDouble(g, QStringLiteral("frequencyValue"));
    // A negative or non-finite frequency is replaced by the project's current one. That is asked
    // for after the octave range and the bandwidth have been set, so it is the frequency as those
    // two calls leave it.
    hertz = CheckedValue(
        g, QStringLiteral("frequencyValue"), hertz, [](double v) { return v >= 0.0; },
        double(project->GetFrequency()));
    project->SetFrequency(hertz, ReadInteger(g, QStringLiteral("frequencyIndex")));
    const QDomElement consumption = g.firstChildElement(QStringLiteral("electricalConsumption"));
    const QString voltage = KeyText(consumption, QStringLiteral("voltageConsumed"));
    // A reference into the settings, so a text that matches none of the three voltages leaves the
    // present choice. The numbers 0, 1 and 2 are the positions in voltageNames of
    // WritePredictionToolBar and have to stay in step with it.
    int& field = project->GetSettings()->voltageConsumed;
    if (voltage == QLatin1String("100v"))
        field = 0;
    else if (voltage == QLatin1String("115v"))
        field = 1;
    if (voltage == QLatin1String("230v"))
        field = 2;
}

void readAppearance(const ReadContext& c)
{
    ZynProjectSettings* s = c.project->GetSettings();
    const QDomElement g = group(c, "appearance");
    // These three do not keep their present values when the keys are missing: they become 1, as
    // they do for a text such as "2".
    s->geometryRepresentation = zeroOrOne(g, "geometryRepresentation");
    s->objectRepresentation = zeroOrOne(g, "objectRepresentation");
    s->viewProjection = zeroOrOne(g, "viewProjection");
    s->showAnnotations = ReadFlag(g, QStringLiteral("showAnnotations"));
    s->showLayerColour = ReadFlag(g, QStringLiteral("showLayerColour"));
    readFlagIfPresent(g, "showCentreLineColour", s->showCentreLineColour);
    s->showListeningSurface = ReadFlag(g, QStringLiteral("showListeningSurface"));
    // Compared as text, so exactly 1, 2 or 3 is taken; "0", "4" or "03" leave the setting as it
    // is.
    const QString cog = KeyText(g, QStringLiteral("COGExtentionSetting"));
    if (cog == QLatin1String("1") || cog == QLatin1String("2") || cog == QLatin1String("3"))
        s->COGExtentionSetting = cog.toInt();
    readFlagIfPresent(g, "backgroundMode", s->backgroundMode);
}

void readProcessorAndMarkers(const ReadContext& c)
{
    ZynProjectSettings* s = c.project->GetSettings();
    const QDomElement processor = group(c, "processorSettings");
    if (!processor.isNull())
        s->atmosCorrResponse = ReadFlag(processor, QStringLiteral("atmosCorrResponse"));
    const QDomElement markers = group(c, "markerVisibility");
    // Ends the function when the marker group is missing, so reading of any other group has to
    // come before this test.
    if (markers.isNull())
        return;
    readFlagIfPresent(markers, "centreLinesVisible", s->centreLinesVisible);
    readFlagIfPresent(markers, "cogLineVisible", s->cogLineVisible);
    readFlagIfPresent(markers, "baseRPmarkerVisible", s->baseRPmarkerVisible);
    readFlagIfPresent(markers, "frontRPmarkerVisible", s->frontRPmarkerVisible);
    readFlagIfPresent(markers, "rearRPmarkerVisible", s->rearRPmarkerVisible);
}

// Adds the triple of plane `plane` when one of its three elements exists.
template <typename Add> void readGroundPlaneTriple(const QDomElement& g, const char* word, int plane, Add add)
{
    // The coordinates start at 0, so a triple with just some of its elements is completed with
    // zeros: groundPlanePosition4 alone, at 1.5, gives (1.5, 0, 0).
    double v[3] = { 0.0, 0.0, 0.0 };
    bool present = false;
    for (int i = 0; i < 3; ++i) {
        // `plane` counts from 0 and the elements from 1: plane 2 reads the numbers 7, 8 and 9.
        const QString key = numbered(word, 3 * plane + i + 1);
        if (!HasKey(g, key))
            continue;
        present = true;
        v[i] = FiniteValue(g, key, KeyText(g, key).toDouble(), 0.0);
    }
    if (present)
        add(v[0], v[1], v[2]);
}

void readGroundPlane(const ReadContext& c)
{
    const QDomElement g = group(c, "groundPlane");
    if (g.isNull())
        return;
    ZynProjectSettings* s = c.project->GetSettings();
    // The planes live in the prediction data. Without it the names, positions and rotations of the
    // file are passed over, but the row, reflection and visibility settings below are still read.
    if (ZynSplPredictionData* data = c.project->GetPredictionData()) {
        // The calls below add to the lists, so without clearing them the planes of the file would
        // come after those already held.
        data->ClearGroundPlanes();
        for (int n = 1; n <= groundPlaneCount; ++n) {
            if (HasKey(g, numbered("groundPlaneName", n)))
                data->AddGroundPlaneName(KeyText(g, numbered("groundPlaneName", n)));
        }
        for (int plane = 0; plane < groundPlaneCount; ++plane) {
            readGroundPlaneTriple(g, "groundPlanePosition", plane,
                [data](double x, double y, double z) { data->AddGroundPlanePosition(x, y, z); });
            readGroundPlaneTriple(g, "groundPlaneRotation", plane,
                [data](double x, double y, double z) { data->AddGroundPlaneRotation(x, y, z); });
        }
        // An incomplete group would leave lists that the next save and the
        // ground-plane panel index past their end: complete them.
        for (int n = data->GetGroundPlaneNames().size() + 1; n <= groundPlaneCount; ++n)
            data->AddGroundPlaneName(QStringLiteral("Ground Plane %1").arg(n));
        // Counts single values, not planes: a file with two positions gives 6 of the 12 values and
        // gets two zero triples. The loop relies on each call making the list longer.
        while (data->GetGroundPlanePositions().size() < groundPlaneValues)
            data->AddGroundPlanePosition(0.0, 0.0, 0.0);
        while (data->GetGroundPlaneRotations().size() < groundPlaneValues)
            data->AddGroundPlaneRotation(0.0, 0.0, 0.0);
    }
    s->groundPlaneRow = ReadInteger(g, QStringLiteral("groundPlaneRow"));
    s->enableReflectiveProperty = ReadFlag(g, QStringLiteral("enableReflectiveProperty"));
    // The list must have four entries before the loop below assigns by index; entries beyond the
    // fourth are left alone.
    while (s->groundPlaneVisibility.size() < groundPlaneCount)
        s->groundPlaneVisibility.append(false);
    for (int n = 1; n <= groundPlaneCount; ++n)
        s->groundPlaneVisibility[n - 1] = ReadFlag(g, numbered("groundPlaneVisibility", n));
}

} // namespace

void WriteMeshDensity(const WriteContext& c)
{
    c.xml.writeStartElement(QStringLiteral("meshDensity"));
    WriteReal(c.xml, QStringLiteral("sizeOfTriangle"), c.project->GetSettings()->sizeOfTriangle);
    c.xml.writeEndElement();
}

// Written as text, which parseMeshType turns back. A project whose applicationMode is not 0 writes
// it as well, though readMeshSettings then takes the default type instead.
void WriteMeshType(const WriteContext& c)
{
    c.xml.writeStartElement(QStringLiteral("meshType"));
    c.xml.writeTextElement(QStringLiteral("type"),
        ZynCommonUtils::meshTypeString(static_cast<ZYN_MESH_TYPE>(c.project->GetSettings()->meshType)));
    c.xml.writeEndElement();
}

void WritePressureMapOpacity(const WriteContext& c)
{
    c.xml.writeStartElement(QStringLiteral("pressureMapOpacity"));
    WriteReal(c.xml, QStringLiteral("opacity"), c.project->GetSettings()->opacity);
    c.xml.writeEndElement();
}

void WriteSplSettings(const WriteContext& c)
{
    const ZynProjectSettings* s = c.project->GetSettings();
    c.xml.writeStartElement(QStringLiteral("splSettings"));
    c.xml.writeTextElement(
        QStringLiteral("SplorAtt"), EnumerationText(splOrAttenuationNames, s->SplorAtt, QString()));
    // The stored limits are written, not the applied ones, which readSplSettings derives again
    // from these and the flags below.
    WriteReal(c.xml, QStringLiteral("splMaxValue"), s->splMaxValue);
    WriteReal(c.xml, QStringLiteral("splRange"), s->splRange);
    c.xml.writeTextElement(
        QStringLiteral("colorPalette"), EnumerationText(colorPaletteNames, s->colorPalette, QString()));
    WriteReal(c.xml, QStringLiteral("attenuationRange"), s->attenuationRange);
    WriteFlag(c.xml, QStringLiteral("SPLMaxValueAuto"), s->SPLMaxValueAuto);
    WriteFlag(c.xml, QStringLiteral("SPLRangeAuto"), s->SPLRangeAuto);
    WriteFlag(c.xml, QStringLiteral("AttenuationRangeAuto"), s->AttenuationRangeAuto);
    c.xml.writeEndElement();
}

void WriteMeasurementViewer(const WriteContext& c)
{
    const ZynProjectSettings* s = c.project->GetSettings();
    c.xml.writeStartElement(QStringLiteral("measurementViewer"));
    c.xml.writeTextElement(QStringLiteral("verticalAxisRange"), s->verticalAxisRange);
    c.xml.writeTextElement(QStringLiteral("verticalAxisResolution"), s->verticalAxisResolution);
    c.xml.writeTextElement(QStringLiteral("horizontalAxisRange"), s->horizontalAxisRange);
    c.xml.writeTextElement(QStringLiteral("ifftWindowSize"), s->ifftWindowSize);
    c.xml.writeTextElement(QStringLiteral("headroomMaxSPL"), s->headroomMaxSPL);
    WriteFlag(c.xml, QStringLiteral("enableWindowCentering"), s->enableWindowCentering);
    WriteInteger(c.xml, QStringLiteral("windowCenterRange"), s->windowCenterRange);
    c.xml.writeEndElement();
}

void WritePredictionToolBar(const WriteContext& c)
{
    const ZynProject* project = c.project;
    const ZynSplPredictionData* data = project->GetPredictionData();
    c.xml.writeStartElement(QStringLiteral("predictionToolBar"));
    WriteInteger(c.xml, QStringLiteral("bandwidthRangeIndex"), project->GetBandwidthIndex());
    WriteInteger(c.xml, QStringLiteral("octaveRangeIndex"), project->GetOctaveRangeIndex());
    // The frequency of the prediction data goes before the project's own when there is such data;
    // readPredictionToolBar hands the value back to the project.
    WriteReal(c.xml, QStringLiteral("frequencyValue"), data ? data->GetFrequency() : project->GetFrequency());
    WriteInteger(c.xml, QStringLiteral("frequencyIndex"), project->GetFrequencyIndex());
    c.xml.writeStartElement(QStringLiteral("electricalConsumption"));
    const char* const voltageNames[] = { "100v", "115v", "230v" };
    c.xml.writeTextElement(QStringLiteral("voltageConsumed"),
        EnumerationText(voltageNames, project->GetSettings()->voltageConsumed, QString()));
    // readPredictionToolBar takes just the voltage from this element and leaves these two figures
    // unread. Without consumption data both are written as 0.
    const ZynElectricalConsumption* consumption = project->GetElectricalConsumption();
    WriteReal(c.xml, QStringLiteral("maxContinuous"), consumption ? consumption->maxContinuous : 0.0);
    WriteReal(c.xml, QStringLiteral("maxContinuousPlus30Percent"),
        consumption ? consumption->maxContinuousPlus30Percent : 0.0);
    c.xml.writeEndElement();
    c.xml.writeEndElement();
}

void WriteWorkspaceSettings(const WriteContext& c)
{
    c.xml.writeStartElement(QStringLiteral("workspaceSettings"));
    c.xml.writeTextElement(QStringLiteral("cameraPoint"),
        c.project->GetSettings()->cameraPoint ? QStringLiteral("1") : QStringLiteral("0"));
    c.xml.writeEndElement();
}

void WriteAppearance(const WriteContext& c)
{
    const ZynProjectSettings* s = c.project->GetSettings();
    c.xml.writeStartElement(QStringLiteral("appearance"));
    // readAppearance reduces these three numbers to 0 or 1: anything but 0 comes back as 1.
    WriteInteger(c.xml, QStringLiteral("geometryRepresentation"), s->geometryRepresentation);
    WriteInteger(c.xml, QStringLiteral("objectRepresentation"), s->objectRepresentation);
    WriteInteger(c.xml, QStringLiteral("viewProjection"), s->viewProjection);
    WriteFlag(c.xml, QStringLiteral("showAnnotations"), s->showAnnotations);
    WriteFlag(c.xml, QStringLiteral("showLayerColour"), s->showLayerColour);
    WriteFlag(c.xml, QStringLiteral("showCentreLineColour"), s->showCentreLineColour);
    WriteFlag(c.xml, QStringLiteral("showListeningSurface"), s->showListeningSurface);
    WriteInteger(c.xml, QStringLiteral("COGExtentionSetting"), s->COGExtentionSetting);
    WriteFlag(c.xml, QStringLiteral("backgroundMode"), s->backgroundMode);
    c.xml.writeEndElement();
}

void WriteProcessorSettings(const WriteContext& c)
{
    c.xml.writeStartElement(QStringLiteral("processorSettings"));
    WriteFlag(c.xml, QStringLiteral("atmosCorrResponse"), c.project->GetSettings()->atmosCorrResponse);
    c.xml.writeEndElement();
}

// The names have to match those in readProcessorAndMarkers, where a flag stored under another name
// counts as absent and the setting silently keeps its present value.
void WriteMarkerVisibility(const WriteContext& c)
{
    const ZynProjectSettings* s = c.project->GetSettings();
    c.xml.writeStartElement(QStringLiteral("markerVisibility"));
    WriteFlag(c.xml, QStringLiteral("centreLinesVisible"), s->centreLinesVisible);
    WriteFlag(c.xml, QStringLiteral("cogLineVisible"), s->cogLineVisible);
    WriteFlag(c.xml, QStringLiteral("baseRPmarkerVisible"), s->baseRPmarkerVisible);
    WriteFlag(c.xml, QStringLiteral("frontRPmarkerVisible"), s->frontRPmarkerVisible);
    WriteFlag(c.xml, QStringLiteral("rearRPmarkerVisible"), s->rearRPmarkerVisible);
    c.xml.writeEndElement();
}

void WriteGroundPlane(const WriteContext& c)
{
    const ZynProjectSettings* s = c.project->GetSettings();
    const ZynSplPredictionData* data = c.project->GetPredictionData();
    // Without prediction data the lists stay empty and the group is still written in full from the
    // defaults below: four names, twelve positions and twelve rotations.
    const QStringList names = data ? data->GetGroundPlaneNames() : QStringList();
    const QList<double> positions = data ? data->GetGroundPlanePositions() : QList<double>();
    const QList<double> rotations = data ? data->GetGroundPlaneRotations() : QList<double>();
    c.xml.writeStartElement(QStringLiteral("groundPlane"));
    // Entries a list lacks are written as a new project holds them.
    for (int n = 1; n <= groundPlaneCount; ++n)
        c.xml.writeTextElement(
            numbered("groundPlaneName", n), names.value(n - 1, QStringLiteral("Ground Plane %1").arg(n)));
    // Number n is list index n - 1, the counterpart of the numbering in readGroundPlaneTriple:
    // groundPlanePosition5 is index 4, the second value of the second plane. value() gives 0.0
    // past the end of a short list, where plain indexing would be out of range.
    for (int n = 1; n <= groundPlaneValues; ++n)
        WriteReal(c.xml, numbered("groundPlanePosition", n), positions.value(n - 1, 0.0));
    for (int n = 1; n <= groundPlaneValues; ++n)
        WriteReal(c.xml, numbered("groundPlaneRotation", n), rotations.value(n - 1, 0.0));
    WriteInteger(c.xml, QStringLiteral("groundPlaneRow"), s->groundPlaneRow);
    WriteFlag(c.xml, QStringLiteral("enableReflectiveProperty"), s->enableReflectiveProperty);
    for (int n = 1; n <= groundPlaneCount; ++n)
        WriteFlag(c.xml, numbered("groundPlaneVisibility", n), s->groundPlaneVisibility.value(n - 1, false));
    c.xml.writeEndElement();
}

// The settings must already hold the project's applicationMode when this is called, since
// readMeshSettings chooses the source of the mesh type by it.
void ReadPredictionSettings(const ReadContext& c)
{
    readMeshSettings(c);
    readSplSettings(c);
    readMeasurementViewer(c);
    readWorkspaceSettings(c);
    readPredictionToolBar(c);
}

// The three helpers write separate settings and do not build on each other. An early return ends
// just its own helper, so a file without the marker group still has its ground planes read.
void ReadDisplaySettings(const ReadContext& c)
{
    readAppearance(c);
    readProcessorAndMarkers(c);
    readGroundPlane(c);
}

} // namespace ZynProjectSettingsGroups
