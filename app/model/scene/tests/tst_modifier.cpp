// The modifiers on a project: union, intersection and the two-step
// subtraction of solids, the extrusion of flat objects and the offset copy,
// with their refusals, undo records and parameter histories.
#include "model/project/tests/UndoTestFakes.h"
#include "model/scene/tests/ShapeMeasures.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynExtrudeModifierProperties.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynLinearExtrusion.h"
#include "model/scene/ZynModifiedObject.h"
#include "model/scene/ZynModifier.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynOffsetModifierProperties.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynSystemObject.h"

#include <QtTest>

#include <TopoDS_Shape.hxx>

#include <cmath>
#include <memory>

namespace {

using namespace shapemeasures;

// The canvas of the undo tests that also shows every object without actors,
// as the scene display does.
class DisplayingCanvas : public RecordingCanvas
{
public:
    // Runs the recording base class first, so the call lands in the log, then gives each object
    // that lacks actors a first Update. Objects that already have actors are left alone, so
    // calling it again is harmless to them. Tests call it directly when they need an object to
    // count as shown, as extrudeRotatedRectangle and offsetAlongObjectAxes do.
    void UpdateScene(bool reframe, bool second, bool third) override
    {
        RecordingCanvas::UpdateScene(reframe, second, third);
        ZynLayerManager* layers = ZynProjectManager::GetInstance()->GetActiveProject()->GetLayerManager();
        for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
            for (auto it = (*layer)->ObjectsBegin(); it != (*layer)->ObjectsEnd(); ++it) {
                if (!it->second->AreActorsCreated())
                    it->second->Update({}, false);
            }
        }
    }
};

} // namespace

// Drives the modifiers through ZynProject::ApplyModifiers, whose kinds are 0 union, 1
// intersection, 2 subtraction, 3 extrusion and 4 offset copy. It returns 0 when the work is done
// and 1 when a subtraction waits for its click; the other numbers tested here are refusals, apart
// from 41, which reports a lost rotation on a result that was made. init and cleanup run around
// each test and each data row, so no project state passes from one to the next. The _data slots
// supply the rows that QFETCH reads.
class TestModifier : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void booleanReplacesTheOperands_data();
    void booleanReplacesTheOperands();
    void booleanNeedsACommonPart_data();
    void booleanNeedsACommonPart();
    void booleanChecks_data();
    void booleanChecks();
    void historiesOfModifiedOperands();
    void subtractionOnClick_data();
    void subtractionOnClick();
    void subtractionOperandGoneBeforeClick();
    void subtractionLeavingNothingMakesNothing();
    void extrudeClosedDrawing();
    void extrudeOpenDrawing();
    void extrudeRotatedRectangle();
    void extrudeRefusals();
    void degenerateExtrusionChangesNothing_data();
    void degenerateExtrusionChangesNothing();
    void offsetCopiesFaceStates();
    void offsetAlongObjectAxes();
    void offsetBeyondLimits();
    void offsetOfLinearExtrusion();
    void offsetOfMovedModifiedObject();

private:
    // Looked up on each call instead of being stored, because init makes a new active project for
    // each test and data row.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynActionHistory& history() const { return project()->GetActionExecution()->GetHistory(); }
    ZynLayer* addLayer(const std::string& name);
    // Adds through the project and then clears the whole history, so call it before the action
    // whose record a test wants to look at.
    ZynObject* add(
        ZYN_OBJECT_TYPE type, double x, double y = 0.0, double z = 0.0, const std::string& layer = "Venue");
    // Puts a drawing on the "Venue" layer without going through ZynProject::AddObject.
    ZynFreeDraw* addDrawing(const std::vector<ZynFreeDraw::Point>& points, bool closed);
    // Replaces the selection; the order of the list decides which object is the first operand.
    void pick(const QList<ZynObject*>& objects);
    // A snapshot of the ids on the "Venue" layer only; objects on other layers don't show up in
    // it.
    QStringList layerIds() const;
    // The one object of the layer that is not in `before`.
    ZynObject* madeSince(const QStringList& before) const;

    // Made before the project and released after it is closed, like the canvas, so both are there
    // while projects open and close.
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<DisplayingCanvas> m_canvas;
    // Not owned: the project's action execution takes the object over in init. It records the
    // deletions and creations that an undo asks for.
    RecordingServices* m_services = nullptr;
    ZynLayer* m_layer = nullptr;
};

// Runs once before the first test and sets up what the tests share: the key, the settings and the
// log writer.
void TestModifier::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    // Far more entries than a test here records, so no action drops out of the list before it is
    // checked.
    ZynUISettings::GetInstance()->setHistorySize(100);
    // degenerateExtrusionChangesNothing reads this writer's file back, so the log has to be set up
    // before the tests run.
    ZynLogWriter::GetWriter()->Init();
}

void TestModifier::init()
{
    m_messages = std::make_unique<FakeMessageHandler>();
    m_canvas = std::make_unique<DisplayingCanvas>();
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    // Leaves 100 m on either side of the origin along each axis. The limits belong to a singleton
    // and not to the project, so they are set again for each test. The refusals rely on them: a
    // 500 m extrusion and a 150 m offset both end outside.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    auto services = std::make_unique<RecordingServices>(project());
    // The raw pointer must be taken before the move, which leaves the unique_ptr empty.
    m_services = services.get();
    project()->GetActionExecution()->SetServices(std::move(services));
    m_layer = addLayer("Venue");
}

// Closes the projects while the canvas and the message handler still exist, then releases those
// two in the reverse order of their creation.
void TestModifier::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_canvas.reset();
    m_messages.reset();
}

