// The main window's array conversions on a real project: gradient to flown
// (name, anchor, undo history, modified flag) and arrays to individual
// loudspeakers (accessories dropped, models reduced, splay kept or reset,
// current draw, and the rollback when one loudspeaker cannot be built).
#include "MainWindowFixture.h"
#include "common/ZynConstants.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSpeakerPhysicalData.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkActor.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>

#include <cmath>
#include <memory>

namespace {

// Runs array conversions through one real main window and checks what they leave in the project. A
// typical test inserts an array with the insert() helper, adds an undo record, calls the window's
// conversion and then compares the array maps, the messages, the undo count and the modified flag.
// Conversions to individual loudspeakers take two steps: the project first fills lists of names,
// positions and rotations, and the window then builds from those lists, which lets a test spoil
// them in between. The kind selects the branch in insert() and is also passed on to the project.
enum Kind { Flown = 0, Gradient = 5 };

// The arrays here start with a grid, which yields no loudspeaker of its own when an array is split
// up: Grid and two subs give two individual loudspeakers.
const QString Grid = kProduct_HARL_PELTO_TOVA_310_310_forward;
const QString RearSub = kProduct_310_SUBRA_rear_facing;
const QString FrontSub = kProduct_310_SUBRA_front_facing;
const QString Sub = kProduct_310_SUBRA;

// Each product stands in two tables, the registry that ties it to a class and the family table
// with that class's data. Sub alone draws 4.5 / 5.5 / 6.5 while its front and rear variants draw 1
// / 2 / 3, so flownToIndividual() can tell whose values a reduced loudspeaker carries.
QString rigTable()
{
    // One arg() call fills all five places at once, so a percent sign inside a product name is not
    // taken for another place.
    return QStringLiteral(R"(# Fixture

## Registry

| Product name | Class |
|---|---|
| "%1" | `GridRigConstraints` |
| "%2" | `FrontSubRigConstraints` |
| "%3" | `RearSubRigConstraints` |
| "%4" | `SubRigConstraints` |
| "%5" | `SorrelGridRigConstraints` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `GridRigConstraints` | "%1" | F | yes | grid option 1, grid option 2 | — | 0 / 0 / 0 |
| `FrontSubRigConstraints` | "%2" | F | no | — | — | 1 / 2 / 3 |
| `RearSubRigConstraints` | "%3" | F | no | rear hinge | — | 1 / 2 / 3 |
| `SubRigConstraints` | "%4" | F | no | — | — | 4.5 / 5.5 / 6.5 |
| `SorrelGridRigConstraints` | "%5" | F | yes | — | — | 0 / 0 / 0 |
)")
        .arg(Grid, FrontSub, RearSub, Sub, kProduct_HARL_Sorrel_forward);
}

} // namespace

// Qt Test calls the private slots by itself: initTestCase() once, init() before each test and each
// data row, cleanupTestCase() at the end. A new test only needs to be declared among them.
class TestArrayConversions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void gradientToFlown();
    void rearReferenceMovesByTheDepth();
    void gridWithoutFacingChangesNothing();
    void flownToIndividual();
    void gradientToIndividualKeepsSplay();
    void failedElementRollsBack();
    void takenNamesChangeNothing();
    void hiddenLayerAsksNothing();
    void removedSystemLeavesEveryView_data();
    void removedSystemLeavesEveryView();

private:
    // Looked up at each use rather than stored, because init() resets the window's project between
    // tests.
    ZynProject* project() const { return m_window->GetActiveProject(); }
    // Returns null when the project refuses the system. Splays go by element index, and a list
    // shorter than the models is filled up with 0.
    ZynSystemObject* insert(int kind, const QString& name, const QStringList& models,
        bool frontReference = true, const QList<double>& splays = {}, double toe = 0.0);
    // Gives the project an undo record (a rectangle far from everything).
    void recordSomething();
    int undoCount() const { return project()->GetActionExecution()->GetHistory().GetUndoCount(); }
    bool shown(ZynMessageType type, const QString& text) const;

    // Declared first and so destroyed last: the settings point into this folder while the window
    // exists.
    QTemporaryDir m_appData;
    std::unique_ptr<FakeMessageHandler> m_messages;
    // Declared after the message handler, so that it is destroyed before it, the order
    // cleanupTestCase() follows as well.
    std::unique_ptr<ZynHomePage> m_window;
};

