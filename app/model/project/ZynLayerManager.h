// Layers of a project: owns them in display order, finds them by name and
// GUID, knows the current and the insertion layer, creates drawing layers,
// keeps the objects in insertion order, owns the layer memory and is the one
// source of the layer signals. GUI thread only.
#pragma once

#include "model/drawings/ZynDrawingLayerStates.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynListedPlace.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ZynLayer;
class ZynLayerSnapshotManager;
class ZynObject;

class ZynLayerManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxLayers = 100;

    // Result codes.
    enum Result {
        Done = 0,
        NameInUse = 6,
        Removed = 6,
        NotFound = 7,
        Locked = 8,
        DefaultLayer = 9,
        NotIndexed = 10,
        NoActiveProject = 17
    };

    // Records a layer change for undo: (layer, kind 2 lock / 3 visibility,
    // DXF sub-layer, SketchUp sub-layer, sub-layer name).
    using LayerActionRecorder = std::function<void(ZynLayer*, int, bool, bool, const std::string&)>;
    using LayerIterator = std::vector<std::unique_ptr<ZynLayer>>::const_iterator;

    ZynLayerManager();
    ~ZynLayerManager() override;

    // --- creating and registering ---------------------------------------------
    // Null when 100 layers exist.
    ZynLayer* CreateLayer(ZynLayerDescription description, const std::string& afterName);
    // Takes ownership on success; false when the GUID is registered already.
    bool AddLayer(std::string afterName, ZynLayer* layer);
    // Takes ownership; returns the 0-based display position.
    int InsertLayerAfter(const std::string& afterName, ZynLayer* layer);
    std::string GetUniqueLayerName(const std::string& base) const;
    void AddDXFModelLayer(const QString& fileName, int flag, ZynLayerDescription description);
    void AddSKPModelLayer(const QString& fileName, const bool& flag, ZynLayerDescription description);

    // --- removing and renaming -----------------------------------------------
    // By value: callers often pass the layer's own name, which dies with it.
    int RemoveLayer(std::string name);
    void RemoveAllLayers();
    int RenameLayer(ZynLayer* layer, const std::string& newName);

    // --- current and insertion layer -----------------------------------------
    void SetCurrentLayer(ZynLayer* layer);
    void SetCurrentLayerByName(const std::string& name, const bool& showLayerColour);
    ZynLayer* GetCurrentLayer() const { return m_current; }
    ZynLayer* GetInsertionLayer() const { return m_insertion; }
    std::string GetCurrentLayerName() const;

    // --- look-up --------------------------------------------------------------
    int GetLayerCount() const { return int(m_byName.size()); }
    int GetCreatedLayerCounter() const { return m_counter; }
    // Written back by the layer window, which numbers its new rows itself.
    void SetCreatedLayerCounter(int counter) { m_counter = counter; }
    ZynLayer* GetLayerByName(const std::string& name) const;
    ZynLayer* GetLayerByGuid(const QString& guid) const { return m_byGuid.value(guid, nullptr); }
    QString GetLayerNameByGuid(const QString& guid) const;
    // `index` must lie within the display order.
    ZynLayer* GetLayerAt(int index) const { return m_ordered.at(std::size_t(index)).get(); }
    LayerIterator LayersBegin() const { return m_ordered.cbegin(); }
    LayerIterator LayersEnd() const { return m_ordered.cend(); }
    ZynObject* GetObject(const QString& guid) const;
    bool HasObjectNamed(const QString& name) const;
    bool GetDXFLayerName(std::string& name) const;
    bool GetSKPLayerName(std::string& name) const;
    void ExpandBounds(double bounds[6]);
    ZynDxfLayerTable* GetDXFLayerTable() const { return m_dxfTable; }
    ZynSkpLayerTable* GetSKPLayerTable() const { return m_skpTable; }
    ZynLayerSnapshotManager* GetSnapshotManager() const { return m_snapshots.get(); }

    // --- objects and display --------------------------------------------------
    // False (the caller keeps the object) without a layer or when its GUID is taken.
    bool InsertObjectInLayer(ZynLayer* layer, ZynObject* object);
    void AddInsertedObject(ZynObject* object) { m_inserted.append(object); }
    void RemoveInsertedObject(ZynObject* object) { m_inserted.removeAll(object); }
    const QList<ZynObject*>& GetInsertedObjects() const { return m_inserted; }
    // Where an object stands in the order objects are listed, or -1.
    int GetInsertionIndex(const ZynObject* object) const
    {
        return m_inserted.indexOf(const_cast<ZynObject*>(object));
    }
    // Where an object stands in that order, with the object listed before it.
    ZynListedPlace GetListedPlace(const ZynObject* object) const;
    // Where each of the objects stands before a command removes any of them.
    QHash<QString, ZynListedPlace> GetListedPlaces(const QStringList& ids) const;
    // Moves a listed object back to its place: right after the object
    // listed before it when that one is listed, else to its index (clamped).
    void MoveInsertedObject(ZynObject* object, const ZynListedPlace& place);
    void MoveObjectToLayer(ZynObject* object, ZynLayer* from, ZynLayer* to);
    int ToggleLayerVisibility(const std::string& name, const bool& dxfSubLayer, const bool& skpSubLayer,
        const std::string& subLayer);
    int ToggleLayerLock(const std::string& name, const bool& dxfSubLayer, const bool& skpSubLayer,
        const std::string& subLayer);
    void SetLayerColour(ZynLayer* layer, const QColor& colour);
    void RepaintLayer(const std::string& name);
    void ApplyDXFSubLayerStates(const std::string& layerName, const ZynDxfLayerTable& stored);
    void ApplySKPSubLayerStates(const std::string& layerName, const ZynSkpLayerTable& stored);

    // Until the undo recording is attached, layer changes are not recorded.
    void SetLayerActionRecorder(LayerActionRecorder recorder) { m_recorder = std::move(recorder); }

