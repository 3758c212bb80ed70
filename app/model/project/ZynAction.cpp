/*
 * Keeps the operands of one undoable step and replays the step by choosing an execution call from
 * its type and direction. SetActionData fills the step and takes over the records; a direction has
 * to be set before PerformAction, since a new step has none and most types then do nothing. The
 * replay passes the records on by const reference, so the step still owns them and can be replayed
 * the other way. The description joins a caption, the kind of the objects and the time of the last
 * UpdateTimestamp call. Modifier steps use the derived class, because their replay also needs the
 * number of results.
 */
#include "model/project/ZynAction.h"

#include "common/ZynTrace.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayerOperand.h"
#include "model/project/ZynObjectPropertiesRecord.h"

#include <QDateTime>

#include <algorithm>

namespace {
// Caption of a type; %1 stands for the object-kind text (types 0 to 3).
QString Caption(int type)
{
    // Types without a caption yield an empty string, which GetDescription turns into an empty
    // pair.
    switch (type) {
    case ZYN_ACTION_DELETE:
        return QStringLiteral("Delete %1");
    case ZYN_ACTION_ADD:
        return QStringLiteral("Add %1");
    case ZYN_ACTION_PASTE:
        return QStringLiteral("Paste %1");
    case ZYN_ACTION_TRANSFORM:
        return QStringLiteral("Transform %1");
    case ZYN_ACTION_MODIFY_OBJECT:
        return QStringLiteral("Modify object");
    case ZYN_ACTION_PREDICTION_SURFACE:
        return QStringLiteral("Modify prediction surface");
    case ZYN_ACTION_CHANGE_LAYER:
        return QStringLiteral("Change object layer");
    case ZYN_ACTION_ADD_LAYER:
        return QStringLiteral("Add layer");
    case ZYN_ACTION_DELETE_LAYER:
        return QStringLiteral("Delete layer");
    case ZYN_ACTION_LAYER_LOCK:
        return QStringLiteral("Modify layer lock state");
    case ZYN_ACTION_LAYER_VISIBILITY:
        return QStringLiteral("Modify layer visibility");
    case ZYN_ACTION_UNGROUP:
        return QStringLiteral("Ungroup");
    default:
        return QString();
    }
}

// Deletes the records of the first list that the second does not contain, compared by address.
// With old {a, b} and kept {b, c}, only a is deleted.
template <class Records> void DeleteMissing(const Records& old, const Records& kept)
{
    for (auto* record : old)
        if (std::find(kept.begin(), kept.end(), record) == kept.end())
            delete record;
}
} // namespace

ZynAction::ZynAction()
{
    UpdateTimestamp();
}

// Defined here because the header only forward-declares the record types, and deleting them needs
// their full definitions.
ZynAction::~ZynAction()
{
    for (ZynObjectPropertiesRecord* record : m_objectOperands)
        delete record;
    for (ZynLayerOperand* record : m_layerOperands)
        delete record;
}

void ZynAction::SetActionData(
    const int& type, const ObjectOperands& objectOperands, const LayerOperands& layerOperands)
{
    // Records of an earlier call that the new vectors do not keep would be lost.
    DeleteMissing(m_objectOperands, objectOperands);
    DeleteMissing(m_layerOperands, layerOperands);
    // The members are overwritten only after the comparison above, which still needs the old
    // pointers. Passing the same records again is allowed: none is missing, so none is deleted.
    m_type = type;
    m_objectOperands = objectOperands;
    m_layerOperands = layerOperands;
}

