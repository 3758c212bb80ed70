// Distance tape and trim in a model-space view of a real canvas under Xvfb:
// the tape's states and label, the trim's validation codes, the chaining of
// the remaining pieces, perform with its one undo action, and cancel.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynRectangle.h"
#include "tests/support/ProjectTestFakes.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynTrimChains.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QVTKOpenGLNativeWidget.h>
#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkLabelHierarchy.h>
#include <vtkLabelPlacementMapper.h>
#include <vtkPointSetToLabelHierarchy.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkStringArray.h>

#include <QApplication>
#include <QMainWindow>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QtTest>

#include <memory>
#include <stdexcept>

using Chain = ZynTrimChains::Chain;

namespace {

// A rectangle whose outline cannot be read.
class BrokenRectangle : public ZynRectangle
{
public:
    // Throwing here stands in for an outline that fails while it is being read;
    // prepareFailureIsRefused expects PrepareForTrim to turn it into code 42 rather than let the
    // exception escape.
    vtkSmartPointer<vtkPolyData> GetTransformedOutput() override
    {
        throw std::runtime_error("broken outline");
    }
};

} // namespace
// Lets a vector of chains travel in a QVariant, which the columns of a QTest data table need. The
// macro has to stand in the global namespace.
Q_DECLARE_METATYPE(std::vector<Chain>)

class TestTrim : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tapeStates();
    void chaining_data();
    void chaining();
    void prepareCodes();
    void performMakesFreeDrawsInOneAction();
    void singleTrimCancelRestores();
    void singleTrimRefusalRestoresCandidates();
    void finaliseWithNothingPendingRecordsNothing();
    void prepareFailureIsRefused();

