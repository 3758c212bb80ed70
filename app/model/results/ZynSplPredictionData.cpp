/*
 * Keeps the meshed surface results of a prediction together with four lists of display entries,
 * one list per view, and changes both. Results are owned here, while the entries share their
 * actors through smart pointers. Removal by layer or owner acts on the entries directly, whereas
 * the general view operations, including the one that clears the views, do nothing without an
 * active project. Label changes also depend on that project's settings, which are read afresh on
 * each call. Switching to relative levels rewrites the stored scalars in place, so switching back
 * needs the same maximum level.
 */
#include "model/results/ZynSplPredictionData.h"

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynPredictionConstants.h"

#include <vtkDoubleArray.h>
#include <vtkIntArray.h>
#include <vtkPointData.h>
#include <vtkProperty.h>
#include <vtkStringArray.h>

#include <algorithm>

namespace {

// May be null. It is looked up on each call rather than stored, so opening or closing a project
// takes effect at once.
ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// Drops the entries of a layer (RemoveByLayer) or of an owner (RemoveByOwner).
void RemoveMatching(QList<ZynPressureMapViewEntry>& entries, int operation, const QString& layerName,
    const QString& ownerGuid)
{
    // Every operation other than RemoveByLayer is matched by owner here, so callers must pass one
    // of the two removal operations. The remaining entries keep their order.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                      [&](const ZynPressureMapViewEntry& entry) {
                          return operation == ZynSplPredictionData::RemoveByLayer
                              ? entry.layerName == layerName
                              : entry.ownerGuid == ownerGuid;
                      }),
        entries.end());
}

} // namespace

ZynSplPredictionData::ZynSplPredictionData()
{
    // Four planes with three values each, stored flat: the values of plane p, counted from 0,
    // start at index 3 * p.
    for (int value = 0; value < 12; ++value) {
        m_groundPlanePositions.append(0.0);
        m_groundPlaneRotations.append(0.0);
    }
    for (int plane = 1; plane <= 4; ++plane)
        m_groundPlaneNames.append(QStringLiteral("Ground Plane %1").arg(plane));
}

ZynSplPredictionData::~ZynSplPredictionData() = default;

// Labels need both application mode 0 and the display flag; a missing project or missing settings
// counts as no labels.
bool ZynSplPredictionData::ProjectShowsLevelLabels()
{
    const ZynProject* project = ActiveProject();
    if (!project || !project->GetSettings())
        return false;
    const ZynProjectSettings* settings = project->GetSettings();
    return settings->applicationMode == 0 && settings->showSplValues;
}

// The surface results always go. The view entries are cleared through the project check, so
// without an active project they stay.
void ZynSplPredictionData::ClearResults()
{
    m_surfaceResults.clear();
    ClearViewActors();
}

void ZynSplPredictionData::ClearViewActors()
{
    ApplyToAllViewEntries(RemoveAll, QString(), false, QString());
}

// Null is dropped here, which lets the loops over the results dereference each element without a
// check.
void ZynSplPredictionData::AddSurfaceResult(std::unique_ptr<ZynSplSurfaceResult> result)
{
    if (result)
        m_surfaceResults.push_back(std::move(result));
}

// The pointer is borrowed. Adding further results does not move the object, but removing or
// clearing its result destroys it. An index out of range gives null.
ZynSplSurfaceResult* ZynSplPredictionData::GetSurfaceResult(int index) const
{
    if (index < 0 || index >= GetSurfaceResultCount())
        return nullptr;
    return m_surfaceResults[static_cast<std::size_t>(index)].get();
}

// Leaves the view entries alone; RemoveResultsByName handles both, while the removal by id below
// includes the entries itself.
void ZynSplPredictionData::RemoveSurfaceResultsByName(const QString& layerName)
{
    m_surfaceResults.erase(std::remove_if(m_surfaceResults.begin(), m_surfaceResults.end(),
                               [&](const auto& result) { return result->layerName == layerName; }),
        m_surfaceResults.end());
}

void ZynSplPredictionData::RemoveSurfaceResultsById(const QString& ownerGuid)
{
    m_surfaceResults.erase(std::remove_if(m_surfaceResults.begin(), m_surfaceResults.end(),
                               [&](const auto& result) { return result->ownerGuid == ownerGuid; }),
        m_surfaceResults.end());
    RemoveViewEntries(RemoveByOwner, QString(), ownerGuid);
}

void ZynSplPredictionData::RemoveResultsByName(const QString& layerName)
{
    RemoveViewEntries(RemoveByLayer, layerName, QString());
    RemoveSurfaceResultsByName(layerName);
}

// Works without an active project, unlike ApplyToAllViewEntries with the same operation.
void ZynSplPredictionData::RemoveViewEntries(
    int operation, const QString& layerName, const QString& ownerGuid)
{
    for (QList<ZynPressureMapViewEntry>& entries : m_viewEntries)
        RemoveMatching(entries, operation, layerName, ownerGuid);
}

// Each call extends all four lists by one. As long as the four entries share layer and owner,
// removals keep the lists aligned and one index means the same surface in every view.
void ZynSplPredictionData::AddViewActors(const ZynPressureMapViewEntry& view1,
    const ZynPressureMapViewEntry& view2, const ZynPressureMapViewEntry& view3,
    const ZynPressureMapViewEntry& view4)
{
    m_viewEntries[0].append(view1);
    m_viewEntries[1].append(view2);
    m_viewEntries[2].append(view3);
    m_viewEntries[3].append(view4);
}

