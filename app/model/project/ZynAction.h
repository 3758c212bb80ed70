// One undoable step: its type, the object and layer states it concerns (owned)
// and when it last moved between the undo and redo lists.
#pragma once

#include <QPair>
#include <QString>

#include <vector>

class ZynActionExecution;
struct ZynLayerOperand;
struct ZynObjectPropertiesRecord;

// Action types; 11, 12 and 14 (none) are never executed.
enum ZYN_ACTION_TYPE : int {
    ZYN_ACTION_DELETE = 0,
    ZYN_ACTION_ADD = 1,
    ZYN_ACTION_PASTE = 2,
    ZYN_ACTION_TRANSFORM = 3,
    ZYN_ACTION_MODIFY_OBJECT = 4,
    ZYN_ACTION_PREDICTION_SURFACE = 5,
    ZYN_ACTION_CHANGE_LAYER = 6,
    ZYN_ACTION_ADD_LAYER = 7,
    ZYN_ACTION_DELETE_LAYER = 8,
    ZYN_ACTION_LAYER_LOCK = 9,
    ZYN_ACTION_LAYER_VISIBILITY = 10,
    ZYN_ACTION_UNGROUP = 13,
    ZYN_ACTION_NONE = 14
};

// Directions: 0 undo, 1 redo, 2 none.
enum ZYN_ACTION_DIRECTION : int { ZYN_ACTION_UNDO = 0, ZYN_ACTION_REDO = 1, ZYN_ACTION_NO_DIRECTION = 2 };

class ZynAction
{
public:
    using ObjectOperands = std::vector<ZynObjectPropertiesRecord*>;
    using LayerOperands = std::vector<ZynLayerOperand*>;

    ZynAction();
    virtual ~ZynAction();

    ZynAction(const ZynAction&) = delete;
    ZynAction& operator=(const ZynAction&) = delete;

    // Stores the type and takes ownership of the records both vectors point to.
    void SetActionData(
        const int& type, const ObjectOperands& objectOperands, const LayerOperands& layerOperands);

    // Replays the action in its current direction through `execution`; false when
    // there is nothing to replay, no execution, or the replay failed.
    virtual bool PerformAction(ZynActionExecution* execution);

    void UpdateTimestamp();
    // Caption and timestamp; both empty for a type without caption.
    QPair<QString, QString> GetDescription() const;
    // What the object operands are: "Group(s)", "Geometry/Geometries",
    // "Microphone(s)", "Loudspeaker(s)" or "Object(s)".
    QString GetObjectKindText() const;

    int GetDirection() const { return m_direction; }
    void SetDirection(int direction) { m_direction = direction; }
    int GetType() const { return m_type; }
    const ObjectOperands& GetObjectOperands() const { return m_objectOperands; }
    const LayerOperands& GetLayerOperands() const { return m_layerOperands; }
    QString GetTimestamp() const { return m_timestamp; }

protected:
    bool HasOperands() const { return !m_objectOperands.empty() || !m_layerOperands.empty(); }

private:
    int m_direction = ZYN_ACTION_NO_DIRECTION;
    int m_type = ZYN_ACTION_NONE;
    ObjectOperands m_objectOperands;
    LayerOperands m_layerOperands;
    QString m_timestamp;
};

// Modifier step (type 4): the first `resultCount` object operands are the
// modifier's results, the rest its sources.
class ZynModifierAction : public ZynAction
{
public:
    explicit ZynModifierAction(int resultCount);
    ~ZynModifierAction() override;

    bool PerformAction(ZynActionExecution* execution) override;

    int GetResultCount() const { return m_resultCount; }

private:
    int m_resultCount;
};
