/*
 * Reads the loudspeaker systems of a project from an XML document and writes them back, leaving
 * the parts that differ by kind to registered handlers. On reading, each child of the root is
 * matched to a kind, and its handler uses the static helpers here to collect elements and values,
 * register a record and have AddSystem create and finish the object. A ReadState travels through
 * all of this and gathers what was replaced or left out, which is reported once at the end.
 * Writing walks the layers and their groups and passes each system to its handler. Both directions
 * share the handler's offset function, so positions survive a save and a load.
 */
#include "io/project/ZynLoudspeakerXMLParser.h"

#include "common/ZynConstants.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "common/ZynXmlDocument.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraints.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputControlRanges.h"

#include <QDomDocument>
#include <QDomNodeList>
#include <QSet>
#include <QXmlStreamWriter>

#include <vtkMatrix4x4.h>
#include <vtkTransform.h>

#include <cmath>
#include <utility>

namespace {

const QString rootName = QStringLiteral("Loudspeakers");
// These placeholders mean that nothing is assigned. isSet treats them like an empty text, and
// CheckProcessorAssignments puts them in place of an assignment that does not hold.
const QString selectProcessor = QStringLiteral("Select Processor");
const QString selectChannel = QStringLiteral("Select Channel");

// The element name of a system and that of its repeated loudspeaker child. The position in the
// table is the system kind, so the order of the rows must not change.
struct KindNames
{
    const char* system;
    const char* element;
};
// By system kind 0 (flown) to 5 (gradient).
const KindNames kindNames[] = { { "FlownLSArray", "FlownLSElement" },
    { "GroundStackedLSArray", "GroundStackedLSElement" }, { "PointSourceLSArray", "PointSourceLSElement" },
    { "NPointSourceLSArray", "NPointSourceLSElement" }, { "IndividualLS", "IndividualLSElement" },
    { "GradientLSArray", "GradientLSElement" } };
// Derived from the table, so the range checks and the loop over the kinds follow when a row is
// added.
constexpr int kindCount = int(sizeof(kindNames) / sizeof(kindNames[0]));

// Older accessory name -> current name.
const std::pair<const char*, const char*> accessoryNames[] = {
    { "HARL-PELTO(TOVA-310-310 forward)", "HARL-PELTO (TOVA-310-310 forward)" },
    { "HARL-PELTO(TOVA-310-310 rearward)", "HARL-PELTO (TOVA-310-310 rearward)" },
    { "310-SUBRA front facing(CADDO Forward)", "310-SUBRA front facing (CADDO Forward)" },
    { "420-SUBRA front facing(TAMSIN forward)", "420-SUBRA front facing (TAMSIN forward)" },
    { "HARL-PELTO(310 forward)", "HARL-PELTO (310 forward)" },
    { "HARL-PELTO(310 rearward)", "HARL-PELTO (310 rearward)" },
};

// Without a message handler the text is dropped silently, so reading also works where no messages
// can be shown.
void showWarning(const QString& text)
{
    if (ZynMessageHandler* handler = ZynMessageHandler::instance())
        handler->ShowMessage(ZYN_MESSAGE_WARNING, text, QString(), -1);
}

// An empty text and the placeholder both count as not assigned.
bool isSet(const QString& name, const QString& placeholder)
{
    return !name.isEmpty() && name != placeholder;
}

} // namespace

// --- per-read state ------------------------------------------------------------

ZynLoudspeakerXMLParser::ReadState::ReadState(ZynProject& project_, const ZynProjectLoadData& load_)
    : project(project_)
    , load(load_)
{
    // The list is copied once under the read guard, so later checks for missing meshes need no
    // access to the store.
    const ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    const ZynSpeakerDataStore::ReadGuard guard(store);
    missingMeshProducts = store->GetMissingProducts();
}

ZynLoudspeakerXMLParser::ReadState::~ReadState() = default;

void ZynLoudspeakerXMLParser::ReadState::SkipSystem(const QString& system, const QString& model)
{
    // The entry names the system and the model that caused the skip, for example "Left (ABC)" for
    // system "Left" and model "ABC".
    skippedSystems.append(QStringLiteral("%1 (%2)").arg(system, model));
}

// Notes a model once, however many elements use it, and only if the store lists it among the
// products without a mesh.
void ZynLoudspeakerXMLParser::ReadState::NoteMissingMesh(const QString& model)
{
    if (missingMeshProducts.contains(model) && !modelsWithoutMesh.contains(model))
        modelsWithoutMesh.append(model);
}

const QStringList& ZynLoudspeakerXMLParser::ReadState::SystemProductNames()
{
    // The product names are built at the first request and kept for the rest of the read; a file
    // without flown arrays never needs them.
    if (!m_productNames)
        m_productNames = std::make_unique<ZynProductNames>();
    return m_productNames->GetProductNames();
}

// --- parser --------------------------------------------------------------------

ZynLoudspeakerXMLParser::ZynLoudspeakerXMLParser(ZynReplacementNameCallback replacement)
    : m_replacement(std::move(replacement))
{ }

ZynLoudspeakerXMLParser::~ZynLoudspeakerXMLParser() = default;

// A second handler for the same kind replaces the first.
void ZynLoudspeakerXMLParser::SetKindHandler(int systemKind, KindHandler handler)
{
    m_kinds.insert(systemKind, std::move(handler));
}

