// Inventory record of a loudspeaker system: anchor, elements in array order and
// element count per model. The base record has no kind data (preview systems);
// the seven kinds are in ZynLoudSpeakerArrayKinds.h.
// Ownership: the project's name maps only point to records. Once linked, the
// system's scene object owns its record; a record that never gets one (refused
// insertion, preview) is taken out of the project's map, then freed by its creator.
#pragma once

#include "model/systems/ZynInventoriesBase.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class ZynArrayKindData;
class ZynSystemObject;

class ZynSystemLoudSpeakerArray : public ZynInventoriesBase
{
public:
    // Takes the anchor and the elements; `elements` is left empty. Inventory type 12.
    ZynSystemLoudSpeakerArray(std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor,
        std::vector<ZynLoudSpeakerElement>&& elements, const QMap<QString, int>& modelCounts);
    // Copy under a new name: the anchor is cloned under that name, the system
    // object is null.
    ZynSystemLoudSpeakerArray(const ZynSystemLoudSpeakerArray& source, const QString& newName);
    virtual ~ZynSystemLoudSpeakerArray();

    ZynSystemLoudSpeakerArray(const ZynSystemLoudSpeakerArray&) = delete;
    ZynSystemLoudSpeakerArray& operator=(const ZynSystemLoudSpeakerArray&) = delete;

    // A new record of the same kind under the new name and layer id; the base
    // record ignores the layer id.
    virtual std::unique_ptr<ZynSystemLoudSpeakerArray> Clone(
        const QString& newName, const QString& newLayerId) const;
    // Kinds store the layer id in their kind data; the base record does nothing.
    virtual void SetLayerId(const QString& layerId);

    ZynSystemLoudSpeakerAnchor* GetAnchor() const { return m_anchor.get(); }
    // Null for the base record.
    ZynArrayKindData* GetKindData() const { return m_kindData; }

    QMap<QString, int> GetModelCounts() const { return m_modelCounts; }
    void SetModelCounts(const QMap<QString, int>& counts) { m_modelCounts = counts; }

    ZynSystemObject* GetSystemObject() const { return m_systemObject; }
    // A null object leaves the stored one unchanged.
    void SetSystemObject(ZynSystemObject* object);
    // Drops the back pointer (the object was refused and deleted).
    void ClearSystemObject() { m_systemObject = nullptr; }

    const std::vector<ZynLoudSpeakerElement>& GetElements() const { return m_elements; }
    std::vector<ZynLoudSpeakerElement>& GetElements() { return m_elements; }
    void SetElements(const std::vector<ZynLoudSpeakerElement>& elements) { m_elements = elements; }

    // Processor and output channel of each element, up to the shorter list.
    void CopyOutputAssignments(const ZynSystemLoudSpeakerArray& source);
    // Splay angle of each element from the source, snapped to the allowed angles
    // of its position (ascending, shown sign), up to the shortest of the three
    // lists. A position with no allowed angle at or above the source angle keeps
    // its own angle.
    void CopySplayAngles(const ZynSystemLoudSpeakerArray& source, const QList<QList<double>>& allowedAngles);

protected:
    // Kinds register their kind data record here (not owned by the base).
    void SetKindDataView(ZynArrayKindData* data) { m_kindData = data; }

private:
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> m_anchor;
    QMap<QString, int> m_modelCounts;
    ZynSystemObject* m_systemObject = nullptr;
    std::vector<ZynLoudSpeakerElement> m_elements;
    ZynArrayKindData* m_kindData = nullptr;
};
