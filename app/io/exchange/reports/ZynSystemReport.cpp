/*
 * Collects the values of a loudspeaker system into a ZynSystemReportData and passes them on to be
 * written as HTML. Gather does the collecting; each Build function that takes an object calls it
 * on a local record of its own and returns an empty string when it fails. BuildDocument puts the
 * style head, the title block and the systems' pages together in that order. Nothing is kept
 * between calls, so a changed unit or project shows up the next time a function is called.
 */
#include "io/exchange/reports/ZynSystemReport.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynUnitManager.h"
#include "io/exchange/reports/ZynSystemReportHtml.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/rigging/ZynRigConstraints.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/rigging/ZynRiggingCalculator.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"

#include <QDate>

#include <vtkTransform.h>

namespace ZynSystemReport {

namespace {

QString CurrentDate()
{
    return QDate::currentDate().toString(Qt::TextDate);
}

// Null for a null object and for anything that is not a group, which BuildDocument takes as
// "report the object by itself".
ZynObjectAssembly* AsGroup(ZynObject* object)
{
    if (!object || object->GetObjectType() != ZYN_SYSTEM_GROUP_OBJECT)
        return nullptr;
    return dynamic_cast<ZynObjectAssembly*>(object);
}

} // namespace

void ToDisplay(const double metres[3], vtkTransform* group, double distanceFactor, double out[3])
{
    // Works on a copy because the input is const and the transform writes its result over the
    // point it reads.
    double point[3] = { metres[0], metres[1], metres[2] };
    if (group)
        group->TransformPoint(point, point);
    // Scaling has to come last because the group's placement is in metres. With x = 2, a group
    // moved by 1 and a factor of 3.28 the result is 3 * 3.28 = 9.84; scaling first would give
    // 7.56.
    for (int k = 0; k < 3; ++k)
        out[k] = point[k] * distanceFactor;
}

QVector<QPair<QString, QString>> ListRows(const ZynProject* project)
{
    QVector<QPair<QString, QString>> rows;
    if (!project)
        return rows;
    const QMap<QString, ZynObject*>& objects = project->GetLoudspeakerObjects();
    for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
        ZynObject* object = it.value();
        if (!object || object->IsGrouped())
            continue;
        // An object without a layer is left out just like one on a hidden layer.
        if (!object->GetLayer() || !object->GetLayer()->IsVisible())
            continue;
        // A system without an array keeps this type and is still listed.
        ZYN_INVENTORY_TYPE type = ZYN_INVENTORY_NONE;
        if (object->GetObjectType() == ZYN_SYSTEM_OBJECT) {
            auto* system = dynamic_cast<ZynSystemObject*>(object);
            ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
            if (array)
                type = array->GetInventoryType();
        } else if (object->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT) {
            type = ZYN_INVENTORY_GROUPED_LOUDSPEAKERS;
        }
        rows.append({ object->GetName(), ZynCommonUtils::stringForType(type) });
    }
    return rows;
}