// The application-data folder is set before the log, the speaker data and the window are set up,
// so that they start with the test's settings. A failed check here makes Qt Test skip every test.
void TestArrayConversions::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings* settings = ZynUISettings::GetInstance();
    settings->setAppDataLocalDir(m_appData.path());
    settings->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
    // The same five names as in rigTable(). A model new to these tests needs an entry in both
    // places.
    QList<FixtureProduct> products;
    for (const QString& name : { Grid, FrontSub, RearSub, Sub, kProduct_HARL_Sorrel_forward })
        products.append(
            { name, name == Grid ? 800.0 : 600.0, DistinctPoints(), true, true, QString(), 600.0 });
    WriteFixtureProducts(products);
    ZynRigConstraintsRegistry::ResetForTesting(rigTable());
    ZynRigConstraintsRegistry::Initialize();
    // Asks for one class from the table, so that a table that did not load stops the run here and
    // not as an odd failure in a later conversion.
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints(Sub));
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages = std::make_unique<FakeMessageHandler>();
    // A fixed width keeps the window's layout from depending on the screen of the machine that
    // runs the tests.
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    m_window = std::make_unique<ZynHomePage>();
}

// One window for every test: each starts from the window's Close All.
void TestArrayConversions::init()
{
    // The messages are cleared after the reset, so that whatever the reset reports is not counted
    // among the test's own messages.
    ResetMainWindowProject(*m_window);
    m_messages->messages.clear();
    // Tests rely on this range: the marker rectangle at (50, 50) fits in, while
    // failedElementRollsBack() uses x = 500 to be refused.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

// The window goes first, while the message handler and the width provider are still in place, and
// the projects are closed last. Resetting a null pointer does nothing, so this also works when
// initTestCase() stopped before the window was made.
void TestArrayConversions::cleanupTestCase()
{
    m_window.reset();
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Inserting takes two steps: the array record is entered in the project under its name, then the
// project builds the scene object for that same name. Only when both exist does the array know its
// system object, which is what the caller gets.
ZynSystemObject* TestArrayConversions::insert(int kind, const QString& name, const QStringList& models,
    bool frontReference, const QList<double>& splays, double toe)
{
    const double position[3] = { 1.0, 2.0, 3.0 };
    const double rotation[3] = { 0.0, 0.0, toe };
    const std::string layerName = project()->GetCurrentLayerName().toStdString();
    // The record names its layer by GUID, while the call that builds the scene object takes the
    // layer's name; both must mean the current layer.
    const QString layerId = project()->GetLayerManager()->GetLayerByName(layerName)->GetGUID();
    QList<bool> flags;
    QList<double> splay;
    std::vector<ZynLoudSpeakerElement> records;
    for (int i = 0; i < models.size(); ++i) {
        flags << true;
        // The scene object is built with zero splay whatever the caller asked for, and the asked
        // angles go into the records alone. The 3 and 5 degrees that
        // gradientToIndividualKeepsSplay() finds again therefore come from the records.
        splay << 0.0;
        // The output is the element's index, and the flag is set on odd indices, so that
        // neighbouring elements differ.
        records.push_back({ models[i], splays.value(i, 0.0), i % 2 == 1, "P", QString::number(i) });
    }
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        name, QString(), position[0], position[1], position[2], 0, toe, 0, false, true, 0, 0);
    std::unique_ptr<ZynSystemLoudSpeakerArray> array;
    bool addToLayer = true;
    bool ok = false;
    if (kind == Gradient) {
        array = std::make_unique<ZynGradientLoudSpeakerArray>(std::move(anchor),
            std::make_unique<ZynGradientArrayData>(frontReference, true, layerId), std::move(records),
            QMap<QString, int>());
        // The project gets a plain pointer while the unique_ptr still owns the array, so the array
        // must not be freed as long as the project lists it.
        project()->InsertGradientArray(array.get());
        ok = project()->AddGradientLoudSpeaker(position, rotation, models, splay, layerName, true, name,
            false, flags, 0, 0, 0, {}, false, 0, Gradient, false, addToLayer, false, false);
    } else {
        array = std::make_unique<ZynFlownLoudSpeakerArray>(std::move(anchor),
            std::make_unique<ZynLineArrayData>(frontReference, 0.0, layerId), std::move(records),
            QMap<QString, int>());
        project()->InsertFlownArray(array.get());
        ok = project()->AddLoudSpeaker(position, rotation, models, splay, layerName, true, name, false, flags,
            0, 0, 0, {}, false, 0, Flown, false, addToLayer, false, false);
    }
    ZynSystemObject* system = array->GetSystemObject();
    if (ok && system) {
        array.release(); // its scene object owns it
        return system;
    }
    // The name is taken out of the project before the return frees the array; otherwise the
    // project's map would go on pointing at a deleted array.
    project()->RemoveSystemName(name, kind, false);
    return nullptr;
}

// Without a record to lose, a later undo count of 0 would prove nothing. The checks before and
// after make sure that the rectangle really went into the history.
void TestArrayConversions::recordSomething()
{
    const int before = undoCount();
    QVERIFY(AddTestRectangle(project(), "Marker", 50, 50, 0, 1, 1));
    QVERIFY(undoCount() > before);
}

// Type and whole text must match, but the message may stand anywhere among the others. Tests that
// allow no other message compare texts() instead.
bool TestArrayConversions::shown(ZynMessageType type, const QString& text) const
{
    for (const auto& message : m_messages->messages) {
        if (message.type == type && message.text == text)
            return true;
    }
    return false;
}

void TestArrayConversions::gradientToFlown()
{
    QVERIFY(insert(Gradient, "Sub A", { Grid, Sub, Sub, Sub }));
    recordSomething();
    // Cleared after the last preparation, so that the flag read at the end shows the conversion's
    // own effect. This conversion leaves it unset, whereas flownToIndividual() expects it to be
    // set.
    project()->SetModified(false);
    m_window->ConvertGradientToFlown("Sub A");

    QVERIFY(shown(ZYN_MESSAGE_SUCCESS, "Converted gradient to flown"));
    QVERIFY(!project()->GetArrayMap(ZYN_INVENTORY_GRADIENT_ARRAY).contains("Sub A"));
    // A missing name gives a null pointer, which the next check catches before it is used.
    const ZynSystemLoudSpeakerArray* flown
        = project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value("Sub A_Converted");
    QVERIFY(flown && flown->GetSystemObject());
    QCOMPARE(flown->GetAnchor()->GetType(), QString("Flown Loudspeaker System"));
    QStringList models;
    for (const auto& element : flown->GetElements())
        models << element.GetModel();
    // The grid stays as it is and the three plain subs get a facing each: front, rear, front.
    QCOMPARE(models, QStringList({ Grid, FrontSub, RearSub, FrontSub }));
    // A front-referenced array keeps its anchor exactly.
    QCOMPARE(flown->GetAnchor()->GetX(), 1.0);
    QCOMPARE(flown->GetAnchor()->GetY(), 2.0);
    QCOMPARE(flown->GetAnchor()->GetZ(), 3.0);
    QCOMPARE(flown->GetAnchor()->GetAnchorPoint(), 0);
    // The conversion empties the history instead of adding a step to it, so the marker rectangle
    // can no longer be undone either.
    QCOMPARE(undoCount(), 0);
    QVERIFY(!project()->IsModified());
    // The new system is left picked, under the GUID of its own scene object.
    QVERIFY(project()->GetPickedObjectIds().contains(flown->GetSystemObject()->GetGUID()));
}

void TestArrayConversions::rearReferenceMovesByTheDepth()
{
    QList<QVector3D> axes;
    // Both turns run in one project, hence the two names. At 0 degrees alone, a move along the
    // world's x axis would look the same as one along the array's own.
    for (double toe : { 0.0, 90.0 }) {
        const QString name = toe == 0.0 ? "Straight" : "Turned";
        ZynSystemObject* object = insert(Gradient, name, { Grid, Sub, Sub, Sub }, false, {}, toe);
        QVERIFY(object);
        // Where the object's reference point lies in the world, and its own x axis.
        double reference[3];
        // Read before the conversion, which takes the gradient system out of the project; the
        // object is not touched after it.
        object->GetReferencePosition(reference);
        object->GetTransform()->TransformPoint(reference, reference);
        double axis[3] = { 1.0, 0.0, 0.0 };
        // A vector is turned but not shifted by the transform, so this gives the direction of the
        // array's x axis wherever the array stands.
        object->GetTransform()->TransformVector(axis, axis);
        axes.append(QVector3D(float(axis[0]), float(axis[1]), float(axis[2])));
        m_window->ConvertGradientToFlown(name);
        const ZynSystemLoudSpeakerArray* flown
            = project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value(name + "_Converted");
        QVERIFY(flown);
        const ZynSystemLoudSpeakerAnchor* anchor = flown->GetAnchor();
        QCOMPARE(anchor->GetAnchorPoint(), int(ZYN_ANCHOR_REAR_OF_LOUDSPEAKER));
        // The new anchor lies one cabinet depth from the reference point along the x axis.
        const QVector3D moved(float(anchor->GetX() - reference[0]), float(anchor->GetY() - reference[1]),
            float(anchor->GetZ() - reference[2]));
        const ZynSpeakerPhysicalData* grid = ZynSpeakerDataStore::GetInstance()->GetPhysicalData(Grid);
        QVERIFY(grid && grid->Depth > 0.0);
        // The depth is that of the grid, the first element, and is divided by 1000 to reach the
        // model's unit: a depth of 600 means a move of 0.6.
        const QVector3D expected = axes.last() * float(grid->Depth / 1000.0);
        // Compared with a tolerance because the positions have passed through float vectors and a
        // rotation.
        QVERIFY2((moved - expected).length() < 1e-4f,
            qPrintable(QStringLiteral("moved (%1, %2, %3)").arg(moved.x()).arg(moved.y()).arg(moved.z())));
    }
    // The turned array moved along its own axis, not the world's.
    TARVEK_COMPARE_NEAR(QVector3D::dotProduct(axes[0], axes[1]), 0, 1e-4f);
}

// The conversion is refused with a warning before anything has changed: the gradient array is
// still listed, no flown one has appeared and the history keeps its record.
void TestArrayConversions::gridWithoutFacingChangesNothing()
{
    QVERIFY(insert(Gradient, "Sorrel", { kProduct_HARL_Sorrel_forward, Sub, Sub }));
    recordSomething();
    const int undo = undoCount();
    m_window->ConvertGradientToFlown("Sorrel");
    QVERIFY(shown(ZYN_MESSAGE_WARNING, "N/A"));
    QVERIFY(project()->GetArrayMap(ZYN_INVENTORY_GRADIENT_ARRAY).contains("Sorrel"));
    QVERIFY(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).isEmpty());
    QCOMPARE(undoCount(), undo);
}

