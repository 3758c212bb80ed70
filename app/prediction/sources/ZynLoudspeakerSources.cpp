/*
 * Turns the loudspeaker systems of a project into the source records, responses, positions and
 * transforms of a prediction run, kept partly in the project's prediction data and partly in the
 * worker. CollectSelectedSources and CollectAllSources empty the previous collection, then pass
 * objects through VisitObject to PrepareObjectForPrediction, which handles one system at a time.
 * There the geometry is copied under the system's lock, AddLoudspeakerSources writes the records,
 * and the system stays only if both sides give matching counts. The worker's list of response keys
 * numbers the responses, so that elements on the same output can share one. The worker's two-beam
 * flag tells whether each element of the current system counts once or twice.
 */
#include "prediction/sources/ZynLoudspeakerSources.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynCommonUtils.h"
#include "common/ZynTrace.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/responses/ZynDelayConversion.h"

#include <QVector3D>

#include <vtkSmartPointer.h>
#include <vtkTransform.h>

namespace {

// As an element's processor name this stands for the processor named like the system itself;
// AddLoudspeakerSources makes the substitution.
const QString DirectProcessor = QStringLiteral("Direct");
// An element with this output plays the beams of its processor, so the real output names are
// chosen from the beam mode.
const QString ColumnBeamsOutput = QStringLiteral("N/A");
const QString SingleBeam = QStringLiteral("Single Beam");
const QString UpperBeam = QStringLiteral("Upper Beam");
const QString LowerBeam = QStringLiteral("Lower Beam");

// One at every point is the neutral factor of Product, so a source with this response is left
// unfiltered.
ZynComplexResponse UnitResponse()
{
    return ZynComplexResponse(ZynResponsePointCount, ZynComplex(1.0, 0.0));
}

// Multiplies point by point, as for two filters in series. The result has the length of a; where b
// is shorter, the remaining points of a pass unchanged, so with 3 points in a and 2 in b the third
// stays as it was.
ZynComplexResponse Product(const ZynComplexResponse& a, const ZynComplexResponse& b)
{
    ZynComplexResponse result(a);
    for (int i = 0; i < result.size() && i < b.size(); ++i)
        result[i] *= b[i];
    return result;
}

// Beam mode of a column processor: 0 single beam, 1 or 2 two beams. A
// processor without beam settings plays a single beam.
int BeamMode(const ZynDeviceConfigurationSettings& processor)
{
    return processor.GetBeamSettings() ? processor.GetBeamSettings()->GetBeamControlType() : 0;
}

// A model without rigging data is not an accessory, so it still yields a source.
bool IsAccessory(const ZynRigConstraints* rigging)
{
    return rigging && rigging->IsGrid();
}

// Element positions of a system (one per element that yields a source).
QList<QVector3D> ElementPositions(ZynSystemObject& system, int kind, bool column, const ZynProject* project)
{
    switch (kind) {
    case ZynSystemObject::Flown:
        return system.GetFlownSourcePositions(project);
    case ZynSystemObject::GroundStacked:
        return system.GetGroundStackedSourcePositions(project);
    case ZynSystemObject::PointSource:
        return system.GetPointSourceSourcePositions(project);
    case ZynSystemObject::NPointSource:
        return system.GetNPointSourceSourcePositions(project);
    case ZynSystemObject::Individual:
        // Only this kind looks at the column flag; the others have one position list either way.
        return column ? system.GetVeskSourcePositions(project) : system.GetIndividualSourcePositions(project);
    case ZynSystemObject::Gradient:
        return system.GetGradientSourcePositions(project);
    default:
        // An unknown kind has no positions, so the count check in PrepareObjectForPrediction drops
        // the system if its elements yield sources.
        return {};
    }
}

// A copy of the matrix: the worker keeps no reference to a transform that
// the GUI thread may change.
vtkSmartPointer<vtkTransform> Frozen(vtkTransform* transform)
{
    auto frozen = vtkSmartPointer<vtkTransform>::New();
    // GetMatrix brings the transform up to date first, so a chain of operations is stored as one
    // plain matrix.
    frozen->SetMatrix(transform->GetMatrix());
    return frozen;
}

} // namespace

ZynLoudspeakerSources::ZynLoudspeakerSources(ZynPredictionWorkerThread& worker)
    : m_worker(worker)
    , m_project(worker.GetProject())
{ }

int ZynLoudspeakerSources::InventoryType(int kind, bool column)
{
    return ZynSystemObject::InventoryTypeOfKind(kind, column);
}