private:
    ZynCanvasWindows* canvas() const { return ZynCanvasWindows::Instance(); }
    // Looked up on each call, because init creates a new project for every test and cleanup closes
    // it again.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // View 0 is the one the canvas leaves visible at the start; the windows after it are hidden on
    // creation.
    ZynModelSpaceView* view() const { return ZynCanvasWindows::ViewOf(canvas(), 0); }
    ZynObject* add(ZYN_OBJECT_TYPE type, double x, double y, double z = 0.0, const std::string& layer = {});
    // An object has separate actors for each view. The 0 has to match the index in view(), or
    // shown() would look for another view's actor.
    ZynActor* actorOf(ZynObject* object) const { return object->GetMainActor(0); }
    // Tests membership in the renderer's list of props, not the actor's visibility flag: a trim
    // hides an outline by taking its actor out of the renderer.
    bool shown(vtkProp* actor) const { return view()->GetRenderer()->HasViewProp(actor); }
    QString tapeText() const;

    // Collects what the code under test would show to the user. It is made anew for each test, so
    // messages of one test are not counted in the next.
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestTrim::initTestCase()
{
    ZynMachineKey::setKeyForTesting("trim-test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
}

// Runs before every test function and before every row of chaining_data, so each starts with its
// own window and an empty project.
void TestTrim::init()
{
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    m_messages = std::make_unique<FakeMessageHandler>();
    OpenCanvasWindow(QSize(500, 400));
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    m_main->show();
    // The canvas skips views that are not visible when it renders or zooms, so the tests can start
    // only once the window is really exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    canvas()->SetActiveProject(project());
}

void TestTrim::cleanup()
{
    // tapeStates switches the unit to feet for the whole process. It is set back here rather than
    // at the end of that test because cleanup also runs after a failed check.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, int(ZYN_METERS));
    // The window goes before the projects, so that the views are taken down while the objects they
    // show still exist. The message handler goes last and is still in place while the projects
    // close.
    CloseCanvasWindow();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages.reset();
}

// Adds an object through the project, as a request, and brings the scene up to date before
// returning, so that the caller can ask for its actor at once. The object belongs to the project;
// the pointer is valid only until the object is removed.
ZynObject* TestTrim::add(ZYN_OBJECT_TYPE type, double x, double y, double z, const std::string& layer)
{
    ZynAddObjectRequest request;
    request.type = type;
    request.x = x;
    request.y = y;
    request.z = z;
    request.layerName = layer;
    request.doNotStartDrawing = true;
    const QString id = project()->AddObject(request).id;
    canvas()->UpdateScene(false, false, false);
    return project()->GetObject(id);
}

// Reads the label from the pipeline behind the actor instead of from a getter: actor, placement
// mapper, then the filter that builds the label hierarchy. A view that builds its label with other
// VTK classes needs this helper changed as well.
QString TestTrim::tapeText() const
{
    auto* mapper = vtkLabelPlacementMapper::SafeDownCast(view()->GetTapeLabel()->GetMapper());
    auto* hierarchy = vtkPointSetToLabelHierarchy::SafeDownCast(mapper->GetInputAlgorithm());
    // What the label mapper is given to draw: the hierarchy's own labels and sizes.
    hierarchy->Update();
    vtkLabelHierarchy* out = hierarchy->GetOutput();
    // An empty string stands for no usable label. Exactly one label with its size is accepted, so
    // a leftover second label fails the comparison in the test.
    if (!out || !out->GetLabels() || !out->GetSizes() || out->GetLabels()->GetNumberOfTuples() != 1)
        return QString();
    return QString::fromStdString(out->GetLabels()->GetVariantValue(0).ToString());
}

// Takes the tape through its cycle: first point, second point that draws, third point that starts
// again, and a clear in the middle.
void TestTrim::tapeStates()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, int(ZYN_FEET));
    // The suffix is taken from the unit manager, so the test does not depend on how the unit is
    // spelled.
    const QString feet = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false);
    QVERIFY(!feet.isEmpty());
    double a[3] = { 1, 2, 0 };
    // The points differ by 1 in y only. Scene lengths are in metres, and 1 m is 3.2808 ft, which
    // the label rounds to 3.28.
    double b[3] = { 1, 3, 0 };

    // First point: stored, nothing drawn.
    view()->CalculateDistanceAndRenderActor(a);
    QVERIFY(!view()->GetTapeLine());
    view()->CalculateDistanceAndRenderActor(b);
    QVERIFY(view()->GetTapeLine() && shown(view()->GetTapeLine()));
    QCOMPARE(tapeText(), "3.28 " + feet);
    QCOMPARE(view()->GetTapeLine()->GetProperty()->GetLineWidth(), 4.0f);
    // The finished measurement stays on screen; this flag tells the view that the next point opens
    // a new tape instead of extending the old one.
    QVERIFY(view()->IsTapeRestarting());

    // A third point starts a new tape and draws nothing; the fourth on the same point reads 0.
    vtkActor* line = view()->GetTapeLine();
    view()->CalculateDistanceAndRenderActor(b);
    // The old label must survive the third point, since there is no new distance to show yet.
    QCOMPARE(tapeText(), "3.28 " + feet);
    view()->CalculateDistanceAndRenderActor(b);
    QCOMPARE(tapeText(), "0.00 " + feet);
    // The second measurement reuses the line actor of the first, so repeated measuring does not
    // pile up actors in the renderer.
    QCOMPARE(view()->GetTapeLine(), line);

    // Clearing between two points makes the second a new first point.
    view()->CalculateDistanceAndRenderActor(a);
    // Point a has just been stored as the start of a third tape, so the clear has to forget the
    // stored point as well as remove the actors.
    view()->ClearAllDistanceTapeActors();
    QVERIFY(!view()->GetTapeLine() && !view()->GetTapeLabel());
    QVERIFY(!shown(line));
    view()->CalculateDistanceAndRenderActor(b);
    // Had the clear kept a, this call would have completed a tape from a to b and created a line.
    QVERIFY(!view()->GetTapeLine());
}

// Each row gives the pieces left after a trim and the chains expected from them. A, B, C form one
// triangle and D, E, F another with no point in common, so a link between the two groups would be
// an error.
void TestTrim::chaining_data()
{
    QTest::addColumn<std::vector<Chain>>("pieces");
    QTest::addColumn<std::vector<Chain>>("chains");
    using ZynCommonUtils::Point3D;
    const Point3D A { 0, 0, 0 }, B { 1, 0, 0 }, C { 1, 1, 0 }, D { 5, 5, 0 }, E { 6, 5, 0 }, F { 6, 6, 0 };
    // The closing point is kept in a closed chain: three pieces with two points each become four
    // points, with A at both ends.
    QTest::newRow("triangle") << std::vector<Chain> { { A, B }, { B, C }, { C, A } }
                              << std::vector<Chain> { { A, B, C, A } };
    // The second piece meets the chain with its last point, so it is walked from B to C when it is
    // appended.
    QTest::newRow("backwards") << std::vector<Chain> { { A, B }, { C, B } }
                               << std::vector<Chain> { { A, B, C } };
    // A piece that begins and ends at the same point gives no chain, and its inner point B is not
    // used to attach other pieces.
    QTest::newRow("closed piece skipped")
        << std::vector<Chain> { { A, B, A }, { B, C } } << std::vector<Chain> { { B, C } };
    // The search goes on past pieces that do not fit: C, B is joined to the first chain although
    // D, E stands between them. Chains come out in the order of their first pieces.
    QTest::newRow("joined later") << std::vector<Chain> { { A, B }, { D, E }, { C, B } }
                                  << std::vector<Chain> { { A, B, C }, { D, E } };
    // Chain and piece both start at B. The chain B, C is turned round to C, B, and then A is added
    // at its end.
    QTest::newRow("join front to front") << std::vector<Chain> { { B, C }, { D, E }, { B, A } }
                                         << std::vector<Chain> { { C, B, A }, { D, E } };
    // Once A, B, C, A has closed, the remaining pieces start a chain of their own.
    QTest::newRow("two loops") << std::vector<Chain> { { A, B }, { B, C }, { C, A }, { D, E }, { E, F },
        { F, D } } << std::vector<Chain> { { A, B, C, A }, { D, E, F, D } };
}