// A kind outside the table gives an empty name instead of reading past its end.
QString ZynLoudspeakerXMLParser::SystemElementName(int systemKind)
{
    return systemKind >= 0 && systemKind < kindCount ? QString::fromLatin1(kindNames[systemKind].system)
                                                     : QString();
}

QString ZynLoudspeakerXMLParser::ElementChildName(int systemKind)
{
    return systemKind >= 0 && systemKind < kindCount ? QString::fromLatin1(kindNames[systemKind].element)
                                                     : QString();
}

// Null brings back the project's own operations, so m_add is never set to null here. The pointer
// is not owned and has to outlive the reads that use it.
void ZynLoudspeakerXMLParser::SetAddOperations(const ZynSystemAddOperations* operations)
{
    m_add = operations ? operations : &ZynSystemAddOperations::Project();
}

// Loads every system of the file into the project. Systems already present stay, and their names
// count as used. A file that cannot be parsed is logged and changes nothing.
void ZynLoudspeakerXMLParser::ReadXMLData(
    ZynProject& project, const QString& path, const ZynProjectLoadData& load)
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> ZynLoudspeakerXMLParser:ReadXMLData"));
    QDomDocument document;
    QString error;
    if (!ZynXmlDocument::ParseFile(path, document, &error)) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Error: Cannot read file") + path + error);
        return;
    }
    // A document with another root yields a null element, whose empty child list ends the read
    // below.
    const QDomNodeList nodes = document.firstChildElement(rootName).childNodes();
    ReadState state(project, load);
    // The add operations travel with the state because the static helpers have no parser to ask.
    state.add = m_add;
    if (nodes.isEmpty()) {
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- ZynLoudspeakerXMLParser:ReadXMLData"));
        return;
    }
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Number of Loudspeakers fetched") + QString::number(nodes.size()));
    for (int i = 0; i < nodes.size(); ++i) {
        const QDomElement system = nodes.at(i).toElement();
        // Comments and text between the systems are nodes too, but not elements.
        if (system.isNull())
            continue;
        SystemNode node;
        const QDomElement grouped = system.firstChildElement(QStringLiteral("isGrouped"));
        if (!grouped.isNull())
            node.grouped = grouped.text() == QLatin1String("true");
        const QDomElement guid = system.firstChildElement(QStringLiteral("gUID"));
        if (!guid.isNull())
            node.guid = guid.text();
        // An element whose tag matches no kind runs through the loop and is ignored without a
        // message.
        for (int kind = 0; kind < kindCount; ++kind) {
            if (system.tagName() != QLatin1String(kindNames[kind].system))
                continue;
            // The project finds a system's record by name: a second system of
            // one name would share the first one's record.
            node.name = project.BoundedName(ReadSystemName(system));
            const QString& name = node.name;
            // Tested after the name was corrected and bounded, since two different texts in the
            // file can end up as the same name.
            if (SystemNameInUse(project, name)) {
                ZynLog(ZYN_LOG_ERROR,
                    QStringLiteral("Loudspeaker system '%1' is not loaded: the name is already used")
                        .arg(name));
                break;
            }
            // An unregistered kind yields an empty handler, whose missing reader leaves the system
            // out.
            const KindHandler handler = m_kinds.value(kind);
            if (handler.read)
                handler.read(*this, state, system, node);
            break;
        }
    }
    // Comes after the last system, so that each list makes one message instead of one per system.
    ReportLeftOut(state);
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- ZynLoudspeakerXMLParser:ReadXMLData"));
}

// Turns the lists of the state into messages. Empty lists stay silent, so a file read without
// replacements shows nothing.
void ZynLoudspeakerXMLParser::ReportLeftOut(const ReadState& state)
{
    // A system whose model only lacks its mesh is loaded all the same: the
    // log says so, the user is not told it was left out.
    if (!state.modelsWithoutMesh.isEmpty()) {
        ZynLog(ZYN_LOG_GENERAL,
            QStringLiteral("Loudspeaker models loaded without their mesh file: ")
                + state.modelsWithoutMesh.join(QStringLiteral(", ")));
    }
    if (!state.systemsInStandInLayer.isEmpty())
        showWarning(QStringLiteral("The layer of these loudspeaker systems is missing from the project; "
                                   "they were placed in layer \"%1\":\n")
                        .arg(state.standInLayerName)
            + state.systemsInStandInLayer.join(QLatin1Char('\n')));
    if (!state.systemsWithoutAnyLayer.isEmpty())
        showWarning(QStringLiteral("The project has no layer for these loudspeaker systems. "
                                   "They will not be loaded:\n")
            + state.systemsWithoutAnyLayer.join(QLatin1Char('\n')));
    WarnMissingOutputs(state.missingOutputs);
    if (!state.skippedSystems.isEmpty())
        showWarning(QStringLiteral("Loading project contains missing Speaker types that are not part of the "
                                   "current Tarvek 3D catalog. These Objects will not be loaded:\n")
            + state.skippedSystems.join(QLatin1Char('\n')));
}

