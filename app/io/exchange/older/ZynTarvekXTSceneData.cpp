// Section readers of the older scenario document that do not build
// loudspeaker systems: layers, visual aids, microphones, environment,
// prediction plane and project details.
#include "io/exchange/older/ZynTarvekXTParser.h"
#include "io/exchange/older/ZynTarvekXTTrace.h"

#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemObject.h"

#include <cmath>
#include <vector>

using namespace ZynTarvekXTTrace;

namespace {

// The older product's value of pi, kept so that imported aids land where
// they were drawn.
constexpr double kOlderPi = 3.14285;

// With this pi, 180 degrees gives 3.14285 and a sine of about -0.00126, so a line of length 10
// drawn at 180 degrees ends about 0.0126 beside the axis. Using the exact constant would move
// imported aids by such amounts.
double radians(double degrees)
{
    return degrees * 2.0 * kOlderPi / 360.0;
}

// (x, y) of a point element with children; (0, 0) otherwise.
void readPoint(const QDomElement& point, double& x, double& y)
{
    // Set first, so that callers may pass uninitialised variables and still get the origin for a
    // missing or empty point.
    x = 0.0;
    y = 0.0;
    if (point.hasChildNodes()) {
        x = ZynTarvekXTParser::RealField(point, QStringLiteral("x"));
        y = ZynTarvekXTParser::RealField(point, QStringLiteral("y"));
    }
}

// Replaces `value` only when `text` is a number.
void readNumber(const QDomElement& section, const char* name, float& value)
{
    bool ok = false;
    // Empty text fails the conversion, which is how a missing element keeps the old value. The
    // finite test is needed as well, because Qt converts "inf" and "nan" successfully.
    const float read = ZynTarvekXTParser::Field(section, QLatin1String(name)).trimmed().toFloat(&ok);
    if (ok && std::isfinite(read))
        value = read;
}

} // namespace

void ZynTarvekXTParser::ReadLayersData(QDomElement section, ZynProject* project)
{
    Begin("ReadLayersData");
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    for (QDomNode item = section.firstChild(); layers && !item.isNull(); item = item.nextSibling()) {
        const QString name = Field(item, QStringLiteral("layerName"));
        // Items that name a layer left out here get the current layer from ItemLayer later, unless
        // the project already has a layer of that name.
        if (name.contains(QLatin1String("DXF"), Qt::CaseSensitive))
            continue;
        const std::string trimmed = name.trimmed().toStdString();
        const bool visible = BoolField(item, QStringLiteral("visible"));
        const bool locked = BoolField(item, QStringLiteral("locked"));
        // A layer the project already has takes over the document's two flags, so that no second
        // layer of the same name is created. The lookup uses the trimmed name, the same text a new
        // layer would get.
        if (ZynLayer* layer = layers->GetLayerByName(trimmed)) {
            layer->SetLayerVisibility(visible, false, false, "");
            layer->SetLocked(locked);
            continue;
        }
        ZynLayerDescription description;
        description.name = trimmed;
        description.visible = visible;
        description.locked = locked;
        layers->CreateLayer(description, std::string());
    }
    End("ReadLayersData");
}

// Inserts one two-point aid; false when the project refused it.
static bool addVisualAid(
    ZynProject* project, const QString& name, const QString& layerName, const double a[2], const double b[2])
{
    ZynLayerManager* layers = project->GetLayerManager();
    const QString trimmed = name.trimmed();
    // A name in use counts as handled and not as a refusal: the result is true, so the caller goes
    // on with its next aid. The name is trimmed before the test, so "Wall " and "Wall" are the
    // same aid.
    if (layers && layers->HasObjectNamed(trimmed)) {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_GENERAL, QStringLiteral("Skipped existing visual aid name: ") + trimmed);
        return true;
    }
    const auto start = ZynTarvekXTParser::PlanePoint(*project, a[0], a[1]);
    const auto end = ZynTarvekXTParser::PlanePoint(*project, b[0], b[1]);
    ZynAddObjectRequest request;
    request.type = ZYN_FREE_DRAW;
    request.name = trimmed;
    request.layerName = layerName.trimmed().toStdString();
    // The request carries name and layer but no points. FinishFreeDraw hands over the two ends
    // afterwards, start before end with three coordinates each, and so runs only once the request
    // has succeeded.
    if (!project->AddObject(request).success)
        return false;
    project->FinishFreeDraw({ start[0], start[1], start[2], end[0], end[1], end[2] }, true, false);
    return true;
}