void TestTrim::chaining()
{
    QFETCH(std::vector<Chain>, pieces);
    QFETCH(std::vector<Chain>, chains);
    // Vectors are compared element by element, so the order of the chains and the direction of
    // each one are part of what is checked.
    QCOMPARE(ZynTrimChains::Build(pieces), chains);
}

// Checks each refusal of PrepareForTrim with its code and message, then an accepted pair, a second
// call while that pair is pending, and the cancel.
void TestTrim::prepareCodes()
{
    QSignalSpy enable(view(), &ZynModelSpaceView::EnableToolsAndMenus);
    QSignalSpy select(view(), &ZynModelSpaceView::selectTool);
    const std::string main = "Main";
    for (const std::string& name : { main, std::string("Other") }) {
        ZynLayerDescription layer;
        layer.name = name;
        QVERIFY(project()->GetLayerManager()->CreateLayer(layer, std::string()));
    }

    // The partners lifted, box and elsewhere stand at the same place, so what sets them apart from
    // one another is height, type or layer. The partner called far fails by distance alone.
    ZynObject* a = add(ZYN_RECTANGLE, 0, 0, 0.0, main);
    ZynObject* far = add(ZYN_RECTANGLE, 40, 0, 0.0, main);
    ZynObject* lifted = add(ZYN_RECTANGLE, 2, 1, 0.5, main);
    ZynObject* box = add(ZYN_CUBOID, 2, 1, 0.0, main);
    ZynObject* elsewhere = add(ZYN_RECTANGLE, 2, 1, 0.0, "Other");
    QVERIFY(a && far && lifted && box && elsewhere);
    // Guards the set-up: if both rectangles landed in the same layer, the case for code 45 would
    // prove nothing.
    QVERIFY(elsewhere->GetLayer() != a->GetLayer());

    struct Case
    {
        ZynObject* second;
        int code;
        const char* message;
    };
    const Case cases[] = {
        { elsewhere, 45, "Trim operation can be performed only if objects are in same layer" },
        { lifted, 47, "Trim cannot be performed on non planar objects" },
        { box, 43, "Trim operation cannot be performed on 3D objects" },
        { far, 44, "Trim can be performed only on two intersecting 2D objects" },
    };
    // The message list and both spies are emptied for each case, so the counts of 1 below belong
    // to a single call.
    for (const Case& c : cases) {
        m_messages->messages.clear();
        enable.clear();
        select.clear();
        QCOMPARE(view()->PrepareForTrim(actorOf(a), actorOf(c.second)), c.code);
        QCOMPARE(int(m_messages->messages.size()), 1);
        QCOMPARE(m_messages->messages[0].text, QString(c.message));
        QCOMPARE(enable.size(), 1);
        QCOMPARE(select.size(), 1);
        // A refused trim hands the user back to the select tool and enables the tools and menus
        // once.
        QCOMPARE(select[0][0].value<ZynTools>(), ZYN_TOOL_SELECT);
        QVERIFY(view()->GetTrimPreview().empty());
        // Nothing may stay pending after a refusal; otherwise the next case would get 46 instead
        // of its own code.
        QVERIFY(!view()->IsTrimPending());
    }
    // A missing actor gives the same code as an outline that cannot be read, see
    // prepareFailureIsRefused.
    QCOMPARE(view()->PrepareForTrim(actorOf(a), nullptr), 42);

    // Two crossing rectangles: pieces of both outlines, both hidden.
    ZynObject* b = add(ZYN_RECTANGLE, 3, 2, 0.0, main);
    m_messages->messages.clear();
    enable.clear();
    QCOMPARE(view()->PrepareForTrim(actorOf(a), actorOf(b)), 0);
    QVERIFY(m_messages->messages.empty());
    QCOMPARE(enable.size(), 0);
    // Two uncut rectangles have 4 + 4 = 8 edges. More than 8 pieces shows that edges were split
    // where the outlines cross.
    QVERIFY(view()->GetTrimPreview().size() > 8);
    QVERIFY(!shown(actorOf(a)) && !shown(actorOf(b)));
    int removable = 0;
    for (const auto& piece : view()->GetTrimPreview()) {
        QVERIFY(piece->actor && shown(piece->actor));
        // The actor's pick flag has to agree with the piece's own flag, because the user chooses
        // pieces by picking. GetPickable returns an integer type, hence the conversions.
        QCOMPARE(bool(piece->actor->GetPickable()), bool(piece->pickable));
        removable += piece->pickable;
    }
    QVERIFY(removable > 0);

    // A second preparation while pending: refused, tools left alone.
    QCOMPARE(view()->PrepareForTrim(actorOf(a), actorOf(b)), 46);
    QCOMPARE(m_messages->messages.back().text, QString("Please complete the previous trim operation"));
    // The spy was last emptied before the accepted call, so the 0 covers both that call and the
    // refused one: the pending trim keeps its tools.
    QCOMPARE(enable.size(), 0);

    // The argument is the cancel flag: true drops the pieces and puts the outlines back, false
    // carries the trim out.
    view()->FinaliseTrim(true);
    QVERIFY(view()->GetTrimPreview().empty());
    QVERIFY(shown(actorOf(a)) && shown(actorOf(b)));
    QVERIFY(!view()->IsTrimPending());
}

