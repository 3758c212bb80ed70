// project.xml groups of the layers (with the drawing models of DXF and
// SketchUp layers and their sub-layer states) and of the layer memories.
#include "io/project/ZynProjectSettingsGroups.h"

#include "common/ZynColour.h"
#include "common/ZynUnitManager.h"
#include "io/project/ZynGeometryXmlForms.h"
#include "io/project/ZynProjectXmlForms.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerSnapshotManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QSet>
#include <QXmlStreamWriter>

using namespace ZynProjectXmlForms;

namespace ZynProjectSettingsGroups {

namespace {

// Base of the name given to a layer stored with an empty name; ReadLayers adds " 1", " 2" and so
// on until no stored layer has the same name.
const QString unnamedLayer = QStringLiteral("Unnamed Layer");
// The order red, green, blue, alpha is also the index order of the colour arrays, so writeColour
// and readColour match only while both go by it. A suffix gives a second set of keys, as in
// "colorRedInactive".
const char* const colourKeys[] = { "colorRed", "colorGreen", "colorBlue", "colorAlpha" };

// Numbered key of a layer memory: indexed("LayerSnapshotName", 2) gives "LayerSnapshotName2".
QString indexed(const char* word, int i)
{
    return QLatin1String(word) + QString::number(i);
}

// The direct children of `parent` with the tag `name`, in document order.
QList<QDomElement> childrenNamed(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> children;
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        children.append(e);
    return children;
}

// Unlike childrenNamed this finds matching elements at any depth below the parent. The nodes are
// copied to a plain list, which ReadLayers walks twice; a null parent gives an empty list.
QList<QDomElement> elementsBelow(const QDomElement& parent, const QString& tag)
{
    QList<QDomElement> elements;
    const QDomNodeList nodes = parent.elementsByTagName(tag);
    for (int i = 0; i < nodes.count(); ++i)
        elements.append(nodes.at(i).toElement());
    return elements;
}

// "true" or a non-zero integer.
bool readExtentFlag(const QString& text)
{
    // The word is compared case-sensitively and toInt gives 0 for text it can't parse, so "2" is
    // true while "TRUE", "false" and empty text are false.
    return text == QLatin1String("true") || text.toInt() != 0;
}

// A colour component from 0 to 1; a number outside takes `fallback`, logged.
double readColourComponent(const QString& key, const QString& text, double fallback)
{
    // Text that can't be parsed, empty text included, becomes 0, which is in range and is returned
    // as such. The fallback is for numbers such as 1.5 or -0.1, and for "nan", which fails both
    // comparisons.
    const double value = text.toDouble();
    if (value >= 0.0 && value <= 1.0)
        return value;
    WriteLog(ZYN_LOG_ERROR,
        QStringLiteral("project.xml: %1 \"%2\" is not a colour component; %3 is used")
            .arg(key, text)
            .arg(fallback));
    return fallback;
}

// Writes four leaves straight into the element that is open, so two colours of one element need
// different suffixes.
void writeColour(QXmlStreamWriter& xml, const ZynColour& colour, const QString& suffix)
{
    const double values[4] = { colour.GetRed(), colour.GetGreen(), colour.GetBlue(), colour.GetAlpha() };
    for (int i = 0; i < 4; ++i)
        WriteReal(xml, QLatin1String(colourKeys[i]) + suffix, values[i]);
}

// The array is both input and output: the value already in each component is its fallback, so the
// caller must have filled it. A component out of range doesn't affect the other three.
void readColour(const QDomElement& group, const QString& suffix, double colour[4])
{
    for (int i = 0; i < 4; ++i) {
        const QString key = QLatin1String(colourKeys[i]) + suffix;
        colour[i] = readColourComponent(key, KeyText(group, key), colour[i]);
    }
}

// --- drawing sub-layers -------------------------------------------------------

// Word sets of the two drawing kinds: group, count and entry tags and the
// entry's keys.
struct SubLayerTags
{
    const char* group;
    // Holds the number of entries. The reader tests only whether it is above 0 and then takes all
    // entries present.
    const char* count;
    const char* entry;
    // The entry's name is the key of the sub-layer table; the other values form the mapped state.
    const char* name;
    const char* visibility;
    // Written from the state, but readSubLayers doesn't read it back.
    const char* lock;
};

const SubLayerTags dxfLayerTags = { "DXFSubLayers", "NumberOfSublayers", "DXFSubLayer", "dxfSublayerName",
    "dxfSublayerVisibility", "dxfSublayerLock" };
const SubLayerTags skpLayerTags = { "SKPSubLayers", "NumberOfSublayers", "SKPSubLayer", "skpSublayerName",
    "skpSublayerVisibility", "skpSublayerLock" };
// The memory sets differ from the layer sets in their group, count and entry tags; the keys inside
// an entry are the same.
const SubLayerTags dxfSnapshotTags = { "DXFSubLayersSnapshot", "NumberOfSublayersSnapshot",
    "DXFSubLayerSnapshot", "dxfSublayerName", "dxfSublayerVisibility", "dxfSublayerLock" };
const SubLayerTags skpSnapshotTags = { "SKPSubLayersSnapshot", "NumberOfSublayersSnapshot",
    "SKPSubLayerSnapshot", "skpSublayerName", "skpSublayerVisibility", "skpSublayerLock" };

const QString dxfColourKey = QStringLiteral("dxfColorCode");

// The overload is chosen by the state type of the table, which lets one template serve both
// drawing kinds. These functions must stay above the templates, whose unqualified calls look them
// up from there.
void writeEntryExtras(QXmlStreamWriter& xml, const ZynDxfLayerState& state)
{
    WriteInteger(xml, dxfColourKey, state.colourCode);
}
// SketchUp states have nothing beyond name, visibility and lock, but the template still needs an
// overload to call.
void writeEntryExtras(QXmlStreamWriter&, const ZynSkpLayerState&) { }
void readEntryExtras(const QDomElement& entry, ZynDxfLayerState& state)
{
    state.colourCode = ReadInteger(entry, dxfColourKey);
}
void readEntryExtras(const QDomElement&, ZynSkpLayerState&) { }

// The group of a sub-layer table, entries in name order; nothing when empty.
template <typename Table>
void writeSubLayers(QXmlStreamWriter& xml, const Table* table, const SubLayerTags& tags)
{
    // A missing table and an empty one look the same in the file: no group at all, which
    // readSubLayers turns back into an empty table.
    if (!table || table->empty())
        return;
    xml.writeStartElement(QLatin1String(tags.group));
    WriteInteger(xml, QLatin1String(tags.count), qint64(table->size()));
    for (const auto& entry : *table) {
        xml.writeStartElement(QLatin1String(tags.entry));
        xml.writeTextElement(QLatin1String(tags.name), QString::fromStdString(entry.first));
        WriteFlag(xml, QLatin1String(tags.visibility), entry.second.visible);
        WriteFlag(xml, QLatin1String(tags.lock), entry.second.locked);
        writeEntryExtras(xml, entry.second);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// The entries of the group below `parent` when its count is above 0; the
// first entry of a name wins and every entry is unlocked.
template <typename Table> Table readSubLayers(const QDomElement& parent, const SubLayerTags& tags)
{
    Table table;
    const QDomElement group = parent.firstChildElement(QLatin1String(tags.group));
    if (ReadInteger(group, QLatin1String(tags.count)) <= 0)
        return table;
    // The stored count doesn't limit this loop: with a count of 1 and three entries, all three are
    // read.
    for (const QDomElement& entry : childrenNamed(group, QLatin1String(tags.entry))) {
        typename Table::mapped_type state;
        state.visible = ReadFlag(entry, QLatin1String(tags.visibility));
        state.locked = false;
        readEntryExtras(entry, state);
        // emplace leaves an existing key alone. If "Walls" is stored first as visible and then as
        // hidden, it stays visible.
        table.emplace(KeyText(entry, QLatin1String(tags.name)).toStdString(), state);
    }
    return table;
}

// --- layers -----------------------------------------------------------------

void writeLayer(const WriteContext& c, const ZynLayer& layer)
{
    ZynProject* project = c.project;
    QXmlStreamWriter& xml = c.xml;
    xml.writeStartElement(QStringLiteral("layer"));
    xml.writeTextElement(QStringLiteral("layerGUID"), layer.GetGUID());
    xml.writeTextElement(QStringLiteral("layerName"), QString::fromStdString(layer.GetName()));
    WriteFlag(xml, QStringLiteral("visible"), layer.IsVisible());
    WriteFlag(xml, QStringLiteral("locked"), layer.IsLocked());
    // The active colour has bare keys and the inactive one further down has the suffix "Inactive",
    // which keeps the eight leaves of a layer apart.
    writeColour(xml, layer.GetColour(), QString());
    WriteInteger(xml, QStringLiteral("colorIndex"), layer.GetColourIndex());
    WriteInteger(xml, QStringLiteral("layerIndex"), layer.GetIndexValue());
    writeColour(xml, layer.GetInactiveColour(), QStringLiteral("Inactive"));
    // WriteLayers calls this function only after it has found a layer manager, so the pointer
    // isn't tested before the sub-layer tables are taken from it.
    const ZynLayerManager* layers = project->GetLayerManager();
    if (layer.IsDXFLayer()) {
        std::string units;
        bool flag = false;
        // Only the flag of this pair is stored. The unit text written below is made from the
        // project settings, which readDrawingLayer fills again after a successful open.
        project->GetDXFUnitsAndFlag(units, flag);
        xml.writeTextElement(QStringLiteral("dxfFileName"), project->GetDXFFileName());
        xml.writeTextElement(QStringLiteral("dxfUnits"),
            ZynUnitManager::ConvertUnitsToString(
                project->GetSettings()->dxfUnits, ZYN_UNIT_DXF_DISTANCE, true));
        WriteFlag(xml, QStringLiteral("dxfExtentFlag"), flag);
        const ZynDXFModel* model = project->GetDXFModel();
        // Stores 1 for a model with the legacy rules and 2 otherwise, also when there is no model.
        // On reading, anything below 2 means legacy, and a missing key counts as 0.
        WriteInteger(xml, QStringLiteral("dxfGeometryRules"), model && model->IsLegacyRules() ? 1 : 2);
        writeSubLayers(xml, layers->GetDXFLayerTable(), dxfLayerTags);
    }
    if (layer.IsSKPLayer()) {
        bool flag = false;
        project->GetSKPModelFlag(flag);
        WriteFlag(xml, QStringLiteral("skpExtentFlag"), flag);
        xml.writeTextElement(QStringLiteral("skpFileName"), project->GetSKPFileName());
        writeSubLayers(xml, layers->GetSKPLayerTable(), skpLayerTags);
    }
    xml.writeEndElement();
}

// A layer holding an imported drawing: its model is opened again from the
// working folder (only a bare file name of that folder opens). Only the layer
// that opens the project's one model of its kind sets the project's drawing
// name, DXF unit and extent flag. False when the layer names no file or the
// project already holds a model of its kind: it is then an ordinary layer.
bool readDrawingLayer(
    const ReadContext& c, const QDomElement& element, const QString& fileText, ZynLayerDescription spec)
{
    ZynProject* project = c.project;
    ZynLayerManager* layers = project->GetLayerManager();
    // The description was passed by value, so this and the legacy flag set below don't reach the
    // caller's copy. After a false return ReadLayers takes the lock from the file.
    spec.locked = false;
    // The kind is decided by the layer's name, not by the file keys. SKP is tested first, so a
    // name with both words is handled as a SketchUp layer.
    if (fileText.contains(QLatin1String("SKP"))) {
        const QString fileName = KeyText(element, QStringLiteral("skpFileName"));
        if (fileName.isEmpty() || project->GetSKPModel())
            return false;
        const bool flag = readExtentFlag(KeyText(element, QStringLiteral("skpExtentFlag")));
        // A failed open also returns true: the layer counts as dealt with, and ReadLayers doesn't
        // create an ordinary layer in its place. The project's extent flag isn't set in that case.
        if (!project->OpenSKPModel(fileName, flag, spec))
            return true;
        project->SetSKPModelFlag(flag);
        const auto states = readSubLayers<ZynSkpLayerTable>(element, skpLayerTags);
        // An empty table isn't applied, so a layer stored without sub-layer states keeps those it
        // has after the open.
        if (!states.empty())
            layers->ApplySKPSubLayerStates(spec.name, states);
        return true;
    }
    const QString fileName = KeyText(element, QStringLiteral("dxfFileName"));
    if (fileName.isEmpty() || project->GetDXFModel())
        return false;
    const bool flag = readExtentFlag(KeyText(element, QStringLiteral("dxfExtentFlag")));
    // Without the key the drawing was stored before the sound rules: it is
    // drawn as then.
    spec.dxfLegacyRules = KeyText(element, QStringLiteral("dxfGeometryRules")).trimmed().toInt() < 2;
    // The drawing's geometry is read in the project's DXF unit.
    const QString units = KeyText(element, QStringLiteral("dxfUnits"));
    // The current DXF unit is shared state outside the project. It must be switched before the
    // open, because the geometry is read in it, and is put back when the open fails so that a
    // drawing that didn't load leaves no trace there.
    const int previousUnits = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DXF_DISTANCE);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, units);
    if (!project->OpenDXFModel(fileName, flag ? 1 : 0, spec)) {
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, previousUnits);
        return true;
    }
    // The setting takes the unit code that the stored text was resolved to, while the project is
    // handed the text itself. Both happen only after the open has succeeded.
    project->GetSettings()->dxfUnits = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DXF_DISTANCE);
    project->SetDXFUnitsAndFlag(units.toStdString(), flag);
    const auto states = readSubLayers<ZynDxfLayerTable>(element, dxfLayerTags);
    if (!states.empty())
        layers->ApplyDXFSubLayerStates(spec.name, states);
    return true;
}

