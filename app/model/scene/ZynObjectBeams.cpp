// Beam display of column loudspeakers: per beam a centre line and two edge
// lines turned by the beam angle and half the beam spread set in the
// column's processor. The lines and their actors belong to the
// loudspeaker-system object; this code draws into them.
#include "model/scene/ZynObject.h"

#include "common/ZynTrace.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSpeakerPhysicalData.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"

#include <vtkCellArray.h>
#include <vtkMapper.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

namespace {

using PointKey = ZynPoint3 ZynSpeakerPhysicalData::*;

// Line indices of ZynSystemObject::GetBeamDisplayData / GetBeamDisplayActors.
enum BeamLine {
    // The values must stay contiguous from 0 to 5, because UpdateBeamSpreadTransformation loops
    // from Beam1Centre to Beam2Edge2.
    Beam1Centre = 0,
    Beam2Centre = 1,
    Beam1Edge1 = 2,
    Beam1Edge2 = 3,
    Beam2Edge1 = 4,
    Beam2Edge2 = 5
};

void showLine(const ZynSystemObject* system, int line, bool shown)
{
    for (const auto& actor : system->GetBeamDisplayActors(line))
        actor->SetVisibility(shown);
}

// `beam` indexes the table directly, so it must be 0 for the first beam or 1 for the second.
void showBeam(const ZynSystemObject* system, int beam, bool shown)
{
    const int lines[2][3]
        = { { Beam1Centre, Beam1Edge1, Beam1Edge2 }, { Beam2Centre, Beam2Edge1, Beam2Edge2 } };
    for (int line : lines[beam])
        showLine(system, line, shown);
}

void markModified(vtkActor* actor)
{
    // An actor may have no mapper yet; the actor itself is marked in either case.
    if (vtkMapper* mapper = actor->GetMapper())
        mapper->Modified();
    actor->Modified();
}

} // namespace

// Physical-data keys of one drawing: the centre and the two edge points of
// each beam; a null second centre means one beam.
struct ZynObject::BeamLayout
{
    // Pointers to members rather than points, so one static layout serves any speaker: DrawBeams
    // applies them to the physical data it has looked up.
    PointKey centre1, edge11, edge12;
    PointKey centre2, edge21, edge22;
};

// Resets the beam display when the object is a loudspeaker system; for other objects it only logs.
void ZynObject::InitializeBeamObject()
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> InitializeBeamObject"));
    if (auto* system = dynamic_cast<ZynSystemObject*>(this))
        system->ResetBeamDisplay();
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End <- InitializeBeamObject"));
}

// Reads spreads and angles from the named processor, stores them, and passes them to the drawing
// for its device type. If the project, the processor or its beam settings are missing, the stored
// values and the drawn lines stay as they were.
void ZynObject::CalculateBeamSpread(const QString& processorName)
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> CalculateBeamSpread"));
    const ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    const ZynDeviceConfigurationSettings* processor
        = project ? project->GetSignalProcessor(processorName) : nullptr;
    const ZynBeamSettings* beams = processor ? processor->GetBeamSettings() : nullptr;
    if (beams) {
        m_beamSpreadValues[0] = beams->GetBeamSpreads();
        // The angles are appended one by one, so without clearing, those of the previous call
        // would stay in front and be drawn instead.
        m_beamSpreadValues[1].clear();
        // Stored with the sign reversed; DrawBeams reverses it again when it turns the lines.
        for (double angle : beams->GetBeamAngles())
            m_beamSpreadValues[1].append(-angle);
        const QString type = processor->GetDeviceType();
        const int beamType = beams->GetBeamControlType();
        // Any other device type keeps the stored values but draws nothing. This variant takes no
        // beam type, since it has a single layout.
        if (type == QLatin1String("VESK 32")) {
            ZynLog(ZYN_LOG_DEBUG, QStringLiteral("VESK32"));
            UpdateBeamSpreadFor32(m_beamSpreadValues[1], m_beamSpreadValues[0]);
        } else if (type == QLatin1String("VESK 64")) {
            ZynLog(ZYN_LOG_DEBUG, QStringLiteral("VESK64"));
            UpdateBeamSpreadFor64(m_beamSpreadValues[1], m_beamSpreadValues[0], beamType);
        } else if (type == QLatin1String("VESK 96")) {
            ZynLog(ZYN_LOG_DEBUG, QStringLiteral("VESK96"));
            UpdateBeamSpreadFor96(m_beamSpreadValues[1], m_beamSpreadValues[0], beamType);
        }
    }
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- CalculateBeamSpread"));
}