// Array names are looked up per inventory type, which follows from kind and column together. Null
// means no project, a kind without inventory or an unknown name, and callers treat all three as a
// system without sources.
ZynSystemLoudSpeakerArray* ZynLoudspeakerSources::FindArray(
    const QString& systemName, int kind, bool column) const
{
    const int type = InventoryType(kind, column);
    if (!m_project || type == ZYN_INVENTORY_NONE)
        return nullptr;
    return m_project->GetArrayMap(type).value(systemName);
}

// Refreshes the project and record pointers from the worker and creates the prediction data if
// there is none. The collecting, preparing and adding methods each call it before they use
// m_project or m_record; false means that there is no project.
bool ZynLoudspeakerSources::Attach()
{
    m_project = m_worker.GetProject();
    if (!m_project)
        return false;
    if (!m_project->GetPredictionData())
        m_project->SetPredictionData(std::make_unique<ZynSplPredictionData>());
    m_record = m_project->GetPredictionData();
    // The file keys are read once per instance, since the registry is not consulted again for
    // later systems.
    if (!m_fileKeysRead) {
        const ZynProductNames registry;
        m_fileKeys = registry.GetFileKeys();
        m_fileKeysRead = true;
    }
    return true;
}

bool ZynLoudspeakerSources::BeginCollection()
{
    if (!Attach())
        return false;
    // Sources refer to responses by index, and these indices come from the worker's key list, so
    // sources, responses and keys have to be emptied together.
    m_record->Sources().clear();
    m_record->Responses().clear();
    m_worker.ResponseKeys().clear();
    // A selection that collected nothing leaves nothing behind for the
    // collection of all layers that follows it.
    m_worker.SourcePositions().clear();
    m_worker.SourceTransforms().clear();
    m_worker.SetTwoBeam(false);
    return true;
}

// Returns false when aborted, without a project, or when the selection yields no position, so the
// caller can't tell these apart from the result alone.
bool ZynLoudspeakerSources::CollectSelectedSources()
{
    if (!BeginCollection())
        return false;
    const ZynLayerManager* layers = m_project->GetLayerManager();
    for (const QString& id : m_project->GetPickedObjectIds()) {
        if (m_worker.IsAbortRequested())
            return false;
        // Without a layer manager every id resolves to null, which VisitObject passes over, and
        // the collection ends empty.
        if (!VisitObject(layers ? layers->GetObject(id) : nullptr))
            return false;
    }
    return !m_worker.SourcePositions().isEmpty();
}

bool ZynLoudspeakerSources::CollectAllSources()
{
    if (!BeginCollection())
        return false;
    const ZynLayerManager* layers = m_project->GetLayerManager();
    if (!layers)
        return false;
    for (auto it = layers->LayersBegin(); it != layers->LayersEnd(); ++it) {
        const ZynLayer* layer = it->get();
        // Hidden layers are left out here, while CollectSelectedSources makes no such test itself.
        if (!layer || layer->IsDXFLayer() || layer->IsSKPLayer() || !layer->IsVisible())
            continue;
        for (const QString& id : layer->GetObjectIds()) {
            if (m_worker.IsAbortRequested())
                return false;
            if (!VisitObject(layer->GetObject(id)))
                return false;
        }
    }
    return !m_worker.SourcePositions().isEmpty();
}

// True means go on with the next object, also when this one was skipped; false comes only from an
// abort and ends the whole collection.
bool ZynLoudspeakerSources::VisitObject(ZynObject* object)
{
    if (!object)
        return true;
    const ZYN_OBJECT_TYPE type = object->GetObjectType();
    if (type == ZYN_SYSTEM_OBJECT) {
        // A grouped system is reached through its group instead, which supplies the parent
        // transform; taking it here too would count it twice.
        if (!object->GetStateFlag() || object->IsGrouped())
            return true;
        return PrepareObjectForPrediction(object, nullptr);
    }
    if (type != ZYN_GROUP_OBJECT && type != ZYN_SYSTEM_GROUP_OBJECT)
        return true;
    auto* group = dynamic_cast<ZynObjectAssembly*>(object);
    if (!group || !group->ContainsSystemObject())
        return true;
    // The group's transform is read for every member.
    const ZynObject::GeometryLock lock = group->LockGeometry();
    // The group's lock is held while PrepareObjectForPrediction takes the lock of each member, so
    // the order is group first, then member. Code that takes both must keep this order to avoid a
    // deadlock.
    group->UpdateMemberTransforms();
    for (ZynObject* member : group->GetMembers()) {
        if (!member || member->GetObjectType() != ZYN_SYSTEM_OBJECT || !member->GetStateFlag())
            continue;
        if (!PrepareObjectForPrediction(member, group->GetTransform()))
            return false;
    }
    return true;
}