// Writes the systems found by WrittenObjects and returns the result of ZynWriteXmlPart. The
// position factor is fetched once, so the whole file uses one unit.
bool ZynLoudspeakerXMLParser::WriteXMLData(ZynProject& project, const QString& path)
{
    return ZynWriteXmlPart(path, [this, &project](QXmlStreamWriter& xml) {
        xml.writeStartElement(rootName);
        const double factor = ZynUnitManager::MetresToDisplay();
        for (ZynObject* object : WrittenObjects(project)) {
            // Objects of other types and those whose state flag is off are not saved.
            if (object->GetObjectType() != ZYN_SYSTEM_OBJECT || !object->GetStateFlag())
                continue;
            auto* system = dynamic_cast<ZynSystemObject*>(object);
            if (!system)
                continue;
            const int kind = system->GetSubType();
            ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
            // The kinds other than Individual have nothing to write without an array. An
            // individual system may come without one, so its handler must expect null.
            if (!array && kind != ZynSystemObject::Individual) {
                ZynLog(ZYN_LOG_ERROR,
                    QStringLiteral("Loudspeaker system '%1' has no array and is not saved")
                        .arg(system->GetName()));
                continue;
            }
            const KindHandler handler = m_kinds.value(kind);
            if (handler.write)
                handler.write(*this, xml, project, *system, array, factor);
        }
        xml.writeEndElement();
    });
}

// True when a name already belongs to a loudspeaker array of any listed type or to a group of
// loudspeakers.
bool ZynLoudspeakerXMLParser::SystemNameInUse(const ZynProject& project, const QString& name)
{
    // Relies on the inventory constants from the flown to the N-point-source array being
    // consecutive and enclosing the array types; a type outside this range would not be searched.
    for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY; ++kind) {
        if (project.GetArrayMap(kind).contains(name))
            return true;
    }
    return project.GetInventoryType(name) == ZYN_INVENTORY_GROUPED_LOUDSPEAKERS;
}

namespace {

// Appends an object and then, if it is a group, its members at any depth. A group comes before its
// members in the list.
void collectObjects(ZynObject* object, QList<ZynObject*>& objects, QSet<ZynObject*>& seen)
{
    // The set keeps an object from being listed twice when it is reached both through a layer and
    // through a group, and ends the recursion if groups contain each other.
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    objects.append(object);
    // Grouping takes the members out of their layers.
    if (const auto* group = dynamic_cast<const ZynObjectAssembly*>(object)) {
        for (ZynObject* member : group->GetMembers())
            collectObjects(member, objects, seen);
    }
}

} // namespace

// Lists the inserted objects of the layers, with group members directly after their group. Without
// a layer manager the list is empty.
QList<ZynObject*> ZynLoudspeakerXMLParser::WrittenObjects(const ZynProject& project)
{
    QList<ZynObject*> objects;
    QSet<ZynObject*> seen;
    if (const ZynLayerManager* layers = project.GetLayerManager()) {
        for (ZynObject* object : layers->GetInsertedObjects())
            collectObjects(object, objects, seen);
    }
    return objects;
}

// --- text forms ----------------------------------------------------------------

QString ZynLoudspeakerXMLParser::RealText(double value)
{
    // Six significant digits, not six decimals: 12.3456789 becomes "12.3457" and 1234567 becomes
    // "1.23457e+06". Values read back may differ from those in memory by this rounding.
    return QString::number(value, 'g', 6);
}

QString ZynLoudspeakerXMLParser::TrueFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString ZynLoudspeakerXMLParser::OnOff(bool value)
{
    return value ? QStringLiteral("On") : QStringLiteral("Off");
}