// Returns what the chosen execution call reports. A missing execution, a type without a case or a
// direction that a case does not handle leaves the result false.
bool ZynAction::PerformAction(ZynActionExecution* execution)
{
    ZynLogDebug(QStringLiteral("Action based on action operator... Method ZynAction::PerformAction Start"));
    if (!HasOperands())
        return false;

    bool result = false;
    if (execution) {
        const bool undo = m_direction == ZYN_ACTION_UNDO;
        const bool redo = m_direction == ZYN_ACTION_REDO;
        const ObjectOperands& objects = m_objectOperands;
        switch (m_type) {
        case ZYN_ACTION_DELETE:
            if (undo)
                result = execution->CreateObjectsFromOperandList(objects);
            else if (redo)
                result = execution->UndoPastedObjectsFromList(objects);
            break;
        case ZYN_ACTION_ADD:
        case ZYN_ACTION_PASTE:
            // Adding and pasting share the redo branch but are undone by different calls, and only
            // undoing an addition updates the last size.
            if (undo && m_type == ZYN_ACTION_PASTE) {
                result = execution->UndoPastedObjectsFromList(objects);
            } else if (undo) {
                // The size update runs before the deletion here and after the creation on redo, so
                // in both directions the objects exist when it is called.
                execution->UpdateLastSizeFromObjects(objects);
                result = execution->DeleteObjectsFromOperandList(objects);
            } else if (redo) {
                result = execution->CreateObjectsFromOperandList(objects);
                execution->UpdateLastSizeFromOperands(objects);
            }
            break;
        case ZYN_ACTION_TRANSFORM:
            // No direction is passed or tested: the same call serves undo and redo.
            result = execution->ApplyTransformFromOperandList(objects);
            break;
        case ZYN_ACTION_PREDICTION_SURFACE:
            // The undo flag alone cannot express "no direction", because false means redo to the
            // callee. The test keeps such a step from being replayed as a redo.
            if (undo || redo)
                result = execution->ApplyPredictionSurfaceFromOperandList(objects, undo);
            break;
        case ZYN_ACTION_CHANGE_LAYER:
            if (undo || redo)
                result = execution->ChangeObjectLayerFromOperandList(objects, undo);
            break;
        case ZYN_ACTION_LAYER_LOCK:
            // The flag selects the state to apply: true for the lock, false for the visibility in
            // the case below.
            result = execution->ApplyLayerStatesFromOperandList(m_layerOperands, true);
            break;
        case ZYN_ACTION_LAYER_VISIBILITY:
            result = execution->ApplyLayerStatesFromOperandList(m_layerOperands, false);
            break;
        case ZYN_ACTION_UNGROUP:
            if (undo)
                result = execution->CreateObjectsFromOperandList(objects);
            else if (redo)
                result = execution->DeleteObjectsFromOperandList(objects);
            break;
        default:
            // 4 needs a modifier action; 7, 8, 11, 12 and 14 are never executed.
            break;
        }
    }
    ZynLogDebug(QStringLiteral("Method ZynAction::PerformAction End"));
    return result;
}

void ZynAction::UpdateTimestamp()
{
    m_timestamp = QDateTime::currentDateTime().toString(Qt::TextDate);
}

QPair<QString, QString> ZynAction::GetDescription() const
{
    const QString caption = Caption(m_type);
    if (caption.isEmpty())
        return {};
    // Relies on types 0 to 3 being consecutive and being the ones whose captions contain %1. One
    // loudspeaker with type 3 gives "Transform Loudspeaker".
    if (m_type >= ZYN_ACTION_DELETE && m_type <= ZYN_ACTION_TRANSFORM)
        return { caption.arg(GetObjectKindText()), m_timestamp };
    return { caption, m_timestamp };
}

// Counts the records by kind and names a kind only when it accounts for every record. Two
// microphones and one geometry make three records, no counter reaches 3, and the text is
// "Objects". A null record is in the total but in no counter, so it also leads to the general
// word.
QString ZynAction::GetObjectKindText() const
{
    const size_t count = m_objectOperands.size();
    size_t groups = 0, loudSpeakers = 0, microphones = 0, geometries = 0;
    for (const ZynObjectPropertiesRecord* record : m_objectOperands) {
        if (!record)
            continue;
        const int type = record->objectType;
        if (type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT)
            ++groups;
        else if (type == ZYN_SYSTEM_OBJECT)
            ++(record->loudSpeaker ? loudSpeakers : microphones);
        else if (type >= 1 && type <= 28 && type != ZYN_SKP_OBJECT)
            ++geometries;
    }
    const bool one = count == 1;
    if (groups == count)
        return one ? QStringLiteral("Group") : QStringLiteral("Groups");
    if (geometries == count)
        return one ? QStringLiteral("Geometry") : QStringLiteral("Geometries");
    if (microphones == count)
        return one ? QStringLiteral("Microphone") : QStringLiteral("Microphones");
    if (loudSpeakers == count)
        return one ? QStringLiteral("Loudspeaker") : QStringLiteral("Loudspeakers");
    return one ? QStringLiteral("Object") : QStringLiteral("Objects");
}

ZynModifierAction::ZynModifierAction(int resultCount)
    : m_resultCount(resultCount)
{ }

ZynModifierAction::~ZynModifierAction() = default;

bool ZynModifierAction::PerformAction(ZynActionExecution* execution)
{
    ZynLogDebug(
        QStringLiteral("Action based on action operator... Method ZynModifierAction::PerformAction Start"));
    if (!HasOperands())
        return false;

    bool result = false;
    // Any other type is refused here, just as the base class refuses type 4. The result count
    // travels with the operands, so that the callee can tell the leading results from the sources
    // behind them.
    if (execution && GetType() == ZYN_ACTION_MODIFY_OBJECT) {
        if (GetDirection() == ZYN_ACTION_UNDO)
            result = execution->DeleteModifiedObjectsFromOperandList(GetObjectOperands(), m_resultCount);
        else if (GetDirection() == ZYN_ACTION_REDO)
            result = execution->CreateModifiedObjectsFromOperandList(GetObjectOperands(), m_resultCount);
    }
    ZynLogDebug(QStringLiteral("Method ZynModifierAction::PerformAction End"));
    return result;
}
