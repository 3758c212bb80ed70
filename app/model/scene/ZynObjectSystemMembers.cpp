// Loudspeaker-system members of the scene object: element transforms, element
// and source positions, centre-line colouring, the beam centre line and the
// single steps of the automatic splay.
#include "model/scene/ZynObject.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSpeakerPhysicalData.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"

#include <vtkCellArray.h>
#include <vtkMapper.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>

#include <cmath>
#include <limits>

namespace {

// Can be null; callers test the result unless an earlier check has already proved a project.
ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// True when the element model is a rigging frame. A model without rigging
// constraints (unknown to the registry) counts as a loudspeaker.
bool isFrameModel(const QString& model)
{
    const ZynRigConstraints* rules = ZynRigConstraintsRegistry::GetRigConstraints(model);
    return rules && rules->IsGrid();
}

// The fourth coordinate is 1 so that the matrix's translation takes part. The out array needs room
// for four values even where a caller reads three.
void transformHomogeneous(vtkTransform* transform, const double in[3], double out[4])
{
    const double p[4] = { in[0], in[1], in[2], 1.0 };
    transform->GetMatrix()->MultiplyPoint(p, out);
}

} // namespace

// The centres are in each element's own frame. Positions are not refreshed here, so
// UpdateElementPositions has to run afterwards.
void ZynObject::SetElementCentres(const QList<CentrePoint>& centres)
{
    const GeometryLock lock = LockGeometry();
    if (&centres != &m_elementCentres)
        m_elementCentres = centres;
}

// Builds extra · m_transform · placement. The passed transform must be in VTK's default
// pre-multiply mode, so that a point goes through the placement first and extra last. Absolute
// placements leave m_transform out, as it would otherwise act twice. A bad position leaves the
// passed transform as it was.
void ZynObject::GetElementTransform(int position, vtkTransform* transform, vtkTransform* extra)
{
    if (!transform || position < 0 || position >= m_elementPlacements.size())
        return;
    transform->Identity();
    if (extra)
        transform->Concatenate(extra);
    if (!m_elementTransformsAbsolute)
        transform->Concatenate(m_transform);
    // VTK links concatenated transforms instead of copying their matrices, so the result follows
    // later changes to the placement until Identity clears it.
    transform->Concatenate(m_elementPlacements.at(position).transform);
    transform->Update();
}

// Same product as GetElementTransform, but the placement is found by its stored elementIndex,
// which can differ from its place in the list. Without a match the element part is missing from
// the result.
void ZynObject::GetElementTransformByIndex(int index, vtkTransform* transform, vtkTransform* extra)
{
    if (!transform || index > m_elementPlacements.size())
        return;
    transform->Identity();
    if (extra)
        transform->Concatenate(extra);
    if (!m_elementTransformsAbsolute)
        transform->Concatenate(m_transform);
    for (const ZynElementPlacement& placement : m_elementPlacements) {
        if (placement.elementIndex == index) {
            transform->Concatenate(placement.transform);
            break;
        }
    }
    transform->Update();
}

// Fills the positions that the source position getters read. A given transform replaces
// m_transform, except with absolute placements or sub types 2 and 3, whose indexed variant takes
// no transform.
void ZynObject::UpdateElementPositions(vtkTransform* transform)
{
    const GeometryLock lock = LockGeometry();
    // Cleared before the checks below, so an object without centres ends with no positions instead
    // of old ones.
    m_elementPositions.clear();
    const int kind = GetSubType();
    if (kind == 2 || kind == 3) {
        // Takes the geometry lock again on the same thread, so the lock has to be re-entrant.
        UpdateIndexedElementPositions();
        return;
    }
    if (m_elementCentres.isEmpty())
        return;
    // Placements and centres are paired by list position and any surplus is dropped: 5 placements
    // with 4 centres give 4 positions.
    const int count = std::min(int(m_elementPlacements.size()), int(m_elementCentres.size()));
    for (int i = 0; i < count; ++i) {
        vtkNew<vtkTransform> matrix;
        if (!m_elementTransformsAbsolute)
            matrix->Concatenate(transform ? transform : m_transform.Get());
        matrix->Concatenate(m_elementPlacements.at(i).transform);
        matrix->Update();
        const CentrePoint& centre = m_elementCentres.at(i);
        const double in[4] = { centre[0], centre[1], centre[2], 1.0 };
        double out[4];
        matrix->GetMatrix()->MultiplyPoint(in, out);
        m_elementPositions.append(QVector3D(float(out[0]), float(out[1]), float(out[2])));
    }
}