QString ZynLoudspeakerXMLParser::OneZero(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString ZynLoudspeakerXMLParser::FrontRear(bool front)
{
    return front ? QStringLiteral("Front") : QStringLiteral("Rear");
}

// A missing child, or a null parent, gives an empty text, so callers need no test before reading.
QString ZynLoudspeakerXMLParser::ReadText(const QDomElement& parent, const QString& key)
{
    return parent.firstChildElement(key).text();
}

// Missing, unreadable and infinite values all read as 0, so no such number gets into positions or
// angles.
double ZynLoudspeakerXMLParser::ReadReal(const QDomElement& parent, const QString& key)
{
    bool ok = false;
    const double value = ReadText(parent, key).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// A text that is not a whole number reads as 0, "2.5" included.
int ZynLoudspeakerXMLParser::ReadInteger(const QDomElement& parent, const QString& key)
{
    return ReadText(parent, key).toInt();
}

// The comparison is exact: "True" or "1" reads as false, as does a missing key.
bool ZynLoudspeakerXMLParser::ReadTrue(const QDomElement& parent, const QString& key)
{
    return ReadText(parent, key) == QLatin1String("true");
}

bool ZynLoudspeakerXMLParser::ReadOn(const QDomElement& parent, const QString& key)
{
    return ReadText(parent, key) == QLatin1String("On");
}

// A missing or different text reads as a rear reference.
bool ZynLoudspeakerXMLParser::ReadFront(const QDomElement& parent, const QString& key)
{
    return ReadText(parent, key) == QLatin1String("Front");
}

// --- reader steps --------------------------------------------------------------

void ZynLoudspeakerXMLParser::FixAccessoryNames(QString& name)
{
    // Only a whole, exact match is replaced; other names stay as they are.
    for (const auto& entry : accessoryNames) {
        if (name == QLatin1String(entry.first)) {
            name = QString::fromLatin1(entry.second);
            return;
        }
    }
}

// Checks one element's assignment and corrects both texts in place. True means that nothing had to
// be unassigned, which includes an element without any assignment and one with a known processor
// but no output.
bool ZynLoudspeakerXMLParser::CheckProcessorAssignments(
    ReadState& state, QString& processor, QString& channel)
{
    // Cut as the processor's name and its outputs' labels were.
    processor = ZynProject::CutName(processor);
    channel = ZynProject::CutName(channel, ZynOutputControlRanges::NameLength);
    const bool processorSet = isSet(processor, selectProcessor);
    const bool channelSet = isSet(channel, selectChannel);
    if (!processorSet && !channelSet)
        return true;
    // A processor that is set but unknown, and an output set without a processor, both end in the
    // unassignment below.
    if (processorSet) {
        const ZynDeviceConfigurationSettings* configuration = state.project.GetSignalProcessor(processor);
        if (!configuration) {
            processor = selectProcessor;
        } else {
            if (!channelSet)
                return true;
            if (configuration->FindOutputByName(channel))
                return true;
            // The processor exists but lacks the output: the element keeps its processor and loses
            // only the output. The pair is listed once, for example "P1: Out 9", and shown by
            // WarnMissingOutputs at the end.
            const QString link = processor + QStringLiteral(": ") + channel;
            if (!state.missingOutputs.contains(link))
                state.missingOutputs.append(link);
            channel = selectChannel;
            return false;
        }
    }
    channel = selectChannel;
    // Shown for the first such element only, since one lost processor can affect many
    // loudspeakers.
    if (!state.processorWarningShown) {
        showWarning(QStringLiteral(
            "Some Loudspeakers were assigned to processors that are not saved in this project. The "
            "Loudspeakers with invalid assignments have been unassigned. Please verify Loudspeaker "
            "assignments as these may not be assigned anymore."));
        state.processorWarningShown = true;
    }
    return false;
}

void ZynLoudspeakerXMLParser::WarnMissingOutputs(const QStringList& links)
{
    if (!links.isEmpty())
        showWarning(
            QStringLiteral("Some Loudspeakers were assigned to outputs their processor does not have. "
                           "These Loudspeakers have been unassigned:\n")
            + links.join(QLatin1Char('\n')));
}

// The old accessory spellings are replaced in system names as well as in models. The caller still
// has to bound the length.
QString ZynLoudspeakerXMLParser::ReadSystemName(const QDomElement& system)
{
    QString name = ReadText(system, QStringLiteral("Name"));
    FixAccessoryNames(name);
    return name;
}

// Converts the stored coordinates with the factor of this load: with a factor of 0.001, a stored
// 2500 becomes 2.5.
void ZynLoudspeakerXMLParser::ReadPosition(
    const ReadState& state, const QDomElement& system, double position[3])
{
    position[0] = ReadReal(system, QStringLiteral("X")) * state.load.distanceFactor;
    position[1] = ReadReal(system, QStringLiteral("Y")) * state.load.distanceFactor;
    position[2] = ReadReal(system, QStringLiteral("Z")) * state.load.distanceFactor;
}

ZynLoudspeakerXMLParser::LayerLookup ZynLoudspeakerXMLParser::LookUpLayer(
    const ReadState& state, const QDomElement& system)
{
    // Bounded before the lookup in the same way as the system names. A system without a layer name
    // uses the name the load data provides.
    QString name = state.project.BoundedName(ReadText(system, QStringLiteral("LayerName")));
    if (name.isEmpty())
        name = state.load.nameForObjectsWithoutLayer;
    LayerLookup lookup;
    const ZynLayerManager* layers = state.project.GetLayerManager();
    if (!layers)
        return lookup;
    lookup.layer = layers->GetLayerByName(name.toStdString());
    if (!lookup.layer) {
        auto holdsSystems
            = [](const ZynLayer* layer) { return layer && !layer->IsDXFLayer() && !layer->IsSKPLayer(); };
        lookup.layer = layers->GetCurrentLayer();
        // Does not run at all when the current layer is suitable, and stops at the first suitable
        // one.
        for (int i = 0; !holdsSystems(lookup.layer) && i < layers->GetLayerCount(); ++i)
            lookup.layer = layers->GetLayerAt(i);
        // The loop can end on an unsuitable last layer, so the result is tested once more.
        if (!holdsSystems(lookup.layer))
            lookup.layer = nullptr;
        lookup.standIn = true;
    }
    if (lookup.layer)
        lookup.guid = lookup.layer->GetGUID();
    return lookup;
}

void ZynLoudspeakerXMLParser::NoteMissingLayer(
    ReadState& state, const QString& system, const LayerLookup& lookup)
{
    if (!lookup.standIn)
        return;
    if (!lookup.layer) {
        state.systemsWithoutAnyLayer.append(system);
        return;
    }
    state.standInLayerName = QString::fromStdString(lookup.layer->GetName());
    state.systemsInStandInLayer.append(system);
}

// Refuses a system whose first element is a development-only product, unless the project runs in
// application mode 0. Later elements are not looked at, and missing settings count as not being in
// development. The warning appears at once for each refused system.
bool ZynLoudspeakerXMLParser::RefusesDevelopmentModel(
    ReadState& state, const QDomElement& system, const QString& childName)
{
    QString model = ReadText(system.firstChildElement(childName), QStringLiteral("Name"));
    FixAccessoryNames(model);
    const ZynProjectSettings* settings = state.project.GetSettings();
    const bool development = settings && settings->applicationMode == 0;
    if (development || !kDevelopmentOnlyProducts.contains(model))
        return false;
    showWarning(
        QStringLiteral("Unsupported Loudspeaker model '") + model + QStringLiteral("' cannot be loaded"));
    return true;
}

// Reads the loudspeakers of one system into parallel lists: entry i of models, splayAngles,
// centreLines and, if requested, angleOptions belongs to element i. The rules carry what differs
// between kinds.
ZynLoudspeakerXMLParser::ElementsRead ZynLoudspeakerXMLParser::ReadElements(
    ReadState& state, const QDomElement& system, const ElementRules& rules)
{
    ElementsRead read;
    // An element without child nodes ends the list, even if filled ones follow.
    for (QDomElement child = system.firstChildElement(rules.childName);
         !child.isNull() && child.hasChildNodes(); child = child.nextSiblingElement(rules.childName)) {
        // A limit of 0 means no limit.
        if (rules.maxElements > 0 && read.models.size() >= rules.maxElements)
            break;
        QString model = ReadText(child, QStringLiteral("Name"));
        FixAccessoryNames(model);
        if (rules.missingMeshCheck)
            state.NoteMissingMesh(model);
        // A refused model stops the read. The lists then hold just the elements before it, so a
        // caller that sets checkModel has to look at abandoned.
        if (rules.checkModel && !rules.checkModel(model)) {
            read.abandoned = true;
            return read;
        }
        QString processor = ReadText(child, QStringLiteral("ProcessorName"));
        QString channel = ReadText(child, QStringLiteral("OutputChannelName"));
        // The result is not needed, because the call has already replaced an invalid processor or
        // output in the two texts.
        CheckProcessorAssignments(state, processor, channel);
        const double splay = ReadReal(child, QStringLiteral("SplayAngle"));
        const bool centreLine = ReadOn(child, QStringLiteral("CenterLine"));

        // The element keeps the splay angle with the sign of the file; only the separate list
        // below may be negated. With negateSplay, a stored 3 is 3 in the element and -3 in the
        // list.
        read.elements.emplace_back(model, splay, centreLine, processor, channel);
        read.modelCounts[model] += 1;
        read.centreLines.append(centreLine);
        read.splayAngles.append(rules.negateSplay ? -splay : splay);
        read.models.append(model);
        if (rules.angleOptions == AngleOptions::None)
            continue;
        QList<double> options;
        // A model without constraints gets an empty list and one with an empty table the single
        // angle 0. If the table has entries but none for this model, the list is empty too.
        if (const ZynRigConstraints* constraints = ZynRigConstraintsRegistry::GetRigConstraints(model)) {
            const ZynSplayAngleTable table = constraints->GetFlownSplayAngles();
            if (table.isEmpty()) {
                options.append(0.0);
            } else {
                for (const ZynSplayAngleEntry& entry : table.value(model))
                    options.append(rules.angleOptions == AngleOptions::Negated ? -entry.angle : entry.angle);
            }
        }
        // Appended even when empty, so that the lists stay aligned with the models.
        read.angleOptions.append(options);
    }
    return read;
}

std::unique_ptr<ZynSystemLoudSpeakerAnchor> ZynLoudspeakerXMLParser::MakeAnchor(const QString& name,
    const QString& typeText, const double position[3], double tilt, double toe, double roll, bool centreLine)
{
    // The last two zeros are the factor of safety and the pick-up point; the reader of flown
    // arrays replaces them afterwards.
    return std::make_unique<ZynSystemLoudSpeakerAnchor>(
        name, typeText, position[0], position[1], position[2], tilt, toe, roll, centreLine, true, 0, 0);
}

// Totals missing from the file become 0 on the anchor.
void ZynLoudspeakerXMLParser::ReadCurrentDraws(const QDomElement& system, ZynSystemLoudSpeakerAnchor& anchor)
{
    anchor.SetCurrentDraw100(ReadReal(system, QStringLiteral("ecTotal_100")));
    anchor.SetCurrentDraw115(ReadReal(system, QStringLiteral("ecTotal_115")));
    anchor.SetCurrentDraw230(ReadReal(system, QStringLiteral("ecTotal_230")));
}

// Collects the values all kinds have in common. Nothing in the project changes here, so a reader
// can still give the system up afterwards.
ZynLoudspeakerXMLParser::SystemValues ZynLoudspeakerXMLParser::ReadSystemValues(
    const ReadState& state, const QDomElement& system, const SystemNode& node)
{
    SystemValues values;
    values.name = node.name;
    ReadPosition(state, system, values.position);
    values.roll = ReadReal(system, QStringLiteral("RollAngle"));
    values.tilt = ReadReal(system, QStringLiteral("TiltAngle"));
    values.toe = ReadReal(system, QStringLiteral("ToeAngle"));
    values.centreLine = ReadOn(system, QStringLiteral("CenterLine"));
    values.front = ReadFront(system, QStringLiteral("ReferencePoint"));
    values.anchorPoint = ReadInteger(system, QStringLiteral("AnchorPoint"));
    // Only the anchor points from the front to the alternative rear one are accepted. Any other
    // number is logged and becomes the front point before it reaches SetAnchorPoint.
    if (values.anchorPoint < ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER
        || values.anchorPoint > ZYN_ANCHOR_REAR_OF_LOUDSPEAKER_ALT) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Loudspeaker system '%1': anchor point %2 taken as 0")
                .arg(values.name)
                .arg(values.anchorPoint));
        values.anchorPoint = ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER;
    }
    values.sectionPlane = ReadText(system, QStringLiteral("SectionPlane"));
    values.notes = ReadText(system, QStringLiteral("Notes"));
    // The result can lack a layer, which the callers test before they build a record.
    values.layer = LookUpLayer(state, system);
    return values;
}

