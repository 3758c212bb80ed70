/*
 * Writes the project's microphones as "Mic" elements under a "Microphones" root and builds them
 * again from such a part. Writing converts positions to the display unit, and reading multiplies
 * them by the load's distance factor. For each entry the reader inserts a microphone record into
 * the project, has the add operations create the scene object, then gives that object its stored
 * identity and its layer. Layers have to exist before reading, because an entry whose layer is not
 * found is skipped.
 */
#include "io/project/ZynMicrophoneXMLParser.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "common/ZynXmlDocument.h"
#include "io/project/ZynLoudspeakerXMLParser.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "io/project/ZynSystemAddOperations.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemObject.h"

#include <QDomDocument>
#include <QDomNodeList>
#include <QXmlStreamWriter>

namespace {

// A missing child gives a null element with empty text, so callers cannot tell it from an empty
// one.
QString text(const QDomElement& parent, const char* key)
{
    return parent.firstChildElement(QLatin1String(key)).text();
}

// Text that is missing or no number gives 0. "2.5" with a factor of 0.5 gives 1.25.
float length(const QDomElement& parent, const char* key, double factor)
{
    return float(text(parent, key).toFloat() * factor);
}

} // namespace

// Without operations of its own the parser uses the shared project ones. Only the pointer is kept,
// so a passed object must still exist when ReadXML runs.
ZynMicrophoneXMLParser::ZynMicrophoneXMLParser(const ZynSystemAddOperations* add)
    : m_add(add ? add : &ZynSystemAddOperations::Project())
{ }