// A position's slot is the placement's elementIndex, not its order in the list: indices 2, 0, 1
// fill slots 2, 0 and 1, each from the centre of the same index.
void ZynObject::UpdateIndexedElementPositions()
{
    const GeometryLock lock = LockGeometry();
    if (m_elementCentres.isEmpty())
        return;
    m_elementPositions.clear();
    // Zero entries first, so that slots can be written in any order. A slot that no valid index
    // reaches stays at the origin.
    for (int i = 0; i < m_elementPlacements.size(); ++i)
        m_elementPositions.append(QVector3D(0, 0, 0));
    for (const ZynElementPlacement& placement : m_elementPlacements) {
        const int index = placement.elementIndex;
        if (index < 0 || index >= m_elementCentres.size() || index >= m_elementPositions.size())
            continue;
        vtkNew<vtkTransform> matrix;
        if (!m_elementTransformsAbsolute)
            matrix->Concatenate(m_transform);
        matrix->Concatenate(placement.transform);
        matrix->Update();
        const CentrePoint& centre = m_elementCentres.at(index);
        const double in[4] = { centre[0], centre[1], centre[2], 1.0 };
        double out[4];
        matrix->GetMatrix()->MultiplyPoint(in, out);
        m_elementPositions[index] = QVector3D(float(out[0]), float(out[1]), float(out[2]));
    }
}

namespace {

// Patched elements of the object's array in the map of `kind` of `project`;
// `firstOnly` takes position 0 for every element, `skipFrames` leaves rigging
// frames out. An element without a position adds none: callers compare the
// count with the elements they take.
QList<QVector3D> sourcePositions(const ZynProject* project, const QString& name,
    const QList<QVector3D>& positions, int kind, bool firstOnly, bool skipFrames)
{
    QList<QVector3D> sources;
    if (!project)
        return sources;
    ZynSystemLoudSpeakerArray* array = project->GetArrayMap(kind).value(name);
    if (!array)
        return sources;
    const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
    for (int i = 0; i < int(elements.size()); ++i) {
        const ZynLoudSpeakerElement& element = elements[size_t(i)];
        if (!ZynCommonUtils::isValidProcessorAndChannel(
                element.GetProcessorName(), element.GetOutputChannelName()))
            continue;
        if (skipFrames && isFrameModel(element.GetModel()))
            continue;
        // The element's own index picks the position, so skipped elements do not shift later ones:
        // with a frame at 0, patched elements at 1 and 3 and an unpatched one at 2, positions 1
        // and 3 are returned. With firstOnly, three patched elements give position 0 three times.
        const int at = firstOnly ? 0 : i;
        if (at < positions.size())
            sources.append(positions.at(at));
    }
    return sources;
}

} // namespace

// Reads the positions as last computed, so UpdateElementPositions must have run after the latest
// move. Position i has to belong to array element i, counting the frames that are left out of the
// result.
QList<QVector3D> ZynObject::GetFlownSourcePositions(const ZynProject* project)
{
    return sourcePositions(project, GetName(), m_elementPositions, ZYN_INVENTORY_FLOWN_ARRAY, false, true);
}

QList<QVector3D> ZynObject::GetIndividualSourcePositions(const ZynProject* project)
{
    return sourcePositions(
        project, GetName(), m_elementPositions, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, true, false);
}

QList<QVector3D> ZynObject::GetVeskSourcePositions(const ZynProject* project)
{
    return sourcePositions(project, GetName(), m_elementPositions, ZYN_INVENTORY_COLUMN_ARRAY, true, false);
}

QList<QVector3D> ZynObject::GetGradientSourcePositions(const ZynProject* project)
{
    return sourcePositions(project, GetName(), m_elementPositions, ZYN_INVENTORY_GRADIENT_ARRAY, false, true);
}

QList<QVector3D> ZynObject::GetGroundStackedSourcePositions(const ZynProject* project)
{
    return sourcePositions(
        project, GetName(), m_elementPositions, ZYN_INVENTORY_GROUND_STACKED_ARRAY, false, true);
}