std::unique_ptr<ZynSystemLoudSpeakerAnchor> ZynLoudspeakerXMLParser::MakeAnchor(
    const SystemValues& values, const QString& typeText)
{
    return MakeAnchor(
        values.name, typeText, values.position, values.tilt, values.toe, values.roll, values.centreLine);
}

// Hands the record over to the project map of its inventory type and returns it as a raw pointer.
// The array must have an anchor.
ZynSystemLoudSpeakerArray* ZynLoudspeakerXMLParser::RegisterArray(
    ReadState& state, std::unique_ptr<ZynSystemLoudSpeakerArray> array)
{
    ZynProject& project = state.project;
    // The record starts at anchor point 0; FinishSystem applies the stored one when the object
    // exists and can be moved with it.
    array->GetAnchor()->SetAnchorPoint(0);
    ZynSystemLoudSpeakerArray* registered = array.release();
    // The inventory type decides, not the system kind, because column arrays are entered
    // separately from individual loudspeakers.
    switch (registered->GetInventoryType()) {
    case ZYN_INVENTORY_FLOWN_ARRAY:
        project.InsertFlownArray(registered);
        break;
    case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
        project.InsertGroundArray(registered);
        break;
    case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
        project.InsertPointSourceArray(registered);
        break;
    case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
        project.InsertNPointSourceArray(registered);
        break;
    case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
        project.InsertIndividualArray(registered);
        break;
    case ZYN_INVENTORY_COLUMN_ARRAY:
        project.InsertVeskArray(registered);
        break;
    // Every type not listed above is entered as a gradient array.
    default:
        project.InsertGradientArray(registered);
        break;
    }
    return registered;
}

