/*
 * Holds the members of the record that need the full types of its owned array copies, shape and
 * extrusion parameters.
 */
#include "model/project/ZynObjectPropertiesRecord.h"

#include "model/scene/ZynExtrudeModifierProperties.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"

#include <TopoDS_Shape.hxx>

ZynObjectPropertiesRecord::ZynObjectPropertiesRecord() = default;

// Defined here because destroying the unique_ptr members needs complete types, which the header
// only forward declares.
ZynObjectPropertiesRecord::~ZynObjectPropertiesRecord() = default;

void ZynObjectPropertiesRecord::SetArrayCopy(ArrayCopy slot, std::unique_ptr<ZynSystemLoudSpeakerArray> copy)
{
    // With a slot out of range the copy is freed on return.
    if (slot >= 0 && slot < ArrayCopyCount)
        arrayCopies[size_t(slot)] = std::move(copy);
}

// The lowest filled slot wins; the record keeps ownership.
ZynSystemLoudSpeakerArray* ZynObjectPropertiesRecord::GetAnyArrayCopy() const
{
    for (const auto& copy : arrayCopies) {
        if (copy)
            return copy.get();
    }
    return nullptr;
}