ZynLayer* TestModifier::addLayer(const std::string& name)
{
    ZynLayerDescription description;
    description.name = name;
    return project()->GetLayerManager()->CreateLayer(description, std::string());
}

// Creates the object the way the application does, by a request, and finds it again by the id in
// the result. The Clear at the end wipes the whole history and not just the record of this
// addition: an add after a successful ApplyModifiers also drops that modifier's record.
ZynObject* TestModifier::add(ZYN_OBJECT_TYPE type, double x, double y, double z, const std::string& layer)
{
    ZynAddObjectRequest request;
    request.type = type;
    request.x = x;
    request.y = y;
    request.z = z;
    request.layerName = layer;
    const ZynAddObjectResult result = project()->AddObject(request);
    ZynObject* object = project()->GetObject(result.id);
    // Adding records an action; the tests look at the modifiers' own.
    history().Clear();
    return object;
}

// Builds the drawing by hand and inserts it straight into the layer. Unlike add, it doesn't clear
// the history; extrudeRefusals calls it and still expects an empty undo list at the end. The
// points are set first, because the faces and their normals are made from the finished drawing.
ZynFreeDraw* TestModifier::addDrawing(const std::vector<ZynFreeDraw::Point>& points, bool closed)
{
    auto* drawing = new ZynFreeDraw;
    drawing->FinishWithPoints(points, closed);
    drawing->SetLayer(m_layer);
    m_layer->InsertObject(drawing);
    drawing->InitializeFaces();
    drawing->ComputeFaceNormals();
    return drawing;
}

// The first object in the list becomes the modifier's first operand, which shows in the parameter
// entries and in the order of the undo operands. An empty list leaves nothing picked, which the
// "none picked" row uses.
void TestModifier::pick(const QList<ZynObject*>& objects)
{
    QList<QString> ids;
    for (ZynObject* object : objects)
        ids.append(object->GetGUID());
    project()->SetPickedObjectIds(ids);
}

QStringList TestModifier::layerIds() const
{
    QStringList ids;
    for (const QString& id : m_layer->GetObjectIds())
        ids.append(id);
    return ids;
}

// Compares the layer with an earlier layerIds snapshot and returns the first id that is new, or
// null if there is none, so callers check the pointer before using it. It serves the offset tests,
// where the source stays picked and the selection therefore doesn't lead to the copy.
ZynObject* TestModifier::madeSince(const QStringList& before) const
{
    for (const QString& id : layerIds()) {
        if (!before.contains(id))
            return m_layer->GetObject(id);
    }
    return nullptr;
}

// Overlapping cuboids 5 m x 10 m x 2 m, 2 m apart along x (3 m overlap).
void TestModifier::booleanReplacesTheOperands_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("volume");
    QTest::addColumn<Bounds>("bounds");
    // Each cuboid holds 5 x 10 x 2 = 100 m³ and the shared part 3 x 10 x 2 = 60 m³, so the union
    // is 100 + 100 - 60 = 140 m³. Along x the cuboids cover -2.5 to 2.5 and -0.5 to 4.5. Bounds
    // lists the minimum and maximum of x, then of y, then of z.
    QTest::newRow("union") << 0 << 140.0 << Bounds { -2.5, 4.5, -5, 5, -1, 1 };
    // Only the shared stretch along x is left, from the second cuboid's start at -0.5 to the first
    // one's end at 2.5.
    QTest::newRow("intersection") << 1 << 60.0 << Bounds { -0.5, 2.5, -5, 5, -1, 1 };
}

void TestModifier::booleanReplacesTheOperands()
{
    QFETCH(int, kind);
    QFETCH(double, volume);
    QFETCH(Bounds, bounds);
    ZynObject* a = add(ZYN_CUBOID, 0.0);
    ZynObject* b = add(ZYN_CUBOID, 2.0);
    // Kept as strings because the operands leave the layer when the modifier succeeds; the checks
    // further down go by id and don't touch a or b again.
    const QString idA = a->GetGUID(), idB = b->GetGUID();
    pick({ a, b });

    QCOMPARE(project()->ApplyModifiers(kind), 0);
    QCOMPARE(m_layer->GetObjectCount(), 1);
    auto* result = dynamic_cast<ZynModifiedObject*>(m_layer->GetObject(layerIds().front()));
    QVERIFY(result);
    QCOMPARE(result->GetObjectType(), ZYN_MODIFIED_OBJECT);
    QCOMPARE(result->GetName(), QStringLiteral("Modified 1"));
    QCOMPARE(result->GetLayer(), m_layer);
    TARVEK_COMPARE_NEAR(volumeOf(result->GetOccShape()), volume, 1e-6);
    TARVEK_VERIFY_NEAR(near(boxOf(result->GetOccShape()), bounds, 1e-6));
    // The display data must cover the same space as the solid. It is compared with a looser
    // tolerance than the shape itself.
    TARVEK_VERIFY_NEAR(near(boundsOf(result->GetTransformedOutput()), bounds, 1e-5));
    // Only a lower limit: a box has six faces, but a fused solid can keep coplanar faces of its
    // operands apart.
    QVERIFY(result->GetFaceCount() >= 6);
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ result->GetGUID() }));
    // Both operands must leave the canvas in one call, in the order they were picked.
    QVERIFY(m_canvas->calls.contains(QStringLiteral("remove:") + idA + ',' + idB));
    // After a union or an intersection the modifier is still set on the project; after an
    // extrusion it is gone, as extrudeClosedDrawing checks.
    QVERIFY(project()->GetModifierOperation());

    const QList<ZynModifiedObjectParameters> entries = result->GetModifiedObjectParameters();
    // Plain cuboids bring no entries of their own, so the list holds just this operation. The x
    // values 0 and 2 tell which operand was stored as first and which as second.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].modifierType, kind);
    QCOMPARE(entries[0].firstObjectProperties.properties.GetType(), ZYN_CUBOID);
    QCOMPARE(entries[0].firstObjectProperties.properties.x, 0.0f);
    QVERIFY(entries[0].secondObjectProperties);
    QCOMPARE(entries[0].secondObjectProperties->properties.x, 2.0f);
    // A boolean operation stores two operands and no extrusion data; an extrusion does the
    // opposite.
    QVERIFY(!entries[0].extrusionParameters);

    // One action: the result first, then both operands.
    QCOMPARE(history().GetUndoList().size(), 1);
    auto* action = dynamic_cast<ZynModifierAction*>(history().GetUndoList().front());
    QVERIFY(action);
    QCOMPARE(action->GetType(), int(ZYN_ACTION_MODIFY_OBJECT));
    // The result count tells the results at the front of the operand list from the consumed
    // objects behind them: here one result and two operands.
    QCOMPARE(action->GetResultCount(), 1);
    QCOMPARE(int(action->GetObjectOperands().size()), 3);
    QCOMPARE(action->GetObjectOperands()[0]->id, result->GetGUID());
    QCOMPARE(action->GetObjectOperands()[1]->id, idA);
    QCOMPARE(action->GetObjectOperands()[2]->id, idB);

    // Undo: the result goes, the operands are made again.
    const QString resultId = result->GetGUID();
    // The id was copied beforehand because the undo asks for the deletion of the result. The
    // recording services then show one deletion and two creations, with the operands in their
    // picked order.
    project()->Undo();
    QCOMPARE(m_services->deletions, QList<QStringList>({ { resultId } }));
    QCOMPARE(int(m_services->creations.size()), 2);
    QCOMPARE(m_services->creations[0].id, idA);
    QCOMPARE(m_services->creations[1].id, idB);
}