// Each item holds two polar ends, in degrees and distance, around one shared reference point. They
// are turned into plain drawing coordinates here and into project coordinates by addVisualAid.
void ZynTarvekXTParser::ReadMultiLevelVisualAidData(QDomElement section, ZynProject* project)
{
    Begin("ReadMultiLevelVisualAidData");
    for (QDomNode item = section.firstChild(); project && !item.isNull(); item = item.nextSibling()) {
        const QString name = Field(item, QStringLiteral("multiLevelVisualAidName"));
        const QString layerName = Field(item, QStringLiteral("layerName"));
        const double startAngle = radians(RealField(item, QStringLiteral("startAngle")));
        const double startDistance = RealField(item, QStringLiteral("startDistance"));
        const double endAngle = radians(RealField(item, QStringLiteral("endAngle")));
        const double endDistance = RealField(item, QStringLiteral("endDistance"));
        double refX, refY;
        readPoint(item.firstChildElement(QStringLiteral("referencePoint")), refX, refY);
        // Polar to plain coordinates around the reference point: reference (1, 2), angle 0 and
        // distance 5 give (6, 2). The factor cos(0.0) is 1 and does not change the result.
        const double start[2] = { refX + startDistance * std::cos(startAngle) * std::cos(0.0),
            refY + startDistance * std::sin(startAngle) };
        const double end[2] = { refX + endDistance * std::cos(endAngle) * std::cos(0.0),
            refY + endDistance * std::sin(endAngle) };
        // A refusal (locked layer, limits) ends the section.
        if (!addVisualAid(project, name, layerName, start, end))
            return;
    }
    End("ReadMultiLevelVisualAidData");
}

// Takes the same path as the multi-level aids, but the item gives both ends directly as points. A
// refused aid ends this section too, whereas an aid whose name exists is merely passed over.
void ZynTarvekXTParser::ReadArchitecturalVisualAidData(QDomElement section, ZynProject* project)
{
    Begin("ReadArchitecturalVisualAidData");
    for (QDomNode item = section.firstChild(); project && !item.isNull(); item = item.nextSibling()) {
        double a[2], b[2];
        readPoint(item.firstChildElement(QStringLiteral("pt1")), a[0], a[1]);
        readPoint(item.firstChildElement(QStringLiteral("pt2")), b[0], b[1]);
        if (!addVisualAid(project, Field(item, QStringLiteral("architecturalVisualAidName")),
                Field(item, QStringLiteral("layerName")), a, b))
            return;
    }
    End("ReadArchitecturalVisualAidData");
}