// --- layer memories ---------------------------------------------------------

void writeSnapshot(QXmlStreamWriter& xml, const QString& name, const ZynLayerSnapshot& snapshot)
{
    xml.writeStartElement(QStringLiteral("Snapshot"));
    xml.writeTextElement(QStringLiteral("SnapshotName"), name);
    // readSnapshot takes its number of rounds from this leaf, so it must equal the number of
    // states written below.
    WriteInteger(xml, QStringLiteral("NumberofLayers"), qint64(snapshot.size()));
    // All leaves of a memory are siblings, told apart only by this number. It has to start at 0
    // and rise by one per state, since the reader asks for 0, 1, 2 up to the count.
    int i = 0;
    for (const auto& entry : snapshot) { // GUID order
        const ZynLayerState& state = *entry.second;
        xml.writeTextElement(indexed("LayerSnapshotName", i), state.name);
        xml.writeTextElement(indexed("LayerSnapshotuID", i), state.guid);
        xml.writeTextElement(indexed("LayerSnapshotVisible", i), state.visible ? "1" : "0");
        xml.writeTextElement(indexed("LayerSnapshotLocked", i), state.locked ? "1" : "0");
        // These keys begin with "layerColor" and end in the state's number, so colourKeys and
        // writeColour can't be used for them.
        WriteReal(xml, indexed("layerColorRed", i), state.colour[0]);
        WriteReal(xml, indexed("layerColorGreen", i), state.colour[1]);
        WriteReal(xml, indexed("layerColorBlue", i), state.colour[2]);
        WriteReal(xml, indexed("layerColorAlpha", i), state.colour[3]);
        // The sub-layer group carries no number, unlike the leaves. On reading, the first group of
        // its kind in the memory serves each state whose name contains the word.
        if (state.name.contains(QLatin1String("DXF")))
            writeSubLayers(xml, &state.dxfSubLayers, dxfSnapshotTags);
        if (state.name.contains(QLatin1String("SKP")))
            writeSubLayers(xml, &state.skpSubLayers, skpSnapshotTags);
        ++i;
    }
    xml.writeEndElement();
}

