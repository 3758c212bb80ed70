/*
 * Builds two plain-text exports: a CSV with one line per loudspeaker array on a visible layer, and
 * a tab-separated table of one measurement trace. Each export first collects its complete text in
 * a QString and passes it once, as UTF-8, to ZynExportSupport::WriteTextFile, so an early return
 * writes nothing. The CSV reads the project it is given, while the trace table reads the active
 * project. The helpers keep both formats regular: quoting and two decimals for the CSV, padded
 * columns for the trace.
 */
#include "io/exchange/reports/ZynExport.h"
#include "io/exchange/reports/ZynExportSupport.h"
#include "io/exchange/reports/ZynTraceExportData.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynUnitManager.h"
#include "measurement/ZynTraceComputations.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectTypes.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"

#include <QFileInfo>

#include <vtkTransform.h>

#include <algorithm>

namespace ZynExport {

namespace {

// A text field of a CSV line; quoted, with its quotes doubled, when it holds
// a comma, a quote or a line break.
QString CsvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Doubled before the outer quotes are added, which must stay single: 6" top becomes "6"" top".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString Fixed2(double value)
{
    // QString::number ignores the locale and uses a point as decimal separator, so the result
    // needs no CsvField.
    return QString::number(value, 'f', 2);
}

// The first group of loudspeaker systems in the map that holds the object.
const ZynObject* GroupOf(const QMap<QString, ZynObject*>& objects, const ZynObject* member)
{
    // QMap iterates in key order, so of several groups holding the object the one with the lowest
    // key is returned.
    for (const ZynObject* object : objects) {
        const auto* group = dynamic_cast<const ZynObjectAssembly*>(object);
        if (group && object->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT && group->ContainsMember(member))
            return object;
    }
    return nullptr;
}

// A point in metres, through the group's placement, in the display unit.
void Place(double point[3], const ZynObject* group, double factor)
{
    // The group's transform works in metres, so it has to come before the scaling. Without a group
    // or transform the point is only scaled.
    if (group && group->GetTransform())
        group->GetTransform()->TransformPoint(point, point);
    for (int i = 0; i < 3; ++i)
        point[i] *= factor;
}

QString Padded(const QString& text)
{
    // 15 is the length of the longest heading, "Phase (degrees)". Longer text is not cut, it only
    // widens its column.
    return text.leftJustified(15, QLatin1Char(' '));
}

QString Padded(double value, int decimals = 6)
{
    return Padded(QString::number(value, 'f', decimals));
}

} // namespace

// Lines follow the key order of the object map. With no system to list, the file still gets its
// heading line.
bool ExportLoudspeakerPositionsCsv(ZynProject* project, const QString& fileName)
{
    if (!project)
        return false;
    // The 16 headings must stay in step with the 16 entries of `fields` below.
    QString out
        = QStringLiteral("Index,Loudspeaker System  Name,Layer Name,X,Y,Z,x(Roll),y(Tilt),z(Pan) ,"
                         "Loudspeaker Model,Loudspeaker Type,Rear X,Rear Y,Rear Z,Reference Point,Units\n");
    const QString units = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, true);
    const double factor = ZynUnitManager::MetresToDisplay();
    const QMap<QString, ZynObject*> objects = project->GetLoudspeakerObjects();
    // Raised only when a line is written, so skipped objects leave no gaps in the numbering.
    int index = 0;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        ZynObject* object = it.value();
        if (!object || object->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT)
            continue;
        auto* system = dynamic_cast<ZynSystemObject*>(object);
        ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
        if (!array || !array->GetAnchor())
            continue;
        const ZynObject* group = GroupOf(objects, object);
        // The object's own layer wins; the group's layer counts only when the object has none.
        // Without either, the system is left out.
        const ZynLayer* layer = object->GetLayer() ? object->GetLayer() : group ? group->GetLayer() : nullptr;
        if (!layer || !layer->IsVisible())
            continue;
        const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();

