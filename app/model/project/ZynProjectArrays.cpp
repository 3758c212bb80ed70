// Polar and rectangular arrays of the one picked object: each copy is made,
// placed, tested against the model-space limits and kept or discarded; the
// kept ones are recorded as one Paste action.
#include "model/project/ZynProject.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynSceneObservers.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <cmath>
#include <cstdlib>

namespace {

void warn(const char* text, const QString& title = QString())
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, QString::fromLatin1(text), title, -1);
}

constexpr double kDegree = 3.14159265358979323846 / 180.0;

bool isGroupType(int type)
{
    return type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT;
}

} // namespace

// What the two array operations share: the source, the run's flags, the
// kept copies' records and face states.
struct ZynProject::ArrayRun
{
    ZynObject* source = nullptr;
    ZynLayer* sourceLayer = nullptr;
    bool hiddenSource = false;
    bool insertPage = false;
    bool warned = false;
    // The two face flags gather over the kept copies, so that EndArrayRun does each matching
    // update once instead of once per copy.
    bool predictionFace = false;
    bool nonThroughFace = false;
    std::vector<ZynObjectPropertiesRecord*> operands;
};

// Checks the request before anything is changed and returns null when it must not go on: no single
// pick, an unknown id or too many elements. The count includes the source, so 100 passes and gives
// at most 99 copies, while 101 stops with limitText. A system object with its state flag set is
// held to 50.
ZynObject* ZynProject::BeginArrayRun(ArrayRun& run, int count, bool insertPage, const char* limitText)
{
    if (m_pickedObjectIds.size() != 1)
        return nullptr;
    ZynObject* source = GetObject(m_pickedObjectIds.first());
    if (!source)
        return nullptr;
    const bool loudspeaker = source->GetObjectType() == ZYN_SYSTEM_OBJECT && source->GetStateFlag();
    if (loudspeaker && count > 50) {
        warn("Maximum of 50 Loudspeakers allowed in Array operation");
        return nullptr;
    }
    if (count > 100) {
        warn(limitText);
        return nullptr;
    }
    run.source = source;
    run.sourceLayer = source->GetLayer();
    run.hiddenSource = run.sourceLayer && !run.sourceLayer->IsVisible();
    run.insertPage = insertPage;
    if (insertPage && m_actionExecution)
        m_actionExecution->CreateOperandFromObject(source, run.operands, false);
    return source;
}

// Returns a copy that still has to be placed, or null when copying fails or a group copy can't be
// rebuilt. In the second case the copy is already deleted here, so the caller only has to skip to
// the next one.
ZynObject* ZynProject::MakeArrayCopy(ArrayRun& run)
{
    if (run.insertPage && run.hiddenSource && !m_arrayOperation)
        m_arrayOperation = true;
    ZynObject* copy = CreateObjectCopy(run.source, 0);
    if (!copy)
        return nullptr;
    copy->SetPickable(false);
    if (isGroupType(copy->GetObjectType())) {
        ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
        if (!RegroupAssembly(copy)) {
            DeleteObject(copy, true, true);
            return nullptr;
        }
    }
    return copy;
}

// Expects the caller to have set the copy's target position, as no coordinates are passed here.
// The result of MoveToPropertiesPosition decides: true finalizes the copy and records it, false
// discards it, so a run can end with fewer copies than asked for.
void ZynProject::PlaceArrayCopy(ArrayRun& run, ZynObject* copy, const char* outsideText)
{
    if (run.insertPage && run.hiddenSource)
        RegisterPastedSystem(copy, run.sourceLayer);
    if (copy->MoveToPropertiesPosition(true, false)) {
        FinalizePlacedCopy(copy);
        run.predictionFace = run.predictionFace || copy->HasPredictionFace();
        run.nonThroughFace = run.nonThroughFace || copy->HasNonThroughFace();
        if (m_actionExecution)
            m_actionExecution->CreateOperandFromObject(copy, run.operands, false);
        return;
    }
    if (!run.warned)
        warn(outsideText, QStringLiteral("Object out of bounds"));
    run.warned = true;
    DiscardPlacedCopy(copy);
}

void ZynProject::EndArrayRun(ArrayRun& run)
{
    m_arrayOperation = false;
    if (run.nonThroughFace)
        UpdateAllCenteralLines();
    if (run.predictionFace)
        UpdateAllIntersections();
    if (m_actionExecution && !run.operands.empty())
        m_actionExecution->RecordAction(2, run.operands);
    else
        qDeleteAll(run.operands);
}