// Builds the placement of one beam line: the turn by `angle` degrees about the y axis, the offset
// to `point`, then the object's own transform.
vtkSmartPointer<vtkTransform> ZynObject::CalculateBeamLineTransformation(
    const double point[3], double angle, const double pivot[3])
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> CalculateBeamLineTransformation"));
    auto transform = vtkSmartPointer<vtkTransform>::New();
    transform->Identity();
    // Concatenated as a transform, not as a matrix, so it stays referenced and later changes of
    // m_transform reach the line.
    transform->Concatenate(m_transform);
    // The offset is scaled down by a thousand, so 250 in the physical data moves the line by 0.25.
    transform->Translate(point[0] * 0.001, point[1] * 0.001, point[2] * 0.001);
    // VTK puts each new step in front of the earlier ones, so points meet these calls from the
    // bottom up: shift by pivot, turn, shift back, then the offset. Reordering the calls changes
    // where the line ends up.
    transform->Translate(-pivot[0], -pivot[1], -pivot[2]);
    transform->RotateWXYZ(angle, 0.0, 1.0, 0.0);
    transform->Translate(pivot[0], pivot[1], pivot[2]);
    transform->Update();
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- CalculateBeamLineTransformation"));
    return transform;
}

void ZynObject::UpdateBeamSpreadTransformation()
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> UpdateBeamSpreadTransformation"));
    if (const auto* system = dynamic_cast<const ZynSystemObject*>(this)) {
        for (int line = Beam1Centre; line <= Beam2Edge2; ++line) {
            for (const auto& actor : system->GetBeamDisplayActors(line)) {
                // Each actor gets a transform of its own. One without a user transform starts from
                // identity.
                vtkNew<vtkTransform> moved;
                if (vtkLinearTransform* user = actor->GetUserTransform())
                    moved->SetMatrix(user->GetMatrix());
                // Passing the matrix copies its present values, so unlike the transforms of
                // CalculateBeamLineTransformation this step does not follow later edits of
                // m_transform.
                moved->Concatenate(m_transform->GetMatrix());
                actor->SetUserTransform(moved);
                actor->Modified();
            }
        }
    }
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- UpdateBeamSpreadTransformation"));
}

void ZynObject::UpdateBeamSpreadFor32(QList<double> angles, QList<double> spreads)
{
    // The entries follow the order of BeamLayout: centre, then the two edges, for each beam. The
    // null second centre makes DrawBeams hide the second beam.
    static const BeamLayout one { &ZynSpeakerPhysicalData::LBC_001, &ZynSpeakerPhysicalData::LBP_001,
        &ZynSpeakerPhysicalData::LBP_002, nullptr, nullptr, nullptr };
    DrawBeams("32", angles, spreads, &one);
}

void ZynObject::UpdateBeamSpreadFor64(QList<double> angles, QList<double> spreads, int beamType)
{
    static const BeamLayout one { &ZynSpeakerPhysicalData::LBC_002, &ZynSpeakerPhysicalData::LBP_001,
        &ZynSpeakerPhysicalData::LBP_003, nullptr, nullptr, nullptr };
    // Both beams use LBP_002 as an edge: the first spans LBP_001 to LBP_002, the second LBP_002 to
    // LBP_003.
    static const BeamLayout two { &ZynSpeakerPhysicalData::LBC_001, &ZynSpeakerPhysicalData::LBP_001,
        &ZynSpeakerPhysicalData::LBP_002, &ZynSpeakerPhysicalData::LBC_003, &ZynSpeakerPhysicalData::LBP_002,
        &ZynSpeakerPhysicalData::LBP_003 };
    // A beam type other than 0 or 1 gives no layout, and DrawBeams then returns without touching
    // the lines.
    DrawBeams("64", angles, spreads, beamType == 0 ? &one : beamType == 1 ? &two : nullptr);
}

void ZynObject::UpdateBeamSpreadFor96(QList<double> angles, QList<double> spreads, int beamType)
{
    static const BeamLayout one { &ZynSpeakerPhysicalData::LBC_003, &ZynSpeakerPhysicalData::LBP_001,
        &ZynSpeakerPhysicalData::LBP_004, nullptr, nullptr, nullptr };
    // The beams again meet at LBP_002, but the second reaches to LBP_004.
    static const BeamLayout two { &ZynSpeakerPhysicalData::LBC_001, &ZynSpeakerPhysicalData::LBP_001,
        &ZynSpeakerPhysicalData::LBP_002, &ZynSpeakerPhysicalData::LBC_003, &ZynSpeakerPhysicalData::LBP_002,
        &ZynSpeakerPhysicalData::LBP_004 };
    DrawBeams("96", angles, spreads, beamType == 0 ? &one : beamType == 1 ? &two : nullptr);
}