void TestModifier::booleanNeedsACommonPart_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("second");
    for (int kind : { 0, 1, 2 }) {
        // The cuboids are 5 m long along x and centred on their position: at 0 and 20 they leave a
        // gap of 15 m. The kind is part of the row name so that each name is unique.
        QTest::newRow(qPrintable(QStringLiteral("apart, kind %1").arg(kind))) << kind << 20.0;
        // At 0 and 5 the cuboids share the plane x = 2.5 and no volume, which counts as no common
        // part.
        QTest::newRow(qPrintable(QStringLiteral("touching, kind %1").arg(kind))) << kind << 5.0;
    }
}

void TestModifier::booleanNeedsACommonPart()
{
    QFETCH(int, kind);
    QFETCH(double, second);
    ZynObject* a = add(ZYN_CUBOID, 0.0);
    ZynObject* b = add(ZYN_CUBOID, second);
    pick({ a, b });
    // The refusal holds for all three kinds. A union is turned down too, and a subtraction gets 39
    // at once instead of the 1 that announces a click.
    QCOMPARE(project()->ApplyModifiers(kind), 39);
    QCOMPARE(m_layer->GetObjectCount(), 2);
    QVERIFY(history().GetUndoList().isEmpty());
    // A refused modifier leaves the selection as it was, so the user can move an object and try
    // again.
    QCOMPARE(project()->GetPickedObjectIds().size(), 2);
}

void TestModifier::booleanChecks_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("result");
    QTest::newRow("none picked") << "none" << 23;
    QTest::newRow("three picked") << "three" << 24;
    QTest::newRow("group") << "group" << 28;
    QTest::newRow("loudspeaker system") << "system" << 32;
    QTest::newRow("flat") << "flat" << 26;
    QTest::newRow("other layer") << "layer" << 40;
}

// Each set-up breaks one condition for the boolean operations. The refusal depends on the
// selection and not on the kind, so one code per row is tested against all three kinds.
void TestModifier::booleanChecks()
{
    QFETCH(QString, setup);
    QFETCH(int, result);
    ZynObject* a = add(ZYN_CUBOID, 0.0);
    ZynObject* b = nullptr;
    if (setup == QLatin1String("three") || setup == QLatin1String("none")) {
        b = add(ZYN_CUBOID, 1.0);
        // In the "none" case both cuboids exist but nothing is picked: what counts is the
        // selection, not what the layer holds.
        pick(setup == QLatin1String("three") ? QList<ZynObject*> { a, b, add(ZYN_CUBOID, 2.0) }
                                             : QList<ZynObject*> {});
    } else if (setup == QLatin1String("group") || setup == QLatin1String("system")) {
        // The casts give both branches of the conditional the same pointer type; without them the
        // expression wouldn't compile.
        b = setup == QLatin1String("group") ? static_cast<ZynObject*>(new ZynObjectAssembly)
                                            : static_cast<ZynObject*>(new ZynSystemObject);
        b->SetLayer(m_layer);
        m_layer->InsertObject(b);
        // The group or system is picked first and the cuboid second, so the refusal has to come
        // from looking at the first operand.
        pick({ b, a });
    } else if (setup == QLatin1String("flat")) {
        b = add(ZYN_RECTANGLE, 1.0);
        pick({ a, b });
    } else {
        addLayer("Stage");
        // At x = 0 and x = 1 the cuboids overlap by 4 m, so the layer is the only thing that
        // stands in the way and 40 can't be mistaken for a missing common part.
        b = add(ZYN_CUBOID, 1.0, 0.0, 0.0, "Stage");
        pick({ a, b });
    }
    // Counted after the set-up, since the cases put different numbers of objects on the layer.
    const int before = m_layer->GetObjectCount();
    for (int kind : { 0, 1, 2 })
        QCOMPARE(project()->ApplyModifiers(kind), result);
    QCOMPARE(m_layer->GetObjectCount(), before);
    QVERIFY(history().GetUndoList().isEmpty());
}