// Rebuilds one memory from its element. The manager must not be null, which ReadLayerSnapshots has
// checked. The memory is left as the current one.
void readSnapshot(ZynLayerSnapshotManager* memories, const QDomElement& snapshot)
{
    const QString name = KeyText(snapshot, QStringLiteral("SnapshotName"));
    memories->CreateSnapshot(name);
    // AddLayerState is given no memory name, so the new memory is made current before any state is
    // added.
    memories->SetCurrentSnapshot(name);
    memories->IncrementCounter();
    // One index over the element's children serves the numbered leaves. Each state asks for eight
    // of them, so a memory of 100 layers makes 800 look-ups.
    const ZynGeometryXmlForms::ChildIndex leaves(snapshot);
    // The count comes from the file: never more states than the element has children.
    const int count = qBound(0, leaves.Text(QStringLiteral("NumberofLayers")).toInt(), leaves.Count());
    // Every drawing state of the memory takes the memory's one sub-layer group.
    const auto dxfStates = readSubLayers<ZynDxfLayerTable>(snapshot, dxfSnapshotTags);
    const auto skpStates = readSubLayers<ZynSkpLayerTable>(snapshot, skpSnapshotTags);
    // Same words as in writeSnapshot, in the index order of the state's colour array.
    const char* const words[] = { "layerColorRed", "layerColorGreen", "layerColorBlue", "layerColorAlpha" };
    // A stored count of 5000 in an element with 10 children runs at most 10 rounds; a negative
    // count, or text that is no number, runs none.
    for (int i = 0; i < count; ++i) {
        ZynLayerState state;
        state.name = leaves.Text(indexed("LayerSnapshotName", i));
        state.guid = leaves.Text(indexed("LayerSnapshotuID", i));
        // Text that toUInt can't parse, such as "true" or "-1", gives 0 and so a hidden layer; the
        // lock is read in the same way.
        state.visible = leaves.Text(indexed("LayerSnapshotVisible", i)).toUInt() != 0;
        state.locked = leaves.Text(indexed("LayerSnapshotLocked", i)).toUInt() != 0;
        for (int k = 0; k < 4; ++k) {
            const QString key = indexed(words[k], i);
            if (leaves.Has(key)) // an absent leaf keeps the fresh state's colour
                state.colour[k] = readColourComponent(key, leaves.Text(key), state.colour[k]);
        }
        if (state.name.contains(QLatin1String("DXF")))
            state.dxfSubLayers = dxfStates;
        if (state.name.contains(QLatin1String("SKP")))
            state.skpSubLayers = skpStates;
        memories->AddLayerState(state);
    }
}

} // namespace