QList<QVector3D> ZynObject::GetPointSourceSourcePositions(const ZynProject* project)
{
    return sourcePositions(
        project, GetName(), m_elementPositions, ZYN_INVENTORY_POINT_SOURCE_ARRAY, false, true);
}

QList<QVector3D> ZynObject::GetNPointSourceSourcePositions(const ZynProject* project)
{
    return sourcePositions(
        project, GetName(), m_elementPositions, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, false, true);
}

// Grey 0.8 serves when the object colour is not wanted. Otherwise the actor's current colour is
// used, or m_colour while there is no actor. Objects that are not system objects are left
// untouched.
void ZynObject::ApplyCentreLineColouring(bool useObjectColour)
{
    double colour[3] = { 0.8, 0.8, 0.8 };
    if (useObjectColour) {
        if (vtkActor* actor = GetActor())
            actor->GetProperty()->GetColor(colour);
        else {
            colour[0] = m_colour.GetRed();
            colour[1] = m_colour.GetGreen();
            colour[2] = m_colour.GetBlue();
        }
    }
    const auto paint = [&colour](const QList<vtkSmartPointer<vtkActor>>& actors) {
        if (!actors.isEmpty() && actors.first())
            actors.first()->GetProperty()->SetColor(colour);
    };
    const auto* system = dynamic_cast<const ZynSystemObject*>(this);
    if (!system)
        return;
    paint(system->GetCenterLineActors());
    // A column's beam 1 and beam 2 centre lines.
    if (GetSubType() == 4 && system->IsVeskLoudSpeaker()) {
        paint(system->GetColumnCenterLineActors());
        paint(system->GetColumnProcessorLineActors());
    }
}

void ZynObject::ApplyCentreLineColouring()
{
    if (ZynProject* project = activeProject())
        ApplyCentreLineColouring(project->GetSettings()->showCentreLineColour);
}

namespace {

// Both the length of a line that hits nothing and the reach of the hit test in the two centre-line
// methods using it. GetBeamCentreLine writes 200.0 itself and has to be changed along with this.
constexpr double CentreLineLength = 200.0;

// P1 = T · front point and the unit direction from T · rear point to P1.
void centreLineAxis(vtkTransform* t, const ZynElementPlacement& placement, double p1[3], double d[3])
{
    double front[4], rear[4];
    transformHomogeneous(t, placement.frontPoint, front);
    transformHomogeneous(t, placement.rearPoint, rear);
    for (int k = 0; k < 3; ++k) {
        p1[k] = front[k];
        d[k] = front[k] - rear[k];
    }
    // Front and rear points that coincide leave d a zero vector, and the line shrinks to p1.
    vtkMath::Normalize(d);
}

// The end of the line from p1 along d: the nearest solid face the test line
// from `testStart` to `testEnd` hits, else 200 m.
void centreLineEnd(const ZynProject* project, const double p1[3], const double d[3],
    const double testStart[3], const double testEnd[3], double end[3], QString& face, QString& object)
{
    double length = CentreLineLength;
    double distance = 0.0;
    if (project && project->GetNearestIntersection(testStart, testEnd, distance, face, &object)) {
        // The distance is measured from the test start but laid off from p1, so both lines must
        // have the same scale. A hit at 12.5 gives end = p1 + 12.5 · d.
        length = distance;
    } else {
        face.clear();
        object.clear();
    }
    for (int k = 0; k < 3; ++k)
        end[k] = p1[k] + length * d[k];
}

} // namespace

