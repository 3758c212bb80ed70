// project.xml groups written for other programs and never read back (device
// configuration, microphones, active layer name), and the Quenor filter
// group that older files carry and that is only read.
#include "io/project/ZynProjectSettingsGroups.h"

#include "io/project/ZynProjectXmlForms.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemObject.h"

#include <QDomElement>
#include <QDomNodeList>
#include <QXmlStreamWriter>

using namespace ZynProjectXmlForms;

namespace ZynProjectSettingsGroups {

namespace {

// The layer that holds a microphone: the one of its layer GUID, else its
// scene object's.
const ZynLayer* microphoneLayer(const ZynProject* project, const ZynMicrophone& microphone)
{
    const ZynLayerManager* layers = project->GetLayerManager();
    if (layers && !microphone.layerId.isEmpty()) {
        // A GUID that finds no layer does not end the search: it falls through to the scene
        // object's layer, just as an empty GUID does.
        if (const ZynLayer* layer = layers->GetLayerByGuid(microphone.layerId))
            return layer;
    }
    // Without a scene object the result is null, which microphoneLayerOf turns into index -1 and
    // an empty name.
    const ZynSystemObject* object = microphone.GetSystemObject();
    return object ? object->GetLayer() : nullptr;
}

// Layer index (-1 without a layer) and layer name of a microphone.
QPair<int, QString> microphoneLayerOf(const ZynProject* project, const ZynMicrophone& microphone)
{
    const ZynLayer* layer = microphoneLayer(project, microphone);
    return layer ? qMakePair(layer->GetIndexValue(), QString::fromStdString(layer->GetName()))
                 : qMakePair(-1, QString());
}

// Keeps the low eight bits of an unsigned number, so 258 (0x102) gives 2 and 255 stays 255. Text
// that toUInt cannot convert, such as "-1", gives 0.
quint8 lowByte(const QDomElement& group, const QString& key)
{
    return quint8(KeyText(group, key).toUInt() & 0xFFu);
}

// Passes 0.0f as the replacement for a value that is not finite, so that a gain or delay in the
// file cannot bring a NaN or an infinity into the filters.
float finiteSingle(const QDomElement& group, const QString& key)
{
    return FiniteValue(group, key, ReadSingle(group, key), 0.0f);
}

} // namespace

// The nesting is built by hand: each writeStartElement needs its writeEndElement at the same
// level, or what follows lands inside the wrong parent. Both configuration lists get their
// enclosing element even when they are empty.
void WriteDeviceConfiguration(const WriteContext& c)
{
    QXmlStreamWriter& xml = c.xml;
    xml.writeStartElement(QStringLiteral("deviceConfiguration"));
    xml.writeStartElement(QStringLiteral("microphoneConfigurations"));
    for (const ZynMicrophoneConfiguration& configuration : c.project->GetMicrophoneConfigurations()) {
        xml.writeStartElement(QStringLiteral("microphoneConfiguration"));
        xml.writeStartElement(QStringLiteral("microphoneChannels"));
        for (const ZynMicrophoneChannel& channel : configuration.channels) {
            xml.writeStartElement(QStringLiteral("microphoneChannel"));
            WriteInteger(xml, QStringLiteral("microphoneChannelIndex"), channel.microphoneChannelIndex);
            WriteInteger(xml, QStringLiteral("channel"), channel.channel);
            xml.writeTextElement(QStringLiteral("name"), channel.name);
            xml.writeTextElement(QStringLiteral("model"), channel.model);
            xml.writeTextElement(QStringLiteral("location"), channel.location);
            WriteFlag(xml, QStringLiteral("muted"), channel.muted);
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("processorConfigurations"));
    for (const ZynProcessorConfiguration& configuration : c.project->GetProcessorConfigurations()) {
        xml.writeStartElement(QStringLiteral("processorConfiguration"));
        WriteInteger(xml, QStringLiteral("processorAddressIndex"), configuration.processorAddressIndex);
        xml.writeStartElement(QStringLiteral("processorChannels"));
        for (const ZynProcessorChannel& channel : configuration.channels) {
            xml.writeStartElement(QStringLiteral("processorChannel"));
            WriteInteger(xml, QStringLiteral("processorChannelIndex"), channel.processorChannelIndex);
            WriteInteger(xml, QStringLiteral("channel"), channel.channel);
            xml.writeTextElement(QStringLiteral("name"), channel.name);
            xml.writeTextElement(QStringLiteral("model"), channel.model);
            xml.writeTextElement(QStringLiteral("location"), channel.location);
            xml.writeEndElement();
        }
        xml.writeEndElement();
        // The type follows the channel list, so processorChannels has to be closed first;
        // otherwise processorType would become a child of it.
        xml.writeTextElement(QStringLiteral("processorType"), configuration.processorType);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

void WriteMicrophoneGroup(const WriteContext& c)
{
    QXmlStreamWriter& xml = c.xml;
    xml.writeStartElement(QStringLiteral("microphone"));
    int k = 0;
    // A const local map: the range loop then walks it without detaching it from shared data.
    const QMap<QString, ZynMicrophone*> microphones = c.project->GetMicrophoneMap(); // name order
    for (const ZynMicrophone* microphone : microphones) {
        if (!microphone)
            continue;
        // The number is part of the element name and rises only for entries that are written. With
        // three map entries of which the second is null, the elements are microphone1 and
        // microphone2, without a gap.
        xml.writeStartElement(QStringLiteral("microphone") + QString::number(++k));
        xml.writeTextElement(QStringLiteral("microphoneLabel"), microphone->GetName());
        WriteInteger(xml, QStringLiteral("layer"), microphoneLayerOf(c.project, *microphone).first);
        // The cast through float limits the coordinate to single precision before it is written:
        // 0.1 reaches WriteReal as about 0.100000001.
        WriteReal(xml, QStringLiteral("x"), double(float(microphone->x)));
        WriteReal(xml, QStringLiteral("y"), double(float(microphone->y)));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void WriteActiveLayerName(const WriteContext& c)
{
    // Without a layer manager the element is still written, with no name in it.
    const ZynLayerManager* layers = c.project->GetLayerManager();
    c.xml.writeTextElement(QStringLiteral("activeLayerName"),
        layers ? QString::fromStdString(layers->GetCurrentLayerName()) : QString());
}

// Goes through the same map as WriteMicrophoneGroup, but repeats one element name and adds z and
// the layer name. A microphone's rank here equals its number there, since both skip null entries
// and keep the map's order.
void WriteMicrophones(const WriteContext& c)
{
    QXmlStreamWriter& xml = c.xml;
    xml.writeStartElement(QStringLiteral("microphones"));
    const QMap<QString, ZynMicrophone*> microphones = c.project->GetMicrophoneMap();
    for (const ZynMicrophone* microphone : microphones) {
        if (!microphone)
            continue;
        // Looked up once, so that index and name come from the same layer; -1 and an empty name
        // when there is none.
        const QPair<int, QString> layer = microphoneLayerOf(c.project, *microphone);
        xml.writeStartElement(QStringLiteral("microphone"));
        WriteReal(xml, QStringLiteral("x"), double(float(microphone->x)));
        WriteReal(xml, QStringLiteral("y"), double(float(microphone->y)));
        WriteReal(xml, QStringLiteral("z"), double(float(microphone->z)));
        xml.writeTextElement(QStringLiteral("microphoneName"), microphone->GetName());
        WriteInteger(xml, QStringLiteral("microphoneLayersIndex"), layer.first);
        xml.writeTextElement(QStringLiteral("microphoneLayer"), layer.second);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void ReadQuenorFilters(const ReadContext& c)
{
    const QDomElement group = c.root.firstChildElement(QStringLiteral("quenorFilters"));
    // A file without the group gives a null element, in which the search finds nothing, so the
    // loop does not run. elementsByTagName searches at every depth below the group, not just among
    // its direct children.
    const QDomNodeList entries = group.elementsByTagName(QStringLiteral("quenorFilter"));
    for (int i = 0; i < entries.count(); ++i) {
        const QDomElement e = entries.at(i).toElement();
        ZynQuenorFilter filter;
        filter.processorChannelIndex = lowByte(e, QStringLiteral("processorChannelIndex"));
        filter.processorAddressIndex = lowByte(e, QStringLiteral("processorAddressIndex"));
        filter.muted = ReadFlag(e, QStringLiteral("muted"));
        filter.polarityReversed = ReadFlag(e, QStringLiteral("polarityReversed"));
        filter.gain = finiteSingle(e, QStringLiteral("gain"));
        filter.delay = finiteSingle(e, QStringLiteral("delay"));
        filter.enabled = ReadFlag(e, QStringLiteral("enabled"));
        // The filter has to be added first, because its equaliser and bands are attached by its
        // index in the project's list. That index is taken to be the last one: with two filters
        // already there, the new one is at 2.
        c.project->AddQuenorFilter(filter);
        const int index = c.project->GetQuenorFilters().size() - 1;

        ZynQuenorFilterEqualiser equaliser;
        // The first item of an empty list is a null node, so a filter without lq28 still gets an
        // equaliser, read from a null element.
        equaliser.enabled = ReadFlag(
            e.elementsByTagName(QStringLiteral("lq28")).at(0).toElement(), QStringLiteral("enabled"));
        c.project->SetQuenorFilterEqualiser(index, equaliser);
        const QDomNodeList bands = e.elementsByTagName(QStringLiteral("parametricFilter"));
        for (int b = 0; b < bands.count(); ++b) {
            const QDomElement element = bands.at(b).toElement();
            ZynParametricBand band;
            band.gain = finiteSingle(element, QStringLiteral("gain"));
            band.bandwidth = finiteSingle(element, QStringLiteral("bandwidth"));
            band.centerFrequency = finiteSingle(element, QStringLiteral("centerFrequency"));
            band.enabled = ReadFlag(element, QStringLiteral("enabled"));
            c.project->AddQuenorFilterBand(index, band);
        }
    }
}

} // namespace ZynProjectSettingsGroups