// A union of two modified objects carries the first one's entries, then the
// second one's, then its own.
void TestModifier::historiesOfModifiedOperands()
{
    pick({ add(ZYN_CUBOID, 0.0), add(ZYN_CUBOID, 2.0) });
    QCOMPARE(project()->ApplyModifiers(0), 0);
    ZynObject* first = project()->GetPickedObjects().front();
    // These two cuboids share x 0.5 to 3.5 and z 0 to 2. The first union covers x -2.5 to 4.5 and
    // z -1 to 1, so the two results overlap between z 0 and 1 and the last union isn't refused
    // with 39.
    pick({ add(ZYN_CUBOID, 1.0, 0.0, 1.0), add(ZYN_CUBOID, 3.0, 0.0, 1.0) });
    QCOMPARE(project()->ApplyModifiers(1), 0);
    ZynObject* second = project()->GetPickedObjects().front();

    pick({ first, second });
    QCOMPARE(project()->ApplyModifiers(0), 0);
    auto* result = dynamic_cast<ZynModifiedObject*>(project()->GetPickedObjects().front());
    QVERIFY(result);
    const QList<ZynModifiedObjectParameters> entries = result->GetModifiedObjectParameters();
    // One entry from the first operand (union), one from the second (intersection) and one for the
    // union just made.
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].modifierType, 0);
    QCOMPARE(entries[1].modifierType, 1);
    // Only the second pair was placed at z = 1, so this value proves that the entry came with the
    // second operand.
    QCOMPARE(entries[1].firstObjectProperties.properties.z, 1.0f);
    QCOMPARE(entries[2].modifierType, 0);
    // The new entry describes its operands as modified objects; the cuboids behind them are found
    // only in the entries before it.
    QCOMPARE(entries[2].firstObjectProperties.properties.GetType(), ZYN_MODIFIED_OBJECT);
    QCOMPARE(entries[2].secondObjectProperties->properties.GetType(), ZYN_MODIFIED_OBJECT);
    // The four cuboids and both intermediate results have been consumed.
    QCOMPARE(m_layer->GetObjectCount(), 1);
}

void TestModifier::subtractionOnClick_data()
{
    QTest::addColumn<bool>("clickFirst");
    QTest::addColumn<Bounds>("bounds");
    // The clicked object is the tool that is cut out of the other one. Clicking the second removes
    // everything from x = -0.5 on, so the first keeps -2.5 to -0.5.
    QTest::newRow("click the second") << false << Bounds { -2.5, -0.5, -5, 5, -1, 1 };
    // With the roles swapped the second cuboid loses everything up to x = 2.5 and keeps 2.5 to
    // 4.5.
    QTest::newRow("click the first") << true << Bounds { 2.5, 4.5, -5, 5, -1, 1 };
}

void TestModifier::subtractionOnClick()
{
    QFETCH(bool, clickFirst);
    QFETCH(Bounds, bounds);
    ZynObject* a = add(ZYN_CUBOID, 0.0);
    ZynObject* b = add(ZYN_CUBOID, 2.0);
    pick({ a, b });

    // The check alone makes nothing and keeps the modifier pending.
    QCOMPARE(project()->ApplyModifiers(2), 1);
    QCOMPARE(m_layer->GetObjectCount(), 2);
    QVERIFY(history().GetUndoList().isEmpty());
    ZynModifier* pending = project()->GetModifierOperation();
    QVERIFY(pending);
    // The first object is the first one picked. The click, and not this order, decides later which
    // one is cut.
    QCOMPARE(pending->GetFirstObjectName(), a->GetName());

    ZynObject* tool = clickFirst ? a : b;
    ZynObject* base = clickFirst ? b : a;
    const QString toolId = tool->GetGUID(), baseId = base->GetGUID();
    // The second step: the clicked object is handed over as the tool and the other picked object
    // becomes the base. Only now is the result made.
    QCOMPARE(pending->PerformBooleanOperation(project(), tool), 0);
    // The two-step path is driven by hand here, so the test also ends the pending modifier itself.
    project()->ClearModifierOperation();
    QCOMPARE(m_layer->GetObjectCount(), 1);
    ZynObject* result = project()->GetPickedObjects().front();
    QCOMPARE(result->GetObjectType(), ZYN_MODIFIED_OBJECT);
    // Either way a block of 2 x 10 x 2 = 40 m³ is left, so only the bounds tell the two rows
    // apart.
    TARVEK_COMPARE_NEAR(volumeOf(result->GetOccShape()), 40.0, 1e-6);
    TARVEK_VERIFY_NEAR(near(boxOf(result->GetOccShape()), bounds, 1e-6));

    auto* action = dynamic_cast<ZynModifierAction*>(history().GetUndoList().front());
    QVERIFY(action);
    QCOMPARE(int(action->GetObjectOperands().size()), 3);
    // The undo operands list the tool before the base, whichever was picked first.
    QCOMPARE(action->GetObjectOperands()[1]->id, toolId);
    QCOMPARE(action->GetObjectOperands()[2]->id, baseId);
    const ZynModifiedObjectParameters entry
        = dynamic_cast<ZynModifiedObject*>(result)->GetModifiedObjectParameters().front();
    QCOMPARE(entry.modifierType, 2);
    // The parameter entry has the base first, the opposite of the undo operands: after a click on
    // the first cuboid the base is the one at x = 2. Code that reads both lists must not assume
    // one order.
    QCOMPARE(entry.firstObjectProperties.properties.x, clickFirst ? 2.0f : 0.0f);
}