// Adds one system to the collection. A null parent means that the system stands on its own,
// otherwise it is the transform of its group. Anything that can't yield sources is skipped with
// true; false is returned only on an abort, and always before the first record of this system is
// written.
bool ZynLoudspeakerSources::PrepareObjectForPrediction(ZynObject* object, vtkTransform* parent)
{
    auto* system = dynamic_cast<ZynSystemObject*>(object);
    if (!system || !Attach())
        return true;
    const QList<ZynObject*>* clipboard = m_project->GetClipboard();
    // Objects on the clipboard are not part of the prediction, even if they are still found in a
    // layer or the selection.
    if (clipboard && clipboard->contains(object))
        return true;

    const QString name = system->GetName();
    const int kind = system->GetSubType();
    const bool column = system->IsVeskLoudSpeaker();
    // The flag describes one system, so the value left by the previous one must go before
    // AddLoudspeakerSources may set it again.
    m_worker.SetTwoBeam(false);
    const ZynSystemLoudSpeakerArray* array = FindArray(name, kind, column);
    if (!array)
        return true; // no record gives no source either

    // Positions and transforms are copied under the system's lock: the GUI
    // thread may rebuild or move the system while the run goes on.
    QList<QVector3D> positions;
    QVector<vtkSmartPointer<vtkTransform>> elementTransforms;
    {
        // The lock covers positions and transforms in one go, so both describe the same state of
        // the system. It is released before the records are written.
        const ZynObject::GeometryLock lock = system->LockGeometry();
        positions = ElementPositions(*system, kind, column, m_project);
        const auto addTransform = [&](int element, bool byIndex) {
            vtkNew<vtkTransform> transform;
            if (byIndex)
                system->GetElementTransformByIndex(element, transform, parent);
            else
                system->GetElementTransform(element, transform, parent);
            elementTransforms.append(Frozen(transform));
        };
        if (kind == ZynSystemObject::Individual) {
            // Element 0 orients every position of a single loudspeaker.
            for (int n = 0; n < positions.size(); ++n)
                addTransform(0, false);
        } else {
            // These two kinds look their transforms up by index, the others by element; the number
            // passed is the place in the array in both cases.
            const bool byIndex
                = kind == ZynSystemObject::PointSource || kind == ZynSystemObject::NPointSource;
            const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
            for (int i = 0; i < int(elements.size()); ++i) {
                if (m_worker.IsAbortRequested())
                    return false;
                const ZynLoudSpeakerElement& element = elements[size_t(i)];
                // Has to skip the same elements as AddLoudspeakerSources, because transforms and
                // sources are matched by order alone. The number i still counts skipped elements:
                // if element 1 of 0 to 2 is an accessory, the transforms are those of 0 and 2.
                if (!ZynCommonUtils::isValidProcessorAndChannel(
                        element.GetProcessorName(), element.GetOutputChannelName())
                    || IsAccessory(ZynRigConstraintsRegistry::GetRigConstraints(element.GetModel())))
                    continue;
                addTransform(i, byIndex);
            }
        }
    }
    if (m_worker.IsAbortRequested())
        return false;

    // Records, positions and transforms go in together or not at all.
    const int sources = m_record->Sources().size();
    // These sizes mark where this system's entries begin, so that they can be cut off again.
    const int responses = m_record->Responses().size();
    const int keys = m_worker.ResponseKeys().size();
    AddLoudspeakerSources(name, kind, column);
    // Read only after AddLoudspeakerSources, which sets the flag. With 4 positions, a single beam
    // needs 4 new sources and two beams need 8; one factor holds for the whole system, so a mix of
    // both fails the check.
    const int copies = m_worker.IsTwoBeam() ? 2 : 1;
    if (m_record->Sources().size() - sources != positions.size() * copies
        || elementTransforms.size() != positions.size()) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Loudspeaker system %1: %2 element positions for %3 sources; the system is left "
                           "out of the prediction")
                .arg(name)
                .arg(positions.size())
                .arg(m_record->Sources().size() - sources));
        m_record->Sources().resize(sources);
        // Responses and keys shrink together, otherwise the next system's key index would point at
        // the wrong response.
        m_record->Responses().resize(responses);
        m_worker.ResponseKeys().erase(m_worker.ResponseKeys().begin() + keys, m_worker.ResponseKeys().end());
        m_worker.SetTwoBeam(false);
        return true;
    }

    QVector<double>& sourcePositions = m_worker.SourcePositions();
    QVector<vtkSmartPointer<vtkTransform>>& transforms = m_worker.SourceTransforms();
    // Two beams of an element follow each other here because their records were added in that
    // order. Each source takes three numbers, so 2 positions with two beams append 12 values and 4
    // transforms, and source i starts at value 3 * i.
    for (int n = 0; n < positions.size(); ++n) {
        for (int copy = 0; copy < copies; ++copy) {
            sourcePositions << positions[n].x() << positions[n].y() << positions[n].z();
            // The second beam gets a transform object of its own, so that no two sources share
            // one.
            transforms.append(copy == 0 ? elementTransforms[n] : Frozen(elementTransforms[n]));
        }
    }
    return true;
}