// Fills the three rigging values of a registered array. They stay 0 when the array has no elements
// or no anchor.
void ZynLoudspeakerXMLParser::RiggingValues(
    ReadState& state, const ZynSystemLoudSpeakerArray& array, double rigging[3])
{
    rigging[0] = rigging[1] = rigging[2] = 0.0;
    const ZynSystemLoudSpeakerAnchor* like = array.GetAnchor();
    if (array.GetElements().empty() || !like)
        return;
    // The calculation gets a separate anchor with the same placement, factor of safety and pick-up
    // point, so these must be set on the record beforehand.
    const ZynSystemLoudSpeakerAnchor probe(like->GetName(), like->GetType(), like->GetX(), like->GetY(),
        like->GetZ(), like->GetTilt(), like->GetToe(), like->GetRoll(), like->IsCenterLine(), true,
        like->GetFactorOfSafety(), like->GetPickUpPoint());
    state.add->RunRiggingCalculation(state.project, rigging, probe);
    // The results are converted from metres to millimetres.
    const double factor = ZynUnitManager::GetUnitFactor(ZYN_METERS, ZYN_MILLIMETERS, ZYN_UNIT_DISTANCE);
    for (int i = 0; i < 3; ++i)
        rigging[i] *= factor;
}

// Completes the request with the common values, has the object created and finishes it. The kind,
// the models and the angles must already be in the request. False means the system was not created
// and was logged; the array pointer must not be used after that.
bool ZynLoudspeakerXMLParser::AddSystem(ReadState& state, ZynSystemLoudSpeakerArray* array,
    ZynSystemAddOperations::Request& request, const SystemValues& values, const SystemNode& node,
    const WrittenOffset& offset, const Finish& finish)
{
    request.array = array;
    request.name = values.name;
    for (int i = 0; i < 3; ++i)
        request.position[i] = values.position[i];
    // The order is roll, tilt, toe.
    request.rotation[0] = values.roll;
    request.rotation[1] = values.tilt;
    request.rotation[2] = values.toe;
    request.centreLine = values.centreLine;
    if (values.layer.layer)
        request.layerName = values.layer.layer->GetName();
    const bool added = state.add->Add(state.project, request);
    ZynSystemObject* system = array->GetSystemObject();
    // Success needs both a positive result and an object linked to the record, since the steps
    // below work on that object.
    if (!added || !system) {
        // Nobody else holds the record: it leaves the map and goes.
        const int inventory = int(array->GetInventoryType());
        // The entry is removed only if it is this very record, so another record under the same
        // name stays. Inventory and name are taken from the record and the values before the
        // record can be deleted.
        if (state.project.GetArrayMap(inventory).value(values.name) == array)
            state.project.RemoveSystemName(
                values.name, request.kind, inventory == ZYN_INVENTORY_COLUMN_ARRAY);
        // A record with an object is not deleted, because the object is still linked to it.
        if (!system)
            delete array;
        ZynLog(
            ZYN_LOG_ERROR, QStringLiteral("Loudspeaker system '%1' could not be created").arg(values.name));
        return false;
    }
    FinishSystem(state.project, *system, values, node, offset, finish);
    NoteMissingLayer(state, values.name, values.layer);
    return true;
}