void TestModifier::subtractionOperandGoneBeforeClick()
{
    ZynObject* a = add(ZYN_CUBOID, 0.0);
    ZynObject* b = add(ZYN_CUBOID, 2.0);
    pick({ a, b });
    QCOMPARE(project()->ApplyModifiers(2), 1);
    bool touched = false;
    // Takes the first operand away between the check and the click, while the modifier is still
    // pending.
    project()->DeleteObjects({ a->GetGUID() }, touched, 0);
    // The pending modifier has to notice that an operand is gone: it reports 25, no object made,
    // and the clicked cuboid stays on the layer.
    QCOMPARE(project()->GetModifierOperation()->PerformBooleanOperation(project(), b), 25);
    QCOMPARE(layerIds(), QStringList({ b->GetGUID() }));
    QVERIFY(history().GetUndoList().isEmpty());
}

// A tool that holds the whole base leaves nothing: no object is made and
// both operands stay.
void TestModifier::subtractionLeavingNothingMakesNothing()
{
    ZynObject* base = add(ZYN_CUBOID, 0.0);
    ZynObject* tool = add(ZYN_CUBOID, 0.0);
    ZynPrimitiveProperties* size = tool->GetProperties();
    // Around the same centre the tool grows from 5 x 10 x 2 m to 8 x 12 x 4 m and so sticks out of
    // the base on each side.
    size->depth = 8.0f;
    size->width = 12.0f;
    size->height = 4.0f;
    // New sizes in the properties don't change the solid by themselves; the shape has to be built
    // again from them.
    tool->BuildShape();
    pick({ base, tool });
    QCOMPARE(project()->ApplyModifiers(2), 1);
    // The first step can't see this outcome, because the operands do have a common part; only the
    // cut itself shows that nothing is left.
    QCOMPARE(project()->GetModifierOperation()->PerformBooleanOperation(project(), tool), 25);
    QCOMPARE(m_layer->GetObjectCount(), 2);
    QVERIFY(history().GetUndoList().isEmpty());
    QVERIFY(m_canvas->calls.filter(QStringLiteral("remove:")).isEmpty());
}

// A closed 2 m square drawing extruded 3 m along z: a 12 m³ solid recording
// the drawing's points.
void TestModifier::extrudeClosedDrawing()
{
    ZynFreeDraw* drawing = addDrawing({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 }, { 0, 2, 0 } }, true);
    const QString drawingId = drawing->GetGUID();
    // The parameter record belongs to the project, so it has to be filled in before ApplyModifiers
    // reads it and is new for each test.
    project()->GetExtrudeParameters()->length = 3.0;
    pick({ drawing });
    const QStringList before = layerIds();
    QCOMPARE(project()->ApplyModifiers(3), 0);
    QVERIFY(!project()->GetModifierOperation());

    auto* result = dynamic_cast<ZynModifiedObject*>(m_layer->GetObject(layerIds().front()));
    QVERIFY(result);
    QVERIFY(!before.contains(result->GetGUID()));
    QCOMPARE(m_layer->GetObjectCount(), 1);
    QCOMPARE(result->GetObjectType(), ZYN_MODIFIED_OBJECT);
    TARVEK_COMPARE_NEAR(volumeOf(result->GetOccShape()), 12.0, 1e-6);
    TARVEK_VERIFY_NEAR(near(boxOf(result->GetOccShape()), { 0, 2, 0, 2, 0, 3 }, 1e-6));
    // The position is the middle of the solid, which reaches from z = 0 to z = 3, and not the
    // plane of the drawing.
    QCOMPARE(result->GetProperties()->z, 1.5f);
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ result->GetGUID() }));

    const QList<ZynModifiedObjectParameters> entries = result->GetModifiedObjectParameters();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].modifierType, 3);
    QCOMPARE(entries[0].firstObjectProperties.properties.GetType(), ZYN_FREE_DRAW);
    QVERIFY(entries[0].firstObjectProperties.freeDrawPoints);
    // Stored as a flat list of coordinates: 4 points x 3 values = 12. The closing point isn't
    // repeated; isClosed carries that fact.
    QCOMPARE(entries[0].firstObjectProperties.freeDrawPoints->size(), 12);
    QCOMPARE(entries[0].firstObjectProperties.isClosed, std::optional<bool>(true));
    QVERIFY(entries[0].extrusionParameters);
    QCOMPARE(entries[0].extrusionParameters->length, 3.0);
    QVERIFY(!entries[0].secondObjectProperties);

    auto* action = dynamic_cast<ZynModifierAction*>(history().GetUndoList().front());
    QVERIFY(action);
    // The result and the consumed drawing: an extrusion has a single operand.
    QCOMPARE(int(action->GetObjectOperands().size()), 2);
    QCOMPARE(action->GetObjectOperands()[1]->id, drawingId);
}