// Walks the elements in array order and adds one source for each that passes the filters, or two
// where both beams are played. Missing processors or outputs lead to a unit source instead of a
// skip, which keeps the number of sources in step with the positions.
void ZynLoudspeakerSources::AddLoudspeakerSources(const QString& systemName, int kind, bool column)
{
    if (!Attach())
        return;
    ZynSystemLoudSpeakerArray* array = FindArray(systemName, kind, column);
    if (!array)
        return;
    for (const ZynLoudSpeakerElement& element : array->GetElements()) {
        const QString elementProcessor = element.GetProcessorName();
        const QString processorName = elementProcessor == DirectProcessor ? systemName : elementProcessor;
        const QString output = element.GetOutputChannelName();
        if (!ZynCommonUtils::isValidProcessorAndChannel(processorName, output))
            continue;
        const QString model = element.GetModel();
        const ZynRigConstraints* rigging = ZynRigConstraintsRegistry::GetRigConstraints(model);
        if (IsAccessory(rigging))
            continue;
        // Models unknown to the rigging registry skip the beam handling.
        const bool beams = rigging != nullptr;
        const ZynDeviceConfigurationSettings* processor = m_project->GetSignalProcessor(processorName);
        if (!processor) {
            AddUnitSource(output, processorName, model, systemName);
            continue;
        }
        // Tested before ReadOutput, because this output name is a placeholder for the beams.
        if (beams && output == ColumnBeamsOutput) {
            AddColumnBeamSources(processorName, *processor, model, systemName);
            continue;
        }
        const std::optional<OutputData> data = ReadOutput(processor, output);
        if (!data) {
            AddUnitSource(output, processorName, model, systemName);
            continue;
        }
        // A column product fed by another processor than its own: the signal passes that
        // processor's output and may also be shaped by the beams of the processor named like the
        // system.
        const bool outsideColumn = beams && ZynProductNames::GetVeskProducts().contains(model)
            && elementProcessor != DirectProcessor;
        // False means that the beam shaping did not complete, and the element goes on to a shared
        // source with the plain output.
        if (outsideColumn && AddBeamShapedSources(output, processorName, *data, model, systemName))
            continue;
        AddSharedSource(output, processorName, output, *data, model, systemName);
    }
}

void ZynLoudspeakerSources::AddColumnBeamSources(const QString& processorName,
    const ZynDeviceConfigurationSettings& processor, const QString& model, const QString& systemName)
{
    // Each beam keys on the output it plays, so the upper and lower beam
    // never share an entry.
    const auto addBeam = [&](const QString& beam) {
        // Either branch adds exactly one source, so a missing beam output does not change the
        // count.
        if (const std::optional<OutputData> data = ReadOutput(&processor, beam))
            AddSharedSource(ColumnBeamsOutput, processorName, beam, *data, model, systemName);
        else
            AddUnitSource(ColumnBeamsOutput, processorName, model, systemName);
    };
    const int mode = BeamMode(processor);
    if (mode == 0) {
        addBeam(SingleBeam);
    } else if (mode == 1 || mode == 2) {
        addBeam(UpperBeam);
        // Set even if a beam falls back to a unit source, since two sources are added in both
        // cases.
        m_worker.SetTwoBeam(true);
        addBeam(LowerBeam);
    } else {
        AddUnitSource(ColumnBeamsOutput, processorName, model, systemName);
    }
}