// Brings a new object to its stored state. The order matters: anchor point and rebuild can change
// the placement, so the correction to the stored position comes last.
void ZynLoudspeakerXMLParser::FinishSystem(ZynProject& project, ZynSystemObject& system,
    const SystemValues& values, const SystemNode& node, const WrittenOffset& offset, const Finish& finish)
{
    // For kinds that set no reference index in finish, its default value is passed on.
    system.SetAnchorPoint(values.anchorPoint, finish.referenceIndex, true);
    if (finish.rebuild)
        finish.rebuild(system);
    system.SetSectionPlane(values.sectionPlane);
    system.SetNotes(values.notes);
    // The stored GUID is adopted before the object is put into its layer, so the insertion below
    // already sees the final one.
    AdoptIdentity(project, system, node);
    if (values.layer.layer)
        values.layer.layer->InsertObject(&system);
    // The insertion placed the acoustic centres before it moved the object.
    system.UpdateElementPositions();
    PlaceAsStored(system, values, offset);
}

void ZynLoudspeakerXMLParser::PlaceAsStored(
    ZynSystemObject& system, const SystemValues& values, const WrittenOffset& offset)
{
    // The writer stores the anchor position plus an offset that depends on
    // the reference flag, the anchor point and the kind, while the anchor
    // point above moves the object by rules of its own: for some states the
    // two did not cancel, and a system moved at every save and open (a
    // rear-referenced array hung from its front went forward by one cabinet
    // depth each time). The object goes where the writer would store the
    // file's position again.
    ZynSystemLoudSpeakerArray* array = system.GetLoudSpeakerArray();
    ZynSystemLoudSpeakerAnchor* anchor = array ? array->GetAnchor() : nullptr;
    // Without an anchor or an offset function there is nothing to compare, and the object stays
    // where the insertion put it.
    if (!anchor || !offset)
        return;
    double written[3];
    offset(system, *array, written);
    // The shift is the file's position minus what the writer would store now. With the anchor at
    // 2.0, an offset of 0.7 and a stored 2.0, the writer would give 2.7, so the shift is -0.7. The
    // anchor moves to 1.3, and 1.3 + 0.7 gives 2.0 again.
    const double shift[3] = { values.position[0] - (anchor->GetX() + written[0]),
        values.position[1] - (anchor->GetY() + written[1]),
        values.position[2] - (anchor->GetZ() + written[2]) };
    if (shift[0] == 0.0 && shift[1] == 0.0 && shift[2] == 0.0)
        return;
    double position[3];
    system.GetPosition(position);
    // Object and anchor move by the same amount. If only one moved, the distance between them,
    // from which the rear offset is computed, would change.
    system.SetPosition(position[0] + shift[0], position[1] + shift[1], position[2] + shift[2]);
    anchor->SetX(anchor->GetX() + shift[0]);
    anchor->SetY(anchor->GetY() + shift[1]);
    anchor->SetZ(anchor->GetZ() + shift[2]);
    // The elements were last placed before this shift, so their positions have to be updated
    // again.
    system.UpdateElementPositions();
}

// Gives the object the GUID and the grouped flag of the file. Without a stored GUID, or with one
// already in use, the object keeps its own GUID and its flag is left alone.
void ZynLoudspeakerXMLParser::AdoptIdentity(ZynProject& project, ZynObject& object, const SystemNode& node)
{
    if (node.guid.isEmpty())
        return;
    // A second object under one GUID would not enter its layer.
    if (project.GetObject(node.guid)) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("GUID %1 of '%2' is already used; a new one is given")
                .arg(node.guid, object.GetName()));
        return;
    }
    // The grouped flag is set only along with the stored GUID, so an object that did not take that
    // GUID is not marked by it.
    if (object.SetGUID(node.guid))
        object.SetGrouped(node.grouped);
}

// --- writer pieces -------------------------------------------------------------

void ZynLoudspeakerXMLParser::WriteReal(QXmlStreamWriter& xml, const QString& key, double value)
{
    xml.writeTextElement(key, RealText(value));
}

// Computes the vector from the anchor to the rear reference point, which the writer adds to the
// anchor position. It is zero for a front reference, a missing anchor, an empty array or a first
// model without physical data.
void ZynLoudspeakerXMLParser::RearOffset(
    ZynSystemObject& system, const ZynSystemLoudSpeakerArray& array, bool front, double offset[3])
{
    offset[0] = offset[1] = offset[2] = 0.0;
    const ZynSystemLoudSpeakerAnchor* anchor = array.GetAnchor();
    if (front || !anchor || array.GetElements().empty())
        return;
    double depth = 0.0;
    {
        // The depth is copied out inside this block, so the guard is released before the system is
        // asked for its position and the data pointer is not used afterwards.
        const ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
        const ZynSpeakerDataStore::ReadGuard guard(store);
        const ZynSpeakerPhysicalData* data = store->GetPhysicalData(array.GetElements().front().GetModel());
        if (!data)
            return;
        depth = data->Depth;
    }
    double reference[3];
    system.GetReferencePosition(reference);
    // The depth is in millimetres and the reference in metres: 700 adds 0.7 along the object's own
    // x axis, before its rotation is applied.
    reference[0] += depth * 0.001;
    WorldOffset(system, *anchor, reference, offset);
}