// An open three-point drawing becomes a linear extrusion with a face per
// segment and no history entry.
void TestModifier::extrudeOpenDrawing()
{
    ZynFreeDraw* drawing = addDrawing({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 } }, false);
    project()->GetExtrudeParameters()->length = 3.0;
    pick({ drawing });
    QCOMPARE(project()->ApplyModifiers(3), 0);
    QCOMPARE(m_layer->GetObjectCount(), 1);
    auto* result = dynamic_cast<ZynLinearExtrusion*>(project()->GetPickedObjects().front());
    QVERIFY(result);
    QCOMPARE(result->GetObjectType(), ZYN_LINEAR_EXTRUSION);
    QCOMPARE(result->GetName(), QStringLiteral("Lin Extrusion 1"));
    // Three points make two segments, and each becomes one wall.
    QCOMPARE(result->GetFaceCount(), 2);
    QCOMPARE(result->GetPrimitiveFaceCount(), 2);
    QVERIFY(result->GetModifiedObjectParameters().isEmpty());
    // An open outline gives a surface and not a solid, so the area is measured: two walls of 2 m x
    // 3 m make 12 m².
    TARVEK_COMPARE_NEAR(areaOf(result->GetOccShape()), 12.0, 1e-6);
    QCOMPARE(result->GetBaseProfile()->GetNumberOfPoints(), vtkIdType(3));

    // The undo operand keeps the profile and the record.
    auto* action = dynamic_cast<ZynModifierAction*>(history().GetUndoList().front());
    QVERIFY(action);
    const ZynObjectPropertiesRecord* operand = action->GetObjectOperands()[0];
    QVERIFY(operand->profileStored);
    // Three profile points with three coordinates each.
    QCOMPARE(operand->profilePoints.size(), 9);
    QVERIFY(operand->extrudeParameters);
    QCOMPARE(operand->extrudeParameters->length, 3.0);
}

// A rectangle turned 30 degrees about z: the result has no rotation and the
// orientation reset is reported.
void TestModifier::extrudeRotatedRectangle()
{
    ZynObject* rectangle = add(ZYN_RECTANGLE, 0.0);
    rectangle->GetProperties()->rotZ = 30.0f;
    // Writing rotZ alone turns nothing; this call applies the properties to the object, and
    // BuildShape then brings the shape into line.
    QVERIFY(rectangle->MoveToPropertiesPosition(true, false));
    rectangle->BuildShape();
    // Taken before the extrusion, which consumes the rectangle.
    const Bounds outline = boxOf(rectangle->GetOccShape());
    m_canvas->UpdateScene(false, false, false);
    project()->GetExtrudeParameters()->length = 2.0;
    pick({ rectangle });
    // Not a refusal: the result exists and is picked, and the code only reports that the rotation
    // was reset.
    QCOMPARE(project()->ApplyModifiers(3), 41);
    ZynObject* result = project()->GetPickedObjects().front();
    QCOMPARE(result->GetObjectType(), ZYN_MODIFIED_OBJECT);
    const ZynPrimitiveProperties* properties = result->GetProperties();
    QCOMPARE(
        QVector<float>({ properties->rotX, properties->rotY, properties->rotZ }), QVector<float>(3, 0.0f));
    // The 5 m x 10 m rectangle swept by 2 m gives 100 m³.
    TARVEK_COMPARE_NEAR(volumeOf(result->GetOccShape()), 100.0, 1e-6);
    Bounds expected = outline;
    // The rectangle lies flat, so the top of the solid is its height plus the 2 m length. The x
    // and y bounds remain those of the turned outline: the geometry keeps the turn although the
    // rotation properties are zero.
    expected[5] = outline[4] + 2.0;
    TARVEK_VERIFY_NEAR(near(boxOf(result->GetOccShape()), expected, 1e-5));
}

void TestModifier::extrudeRefusals()
{
    // Nothing picked, two picked, a solid, a single point.
    QCOMPARE(project()->ApplyModifiers(3), 23);
    ZynObject* cuboid = add(ZYN_CUBOID, 0.0);
    ZynFreeDraw* dot = addDrawing({ { 1, 1, 0 } }, false);
    pick({ cuboid, dot });
    // The number of picked objects is checked before their kind: both of these would be refused on
    // their own, with 30 and 34.
    QCOMPARE(project()->ApplyModifiers(3), 29);
    pick({ cuboid });
    QCOMPARE(project()->ApplyModifiers(3), 30);
    pick({ dot });
    QCOMPARE(project()->ApplyModifiers(3), 34);

    // A result beyond the model-space limits is not kept.
    ZynFreeDraw* square = addDrawing({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 }, { 0, 2, 0 } }, true);
    ZynFreeDraw* open = addDrawing({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 } }, false);
    project()->GetExtrudeParameters()->length = 500.0;
    const QStringList before = layerIds();
    for (ZynObject* picked : { static_cast<ZynObject*>(square), static_cast<ZynObject*>(open) }) {
        pick({ picked });
        QCOMPARE(project()->ApplyModifiers(3), 38);
        QCOMPARE(layerIds(), before);
        // The drawing is still picked, so a new attempt with a shorter length needs no new
        // selection.
        QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ picked->GetGUID() }));
    }
    QVERIFY(history().GetUndoList().isEmpty());
}

// OpenCASCADE throws on a zero-length or zero-angle sweep of a face (the
// open drawings' own sweep refuses it first); the modifier logs the failure,
// reports that no object was made and the project stays as it was.
void TestModifier::degenerateExtrusionChangesNothing_data()
{
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("extrusionType");
    QTest::addColumn<int>("expected");
    // Type 0 sweeps along the length and type 1 by the angle. Closed drawings end in the logged
    // exception and 25, while open ones are refused beforehand with 2.
    QTest::newRow("closed, zero length") << true << 0 << 25;
    QTest::newRow("closed, zero angle") << true << 1 << 25;
    QTest::newRow("open, zero length") << false << 0 << 2;
    QTest::newRow("open, zero angle") << false << 1 << 2;
}

