// Product families that the array builders and link rules treat specially,
// recognised by exact, case-sensitive product names.
#pragma once

#include <QString>

#include <initializer_list>

namespace ZynProductFamilies {
// True when name equals one of names exactly.
bool IsOneOf(const QString& name, std::initializer_list<const char*> names);
// The eleven rearward grids and frames.
bool IsRearwardFrame(const QString& name);
// Every "310-SUBRA" variant of flown and stacked arrays.
bool Is310Subra(const QString& name);
bool IsRearFacing310Subra(const QString& name);
// The rear-facing "530-SUBRA", "MAXSUBRA" and "970-SUBRA".
bool IsRearFacingLargeSubra(const QString& name);
bool IsMiddleSlotFront310(const QString& name);
bool IsCaddoForward310(const QString& name);
// The cluster plates "GROL50-K7" and "GROL70-K7".
bool IsPlate(const QString& name);
} // namespace ZynProductFamilies