void TestArrayConversions::flownToIndividual()
{
    ZynSystemObject* system = insert(Flown, "Hang", { Grid, RearSub, RearSub }, true, { 0.0, 4.0, 6.0 });
    QVERIFY(system);
    QString name;
    QList<QVector3D> positions, rotations;
    QStringList names;
    // Fills the name and the three lists and builds nothing yet. The lists go by element index
    // with the grid at 0, so the loudspeakers are entries 1 and 2.
    QCOMPARE(project()->ConvertToIndividualLoudspeakers(system, name, positions, names, rotations), 52);
    recordSomething();
    project()->SetModified(false);
    m_window->ConvertFlownToIndividual(name, positions, names, rotations);

    QVERIFY(shown(ZYN_MESSAGE_SUCCESS, "Successfully converted to individual Loudspeakers"));
    QVERIFY(!project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).contains("Hang"));
    const auto individuals = project()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    // The map's keys are sorted, so the order is fixed. The numbers are element indices: the grid
    // is 0 and gets no loudspeaker.
    QCOMPARE(individuals.keys(), QStringList({ "Hang - Element 1", "Hang - Element 2" }));
    for (const ZynSystemLoudSpeakerArray* single : individuals) {
        QVERIFY(single->GetSystemObject());
        QCOMPARE(int(single->GetElements().size()), 1);
        // Rear-facing subs come out as the plain model, and their splays of 4 and 6 degrees are
        // back to 0.
        QCOMPARE(single->GetElements().front().GetModel(), Sub);
        QCOMPARE(single->GetElements().front().GetSplayAngle(), 0.0);
        QCOMPARE(single->GetAnchor()->GetType(), QString("Individual Loudspeaker"));
        // These are the values of Sub; 1 / 2 / 3 would mean that the draw was still that of the
        // rear-facing model.
        QCOMPARE(single->GetAnchor()->GetCurrentDraw100(), 4.5);
        QCOMPARE(single->GetAnchor()->GetCurrentDraw115(), 5.5);
        QCOMPARE(single->GetAnchor()->GetCurrentDraw230(), 6.5);
        // Each loudspeaker must also have reached the window's inventory, found by the GUID of its
        // scene object.
        QVERIFY(m_window->GetLoudspeakerInventoryModel()
                    ->FindById(single->GetSystemObject()->GetGUID())
                    .isValid());
    }
    QCOMPARE(undoCount(), 0);
    QVERIFY(project()->IsModified());
}

