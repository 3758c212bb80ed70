// Product families that the array builders and link rules treat specially,
// recognised by exact, case-sensitive product names.
#pragma once

#include <QString>

namespace ZynProductFamilies {
// The eleven rearward grids and frames.
bool IsRearwardFrame(const QString& name);
// Every "310-SUBRA" variant of flown and stacked arrays.
bool Is310Subra(const QString& name);
bool IsRearFacing310Subra(const QString& name);
bool IsMiddleSlotFront310(const QString& name);
bool IsCaddoForward310(const QString& name);
} // namespace ZynProductFamilies
