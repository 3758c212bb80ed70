/*
 * Answers family questions by comparing a product name with short fixed lists, all through
 * IsOneOf(). A name that is empty or spelled differently belongs to no family, so a renamed
 * product must be changed here too.
 */
#include "model/systems/ZynProductFamilies.h"

namespace ZynProductFamilies {

bool IsOneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

bool IsRearwardFrame(const QString& name)
{
    return IsOneOf(name,
        { "HARL-TAMSIN-Rearward", "HARL-TAMSIN-420 (420 rearward)", "HARL-Sorrel rearward",
            "HARL-VERRO (VERRO rearward)", "HARL-PELTO rearward", "HARL-PELTO (TOVA-310-310 rearward)",
            "HARL-PELTO (310 rearward)", "VRAK-QUILL-Rearward", "VRAK-BRASK-Rearward", "HARL-RUNDEL-Rearward",
            "HARL-VERRO (VERRO rearward) with HARLPX-VERRO" });
}

bool Is310Subra(const QString& name)
{
    // The bare "310-SUBRA" is not in the list and gives false. The capital F in "(CADDO Forward)"
    // belongs to the plain variant and the small f to the middle-slot one; the comparison is
    // case-sensitive, so both spellings must stay.
    return IsOneOf(name,
        { "310-SUBRA front facing", "310-SUBRA front facing (CADDO Forward)", "310-SUBRA rear facing",
            "310-SUBRA front facing, middle slot", "310-SUBRA front facing, middle slot (CADDO forward)",
            "310-SUBRA rear facing, middle slot" });
}

bool IsRearFacing310Subra(const QString& name)
{
    return IsOneOf(name, { "310-SUBRA rear facing", "310-SUBRA rear facing, middle slot" });
}

bool IsRearFacingLargeSubra(const QString& name)
{
    // Names with a suffix, such as "530-SUBRA rear facing (Ground Stack)", do not match.
    return IsOneOf(name, { "530-SUBRA rear facing", "MAXSUBRA rear facing", "970-SUBRA rear facing" });
}

bool IsMiddleSlotFront310(const QString& name)
{
    return IsOneOf(name,
        { "310-SUBRA front facing, middle slot", "310-SUBRA front facing, middle slot (CADDO forward)" });
}

bool IsCaddoForward310(const QString& name)
{
    return IsOneOf(name,
        { "310-SUBRA front facing (CADDO Forward)", "310-SUBRA front facing, middle slot (CADDO forward)" });
}

bool IsPlate(const QString& name)
{
    return IsOneOf(name, { "GROL50-K7", "GROL70-K7" });
}

} // namespace ZynProductFamilies