// Transforms a point of the object into world coordinates and returns it relative to the anchor.
// Without a transform the offset is zero.
void ZynLoudspeakerXMLParser::WorldOffset(ZynSystemObject& system, const ZynSystemLoudSpeakerAnchor& anchor,
    const double point[3], double offset[3])
{
    offset[0] = offset[1] = offset[2] = 0.0;
    vtkTransform* transform = system.GetTransform();
    if (!transform)
        return;
    // The fourth component of 1 makes the translation of the matrix count as well as its rotation.
    const double homogeneous[4] = { point[0], point[1], point[2], 1.0 };
    double world[4];
    transform->GetMatrix()->MultiplyPoint(homogeneous, world);
    // Since WritePosition adds the anchor back, the stored position is the world point itself: 5.7
    // with the anchor at 5.0 gives 0.7, and 5.0 + 0.7 is written.
    offset[0] = world[0] - anchor.GetX();
    offset[1] = world[1] - anchor.GetY();
    offset[2] = world[2] - anchor.GetZ();
}

// The offset is added before the factor is applied, so anchor and offset must both be in metres.
void ZynLoudspeakerXMLParser::WritePosition(
    QXmlStreamWriter& xml, const ZynSystemLoudSpeakerAnchor& anchor, const double offset[3], double factor)
{
    WriteReal(xml, QStringLiteral("X"), (anchor.GetX() + offset[0]) * factor);
    WriteReal(xml, QStringLiteral("Y"), (anchor.GetY() + offset[1]) * factor);
    WriteReal(xml, QStringLiteral("Z"), (anchor.GetZ() + offset[2]) * factor);
}

void ZynLoudspeakerXMLParser::WriteElements(
    QXmlStreamWriter& xml, const QString& childName, const std::vector<ZynLoudSpeakerElement>& elements)
{
    for (const ZynLoudSpeakerElement& element : elements)
        WriteElement(xml, childName, element);
}

// Writes the keys ReadElements looks up. The splay angle goes out with the sign the element holds,
// without the negation used for the insertion lists.
void ZynLoudspeakerXMLParser::WriteElement(
    QXmlStreamWriter& xml, const QString& childName, const ZynLoudSpeakerElement& element)
{
    xml.writeStartElement(childName);
    xml.writeTextElement(QStringLiteral("Name"), element.GetModel());
    xml.writeTextElement(QStringLiteral("ProcessorName"), element.GetProcessorName());
    xml.writeTextElement(QStringLiteral("CenterLine"), OnOff(element.IsCenterLine()));
    WriteReal(xml, QStringLiteral("SplayAngle"), element.GetSplayAngle());
    xml.writeTextElement(QStringLiteral("OutputChannelName"), element.GetOutputChannelName());
    xml.writeEndElement();
}

void ZynLoudspeakerXMLParser::WriteAngles(QXmlStreamWriter& xml, const ZynSystemLoudSpeakerAnchor& anchor)
{
    WriteReal(xml, QStringLiteral("RollAngle"), anchor.GetRoll());
    WriteReal(xml, QStringLiteral("TiltAngle"), anchor.GetTilt());
    WriteReal(xml, QStringLiteral("ToeAngle"), anchor.GetToe());
}

// Writes the layer by name, not by GUID, because LookUpLayer searches by name on reading.
void ZynLoudspeakerXMLParser::WriteLayerAndIdentity(
    QXmlStreamWriter& xml, ZynProject& project, const ZynSystemObject& system, const QString& layerId)
{
    const ZynLayerManager* layers = project.GetLayerManager();
    // Looked up by GUID at the time of saving, so a layer renamed since then is stored under its
    // current name.
    QString layerName = layers ? layers->GetLayerNameByGuid(layerId) : QString();
    // A record without its layer is saved in the layer its object is in.
    if (layerName.isEmpty() && system.GetLayer())
        layerName = QString::fromStdString(system.GetLayer()->GetName());
    xml.writeTextElement(QStringLiteral("LayerName"), layerName);
    xml.writeTextElement(QStringLiteral("isGrouped"), TrueFalse(system.IsGrouped()));
    xml.writeTextElement(QStringLiteral("gUID"), system.GetGUID());
}

// Counterpart of ReadCurrentDraws; the three keys must match there.
void ZynLoudspeakerXMLParser::WriteCurrentDraws(
    QXmlStreamWriter& xml, const ZynSystemLoudSpeakerAnchor& anchor)
{
    WriteReal(xml, QStringLiteral("ecTotal_100"), anchor.GetCurrentDraw100());
    WriteReal(xml, QStringLiteral("ecTotal_115"), anchor.GetCurrentDraw115());
    WriteReal(xml, QStringLiteral("ecTotal_230"), anchor.GetCurrentDraw230());
}
