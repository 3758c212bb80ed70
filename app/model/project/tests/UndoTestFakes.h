// Fakes of the undo tests: a canvas that records what the views are asked
// to do and which objects they show, and project services that record the
// re-creation and deletion calls (deletion is passed on to the project).
#pragma once

#include "model/project/ZynActionServices.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"
#include "view3d/ZynCanvasManager.h"

#include <QSet>
#include <QStringList>

#include <vtkMatrix4x4.h>
#include <vtkNew.h>

#include <vector>

// Stands in for the canvas and the project services so that an undo test can read afterwards what
// was asked of the views and of object creation. RecordingCanvas turns view calls into strings in
// one list, which keeps their order across different calls, and also drops removed ids from the
// set of shown objects. RecordingServices stores the data of creation calls without creating
// anything, while deletions and withdrawals from meshing are stored and then carried out by the
// base class. A test sets the shown ids, the first view's tool and the creation result itself.
class RecordingCanvas : public ZynCanvasManager
{
public:
    // The fake is the shared canvas instance for exactly its own lifetime. The destructor puts
    // null back, so no later call reaches a destroyed object; two fakes alive at once would
    // overwrite each other's registration.
    RecordingCanvas() { SetInstanceForTesting(this); }
    ~RecordingCanvas() override { SetInstanceForTesting(nullptr); }

    void RemoveObjectsFromViews(const QStringList& ids) override
    {
        // One call gives one entry whatever the number of ids: "a" and "b" are recorded as
        // "remove:a,b", and an empty list as "remove:".
        calls << QStringLiteral("remove:") + ids.join(',');
        for (const QString& id : ids)
            shown.remove(id);
    }
    void UpdateScene(bool, bool, bool) override { calls << QStringLiteral("scene"); }
    // The flag is written as a number, so a call with true reads "clearMaps:1" and one with false
    // "clearMaps:0".
    void ClearPressureMap(bool reset) override { calls << QStringLiteral("clearMaps:%1").arg(reset); }
    void RemovePressureMap(const QString& id) override { calls << QStringLiteral("removeMap:") + id; }
    void RemovePressureMaps(const QStringList& ids) override
    {
        calls << QStringLiteral("removeMaps:") + ids.join(',');
    }
    void RefreshLayerObjects(const QString& layer) override { calls << QStringLiteral("refresh:") + layer; }
    ZynTools GetFirstViewTool() override { return firstViewTool; }
    void SetFirstViewTool(ZynTools tool) override { firstViewTool = tool; }

    // Ids of the objects whose actors the views hold.
    QSet<QString> shown;
    QStringList calls;
    // The active tool of the first view.
    ZynTools firstViewTool = ZYN_TOOL_NONE;
};

// What a creation call received, copied while the operand lives.
struct CreatedOperand
{
    QString id;
    QString name;
    int type = 0;
    double dimensions[3] = { 0.0, 0.0, 0.0 }; // depth, width, height
    double matrix[16] = {};
    QVector<int> prediction, through, reflective;
    QVector<double> offsets;
    bool replaying = false;
};

// The project is not owned and must outlive this object, since creation calls ask it for its
// replay state.
class RecordingServices : public ZynProjectActionServices
{
public:
    explicit RecordingServices(ZynProject* project)
        : ZynProjectActionServices(project)
        , m_project(project)
    { }

    bool CreateObjectsFromProperties(ZynObjectPropertiesRecord& record) override
    {
        CreatedOperand created;
        created.id = record.id;
        created.name = record.name;
        created.type = record.objectType;
        created.dimensions[0] = record.depth;
        created.dimensions[1] = record.width;
        created.dimensions[2] = record.height;
        // A record without a transform leaves the sixteen values at zero, which no valid placement
        // has.
        if (record.transform) {
            const vtkMatrix4x4* m = record.transform->GetMatrix();
            // The matrix is stored row by row: i = 7 reads row 1, column 3, the y translation.
            for (int i = 0; i < 16; ++i)
                created.matrix[i] = m->GetElement(i / 4, i % 4);
        }
        created.prediction = record.facePredictionStates;
        created.through = record.faceThroughStates;
        created.reflective = record.faceReflectiveStates;
        created.offsets = record.facePredictionOffsets;
        // Read during the call, because the replay state may be different again once the undo step
        // has returned.
        created.replaying = m_project->IsReplaying();
        creations.push_back(created);
        return createResult;
    }
    bool CreatePrimitiveFromProperties(ZynObjectPropertiesRecord& record) override
    {
        primitiveCreations << record.id;
        return createResult;
    }
    void DeleteObjects(const QStringList& ids, bool& touchedResults) override
    {
        deletions << ids;
        ZynProjectActionServices::DeleteObjects(ids, touchedResults);
    }
    void WithdrawFromMeshing(ZynObject* object) override
    {
        // The id is taken before the base class works on the object.
        withdrawn << object->GetGUID();
        ZynProjectActionServices::WithdrawFromMeshing(object);
    }

    std::vector<CreatedOperand> creations;
    QStringList primitiveCreations;
    QList<QStringList> deletions;
    QStringList withdrawn;
    // Returned by both creation calls; set it to false to play a creation that fails.
    bool createResult = true;

private:
    ZynProject* m_project;
};
