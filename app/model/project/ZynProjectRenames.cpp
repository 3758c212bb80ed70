/*
 * Moves a renamed system, microphone or group to its new key, first in the array map of its kind,
 * then in the map of scene objects. Either map may lack the old name; the result tells whether at
 * least one entry moved.
 */
#include "model/project/ZynProject.h"

#include "model/scene/ZynObject.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"

bool ZynProject::MoveInventoryNameKeys(int inventoryKind, const QString& oldName, const QString& newName)
{
    if (oldName == newName)
        return false;
    bool moved = false;
    if (inventoryKind >= 1 && inventoryKind <= 7) {
        QMap<QString, ZynSystemLoudSpeakerArray*>& arrays = m_arrays[size_t(inventoryKind - 1)];
        if (arrays.count(oldName) == 1) {
            ZynSystemLoudSpeakerArray* array = arrays.take(oldName);
            // The stored files and the gradient look-up use the anchor's name.
            if (array && array->GetAnchor())
                array->GetAnchor()->SetName(newName);
            arrays.insert(newName, array);
            moved = true;
        }
    }
    QMap<QString, ZynObject*>* objects = nullptr;
    // Kind 3, for example, uses m_arrays[2] and the loudspeaker map. Kinds 10, 11 and 0 have no
    // array map, and kinds outside these move nothing.
    if ((inventoryKind >= 1 && inventoryKind <= 7) || inventoryKind == 10)
        objects = &m_groupedLoudspeakers;
    else if (inventoryKind == 11 || inventoryKind == 0)
        objects = &m_groupedMicrophones;
    if (objects && objects->contains(oldName)) {
        objects->insert(newName, objects->take(oldName));
        moved = true;
    }
    return moved;
}