// Writes the group element even when there is no layer manager. Layers are stored in the manager's
// order, and ReadLayers creates them in document order.
void WriteLayers(const WriteContext& c)
{
    c.xml.writeStartElement(QStringLiteral("layers"));
    if (const ZynLayerManager* layers = c.project->GetLayerManager()) {
        for (auto it = layers->LayersBegin(); it != layers->LayersEnd(); ++it)
            writeLayer(c, **it);
    }
    c.xml.writeEndElement();
}

void WriteLayerSnapshots(const WriteContext& c)
{
    c.xml.writeStartElement(QStringLiteral("layerSnapshots"));
    const ZynLayerManager* layers = c.project->GetLayerManager();
    ZynLayerSnapshotManager* memories = layers ? layers->GetSnapshotManager() : nullptr;
    // The name of the current memory is stored apart from the memories, because reading them
    // changes which one is current; ReadLayerSnapshots applies it at the end.
    c.xml.writeTextElement(QStringLiteral("CurrentLayerSnapShotName"),
        memories ? memories->GetCurrentSnapshotName() : QString());
    if (memories) {
        QString name;
        // Each call returns a memory and fills in its name; a null pointer ends the walk.
        for (ZynLayerSnapshot* s = memories->FirstSnapshot(&name); s; s = memories->NextSnapshot(&name))
            writeSnapshot(c.xml, name, *s);
    }
    c.xml.writeEndElement();
}