// Views count from 1; any other number gives an empty list. The list is a copy, but its entries
// point to the same actors, so a visibility change made through it is seen here too.
QList<ZynPressureMapViewEntry> ZynSplPredictionData::GetViewActors(int view) const
{
    return view >= 1 && view <= 4 ? m_viewEntries[view - 1] : QList<ZynPressureMapViewEntry>();
}

void ZynSplPredictionData::ApplyToViewEntries(QList<ZynPressureMapViewEntry>& entries, int operation,
    const QString& layerName, bool flag, const QString& ownerGuid) const
{
    // Applies to the removals as well as to the visibility changes.
    if (!ActiveProject())
        return;
    switch (operation) {
    case RemoveAll:
        entries.clear();
        break;
    case RemoveByLayer:
    case RemoveByOwner:
        RemoveMatching(entries, operation, layerName, ownerGuid);
        break;
    // When the project shows no labels, even a request to hide them is ignored and the label items
    // keep their state.
    case ShowLabels:
        if (ProjectShowsLevelLabels())
            for (const ZynPressureMapViewEntry& entry : entries)
                if (entry.labelItem)
                    entry.labelItem->SetVisibility(flag);
        break;
    case ShowActors:
        for (const ZynPressureMapViewEntry& entry : entries)
            if (entry.actor)
                entry.actor->SetVisibility(flag);
        break;
    default:
        break;
    }
}

void ZynSplPredictionData::ApplyToAllViewEntries(
    int operation, const QString& layerName, bool flag, const QString& ownerGuid)
{
    for (QList<ZynPressureMapViewEntry>& entries : m_viewEntries)
        ApplyToViewEntries(entries, operation, layerName, flag, ownerGuid);
}

// Shifts the levels in place: with a maximum of 112.5, 80.25 becomes -32.25, and the call with
// false brings it back. Two calls with true in a row would subtract the maximum twice.
void ZynSplPredictionData::ApplyRelativeSpl(bool subtract)
{
    const double shift = subtract ? -m_maxSpl : m_maxSpl;
    for (const auto& result : m_surfaceResults) {
        vtkPolyData* polyData = result->polyData;
        if (!polyData || polyData->GetNumberOfPoints() < 1)
            continue;
        // Gives null for scalars that are absent or not double, and the result is then skipped.
        vtkDoubleArray* scalars = vtkDoubleArray::SafeDownCast(polyData->GetPointData()->GetScalars());
        if (!scalars)
            continue;
        // The pass stores the labels and their sizes beside the scalars.
        vtkPointData* pointData = polyData->GetPointData();
        vtkStringArray* labels = vtkStringArray::SafeDownCast(pointData->GetAbstractArray("labels"));
        vtkIntArray* sizes = vtkIntArray::SafeDownCast(pointData->GetAbstractArray("sizes"));
        const vtkIdType count = scalars->GetNumberOfTuples();
        for (vtkIdType point = 0; point < count; ++point) {
            const double level = scalars->GetValue(point);
            // The marker is never shifted, so it still compares equal on the way back; its label
            // and size stay as they are.
            if (level == kNoPredictedLevel)
                continue;
            const double value = level + shift;
            scalars->SetValue(point, value);
            // A precision of -1 means Qt's default of six significant digits. The label is
            // rounded, but the scalar keeps full precision, so the way back does not suffer.
            const QString label = QStringLiteral("%1").arg(value, 0, 'g', -1);
            if (labels && point < labels->GetNumberOfValues())
                labels->SetValue(point, label.toStdString());
            // The size is the label's length in characters, 6 for "-32.25", so it has to change
            // with the label.
            if (sizes && point < sizes->GetNumberOfValues())
                sizes->SetValue(point, label.length());
        }
        // SetValue does not update the modification time; without these calls VTK would go on
        // drawing the old values.
        scalars->Modified();
        if (labels)
            labels->Modified();
        if (sizes)
            sizes->Modified();
    }
}

// Goes through the actors of the first view alone, but hides the labels in all four.
void ZynSplPredictionData::SetResultsSurfaceRepresentation()
{
    for (const ZynPressureMapViewEntry& entry : m_viewEntries[0])
        if (entry.actor)
            entry.actor->GetProperty()->SetRepresentationToSurface();
    if (ProjectShowsLevelLabels())
        ApplyToAllViewEntries(ShowLabels, QString(), false, QString());
}

void ZynSplPredictionData::SetResultsWireframeRepresentation(bool showLabels)
{
    for (const ZynPressureMapViewEntry& entry : m_viewEntries[0])
        if (entry.actor)
            entry.actor->GetProperty()->SetRepresentationToWireframe();
    // With showLabels false the labels are left as they are, not hidden.
    if (showLabels && ProjectShowsLevelLabels())
        ApplyToAllViewEntries(ShowLabels, QString(), true, QString());
}

void ZynSplPredictionData::SetScaleRange(double minimum, double maximum)
{
    m_scaleMinimum = minimum;
    m_scaleMaximum = maximum;
}

// The three lists describe the same planes and are emptied together; a refill has to add one name,
// three position values and three rotation values per plane.
void ZynSplPredictionData::ClearGroundPlanes()
{
    m_groundPlaneNames.clear();
    m_groundPlanePositions.clear();
    m_groundPlaneRotations.clear();
}