void TestTrim::performMakesFreeDrawsInOneAction()
{
    ZynObject* a = add(ZYN_RECTANGLE, 0, 0);
    ZynObject* b = add(ZYN_RECTANGLE, 3, 2);
    // The ids are copied now because performing the trim takes both rectangles out of the project;
    // a and b must not be used after that.
    const QString idA = a->GetGUID();
    const QString idB = b->GetGUID();
    ZynLayer* layer = a->GetLayer();
    // Both rectangles are already counted here. Two removed and two drawings added leave the
    // number as it was.
    const int objectsBefore = int(layer->GetObjectCount());
    const int undoBefore = project()->GetActionExecution()->GetHistory().GetUndoCount();
    QCOMPARE(view()->PrepareForTrim(actorOf(a), actorOf(b)), 0);
    m_messages->messages.clear();

    // Nothing removed: each outline closes on itself, two objects and the warning.
    view()->FinaliseTrim(false);
    // Two removals and two new drawings make a single undo step, so one undo takes back the whole
    // trim.
    QCOMPARE(project()->GetActionExecution()->GetHistory().GetUndoCount(), undoBefore + 1);
    QVERIFY(!project()->GetObject(idA));
    QVERIFY(!project()->GetObject(idB));
    QCOMPARE(int(layer->GetObjectCount()), objectsBefore);
    QCOMPARE(int(m_messages->messages.size()), 1);
    QCOMPARE(m_messages->messages[0].title, QString("Trim Modifier"));
    // Only a fragment is compared, but its two spaces are part of the message text.
    QVERIFY(m_messages->messages[0].text.contains("with the changes.  The modifications"));
    QVERIFY(view()->GetTrimPreview().empty());
    int drawings = 0;
    for (const QString& id : layer->GetObjectIds()) {
        auto* drawing = dynamic_cast<ZynFreeDraw*>(layer->GetObject(id));
        if (!drawing)
            continue;
        ++drawings;
        QVERIFY(drawing->IsClosed());
        // A whole rectangle has four corners. Crossing points and a repeated start point may add
        // to that, so the check is a lower bound.
        QVERIFY(drawing->GetNumberOfPoints() >= 4);
    }
    QCOMPARE(drawings, 2);
}

