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
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"

#include <QMap>
#include <QStringList>
#include <QVector3D>
#include <QVector>

#include <vtkIdList.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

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

// What a user sees of one object, and what the prediction and the saved
// file take from it.
struct ObjectState
{
    QString name;
    int type = 0;
    QString container; // the layer GUID, or the GUID of the group that holds it
    bool shown = true;
    int representation = 0; // wireframe or surface, as the views draw it
    double bounds[6] = {};
    double sizes[5] = {}; // depth, width, height, rear width, radius
    double placement[6] = {}; // the record's x, y, z and its three angles as stored
    qint64 referencePoint = -1;
    double matrix[16] = {}; // the object's own transform (a member's is within its group)
    // Area-weighted centre and area of the placed geometry: a mirror image
    // and the original placed alike differ here.
    double centroid[3] = {};
    double area = 0.0;
    QVector<int> faces; // prediction, through and reflective state of each face
    QStringList members;
    // Loudspeaker systems: the anchor (x, y, z, roll, tilt, toe), its point,
    // reference index, each element (model, splay, centre line, patching),
    // and the world positions of the prediction's sources.
    bool system = false;
    double anchor[8] = {};
    QStringList elements;
    QList<QVector3D> sources;
    QList<QVector3D> aims; // the direction each source radiates along
};

// Every object by GUID; `repeated` lists the GUIDs found more than once;
// `maps` the project's array maps and loudspeaker-object map, entry by entry;
// `layers` each layer (name, GUID, shown, locked) and the objects it holds in
// their order, as the layer list and the inventory tables show them.
struct SceneState
{
    QMap<QString, ObjectState> objects;
    QStringList repeated;
    QStringList maps;
    QStringList layers;
};