// Draws the beams of one layout into the lines owned by the system object. All lines of a beam
// share the same two points; only the actors' user transforms set centre and edges apart.
void ZynObject::DrawBeams(
    const char* variant, const QList<double>& angles, const QList<double>& spreads, const BeamLayout* layout)
{
    const QString name = QStringLiteral("UpdateBeamSpreadFor") + QLatin1String(variant);
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> ") + name);
    const QString endLine = QStringLiteral("End   <- ") + name;
    auto* system = dynamic_cast<ZynSystemObject*>(this);
    if (!layout || !system) {
        ZynLog(ZYN_LOG_DEBUG, endLine);
        return;
    }
    if (m_elementPlacements.isEmpty()) {
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("faceDataList is NULL"));
        return;
    }
    if (!m_arrayElements || m_arrayElements->GetElementCount() == 0) {
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("mathModel is NULL"));
        showBeam(system, 1, false);
        return;
    }
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    // Lives until the function returns, because drawBeam still reads through `data` at the very
    // end.
    const ZynSpeakerDataStore::ReadGuard guard(store);
    // The name of element 0 selects the data for the whole column.
    const ZynSpeakerPhysicalData* data = store->GetPhysicalData(m_arrayElements->GetElementName(0));
    if (!data)
        return;

    // Four values each, of which the point insertion below reads the first three.
    double start[4], end[4], pivot[4];
    GetBeamCentreLine(start, end, pivot);

    // One beam's centre line and its two edges (copies of the centre line).
    const auto drawBeam = [&](int centreLine, int edge1, int edge2, PointKey centre, PointKey e1, PointKey e2,
                              double angle, double spread) {
        vtkPolyData* line = system->GetBeamDisplayData(centreLine);
        // New points and cells replace the old ones, so repeated drawing does not pile up
        // segments.
        vtkNew<vtkPoints> points;
        vtkNew<vtkCellArray> cells;
        const vtkIdType ids[2] = { points->InsertNextPoint(start), points->InsertNextPoint(end) };
        cells->InsertNextCell(2, ids);
        line->SetPoints(points);
        line->SetLines(cells);
        line->Modified();
        for (const auto& actor : system->GetBeamDisplayActors(centreLine)) {
            actor->SetUserTransform(CalculateBeamLineTransformation((data->*centre).data(), -angle, pivot));
            markModified(actor);
        }
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("beamCenterLine Transformation updated"));
        const int edges[2] = { edge1, edge2 };
        const PointKey keys[2] = { e1, e2 };
        // A processor angle of 5 arrives as -5. With a spread of 10 the centre turns by 5 and the
        // edges by 5 - 5 = 0 and 5 + 5 = 10.
        const double turns[2] = { -angle - spread / 2.0, spread / 2.0 - angle };
        for (int k = 0; k < 2; ++k) {
            ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Edges number %1").arg(k));
            if (!system->GetBeamDisplayActors(centreLine).isEmpty())
                ZynLog(ZYN_LOG_GENERAL, QStringLiteral("beamCenterLine1Actor Not NULL"));
            vtkPolyData* edge = system->GetBeamDisplayData(edges[k]);
            edge->Initialize();
            // A deep copy gives the edge its own points, independent of the centre line. The line
            // must therefore be filled before the edges are made.
            edge->DeepCopy(line);
            edge->Modified();
            for (const auto& actor : system->GetBeamDisplayActors(edges[k])) {
                actor->SetUserTransform(
                    CalculateBeamLineTransformation((data->*keys[k]).data(), turns[k], pivot));
                markModified(actor);
            }
            ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Edge %1 Transformation updated").arg(k + 1));
        }
    };

    // A beam without its angle or spread hides its three lines.
    if (angles.isEmpty() || spreads.isEmpty())
        showBeam(system, 0, false);
    else
        drawBeam(Beam1Centre, Beam1Edge1, Beam1Edge2, layout->centre1, layout->edge11, layout->edge12,
            angles.at(0), spreads.at(0));
    // Both lists need a second entry: two angles with one spread count as a single beam. This also
    // guards the at(1) calls below.
    const bool second = layout->centre2 && angles.size() > 1 && spreads.size() > 1;
    // Runs in either case, so the second beam left from an earlier two-beam drawing disappears
    // when the layout has only one.
    showBeam(system, 1, second);
    if (second)
        drawBeam(Beam2Centre, Beam2Edge1, Beam2Edge2, layout->centre2, layout->edge21, layout->edge22,
            angles.at(1), spreads.at(1));
    ZynLog(ZYN_LOG_DEBUG, endLine);
}
