// Whether a prediction can run: visible-system counts, the status check, the
// unpatched-loudspeaker check and the processor-use queries.
#include "model/project/ZynProject.h"

#include "common/ZynCommonUtils.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynObject.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

namespace {

const QString DirectProcessor = QStringLiteral("Direct");

// Every scan walks the kinds in this order.
const int ScanOrder[] = { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER,
    ZYN_INVENTORY_COLUMN_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY, ZYN_INVENTORY_POINT_SOURCE_ARRAY,
    ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, ZYN_INVENTORY_GRADIENT_ARRAY };

// The first row of a flown system is its grid.
size_t firstElement(int kind)
{
    // Element scans that start here skip row 0 of a flown system, so one holding nothing but its
    // grid contributes no elements.
    return kind == ZYN_INVENTORY_FLOWN_ARRAY ? 1 : 0;
}

bool isAccessory(const ZynLoudSpeakerElement& element)
{
    // A model without registered constraints counts as a loudspeaker, not as an accessory.
    const ZynRigConstraints* constraints = ZynRigConstraintsRegistry::GetRigConstraints(element.GetModel());
    return constraints && constraints->IsGrid();
}

bool isPatched(const ZynLoudSpeakerElement& element)
{
    return ZynCommonUtils::isValidProcessorAndChannel(
        element.GetProcessorName(), element.GetOutputChannelName());
}

// Stricter than visibleSystemCount: a missing record or scene object means not shown here, while
// the count keeps it.
bool isShown(const ZynSystemLoudSpeakerArray* array)
{
    return array && array->GetSystemObject() && array->GetSystemObject()->IsPickable();
}

const ZynOutputChannelSettings* findOutput(
    const ZynDeviceConfigurationSettings* processor, const QString& name)
{
    // Null covers three cases alike: no processor, no output of that name, or an output without
    // settings.
    const ZynOutputChannel* output = processor ? processor->FindOutputByName(name) : nullptr;
    return output ? output->GetSettings() : nullptr;
}

// Entries without a record or scene object stay counted.
int visibleSystemCount(const QMap<QString, ZynSystemLoudSpeakerArray*>& map)
{
    // Starts from the full size and takes off only what is known to be hidden. A map of three with
    // one null record and one hidden system gives 2.
    int count = map.size();
    for (const ZynSystemLoudSpeakerArray* array : map) {
        if (array && array->GetSystemObject() && !array->GetSystemObject()->IsPickable())
            --count;
    }
    return count;
}

int visibleSystemTotal(const ZynProject& project)
{
    int visible = 0;
    for (int kind : ScanOrder)
        visible += visibleSystemCount(project.GetArrayMap(kind));
    return visible;
}

// Counts the faces whose prediction state is 1 on visible layers, leaving out DXF and SKP layers
// and system objects. The callers only test the sum for zero.
int predictionFaceCount(const ZynLayerManager& layers)
{
    int faces = 0;
    for (auto it = layers.LayersBegin(); it != layers.LayersEnd(); ++it) {
        const ZynLayer* layer = it->get();
        if (!layer->IsVisible() || layer->IsDXFLayer() || layer->IsSKPLayer())
            continue;
        for (const QString& id : layer->GetObjectIds()) {
            const ZynObject* object = layer->GetObject(id);
            if (!object || object->GetObjectType() == ZYN_SYSTEM_OBJECT)
                continue;
            for (int face = 0; face < object->GetFaceCount(); ++face)
                faces += object->GetFacePredictionState(face) == 1 ? 1 : 0;
        }
    }
    return faces;
}

// Names of the picked loudspeaker systems; empty means every system is in scope.
QStringList pickedSystemNames(const ZynProject& project)
{
    // Picked microphones and plain geometry add no name, so a selection made up of these alone
    // leaves every system in scope. The names are later compared with the keys of the array maps.
    QStringList names;
    for (const QString& id : project.GetPickedObjectIds()) {
        const ZynObject* object = project.GetObject(id);
        if (object && object->GetObjectType() == ZYN_SYSTEM_OBJECT && object->GetStateFlag())
            names.append(object->GetName());
    }
    return names;
}

// Shared scan of the processor-use queries. A column system matches by its
// own name when `columnByName`, else through a "Direct" element.
bool feedsLoudspeaker(
    const ZynProject& project, const QString& processorName, bool withGradient, bool columnByName)
{
    for (int kind : ScanOrder) {
        if (kind == ZYN_INVENTORY_GRADIENT_ARRAY && !withGradient)
            continue;
        // The local copy gives both iterators the same map to walk; QMap shares its data, so the
        // copy is cheap.
        const QMap<QString, ZynSystemLoudSpeakerArray*> map = project.GetArrayMap(kind);
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            if (!it.value())
                continue;
            const std::vector<ZynLoudSpeakerElement>& elements = it.value()->GetElements();
            const bool column = kind == ZYN_INVENTORY_COLUMN_ARRAY;
            // A column without elements cannot match by its name. One whose name differs still
            // goes through the element scan below and can match there.
            if (column && columnByName && !elements.empty() && it.key() == processorName)
                return true;
            for (size_t i = firstElement(kind); i < elements.size(); ++i) {
                const QString name = elements[i].GetProcessorName();
                if (name == processorName || (column && !columnByName && name == DirectProcessor))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

int ZynProject::GetVisibleFlownSystemCount() const
{
    return visibleSystemCount(GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY));
}

int ZynProject::GetVisibleIndividualSystemCount() const
{
    return visibleSystemCount(GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER));
}

int ZynProject::GetVisibleVeskSystemCount() const
{
    return visibleSystemCount(GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY));
}

int ZynProject::GetVisibleGradientSystemCount() const
{
    return visibleSystemCount(GetArrayMap(ZYN_INVENTORY_GRADIENT_ARRAY));
}

int ZynProject::GetVisibleGroundStackedSystemCount() const
{
    return visibleSystemCount(GetArrayMap(ZYN_INVENTORY_GROUND_STACKED_ARRAY));
}

int ZynProject::GetVisiblePointSourceSystemCount() const
{
    return visibleSystemCount(GetArrayMap(ZYN_INVENTORY_POINT_SOURCE_ARRAY));
}

int ZynProject::GetVisibleNPointSourceSystemCount() const
{
    return visibleSystemCount(GetArrayMap(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY));
}

// True means that no audible output was found, not that a muted one exists: an empty list, or
// elements whose processors are all unknown, also give true. Callers therefore check patching
// separately.
bool ZynProject::AreSystemOutputsMuted(
    const std::vector<ZynLoudSpeakerElement>& elements, const QString&, bool) const
{
    for (const ZynLoudSpeakerElement& element : elements) {
        if (isAccessory(element))
            continue;
        const ZynDeviceConfigurationSettings* processor = GetSignalProcessor(element.GetProcessorName());
        if (!processor)
            continue;
        // An output that is not found (e.g. "Select Channel") feeds nothing.
        const ZynOutputChannelSettings* output = findOutput(processor, element.GetOutputChannelName());
        if (output && !output->GetMuted())
            return false;
    }
    return true;
}

// Leaves the reason for a refusal in m_predictionStatus: 1 for no visible system, 2 for neither
// prediction faces nor microphones, 4 for no processors or no patched and audible loudspeaker. A
// missing layer manager returns false with the status still 0, so the return value decides.
bool ZynProject::CheckPredictionStatus(const QString& channelName, bool measurementView)
{
    m_predictionStatus = 0;
    if (visibleSystemTotal(*this) == 0) {
        m_predictionStatus = 1;
        return false;
    }
    if (!m_layerManager)
        return false;
    if (predictionFaceCount(*m_layerManager) == 0 && m_microphonesForPrediction.isEmpty()) {
        m_predictionStatus = 2;
        return false;
    }
    if (m_processors.isEmpty()) {
        m_predictionStatus = 4;
        return false;
    }

    // The picks narrow only the scan below; the visible-system check above looks at the whole
    // project.
    const QStringList scope = pickedSystemNames(*this);
    // Both flags carry over from system to system and kind to kind. If a flown array is patched
    // but muted, anyValid is true and allMuted stays true; an unmuted point source found later
    // clears allMuted and the check succeeds.
    bool anyValid = false;
    bool allMuted = true;
    for (int kind : ScanOrder) {
        const QMap<QString, ZynSystemLoudSpeakerArray*> map = GetArrayMap(kind);
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            const ZynSystemLoudSpeakerArray* array = it.value();
            if (!isShown(array) || (!scope.isEmpty() && !scope.contains(it.key())))
                continue;
            const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
            if (kind != ZYN_INVENTORY_COLUMN_ARRAY) {
                // The test on anyValid in the loop condition does more than save time: without it,
                // a later unpatched element would overwrite a true result.
                for (size_t i = firstElement(kind); i < elements.size() && !anyValid; ++i)
                    anyValid = isPatched(elements[i]);
                // Once an audible output has turned up, allMuted stays false and the remaining
                // systems need no mute check.
                if (allMuted)
                    allMuted = AreSystemOutputsMuted(elements, channelName, measurementView);
                continue;
            }
            // The first element that is either fed directly or patched settles the whole column;
            // elements before it that are neither are passed over.
            for (const ZynLoudSpeakerElement& element : elements) {
                if (element.GetProcessorName() == DirectProcessor) {
                    anyValid = true;
                    // A column fed directly plays through its own processor's
                    // single beam; it adds to the muted state like any system.
                    const ZynDeviceConfigurationSettings* processor = GetSignalProcessor(it.key());
                    const ZynOutputChannelSettings* beam
                        = processor ? findOutput(processor, QStringLiteral("Single Beam")) : nullptr;
                    // The beam counts as muted if its output or the master is muted. Without a
                    // beam or beam settings allMuted is left as it was.
                    if (beam && processor->GetBeamSettings())
                        allMuted = allMuted
                            && (beam->GetMuted() || processor->GetBeamSettings()->GetMasterMuted());
                    break;
                }
                if (isPatched(element)) {
                    anyValid = true;
                    if (allMuted)
                        allMuted = AreSystemOutputsMuted(elements, channelName, measurementView);
                    break;
                }
            }
        }
        // Tested after each kind, so a success skips the kinds still to come.
        if (anyValid && !allMuted)
            return true;
    }
    // Reached when nothing in scope is patched or when everything found is muted; the status does
    // not tell the two apart.
    m_predictionStatus = 4;
    return false;
}