void TestModifier::degenerateExtrusionChangesNothing()
{
    QFETCH(bool, closed);
    QFETCH(int, extrusionType);
    QFETCH(int, expected);
    ZynFreeDraw* drawing = addDrawing({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 }, { 0, 2, 0 } }, closed);
    const QList<double> points = drawing->GetFreeDrawPoints();
    ZynExtrudeModifierProperties* record = project()->GetExtrudeParameters();
    record->extrusionType = extrusionType;
    // Both values are zero, so each row is degenerate whichever of them its extrusion type uses.
    record->length = 0.0;
    record->angle = 0.0;
    pick({ drawing });
    const QStringList before = layerIds();
    QFile log(ZynLogWriter::GetWriter()->FileName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Moves to the end of the log before the modifier runs, so that readAll returns only what this
    // row has added and not the messages of earlier rows.
    log.seek(log.size());

    QCOMPARE(project()->ApplyModifiers(3), expected);
    QCOMPARE(layerIds(), before);
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ drawing->GetGUID() }));
    QCOMPARE(drawing->GetFreeDrawPoints(), points);
    QCOMPARE(drawing->IsClosed(), closed);
    QVERIFY(history().GetUndoList().isEmpty());
    const QString logged = QString::fromUtf8(log.readAll());
    // Must be found in the closed rows and must be missing in the open ones, whose sweep is
    // refused without an exception. "Standard_" is how the names of OpenCASCADE's basic exception
    // classes begin.
    QCOMPARE(logged.contains(
                 QStringLiteral("Exception occured in ZynModifier::PerformExtrudeOperation: Standard_")),
        expected == 25);
}

// The copy takes the source's face states; the source stays picked.
void TestModifier::offsetCopiesFaceStates()
{
    ZynObject* source = add(ZYN_CUBOID, 1.0, 2.0, 3.0);
    // Each kind of state is set on a face of its own, so the comparison below covers changed faces
    // as well as untouched ones.
    source->SetFacePredictionState(2, 1, 0.5, true, false);
    source->SetFacePredictionOffset(2, 0.5);
    source->SetFaceThroughState(3, 0, true, nullptr);
    source->SetFaceReflectiveState(1, 1);
    ZynOffsetModifierProperties* record = project()->GetOffsetParameters();
    // The offset is taken along the model axes, so it doesn't depend on whether the object is
    // shown.
    record->useObjectAxes = false;
    record->offsetX = 1.0;
    record->offsetY = 2.0;
    record->offsetZ = 3.0;
    pick({ source });
    const QStringList before = layerIds();
    QCOMPARE(project()->ApplyModifiers(4), 0);

    ZynObject* copy = madeSince(before);
    QVERIFY(copy);
    QCOMPARE(copy->GetObjectType(), ZYN_CUBOID);
    QVERIFY(copy->IsOffsetObject());
    QCOMPARE(copy->GetLayer(), m_layer);
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ source->GetGUID() }));
    // The offset is added to the position: 1 + 1, 2 + 2 and 3 + 3.
    QCOMPARE(QVector<float>({ copy->GetProperties()->x, copy->GetProperties()->y, copy->GetProperties()->z }),
        QVector<float>({ 2.0f, 4.0f, 6.0f }));
    TARVEK_VERIFY_NEAR(
        near(boxOf(copy->GetOccShape()), shifted(boxOf(source->GetOccShape()), 1, 2, 3), 1e-5));
    QCOMPARE(copy->GetFaceCount(), source->GetFaceCount());
    for (int face = 0; face < source->GetFaceCount(); ++face) {
        QCOMPARE(copy->GetFacePredictionState(face), source->GetFacePredictionState(face));
        QCOMPARE(copy->GetFaceThroughState(face), source->GetFaceThroughState(face));
        QCOMPARE(copy->GetFaceReflectiveState(face), source->GetFaceReflectiveState(face));
    }
    QCOMPARE(copy->GetFacePredictionOffset(2), 0.5);

    // Only the copy is recorded.
    auto* action = dynamic_cast<ZynModifierAction*>(history().GetUndoList().front());
    QVERIFY(action);
    // The source isn't consumed, so an undo has only the copy to take away.
    QCOMPARE(int(action->GetObjectOperands().size()), 1);
    QCOMPARE(action->GetObjectOperands()[0]->id, copy->GetGUID());
}

// Along the object's axes the offset follows the move/rotate indicator of its
// main actor; without one the copy stays where the source is.
void TestModifier::offsetAlongObjectAxes()
{
    ZynObject* source = add(ZYN_CUBOID, 1.0, 2.0, 0.0);
    ZynOffsetModifierProperties* record = project()->GetOffsetParameters();
    record->useObjectAxes = true;
    record->offsetX = 4.0;
    record->offsetY = 0.0;
    record->offsetZ = 0.0;
    pick({ source });
    QStringList before = layerIds();
    // Succeeds although the offset has no effect: this cuboid has not been shown, so there are no
    // axes to follow and the 4 m are dropped.
    QCOMPARE(project()->ApplyModifiers(4), 0);
    ZynObject* copy = madeSince(before);
    QVERIFY(copy);
    QCOMPARE(QVector<float>({ copy->GetProperties()->x, copy->GetProperties()->y }),
        QVector<float>({ 1.0f, 2.0f }));
    TARVEK_VERIFY_NEAR(near(boxOf(copy->GetOccShape()), boxOf(source->GetOccShape()), 1e-5));

    // Shown and turned a quarter about z: its x axis is the model's y axis.
    ZynObject* turned = add(ZYN_CUBOID, -20.0);
    turned->GetProperties()->rotZ = 90.0f;
    QVERIFY(turned->MoveToPropertiesPosition(true, false));
    turned->BuildShape();
    // Has the canvas create the actors; the check below makes sure of it, since without a main
    // actor this would repeat the first half of the test.
    m_canvas->UpdateScene(false, false, false);
    QVERIFY(turned->GetMainActor(0));
    pick({ turned });
    before = layerIds();
    QCOMPARE(project()->ApplyModifiers(4), 0);
    copy = madeSince(before);
    QVERIFY(copy);
    TARVEK_COMPARE_NEAR(copy->GetProperties()->x, -20.0f, 1e-5f);
    // The 4 m along the object's own x axis become 4 m along y: (-20, 0) goes to (-20, 4). The
    // values pass through a rotation, hence the tolerance.
    TARVEK_COMPARE_NEAR(copy->GetProperties()->y, 4.0f, 1e-5f);
    TARVEK_VERIFY_NEAR(
        near(boxOf(copy->GetOccShape()), shifted(boxOf(turned->GetOccShape()), 0, 4, 0), 1e-5));
}