// Rebuilds the line geometry and returns one text per placement. Each line runs from the element's
// front point, away from its rear point, to the nearest face or to 200 m. If the lines are
// switched off, or there is no project or placement, the list is empty and line data and actors
// stay as they were.
QStringList ZynObject::UpdateCenteralLines(QStringList* surfaceHits)
{
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> UpdateCenteralLines"));
    log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Speaker Name  ") + GetName());
    QStringList entries;
    if (surfaceHits)
        surfaceHits->clear();
    ZynProject* project = activeProject();
    auto* system = dynamic_cast<ZynSystemObject*>(this);
    if (!project || !project->GetSettings()->centreLinesVisible || m_elementPlacements.isEmpty()) {
        log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- UpdateCenteralLines"));
        return entries;
    }

    // Individual loudspeakers and columns turn the axis by the model's
    // centre-line rotation; without physical data it is left out.
    vtkSmartPointer<vtkTransform> modelRotation;
    if (GetSubType() == ZynSystemObject::Individual && system && system->GetLoudSpeakerArray()
        && m_arrayElements && m_arrayElements->GetElementCount() > 0) {
        ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
        ZynSpeakerDataStore::ReadGuard guard(store);
        if (const ZynSpeakerPhysicalData* data = store->GetPhysicalData(m_arrayElements->GetElementName(0))) {
            modelRotation = vtkSmartPointer<vtkTransform>::New();
            // Post-multiply makes the turns act in the order X, Y, Z about fixed axes; the default
            // mode would reverse that order.
            modelRotation->PostMultiply();
            modelRotation->RotateX(data->CL_XYZ[0]);
            modelRotation->RotateY(data->CL_XYZ[1]);
            modelRotation->RotateZ(data->CL_XYZ[2]);
        }
    }

    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> lines;
    {
        const GeometryLock lock = LockGeometry();
        for (int i = 0; i < m_elementPlacements.size(); ++i) {
            const ZynElementPlacement& placement = m_elementPlacements[i];
            // Inserted before any skip, which keeps entry i and hit i matched to placement i.
            // Frames and elements without a centre line keep the empty text.
            entries.insert(i, QString());
            if (surfaceHits)
                surfaceHits->insert(i, QString());
            if (placement.isFrame)
                continue;
            if (!placement.elementCentreLine) {
                // An empty cell holds the place, so cell n still belongs to the nth element that
                // is not a frame.
                lines->InsertNextCell(0);
                continue;
            }
            vtkNew<vtkTransform> t;
            // A copy of the matrix, so that the model rotation added next does not change the
            // placement. The rotation acts on the front and rear points before the placement does.
            t->SetMatrix(placement.transform->GetMatrix());
            if (modelRotation)
                t->Concatenate(modelRotation);
            double p1[3], d[3], far[3];
            centreLineAxis(t, placement, p1, d);
            for (int k = 0; k < 3; ++k)
                far[k] = p1[k] + CentreLineLength * d[k];
            // Faces are tested in scene coordinates, so the ends go through m_transform unless the
            // placements already include it. The drawn points stay untransformed, because the
            // actors' user transform moves them.
            double testStart[3] = { p1[0], p1[1], p1[2] }, testEnd[3] = { far[0], far[1], far[2] };
            if (!m_elementTransformsAbsolute) {
                m_transform->TransformPoint(p1, testStart);
                m_transform->TransformPoint(far, testEnd);
            }
            double end[3];
            QString face, object;
            centreLineEnd(project, p1, d, testStart, testEnd, end, face, object);
            // For an object named Left, a hit on Floor gives "Left - Floor". A miss gives "Left -
            // " here but an empty text in surfaceHits.
            entries[i] = GetName() + QStringLiteral(" - ") + face;
            if (surfaceHits && !face.isEmpty())
                (*surfaceHits)[i] = object + QStringLiteral(" - ") + face;
            const vtkIdType ids[2] = { points->InsertNextPoint(p1), points->InsertNextPoint(end) };
            lines->InsertNextCell(2, ids);
        }
        if (system) {
            vtkPolyData* data = system->GetCenterLineData();
            // Points and cells are replaced together under the lock, since the ids in the cells
            // fit just the points built with them.
            data->SetPoints(points);
            data->SetLines(lines);
            data->Modified();
        }
    }

    // A column's line from the code above is hidden, and CalculateBeamSpread runs for it after the
    // colours are set.
    const bool column = GetSubType() == ZynSystemObject::Individual && system && system->IsVeskLoudSpeaker();
    if (system && !system->GetCenterLineActors().isEmpty()) {
        ApplyCentreLineColouring(project->GetSettings()->showCentreLineColour);
        const bool visible
            = m_elementPlacements.first().anchorCentreLine && system->AreCenterLinesSwitchedOn() && !column;
        for (const auto& actor : system->GetCenterLineActors()) {
            // A copy of m_transform as it is now, so the lines follow a moved object after another
            // call. Absolute placements get the identity, as their points already lie in the
            // scene.
            vtkNew<vtkTransform> user;
            if (!m_elementTransformsAbsolute)
                user->DeepCopy(m_transform);
            actor->SetUserTransform(user);
            actor->SetVisibility(visible);
            // Dashed; drawn so in vector exports (the OpenGL2 view draws it solid).
            actor->GetProperty()->SetLineStipplePattern(0xCCCC);
            if (vtkMapper* mapper = actor->GetMapper()) {
                mapper->Modified();
                if (vtkDataObject* input = mapper->GetInputDataObject(0, 0))
                    input->Modified();
            }
            actor->Modified();
        }
    }
    if (column) {
        ApplyCentreLineColouring(project->GetSettings()->showCentreLineColour);
        CalculateBeamSpread(GetName());
    }
    log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- UpdateCenteralLines"));
    return entries;
}