signals:
    void layerNameChanged(const QString& guid, const QString& name);
    void layerColourChanged(const QString& guid, const QColor& colour);
    void layerVisibilityChanged(const QString& guid, bool visible);
    void sublayerVisibilityChanged(const QString& guid);
    void layerLockedChanged(const QString& guid, bool locked);
    void currentLayerChanged(const QString& guid);
    void aboutToRemoveLayer(const QString& guid);
    void layerRemoved(const QString& guid);
    void layerAdded(const QString& guid, int index);
    void subLayersAdded(const QString& guid);

private:
    // Builds a drawing model's geometry and places it on a new layer; null
    // (the model dropped) when the layer cannot be made.
    ZynLayer* AddDrawingModelLayer(std::unique_ptr<ZynObject> model, ZynLayerDescription description);
    // Warns when a newly imported drawing brings more sub-layers than a project keeps.
    static void WarnAboutSubLayers(
        std::size_t count, const ZynLayerDescription& description, const QString& format);
    // Name of the first layer, in order, for which `test` holds.
    bool FirstLayerName(bool (ZynLayer::*test)() const, std::string& name) const;
    void RecordLayerAction(
        ZynLayer* layer, int kind, bool dxfSubLayer, bool skpSubLayer, const std::string& subLayer);
    // Makes `layer` current, and the insertion layer unless it is a drawing layer.
    void MakeCurrent(ZynLayer* layer);
    void ForgetDrawingTables(const ZynLayer* layer);
    void DeleteStoredDrawingFiles(const ZynLayer* layer);

    std::unique_ptr<ZynLayerSnapshotManager> m_snapshots;
    std::map<std::string, ZynLayer*> m_byName;
    QHash<QString, ZynLayer*> m_byGuid;
    std::vector<std::unique_ptr<ZynLayer>> m_ordered; // owns the layers
    ZynDxfLayerTable* m_dxfTable = nullptr;
    ZynSkpLayerTable* m_skpTable = nullptr;
    ZynLayer* m_current = nullptr;
    ZynLayer* m_insertion = nullptr;
    int m_counter = -1;
    QList<ZynObject*> m_inserted; // not owned
    LayerActionRecorder m_recorder;
};