// Multiplies the element's own output response by each beam response of the column processor.
// Mute, polarity, delay and gain come from data, the element's output, and only the response is
// taken from the beam.
bool ZynLoudspeakerSources::AddBeamShapedSources(const QString& output, const QString& processorName,
    const OutputData& data, const QString& model, const QString& systemName)
{
    const ZynDeviceConfigurationSettings* columnProcessor = m_project->GetSignalProcessor(systemName);
    if (!columnProcessor)
        return false;
    const int mode = BeamMode(*columnProcessor);
    if (mode == 0) {
        const std::optional<OutputData> single = ReadOutput(columnProcessor, SingleBeam);
        if (!single)
            return false;
        AddPrivateSource(
            output, processorName, Product(data.response, single->response), data, model, systemName);
        return true;
    }
    if (mode != 1 && mode != 2)
        return false;
    if (const std::optional<OutputData> upper = ReadOutput(columnProcessor, UpperBeam)) {
        AddPrivateSource(
            output, processorName, Product(data.response, upper->response), data, model, systemName);
        // Set once the upper source exists. If the lower output is then missing, false makes the
        // caller add a shared source, which becomes the second one of this element.
        m_worker.SetTwoBeam(true);
    }
    const std::optional<OutputData> lower = ReadOutput(columnProcessor, LowerBeam);
    if (!lower)
        return false;
    AddPrivateSource(output, processorName, Product(data.response, lower->response), data, model, systemName);
    return true;
}

// Returns nothing for a null processor or an unknown output name, and callers then choose their
// own fallback.
std::optional<ZynLoudspeakerSources::OutputData> ZynLoudspeakerSources::ReadOutput(
    const ZynDeviceConfigurationSettings* processor, const QString& outputName)
{
    const ZynOutputChannel* output = processor ? processor->FindOutputByName(outputName) : nullptr;
    if (!output)
        return std::nullopt;
    OutputData data;
    data.response = output->GetProcessingResponse();
    // A response of the wrong length is replaced by a neutral one, so later code can count on
    // ZynResponsePointCount points; the settings below are still applied.
    if (data.response.size() != ZynResponsePointCount)
        data.response = UnitResponse();
    // Without settings the fields keep the initial values of OutputData.
    if (const ZynOutputChannelSettings* settings = output->GetSettings()) {
        data.muted = settings->GetMuted();
        data.polarity = settings->GetPolarity();
        data.delayIntegrationPolarity = settings->GetDiPolarity();
        data.delayMs = ZynDelayConversion::ToMilliseconds(settings->GetDelay(), settings->GetDelayUnit());
        data.gainDb = settings->GetGain();
    }
    return data;
}

// Index -1 marks a source without an entry in the key list, so no key is appended and the response
// is not announced as new.
void ZynLoudspeakerSources::AddUnitSource(
    const QString& output, const QString& processor, const QString& model, const QString& systemName)
{
    m_record->AddSource(output, processor, model, -1, UnitResponse(), false, false, false, 0.0, 0.0, false,
        systemName, m_fileKeys);
}

// Elements on the same processor and output share a response. With an empty list the first one
// appends its key and gets index 0 as new; the second finds index 0 and is passed as not new.
// recordOutput is the name stored with the source and keyOutput the one searched for; they differ
// for column beams.
void ZynLoudspeakerSources::AddSharedSource(const QString& recordOutput, const QString& processorName,
    const QString& keyOutput, const OutputData& data, const QString& model, const QString& systemName)
{
    int index = m_worker.FindResponseKey(processorName, keyOutput);
    const bool isNew = index < 0;
    if (isNew) {
        m_worker.ResponseKeys().append(qMakePair(processorName, keyOutput));
        index = m_worker.ResponseKeys().size() - 1;
    }
    m_record->AddSource(recordOutput, processorName, model, index, data.response, isNew, data.muted,
        data.polarity, data.delayMs, data.gainDb, data.delayIntegrationPolarity, systemName, m_fileKeys);
}

// The response here is already combined with a beam, so it must not be found under the plain
// processor and output, where AddSharedSource would reuse it for other elements.
void ZynLoudspeakerSources::AddPrivateSource(const QString& output, const QString& processorName,
    const ZynComplexResponse& response, const OutputData& data, const QString& model,
    const QString& systemName)
{
    // An empty processor name: no lookup matches it (a valid processor is never empty).
    m_worker.ResponseKeys().append(qMakePair(QString(), QString()));
    // The blank key still takes a place in the list, which keeps key indices and responses aligned
    // for the sources that follow.
    const int index = m_worker.ResponseKeys().size() - 1;
    m_record->AddSource(output, processorName, model, index, response, true, data.muted, data.polarity,
        data.delayMs, data.gainDb, data.delayIntegrationPolarity, systemName, m_fileKeys);
}