// Gives one element's line without touching the stored line data. The ends go to the hit test
// without m_transform, so the array elements' transform has to lead into the scene already. On
// failure it logs an error and leaves start and end unchanged.
bool ZynObject::GetCentreLineEnds(int index, double start[3], double end[3])
{
    if (index < 0 || index >= m_elementPlacements.size() || !m_arrayElements) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Data of center line with index %1 of %2 does not exist")
                .arg(index)
                .arg(GetName()));
        return false;
    }
    vtkNew<vtkTransform> t;
    m_arrayElements->GetElementTransform(t, 3, index);
    double p1[3], d[3], far[3];
    centreLineAxis(t, m_elementPlacements[index], p1, d);
    for (int k = 0; k < 3; ++k)
        far[k] = p1[k] + CentreLineLength * d[k];
    QString face, object;
    double ends[3];
    centreLineEnd(activeProject(), p1, d, p1, far, ends, face, object);
    for (int k = 0; k < 3; ++k) {
        start[k] = p1[k];
        end[k] = ends[k];
    }
    return true;
}

void ZynObject::RebuildCentreLines()
{
    UpdateCenteralLines();
    UpdateElementPositions();
}

// Each placement with a centre line overwrites the outputs, so the last one determines the result;
// with none they keep the caller's values. The start and end points are in the object's frame.
void ZynObject::GetBeamCentreLine(double start[4], double end[4], double point[4])
{
    for (const ZynElementPlacement& placement : m_elementPlacements) {
        if (!placement.elementCentreLine || !m_arrayElements || m_arrayElements->GetElementCount() == 0)
            continue;
        vtkNew<vtkTransform> t;
        t->Concatenate(placement.transform);
        t->Update();
        double p1[4], p2[4];
        transformHomogeneous(t, placement.frontPoint, p1);
        transformHomogeneous(t, placement.rearPoint, p2);
        double d[3] = { p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2] };
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (length > 0.0) {
            for (double& v : d)
                v /= length;
        }
        for (int k = 0; k < 3; ++k) {
            start[k] = p1[k];
            end[k] = p1[k] + 200.0 * d[k];
        }
        start[3] = end[3] = 1.0;
        double lineStart[3] = { 0, 0, 0 }, lineEnd[3] = { 0, 0, 0 };
        GetCentreLineEnds(0, lineStart, lineEnd);
        transformHomogeneous(t, lineStart, point);

        ZynProject* project = activeProject();
        if (!project)
            continue;
        // The hit test runs on copies in the scene, while end is shortened in the object's frame
        // by the distance found. That needs an m_transform that keeps lengths.
        double worldStart[4], worldEnd[4];
        transformHomogeneous(m_transform, start, worldStart);
        transformHomogeneous(m_transform, end, worldEnd);
        double distance = std::numeric_limits<double>::max();
        QString hit;
        if (project->GetNearestIntersection(worldStart, worldEnd, distance, hit)) {
            for (int k = 0; k < 3; ++k)
                end[k] = p1[k] + distance * d[k];
        }
    }
}

// Looks among the flown arrays by the object's name; a name not found there gives false.
bool ZynObject::IsAnchoredAtRear()
{
    ZynProject* project = activeProject();
    if (!project)
        return false;
    ZynSystemLoudSpeakerArray* array = project->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value(GetName());
    return array && array->GetAnchor()
        && array->GetAnchor()->GetAnchorPoint() == ZYN_ANCHOR_REAR_OF_LOUDSPEAKER;
}