void TestArrayConversions::gradientToIndividualKeepsSplay()
{
    ZynSystemObject* system
        = insert(Gradient, "Cardioid", { Grid, FrontSub, RearSub }, true, { 0.0, 3.0, 5.0 });
    QVERIFY(system);
    QString name;
    QList<QVector3D> positions, rotations;
    QStringList names;
    QCOMPARE(project()->ConvertToIndividualLoudspeakers(system, name, positions, names, rotations), 57);
    m_window->ConvertGradientToIndividual(name, positions, names, rotations);
    QVERIFY(shown(ZYN_MESSAGE_SUCCESS, "Successfully converted to individual Loudspeakers"));
    const auto individuals = project()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    QCOMPARE(individuals.size(), 2);
    QList<double> splays;
    QStringList models;
    for (const ZynSystemLoudSpeakerArray* single : individuals) {
        splays << single->GetElements().front().GetSplayAngle();
        models << single->GetElements().front().GetModel();
    }
    // The map is walked in name order, which here is element order. The grid's 0.0 is gone and the
    // other two angles are kept, unlike in a flown array.
    QCOMPARE(splays, QList<double>({ 3.0, 5.0 }));
    // No reduction for gradient arrays.
    QCOMPARE(models, QStringList({ FrontSub, RearSub }));
}