bool ZynMicrophoneXMLParser::WriteXMLData(ZynProject& project, const QString& path)
{
    return ZynWriteXmlPart(path, [&project](QXmlStreamWriter& xml) {
        // The factor follows the current display unit, so the distance factor used at loading has
        // to undo this same unit.
        const double factor = ZynUnitManager::MetresToDisplay();
        // Six significant digits: 12.345678 is written as "12.3457".
        const auto number = [](double value) { return QString::number(value, 'g', 6); };
        xml.writeStartElement(QStringLiteral("Microphones"));
        for (ZynObject* object : ZynLoudspeakerXMLParser::WrittenObjects(project)) {
            if (object->GetObjectType() != ZYN_SYSTEM_OBJECT || object->GetStateFlag())
                continue;
            const ZynLayer* layer = object->GetLayer();
            const ZynPrimitiveProperties* properties = object->GetProperties();
            xml.writeStartElement(QStringLiteral("Mic"));
            xml.writeTextElement(QStringLiteral("Name"), object->GetName());
            // An object without a layer gets an empty name here and index 0 below; on reading, the
            // empty name is replaced by the load's name for such objects.
            xml.writeTextElement(
                QStringLiteral("LayerName"), layer ? QString::fromStdString(layer->GetName()) : QString());
            // The reader compares with exactly "true", so any other spelling, even "1", reads as
            // not grouped.
            xml.writeTextElement(QStringLiteral("isGrouped"),
                object->IsGrouped() ? QStringLiteral("true") : QStringLiteral("false"));
            xml.writeTextElement(QStringLiteral("X"), number(properties ? properties->GetX() * factor : 0.0));
            xml.writeTextElement(QStringLiteral("Y"), number(properties ? properties->GetY() * factor : 0.0));
            xml.writeTextElement(QStringLiteral("Z"), number(properties ? properties->GetZ() * factor : 0.0));
            xml.writeTextElement(QStringLiteral("gUID"), object->GetGUID());
            xml.writeTextElement(
                QStringLiteral("CurrentLayerIndex"), QString::number(layer ? layer->GetIndexValue() : 0));
            xml.writeTextElement(QStringLiteral("isVisible"),
                object->IsPickable() ? QStringLiteral("1") : QStringLiteral("0"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    });
}

void ZynMicrophoneXMLParser::ReadXML(ZynProject& project, const QString& path, const ZynProjectLoadData& load)
{
    ZynLog(ZYN_LOG_DEBUG,
        QStringLiteral("Begin -> ZynMicrophoneXMLParser:ReadXML, const ZynProjectLoadData& importDataData"));
    QDomDocument document;
    QString error;
    // A part that cannot be parsed leaves the project unchanged.
    if (!ZynXmlDocument::ParseFile(path, document, &error)) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Error: Cannot read file") + error);
        return;
    }
    const ZynLayerManager* layers = project.GetLayerManager();
    const QDomNodeList nodes = document.firstChildElement(QStringLiteral("Microphones")).childNodes();
    // Without a layer manager no entry is read. Child nodes that are not elements, such as XML
    // comments, are passed over below.
    for (int i = 0; layers && i < nodes.size(); ++i) {
        const QDomElement mic = nodes.at(i).toElement();
        if (mic.isNull())
            continue;
        if (text(mic, "isqMic") == QLatin1String("true")) {
            if (ZynMessageHandler* messages = ZynMessageHandler::instance())
                messages->ShowMessage(
                    ZYN_MESSAGE_WARNING, QStringLiteral("Q-microphone cannot be loaded"), QString(), -1);
            continue;
        }
        const QString name = project.BoundedName(text(mic, "Name"));
        QString layerName = project.BoundedName(text(mic, "LayerName"));
        if (layerName.isEmpty())
            layerName = load.nameForObjectsWithoutLayer;
        // The lookup comes before the record is allocated, so skipping the entry leaves nothing to
        // undo.
        ZynLayer* layer = layers->GetLayerByName(layerName.toStdString());
        if (!layer)
            continue;
        ZynLoudspeakerXMLParser::SystemNode node;
        node.grouped = text(mic, "isGrouped") == QLatin1String("true");
        node.guid = text(mic, "gUID");

        auto* microphone = new ZynMicrophone(name);
        microphone->x = length(mic, "X", load.distanceFactor);
        microphone->y = length(mic, "Y", load.distanceFactor);
        microphone->z = length(mic, "Z", load.distanceFactor);
        // The stored index only fills this field; the layer itself was chosen by name. Text that
        // is no number gives 0.
        microphone->flag = text(mic, "CurrentLayerIndex").toInt();
        microphone->layerId = layer->GetGUID();
        // Both values must be taken before the insertion, which can change what the project holds
        // under this name; the rollback below depends on them.
        ZynMicrophone* previous = project.GetMicrophoneMap().value(name);
        const int earlierNames = int(project.GetMicrophoneNames().count(name));
        project.InsertMicrophone(microphone);

        ZynSystemAddOperations::Request request;
        request.kind = ZynSystemAddOperations::Microphone;
        request.position[0] = microphone->x;
        request.position[1] = microphone->y;
        request.position[2] = microphone->z;
        // The lists hold one entry each, as the request is for a single microphone.
        request.models = QStringList { QStringLiteral("Microphone") };
        request.splayAngles = QList<double> { 0.0 };
        request.centreLines = QList<bool> { false };
        request.layerName = layer->GetName();
        request.name = name;
        const bool added = m_add->Add(project, request);
        // The link is asked for only after Add, since the new record has no object before it.
        ZynSystemObject* object = microphone->GetSystemObject();
        if (!added) {
            // The record would belong to nobody; earlier microphones of that
            // name keep their record and name entries.
            if (project.GetMicrophoneMap().value(name) == microphone) {
                // Removal works by name, so the earlier record is put back once per former name
                // entry: with earlierNames at 2 it is inserted twice, and with no previous record
                // not at all.
                project.RemoveSystemName(name, ZynSystemAddOperations::Microphone, false);
                for (int kept = 0; previous && kept < earlierNames; ++kept)
                    project.InsertMicrophone(previous);
            }
            // A record that did get an object is kept, because that object may still refer to it.
            if (!object)
                delete microphone;
            ZynLog(ZYN_LOG_ERROR, QStringLiteral("Microphone '%1' could not be created").arg(name));
            continue;
        }
        if (!object) {
            ZynLog(ZYN_LOG_ERROR, QStringLiteral("Microphone '%1' is not linked to its record").arg(name));
            continue;
        }
        // Both steps need the created object, so the group state and GUID read earlier wait in the
        // node until here.
        ZynLoudspeakerXMLParser::AdoptIdentity(project, *object, node);
        layer->InsertObject(object);
    }
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- ZynMicrophoneXMLParser:ReadXMLData"));
}
