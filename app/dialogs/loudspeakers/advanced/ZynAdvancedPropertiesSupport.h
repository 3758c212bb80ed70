// Small helpers shared by the advanced properties panel's source files: the
// dimension rows of each object type, the active project, guarded slot
// bodies and the warning facade.
#pragma once

#include "model/scene/ZynObjectTypes.h"

#include <QList>
#include <QString>

class ZynPrimitiveProperties;
class ZynProject;

namespace ZynAdvancedPropertiesSupport {

// One dimension row of a type: row number 1 to 4, its label, the record
// field it shows and the properties tab's field that mirrors it.
struct DimensionRow
{
    int row;
    const char* label;
    float (ZynPrimitiveProperties::*get)() const;
    void (ZynPrimitiveProperties::*set)(float);
    const char* tabField;
};

// The rows of cuboid, cylinder, rectangle, half octagon, trapezoid and
// ellipse; empty for every other type.
QList<DimensionRow> DimensionRowsOf(int type);
// The picture of `objectImage` for those types; empty otherwise.
QString ImageOf(int type);

ZynProject* ActiveProject();
// Factor from metres to the current distance unit.
double MetresToDisplay();
void ShowWarning(const QString& text);

} // namespace ZynAdvancedPropertiesSupport