class ReplayFixture : public EditingTestFixture
{
protected:
    // initTestCase: the editing run with the rigging grid of gradient
    // arrays of "Box" subwoofers besides the "Box" product.
    static void SetUpReplayRun()
    {
        SetUpRun();
        const QString grid = ZynGradientLoudSpeakerArray::GridOfSubwoofer(QStringLiteral("Box"));
        WriteFixtureProducts({ { "Box", 500.0, DistinctPoints(), true, true, QString() },
            { grid, 100.0, DistinctPoints(), true, true, QString() } });
        // The grid as a rigging frame, filed as the fixture's frames are.
        const QString filed = QStringLiteral("| \"Generic Frame\" | `GenericFrameRigConstraints` |\n");
        const QString family = QStringLiteral("| `GenericFrameRigConstraints` | \"Generic Frame\" | F | yes "
                                              "| grid option 1, grid option 2 | — | 0 / 0 / 0 |\n");
        QString table = RigTableText();
        table.replace(filed, filed + QStringLiteral("| \"%1\" | `GridRigConstraints` |\n").arg(grid));
        table.replace(family,
            family
                + QStringLiteral("| `GridRigConstraints` | \"%1\" | F | yes | — | — | 0 / 0 / 0 |\n")
                      .arg(grid));
        ZynRigConstraintsRegistry::ResetForTesting(table);
        ZynRigConstraintsRegistry::Initialize();
        QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints(grid));
    }

    void SetUpReplayTest(bool withActors)
    {
        SetUpTest();
        m_canvas.reset();
        auto canvas = std::make_unique<ActorCanvas>();
        canvas->giveActors = withActors;
        m_actorCanvas = canvas.get();
        m_canvas = std::move(canvas);
    }

    // init of a replay test: the project, the canvas with or without
    // actors, and the empty scene as the first recorded step.
    void StartReplayTest(bool withActors)
    {
        SetUpReplayTest(withActors);
        // A new project of the main window has its default layer.
        QCOMPARE(project()->CreateDefaultLayer(), 0);
        m_states.clear();
        m_steps.clear();
        Step();
    }

    // The "actors" column and its two rows.
    static void AddActorRows()
    {
        QTest::addColumn<bool>("actors");
        QTest::newRow("with actors") << true;
        QTest::newRow("without actors") << false;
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
    // finish step, which records the Transform. Values that take the object
    // past the axis limits are refused, as the panel refuses them.
    template <typename Change> void Edit(ZynObject* object, Change change) const
    {
        const QString id = object->GetGUID();
        const ZynPrimitiveProperties previous(*object->GetProperties());
        change(*object->GetProperties());
        if (!object->IsPositionWithinLimits()) {
            object->GetProperties()->CopyValues(previous);
            return;
        }
        const ZynPrimitiveProperties changed(*object->GetProperties());
        object->GetProperties()->CopyValues(previous);
        project()->SaveObjectTransform(id, false);
        object->GetProperties()->CopyValues(changed);
        object->MoveToPropertiesPosition(true, false);
        project()->ModifyObject(id, true, true, true, true, false);
        Settle();
    }

    // A loudspeaker system of `kind` (ZynSystemObject::Kind) of `boxes`
    // "Box" elements with its anchor at (x, y, z), patched to outputs of
    // "P" and named as the insert page names it; null when refused.
    ZynSystemObject* AddSystem(int kind, double x, double y, double z = 0.0, int boxes = 1) const
    {
        static const int inventory[] = { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY,
            ZYN_INVENTORY_POINT_SOURCE_ARRAY, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY,
            ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZYN_INVENTORY_GRADIENT_ARRAY };
        const QString name = project()->GetNextSystemName(inventory[kind]);
        auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
            name, QString(), x, y, z, 0, 0, 0, false, true, 0, 0);
        std::vector<ZynLoudSpeakerElement> elements;
        QStringList models;
        QList<double> splays;
        QList<bool> centreLines;
        if (kind == ZynSystemObject::Gradient) {
            // Its rigging grid first, as the gradient dialogs build it.
            const QString grid = ZynGradientLoudSpeakerArray::GridOfSubwoofer(QStringLiteral("Box"));
            elements.emplace_back(grid, 0.0, false, QString(), QString());
            models << grid;
            splays << 0.0;
            centreLines << false;
        }
        for (int i = 0; i < boxes; ++i) {
            const bool splayed = kind != ZynSystemObject::Individual && kind != ZynSystemObject::Gradient;
            const double splay = splayed ? 2.0 * i : 0.0;
            elements.emplace_back("Box", splay, false, "P", QString::number(i + 1));
            models << QStringLiteral("Box");
            splays << -splay;
            centreLines << false;
        }
        ZynSystemLoudSpeakerArray* array = nullptr;
        switch (kind) {
        case ZynSystemObject::Flown:
            array = new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
            project()->InsertFlownArray(array);
            break;
        case ZynSystemObject::GroundStacked:
            array = new ZynGroundLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
            project()->InsertGroundArray(array);
            break;
        case ZynSystemObject::PointSource:
            array = new ZynPointSourceLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
            project()->InsertPointSourceArray(array);
            break;
        case ZynSystemObject::NPointSource:
            array = new ZynNPointSourceLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
            project()->InsertNPointSourceArray(array);
            break;
        case ZynSystemObject::Individual:
            array = new ZynIndividualLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
            project()->InsertIndividualArray(array);
            break;
        default: {
            auto* gradient
                = new ZynGradientLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
            gradient->SetQuantity(QString::number(boxes));
            array = gradient;
            project()->InsertGradientArray(array);
            break;
        }
        }
        const double position[3] = { x, y, z }, rotation[3] = { 0, 0, 0 };
        const std::string layer;
        bool addToLayer = true;
        bool built = false;
        switch (kind) {
        case ZynSystemObject::GroundStacked:
            built = project()->AddGSLoudSpeaker(position, rotation, models, splays, layer, true, name, false,
                centreLines, 0, 0, 0, {}, false, addToLayer, 0, false, false);
            break;
        case ZynSystemObject::PointSource:
            built = project()->AddPSLoudSpeaker(position, rotation, models, splays, layer, true, name, false,
                centreLines, 0, 0, 0, {}, 0, false, addToLayer, 0, false, false);
            break;
        case ZynSystemObject::NPointSource:
            built = project()->AddNPSLoudSpeaker(position, rotation, models, splays, layer, true, name, false,
                centreLines, 0, 0, 0, {}, 0, false, addToLayer, 0, false, false);
            break;
        case ZynSystemObject::Gradient:
            built = project()->AddGradientLoudSpeaker(position, rotation, models, splays, layer, true, name,
                false, centreLines, 0, 0, 0, {}, false, 0, kind, false, addToLayer, false, false);
            break;
        default:
            built = project()->AddLoudSpeaker(position, rotation, models, splays, layer, true, name, false,
                centreLines, 0, 0, 0, {}, kind == ZynSystemObject::Individual, 0, kind, false, addToLayer,
                false, false);
            break;
        }
        ZynSystemObject* system = built ? array->GetSystemObject() : nullptr;
        if (!system) {
            project()->RemoveSystemName(name, kind, false);
            delete array;
            return nullptr;
        }
        Settle();
        return system;
    }

    ZynSystemObject* AddIndividual(double x, double y, double z = 0.0) const
    {
        return AddSystem(ZynSystemObject::Individual, x, y, z);
    }

    // A value typed into the individual loudspeaker panel (field 0 to 2 x, y,
    // z in metres, 3 to 5 roll, tilt, toe), as its edit runs it: between the
    // main window's begin and end of the undo bracket.
    void PanelEdit(ZynObject* object, int field, double value) const
    {
        auto* system = dynamic_cast<ZynSystemObject*>(object);
        ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
        QVERIFY(array && system->GetProperties());
        const QString id = system->GetGUID();
        project()->SaveObjectTransform(id, false);
        ZynPrimitiveProperties& p = *system->GetProperties();
        ZynSystemLoudSpeakerAnchor& a = *array->GetAnchor();
        float* fields[6] = { &p.x, &p.y, &p.z, &p.rotX, &p.rotY, &p.rotZ };
        *fields[field] = float(value);
        QVERIFY(system->IsPositionWithinLimits());
        const std::function<void(double)> setters[6] = { [&a](double v) { a.SetX(v); },
            [&a](double v) { a.SetY(v); }, [&a](double v) { a.SetZ(v); }, [&a](double v) { a.SetRoll(v); },
            [&a](double v) { a.SetTilt(v); }, [&a](double v) { a.SetToe(v); } };
        setters[field](value);
        if (!system->GetArrayElements())
            system->MoveToPropertiesPosition(true, false);
        system->ApplyAnchorOrientation();
        system->UpdateElementPositions();
        project()->ModifyObject(id, true, true, true, true, false);
        Settle();
    }

    // A position typed into the grouped loudspeakers panel, as its edit runs it.
    void GroupPanelMove(ZynObject* object, double x, double y, double z) const
    {
        auto* group = dynamic_cast<ZynObjectAssembly*>(object);
        QVERIFY(group && group->GetProperties());
        const QString id = group->GetGUID();
        project()->SaveObjectTransform(id, false);
        group->SetPosition(x, y, z);
        QVERIFY(group->IsPositionWithinLimits());
        group->MoveToPropertiesPosition(false, false);
        group->UpdateMemberElementPositions();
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
            const auto& ids = (*layer)->GetInsertionObjectIDList();
            state.layers << QStringLiteral("%1 %2 shown %3 locked %4: %5")
                                .arg(QString::fromStdString((*layer)->GetName()), (*layer)->GetGUID())
                                .arg((*layer)->IsVisible())
                                .arg((*layer)->IsLocked())
                                .arg(QStringList(ids.begin(), ids.end()).join(','));
            for (const QString& id : ids)
                Capture((*layer)->GetObject(id), (*layer)->GetGUID(), nullptr, state);
        }
        CaptureMaps(state);
        return state;
    }

    // Empty when the two states agree within `tolerance` metres (angles
    // within a thousandth of a degree, as stored: 300 is not -60).
    static QString Differences(const SceneState& expected, const SceneState& actual, double tolerance = 1e-3)
    {
        QStringList lines;
        if (!actual.repeated.isEmpty())
            lines << QStringLiteral("GUIDs held twice: ") + actual.repeated.join(',');
        if (actual.layers != expected.layers)
            lines << QStringLiteral("layers\n  are  %1\n  were %2")
                         .arg(actual.layers.join(QStringLiteral("; ")),
                             expected.layers.join(QStringLiteral("; ")));
        if (actual.maps != expected.maps)
            lines << QStringLiteral("project maps\n  are  %1\n  were %2")
                         .arg(actual.maps.join(QStringLiteral("; ")),
                             expected.maps.join(QStringLiteral("; ")));
        const auto differ = [](const double* have, const double* want, int count, double limit) {
            for (int i = 0; i < count; ++i) {
                if (std::fabs(have[i] - want[i]) > limit)
                    return i;
            }
            return -1;
        };
        const auto numbers = [](const double* values, int count) {
            QStringList texts;
            for (int i = 0; i < count; ++i)
                texts << QString::number(values[i], 'g', 6);
            return texts.join(' ');
        };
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
            if (have.representation != want.representation)
                lines << QStringLiteral("%1: representation %2, was %3")
                             .arg(who)
                             .arg(have.representation)
                             .arg(want.representation);
            if (have.container != want.container)
                lines << QStringLiteral("%1: held by %2, was %3").arg(who, have.container, want.container);
            if (have.members != want.members)
                lines << QStringLiteral("%1: members %2, were %3")
                             .arg(who, have.members.join(','), want.members.join(','));
            // A group's outline is meshed again from its members' shapes
            // whenever it is rebuilt; the members themselves are compared exactly.
            const double outline = want.members.isEmpty() ? tolerance : 0.05;
            const struct
            {
                const char* what;
                const double* have;
                const double* want;
                int count;
                double limit;
            } values[] = {
                { "bounds", have.bounds, want.bounds, 6, outline },
                { "sizes", have.sizes, want.sizes, 5, tolerance },
                { "position", have.placement, want.placement, 3, tolerance },
                { "angles", have.placement + 3, want.placement + 3, 3, 1e-3 },
                { "matrix", have.matrix, want.matrix, 16, tolerance },
                { "centroid", have.centroid, want.centroid, 3, outline },
                { "area", &have.area, &want.area, 1, std::max(outline, want.area * 1e-3) },
            };
            for (const auto& value : values) {
                if (differ(value.have, value.want, value.count, value.limit) >= 0)
                    lines << QStringLiteral("%1: %2 %3, was %4")
                                 .arg(who, QString::fromLatin1(value.what), numbers(value.have, value.count),
                                     numbers(value.want, value.count));
            }
            if (have.referencePoint != want.referencePoint)
                lines << QStringLiteral("%1: reference point %2, was %3")
                             .arg(who)
                             .arg(have.referencePoint)
                             .arg(want.referencePoint);
            if (have.faces != want.faces)
                lines << QStringLiteral("%1: face states differ").arg(who);
            if (have.system != want.system || differ(have.anchor, want.anchor, 3, tolerance) >= 0
                || differ(have.anchor + 3, want.anchor + 3, 5, 1e-3) >= 0)
                lines << QStringLiteral("%1: anchor (x y z, roll tilt toe, point, reference) %2, was %3")
                             .arg(who, numbers(have.anchor, 8), numbers(want.anchor, 8));
            if (have.elements != want.elements)
                lines << QStringLiteral("%1: elements %2, were %3")
                             .arg(who, have.elements.join(';'), want.elements.join(';'));
            bool sourcesAgree = have.sources.size() == want.sources.size();
            for (int i = 0; sourcesAgree && i < have.sources.size(); ++i)
                sourcesAgree = (have.sources[i] - want.sources[i]).length() <= tolerance;
            if (!sourcesAgree)
                lines << QStringLiteral("%1: sources at %2, were at %3")
                             .arg(who, Points(have.sources), Points(want.sources));
            bool aimsAgree = have.aims.size() == want.aims.size();
            for (int i = 0; aimsAgree && i < have.aims.size(); ++i)
                aimsAgree = (have.aims[i] - want.aims[i]).length() <= 1e-4;
            if (!aimsAgree)
                lines << QStringLiteral("%1: sources aim along %2, aimed along %3")
                             .arg(who, Points(have.aims), Points(want.aims));
        }
        for (auto it = actual.objects.cbegin(); it != actual.objects.cend(); ++it) {
            if (!expected.objects.contains(it.key()))
                lines << QStringLiteral("unexpected %1 (%2)").arg(it->name, it.key());
        }
        return lines.join('\n');
    }

    static QString Points(const QList<QVector3D>& points)
    {
        QStringList texts;
        for (const QVector3D& p : points)
            texts << QStringLiteral("(%1, %2, %3)")
                         .arg(p.x(), 0, 'f', 3)
                         .arg(p.y(), 0, 'f', 3)
                         .arg(p.z(), 0, 'f', 3);
        return texts.join(' ');
    }

    // Where the prediction puts the sources of a loudspeaker system
    // (ZynLoudspeakerSources), read as the model holds them: nothing is
    // brought up to date first.
    QList<QVector3D> SourcePositions(ZynObject* object) const
    {
        auto* system = dynamic_cast<ZynSystemObject*>(object);
        if (!system || !system->GetStateFlag())
            return {};
        switch (system->GetSubType()) {
        case ZynSystemObject::Flown:
            return system->GetFlownSourcePositions(project());
        case ZynSystemObject::GroundStacked:
            return system->GetGroundStackedSourcePositions(project());
        case ZynSystemObject::PointSource:
            return system->GetPointSourceSourcePositions(project());
        case ZynSystemObject::NPointSource:
            return system->GetNPointSourceSourcePositions(project());
        case ZynSystemObject::Individual:
            return system->IsVeskLoudSpeaker() ? system->GetVeskSourcePositions(project())
                                               : system->GetIndividualSourcePositions(project());
        default:
            return system->GetGradientSourcePositions(project());
        }
    }

    // As the prediction takes them: a group's member transforms are brought
    // up to date first, as ZynLoudspeakerSources does.
    QList<QVector3D> SourcePositions(ZynObject* object, ZynObjectAssembly* group) const
    {
        if (group)
            group->UpdateMemberTransforms();
        return SourcePositions(object);
    }

    // The direction along which each element that yields a source radiates,
    // from its transform as the prediction takes it (within `group`'s).
    static QList<QVector3D> Aims(ZynSystemObject* system, ZynObjectAssembly* group)
    {
        QList<QVector3D> aims;
        ZynSystemLoudSpeakerArray* array = system->GetStateFlag() ? system->GetLoudSpeakerArray() : nullptr;
        if (!array)
            return aims;
        const int kind = system->GetSubType();
        const bool byIndex = kind == ZynSystemObject::PointSource || kind == ZynSystemObject::NPointSource;
        const int count = kind == ZynSystemObject::Individual ? 1 : int(array->GetElements().size());
        vtkTransform* parent = group ? group->GetTransform() : nullptr;
        for (int i = 0; i < count; ++i) {
            vtkNew<vtkTransform> transform;
            if (byIndex)
                system->GetElementTransformByIndex(i, transform, parent);
            else
                system->GetElementTransform(i, transform, parent);
            double aim[3] = { 1.0, 0.0, 0.0 };
            transform->TransformVector(aim, aim);
            vtkMath::Normalize(aim);
            aims << QVector3D(float(aim[0]), float(aim[1]), float(aim[2]));
        }
        return aims;
    }

    // After each recorded step of a sequence.
    void Step(const QString& what = QString())
    {
        m_states.append(Snapshot());
        m_steps.append(what);
    }

    // Undoes every recorded step and redoes them all, comparing the whole
    // state with the one recorded after each step.
    void UndoAndRedoAll(double tolerance = 1e-3)
    {
        const int steps = m_states.size() - 1;
        QCOMPARE(history().GetUndoCount(), steps);
        for (int i = steps - 1; i >= 0; --i) {
            QVERIFY2(
                Undo(), qPrintable(QStringLiteral("undo of step %1 (%2)").arg(i + 1).arg(m_steps[i + 1])));
            const QString differences = Differences(m_states[i], Snapshot(), tolerance);
            QVERIFY2(differences.isEmpty(),
                qPrintable(QStringLiteral("after undo of step %1 (%2):\n%3")
                               .arg(i + 1)
                               .arg(m_steps[i + 1], differences)));
        }
        for (int i = 1; i <= steps; ++i) {
            QVERIFY2(Redo(), qPrintable(QStringLiteral("redo of step %1 (%2)").arg(i).arg(m_steps[i])));
            const QString differences = Differences(m_states[i], Snapshot(), tolerance);
            QVERIFY2(differences.isEmpty(),
                qPrintable(
                    QStringLiteral("after redo of step %1 (%2):\n%3").arg(i).arg(m_steps[i], differences)));
        }
    }

    // Undoes the last recorded step and forgets it: the state before it
    // must be back.
    void UndoLastStep()
    {
        QVERIFY(Undo());
        m_states.removeLast();
        m_steps.removeLast();
        const QString differences = Differences(m_states.last(), Snapshot());
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }

    // The objects the layers hold (not group members), by name: the order
    // does not depend on the GUIDs a run draws.
    QList<ZynObject*> TopLevelObjects() const
    {
        QList<ZynObject*> objects;
        ZynLayerManager* layers = project()->GetLayerManager();
        for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
            for (const QString& id : (*layer)->GetInsertionObjectIDList()) {
                if (ZynObject* object = (*layer)->GetObject(id))
                    objects << object;
            }
        }
        std::stable_sort(objects.begin(), objects.end(),
            [](ZynObject* a, ZynObject* b) { return a->GetName() < b->GetName(); });
        return objects;
    }

    QList<SceneState> m_states;
    QStringList m_steps; // what each step was, where known
    ActorCanvas* m_actorCanvas = nullptr;

