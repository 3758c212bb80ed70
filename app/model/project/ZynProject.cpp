/*
 * Sets up and tears down a project and keeps its registers of loudspeaker systems, microphones,
 * geometries and signal processors. The constructor builds the owned records in order: the display
 * units come before the settings converted to them, and the grid before the model limits taken
 * from it. The maps of systems, microphones and geometries are keyed by name and do not delete
 * their objects, while processors and device links are deleted here. Loudspeaker elements refer to
 * a processor by its name, so renaming or removing one also involves a walk over all systems.
 */
#include "model/project/ZynProject.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLockedTemporaryDir.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynInventoryRecorder.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectDetails.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynExtrudeModifierProperties.h"
#include "model/scene/ZynModifier.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynOffsetModifierProperties.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "processors/ZynAldrenNode.h"
#include "processors/model/ZynDeviceConfigurationFactory.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynProcessorTypes.h"

#include <QDateTime>
#include <QDir>
#include <QUuid>
#include <algorithm>
#include <iterator>
#include <set>

namespace {
// Projects alive in the process; changed on the GUI thread only.
int liveProjectCount = 0;
} // namespace

int ZynProject::GetLiveProjectCount()
{
    return liveProjectCount;
}

ZynProject::ZynProject(QList<ZynObject*>* clipboard)
    : m_clipboard(clipboard)
{
    CreateWorkingFolder();

    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_GENERAL, QStringLiteral("TARVEK3D Project data initializing.."));

    m_firstResult = true;
    m_projectDetails = std::make_unique<ZynProjectDetails>();

    ++liveProjectCount;

    m_projectId = QUuid::createUuid().toString();
    m_spareText = QStringLiteral("");

    m_actionExecution = std::make_unique<ZynActionExecution>();
    m_actionExecution->SetProject(this);

    m_projectName.clear();
    m_microphoneConfigurations.clear();
    m_processorConfigurations.clear();

    m_layerManager = std::make_unique<ZynLayerManager>();
    // The callback captures the project and must not run after the project is gone. Without an
    // action record the layer change simply goes unrecorded.
    m_layerManager->SetLayerActionRecorder(
        [this](ZynLayer* layer, int kind, bool dxfSubLayer, bool skpSubLayer, const std::string& subLayer) {
            if (m_actionExecution)
                m_actionExecution->RecordLayerAction(layer, kind, dxfSubLayer, skpSubLayer, subLayer);
        });

    m_viewRecords.fill(ZynViewRecord());
    m_editFlag = false;
    m_processorCounter = 0;
    m_spareFlag = false;
    m_arrayCopyOnHiddenLayer = false;
    m_bulkUpdate = false;
    m_modified = false;
    m_viewManager = std::make_unique<ZynViewManager>();
    m_copyCounter = 0;
    m_filePath.clear();
    m_dxfFileName.clear();
    m_skpFileName.clear();

    // Must come before the settings are filled below, since their conversions read the current
    // units set here.
    ApplyApplicationUnits();

    m_workingTransform = vtkSmartPointer<vtkTransform>::New();
    m_keyHandlingReference = nullptr;
    // The mapper is shared through its singleton, so properties left from earlier work are dropped
    // before this project uses it.
    ZynObjectPropertiesMapper::GetInstance()->SetCurrentProperties(nullptr);
    m_gridSettings = std::make_unique<ZynGridSettings>();
    // The limits are process-wide: constructing a project replaces whatever box was set before
    // with the box of its own grid.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(m_gridSettings->xMin(), m_gridSettings->xMax(),
        m_gridSettings->yMin(), m_gridSettings->yMax(), m_gridSettings->zMin(), m_gridSettings->zMax());

    m_settings = std::make_unique<ZynProjectSettings>();
    ZynUISettings* appSettings = ZynUISettings::GetInstance();
    m_settings->distanceUnit = appSettings->getDistanceUnit();
    m_settings->temperatureUnit = appSettings->getTemperatureUnit();
    m_settings->pressureUnit = appSettings->getPressureUnit();
    m_settings->weightUnit = appSettings->getWeightUnit();
    // The default temperature of the new settings is in Celsius and the pressure below in
    // millibars; both are stored in the display unit from here on.
    m_settings->temperature = float(ZynUnitManager::ConvertTemperature(ZYN_CELSIUS,
        static_cast<ZynTemperatureUnits>(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_TEMPERATURE)),
        m_settings->temperature));
    m_settings->pressure = float(m_settings->pressure
        * ZynUnitManager::GetUnitFactor(
            ZYN_MILLIBARS, ZynUnitManager::GetCurrentUnit(ZYN_UNIT_PRESSURE), ZYN_UNIT_PRESSURE));
    // The two altitude values are scaled from metres to the display unit. Running this twice on
    // the same settings would scale them twice.
    const double distanceFactor = ZynUnitManager::MetresToDisplay();
    m_settings->alt800Value *= distanceFactor;
    m_settings->alt2200Value *= distanceFactor;
    // An empty or unknown mode string falls through to 2, so the modes 0 and 1 need an exact,
    // case-sensitive match.
    const QString mode = appSettings->getApplicationMode();
    if (mode == QLatin1String("DEVELOPMENT"))
        m_settings->applicationMode = 0;
    else if (mode == QLatin1String("IN_HOUSE"))
        m_settings->applicationMode = 1;
    else
        m_settings->applicationMode = 2;
    m_settings->meshType = appSettings->getDefaultMeshType();
    LogProjectSettings();

    m_properties = std::make_unique<ZynProjectPropertiesRecord>();
    m_properties->creationTime = QDateTime::currentDateTime().toString(Qt::TextDate);
    m_properties->creationVersion = appSettings->GetDetailedVersionString();

    m_detailBuffers = std::make_unique<ZynDetailBuffers>();
    m_deviceConfiguration = std::make_unique<ZynDeviceConfigurationSettings>();
    m_measurementViewerData = std::make_unique<ZynMeasurementViewerData>();
    m_extrudeParameters = std::make_unique<ZynExtrudeModifierProperties>();
    m_offsetParameters = std::make_unique<ZynOffsetModifierProperties>();

    // These view settings are assigned after the record is built and so override its own defaults.
    m_settings->viewProjection = 1;
    m_settings->showLayerColour = true;
    m_settings->showCentreLineColour = true;
    m_arrayOperation = false;
    m_importPlane = true;

    m_inventoryRecorder = std::make_unique<ZynInventoryRecorder>();
    m_predictionData = std::make_unique<ZynSplPredictionData>();
    m_groupedLoudspeakers.clear();
    m_groupedMicrophones.clear();
    m_properties->templateFlag = false;
    m_electricalConsumption = std::make_unique<ZynElectricalConsumption>();

    // The frequency is held both here and in the prediction data, so both are given the same
    // starting value.
    m_predictionFrequency = 4000.0f;
    m_predictionData->SetFrequency(4000.0);
    m_predictionData->SetOctaveFraction(1);
    m_octaveRangeIndex = 0;
    m_bandwidthRangeIndex = 0;
    m_scaleValue = 1.0f;
    m_previewObjects.fill(nullptr);
    m_arrayGroupObject = nullptr;
    m_reflectiveFace.reset();
}