// In a single trim one object is the cutter and the objects crossing it are cut. The test checks
// the changes made to the cutter and that a cancel undoes them.
void TestTrim::singleTrimCancelRestores()
{
    ZynObject* cutter = add(ZYN_RECTANGLE, 0, 0);
    ZynObject* crossed = add(ZYN_RECTANGLE, 3, 2);
    view()->ZoomToExtents();
    view()->renderWindow()->Render();
    QSignalSpy single(view(), &ZynModelSpaceView::singleTrim);
    view()->SetTrimObject(actorOf(cutter));
    QVERIFY(view()->PrepareSingleTrim(actorOf(cutter)));
    QVERIFY(!view()->GetTrimPreview().empty());
    // The crossed outline is replaced by its pieces, while the cutter stays in view but cannot be
    // picked, so a click on the trim lands on a piece.
    QVERIFY(!shown(actorOf(crossed)));
    QVERIFY(shown(actorOf(cutter)));
    QVERIFY(!actorOf(cutter)->GetPickable());
    QCOMPARE(actorOf(cutter)->GetProperty()->GetLineWidth(), 5.0f);
    QVERIFY(view()->GetTrimOutline() && shown(view()->GetTrimOutline()));

    view()->FinaliseTrim(true);
    // The spy has been listening since before the preparation, so a count of 1 means the signal
    // came once over the whole course, not once per step.
    QCOMPARE(single.size(), 1);
    QVERIFY(shown(actorOf(crossed)));
    QVERIFY(actorOf(cutter)->GetPickable());
    // The cutter is drawn with width 5 while the trim is pending and returns to 1. A property left
    // out of the restore would stay changed on an object the user did not edit.
    QCOMPARE(actorOf(cutter)->GetProperty()->GetLineWidth(), 1.0f);
    QVERIFY(!view()->GetTrimOutline());
    QVERIFY(view()->GetTrimPreview().empty());
    QVERIFY(!view()->IsTrimPending());
}

void TestTrim::singleTrimRefusalRestoresCandidates()
{
    // The crossed rectangle is cut (and hidden) before the lifted free draw is refused.
    ZynObject* cutter = add(ZYN_RECTANGLE, 0, 0);
    ZynObject* crossed = add(ZYN_RECTANGLE, 3, 2);
    auto* lifted = dynamic_cast<ZynFreeDraw*>(add(ZYN_FREE_DRAW, 0, 0));
    QVERIFY(lifted);
    // Two points at height 0.5 make an open line passing above the cutter, which lies at height 0,
    // so the two are not in one plane.
    lifted->FinishWithPoints({ { -1, -1, 0.5 }, { 1, 1, 0.5 } }, false);
    // add() updated the scene before the drawing had these points; a second update is needed for
    // its actor to show them.
    canvas()->UpdateScene(false, false, false);
    view()->ZoomToExtents();
    view()->renderWindow()->Render();
    m_messages->messages.clear();

    QVERIFY(!view()->PrepareSingleTrim(actorOf(cutter)));
    QCOMPARE(m_messages->messages.back().text, QString("Trim cannot be performed on non planar objects"));
    QVERIFY(view()->GetTrimPreview().empty());
    // The refusal has to undo work already done for an earlier candidate, not only stop at the one
    // that failed.
    QVERIFY(shown(actorOf(crossed)));
    QVERIFY(shown(actorOf(lifted)));
    QVERIFY(!view()->IsTrimPending());
}

void TestTrim::finaliseWithNothingPendingRecordsNothing()
{
    add(ZYN_RECTANGLE, 0, 0);
    // Adding the rectangle marks the project as modified. The flag is reset so that only
    // FinaliseTrim could set it before the check below.
    project()->SetModified(false);
    const int undoBefore = project()->GetActionExecution()->GetHistory().GetUndoCount();
    // False asks for the trim to be carried out. With nothing pending that must leave no undo
    // step, no modified flag and no message.
    view()->FinaliseTrim(false);
    QCOMPARE(project()->GetActionExecution()->GetHistory().GetUndoCount(), undoBefore);
    QVERIFY(!project()->IsModified());
    QVERIFY(m_messages->messages.empty());
}

void TestTrim::prepareFailureIsRefused()
{
    QSignalSpy enable(view(), &ZynModelSpaceView::EnableToolsAndMenus);
    ZynObject* a = add(ZYN_RECTANGLE, 0, 0);
    // Declared before the actor and so destroyed after it; the actor refers to this object as its
    // owner for as long as it lives.
    BrokenRectangle broken;
    // With the same layer as a, the pair gets past the layer check (code 45) and reaches the
    // outline that throws.
    broken.SetLayer(a->GetLayer());
    vtkNew<ZynActor> brokenActor;
    brokenActor->SetOwner(&broken);

    QCOMPARE(view()->PrepareForTrim(actorOf(a), brokenActor), 42);
    // A failure inside the preparation releases the tools just as an ordinary refusal does, so the
    // user is not left with disabled menus.
    QCOMPARE(enable.size(), 1);
    QVERIFY(view()->GetTrimPreview().empty());
    QVERIFY(!view()->IsTrimPending());
    QVERIFY(shown(actorOf(a)));
}

int main(int argc, char** argv)
{
    // The default surface format and context sharing take effect only if they are set before the
    // application object exists, so both lines have to stay above it.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestTrim test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trim.moc"
