// The document: everything that belongs to one open project lives in it or
// is owned by it. GUI thread only.
#pragma once

#include "common/ZynCommonTypes.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynObjectTypeCounters.h"
#include "model/project/ZynProjectRecords.h"
#include "model/scene/LSIntersectionData.h"
#include "model/scene/ZynModifiedObjectParameters.h"
#include "model/scene/ZynObjectTypes.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector3D>
#include <QVector>

#include <vtkObject.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ZynLockedTemporaryDir;
struct ZynAddObjectRequest;
struct ZynAddObjectResult;
class ZynArrayElementList;
struct ZynElementPlacement;
class ZynPrimitiveProperties;
class vtkPolyData;
class ZynActionExecution;
class ZynAldrenNode;
class ZynDeviceConfigurationSettings;
class ZynDXFModel;
class ZynSKPModel;
class ZynViewport;
class ZynExtrudeModifierProperties;
class ZynFreeDraw;
struct ZynGridSettings;
class ZynInventoryRecorder;
class ZynLayer;
class ZynLayerManager;
class ZynLoudSpeakerElement;
class ZynMeasurementViewerData;
class ZynMicrophone;
class ZynModifier;
class ZynObject;
class ZynObjectAssembly;
class ZynOffsetModifierProperties;
struct ZynObjectPropertiesRecord;
struct ZynProjectPropertiesRecord;
struct ZynProjectSettings;
class ZynSplPredictionData;
class ZynSystemLoudSpeakerAnchor;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;
class ZynViewManager;
struct ZynProjectDetails;

class ZynProject
{
public:
    // `clipboard` is the copied-object list shared by all projects (not owned).
    explicit ZynProject(QList<ZynObject*>* clipboard);
    ~ZynProject();

    ZynProject(const ZynProject&) = delete;
    ZynProject& operator=(const ZynProject&) = delete;

    // Number of projects alive in the process.
    static int GetLiveProjectCount();

    // Name-map inserts: the array is stored under its anchor's name; a previous
    // array of that name is replaced, not deleted.
    void InsertFlownArray(ZynSystemLoudSpeakerArray* array);
    void InsertIndividualArray(ZynSystemLoudSpeakerArray* array);
    void InsertVeskArray(ZynSystemLoudSpeakerArray* array);
    void InsertGradientArray(ZynSystemLoudSpeakerArray* array);
    void InsertGroundArray(ZynSystemLoudSpeakerArray* array);
    void InsertPointSourceArray(ZynSystemLoudSpeakerArray* array);
    void InsertNPointSourceArray(ZynSystemLoudSpeakerArray* array);
    // Stores the record under its name and appends the name to the name list.
    void InsertMicrophone(ZynMicrophone* microphone);
    // Enters a geometry object (not owned) under its name in the geometry map.
    void InsertGeometry(ZynObject* object);
    // Takes the object's name out of the geometry map when it names this
    // object; with `members`, the names of its group members too.
    void RemoveGeometry(ZynObject* object, bool members);
    // True when a geometry of the project bears the name (inventory kind 9).
    bool HasGeometryName(const QString& name) const { return m_geometries.contains(name); }
    int GetGeometryCount() const { return m_geometries.size(); }
    // The geometry object of that name, or null.
    ZynObject* GetGeometryByName(const QString& name) const { return m_geometries.value(name); }

    // Writes the unit, projection, voltage and pressure-map settings to the log.
    void LogProjectSettings() const;

    // Folder of this project's temporary files; empty when it could not be made.
    QString GetTemporaryFolder() const;