void ZynProject::SetPredictionData(std::unique_ptr<ZynSplPredictionData> data)
{
    // The previous prediction data is freed here, so pointers taken from it are invalid
    // afterwards.
    m_predictionData = std::move(data);
}

ZynProject::~ZynProject()
{
    --liveProjectCount;
    m_processorNames.clear();
    for (ZynDeviceConfigurationSettings* processor : qAsConst(m_processors)) {
        processor->Clear();
        delete processor;
    }
    m_processors.clear();
    // Holds the same pointers as m_processors, so the deletion runs over one map and this one is
    // just emptied.
    m_processorsById.clear();
    qDeleteAll(m_deviceLinks);
    m_deviceLinks.clear();
    // The system, geometry and microphone maps only let go of their pointers; the objects are not
    // deleted through them.
    for (auto& map : m_arrays)
        map.clear();
    m_geometries.clear();
    m_groupedLoudspeakers.clear();
    m_groupedMicrophones.clear();
    m_microphones.clear();
    // A preview an insert page left behind (the project closed with the page
    // open) goes with the project, unless a layer holds it.
    std::set<ZynObject*> previews(m_previewObjects.begin(), m_previewObjects.end());
    // The set holds an object once even if it fills several preview slots, so it is deleted once.
    // Null goes out because the loop asks each preview for its GUID.
    previews.erase(nullptr);
    for (ZynObject* preview : previews) {
        if (!m_layerManager || !m_layerManager->GetObject(preview->GetGUID()))
            delete preview;
    }
    m_previewObjects.fill(nullptr);
    // The owned records go in reverse declaration order with the members.
}

