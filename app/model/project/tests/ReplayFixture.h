// Undo, redo and re-creation as the program runs them: a canvas that gives
// every object of the active project its actors whenever the scene is
// updated, as the model-space views do through ZynObject::Update (or gives
// none, as a project without views), the edits a user makes, and a snapshot
// of the scene to compare states before and after undo and redo.
#pragma once

#include "EditingTestFixture.h"

#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <QMap>
#include <QStringList>
#include <QVector>

#include <cmath>

class ActorCanvas : public RecordingCanvas
{
public:
    bool giveActors = true;

    void UpdateScene(bool checkLimits, bool noRender, bool reset) override
    {
        RecordingCanvas::UpdateScene(checkLimits, noRender, reset);
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
        if (!giveActors || !layers)
            return;
        // New objects are shown as their layer is, except during a bulk
        // update; shown objects follow their layer.
        const bool bulk = project->IsBulkUpdate();
        for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
            const bool visible = (*layer)->IsVisible();
            for (const QString& id : (*layer)->GetInsertionObjectIDList()) {
                ZynObject* object = (*layer)->GetObject(id);
                if (!object)
                    continue;
                if (object->AreActorsCreated()) {
                    if (!bulk && object->IsPickable())
                        object->SetPickable(visible);
                    continue;
                }
                object->Update({}, false);
                if (!object->IsGrouped())
                    object->SetPickable(visible && !bulk);
            }
        }
    }
};

// What a user sees of one object.
struct ObjectState
{
    QString name;
    int type = 0;
    QString container; // the layer GUID, or the GUID of the group that holds it
    bool shown = true;
    double bounds[6] = {};
    double sizes[5] = {}; // depth, width, height, rear width, radius
    QVector<int> faces; // prediction, through and reflective state of each face
    QStringList members;
};

// Every object by GUID; `repeated` lists the GUIDs found more than once.
struct SceneState
{
    QMap<QString, ObjectState> objects;
    QStringList repeated;
};

class ReplayFixture : public EditingTestFixture
{
protected:
    void SetUpReplayTest(bool withActors)
    {
        SetUpTest();
        m_canvas.reset();
        auto canvas = std::make_unique<ActorCanvas>();
        canvas->giveActors = withActors;
        m_actorCanvas = canvas.get();
        m_canvas = std::move(canvas);
    }

    // What the main window does after each command.
    void Settle() const { m_actorCanvas->UpdateScene(false, false, false); }

    ZynObject* Add(ZYN_OBJECT_TYPE type, double x, double y, double z = 0.0,
        const std::string& layer = std::string()) const
    {
        ZynAddObjectRequest request;
        request.type = type;
        request.x = x;
        request.y = y;
        request.z = z;
        request.layerName = layer;
        request.defaultName = true;
        ZynObject* object = project()->GetObject(project()->AddObject(request).id);
        Settle();
        return object;
    }

    // An edit in the properties panel: the new values, then the project's
    // finish step, which records the Transform.
    template <typename Change> void Edit(ZynObject* object, Change change) const
    {
        const QString id = object->GetGUID();
        project()->SaveObjectTransform(id, false);
        change(*object->GetProperties());
        object->MoveToPropertiesPosition(true, false);
        project()->ModifyObject(id, true, true, true, true, false);
        Settle();
    }

    void Move(ZynObject* object, double dx, double dy, double dz = 0.0) const
    {
        Edit(object, [&](ZynPrimitiveProperties& p) {
            p.x = float(p.x + dx);
            p.y = float(p.y + dy);
            p.z = float(p.z + dz);
        });
    }

    void RotateZ(ZynObject* object, double degrees) const
    {
        Edit(object, [&](ZynPrimitiveProperties& p) { p.rotZ = float(p.rotZ + degrees); });
    }

    void Delete(const QList<ZynObject*>& objects) const
    {
        pick(objects);
        bool touched = false;
        project()->DeleteObjects(project()->GetPickedObjectIds(), touched, 1);
        Settle();
    }

    bool Undo() const
    {
        const bool done = project()->Undo();
        Settle();
        return done;
    }

    bool Redo() const
    {
        const bool done = project()->Redo();
        Settle();
        return done;
    }

    // The newest object of the type whose GUID is not in `known`.
    ZynObject* NewObject(const SceneState& known, int type) const
    {
        const SceneState now = Snapshot();
        for (auto it = now.objects.cbegin(); it != now.objects.cend(); ++it) {
            if (it->type == type && !known.objects.contains(it.key()))
                return project()->GetLayerManager()->GetObject(it.key());
        }
        return nullptr;
    }

