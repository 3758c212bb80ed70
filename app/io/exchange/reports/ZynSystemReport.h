// The loudspeaker system report's document, built from the active project:
// the list of reportable objects, the values of each system and the HTML of
// its pages. No widgets: the dialog renders what these functions return.
#pragma once

#include "io/exchange/reports/ZynSystemReportData.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class vtkTransform;
class ZynObject;
class ZynObjectAssembly;
class ZynProject;

namespace ZynSystemReport {

// A point in metres in the display unit: the group's placement (metres)
// first, then the distance factor.
void ToDisplay(const double metres[3], vtkTransform* group, double distanceFactor, double out[3]);

// One (name, type text) row per loudspeaker system or group of the project
// that is not a group member and lies on a visible layer, in name order.
QVector<QPair<QString, QString>> ListRows(const ZynProject* project);

// The values of one system (with its group, or none); false for anything
// that is not a loudspeaker system.
bool Gather(ZynObject* object, ZynObjectAssembly* group, ZynSystemReportData& data);

// The parts of the report; each is empty when given no loudspeaker system
// (the title block: no project).
QString BuildTitleBlock(const ZynProject* project);
QString BuildReportHtml(ZynObject* object, ZynObjectAssembly* group);
QString BuildSystemNameTable(ZynObject* object, ZynObjectAssembly* group);
QString BuildPositionAndWeightTable(ZynObject* object, ZynObjectAssembly* group);
QString BuildArrayElementsTable(ZynObject* object);
QString BuildProcessingPatchTable(ZynObject* object);

// The whole document: the style head, then with a project the title block
// and the pages of each checked name in the given order; a group gives the
// pages of its members, each with the group. Unknown names are skipped.
QString BuildDocument(const ZynProject* project, const QStringList& checkedNames);

} // namespace ZynSystemReport