void TestArrayConversions::failedElementRollsBack()
{
    ZynSystemObject* system = insert(Flown, "Hang", { Grid, RearSub, RearSub });
    QVERIFY(system);
    QString name;
    QList<QVector3D> positions, rotations;
    QStringList names;
    QCOMPARE(project()->ConvertToIndividualLoudspeakers(system, name, positions, names, rotations), 52);
    recordSomething();
    const int undo = undoCount();
    // Counts the objects of the current layer. A loudspeaker built before the failure and not
    // taken back would show up here even if the array map were clean.
    auto objectCount = [this] {
        return project()
            ->GetLayerManager()
            ->GetLayerByName(project()->GetCurrentLayerName().toStdString())
            ->GetObjectIds()
            .size();
    };
    // Both counts are taken after the source and the marker exist and before the conversion, so
    // that only its leftovers can change them.
    const size_t objects = objectCount();
    const int rows = m_window->GetLoudspeakerInventoryModel()->rowCount();
    // The second loudspeaker would stand outside the model-space limits.
    positions[2] = QVector3D(500, 0, 0);
    m_window->ConvertFlownToIndividual(name, positions, names, rotations);

    QVERIFY(shown(ZYN_MESSAGE_WARNING, "Conversion to individual Loudspeakers failed"));
    QVERIFY(!shown(ZYN_MESSAGE_SUCCESS, "Successfully converted to individual Loudspeakers"));
    QVERIFY(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).contains("Hang"));
    QVERIFY(project()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).isEmpty());
    QCOMPARE(undoCount(), undo);
    // The inventory lists the source alone (its row arrives once the views show it).
    QAbstractItemModel* inventory = m_window->GetLoudspeakerInventoryModel();
    // One row more is accepted, since the source's own row may arrive during the conversion. The
    // loop below makes sure that no row belongs to a loudspeaker.
    QVERIFY(inventory->rowCount() <= rows + 1);
    for (int row = 0; row < inventory->rowCount(); ++row)
        QCOMPARE(inventory->index(row, 0).data().toString(), QStringLiteral("Hang"));
    QCOMPARE(objectCount(), objects);
}