// A failure is logged and leaves m_workingFolder null; the project is still constructed, and
// GetTemporaryFolder then returns an empty string.
void ZynProject::CreateWorkingFolder()
{
    const QString base = ZynUISettings::GetInstance()->getAppDataLocalDir();
    const QString projects = QDir(base).filePath(QStringLiteral("Projects"));
    // mkpath also succeeds when the folder already exists, so later projects share the Projects
    // folder and each get their own folder inside it.
    if (base.isEmpty() || !QDir().mkpath(projects)) {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_ERROR, QStringLiteral("Project folder \"%1\" could not be created").arg(projects));
        return;
    }
    m_workingFolder = std::make_unique<ZynLockedTemporaryDir>(QStringLiteral("%1/Projects/XXXXXX").arg(base));
    if (!m_workingFolder->isValid()) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Project working folder could not be created in \"%1\": %2")
                .arg(projects, m_workingFolder->errorString()));
        // Dropped only after its error text has been logged, so that a non-null pointer means a
        // usable folder.
        m_workingFolder.reset();
    }
}

void ZynProject::ApplyApplicationUnits()
{
    ZynUISettings* appSettings = ZynUISettings::GetInstance();
    const std::pair<ZynUnitType, QString> units[] = {
        { ZYN_UNIT_DISTANCE, appSettings->getDistanceUnit() },
        { ZYN_UNIT_TEMPERATURE, appSettings->getTemperatureUnit() },
        { ZYN_UNIT_PRESSURE, appSettings->getPressureUnit() },
        { ZYN_UNIT_WEIGHT, appSettings->getWeightUnit() },
    };
    // The previous unit is set to the same value as the current one, so no change of unit appears
    // to be pending when the project starts.
    for (const auto& unit : units) {
        ZynUnitManager::SetPreviousUnit(
            unit.first, ZynUnitManager::ConvertStringToUnits(unit.second, unit.first));
        ZynUnitManager::SetCurrentUnit(unit.first, unit.second);
    }
}

QString ZynProject::GetTemporaryFolder() const
{
    // QDir takes an empty path as the current directory, so check for an empty result before
    // building file names from it.
    return m_workingFolder ? m_workingFolder->path() : QString();
}

void ZynProject::RegisterViewport(ZynViewport* view)
{
    if (!view || !m_viewManager)
        return;
    // Standard views get no viewpoint glyph.
    if (!view->standard)
        m_viewManager->CreateViewpointGlyph(view);
    if (!view->unsaved)
        return;
    // The window is recognised by the exact view name: "Unsaved View 3" goes to the third slot,
    // and an unsaved view with another name goes to none.
    for (int window = 1; window <= 4; ++window) {
        if (view->name != QStringLiteral("Unsaved View %1").arg(window))
            continue;
        switch (window) {
        case 1:
            m_viewManager->SetUnsavedView1(view);
            break;
        case 2:
            m_viewManager->SetUnsavedView2(view);
            break;
        case 3:
            m_viewManager->SetUnsavedView3(view);
            break;
        default:
            m_viewManager->SetUnsavedView4(view);
            break;
        }
    }
}

void ZynProject::InsertArray(int inventoryType, ZynSystemLoudSpeakerArray* array)
{
    if (!array || !array->GetAnchor())
        return;
    // Inventory types count from 1 and the maps from 0. The type is not range checked, so callers
    // must pass one of the seven array types. The key is the anchor's name at this moment, and a
    // system already stored under that name is replaced.
    m_arrays[inventoryType - 1].insert(array->GetAnchor()->GetName(), array);
}

void ZynProject::InsertFlownArray(ZynSystemLoudSpeakerArray* array)
{
    InsertArray(ZYN_INVENTORY_FLOWN_ARRAY, array);
}

void ZynProject::InsertIndividualArray(ZynSystemLoudSpeakerArray* array)
{
    InsertArray(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, array);
}

void ZynProject::InsertVeskArray(ZynSystemLoudSpeakerArray* array)
{
    InsertArray(ZYN_INVENTORY_COLUMN_ARRAY, array);
}