// Each microphone is built in two parts: a record registered in the project's microphone map, then
// the scene object that AddLoudSpeaker creates for it. The layer receives the object, and a failed
// second part undoes the first.
void ZynTarvekXTParser::ReadMicrophonesData(QDomElement section, ZynProject* project)
{
    Begin("ReadMicrophonesData");
    for (QDomNode item = section.firstChild(); project && !item.isNull(); item = item.nextSibling()) {
        QString name = Field(item, QStringLiteral("microphoneName"));
        const int address = IntField(item, QStringLiteral("microphoneAddressIndex"));
        const int channel = IntField(item, QStringLiteral("microphoneChannelIndex"));
        // Address and channel must both match. The first matching record replaces the item's own
        // name; without a match the item's name stays.
        for (const ZynLegacyMicrophoneChannel& record : microphoneChannels) {
            if (record.addressIndex == address && record.channelIndex == channel) {
                name = record.name;
                break;
            }
        }
        name = name.trimmed();
        // This test has to follow the renaming and trimming, since the final name is the key of
        // the map. Two items on the same address and channel can resolve to one name, and then the
        // second is skipped.
        if (project->GetMicrophoneMap().contains(name))
            continue;
        const auto position = PlanePoint(
            *project, RealField(item, QStringLiteral("x")), RealField(item, QStringLiteral("y")));
        QString layerName = Field(item, QStringLiteral("layerName"));
        // May replace layerName by the current layer's name, which is the text AddLoudSpeaker gets
        // below. Without any layer the item is skipped before a record is allocated.
        ZynLayer* layer = ItemLayer(*project, layerName);
        if (!layer)
            continue;

        auto* microphone = new ZynMicrophone(name);
        microphone->x = position[0];
        microphone->y = position[1];
        microphone->z = position[2];
        microphone->kind = 0;
        microphone->layerId = layer->GetGUID();
        project->InsertMicrophone(microphone);

        const double rotation[3] = { 0.0, 0.0, 0.0 };
        bool addToLayer = false;
        // One element with the model name "Microphone", no splay and no rotation. The 6 is the
        // system kind and must agree with the one given to RemoveSystemName when the call fails.
        const bool added = project->AddLoudSpeaker(position.data(), rotation,
            { QStringLiteral("Microphone") }, { 0.0 }, layerName.trimmed().toStdString(), false, name, false,
            { false }, 0.0, 0.0, 0.0, {}, false, 0, 6, false, addToLayer, false, false);
        if (!added) {
            // The record would belong to nobody and list a microphone that
            // does not exist.
            if (project->GetMicrophoneMap().value(name) == microphone)
                project->RemoveSystemName(name, 6, false);
            // Deleted only after the map entry is gone, so that the map keeps no pointer to freed
            // memory. The comparison above makes sure that the entry removed is this very record.
            delete microphone;
            continue;
        }
        if (ZynSystemObject* object = microphone->GetSystemObject())
            layer->InsertObject(object);
    }
    End("ReadMicrophonesData");
}

void ZynTarvekXTParser::ReadEnvironmentsData(QDomElement section, ZynProject* project)
{
    Begin("ReadEnvironmentsData");
    ZynProjectSettings* settings = project ? project->GetSettings() : nullptr;
    // A missing section or value keeps the project's own: 0 is no pressure.
    if (settings && !section.isNull()) {
        // The numbers are taken one by one: a section with a temperature but no pressure changes
        // the temperature alone. The switch for air attenuation has no such fallback and is off
        // for any text other than "true".
        readNumber(section, "temperature", settings->temperature);
        readNumber(section, "pressure", settings->pressure);
        readNumber(section, "relativeHumidity", settings->relativeHumidity);
        settings->useAirAttenuation = BoolField(section, QStringLiteral("enabled"));
    }
    End("ReadEnvironmentsData");
}

void ZynTarvekXTParser::ReadPredictionPlaneData(QDomElement section, ZynProject* project)
{
    Begin("ReadPredictionPlaneData");
    // Without the section there is no plane to rebuild.
    if (project && !section.isNull()) {
        const QDomElement minimum = section.firstChildElement(QStringLiteral("minimum"));
        const QDomElement size = section.firstChildElement(QStringLiteral("size"));
        // Corner and extent are passed on as drawing coordinates, without PlanePoint. A missing
        // minimum or size element reads as 0 for both of its values.
        project->AddPredictionPlane(float(RealField(minimum, QStringLiteral("x"))),
            float(RealField(minimum, QStringLiteral("y"))), float(RealField(size, QStringLiteral("x"))),
            float(RealField(size, QStringLiteral("y"))));
    }
    End("ReadPredictionPlaneData");
}

void ZynTarvekXTParser::ReadProjDetailsData(QDomElement section, ZynProject* project)
{
    Begin("ReadProjDetailsData");
    // Unlike the environment values, these texts are replaced without a test: a missing section or
    // field leaves the project's entry empty.
    if (ZynProjectPropertiesRecord* properties = project ? project->GetProperties() : nullptr) {
        properties->projectTitle = Field(section, QStringLiteral("projectName"));
        properties->venue = Field(section, QStringLiteral("projectVenue"));
        properties->designer = Field(section, QStringLiteral("projectDesigner"));
        properties->date = Field(section, QStringLiteral("projectDate"));
        properties->notes = Field(section, QStringLiteral("projectNotes"));
    }
    End("ReadProjDetailsData");
}