void TestArrayConversions::takenNamesChangeNothing()
{
    // Gradient to flown: "Sub A_Converted" exists from an earlier conversion.
    QVERIFY(insert(Gradient, "Sub A", { Grid, Sub, Sub, Sub }));
    m_window->ConvertGradientToFlown("Sub A");
    const ZynSystemLoudSpeakerArray* first
        = project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value("Sub A_Converted");
    QVERIFY(first && first->GetSystemObject());
    // The name is free again because the first conversion removed the gradient array, so only the
    // target name is taken.
    QVERIFY(insert(Gradient, "Sub A", { Grid, Sub, Sub, Sub }));
    recordSomething();
    int undo = undoCount();
    // Cleared so that the whole list can be compared: the refusal must be the only message.
    m_messages->messages.clear();
    m_window->ConvertGradientToFlown("Sub A");
    QCOMPARE(m_messages->texts(), QStringList { "Loudspeaker with name Sub A_Converted already exists" });
    // Compares pointers, so an array replaced by another of the same name would fail here.
    QCOMPARE(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value("Sub A_Converted"), first);
    QVERIFY(project()->GetArrayMap(ZYN_INVENTORY_GRADIENT_ARRAY).contains("Sub A"));
    QCOMPARE(undoCount(), undo);

    // To individual: "Hang - Element 1" and 2 exist from converting an earlier "Hang".
    QString name;
    QList<QVector3D> positions, rotations;
    QStringList names;
    ZynSystemObject* system = insert(Flown, "Hang", { Grid, RearSub, RearSub });
    QVERIFY(system);
    QCOMPARE(project()->ConvertToIndividualLoudspeakers(system, name, positions, names, rotations), 52);
    m_window->ConvertFlownToIndividual(name, positions, names, rotations);
    const auto before = project()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    QCOMPARE(before.size(), 2);
    system = insert(Flown, "Hang", { Grid, RearSub, RearSub });
    QVERIFY(system);
    // Run again for the new system. It proposes the same element names as before, and these now
    // belong to the first pair.
    QCOMPARE(project()->ConvertToIndividualLoudspeakers(system, name, positions, names, rotations), 52);
    recordSomething();
    undo = undoCount();
    const int rows = m_window->GetLoudspeakerInventoryModel()->rowCount();
    m_messages->messages.clear();
    m_window->ConvertFlownToIndividual(name, positions, names, rotations);
    QCOMPARE(m_messages->texts(), QStringList { "Loudspeaker with name Hang - Element 1 already exists" });
    // Compares names and pointers, so the earlier loudspeakers must be the very same arrays and
    // not rebuilt ones.
    QCOMPARE(project()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER), before);
    for (const ZynSystemLoudSpeakerArray* single : before)
        QVERIFY(single->GetSystemObject());
    QCOMPARE(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value("Hang")->GetSystemObject(), system);
    QCOMPARE(m_window->GetLoudspeakerInventoryModel()->rowCount(), rows);
    QCOMPARE(undoCount(), undo);

    // Two elements of one conversion under one name.
    names[2] = names[1] = QStringLiteral("Twin");
    m_messages->messages.clear();
    m_window->ConvertFlownToIndividual(name, positions, names, rotations);
    QCOMPARE(m_messages->texts(), QStringList { "Loudspeaker with name Twin already exists" });
    QCOMPARE(project()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER), before);
    QVERIFY(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).contains("Hang"));
}