// Looks at shown systems only, limited to the picked ones if there are any. One unpatched
// loudspeaker is enough for true.
bool ZynProject::HasUnassignedLoudspeakers() const
{
    const QStringList scope = pickedSystemNames(*this);
    for (int kind : ScanOrder) {
        const QMap<QString, ZynSystemLoudSpeakerArray*> map = GetArrayMap(kind);
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            if (!isShown(it.value()) || (!scope.isEmpty() && !scope.contains(it.key())))
                continue;
            // Starts at the first row for every kind, since isAccessory already leaves out grids.
            for (const ZynLoudSpeakerElement& element : it.value()->GetElements()) {
                if (!isAccessory(element) && !isPatched(element))
                    return true;
            }
        }
    }
    return false;
}

// Applies the same preconditions as CheckPredictionStatus but leaves the stored status untouched.
// The final scan also covers hidden and unpicked systems, as it tests neither.
bool ZynProject::IsSignalProcessorInPrediction(const QString& processorName) const
{
    if (visibleSystemTotal(*this) == 0 || !m_layerManager)
        return false;
    if (predictionFaceCount(*m_layerManager) == 0 && m_microphonesForPrediction.isEmpty())
        return false;
    if (m_processors.isEmpty())
        return false;
    return feedsLoudspeaker(*this, processorName, true, true);
}

// Needs a visible system and a layer manager, but neither prediction faces nor configured
// processors. Columns match through their elements here, not by their own name.
bool ZynProject::IsSignalProcessorAssigned(const QString& processorName) const
{
    if (visibleSystemTotal(*this) == 0 || !m_layerManager)
        return false;
    return feedsLoudspeaker(*this, processorName, true, false);
}

bool ZynProject::IsSignalProcessorInUse(const QString& processorName) const
{
    if (m_processors.isEmpty())
        return false;
    // Gradient arrays are left out of this query, and no visible system is required.
    return feedsLoudspeaker(*this, processorName, false, false);
}