bool Gather(ZynObject* object, ZynObjectAssembly* group, ZynSystemReportData& data)
{
    auto* system = object && object->GetObjectType() == ZYN_SYSTEM_OBJECT
        ? dynamic_cast<ZynSystemObject*>(object)
        : nullptr;
    // Returns before `data` is touched, so after a false result the caller's record still holds
    // what it held before.
    if (!system)
        return false;
    // Clears the record first: elements are appended below, and fields that a kind does not fill
    // must not keep values of an earlier system.
    data = ZynSystemReportData();
    data.name = system->GetName();
    data.groupName = group ? group->GetName() : QString();
    data.kind = system->GetSubType();
    data.notes = system->GetNotes();

    // Factors and unit names are taken from the same current units, so the numbers match the
    // labels printed beside them.
    const int distanceUnit = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
    const int weightUnit = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_WEIGHT);
    const double distanceFactor = ZynUnitManager::GetUnitFactor(ZYN_METERS, distanceUnit, ZYN_UNIT_DISTANCE);
    const double weightFactor = ZynUnitManager::GetUnitFactor(ZYN_KILOGRAMS, weightUnit, ZYN_UNIT_WEIGHT);
    data.distanceUnit = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false);
    data.weightUnit = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_WEIGHT, false);
    vtkTransform* groupTransform = group ? group->GetTransform() : nullptr;

    ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
    // Without an array or an anchor the angles stay 0, the reference point stays empty and the
    // reference index stays -1.
    const ZynSystemLoudSpeakerAnchor* anchor = array ? array->GetAnchor() : nullptr;
    if (anchor) {
        data.roll = anchor->GetRoll();
        data.tilt = anchor->GetTilt();
        data.toe = anchor->GetToe();
        data.referencePoint = ZynCommonUtils::referencePointName(ZynAnchorPoints(anchor->GetAnchorPoint()));
        data.referenceIndex = anchor->GetReferenceIndex();
    }

    // Kind 4 is reported by a single position, the other kinds by a rear and a front point. The
    // fields of the branch not taken stay 0, and PositionAndWeightTable chooses between them by
    // the same test.
    if (data.kind == 4) {
        double position[3];
        system->GetPosition(position);
        ToDisplay(position, groupTransform, distanceFactor, data.position);
    } else {
        double rear[3], front[3];
        system->GetAnchorPointOffset(14, rear);
        system->GetAnchorPointOffset(0, front);
        ToDisplay(rear, groupTransform, distanceFactor, data.rearPoint);
        ToDisplay(front, groupTransform, distanceFactor, data.frontPoint);
    }

    if (array) {
        ZynRiggingCalculator calculator;
        double height = 0.0, width = 0.0, depth = 0.0, base = 0.0, weight = 0.0;
        calculator.GetRiggingTableData(*array, data.kind, height, width, depth, base, weight);
        data.height = height;
        data.width = width;
        data.depth = depth;
        data.distanceToBase = base;
        data.totalWeight = weight * weightFactor;
        // Loads are computed for the kinds whose loads PositionAndWeightTable prints; the two
        // conditions have to change together. Of the values this call returns, only the two loads
        // are kept.
        if (data.kind == 0 || data.kind == 1 || data.kind == 5) {
            double cog[3] = { 0.0, 0.0, 0.0 };
            int status = 0;
            double rearLoad = 0.0, frontLoad = 0.0;
            calculator.CalculateArrayElements(
                data.name, data.kind, cog[0], cog[1], cog[2], status, rearLoad, frontLoad, false, false);
            data.rearLoad = rearLoad * weightFactor;
            data.frontLoad = frontLoad * weightFactor;
        }
        for (const ZynLoudSpeakerElement& element : array->GetElements()) {
            ZynSystemReportElement entry;
            entry.model = element.GetModel();
            entry.splayAngle = element.GetSplayAngle();
            entry.processorName = element.GetProcessorName();
            entry.outputChannel = element.GetOutputChannelName();
            // The registry may have no entry for a model. Such an element still gets a row, but it
            // does not count as a loudspeaker and so gets no ID.
            const ZynRigConstraints* rig = ZynRigConstraintsRegistry::GetRigConstraints(entry.model);
            entry.loudspeaker = rig && !rig->IsGrid();
            data.elements.append(entry);
        }
    }
    return true;
}

QString BuildTitleBlock(const ZynProject* project)
{
    if (!project)
        return QString();
    const ZynProjectPropertiesRecord* properties = project->GetProperties();
    // "Unnamed" stands in only for a missing properties record; an empty title is printed empty.
    const QString title = properties ? properties->projectTitle : QStringLiteral("Unnamed");
    return ZynSystemReportHtml::TitleBlock(title, project->GetFilePath(), CurrentDate());
}

QString BuildReportHtml(ZynObject* object, ZynObjectAssembly* group)
{
    ZynSystemReportData data;
    return Gather(object, group, data) ? ZynSystemReportHtml::SystemPages(data) : QString();
}

QString BuildSystemNameTable(ZynObject* object, ZynObjectAssembly* group)
{
    ZynSystemReportData data;
    return Gather(object, group, data) ? ZynSystemReportHtml::SystemNameTable(data) : QString();
}

QString BuildPositionAndWeightTable(ZynObject* object, ZynObjectAssembly* group)
{
    ZynSystemReportData data;
    return Gather(object, group, data) ? ZynSystemReportHtml::PositionAndWeightTable(data) : QString();
}

// No group is passed, since this table uses neither the group's name nor any position; the same
// holds for the patch table.
QString BuildArrayElementsTable(ZynObject* object)
{
    ZynSystemReportData data;
    return Gather(object, nullptr, data) ? ZynSystemReportHtml::ArrayElementsTable(data) : QString();
}

QString BuildProcessingPatchTable(ZynObject* object)
{
    ZynSystemReportData data;
    return Gather(object, nullptr, data) ? ZynSystemReportHtml::ProcessingPatchTable(data) : QString();
}

// Layer visibility is tested in ListRows only; a name passed in here is reported whatever its
// layer.
QString BuildDocument(const ZynProject* project, const QStringList& checkedNames)
{
    QString html = ZynSystemReportHtml::StyleHead();
    if (!project)
        return html;
    html += BuildTitleBlock(project);
    const QMap<QString, ZynObject*>& objects = project->GetLoudspeakerObjects();
    for (const QString& name : checkedNames) {
        // QMap::value gives a null pointer for an unknown name.
        ZynObject* object = objects.value(name);
        if (!object)
            continue;
        if (ZynObjectAssembly* group = AsGroup(object)) {
            // Members are built with their group so that their points go through its transform and
            // its name is printed. A member that is not a loudspeaker system adds an empty string.
            for (ZynObject* member : group->GetMembers())
                html += BuildReportHtml(member, group);
        } else {
            html += BuildReportHtml(object, nullptr);
        }
    }
    return html;
}

} // namespace ZynSystemReport
