// The history of modifier operations kept by a modified object: one entry per
// union, intersection, subtraction or extrusion that produced it, with what
// its operands were at the time. Plain values; copying copies every entry.
#pragma once

#include "model/scene/ZynExtrudeModifierProperties.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <QList>

#include <array>
#include <cstdint>
#include <optional>

// One operand of a modifier operation.
struct ZynModifierOperandProperties
{
    // A copy of the operand's current record, with its object type.
    ZynPrimitiveProperties properties;
    std::array<double, 3> referencePosition { 0.0, 0.0, 0.0 };
    std::int64_t refPointId = -1;
    // A free draw's points (x, y, z each) and closed flag.
    std::optional<QList<double>> freeDrawPoints;
    std::optional<bool> isClosed;
};

// Modifier kinds of a history entry.
enum ZYN_MODIFIER_TYPE : std::int32_t {
    ZYN_MODIFIER_UNION = 0,
    ZYN_MODIFIER_INTERSECTION = 1,
    ZYN_MODIFIER_SUBTRACTION = 2,
    ZYN_MODIFIER_EXTRUSION = 3,
    ZYN_MODIFIER_OFFSET = 4,
    ZYN_MODIFIER_UNFILLED = 5 // an entry that no operation filled
};

struct ZynModifiedObjectParameters
{
    std::int32_t modifierType = ZYN_MODIFIER_UNFILLED;
    // The base object of a subtraction, the profile object of an extrusion.
    ZynModifierOperandProperties firstObjectProperties;
    // Boolean operations only.
    std::optional<ZynModifierOperandProperties> secondObjectProperties;
    // Extrusions only.
    std::optional<ZynExtrudeModifierProperties> extrusionParameters;

    // A copy of the record, or none for null.
    void SetExtrusionParameters(const ZynExtrudeModifierProperties* parameters)
    {
        if (parameters)
            extrusionParameters = *parameters;
        else
            extrusionParameters.reset();
    }
};