void ZynProject::InsertGradientArray(ZynSystemLoudSpeakerArray* array)
{
    InsertArray(ZYN_INVENTORY_GRADIENT_ARRAY, array);
}

void ZynProject::InsertGroundArray(ZynSystemLoudSpeakerArray* array)
{
    InsertArray(ZYN_INVENTORY_GROUND_STACKED_ARRAY, array);
}

void ZynProject::InsertPointSourceArray(ZynSystemLoudSpeakerArray* array)
{
    InsertArray(ZYN_INVENTORY_POINT_SOURCE_ARRAY, array);
}

void ZynProject::InsertNPointSourceArray(ZynSystemLoudSpeakerArray* array)
{
    InsertArray(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, array);
}

void ZynProject::InsertMicrophone(ZynMicrophone* microphone)
{
    if (!microphone)
        return;
    // Names need to be unique: a second microphone of the same name would replace the map entry
    // but add the name to the list again.
    m_microphones.insert(microphone->GetName(), microphone);
    m_microphoneNames.append(microphone->GetName());
}

void ZynProject::InsertGeometry(ZynObject* object)
{
    // An object already stored under the same name is replaced in the map, though not deleted.
    if (object)
        m_geometries.insert(object->GetName(), object);
}

void ZynProject::RemoveGeometry(ZynObject* object, bool members)
{
    if (!object)
        return;
    // The entry goes only if it holds this very object, since another object of the same name may
    // have taken it over. The lookup uses the current name, so remove an object before renaming
    // it.
    const auto entry = m_geometries.find(object->GetName());
    if (entry != m_geometries.end() && entry.value() == object)
        m_geometries.erase(entry);
    // The recursion passes true on, so groups inside groups are emptied to the last level. It runs
    // even when the group itself had no entry.
    if (const auto* group = dynamic_cast<const ZynObjectAssembly*>(object); group && members) {
        for (ZynObject* member : group->GetMembers())
            RemoveGeometry(member, true);
    }
}

QMap<QString, ZynSystemLoudSpeakerArray*> ZynProject::GetArrayMap(int inventoryType) const
{
    if (inventoryType < 1 || inventoryType > 7)
        return {};
    // Returned by value: inserting into the result does not change the project, but its pointers
    // are the project's own systems.
    return m_arrays[inventoryType - 1];
}

namespace {
// Positions follow the key order of the map, that is the sorted names, not the order of insertion.
// Adding or removing a system can shift the others. Stepping there takes time linear in the
// position.
ZynSystemLoudSpeakerArray* systemAt(const QMap<QString, ZynSystemLoudSpeakerArray*>& map, int position)
{
    if (position < 0 || position >= map.size())
        return nullptr;
    return *std::next(map.cbegin(), position);
}
} // namespace

ZynSystemLoudSpeakerArray* ZynProject::GetFlownSystemAt(int position) const
{
    return systemAt(m_arrays[ZYN_INVENTORY_FLOWN_ARRAY - 1], position);
}

ZynSystemLoudSpeakerArray* ZynProject::GetGroundStackedSystemAt(int position) const
{
    return systemAt(m_arrays[ZYN_INVENTORY_GROUND_STACKED_ARRAY - 1], position);
}

ZynSystemLoudSpeakerArray* ZynProject::GetPointSourceSystemAt(int position) const
{
    return systemAt(m_arrays[ZYN_INVENTORY_POINT_SOURCE_ARRAY - 1], position);
}

// --- Processors -------------------------------------------------------------

namespace {
void WarnProcessor(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, QString(), -1);
}

// Calls `onElement` for every element fed by `processor`, then `onRear` for
// every gradient system whose rear processor it is.
template <typename OnElement, typename OnRear>
void forEachProcessorUse(const std::array<QMap<QString, ZynSystemLoudSpeakerArray*>, 7>& arrays,
    const QString& processor, OnElement onElement, OnRear onRear)
{
    for (const auto& map : arrays) {
        for (ZynSystemLoudSpeakerArray* array : map) {
            if (!array)
                continue;
            for (ZynLoudSpeakerElement& element : array->GetElements()) {
                if (element.GetProcessorName() == processor)
                    onElement(element);
            }
        }
    }
    // The rear processor belongs to the system and not to an element, so the loop above cannot
    // find it. The cast gives null for a null entry too, which saves a separate test.
    for (ZynSystemLoudSpeakerArray* array : arrays[ZYN_INVENTORY_GRADIENT_ARRAY - 1]) {
        auto* gradient = dynamic_cast<ZynGradientLoudSpeakerArray*>(array);
        if (gradient && gradient->GetRearProcessorName() == processor)
            onRear(*gradient);
    }
}

} // namespace