void TestArrayConversions::hiddenLayerAsksNothing()
{
    QVERIFY(insert(Gradient, "Sub A", { Grid, Sub, Sub, Sub }));
    ZynLayer* layer
        = project()->GetLayerManager()->GetLayerByName(project()->GetCurrentLayerName().toStdString());
    // Hidden before the conversion, so that both conversions have to insert into a layer that is
    // not visible.
    layer->SetLayerVisibility(false, false, false, std::string());
    QVERIFY(!layer->IsVisible());
    // A question would be answered No.
    m_messages->reply = ZYN_RESPONSE_NO;
    m_window->ConvertGradientToFlown("Sub A");
    QVERIFY(shown(ZYN_MESSAGE_SUCCESS, "Converted gradient to flown"));

    const ZynSystemLoudSpeakerArray* flown
        = project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value("Sub A_Converted");
    QVERIFY(flown && flown->GetSystemObject());
    QString name;
    QList<QVector3D> positions, rotations;
    QStringList names;
    QCOMPARE(project()->ConvertToIndividualLoudspeakers(
                 flown->GetSystemObject(), name, positions, names, rotations),
        52);
    m_window->ConvertFlownToIndividual(name, positions, names, rotations);
    QVERIFY(shown(ZYN_MESSAGE_SUCCESS, "Successfully converted to individual Loudspeakers"));
    // The converted array holds a grid and three subs, so three loudspeakers come out.
    QCOMPARE(project()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).size(), 3);
    for (const auto& message : m_messages->messages)
        QVERIFY2(message.type != ZYN_MESSAGE_QUESTION, qPrintable(message.text));
}

void TestArrayConversions::removedSystemLeavesEveryView_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::newRow("visible") << false;
    QTest::newRow("hidden") << true;
}

// A system taken out of the scene leaves every view, not only the first: a
// copy left in a renderer stays drawn, and its enabled axes indicator keeps
// the renderer alive until closing the window crashes (on a hidden layer too,
// the insertion question answered Yes).
void TestArrayConversions::removedSystemLeavesEveryView()
{
    QFETCH(bool, hidden);
    ZynLayer* layer
        = project()->GetLayerManager()->GetLayerByName(project()->GetCurrentLayerName().toStdString());
    // Set before the insertion, so that in the hidden row the system enters a layer that is
    // already hidden.
    layer->SetLayerVisibility(!hidden, false, false, std::string());
    m_messages->reply = ZYN_RESPONSE_YES;
    ZynSystemObject* system = insert(Flown, "Hung A", { Grid, Sub, Sub });
    QVERIFY(system);
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    QVERIFY(canvas);
    canvas->UpdateScene(false, false, false);
    // The system is picked and highlighted before it is removed, so the removal is checked in that
    // state too.
    project()->AddPickedObject(system->GetGUID(), true);
    project()->HighlightPickedObjects(true);
    // The smart pointers keep the actors alive after the system is gone, so the renderers can
    // still be asked about them. In this test the name hides the member function shown().
    QList<QPair<vtkRenderer*, vtkSmartPointer<vtkActor>>> shown;
    for (int view = 0; view < ZynCanvasManager::ViewCount; ++view) {
        vtkRenderer* renderer = ZynCanvasWindows::ViewOf(canvas, view)->GetRenderer();
        for (const vtkSmartPointer<vtkActor>& actor : system->GetActorList(view)) {
            // Only actors that are really in the view's renderer are noted, since the others could
            // not be left behind.
            if (renderer->HasViewProp(actor))
                shown.append({ renderer, actor });
        }
    }
    // With an empty list the loop after the removal would pass without checking anything.
    QVERIFY(shown.size() >= ZynCanvasManager::ViewCount);

    m_window->RemoveSystemObject("Hung A");
    QVERIFY(!project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).contains("Hung A"));
    for (const auto& entry : shown)
        QVERIFY(!entry.first->HasViewProp(entry.second));
    // cleanup() closes the window with the layer as it is.
}

int main(int argc, char** argv)
{
    // The format must be set before the application object exists, so that the OpenGL contexts
    // made later have what VTK's widget needs.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    // Qt reads this attribute when the application is constructed, so setting it later would have
    // no effect.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Created after the application and so destroyed before it, as widgets must not outlive the
    // application object.
    TestArrayConversions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_arrayconversions.moc"
