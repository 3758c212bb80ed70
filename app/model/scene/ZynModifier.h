// Modifiers: replace picked scene objects of a project by a new object made
// with OpenCASCADE (union, intersection and subtraction of two solids, the
// extrusion of a flat object) or add an offset copy of one object. Refusals
// are result codes; the main window turns them into messages.
//
// A subtraction is made in two steps: the check (kind 2, result 1) keeps the
// two operands' GUIDs, and the click on the object to subtract completes it;
// both operands are looked up again then. GUI thread only. OpenCASCADE throws
// on degenerate input (a zero-length sweep, a profile of no area): each
// operation catches Standard_Failure and std::exception, logs them, removes
// any object it had already made and gives NoNewObject.
#pragma once

#include <QString>
#include <QStringList>

class TopoDS_Shape;
class ZynExtrudeModifierProperties;
class ZynLayer;
class ZynModifiedObject;
class ZynObject;
class ZynProject;
class vtkPolyData;

class ZynModifier
{
public:
    enum Result : int {
        Done = 0,
        SubtractionPending = 1, // also: the boolean result gave no polydata
        ProfileNotBuilt = 2, // or the picked group is a multilevel visual aid
        NoProject = 17,
        NothingPicked = 23,
        NotTwoPicked = 24,
        NoNewObject = 25, // a picked or operand object does not exist, or nothing was made
        FlatOperand = 26,
        NoDisplayData = 27,
        GroupOperand = 28,
        NotOneToExtrude = 29,
        NotFlat = 30,
        NotOneToOffset = 31,
        SystemOperand = 32,
        SinglePoint = 34,
        OffsetOutsideLimits = 36,
        ExtrusionOutsideLimits = 38,
        NoIntersection = 39,
        DifferentLayers = 40,
        OrientationReset = 41 // extruded; the picked object was rotated
    };

    // Kind 0 union, 1 intersection, 2 subtraction (only checked: 1) of the two
    // picked objects; keeps the operands for the subtraction.
    int PerformBooleanOperation(ZynProject* project, int kind);
    // The subtraction: `clicked` is cut from the other operand (from the first
    // operand when it is neither).
    int PerformBooleanOperation(ZynProject* project, ZynObject* clicked);
    // Extrudes the one picked flat object with the project's extrusion record.
    int PerformExtrudeOperation(ZynProject* project);
    // Copies the one picked object, moved by the project's offset record.
    int PerformOffsetOperation(ZynProject* project);

    // Appends the history of both operands (modified objects only) and the
    // entry of this operation.
    static void RecordBooleanParameters(
        ZynModifiedObject* result, ZynObject* first, ZynObject* second, int kind);
    // Appends the entry of an extrusion of `picked` with `record`.
    static void RecordExtrudeParameters(
        ZynModifiedObject* result, ZynObject* picked, const ZynExtrudeModifierProperties& record);

    QString GetFirstObjectId() const { return m_firstObjectId; }
    QString GetSecondObjectId() const { return m_secondObjectId; }
    QString GetFirstObjectName() const { return m_firstObjectName; }

private:
    // The operations above, without the exception guard.
    int BooleanOperation(ZynProject* project, int kind);
    int SubtractOperation(ZynProject* project, ZynObject* clicked);
    int ExtrudeOperation(ZynProject* project);
    int OffsetOperation(ZynProject* project);
    // 28, 32, 26 or 40 when the pair may not be combined, else 0.
    static int CheckOperands(ZynObject* first, ZynObject* second, bool systemGroups);
    // Steps 1 to 6 of finishing a boolean result: the new object in `layer`,
    // or null when none could be made.
    static ZynModifiedObject* BuildBooleanResult(ZynProject* project, const TopoDS_Shape& shape,
        vtkPolyData* data, ZynLayer* layer, ZynObject* first, ZynObject* second, int kind);
    // Records the action (the picked ids are the operands), deletes the
    // operands and picks the result.
    static void ReplaceOperands(ZynProject* project, ZynObject* result, const QStringList& operandIds);

    QString m_firstObjectId;
    QString m_secondObjectId;
    QString m_firstObjectName;
};