// Checks the name first and creates the processor last, so a refusal leaves the registers
// untouched. A null return means nothing was added; the project owns a returned processor.
ZynDeviceConfigurationSettings* ZynProject::AddSignalProcessor(const QString& type, const QString& name, int)
{
    if (name.isEmpty()) {
        WarnProcessor(QStringLiteral("Processor Name cannot be empty"));
        return nullptr;
    }
    if (!IsNameUnique(name, ZYN_INVENTORY_PROCESSOR, true))
        return nullptr;
    if (ZynProcessorTypes::IsTypeName(name)) {
        WarnProcessor(QStringLiteral("Processor name cannot be identical to processor type"));
        return nullptr;
    }
    std::unique_ptr<ZynDeviceConfigurationSettings> processor = CreateSignalProcessor(type, name);
    if (!processor) {
        WarnProcessor(QStringLiteral("Processor not found"));
        return nullptr;
    }
    // Ownership passes from the unique_ptr to m_processors. The map by identifier and the name
    // list must get the same processor, as lookups and listings read them separately.
    ZynDeviceConfigurationSettings* added = processor.release();
    m_processors.insert(name, added);
    m_processorsById.insert(added->GetIdentifier(), added);
    m_processorNames.append(name);
    return added;
}

// Creates a processor without registering it, so the caller owns the result. An unknown type gives
// null without a message.
std::unique_ptr<ZynDeviceConfigurationSettings> ZynProject::CreateSignalProcessor(
    const QString& type, const QString& name) const
{
    if (!ZynProcessorTypes::IsTypeName(type))
        return nullptr;
    return CreateDeviceConfiguration(type, name);
}

// Changes the project's registers only. Elements and rear processors still carry the old name
// until RenameProcessorInSystems is called with the same arguments.
bool ZynProject::RenameSignalProcessor(const QString& newName, const QString& oldName)
{
    if (newName.isEmpty() || !IsNameUnique(newName, ZYN_INVENTORY_PROCESSOR, true))
        return false;
    // Trimmed for this test only, so blanks around a type name do not get it accepted; the name is
    // stored as given.
    if (ZynProcessorTypes::IsTypeName(newName.trimmed())) {
        WarnProcessor(QStringLiteral("Processor name cannot be identical to processor type"));
        return false;
    }
    ZynDeviceConfigurationSettings* processor = m_processors.value(oldName, nullptr);
    if (!processor)
        return false;

    processor->SetDeviceName(newName);
    const int position = m_processorNames.indexOf(oldName);
    // Replaced in place, so the processor keeps its position in the list. The map is sorted by key
    // and needs the entry removed and inserted anew.
    if (position >= 0)
        m_processorNames[position] = newName;
    m_processors.remove(oldName);
    m_processors.insert(newName, processor);

    // The device link is keyed by the processor name as well and has to move along, or
    // GetAldrenNode would not find it under the new name.
    if (ZynProcessorTypes::HasDeviceLink(processor->GetDeviceType()) && m_deviceLinks.contains(oldName)) {
        ZynAldrenNode* link = m_deviceLinks.take(oldName);
        if (link)
            link->SetDeviceConfiguration(processor);
        m_deviceLinks.insert(newName, link);
    }
    return true;
}

void ZynProject::RenameProcessorInSystems(const QString& newName, const QString& oldName)
{
    // Output channel names stay as they are, because the processor behind the name is the same;
    // RemoveSignalProcessor clears them.
    forEachProcessorUse(
        m_arrays, oldName, [&newName](ZynLoudSpeakerElement& element) { element.SetProcessorName(newName); },
        [&newName](ZynGradientLoudSpeakerArray& gradient) { gradient.SetRearProcessorName(newName); });
}