        double front[3] = { 0.0, 0.0, 0.0 };
        double rear[3] = { 0.0, 0.0, 0.0 };
        QString rearFields[3];
        QString reference;
        const int kind = system->GetSubType();
        // Kind 4 has one position and leaves the rear columns empty. The other kinds take offset 0
        // as front and offset 14 as rear.
        if (kind == 4) {
            system->GetPosition(front);
            reference = ZynCommonUtils::referencePointName(ZynAnchorPoints(anchor->GetAnchorPoint()));
        } else {
            system->GetAnchorPointOffset(0, front);
            system->GetAnchorPointOffset(14, rear);
            Place(rear, group, factor);
            for (int i = 0; i < 3; ++i)
                rearFields[i] = Fixed2(rear[i]);
            // Here the reference is a number, not a point name; kinds other than 2, 3 and 4 leave
            // the column empty.
            if (kind == 2 || kind == 3)
                reference = QString::number(anchor->GetReferenceIndex());
        }
        // Done once for both branches, which leave `front` in metres and without the group's
        // placement.
        Place(front, group, factor);

        const auto& elements = array->GetElements();
        // The angles are the anchor's own values; the group's transform is not applied to them. An
        // array without elements gets an empty model.
        const QStringList fields = { QString::number(++index), CsvField(it.key()),
            CsvField(QString::fromStdString(layer->GetName())), Fixed2(front[0]), Fixed2(front[1]),
            Fixed2(front[2]), Fixed2(anchor->GetRoll()), Fixed2(anchor->GetTilt()), Fixed2(anchor->GetToe()),
            CsvField(elements.empty() ? QString() : elements.front().GetModel()),
            CsvField(ZynCommonUtils::stringForType(ZYN_INVENTORY_TYPE(array->GetInventoryType()))),
            rearFields[0], rearFields[1], rearFields[2], CsvField(reference), CsvField(units) };
        out += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return ZynExportSupport::WriteTextFile(fileName, out.toUtf8());
}

// `reason` is handed only to the file writer, so the earlier returns leave it untouched.
int ExportLiveTraceToText(const QString& fileName, const QString& traceName, QString* reason)
{
    const ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project || fileName.isEmpty())
        return NothingToExport;
    // A missing link anywhere in this chain ends as a null trace and so as TraceNotFound.
    const ZynMeasurementViewerData* data = project->GetMeasurementViewerData();
    const ZynMeasurementViewerSettings* settings = data ? data->GetSettings() : nullptr;
    const ZynMeasurementTrace* trace = settings ? settings->GetTrace(traceName) : nullptr;
    if (!trace)
        return TraceNotFound;
    // A trace the plots show no curve of (its channel deselected, say) holds
    // the response of an earlier prediction: that is not what is shown.
    if (trace->ResultAmplitude().GetY().isEmpty())
        return NothingToExport;

    QVector<float> magnitude, phase, roomMagnitude, roomPhase;
    ComputeTraceCurves(QStringLiteral("No Smoothing"), *trace, magnitude, phase, roomMagnitude, roomPhase);
    if (magnitude.isEmpty())
        return NothingToExport;
    const QVector<float> frequencies = TraceFrequencies(*trace);
    // The peak goes into the heading line and is subtracted from each row: with a peak of 94.5, a
    // point at 88.5 is written as -6.000000.
    const float maximum
        = magnitude.isEmpty() ? 0.0f : *std::max_element(magnitude.cbegin(), magnitude.cend());

    // Cut at the first dot, so "hall.main.txt" gives "hall".
    const QString baseName = QFileInfo(fileName).fileName().section(QLatin1Char('.'), 0, 0);
    QString out = baseName + QStringLiteral("\tSPL\t") + Padded(maximum) + QStringLiteral("\tDelay\t")
        + Padded(trace->GetResultValue()) + QLatin1Char('\n');
    out += Padded(QStringLiteral("Frequency (Hz)")) + QLatin1Char('\t')
        + Padded(QStringLiteral("Magnitude (dB)")) + QLatin1Char('\t')
        + Padded(QStringLiteral("Phase (degrees)")) + QLatin1Char('\t') + Padded(QStringLiteral("Coherence"))
        + QLatin1Char('\n');
    // The shortest list sets the row count, which keeps every index below in range: 512
    // frequencies with 500 phases give 500 rows.
    const int rows
        = std::min({ kTracePoints, int(frequencies.size()), int(magnitude.size()), int(phase.size()) });
    for (int i = 0; i < rows; ++i) {
        // The coherence column is the constant 1.00.
        out += Padded(frequencies[i]) + QLatin1Char('\t') + Padded(magnitude[i] - maximum) + QLatin1Char('\t')
            + Padded(phase[i]) + QLatin1Char('\t') + Padded(1.0, 2) + QLatin1Char('\n');
    }
    return ZynExportSupport::WriteTextFile(fileName, out.toUtf8(), reason) ? Done : WriteFailed;
}

} // namespace ZynExport