// Reports how far the reference point, moved back by the first element's depth, lies from the
// anchor in the scene. Both outputs stay zero when the array is not anchored at the rear or
// physical data is missing.
void ZynObject::GetRearAnchorOffset(double offset[3], double& depth)
{
    offset[0] = offset[1] = offset[2] = 0.0;
    depth = 0.0;
    if (!IsAnchoredAtRear() || !m_arrayElements || m_arrayElements->GetElementCount() == 0)
        return;
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    ZynSpeakerDataStore::ReadGuard guard(store);
    const ZynSpeakerPhysicalData* data = store->GetPhysicalData(m_arrayElements->GetElementName(0));
    if (!data)
        return;
    // Negative, because the shift goes toward -x in the object's frame: a Depth of 500 gives -0.5,
    // and a reference x of 0.2 becomes -0.3.
    depth = -0.001 * data->Depth;
    double reference[3];
    GetReferencePosition(reference);
    reference[0] += depth;
    double world[4];
    transformHomogeneous(m_transform, reference, world);
    // Needs no null checks: IsAnchoredAtRear returned true, which takes a project, an array of
    // this name and an anchor.
    const ZynSystemLoudSpeakerAnchor* anchor
        = activeProject()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value(GetName())->GetAnchor();
    offset[0] = world[0] - anchor->GetX();
    offset[1] = world[1] - anchor->GetY();
    offset[2] = world[2] - anchor->GetZ();
}

// The fourth result is dropped without dividing by it, which suits matrices whose last row is 0 0
// 0 1. The temporary lets out and point be the same array.
void ZynObject::TransformPoint(vtkMatrix4x4* matrix, const double point[3], double out[3])
{
    const double in[4] = { point[0], point[1], point[2], 1.0 };
    double result[4];
    matrix->MultiplyPoint(in, result);
    out[0] = result[0];
    out[1] = result[1];
    out[2] = result[2];
}

// Needs a unit normal. Here t is the signed distance from the plane, and the return value is point
// z minus out z. Origin 0, normal (0.6, 0, 0.8) and point (0, 0, 5) give t = 4, out = (-2.4, 0,
// 1.8) and the result 3.2.
double ZynObject::ProjectPointOntoPlane(
    const double origin[3], const double normal[3], const double point[3], double out[3])
{
    const double t = (point[0] - origin[0]) * normal[0] + (point[1] - origin[1]) * normal[1]
        + (point[2] - origin[2]) * normal[2];
    for (int k = 0; k < 3; ++k)
        out[k] = point[k] - t * normal[k];
    return t * normal[2];
}

// Solves a·x + b·y + c = 0 with d·x + e·y + f = 0. The lines x = 2 (1, 0, -2) and y = 3 (0, 1, -3)
// give g = -1 and the point (2, 3).
bool ZynObject::IntersectLines2D(float a, float b, float c, float d, float e, float f, float out[2])
{
    // Zero for parallel or identical lines. Nearly parallel ones can overflow the division, which
    // the finite check catches before out is written.
    const float g = b * d - a * e;
    if (g == 0.0f)
        return false;
    const float x = (c * e - b * f) / g;
    const float y = (a * f - c * d) / g;
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    out[0] = x;
    out[1] = y;
    return true;
}

// Expects allowed in descending order, as each entry is the upper end of a step and the next its
// lower end. With 10, 5, 0 the value 7 gives 5 in both modes; 7.5 gives 5 with takeLower and
// otherwise 10, because a tie goes up. An empty list leaves out unchanged.
void ZynObject::SnapToAllowedAngle(double value, const QList<double>& allowed, double& out, bool takeLower)
{
    if (allowed.isEmpty())
        return;
    for (int i = 0; i + 1 < allowed.size(); ++i) {
        const double upper = allowed.at(i);
        const double lower = allowed.at(i + 1);
        if (lower <= value && value <= upper) {
            if (takeLower)
                out = lower;
            else
                out = (value - lower < upper - value) ? lower : upper;
            return;
        }
    }
    out = allowed.last();
}