// Works in two passes: the first collects the stored names, the second creates the layers. Drawing
// layers go through readDrawingLayer, and the others are created here and handed on in the load
// data.
void ReadLayers(const ReadContext& c)
{
    ZynLayerManager* layers = c.project->GetLayerManager();
    if (!layers)
        return;
    const QList<QDomElement> elements
        = elementsBelow(c.root.firstChildElement(QStringLiteral("layers")), QStringLiteral("layer"));
    // Has to be complete before the second pass, so that a made-up name can't take the name of a
    // layer that comes later in the file. Names are cut to the maximum length before they are
    // compared.
    QSet<QString> fileNames;
    for (const QDomElement& element : elements)
        fileNames.insert(KeyText(element, QStringLiteral("layerName")).left(ZynProject::MaxNameLength));

    for (const QDomElement& element : elements) {
        // The stored name is kept beside the final one: the test for drawing layers further down
        // looks at what the file holds, not at a made-up name.
        const QString text = c.project->BoundedName(KeyText(element, QStringLiteral("layerName")));
        QString name = text;
        if (name.isEmpty()) {
            // Objects stored without a layer go to the first unnamed layer; later ones are dropped.
            if (!c.load.nameForObjectsWithoutLayer.isEmpty())
                continue;
            // With "Unnamed Layer" and "Unnamed Layer 1" both stored, the loop tries these two,
            // finds them taken and stops at "Unnamed Layer 2".
            name = unnamedLayer;
            for (int n = 1; fileNames.contains(name); ++n)
                name = unnamedLayer + QLatin1Char(' ') + QString::number(n);
            // This also marks that an unnamed layer has been met, which is what the test above
            // relies on to skip later ones.
            c.load.nameForObjectsWithoutLayer = name;
        }
        ZynLayerDescription spec;
        spec.name = name.toStdString();
        spec.visible = ReadFlag(element, QStringLiteral("visible"));
        spec.guid = KeyText(element, QStringLiteral("layerGUID"));
        if ((text.contains(QLatin1String("DXF")) || text.contains(QLatin1String("SKP")))
            && readDrawingLayer(c, element, text, spec))
            continue;
        // From here on the layer is an ordinary one, either by its name or because
        // readDrawingLayer turned it down.
        spec.locked = ReadFlag(element, QStringLiteral("locked"));
        readColour(element, QString(), spec.colour);
        readColour(element, QStringLiteral("Inactive"), spec.inactiveColour);
        spec.hasColour = true;
        spec.hasInactiveColour = true;
        if (!layers->CreateLayer(spec, layers->GetCurrentLayerName())) {
            WriteLog(ZYN_LOG_ERROR,
                QStringLiteral(
                    "project.xml: layer \"%1\" is not created: the project holds the most layers it can")
                    .arg(name));
            continue;
        }
        // Reached only by ordinary layers that were created. Drawing layers and refused ones have
        // left the loop before, so the list holds neither.
        c.load.layerSpecs.append(spec);
    }
    // Done after the loop, when the stored layers exist. Without a "Layer 0" the current layer
    // isn't changed here.
    if (layers->GetLayerByName("Layer 0"))
        layers->SetCurrentLayerByName("Layer 0", c.project->GetSettings()->showLayerColour);
}

void ReadLayerSnapshots(const ReadContext& c)
{
    ZynLayerManager* layers = c.project->GetLayerManager();
    ZynLayerSnapshotManager* memories = layers ? layers->GetSnapshotManager() : nullptr;
    if (!memories)
        return;
    // Searches the whole document, so memories stored outside the "layerSnapshots" group are read
    // too.
    const QDomNodeList snapshots = c.document.elementsByTagName(QStringLiteral("Snapshot"));
    for (int i = 0; i < snapshots.count(); ++i)
        readSnapshot(memories, snapshots.at(i).toElement());
    const QDomElement group = c.root.firstChildElement(QStringLiteral("layerSnapshots"));
    // Must come after the loop, since readSnapshot makes each memory current in turn and the last
    // one read would otherwise stay selected.
    memories->SetCurrentSnapshot(KeyText(group, QStringLiteral("CurrentLayerSnapShotName")));
}

} // namespace ZynProjectSettingsGroups