private:
    static void AreaCentre(ZynObject* object, ObjectState& entry)
    {
        vtkSmartPointer<vtkPolyData> output = object->GetTransformedOutput();
        if (!output)
            return;
        double sum[3] = {};
        vtkNew<vtkIdList> ids;
        for (vtkIdType cell = 0; cell < output->GetNumberOfCells(); ++cell) {
            output->GetCellPoints(cell, ids);
            if (ids->GetNumberOfIds() < 3)
                continue;
            double first[3];
            output->GetPoint(ids->GetId(0), first);
            for (vtkIdType i = 1; i + 1 < ids->GetNumberOfIds(); ++i) {
                double b[3], c[3], u[3], v[3], n[3];
                output->GetPoint(ids->GetId(i), b);
                output->GetPoint(ids->GetId(i + 1), c);
                for (int k = 0; k < 3; ++k) {
                    u[k] = b[k] - first[k];
                    v[k] = c[k] - first[k];
                }
                vtkMath::Cross(u, v, n);
                const double area = vtkMath::Norm(n) / 2.0;
                entry.area += area;
                for (int k = 0; k < 3; ++k)
                    sum[k] += area * (first[k] + b[k] + c[k]) / 3.0;
            }
        }
        for (int k = 0; entry.area > 0.0 && k < 3; ++k)
            entry.centroid[k] = sum[k] / entry.area;
    }

    void Capture(
        ZynObject* object, const QString& container, ZynObjectAssembly* group, SceneState& state) const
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
        entry.representation = object->GetRepresentationValue();
        object->GetBounds(entry.bounds);
        if (const ZynPrimitiveProperties* p = object->GetProperties()) {
            const float sizes[5] = { p->depth, p->width, p->height, p->rearWidth, p->radius };
            for (int i = 0; i < 5; ++i)
                entry.sizes[i] = sizes[i];
            const float placement[6] = { p->x, p->y, p->z, p->rotX, p->rotY, p->rotZ };
            for (int i = 0; i < 6; ++i)
                entry.placement[i] = placement[i];
        }
        entry.referencePoint = object->GetReferencePointId();
        if (vtkTransform* transform = object->GetTransform()) {
            for (int i = 0; i < 16; ++i)
                entry.matrix[i] = transform->GetMatrix()->GetElement(i / 4, i % 4);
        }
        AreaCentre(object, entry);
        for (int face = 0; face < object->GetFaceCount(); ++face)
            entry.faces << object->GetFacePredictionState(face) << object->GetFaceThroughState(face)
                        << object->GetFaceReflectiveState(face);
        if (auto* system = dynamic_cast<ZynSystemObject*>(object)) {
            if (ZynSystemLoudSpeakerArray* array
                = system->GetStateFlag() ? system->GetLoudSpeakerArray() : nullptr) {
                const ZynSystemLoudSpeakerAnchor* a = array->GetAnchor();
                entry.system = true;
                const double anchor[8] = { a->GetX(), a->GetY(), a->GetZ(), a->GetRoll(), a->GetTilt(),
                    a->GetToe(), double(a->GetAnchorPoint()), double(a->GetReferenceIndex()) };
                std::copy(anchor, anchor + 8, entry.anchor);
                // -0 is 0: a negated angle of 0 is not a change.
                const auto angle = [](double value) {
                    return QString::number(value + 0.0, 'f', 3)
                        .replace(QStringLiteral("-0.000"), QStringLiteral("0.000"));
                };
                for (const ZynLoudSpeakerElement& element : array->GetElements())
                    entry.elements << QStringLiteral("%1 %2 %3 %4/%5")
                                          .arg(element.GetModel())
                                          .arg(angle(element.GetSplayAngle()))
                                          .arg(element.IsCenterLine())
                                          .arg(element.GetProcessorName(), element.GetOutputChannelName());
            }
            // A grouped system's acoustic centres are a cache the prediction
            // brings up to date from the transforms compared here before it
            // reads them: they are read as it reads them.
            entry.sources = SourcePositions(object, group);
            entry.aims = Aims(system, group);
        }
        if (auto* assembly = dynamic_cast<ZynObjectAssembly*>(object)) {
            for (ZynObject* member : assembly->GetMembers()) {
                if (!member)
                    continue;
                entry.members << member->GetGUID();
                Capture(member, id, assembly, state);
            }
        }
    }

    // Each array map's entries with the GUID of the object the entry
    // stands for, and the loudspeaker-object map's names.
    void CaptureMaps(SceneState& state) const
    {
        for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY; ++kind) {
            const QMap<QString, ZynSystemLoudSpeakerArray*> arrays = project()->GetArrayMap(kind);
            for (auto it = arrays.cbegin(); it != arrays.cend(); ++it) {
                ZynSystemObject* system = *it ? (*it)->GetSystemObject() : nullptr;
                state.maps << QStringLiteral("%1 %2 -> %3")
                                  .arg(kind)
                                  .arg(it.key(), system ? system->GetGUID() : QStringLiteral("none"));
            }
        }
        const QMap<QString, ZynObject*>& objects = project()->GetLoudspeakerObjects();
        for (auto it = objects.cbegin(); it != objects.cend(); ++it)
            state.maps << QStringLiteral("object %1 -> %2")
                              .arg(it.key(), *it ? (*it)->GetGUID() : QStringLiteral("none"));
    }
};