    static void Centre(ZynObject* object, double centre[3])
    {
        double bounds[6] = {};
        object->GetBounds(bounds);
        for (int i = 0; i < 3; ++i)
            centre[i] = (bounds[2 * i] + bounds[2 * i + 1]) / 2.0;
    }

    SceneState Snapshot() const
    {
        SceneState state;
        ZynLayerManager* layers = project()->GetLayerManager();
        for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
            for (const QString& id : (*layer)->GetInsertionObjectIDList())
                Capture((*layer)->GetObject(id), (*layer)->GetGUID(), state);
        }
        return state;
    }

    // Empty when the two states agree within `tolerance` metres.
    static QString Differences(const SceneState& expected, const SceneState& actual, double tolerance = 1e-3)
    {
        QStringList lines;
        if (!actual.repeated.isEmpty())
            lines << QStringLiteral("GUIDs held twice: ") + actual.repeated.join(',');
        for (auto it = expected.objects.cbegin(); it != expected.objects.cend(); ++it) {
            const ObjectState& want = *it;
            if (!actual.objects.contains(it.key())) {
                lines << QStringLiteral("missing %1 (%2)").arg(want.name, it.key());
                continue;
            }
            const ObjectState& have = actual.objects[it.key()];
            const QString who = want.name.isEmpty() ? it.key() : want.name;
            if (have.name != want.name || have.type != want.type)
                lines << QStringLiteral("%1: name/type %2/%3").arg(who, have.name).arg(have.type);
            if (have.shown != want.shown)
                lines << QStringLiteral("%1: shown %2, was %3").arg(who).arg(have.shown).arg(want.shown);
            if (have.container != want.container)
                lines << QStringLiteral("%1: held by %2, was %3").arg(who, have.container, want.container);
            if (have.members != want.members)
                lines << QStringLiteral("%1: members %2, were %3")
                             .arg(who, have.members.join(','), want.members.join(','));
            // A group's outline is meshed again from its members' shapes
            // whenever it is rebuilt; the members themselves are compared exactly.
            const double outline = want.members.isEmpty() ? tolerance : 0.05;
            for (int i = 0; i < 6; ++i) {
                if (std::fabs(have.bounds[i] - want.bounds[i]) > outline) {
                    lines << QStringLiteral("%1: bounds %2 is %3, was %4")
                                 .arg(who)
                                 .arg(i)
                                 .arg(have.bounds[i])
                                 .arg(want.bounds[i]);
                    break;
                }
            }
            for (int i = 0; i < 5; ++i) {
                if (std::fabs(have.sizes[i] - want.sizes[i]) > tolerance) {
                    lines << QStringLiteral("%1: size %2 is %3, was %4")
                                 .arg(who)
                                 .arg(i)
                                 .arg(have.sizes[i])
                                 .arg(want.sizes[i]);
                    break;
                }
            }
            if (have.faces != want.faces)
                lines << QStringLiteral("%1: face states differ").arg(who);
        }
        for (auto it = actual.objects.cbegin(); it != actual.objects.cend(); ++it) {
            if (!expected.objects.contains(it.key()))
                lines << QStringLiteral("unexpected %1 (%2)").arg(it->name, it.key());
        }
        return lines.join('\n');
    }

    ActorCanvas* m_actorCanvas = nullptr;

private:
    static void Capture(ZynObject* object, const QString& container, SceneState& state)
    {
        if (!object)
            return;
        const QString id = object->GetGUID();
        if (state.objects.contains(id))
            state.repeated << id;
        ObjectState& entry = state.objects[id];
        entry.name = object->GetName();
        entry.type = object->GetObjectType();
        entry.container = container;
        entry.shown = object->IsPickable();
        object->GetBounds(entry.bounds);
        if (const ZynPrimitiveProperties* p = object->GetProperties()) {
            const float sizes[5] = { p->depth, p->width, p->height, p->rearWidth, p->radius };
            for (int i = 0; i < 5; ++i)
                entry.sizes[i] = sizes[i];
        }
        for (int face = 0; face < object->GetFaceCount(); ++face)
            entry.faces << object->GetFacePredictionState(face) << object->GetFaceThroughState(face)
                        << object->GetFaceReflectiveState(face);
        if (auto* group = dynamic_cast<ZynObjectAssembly*>(object)) {
            for (ZynObject* member : group->GetMembers()) {
                if (!member)
                    continue;
                entry.members << member->GetGUID();
                Capture(member, id, state);
            }
        }
    }
};
