/*
 * Opens an older scenario document as an XML tree and drives its import into a project, one
 * top-level section after another. The order matters: layers come before the items that look up
 * their layer by name, and the device configuration comes before the loudspeakers, whose output
 * links are resolved against the project's processor list. Links that fail are gathered while the
 * sections are read and reported at the end. The static queries on the file kind and the distance
 * unit parse the document for themselves and share no state with an import. The small helpers at
 * the end give the section readers one way to read fields, place points and pick a layer.
 */
#include "io/exchange/older/ZynTarvekXTParser.h"
#include "io/exchange/older/ZynTarvekXTTrace.h"
#include "io/project/ZynLoudspeakerXMLParser.h"

#include "common/ZynLogWriter.h"
#include "common/ZynXmlDocument.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"

#include <QDomDocument>

using namespace ZynTarvekXTTrace;

namespace {

const QString rootName = QStringLiteral("ns2:scenario");

// The scenario root of the document at `path`; null, with the error logged,
// when the file cannot be read or is not XML the program accepts.
bool readDocument(const QString& path, QDomDocument& document)
{
    QString error;
    if (ZynXmlDocument::ParseFile(path, document, &error))
        return true;
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
        QStringLiteral("Error: Cannot read file ") + ZynLogWriter::EscapeControlCharacters(error));
    return false;
}

} // namespace

ZynTarvekXTParser::ZynTarvekXTParser(const ZynReplacementNameCallback& replacement)
    : replacementModelCallback(replacement)
{ }

QString ZynTarvekXTParser::GetProjectFileKind(const QString& path)
{
    QDomDocument document;
    if (!readDocument(path, document))
        return QString();
    // A document with another root gives a null element, whose attribute reads as empty text; both
    // tests below then fail and the kind is empty.
    const QString savedFrom = document.firstChildElement(rootName).attribute(QStringLiteral("savedFrom"));
    // The 1.2 texts are tested first because they normally contain "Tarvek" as well: "Tarvek XT
    // 1.2.3" gives TARVEKXT, while "Tarvek XT 1.1" falls through to TARVEKXT_OLD.
    if (savedFrom.contains(QLatin1String("Tarvek XT 1.2"), Qt::CaseInsensitive)
        || savedFrom.contains(QLatin1String("Tarvek EXP 1.2"), Qt::CaseInsensitive))
        return QStringLiteral("TARVEKXT");
    if (savedFrom.contains(QLatin1String("Tarvek"), Qt::CaseSensitive))
        return QStringLiteral("TARVEKXT_OLD");
    return QString();
}

QString ZynTarvekXTParser::ReadDistanceUnits(const QString& path)
{
    QDomDocument document;
    if (!readDocument(path, document))
        return QString();
    // A missing element yields a null element at the next step too, so a gap at any level of this
    // chain ends as empty text.
    return document.firstChildElement(rootName)
        .firstChildElement(QStringLiteral("externalGeometryMetadata"))
        .firstChildElement(QStringLiteral("units"))
        .firstChildElement(QStringLiteral("distanceUnits"))
        .text();
}

void ZynTarvekXTParser::ReadXMLData(ZynProject* project, const QString& path)
{
    Begin("ReadXMLData");
    QDomDocument document;
    if (!project || !readDocument(path, document))
        return;
    const QDomElement root = document.firstChildElement(rootName);
    const auto section = [&root](const char* name) { return root.firstChildElement(QLatin1String(name)); };

    ReadLayersData(section("layers"), project);
    // Done before the item readers run, because ItemLayer falls back to the current layer. An
    // unknown active name leaves the current layer as it was.
    if (ZynLayerManager* layers = project->GetLayerManager()) {
        const QString active = section("activeLayerName").text();
        if (ZynLayer* layer = layers->GetLayerByName(active.toStdString()))
            layers->SetCurrentLayer(layer);
    }
    ReadDeviceConfigurationData(section("deviceConfiguration"), section("quenorFilters"), project);
    ReadPredictionPlaneData(section("predictionPlane"), project);
    ReadIndividualLoudSpeakersData(section("loudspeakers"), project);
    ReadVirtualLoudspeakerArrayData(section("virtualLoudspeakerArrays"), project);
    ReadCardioidArrayData(section("cardioidArrays"), project);
    ReadMicrophonesData(section("microphones"), project);
    ReadEnvironmentsData(section("naturalEnvironment"), project);
    ReadProjDetailsData(section("projectSignature"), project);
    ReadMultiLevelVisualAidData(section("multiLevelVisualAids"), project);
    ReadArchitecturalVisualAidData(section("architecturalVisualAids"), project);
    ZynLoudspeakerXMLParser::WarnMissingOutputs(missingOutputs);
    End("ReadXMLData");
}

QList<QDomElement> ZynTarvekXTParser::Repeated(const QDomNode& parent, const QString& name)
{
    QList<QDomElement> elements;
    // Siblings of other names may stand between the repetitions; the walk passes over them and
    // they do not end it.
    for (QDomElement e = parent.firstChildElement(name); !e.isNull() && e.hasChildNodes();
         e = e.nextSiblingElement(name))
        elements.append(e);
    return elements;
}

QString ZynTarvekXTParser::Field(const QDomNode& item, const QString& name)
{
    return item.firstChildElement(name).text();
}

int ZynTarvekXTParser::IntField(const QDomNode& item, const QString& name)
{
    return Field(item, name).toInt();
}

double ZynTarvekXTParser::RealField(const QDomNode& item, const QString& name)
{
    return Field(item, name).toDouble();
}

bool ZynTarvekXTParser::BoolField(const QDomNode& item, const QString& name)
{
    // The comparison is exact: "TRUE", "1" and " true" all read as false.
    return Field(item, name) == QLatin1String("true");
}

std::array<double, 3> ZynTarvekXTParser::PlanePoint(const ZynProject& project, double x, double y)
{
    // The drawing's second coordinate becomes y or z: (3, 2) gives (3, 2, 0) with the flag set and
    // (3, 0, 2) without it.
    if (project.GetImportPlaneFlag())
        return { x, y, 0.0 };
    return { x, 0.0, y };
}

ZynLayer* ZynTarvekXTParser::ItemLayer(const ZynProject& project, QString& layerName)
{
    const ZynLayerManager* layers = project.GetLayerManager();
    if (!layers)
        return nullptr;
    if (ZynLayer* layer = layers->GetLayerByName(layerName.toStdString()))
        return layer;
    ZynLayer* current = layers->GetCurrentLayer();
    // The callers pass the name on to the project's Add calls, so it has to name the layer that is
    // returned.
    if (current)
        layerName = QString::fromStdString(current->GetName());
    return current;
}