// Turns a running position about the centre in the XY plane, one step per copy. With no single
// valid pick it returns without touching result; with too many elements it sets result to false. A
// true result means the run was carried out, not that each copy was kept.
void ZynProject::CreatePolarArray(int count, float angle, float centreX, float centreY, float centreZ,
    bool rotate, bool& result, bool insertPage)
{
    ArrayRun run;
    ZynObject* source = nullptr;
    if (m_pickedObjectIds.size() != 1 || !GetObject(m_pickedObjectIds.first()))
        return;
    source = BeginArrayRun(run, count, insertPage, "Maximum of 100 Geometries allowed in Array operation");
    if (!source || !source->GetProperties()) {
        result = false;
        return;
    }
    // A full turn (or more) spreads the copies over it; an open arc ends on its last copy.
    const int divisor = std::fabs(angle) >= 360.0f ? count : count - 1;
    // With count 4, an angle of 360 gives a divisor of 4 and steps of 90, so the copies stand at
    // 90, 180 and 270 and none lands on the source. An angle of 90 gives a divisor of 3 and copies
    // at 30, 60 and 90. A count of 1 with an open arc has divisor 0, hence the guard.
    const double step = divisor > 0 ? double(angle) / divisor : 0.0;
    const double c = std::cos(step * kDegree);
    const double s = std::sin(step * kDegree);
    const ZynPrimitiveProperties* record = source->GetProperties();
    double p[3] = { record->x, record->y, record->z };
    double r = rotate ? record->rotZ : 0.0;
    const bool group = isGroupType(source->GetObjectType());

    for (int i = 1; i < count; ++i) {
        // A group source is rebuilt before each copy. When fewer than two members are left it is
        // deleted, and source is set to null so that the code after the loop doesn't use it.
        if (group && !RegroupAssembly(source)) {
            DeleteObject(source, true, true);
            source = nullptr;
            break;
        }
        ZynObject* copy = MakeArrayCopy(run);
        if (!copy)
            continue;
        // Both offsets are taken before p changes, because the new y needs the old x. For a centre
        // at 0, 0 and a step of 90, a point at 2, 0 moves to 0, 2.
        const double dx = p[0] - centreX;
        const double dy = p[1] - centreY;
        p[0] = centreX + c * dx - s * dy;
        p[1] = centreY + s * dx + c * dy;
        ZynPrimitiveProperties* placed = copy->GetProperties();
        if (placed) {
            // The source's values are copied first, as they would otherwise overwrite the new
            // position and rotation.
            placed->CopyValues(*source->GetProperties());
            placed->SetX(float(p[0]));
            placed->SetY(float(p[1]));
            placed->SetZ(float(p[2]));
            if (rotate) {
                r += step;
                placed->SetRotationZ(float(r));
            }
        }
        PlaceArrayCopy(run, copy, "Objects outside of the Model View Axis Limits will not be created");
    }
    // The turn is about an axis parallel to Z, so each copy keeps the source's z and the centre's
    // z has no effect.
    Q_UNUSED(centreZ);
    if (source) {
        if (auto* drawing = dynamic_cast<ZynFreeDraw*>(source))
            ZynObjectPropertiesMapper::GetInstance()->EmitUpdateFreeDrawPoints(
                drawing->GetFreeDrawPoints(), false);
        else if (source->GetObjectType() != ZYN_SYSTEM_OBJECT)
            ZynObjectPropertiesMapper::GetInstance()->NotifyPropertiesUpdated(source->GetProperties(), false);
    }
    result = true;
    EndArrayRun(run);
}

// Steps through the grid with x fastest, then y, then z, and leaves out the first cell, where the
// source stands. Counts of 3, 2 and 1 make 6 elements and therefore 5 copies.
void ZynProject::CreateRectangleArray(int countX, int countY, int countZ, float spacingX, float spacingY,
    float spacingZ, bool& result, bool insertPage)
{
    if (m_pickedObjectIds.size() != 1 || !GetObject(m_pickedObjectIds.first()))
        return;
    // A negative count runs in the negative direction.
    // Each count is capped just above the largest limit before multiplying, so
    // no product can wrap round under the limits; with a zero count nothing is made.
    auto magnitude = [](int count) { return int(std::min<qint64>(std::llabs(qint64(count)), 101)); };
    int counts[3] = { magnitude(countX), magnitude(countY), magnitude(countZ) };
    // A count of -3 with a spacing of 2 becomes 3 elements with a spacing of -2, at offsets 0, -2
    // and -4 before the unit factor.
    const double spacing[3] = { countX < 0 ? -spacingX : spacingX, countY < 0 ? -spacingY : spacingY,
        countZ < 0 ? -spacingZ : spacingZ };
    const int total = counts[0] * counts[1] * counts[2];
    if (total == 0)
        counts[0] = counts[1] = counts[2] = 0;
    ArrayRun run;
    // False is passed for the insert page so that the source isn't recorded yet; the loop records
    // it at the first cell. With a zero count the loop doesn't run and no record is made.
    ZynObject* source = BeginArrayRun(
        run, total, false, "Maximum of 100 Geometries can be created\n in an Array operation");
    if (!source) {
        result = false;
        return;
    }
    // The source's own record opens the list when the insert page calls.
    run.insertPage = insertPage;
    const bool loudspeaker = source->GetObjectType() == ZYN_SYSTEM_OBJECT && source->GetStateFlag();
    const double f = ZynUnitManager::DisplayToMetres();
    for (int i = 0; i < counts[2]; ++i) {
        for (int j = 0; j < counts[1]; ++j) {
            for (int k = 0; k < counts[0]; ++k) {
                if (i == 0 && j == 0 && k == 0) {
                    if (insertPage && m_actionExecution)
                        m_actionExecution->CreateOperandFromObject(source, run.operands, false);
                    continue;
                }
                double base[3] = { 0.0, 0.0, 0.0 };
                if (loudspeaker) {
                    const ZynPrimitiveProperties* record = source->GetProperties();
                    base[0] = record ? record->x : 0.0;
                    base[1] = record ? record->y : 0.0;
                    base[2] = record ? record->z : 0.0;
                } else {
                    source->GetCenterFromReference(base);
                }
                const float target[3] = { float(base[0] + f * k * spacing[0]),
                    float(base[1] + f * j * spacing[1]), float(base[2] + f * i * spacing[2]) };
                ZynObject* copy = MakeArrayCopy(run);
                if (!copy)
                    continue;
                copy->SetCenterPosition(target[0], target[1], target[2]);
                copy->SetReferencePointId(copy->GetReferencePointId());
                PlaceArrayCopy(
                    run, copy, "Objects outside of the Model View Axis Limits will  not be  created");
            }
        }
    }
    result = true;
    EndArrayRun(run);
}