void TestModifier::offsetBeyondLimits()
{
    ZynObject* source = add(ZYN_CUBOID, 0.0);
    ZynOffsetModifierProperties* record = project()->GetOffsetParameters();
    record->useObjectAxes = false;
    // 0 + 150 lies beyond the limit of 100 set in init.
    record->offsetX = 150.0;
    pick({ source });
    const QStringList before = layerIds();
    QCOMPARE(project()->ApplyModifiers(4), 36);
    QCOMPARE(layerIds(), before);
    // Guards against the source being moved in place of a copy.
    QCOMPARE(source->GetProperties()->x, 0.0f);
    QVERIFY(history().GetUndoList().isEmpty());
}

// The copy of a three-point linear extrusion has its own profile, two faces
// and the same surface, moved by the offset.
void TestModifier::offsetOfLinearExtrusion()
{
    ZynFreeDraw* drawing = addDrawing({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 } }, false);
    project()->GetExtrudeParameters()->length = 3.0;
    pick({ drawing });
    QCOMPARE(project()->ApplyModifiers(3), 0);
    auto* source = dynamic_cast<ZynLinearExtrusion*>(project()->GetPickedObjects().front());
    QVERIFY(source);

    ZynOffsetModifierProperties* record = project()->GetOffsetParameters();
    record->useObjectAxes = false;
    record->offsetX = 0.0;
    record->offsetY = 5.0;
    record->offsetZ = 0.0;
    const QStringList before = layerIds();
    // No new pick is needed: the extrusion left its result picked, and that is the source here.
    QCOMPARE(project()->ApplyModifiers(4), 0);
    auto* copy = dynamic_cast<ZynLinearExtrusion*>(madeSince(before));
    QVERIFY(copy);
    QCOMPARE(copy->GetObjectType(), ZYN_LINEAR_EXTRUSION);
    QCOMPARE(copy->GetFaceCount(), 2);
    QCOMPARE(copy->GetPrimitiveFaceCount(), 2);
    QCOMPARE(copy->GetBaseProfile()->GetNumberOfPoints(), vtkIdType(3));
    TARVEK_COMPARE_NEAR(areaOf(copy->GetOccShape()), areaOf(source->GetOccShape()), 1e-6);
    const Bounds expected = shifted(boxOf(source->GetOccShape()), 0, 5, 0);
    TARVEK_VERIFY_NEAR(near(boxOf(copy->GetOccShape()), expected, 1e-5));
    TARVEK_VERIFY_NEAR(near(boundsOf(copy->GetTransformedOutput()), expected, 1e-5));
    // Its prediction faces follow it.
    vtkSmartPointer<vtkPolyData> wall = copy->GetFaceMesh(0.4, 0);
    QVERIFY(wall);
    // Face 0 is the wall over the first segment, from (0, 0) to (2, 0): x 0 to 2, z 0 to 3, and y
    // moved from 0 to 5.
    TARVEK_VERIFY_NEAR(near(boundsOf(wall), { 0, 2, 5, 5, 0, 3 }, 1e-5));
}

// A modified object moved after it was made: its copy's shape and display
// data agree, one offset away.
void TestModifier::offsetOfMovedModifiedObject()
{
    pick({ add(ZYN_CUBOID, 0.0), add(ZYN_CUBOID, 2.0) });
    QCOMPARE(project()->ApplyModifiers(0), 0);
    ZynObject* source = project()->GetPickedObjects().front();
    // Added to the current position instead of assigned, because the union has a position of its
    // own that isn't 0.
    source->GetProperties()->x += 3.0f;
    QVERIFY(source->MoveToPropertiesPosition(true, false));
    source->BuildShape();
    const Bounds moved = boxOf(source->GetOccShape());
    // The union reached from -2.5 to 4.5 along x, so 3 m more give 0.5 to 7.5. This makes sure the
    // source itself is right before its copy is judged.
    TARVEK_VERIFY_NEAR(near(moved, { 0.5, 7.5, -5, 5, -1, 1 }, 1e-5));

    ZynOffsetModifierProperties* record = project()->GetOffsetParameters();
    record->useObjectAxes = false;
    record->offsetX = 0.0;
    record->offsetY = 20.0;
    record->offsetZ = 0.0;
    const QStringList before = layerIds();
    QCOMPARE(project()->ApplyModifiers(4), 0);
    ZynObject* copy = madeSince(before);
    QVERIFY(copy);
    QCOMPARE(copy->GetObjectType(), ZYN_MODIFIED_OBJECT);
    const Bounds expected = shifted(moved, 0, 20, 0);
    TARVEK_VERIFY_NEAR(near(boxOf(copy->GetOccShape()), expected, 1e-5));
    // Shape and display data are checked separately, because a move applied twice or left out in
    // just one of them would show only there.
    TARVEK_VERIFY_NEAR(near(boundsOf(copy->GetTransformedOutput()), expected, 1e-5));
}

// Runs the tests with a QCoreApplication, so no window system is needed. The moc file has to be
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestModifier)
#include "tst_modifier.moc"