void ZynProject::RemoveSignalProcessor(const QString& name)
{
    // The systems are cleared by name before the processor goes, so no element keeps naming a
    // processor that no longer exists. This also runs when the name is not registered.
    forEachProcessorUse(
        m_arrays, name,
        [](ZynLoudSpeakerElement& element) {
            element.SetProcessorName(QString());
            element.SetOutputChannelName(QString());
        },
        [](ZynGradientLoudSpeakerArray& gradient) { gradient.SetRearProcessorName(QString()); });

    // take removes the entry without deleting the object, and gives null for an unknown name,
    // which the steps below test for.
    ZynDeviceConfigurationSettings* processor = m_processors.take(name);
    m_processorNames.removeAll(name);
    ZynAldrenNode* link = m_deviceLinks.take(name);
    // The identifier is read from the processor, so this has to happen before the deletion.
    if (processor)
        m_processorsById.remove(processor->GetIdentifier());

    // The project owned both; nothing refers to them any more. The socket may
    // still deliver before the deferred deletion: the link lets go of the
    // processor first.
    if (link) {
        link->ReleaseDeviceConfiguration();
        link->DisconnectFromDevice();
        link->deleteLater();
    }
    if (processor) {
        processor->Clear();
        delete processor;
    }
}

ZynDeviceConfigurationSettings* ZynProject::GetSignalProcessor(const QString& name) const
{
    return m_processors.value(name, nullptr);
}

ZynDeviceConfigurationSettings* ZynProject::GetSignalProcessorById(const QString& id) const
{
    return m_processorsById.value(id, nullptr);
}

QStringList ZynProject::GetSignalProcessorNames(bool all) const
{
    QStringList names = m_processorNames;
    // Without `all`, processors of a column type are left out. A listed name that has no processor
    // is kept. The filter works on a copy, so m_processorNames is unchanged.
    if (!all) {
        names.erase(std::remove_if(names.begin(), names.end(),
                        [this](const QString& name) {
                            const ZynDeviceConfigurationSettings* processor
                                = m_processors.value(name, nullptr);
                            return processor && ZynProcessorTypes::IsColumnType(processor->GetDeviceType());
                        }),
            names.end());
    }
    return names;
}

ZynAldrenNode* ZynProject::GetAldrenNode(const QString& name) const
{
    return m_deviceLinks.value(name, nullptr);
}

bool ZynProject::ClearMeasurementTraces(const QString& processor)
{
    ZynMeasurementViewerData* viewer = m_measurementViewerData.get();
    if (!viewer || processor.isEmpty())
        return false;
    // The live results are cleared if the viewer has this processor selected or a system uses it;
    // otherwise they do not concern it and stay.
    if (viewer->GetSettings()->GetSelectedProcessor() != processor && !IsSignalProcessorAssigned(processor))
        return false;
    return viewer->ClearLiveResults();
}

bool ZynProject::AddAldrenNode(const QString& name, ZynAldrenNode* node)
{
    // On false the node is not taken over and remains the caller's. On true the project owns it.
    if (!node || !m_processors.contains(name))
        return false;
    ZynAldrenNode* previous = m_deviceLinks.value(name, nullptr);
    m_deviceLinks.insert(name, node);
    // Adding the same node again must not disconnect and delete it, hence the comparison. A
    // replaced node is deleted later, from the event loop.
    if (previous && previous != node) {
        previous->DisconnectFromDevice();
        previous->deleteLater();
    }
    return true;
}
// --- end of processors --------------------------------------------------------

bool ZynProject::GetRearFacingElements(const QStringList& models, QList<bool>& flags)
{
    static const QStringList rearFacing
        = { QStringLiteral("530-SUBRA rear facing"), QStringLiteral("MAXSUBRA rear facing"),
              QStringLiteral("970-SUBRA rear facing"), QStringLiteral("420-SUBRA rear facing"),
              QStringLiteral("310-SUBRA rear facing"), QStringLiteral("310-SUBRA rear facing, middle slot") };
    // Models are compared by their full name. For a list of "530-SUBRA rear facing" and one other
    // model the flags become true, false.
    bool any = false;
    for (const QString& model : models)
        any = any || rearFacing.contains(model);
    // Without a rear-facing model `flags` is left untouched. Otherwise the flags are appended, so
    // the caller should pass an empty list if indices are to match the models.
    if (!any)
        return false;
    // One flag per model, whatever mix of rear-facing groups the list holds.
    for (const QString& model : models)
        flags.append(rearFacing.contains(model));
    return true;
}
