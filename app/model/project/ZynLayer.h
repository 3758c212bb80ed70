// One named layer of a project: owns the scene objects placed on it (keyed by
// GUID) and carries visibility, lock, colour and the colour used while the
// layer is not current. Created and removed only by its ZynLayerManager,
// whose signals it emits. A layer holding a DXF or SketchUp model stands for
// the whole drawing; the drawing's own layers are its sub-layers.
#pragma once

#include "common/ZynColour.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

class ZynDXFModel;
class ZynLayerManager;
class ZynObject;
class ZynSKPModel;

class ZynLayer
{
public:
    using ObjectMap = std::map<QString, ZynObject*>;

    // An empty `guid` gives the layer a new braced UUID.
    ZynLayer(const std::string& name, ZynLayerManager* manager, const QString& guid);
    ~ZynLayer();

    ZynLayer(const ZynLayer&) = delete;
    ZynLayer& operator=(const ZynLayer&) = delete;

    // --- objects -------------------------------------------------------------
    // Takes ownership unless an object with that GUID is present already;
    // false (the caller keeps the object) when it did not.
    bool InsertObject(ZynObject* object);
    // Releases the object without deleting it; false when absent.
    bool RemoveObject(const QString& guid);
    bool DeleteObject(const QString& guid);
    void DeleteAllObjects();
    ZynObject* GetObject(const QString& guid) const;
    int GetObjectCount() const { return int(m_objects.size()); }
    // In GUID text order.
    std::vector<QString> GetObjectIds() const;
    ObjectMap::const_iterator ObjectsBegin() const { return m_objects.begin(); }
    ObjectMap::const_iterator ObjectsEnd() const { return m_objects.end(); }
    // In insertion order.
    std::vector<QString> GetInsertionObjectIDList() const;
    void GetPredictionObjects(bool& hasLoudspeaker, std::vector<QString>& ids) const;
    bool IsDXFLayer() const;
    bool IsSKPLayer() const;
    ZynDXFModel* GetDXFModel() const;
    ZynSKPModel* GetSKPModel() const;
    void ExpandBounds(double bounds[6]);

    // --- attributes ----------------------------------------------------------
    const std::string& GetName() const { return m_name; }
    // Renaming goes through ZynLayerManager::RenameLayer.
    void SetName(const std::string& name);
    QString GetGUID() const { return m_guid; }
    bool IsVisible() const { return m_visible; }
    bool IsLocked() const { return m_locked; }
    bool IsCurrent() const { return m_current; }
    int GetColourIndex() const { return m_colourIndex; }
    int GetIndexValue() const { return m_indexValue; }
    ZynColour GetColour() const { return m_colour; }
    ZynColour GetInactiveColour() const { return m_inactiveColour; }
    void SetColour(double red, double green, double blue, double alpha);
    void SetInactiveColour(double red, double green, double blue, double alpha);
    void SetCurrent(const bool& current) { m_current = current; }
    // Initial flags of a layer that holds no objects yet; no signal.
    void InitialiseFlags(bool visible, bool locked);

    // --- display -------------------------------------------------------------
    void ApplyColourToObjects();
    void ApplyDefaultColour();
    void SetLayerVisibility(
        const bool& visible, const bool& dxfSubLayer, const bool& skpSubLayer, const std::string& subLayer);
    // Inverts the layer's (or with a sub-layer flag, the named sub-layer's)
    // visibility. Every object is checked first: when one lies outside the
    // model-space limits, or the sub-layer is locked, nothing changes and
    // false is returned. `nonThroughFace` is set when a switched object has a
    // non-through face.
    bool ToggleVisibility(
        bool* nonThroughFace, const bool& dxfSubLayer, const bool& skpSubLayer, const std::string& subLayer);
    void ApplyVisibilityToObjects();
    // Every object of a visible layer can be picked, none of a hidden one.
    void ApplyPickability();
    void SetLocked(const bool& locked);
    // False (nothing changed) for a sub-layer: those locks live in the drawing's table.
    bool ToggleLock(const bool& dxfSubLayer, const bool& skpSubLayer, const std::string& subLayer);

private:
    bool CanToggleSubLayer(bool dxfSubLayer, bool skpSubLayer, const std::string& subLayer) const;
    bool AreObjectsInsideLimits() const;

    std::string m_name;
    QString m_guid;
    bool m_visible = true;
    bool m_locked = false;
    int m_colourIndex = 256;
    int m_indexValue = 0;
    ZynColour m_colour { 0.7617, 0.6875, 0.5664, 1.0 };
    ZynColour m_inactiveColour { 0.2, 0.2, 0.2, 1.0 };
    ObjectMap m_objects; // owned
    ZynLayerManager* m_manager = nullptr;
    bool m_current = false;
};