    QString GetProjectName() const { return m_projectName; }
    void SetProjectName(const QString& name) { m_projectName = name; }
    QString GetProjectId() const { return m_projectId; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    // On while an archive is read: objects then go into hidden layers without asking.
    bool IsLoadingMode() const { return m_loadingMode; }
    void SetLoadingMode(bool on) { m_loadingMode = on; }
    bool IsBulkUpdate() const { return m_bulkUpdate; }
    void SetBulkUpdate(bool bulk) { m_bulkUpdate = bulk; }

    ZynProjectSettings* GetSettings() const { return m_settings.get(); }
    ZynProjectPropertiesRecord* GetProperties() const { return m_properties.get(); }
    ZynDeviceConfigurationSettings* GetDeviceConfiguration() const { return m_deviceConfiguration.get(); }
    ZynMeasurementViewerData* GetMeasurementViewerData() const { return m_measurementViewerData.get(); }
    ZynChannelSettingsPanel& GetChannelSettingsPanel() { return m_channelSettingsPanel; }
    ZynLayerManager* GetLayerManager() const { return m_layerManager.get(); }
    ZynActionExecution* GetActionExecution() const { return m_actionExecution.get(); }
    ZynExtrudeModifierProperties* GetExtrudeParameters() const { return m_extrudeParameters.get(); }
    ZynOffsetModifierProperties* GetOffsetParameters() const { return m_offsetParameters.get(); }
    ZynGridSettings* GetGridSettings() const { return m_gridSettings.get(); }
    ZynSplPredictionData* GetPredictionData() const { return m_predictionData.get(); }
    // Gives the project a prediction record (a run creates one when it has none).
    void SetPredictionData(std::unique_ptr<ZynSplPredictionData> data);
    ZynViewManager* GetViewManager() const { return m_viewManager.get(); }
    ZynInventoryRecorder* GetInventoryRecorder() const { return m_inventoryRecorder.get(); }
    ZynElectricalConsumption* GetElectricalConsumption() const { return m_electricalConsumption.get(); }
    ZynProjectDetails* GetProjectDetails() const { return m_projectDetails.get(); }
    vtkTransform* GetWorkingTransform() const { return m_workingTransform; }
    QList<ZynObject*>* GetClipboard() const { return m_clipboard; }

    float GetPredictionFrequency() const { return m_predictionFrequency; }
    float GetFrequency() const { return m_predictionFrequency; }
    void SetFrequencyIndex(int index) { m_frequencyIndex = index; }
    void SetOctaveRangeIndex(int index) { m_octaveRangeIndex = index; }
    // The tool bar's octave-range index.
    void SetOctaveRange(int index) { m_octaveRangeIndex = index; }
    int GetBandwidthIndex() const { return m_bandwidthRangeIndex; }
    int GetLegacyDXFImportOption() const { return m_legacyDXFImportOption; }
    void SetLegacyDXFImportOption(int option) { m_legacyDXFImportOption = option; }
    bool IsClipboardEmpty() const { return !m_clipboard || m_clipboard->isEmpty(); }
    // The constant pair the undo execution passes on when it updates free-draw points.
    std::pair<double, int> GetFreeDrawUpdateArguments() const { return { 0.0, 0 }; }
    // A view read from the project file: a saved view gets its viewpoint
    // glyph; an unsaved view named "Unsaved View 1" to "Unsaved View 4"
    // becomes that window's unsaved view; other names are ignored.
    void RegisterViewport(ZynViewport* view);
    int GetFrequencyIndex() const { return m_frequencyIndex; }
    int GetOctaveRangeIndex() const { return m_octaveRangeIndex; }
    int GetBandwidthRangeIndex() const { return m_bandwidthRangeIndex; }
    int GetPredictionStatus() const { return m_predictionStatus; }
    int SetPredictionStatus(int code) { return m_predictionStatus = code; }
    // Processors inserted into this project so far (names count up from it).
    int GetProcessorCount() const { return m_processorCounter; }
    void SetProcessorCount(int count) { m_processorCounter = count; }
    // 0, 1, 2, 3 select 1, 3, 6, 12 bands per octave, any other index 24.
    void SetBandwidth(int index);
    // Acts only when the project has prediction data.
    void SetFrequency(double hertz, int index);
    bool GetFirstResultFlag() const { return m_firstResult; }
    void SetFirstResultFlag(bool flag) { m_firstResult = flag; }
    // Set by Clear, cleared when a model-view prediction shows its map.
    bool IsPressureMapCleared() const { return m_pressureMapCleared; }
    void SetPressureMapCleared(bool cleared) { m_pressureMapCleared = cleared; }
    bool GetImportPlaneFlag() const { return m_importPlane; }
    void SetImportPlaneFlag(bool flag) { m_importPlane = flag; }

    QList<QString> GetPickedObjectIds() const { return m_pickedObjectIds; }
    // Replaces the picked ids (no highlighting change).
    void SetPickedObjectIds(const QList<QString>& ids) { m_pickedObjectIds = ids; }
    int GetPickedObjectCount() const { return m_pickedObjectIds.size(); }
    // --- Picking (ZynProjectPicking.cpp) ----------------------------------------
    // Adds an object id to the picked ids; with `single` the current picks are
    // released first. False, nothing changed, when the id is already the only
    // pick (single) or already picked (multiple).
    bool AddPickedObject(const QString& id, bool single);
    // Removes a picked id and shows its object unhighlighted; false when not picked.
    bool UnpickObject(const QString& id);
    // The objects of the picked ids in pick order; ids without an object are skipped.
    QList<ZynObject*> GetPickedObjects() const;
    // Shows the picked objects highlighted (objects of locked layers never
    // are, nor are they counted) and tells the panels what kind of selection
    // it is; with false shows them unhighlighted, queues their prediction
    // surfaces for meshing and releases the picks. Returns 0, or the count of
    // counted objects when fewer than two ids are picked and the count is not 1.
    int HighlightPickedObjects(bool highlight);
    // Refreshes the axes indicator of every picked object.
    void RefreshPickedObjects();
    // Sends every picked prediction surface that is not meshed, or changed
    // since meshing, to the mesh queue.
    void QueuePickedSurfacesForMeshing();
    // --- Modifiers (ZynProjectModifiers.cpp) ------------------------------------
    // Runs modifier `kind` (0 union, 1 intersection, 2 subtraction, 3 extrusion,
    // 4 offset) on the picked objects and returns its result code (2 for any
    // other kind). The boolean kinds keep their modifier pending, whatever the
    // result. OpenCASCADE failures (Standard_Failure, not a std::exception)
    // pass through: callers catch them with catch (...).
    int ApplyModifiers(int kind);
    // The project owns the modifier; a previous one is deleted.
    void SetModifierOperation(std::unique_ptr<ZynModifier> modifier);
    ZynModifier* GetModifierOperation() const { return m_pendingModifier.get(); }
    void ClearModifierOperation();
    // --- end of picking and modifiers ---------------------------------------------
    QStringList GetMicrophonesForPrediction() const { return m_microphonesForPrediction; }
    // The reflective face (object GUID and face number), or null when none is set.
    const ZynReflectiveFace* GetReflectiveFace() const { return m_reflectiveFace.get(); }
    void SetReflectiveFace(const QString& objectId, int faceIndex)
    {
        m_reflectiveFace = std::make_unique<ZynReflectiveFace>(ZynReflectiveFace { objectId, faceIndex });
    }
    void ClearReflectiveFace() { m_reflectiveFace.reset(); }
    void SetMicrophonesForPrediction(const QStringList& names) { m_microphonesForPrediction = names; }

    // Files, drawings and layers (ZynProjectLayers.cpp).
    QString GetFilePath() const { return m_filePath; }
    void SetFilePath(const QString& path) { m_filePath = path; }
    // Folder of the auto-save backups; empty until the first auto-save.
    QString GetBackupFolder() const { return m_backupFolder; }
    void SetBackupFolder(const QString& folder) { m_backupFolder = folder; }
    QString GetLastSavedPath() const { return m_recentListPath; }
    void SetLastSavedPath(const QString& path) { m_recentListPath = path; }
    QString GetDXFFileName() const { return m_dxfFileName; }
    void SetDXFFileName(const QString& name) { m_dxfFileName = name; }
    QString GetSKPFileName() const { return m_skpFileName; }
    void SetSKPFileName(const QString& name) { m_skpFileName = name; }
    void ClearDXFDisplayData();
    // Deletes a file of the working folder given by its bare name; any other
    // name (a path, "", ".", "..") or a file outside the folder is refused and logged.
    bool DeleteWorkingFile(const QString& fileName);
    // --- Drawing models (ZynProjectDrawings.cpp) --------------------------------
    // Opens the drawing of that name in the working folder on a new drawing
    // layer and stores the name; true when the layer was added. Only a bare
    // file name of the folder opens (a DXF name missing from it still gets its
    // empty layer): an empty name clears the stored one; a refused name is
    // not stored (refusals are logged); an empty or refused DXF name opens
    // nothing silently, an empty or refused SketchUp name shows a warning.
    bool OpenDXFModel(const QString& fileName, int flag, const ZynLayerDescription& layer);
    bool OpenSKPModel(const QString& fileName, bool flag, const ZynLayerDescription& layer);
    // Model of the first drawing layer of its kind; null when there is none.
    ZynDXFModel* GetDXFModel() const;
    ZynSKPModel* GetSKPModel() const;
    bool GetDXFLayerName(std::string& name) const;
    bool GetSKPLayerName(std::string& name) const;
    // Bounds and flag are written only when a model exists.
    void GetDXFModelBounds(double bounds[6], bool& flag) const;
    void GetSKPModelBounds(double bounds[6], bool& flag) const;
    bool HasUnsupportedDXFEntities() const;
    // The current DXF unit as text; the extent flag is false without a DXF model.
    void GetDXFUnitsAndFlag(std::string& units, bool& flag) const;
    void SetDXFUnitsAndFlag(const std::string& units, bool flag);
    void SetDXFModelFlag(bool flag);
    void SetSKPModelFlag(bool flag);
    void GetSKPModelFlag(bool& flag) const;
    void RenderAfterOpen(bool hasDXFLayer);
    // True when an object (a group as a whole; drawing models not) lies
    // partly or wholly outside the model-space limits.
    bool AreObjectsOutsideAxisLimits() const;
    // Display data of the DXF model's layers.
    int GetDXFDisplayDataCount() const { return m_dxfLayerData.size(); }
    // --- end of drawing models ---------------------------------------------------
    // --- Display settings (ZynProjectDisplay.cpp) -----------------------------
    // Each stores its setting, then passes the value to every loudspeaker
    // system's own switch and the layer's visibility to its layer switch.
    void SetCenterLineVisibility(bool visible);
    void SetBaseRPMarkerVisibility(bool visible);
    void SetFrontRPMarkerVisibility(bool visible);
    void SetRearRPMarkerVisibility(bool visible);
    void SetCogLineVisibility(bool visible);
    // Stores the setting; only column loudspeakers (they have beam lines) follow it.
    void SetBeamLineVisibility(bool visible);
    void SetDisplayLayerColors(bool useLayerColour);
    // Labels shown where the value is true and the layer is visible.
    void SetLabelVisibilityOfAllObjects(bool visible);
    // Centre lines in each system's own colour or grey.
    void ApplyCentreLineColourToAll(bool useObjectColour);
    // Takes the face actors out of the views, or puts them back while the
    // listening-surface setting is on.
    void UpdateFaceDisplay(bool show);
    // Representation of geometry (`geometry`) or of loudspeaker systems;
    // prediction surfaces stay wireframe while results exist.
    void SetRepresentationOfAllObjects(int representation, bool geometry);
    void UpdateAllSpeakerMarkers();
    // Recomputes the centre lines of every loudspeaker system while the
    // centre-line setting is on.
    void UpdateAllCenteralLines();
    void ApplyBackgroundModeToLabels();
    void SetResultsWireframe(bool wireframe);
    void SetViewpointGlyphsVisible(bool visible);
    // --- end of display settings -------------------------------------------------
    // Called by the layer manager before a layer is removed with its objects.
    void RemoveLayerObjectsFromMeshing(ZynLayer* layer);
    // Removes the names of the layer's objects (loudspeaker systems,
    // microphones, geometries and their groups, members included) from the
    // name maps.
    void RemoveLayerSystemNames(ZynLayer* layer);

    // Appends one flag per model name (true for a rear-facing model); true
    // when any flag is set. An empty list or no rear-facing name leaves
    // `flags` untouched and gives false.
    static bool GetRearFacingElements(const QStringList& models, QList<bool>& flags);

    // Map of an inventory kind 1 to 7 (empty map for other kinds).
    QMap<QString, ZynSystemLoudSpeakerArray*> GetArrayMap(int inventoryType) const;
    // The system at a 0-based position of the flown, ground-stacked or
    // point-source map, in name order; null outside 0..count-1.
    ZynSystemLoudSpeakerArray* GetFlownSystemAt(int position) const;
    ZynSystemLoudSpeakerArray* GetGroundStackedSystemAt(int position) const;
    ZynSystemLoudSpeakerArray* GetPointSourceSystemAt(int position) const;
    // Current flown, ground-stacked and gradient systems (not owned; whoever
    // selects one clears it before the object is deleted).
    ZynSystemObject* GetCurrentFlownSystem() const { return m_currentSystems[0]; }
    ZynSystemObject* GetCurrentGroundStackedSystem() const { return m_currentSystems[1]; }
    ZynSystemObject* GetCurrentGradientSystem() const { return m_currentSystems[2]; }
    // System kind 0 flown, 1 ground-stacked, 5 gradient; other kinds are ignored.
    void SetCurrentSystem(int kind, ZynSystemObject* object)
    {
        const int slot = kind == 0 ? 0 : kind == 1 ? 1 : kind == 5 ? 2 : -1;
        if (slot >= 0)
            m_currentSystems[size_t(slot)] = object;
    }
    QMap<QString, ZynMicrophone*> GetMicrophoneMap() const { return m_microphones; }
    QStringList GetMicrophoneNames() const { return m_microphoneNames; }
    // The microphone scene object (or group of microphones) of a name; null when none.
    ZynObject* GetMicrophoneObject(const QString& name) const { return m_groupedMicrophones.value(name); }
    // Loudspeaker systems and groups of them by name, members included (not owned).
    const QMap<QString, ZynObject*>& GetLoudspeakerObjects() const { return m_groupedLoudspeakers; }
    // The loudspeaker scene object (system or group of systems) of a name; null when none.
    ZynObject* GetLoudspeakerObject(const QString& name) const { return m_groupedLoudspeakers.value(name); }
    // Drops the microphone record of a name; when exactly one went, also the
    // first occurrence of the name in the name list. Answers the records removed.
    int RemoveMicrophoneRecord(const QString& name)
    {
        const int removed = m_microphones.remove(name);
        if (removed == 1)
            m_microphoneNames.removeOne(name);
        return removed;
    }
    QMap<QString, ZynDeviceConfigurationSettings*> GetProcessorMap() const { return m_processors; }
    QStringList GetProcessorNames() const { return m_processorNames; }
    // Device configuration lists (written to project.xml, never read back) and
    // the Quenor filter entries that older project files carry.
    QList<ZynMicrophoneConfiguration> GetMicrophoneConfigurations() const
    {
        return m_microphoneConfigurations;
    }
    void SetMicrophoneConfigurations(const QList<ZynMicrophoneConfiguration>& list)
    {
        m_microphoneConfigurations = list;
    }
    QList<ZynProcessorConfiguration> GetProcessorConfigurations() const { return m_processorConfigurations; }
    void SetProcessorConfigurations(const QList<ZynProcessorConfiguration>& list)
    {
        m_processorConfigurations = list;
    }
    QList<ZynQuenorFilter> GetQuenorFilters() const { return m_quenorFilters; }
    void AddQuenorFilter(const ZynQuenorFilter& filter) { m_quenorFilters.append(filter); }
    // Replace the equaliser of, or add a band to, entry `index`; an index
    // outside the list changes nothing.
    void SetQuenorFilterEqualiser(int index, const ZynQuenorFilterEqualiser& equaliser)
    {
        if (index >= 0 && index < m_quenorFilters.size())
            m_quenorFilters[index].equaliser = equaliser;
    }
    void AddQuenorFilterBand(int index, const ZynParametricBand& band)
    {
        if (index >= 0 && index < m_quenorFilters.size())
            m_quenorFilters[index].equaliser.bands.append(band);
    }

    // --- Processors ---------------------------------------------------------
    // Validates the name, builds a processor of `type` and registers it under
    // its name and identifier; null on refusal (a warning is shown). `flag` is
    // accepted for callers that pass it and changes nothing.
    ZynDeviceConfigurationSettings* AddSignalProcessor(
        const QString& type, const QString& name, int flag = 0);
    // A processor built by the factory and not registered; null for an unknown type.
    std::unique_ptr<ZynDeviceConfigurationSettings> CreateSignalProcessor(
        const QString& type, const QString& name) const;
    bool RenameSignalProcessor(const QString& newName, const QString& oldName);
    // Replaces the processor name in every element and gradient rear processor.
    void RenameProcessorInSystems(const QString& newName, const QString& oldName);
    // Unpatches the processor's elements, drops its registrations and frees it
    // and its device link. Callers release their pointers first; never call it
    // while a prediction runs (the worker reads the outputs).
    void RemoveSignalProcessor(const QString& name);
    ZynDeviceConfigurationSettings* GetSignalProcessor(const QString& name) const;
    ZynDeviceConfigurationSettings* GetSignalProcessorById(const QString& id) const;
    // Names in order of addition; without `all` the column processors are left out.
    QStringList GetSignalProcessorNames(bool all) const;
    ZynAldrenNode* GetAldrenNode(const QString& name) const;
    // The device links by processor name, in key order (the project keeps them).
    QMap<QString, ZynAldrenNode*> GetAldrenNodes() const { return m_deviceLinks; }
    // Enters the device link of a registered processor (the project owns it);
    // false, and the link is not taken, when the name is not registered.
    bool AddAldrenNode(const QString& name, ZynAldrenNode* node);
    // --- end of processors ----------------------------------------------------

    // --- Loudspeaker-system insertion (ZynProjectLoudSpeakers.cpp) -----------
    // Builds the mesh, element list and placements of a flown array, individual
    // or column loudspeaker or microphone and hands them to AddObject; true
    // when AddObject created the object. `limitsExempt` goes to the object (the
    // column flag comes from the array record).
    bool AddLoudSpeaker(const double position[3], const double rotation[3], QStringList models,
        QList<double> splayAngles, std::string layerName, bool isLoudspeaker, QString name,
        bool anchorCentreLine, QList<bool> centreLineFlags, double cogX, double cogY, double cogZ,
        const QList<QList<double>>& splayOptions, bool limitsExempt, int anchorPoint, int systemKind,
        bool isPreview, bool& addToLayer, bool ignoreLayerLock, bool skipHiddenLayerQuestion);
    // The other four kinds, with the same hand-off and result. Every entry of
    // `models` gets its element, also a base with physical data but no
    // rigging constraints. Ground-stacked (kind 1): element 0 stands on the
    // ground, every further element on the one below
    // (ZynProjectGroundStack.cpp).
    bool AddGSLoudSpeaker(const double position[3], const double rotation[3], QStringList models,
        QList<double> splayAngles, std::string layerName, bool isLoudspeaker, QString name,
        bool anchorCentreLine, QList<bool> centreLineFlags, double cogX, double cogY, double cogZ,
        const QList<QList<double>>& splayOptions, bool isPreview, bool& addToLayer, int anchorPoint,
        bool ignoreLayerLock, bool skipHiddenLayerQuestion);
    // Gradient subwoofer array: the arguments of AddLoudSpeaker; subwoofers
    // turned by their position in the list (ZynProjectGradient.cpp).
    bool AddGradientLoudSpeaker(const double position[3], const double rotation[3], QStringList models,
        QList<double> splayAngles, std::string layerName, bool isLoudspeaker, QString name,
        bool anchorCentreLine, QList<bool> centreLineFlags, double cogX, double cogY, double cogZ,
        const QList<QList<double>>& splayOptions, bool limitsExempt, int anchorPoint, int systemKind,
        bool isPreview, bool& addToLayer, bool ignoreLayerLock, bool skipHiddenLayerQuestion);
    // Point-source (kind 2) and N-point-source (kind 3) arrays, built outwards
    // from `referenceElement`: -1 (a new anchor's index) counts as 0, any other
    // index outside the list gives false (ZynProjectPointSource.cpp,
    // ZynProjectNPointSource.cpp).
    bool AddPSLoudSpeaker(const double position[3], const double rotation[3], QStringList models,
        QList<double> splayAngles, std::string layerName, bool isLoudspeaker, QString name,
        bool anchorCentreLine, QList<bool> centreLineFlags, double cogX, double cogY, double cogZ,
        const QList<QList<double>>& splayOptions, int referenceElement, bool isPreview, bool& addToLayer,
        int anchorPoint, bool ignoreLayerLock, bool skipHiddenLayerQuestion);
    bool AddNPSLoudSpeaker(const double position[3], const double rotation[3], QStringList models,
        QList<double> splayAngles, std::string layerName, bool isLoudspeaker, QString name,
        bool anchorCentreLine, QList<bool> centreLineFlags, double cogX, double cogY, double cogZ,
        const QList<QList<double>>& splayOptions, int referenceElement, bool isPreview, bool& addToLayer,
        int anchorPoint, bool ignoreLayerLock, bool skipHiddenLayerQuestion);
    // Appends a copy as one entry of the element rigging-point lists.
    void AddRiggingPointList(const QList<QVector3D>& points);
    QList<QList<QVector3D>> GetRiggingPointLists() const { return m_riggingPointLists; }
    // Deletes the face-mesh files "<guid>_*.vtk" of the object in the working folder.
    void RemoveMeshFiles(ZynObject* object);
    // --- Insertion and naming (ZynProjectInsertion.cpp) ----------------------
    // Creates, checks, places, names, inserts and records one object.
    ZynAddObjectResult AddObject(ZynAddObjectRequest& request);
    void FinishFreeDraw(const std::vector<double>& points, bool closed, bool doNotRecord);
    static QString GetDefaultObjectName(int type, int number);
    // The next default name of a type, registered as handed out ("" without a pattern).
    QString GetNextObjectName(ZYN_OBJECT_TYPE type);
    QString GetNextSystemName(int inventoryKind) const;
    QString GetNextMicrophoneName() const;
    // First of the maps 0..11 holding the name; ZYN_INVENTORY_NONE when none does.
    ZYN_INVENTORY_TYPE GetInventoryType(const QString& name) const;
    // A name clashes only within its inventory group.
    bool IsNameUnique(const QString& name, ZYN_INVENTORY_TYPE type, bool warn) const;
    bool RenameObject(ZynObject* object, const QString& newName);
    void RemoveSystemName(const QString& name, int systemKind, bool column);
    // --- Inventory renames ---
    // Moves the name keys of a renamed inventory item: for kinds 1 to 7 the
    // array record, for kinds 1 to 7 and 10 the loudspeaker-system object, for
    // kind 11 the microphone group object. True when a key moved.
    bool MoveInventoryNameKeys(int inventoryKind, const QString& oldName, const QString& newName);
    ZynObject* GetObject(const QString& id) const;
    int GetObjectCount(int type) const { return m_typeCounters.Get(type); }
    void IncrementObjectCount(int type) { m_typeCounters.Increment(type, false); }
    QString GetCurrentLayerName() const;
    QStringList GetInsertableLayerNames() const;
    int CreateDefaultLayer();
    ZynObject* GetFreeDrawObject() const { return m_freeDrawObject; }
    void SetFreeDrawObject(ZynObject* object) { m_freeDrawObject = object; }
    // Preview slots: 0 flown, 1 ground-stacked, 2 point source, 3 N-point
    // source, 4 individual, 5 column, 6 gradient, 7 microphone. The insert
    // page that fills a slot empties it and deletes the object; what is left
    // when the project goes is deleted with it.
    enum PreviewSlot {
        FlownPreview,
        GroundStackedPreview,
        PointSourcePreview,
        NPointSourcePreview,
        IndividualPreview,
        VeskPreview,
        GradientPreview,
        MicrophonePreview
    };
    ZynObject* GetPreviewObject(PreviewSlot slot) const { return m_previewObjects[size_t(slot)]; }
    void SetPreviewObject(PreviewSlot slot, ZynObject* object) { m_previewObjects[size_t(slot)] = object; }
    // --- N-point-source insert page's preview object --------------------------
    ZynObject* GetNPointSourcePreviewObject() const { return GetPreviewObject(NPointSourcePreview); }
    void SetNPointSourcePreviewObject(ZynObject* object) { SetPreviewObject(NPointSourcePreview, object); }
    // --- Individual insert page's preview object -----------------------------
    ZynObject* GetIndividualPreviewObject() const { return GetPreviewObject(IndividualPreview); }
    void SetIndividualPreviewObject(ZynObject* object) { SetPreviewObject(IndividualPreview, object); }
    bool IsReplaying() const { return m_replaying; }
    void SetReplaying(bool on) { m_replaying = on; }
    bool IsArrayRunning() const { return m_arrayOperation; }
    void SetArrayRunning(bool on) { m_arrayOperation = on; }
    bool IsPrimitiveRefused() const { return m_primitiveRefused; }
    void SetPrimitiveRefused(bool on) { m_primitiveRefused = on; }
    // The project takes the executor (tests install a recording one); null drops it.
    void SetActionExecution(std::unique_ptr<ZynActionExecution> execution);
    // --- end of insertion and naming ---------------------------------------------
    // --- Undo and redo (ZynProjectUndo.cpp) -----------------------------------
    // Replay the newest action of the undo or redo list; false when there is
    // none or it failed (it then stays where it was).
    bool Undo();
    bool Redo();
    // Pending point of the free drawing in progress, restored by the undo of
    // an unfinished drawing.
    const float* GetFreeDrawRubberBand() const { return m_freeDrawRubberBand; }
    void SetFreeDrawRubberBand(float x, float y, float z)
    {
        m_freeDrawRubberBand[0] = x;
        m_freeDrawRubberBand[1] = y;
        m_freeDrawRubberBand[2] = z;
    }
    // Adds the id to the picked ids (the undo of a paste marks what it removes).
    void SelectObject(const QString& id);
    // --- end of undo and redo -------------------------------------------------
    // --- Deleting objects (ZynProjectDeletion.cpp) ----------------------------
    // Deletes one object of an unlocked layer (its section plane with it);
    // `record` records a Delete action with its record. True when the layer
    // removed and destroyed it; the id leaves the picked ids either way.
    bool DeleteObject(ZynObject* object, bool record, bool updateAfterwards);
    // Deletes the objects of the ids (missing ids and locked layers skipped,
    // group members once); `touchedResults` tells whether a prediction
    // surface, loudspeaker system or microphone went. With `record` 1 one
    // Delete action holds the records taken before the objects went.
    void DeleteObjects(const QStringList& ids, bool& touchedResults, int record);
    // Whether a loudspeaker is among the picks (only ever set to true) and the
    // ids of the picked prediction surfaces whose pressure maps go with them.
    void GetPickedPredictionSurfaceIds(bool& loudspeakerPicked, QStringList& ids) const;
    bool IsLoudspeakerPicked() const;
    // Takes the object out of the prediction meshing: the mesh list is told,
    // a running mesh of it is cancelled and waited for, its face-mesh files
    // are removed. Never call it while holding the object's geometry lock.
    void RemoveObjectFromMeshing(ZynObject* object);
    // Removes the face-mesh file of every face; `keepPredicted` keeps those
    // of prediction faces (not for non-planar free draws).
    void DeleteFaceMeshFiles(ZynObject* object, bool keepPredicted);
    // Number of UpdateAllIntersections calls (for tests of the callers).
    int GetIntersectionUpdateCount() const { return m_intersectionUpdates; }
    // Number of UpdateAllCenteralLines calls, the setting on or off (for tests of the callers).
    int GetCentreLineUpdateCount() const { return m_centreLineUpdates; }
    // Copies the grid limits to the model-space limits (counted for checks).
    void ApplyGridLimitsToAxisLimits();
    int GetGridLimitUpdateCount() const { return m_gridLimitUpdates; }
    // Set whenever re-creation or editing clears the prediction results.
    bool IsPredictionOutdated() const { return m_predictionOutdated; }
    void SetPredictionOutdated(bool outdated) { m_predictionOutdated = outdated; }
    // --- end of deleting objects -----------------------------------------------
    // --- Re-creating objects (ZynProjectRecreation.cpp, ZynProjectSystemRecreation.cpp)
    // Per-face lists of a geometry-file entry, one entry per face.
    struct FileFaceStates
    {
        QList<int> prediction;
        QList<double> offsets;
        QList<int> through;
        QList<int> reflective;
        QList<int> partialPrediction;
        QList<int> partialThrough;
        QList<int> partialReflective;
        QStringList names;
    };
    // Builds the object of a record: from an undo record (replay) or, with
    // `fromFile`, from a geometry-file entry with its per-face lists and
    // meshed flag. A modified object takes `history` as its modifier history.
    // True when the object was built and inserted into its layer.
    bool CreateObjectsFromProperties(ZynObjectPropertiesRecord& record, bool fromFile,
        const FileFaceStates& faces = FileFaceStates(), bool meshed = false,
        const QList<ZynModifiedObjectParameters>& history = QList<ZynModifiedObjectParameters>());
    // Builds an angular (kind 1) or linear (kind 0) extrusion from its profile.
    bool CreatePrimitiveFromProperties(ZynObjectPropertiesRecord& record, const QList<double>& profilePoints,
        const ZynExtrudeModifierProperties* parameters, bool fromFile = false,
        const FileFaceStates& faces = FileFaceStates(), bool meshed = false);
    // A free-drawn outline of the geometry file; true when its layer was found.
    bool CreateFreeDrawFromProperties(ZynObjectPropertiesRecord& record, bool fromFile,
        const FileFaceStates& faces, bool meshed, int triangleCount);
    // The prediction plane of an older project (metres); widens the grid
    // when the plane lies outside the model-space limits.
    void AddPredictionPlane(float minX, float minY, float sizeX, float sizeY);
    // Counts a geometry-file entry dropped for lying outside the limits.
    void NoteDroppedGeometryEntry() { ++m_droppedGeometryEntries; }
    int GetDroppedGeometryEntryCount() const { return m_droppedGeometryEntries; }
    // At load end: one warning with the count of dropped entries, then a reset.
    void ReportDroppedGeometryEntries();
    // A name read from a project file, cut to `length` characters (a name
    // of megabytes stalls every view that lays it out; a field that takes
    // fewer characters gives its own length); cut names are counted for
    // ReportCutNames.
    static constexpr int MaxNameLength = 1024;
    QString BoundedName(const QString& name, int length = MaxNameLength);
    // The same cut, not counted: for a name read again to find what it names.
    static QString CutName(const QString& name, int length = MaxNameLength);
    // At load end: one warning with the count of names cut, then a reset.
    void ReportCutNames();
    // --- end of re-creating objects ---------------------------------------------
    // --- Editing (ZynProjectEditing.cpp) --------------------------------------
    // Keeps the object's placement as the start of an edit; with `hideFaces`
    // its face actors are hidden while the edit runs.
    void SaveObjectTransform(const QString& id, bool hideFaces);
    // Applies the object's new placement: false (the previous record
    // restored) when it lies outside the model-space limits. With `finish`
    // a changed placement records one Transform action.
    bool ModifyObject(
        const QString& id, bool notify, bool finish, bool apply, bool rebuild, bool restoreFaces);
    // The loudspeaker system whose section plane is the object of `planeId`; null when none.
    ZynSystemObject* FindSectionPlaneSystem(const QString& planeId) const;
    // The record (not owned) becomes the hub's current record; with one pick
    // that object takes it and the edit is finished.
    void ApplyPropertiesToPickedObject(ZynPrimitiveProperties* properties);
    // One step of the free drawing in progress (mode 0 move, 1 add, 2 close, 3 end).
    void AddPointToFreeDraw(double x, double y, double z, int mode);
    void EditFreeDrawPoints(const std::vector<double>& points);
    void ComputeFreeDrawFaceNormals();
    void PlaceFreeDrawAsVisualAid(
        double rotationZ, double x, double y, double z, bool keepPosition, int index);
    // Moves every object not of a drawing layer by minus the offset (metres). One Transform action.
    void ShiftAllObjects(double x, double y, double z);
    // --- end of editing -----------------------------------------------------------
    // --- Intersections and section planes (ZynProjectIntersections.cpp) --------
    // Nearest hit of the segment with a solid face (through state 0) of a
    // visible object that is not a loudspeaker system: distance from `start`
    // and the face's name (and, when asked, the name of the object it belongs
    // to). False, distance at the largest double and the names untouched,
    // without a hit.
    bool GetNearestIntersection(const double start[3], const double end[3], double& distance,
        QString& faceName, QString* objectName = nullptr) const;
    using IntersectionFinder = std::function<bool(const double*, const double*, double&, QString&)>;
    using SurfaceIntersectionFinder
        = std::function<bool(const double*, const double*, double&, QString& face, QString& object)>;
    // Test seams: answer GetNearestIntersection while set (the first leaves
    // the object name empty).
    void SetIntersectionFinder(IntersectionFinder finder);
    void SetSurfaceIntersectionFinder(SurfaceIntersectionFinder finder)
    {
        m_intersectionFinder = std::move(finder);
    }
    // Lines where `face` (world coordinates) cuts the prediction faces of the
    // other visible objects (not `guid`, not loudspeaker systems); a new polydata.
    vtkSmartPointer<vtkPolyData> CalculateIntersections(const QString& guid, vtkPolyData* face) const;
    // Every object rebuilds its face display data (rectangles their
    // intersection lines), then the scene is updated.
    void UpdateAllIntersections();
    // Creates the section planes of the group's systems named in `names` and
    // removes those of the others (unrecorded); returns the names that have
    // one. One warning per call for systems at or below ground level.
    QStringList AddSectionPlanes(ZynObject* group, const QStringList& names);
    // Creates (true when the system then has one) or removes (false) the
    // section plane of one system; a system at or below ground gets a warning
    // and no plane.
    bool UpdateSectionPlane(bool add, ZynSystemObject* system);
    // --- end of intersections and section planes ----------------------------------
    // --- end of loudspeaker-system insertion ------------------------------------
    // --- Prediction status (ZynProjectPredictionStatus.cpp) -----------------
    // Systems of one kind, less those whose scene object is hidden.
    int GetVisibleFlownSystemCount() const;
    int GetVisibleIndividualSystemCount() const;
    int GetVisibleVeskSystemCount() const;
    int GetVisibleGradientSystemCount() const;
    int GetVisibleGroundStackedSystemCount() const;
    int GetVisiblePointSourceSystemCount() const;
    int GetVisibleNPointSourceSystemCount() const;
    // True when a prediction can run; sets the status: 0 ready, 1 no visible
    // loudspeaker, 2 no prediction face or microphone, 4 no unmuted patched
    // output. The channel name and flag do not change the result.
    bool CheckPredictionStatus(const QString& channelName, bool measurementView);
    // True when a visible loudspeaker in scope (the picked systems, or all)
    // lacks a valid processor output; grids and frames are skipped.
    bool HasUnassignedLoudspeakers() const;
    // True unless an element patched to a project processor has an unmuted
    // output; grids, frames and unknown processors or outputs are skipped.
    bool AreSystemOutputsMuted(
        const std::vector<ZynLoudSpeakerElement>& elements, const QString& channelName, bool flag) const;
    bool IsSignalProcessorInPrediction(const QString& processorName) const;
    bool IsSignalProcessorAssigned(const QString& processorName) const;
    // Empties the predicted results of the live measurement traces when the
    // processor shapes them: it feeds a visible loudspeaker (the response at
    // every microphone) or it is the viewer's processor (the processor and
    // room curves). True when a live trace held a result.
    bool ClearMeasurementTraces(const QString& processor);
    // Gradient systems are not scanned.
    bool IsSignalProcessorInUse(const QString& processorName) const;
    int GetMicrophoneForPredictionCount() const { return m_microphonesForPrediction.size(); }
    // Pressure-map display (ZynProjectFaceOpacity.cpp): surface representation
    // of the results; opacity of the face actors on visible layers (recorded on
    // the objects), or of one object's face actors (not recorded).
    void UpdatePressureMapActors();
    void SetFaceOpacity(double opacity);
    void SetObjectFaceOpacity(double opacity, const QString& id);
    // --- end of prediction status ------------------------------------------------
    // --- Copies (ZynProjectObjectCopy.cpp) ------------------------------------
    // A new object made from `source`: mode 0 duplicate, array tools and
    // mirrored systems; 1 copy and 2 cut (clipboard copies: in no layer and
    // no name map, hidden); 3 paste (into the current layer); 4 offset
    // modifier. Other modes go into the source's layer. Null for a null
    // source or a copy that cannot be made.
    ZynObject* CreateObjectCopy(ZynObject* source, unsigned int mode);
    // A group (type 19 or 25) with copies of all its members; null when a
    // member could not be copied.
    ZynObject* GetGroupedObjectDuplicate(ZynObject* source, unsigned int mode);
    // Completes a copy that was placed: shape, anchor, rigging, markers,
    // layer ids, visibility and faces.
    void FinalizePlacedCopy(ZynObject* copy);
    // Takes a copy that could not be placed out of the views and deletes it
    // unrecorded.
    void DiscardPlacedCopy(ZynObject* copy);
    // The element lists of a copied gradient array: grid first, then as many
    // subwoofers as the quantity text ends in, front and rear by position.
    static void BuildGradientCopyLists(const QString& quantity, bool rearCentreLine, const QString& model,
        bool frontCentreLine, QStringList& models, QList<double>& splay, QList<bool>& centreLines);
    // --- Clipboard, paste and duplicate (ZynProjectClipboard.cpp) -------------
    // Copies the picked objects of unlocked layers to the clipboard.
    void CopyPickedObjects();
    // As copy, then deletes the sources (one Delete action).
    void CutPickedObjects();
    // Pastes the clipboard at `position` (metres); `viewAware` moves only the
    // axes the current viewport shows. One Paste action.
    void PasteObjects(const double position[3], bool viewAware);
    // Copies each picked object next to itself (x and y times 1.1). One Paste action.
    void DuplicatePickedObjects();
    // False when the user stops the paste (all copies outside, or No to some outside).
    bool CheckPasteLimits(const QList<ZynObject*>& copies, const double position[3], const double centre[3]);
    // Mean of the clipboard objects' property positions; (0, 0, 0) when empty.
    void GetClipboardCentre(double centre[3]) const;
    void GetClipboardReferencePoint(double centre[3]) const { GetClipboardCentre(centre); }
    // Enters a pasted system, microphone or group of them in the name maps and tells the panels.
    void RegisterPastedSystem(ZynObject* copy, ZynLayer* layer);
    // Unpatches elements patched to a processor or output this project lacks;
    // true when something was reset.
    bool ResetInvalidProcessorAssignments(ZynObject* system);
    // Replaces the clipboard content; the previous objects are deleted.
    void ReplaceClipboard(const QList<ZynObject*>& objects);
    // --- Grouping, alignment, mirroring (ZynProjectGrouping.cpp) -------------
    // 0 grouped, 1 no assembly made, else the grouping check's code.
    int GroupPickedObjects();
    ZynObject* GetObjectsAssembly(const QList<ZynObject*>& objects, ZYN_OBJECT_TYPE type);
    void ExplodePickedObjects();
    // Moves the picks (objects of locked layers excepted) to the reference's
    // coordinate on axis 0 x, 1 y or 2 z. One Transform action.
    void AlignPickedObjects(ZynObject* reference, int axis);
    // A mirrored copy of the object through the coordinate plane of `axis`.
    void MirrorPickedObjects(const QString& id, int axis, bool reflect);
    // 25 no object, 2 multilevel visual aid, 28 group, 30 not flat, 0 flat.
    int CanExtrudePickedObject() const;
    void SetExtrudeProperties(const ZynExtrudeModifierProperties& properties);
    ZynExtrudeModifierProperties* GetExtrudeProperties() const { return m_extrudeParameters.get(); }
    void SetOffsetProperties(const ZynOffsetModifierProperties& properties);
    // --- Arrays (ZynProjectArrays.cpp) ----------------------------------------
    // `count` objects (the picked source included) on an arc of `angle`
    // degrees about the vertical axis through the centre (metres).
    void CreatePolarArray(int count, float angle, float centreX, float centreY, float centreZ, bool rotate,
        bool& result, bool insertPage);
    // A grid of copies; negative counts run in the negative direction;
    // spacing in the current distance unit.
    void CreateRectangleArray(int countX, int countY, int countZ, float spacingX, float spacingY,
        float spacingZ, bool& result, bool insertPage);
    // --- end of copies ----------------------------------------------------------
    // --- Whole-system operations (ZynProjectConversion.cpp) ------------------
    // Rigging calculation of the anchor's system (kind by its type text); the
    // centre of gravity in metres.
    void RunRiggingCalculation(double cog[3], const ZynSystemLoudSpeakerAnchor* anchor);
    // The system's centre of gravity (millimetres) from the rigging
    // calculation of its anchor; kept as it is where the calculation finds
    // no weight or no array.
    void UpdateRiggedCog(ZynSystemObject* system, const ZynSystemLoudSpeakerAnchor* anchor);
    // One entry per element (world position, orientation in degrees, name
    // "<system> - Element n" for loudspeakers, empty for accessories). Codes:
    // 50 no object, 51 not a system, 53 nothing converted, 52 flown,
    // 54 point source, 55 N-point source, 56 ground-stacked, 57 gradient.
    int ConvertToIndividualLoudspeakers(ZynObject* object, QString& systemName, QList<QVector3D>& positions,
        QStringList& elementNames, QList<QVector3D>& orientations);
    // 49 nothing picked, 50 several, 51 not a gradient system, 53 no gradient
    // record, 58 convertible (its name is returned).
    int CheckConvertToFlownSystem(QString& systemName) const;
    // Moves a flown system's anchor and object; nothing for another name.
    void MoveFlownSystem(const QString& name, double x, double y, double z, double toe);
    // The inventory record of a loudspeaker system or microphone takes the
    // GUID of the object's layer.
    void UpdateInventoryLayerId(ZynObject* object);
    // Auto-splay inputs over the visible layers: flown systems that can be
    // splayed, and every other object with faces. Always false.
    bool CollectAutoSplayObjects(QList<ZynObject*>& surfaces, QList<ZynObject*>& candidates) const;
    // The candidates and, per candidate, the segments where its vertical plane
    // cuts the prediction faces in front of it, farthest up first. Always false.
    bool CalculateAutoSplayIntersections(QList<ZynObject*>& candidates, SpeakerSysLSIntersectionDataMap& map);
    // --- end of whole-system operations --------------------------------------------

private:
    void InsertArray(int inventoryType, ZynSystemLoudSpeakerArray* array);
    // Copy branches (ZynProjectObjectCopy.cpp).
    ZynObject* CopySystemObject(ZynSystemObject* source, unsigned int mode, ZynLayer* layer);
    ZynObject* CopyMicrophoneObject(ZynSystemObject* source, unsigned int mode, ZynLayer* layer);
    ZynObject* CopyGeometryObject(ZynObject* source, bool defaultName);
    void RegisterSystemGroupName(ZynObject* group);
    void ApplyCopyRepresentation(ZynObject* copy) const;
    // Rebuilds a group from its members (the regrouping before a copy);
    // false when fewer than two members are left.
    bool RegroupAssembly(ZynObject* group);
    // The first unlocked layer's object of the id, or null.
    ZynObject* FindUnlockedObject(const QString& id) const;
    // Array steps (ZynProjectArrays.cpp).
    struct ArrayRun;
    // The picked source, or null (the limit warnings shown) when the array cannot run.
    ZynObject* BeginArrayRun(ArrayRun& run, int count, bool insertPage, const char* limitText);
    ZynObject* MakeArrayCopy(ArrayRun& run);
    void PlaceArrayCopy(ArrayRun& run, ZynObject* copy, const char* outsideText);
    void EndArrayRun(ArrayRun& run);
    // The Add operand of a free draw (all its points, or without the pending one).
    ZynObjectPropertiesRecord* MakeFreeDrawRecord(ZynFreeDraw* drawing, bool dropPendingPoint) const;
    // Re-creation branches (ZynProjectRecreation.cpp, ZynProjectSystemRecreation.cpp).
    ZynLayer* FindRecordLayer(const ZynObjectPropertiesRecord& record, bool byName) const;
    static void AdoptRecordGuid(ZynObject* object, const QString& guid);
    bool IsRecordGuidTaken(const ZynObjectPropertiesRecord& record) const;
    bool InsertRecreatedObject(ZynLayer* layer, ZynObject* object);
    bool IsRecreatedSystemNameFree(const QString& name, ZYN_INVENTORY_TYPE type) const;
    ZynObject* RecreatePrimitive(ZynObjectPropertiesRecord& record, bool fromFile);
    ZynObject* RecreateModifiedObject(
        ZynObjectPropertiesRecord& record, bool fromFile, const QList<ZynModifiedObjectParameters>& history);
    // The opening shared by the group re-creations: the record's layer, a
    // scene update, the new group and its members found by id (each once,
    // still in their layers).
    struct GroupRecreation
    {
        ZynLayer* layer = nullptr;
        std::unique_ptr<ZynObject> created;
        ZynObjectAssembly* group = nullptr;
        QList<ZynObject*> members;
    };
    // False when the layer or the group cannot be had.
    bool BeginGroupRecreation(
        const ZynObjectPropertiesRecord& record, bool fromFile, int groupType, GroupRecreation& start);
    // The group owns its members: they leave their layers.
    static void TakeMembersFromLayers(const QList<ZynObject*>& members);
    ZynObject* RecreateGeometryGroup(ZynObjectPropertiesRecord& record, bool fromFile);
    ZynObject* RecreateFreeDraw(ZynObjectPropertiesRecord& record, bool& done);
    ZynObject* RecreateSystem(ZynObjectPropertiesRecord& record);
    ZynObject* RecreateMicrophone(ZynObjectPropertiesRecord& record, ZynLayer* layer);
    ZynObject* RecreateLoudspeakerSystem(ZynObjectPropertiesRecord& record, ZynLayer* layer);
    ZynObject* RecreateSystemGroup(ZynObjectPropertiesRecord& record, bool fromFile);
    bool CompleteRecreation(ZynObject* object, ZynObjectPropertiesRecord& record, bool fromFile,
        const FileFaceStates& faces, bool meshed);
    void ApplyFileFaceStates(ZynObject* object, const FileFaceStates& faces);
    void RegisterRecreatedName(int key, const QString& name);
    // The display passes (centre lines, markers, ...) of one re-created system.
    void ShowSystemDisplayPasses(ZynSystemObject* system, bool shown);
    // Takes the object out of its layer and destroys it (a group's name and
    // its members' grouped flags first).
    void DiscardRecreatedObject(ZynObject* object);
    // Deletion steps shared by DeleteObject and DeleteObjects.
    struct DeletionEffects
    {
        bool predictionFace = false;
        bool nonThroughFace = false;
        bool system = false; // a loudspeaker system or microphone went
        QSet<QString> released; // ids destroyed with the object
    };
    void DeleteSectionPlaneOf(ZynObject* object, DeletionEffects& effects, bool updateAfterwards);
    DeletionEffects ReleaseGroupMembers(ZynObject* group);
    void ForgetSystemObject(ZynObject* object);
    void ForgetGroupName(ZynObject* group);
    void ClearSectionPlaneLinks(ZynObject* plane);
    void RelinkSectionPlane(ZynObject* plane, const QString& systemId);
    // A mirrored geometry copy and its members take the next free names of their kinds.
    void NameMirroredGeometry(ZynObject* copy);
    // The transform and the properties an edit starts from.
    void SaveWorkingPlacement(ZynObject* object);
    void RemoveSystemNamesOf(ZynObject* object);
    void CreateWorkingFolder();
    // Canonical path of an existing bare file name of the working folder;
    // empty for anything else (a refused name is logged, with `refusal`).
    // `missing` tells a bare name whose file is absent from the folder.
    QString ResolveWorkingFile(
        const QString& fileName, const QString& refusal, bool* missing = nullptr) const;
    void ApplyApplicationUnits();

    // 1 to 5
    QString m_projectName;
    QString m_projectId;
    QString m_spareText;
    std::unique_ptr<ZynLockedTemporaryDir> m_workingFolder; // locked for its whole life
    QVector<int> m_spareVector;
    QByteArray m_spareBytes;
    // 6, 7
    bool m_arrayOperation = false;
    bool m_modified = false;
    // 8 to 12
    std::unique_ptr<ZynProjectSettings> m_settings;
    std::unique_ptr<ZynProjectPropertiesRecord> m_properties;
    std::unique_ptr<ZynDeviceConfigurationSettings> m_deviceConfiguration;
    std::unique_ptr<ZynMeasurementViewerData> m_measurementViewerData;
    ZynChannelSettingsPanel m_channelSettingsPanel;
    std::unique_ptr<ZynDetailBuffers> m_detailBuffers;
    // 13 to 18
    bool m_importPlane = true;
    float m_scaleValue = 1.0f;
    bool m_editFlag = false;
    QList<ZynMicrophoneConfiguration> m_microphoneConfigurations;
    QList<ZynProcessorConfiguration> m_processorConfigurations;
    QList<ZynQuenorFilter> m_quenorFilters;
    // 19 to 22
    std::unique_ptr<ZynLayerManager> m_layerManager;
    QString m_dxfFileName;
    QString m_skpFileName;
    QStringList m_stringList;
    // 23 to 26
    std::array<ZynViewRecord, 8> m_viewRecords;
    QString m_filePath;
    QString m_recentListPath;
    QStringList m_microphonesForPrediction;
    // 27 to 31
    float m_predictionFrequency = 4000.0f;
    int m_frequencyIndex = 0;
    int m_octaveRangeIndex = 0;
    int m_bandwidthRangeIndex = 0;
    QList<QString> m_pickedObjectIds;
    // 32, 33
    std::unique_ptr<ZynActionExecution> m_actionExecution;
    void* m_keyHandlingReference = nullptr;
    // 35 to 39
    std::unique_ptr<ZynExtrudeModifierProperties> m_extrudeParameters;
    std::unique_ptr<ZynOffsetModifierProperties> m_offsetParameters;
    std::unique_ptr<ZynGridSettings> m_gridSettings;
    std::unique_ptr<ZynSplPredictionData> m_predictionData;
    std::unique_ptr<ZynViewManager> m_viewManager;
    // 40 to 43
    ZynObject* m_freeDrawObject = nullptr;
    QList<QList<QVector3D>> m_riggingPointLists;
    std::unique_ptr<ZynInventoryRecorder> m_inventoryRecorder;
    QMap<ZYN_OBJECT_TYPE, QStringList> m_usedNames;
    // 45 to 49
    std::unique_ptr<ZynReflectiveFace> m_reflectiveFace;
    QList<ZynObject*>* m_clipboard = nullptr;
    float m_freeDrawRubberBand[3] = { 0.0f, 0.0f, 0.0f };
    QList<vtkSmartPointer<vtkObject>> m_dxfLayerData;
    int m_predictionStatus = 0;
    int m_legacyDXFImportOption = 1;
    // 50 to 53
    std::unique_ptr<ZynElectricalConsumption> m_electricalConsumption;
    std::unique_ptr<ZynModifier> m_pendingModifier;
    std::unique_ptr<ZynProjectDetails> m_projectDetails;
    // 54 to 57
    QMap<QString, ZynDeviceConfigurationSettings*> m_processorsById;
    QStringList m_processorNames;
    QMap<QString, ZynMicrophone*> m_microphones;
    QStringList m_microphoneNames;
    // 58 to 64: inventory kinds 1 to 7; the arrays belong to their scene objects.
    std::array<QMap<QString, ZynSystemLoudSpeakerArray*>, 7> m_arrays;
    // 65 to 69
    QMap<QString, ZynDeviceConfigurationSettings*> m_processors; // owned
    QMap<QString, ZynObject*> m_geometries;
    QMap<QString, ZynObject*> m_groupedLoudspeakers;
    QMap<QString, ZynObject*> m_groupedMicrophones;
    QString m_backupFolder;
    QMap<QString, ZynAldrenNode*> m_deviceLinks; // owned
    // 70 to 74
    int m_processorCounter = 0;
    bool m_firstResult = true;
    bool m_pressureMapCleared = false;
    bool m_spareFlag = false;
    bool m_arrayCopyOnHiddenLayer = false;
    bool m_bulkUpdate = false;
    bool m_loadingMode = false;
    int m_copyCounter = 0;
    // 75 to 84
    vtkSmartPointer<vtkTransform> m_workingTransform;
    // The properties at the start of the edit of `m_workingObjectId`: a
    // reshape that moves nothing is recorded from them.
    std::unique_ptr<ZynPrimitiveProperties> m_workingProperties;
    QString m_workingObjectId;
    ZynObject* m_arrayGroupObject = nullptr;
    std::array<ZynObject*, 8> m_previewObjects {};
    std::array<ZynSystemObject*, 3> m_currentSystems {};
    ZynObjectTypeCounters m_typeCounters;
    bool m_replaying = false;
    bool m_primitiveRefused = false;
    bool m_predictionOutdated = false;
    int m_intersectionUpdates = 0;
    int m_centreLineUpdates = 0;
    int m_gridLimitUpdates = 0;
    int m_droppedGeometryEntries = 0;
    int m_cutNames = 0;
    SurfaceIntersectionFinder m_intersectionFinder;
};
