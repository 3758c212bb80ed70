// The axes gizmo under a generic interactor: mouse events are simulated and
// the one-shot timer is fired by hand with the id the gizmo stored.
#include "RecordingObject.h"

#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/scene/vtk/ZynGizmoStyle.h"

#include "tests/support/NearCompare.h"

#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkGenericRenderWindowInteractor.h>
#include <vtkInteractorStyle.h>
#include <vtkMatrix4x4.h>
#include <vtkObjectFactory.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <QtTest>

#include <cmath>

namespace {

// An interactor style that only answers the gizmo's questions.
class GizmoStyle : public vtkInteractorStyle, public ZynGizmoStyle
{
public:
    // Declared by hand and defined by vtkStandardNewMacro below, as for any VTK class; the second
    // base is a plain interface outside the VTK hierarchy.
    static GizmoStyle* New();
    vtkTypeMacro(GizmoStyle, vtkInteractorStyle);
    // Fixes the size of the handles in world units. arrowDragWithSelectToolMovesNothing depends on
    // it: 0.8 * 4.0 = 3.2.
    double GetHandleScale() const override { return 4.0; }
    // The normal is the z axis, along which the camera of init looks, so the work plane faces the
    // viewer and pointer steps map directly to x and y.
    void GetWorkPlaneNormal(double normal[3]) const override
    {
        normal[0] = normal[1] = 0.0;
        normal[2] = 1.0;
    }
};
vtkStandardNewMacro(GizmoStyle);

// Appends the event's name to the string list given as client data. That list must live as long as
// the observer is attached; here it is a member of the test class.
void recordEvent(vtkObject*, unsigned long event, void* clientData, void*)
{
    static_cast<QStringList*>(clientData)
        ->append(QString::fromLatin1(vtkCommand::GetStringFromEventId(event)));
}

void ignore(vtkObject*, unsigned long, void*, void*) { }

} // namespace

// Qt Test calls init before and cleanup after each case, so every case starts with a fresh window,
// owner and gizmo.
class TestGizmo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void quickClickReportsNothing();
    void ballDragStopsAtLimitWall();
    void arrowDragWithSelectToolMovesNothing();
    void refusedMoveGrabStartsNothing();
    void foreignTimerIsIgnored();
    void clickReleaseDropsPendingTimer();
    void dragOutsideHandlesEndsNothing();
    void otherButtonDuringDragKeepsTheDrag();
    void noTimerNoPendingReport();
    void applyTransformKeepsRotation();
    void toolsOutsideTheSetDisable();

private:
    // Display position of a world point.
    QPoint display(double x, double y, double z) const;
    void press(QPoint p);
    void move(QPoint p);
    void release(QPoint p);
    QPoint ballPoint() const;

    vtkSmartPointer<vtkRenderWindow> m_window;
    vtkSmartPointer<vtkRenderer> m_renderer;
    vtkSmartPointer<vtkGenericRenderWindowInteractor> m_interactor;
    std::unique_ptr<RecordingObject> m_owner;
    // This pointer and m_indicator are borrowed from the owner and valid only from init until
    // cleanup resets it.
    ZynActor* m_actor = nullptr;
    ZynAxesIndicator* m_indicator = nullptr;
    QStringList m_events;
    vtkSmartPointer<vtkCallbackCommand> m_recorder;
};

void TestGizmo::initTestCase()
{
    // Narrow limits on purpose, so that ballDragStopsAtLimitWall can reach the wall at x = 10
    // inside the view.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-10, 10, -10, 10, -10, 10);
}

void TestGizmo::init()
{
    m_window = vtkSmartPointer<vtkRenderWindow>::New();
    m_window->SetOffScreenRendering(1);
    // The parallel scale is half the view height, so 30 world units span 400 pixels, about 13.3
    // pixels per unit. Rounding to a pixel then costs at most about 0.04 units, which is below the
    // 0.05 the drag checks allow.
    m_window->SetSize(400, 400);
    m_renderer = vtkSmartPointer<vtkRenderer>::New();
    m_window->AddRenderer(m_renderer);
    vtkCamera* camera = m_renderer->GetActiveCamera();
    // In parallel projection a pixel covers the same distance at any depth, so the conversions do
    // not depend on z.
    camera->ParallelProjectionOn();
    camera->SetParallelScale(15.0);
    camera->SetPosition(0, 0, 100);
    camera->SetFocalPoint(0, 0, 0);
    camera->SetViewUp(0, 1, 0);
    m_renderer->ResetCameraClippingRange(-50, 50, -50, 50, -50, 50);
    m_interactor = vtkSmartPointer<vtkGenericRenderWindowInteractor>::New();
    m_interactor->SetRenderWindow(m_window);
    m_interactor->SetInteractorStyle(vtkSmartPointer<GizmoStyle>::New());
    // A real view creates its timers through its toolkit; here they are only counted.
    vtkNew<vtkCallbackCommand> timers;
    timers->SetCallback(ignore);
    // The callback does nothing, but its presence counts: without an observer of CreateTimerEvent
    // the generic interactor hands out no timer id, as noTimerNoPendingReport shows.
    m_interactor->AddObserver(vtkCommand::CreateTimerEvent, timers);
    m_interactor->Enable();

    m_owner = std::make_unique<RecordingObject>();
    m_owner->Update({ m_interactor }, true);
    m_actor = m_owner->GetMainActor(0);
    m_indicator = m_actor->GetAxesIndicator();
    m_renderer->AddActor(m_actor);
    // Switches the gizmo on; attaching in Update alone leaves it disabled.
    m_actor->SetAxesIndicatorState(1);
    QVERIFY(m_indicator->GetEnabled());
    m_window->Render();

    // The test object is reused for all cases, so events of the previous one have to go.
    m_events.clear();
    m_recorder = vtkSmartPointer<vtkCallbackCommand>::New();
    m_recorder->SetCallback(recordEvent);
    m_recorder->SetClientData(&m_events);
    for (unsigned long event :
        { vtkCommand::StartInteractionEvent, vtkCommand::InteractionEvent, vtkCommand::EndInteractionEvent })
        m_indicator->AddObserver(event, m_recorder);
    // Clears the calls made during set-up, so that the cases can compare whole lists.
    m_owner->calls.clear();
}

void TestGizmo::cleanup()
{
    // Users go before what they use: first the props and the owner with its actors and gizmo, then
    // the interactor, the renderer and the window.
    m_renderer->RemoveAllViewProps();
    m_owner.reset();
    m_interactor = nullptr;
    m_renderer = nullptr;
    m_window = nullptr;
}

QPoint TestGizmo::display(double x, double y, double z) const
{
    m_renderer->SetWorldPoint(x, y, z, 1.0);
    m_renderer->WorldToDisplay();
    const double* p = m_renderer->GetDisplayPoint();
    // Rounds to the nearest pixel. VTK counts display y from the bottom, and SetEventInformation
    // takes it the same way, so nothing is flipped.
    return QPoint(int(std::lround(p[0])), int(std::lround(p[1])));
}

QPoint TestGizmo::ballPoint() const
{
    // Off the centre, where the Z arrow points at the camera: halfway
    // between the rim of its cone (radius 0.08) and the ball's (0.25).
    const double* p = m_indicator->GetPosition();
    const double cone = 0.08 * m_indicator->GetHandleActor(5)->GetScale()[0];
    const double ball = 0.25 * m_indicator->GetHandleActor(6)->GetScale()[0];
    // The radius halfway between the two rims, split evenly over x and y. With both scales at 4
    // the rims are 0.32 and 1.0, the radius is 0.66 and the offset about 0.47. Subtracting it
    // moves away from the Y arrow, which stands on the positive side.
    const double offset = (cone + ball) / 2.0 / std::sqrt(2.0);
    return display(p[0] - offset, p[1] - offset, p[2]);
}

void TestGizmo::press(QPoint p)
{
    // The position must be set first, because the event handlers read it from the interactor.
    m_interactor->SetEventInformation(p.x(), p.y());
    m_interactor->LeftButtonPressEvent();
}

void TestGizmo::move(QPoint p)
{
    m_interactor->SetEventInformation(p.x(), p.y());
    m_interactor->MouseMoveEvent();
}

void TestGizmo::release(QPoint p)
{
    m_interactor->SetEventInformation(p.x(), p.y());
    m_interactor->LeftButtonReleaseEvent();
}

void TestGizmo::quickClickReportsNothing()
{
    const QPoint ball = ballPoint();
    press(ball);
    QCOMPARE(m_indicator->GetPickedHandle(), int(ZynAxesIndicator::Ball));
    QCOMPARE(m_indicator->GetState(), int(ZynAxesIndicator::Dragging));
    release(ball);
    // A press and release on one spot counts as a click: no interaction and no end event follow
    // the start.
    QCOMPARE(m_events, QStringList({ "StartInteractionEvent" }));
    // Even so the face actors hidden by the press must be shown again, while the project gets no
    // update.
    QCOMPARE(m_owner->calls, QStringList({ "save Box 0", "faces 0", "faces 1" }));
    QCOMPARE(m_indicator->GetState(), int(ZynAxesIndicator::Idle));
}

void TestGizmo::ballDragStopsAtLimitWall()
{
    const double startY = m_indicator->GetPosition()[1];
    const double z = m_indicator->GetPosition()[2];
    double bounds[6];
    m_owner->GetTransformedOutput()->GetBounds(bounds);
    // Half the width of the object, the distance its centre has to keep from the wall.
    const double half = (bounds[1] - bounds[0]) / 2.0;
    press(ballPoint());
    // Pointer steps of one unit towards the x = 10 wall and beyond; the ball
    // follows the pointer while the whole object stays inside the limits.
    for (int x = 1; x <= 14; ++x)
        move(display(x, startY, z));
    // Steps are whole units, so the last accepted one is the largest integer that still fits. With
    // a half width of 0.5 that is floor(9.5) = 9; the steps from 10 to 14 are refused and the ball
    // stays at 9.
    const double last = std::floor(10.0 - half);
    QVERIFY2(std::abs(m_indicator->GetPosition()[0] - last) < 0.05,
        qPrintable(QString::number(m_indicator->GetPosition()[0])));
    m_owner->GetTransformedOutput()->GetBounds(bounds);
    QVERIFY(bounds[1] <= 10.0);
    // The lower bound proves that the object really went up to its last step and was not stopped
    // early.
    QVERIFY(bounds[1] > last + half - 0.05);

    m_owner->calls.clear();
    release(display(13, startY, z));
    // Fourteen moves yield one InteractionEvent: they only keep a report pending on the timer,
    // which is never fired here, and the release delivers it before the end event.
    QCOMPARE(m_events, QStringList({ "StartInteractionEvent", "InteractionEvent", "EndInteractionEvent" }));
    QCOMPARE(m_owner->calls.filter(QStringLiteral("update")),
        QStringList({ "update Box 1 0 1 1 0", "update Box 1 1 1 1 1" }));
}

void TestGizmo::arrowDragWithSelectToolMovesNothing()
{
    // Copied by value, because the gizmo's own position is what the drag might change.
    const double p[3]
        = { m_indicator->GetPosition()[0], m_indicator->GetPosition()[1], m_indicator->GetPosition()[2] };
    // The Y arrow's cone stands 0.8 handle scales above the centre.
    press(display(p[0], p[1] + 3.2, p[2]));
    QCOMPARE(m_indicator->GetPickedHandle(), int(ZynAxesIndicator::YArrow));
    // The arrow is pulled sideways, along x, with the tool that init leaves in force.
    move(display(p[0] + 2, p[1] + 3.2, p[2]));
    move(display(p[0] + 3, p[1] + 3.2, p[2]));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_indicator->GetPosition()[i], p[i]);
    // Although nothing moves, the pointer motion still starts the timer.
    const int pending = m_indicator->GetTimerCallback()->GetTimerId();
    QVERIFY(pending > 0);
    int id = pending;
    // VTK passes the timer id as a pointer to int in the call data; the gizmo compares it with the
    // id it stored.
    m_interactor->InvokeEvent(vtkCommand::TimerEvent, &id);
    release(display(p[0] + 3, p[1] + 3.2, p[2]));
    // One report from the resting pointer and one pending at the release.
    QCOMPARE(m_events,
        QStringList(
            { "StartInteractionEvent", "InteractionEvent", "InteractionEvent", "EndInteractionEvent" }));
}

void TestGizmo::refusedMoveGrabStartsNothing()
{
    m_indicator->SetTool(5);
    // With tool 5 and moves disallowed, a press right on the ball is handled like one beside the
    // gizmo: state Outside, no handle highlighted, and no event on release.
    m_indicator->SetMoveAllowed(false);
    press(ballPoint());
    QCOMPARE(m_indicator->GetState(), int(ZynAxesIndicator::Outside));
    QCOMPARE(m_indicator->GetHighlightedHandle(), int(ZynAxesIndicator::NoHandle));
    release(ballPoint());
    QVERIFY(m_events.isEmpty());
}

void TestGizmo::foreignTimerIsIgnored()
{
    press(ballPoint());
    move(display(1, 1, m_indicator->GetPosition()[2]));
    const int pending = m_indicator->GetTimerCallback()->GetTimerId();
    QVERIFY(pending > 0);
    // Every TimerEvent of the interactor reaches its observers, whoever started the timer, so only
    // the id tells them apart.
    int foreign = pending + 1000;
    m_interactor->InvokeEvent(vtkCommand::TimerEvent, &foreign);
    QCOMPARE(m_events.count(QStringLiteral("InteractionEvent")), 0);
    int id = pending;
    // The foreign timer must not have used up the pending report: the stored id still triggers
    // exactly one.
    m_interactor->InvokeEvent(vtkCommand::TimerEvent, &id);
    QCOMPARE(m_events.count(QStringLiteral("InteractionEvent")), 1);
}

void TestGizmo::clickReleaseDropsPendingTimer()
{
    // Out and back to the press point: the release counts as a click, and the
    // move timer it leaves must not report an interaction afterwards.
    const QPoint start = ballPoint();
    press(start);
    move(display(1, 1, m_indicator->GetPosition()[2]));
    int pending = m_indicator->GetTimerCallback()->GetTimerId();
    QVERIFY(pending > 0);
    move(start);
    // Read again because the second move may have started a new timer with another id.
    pending = m_indicator->GetTimerCallback()->GetTimerId();
    release(start);
    QCOMPARE(m_indicator->GetTimerCallback()->GetTimerId(), -1);
    m_events.clear();
    // Fires the timer late, as could happen with an event already queued at the release. The
    // stored id is now -1, so it matches nothing.
    m_interactor->InvokeEvent(vtkCommand::TimerEvent, &pending);
    QVERIFY(m_events.isEmpty());
}

void TestGizmo::dragOutsideHandlesEndsNothing()
{
    // A drag that starts away from the handles (an orbit of the view) is
    // not an interaction of the gizmo: no update reaches the project.
    press(display(-8, -8, 0));
    // Outside is remembered for the whole drag, so the move and the release that follow are not
    // taken for the gizmo's own.
    QCOMPARE(m_indicator->GetState(), int(ZynAxesIndicator::Outside));
    move(display(-6, -8, 0));
    release(display(-6, -8, 0));
    QVERIFY(m_events.isEmpty());
    QVERIFY(m_owner->calls.filter(QStringLiteral("update")).isEmpty());
}

void TestGizmo::otherButtonDuringDragKeepsTheDrag()
{
    // A right click away from the handles while the ball is dragged (a pop-up
    // request, a stray press): the drag goes on, and its release still ends
    // the interaction and shows the face actors again.
    const double z = m_indicator->GetPosition()[2];
    press(ballPoint());
    move(display(1, 1, z));
    const QPoint away = display(-8, -8, 0);
    // Pointers to member functions let the right press and release run through the same steps at
    // the same spot.
    for (auto event : { &vtkRenderWindowInteractor::RightButtonPressEvent,
             &vtkRenderWindowInteractor::RightButtonReleaseEvent }) {
        m_interactor->SetEventInformation(away.x(), away.y());
        (m_interactor->*event)();
    }
    QCOMPARE(m_indicator->GetState(), int(ZynAxesIndicator::Dragging));
    move(display(2, 1, z));
    // The left drag still follows the pointer after the right click: the ball arrives at x = 2.
    TARVEK_COMPARE_NEAR(m_indicator->GetPosition()[0], 2.0, 0.05);
    release(display(2, 1, z));
    QCOMPARE(m_events.count(QStringLiteral("EndInteractionEvent")), 1);
    // One hide and one show in all; the stray click must not add a pair or show the faces too
    // soon.
    QCOMPARE(m_owner->calls.filter(QStringLiteral("faces")), QStringList({ "faces 0", "faces 1" }));
    QCOMPARE(m_indicator->GetState(), int(ZynAxesIndicator::Idle));

    // The same with the right button first: the left press elsewhere does
    // not end the right drag either.
    m_events.clear();
    m_owner->calls.clear();
    // With tool 5 the right button grabs the ball and the state is Moving, not Dragging.
    m_indicator->SetTool(5);
    const QPoint ball = ballPoint();
    m_interactor->SetEventInformation(ball.x(), ball.y());
    m_interactor->RightButtonPressEvent();
    QCOMPARE(m_indicator->GetState(), int(ZynAxesIndicator::Moving));
    press(away);
    release(away);
    QCOMPARE(m_indicator->GetState(), int(ZynAxesIndicator::Moving));
    // Twenty pixels, about 1.5 units, away from the press point, so that the release does not
    // count as a click and the end event is sent.
    m_interactor->SetEventInformation(ball.x() + 20, ball.y());
    m_interactor->RightButtonReleaseEvent();
    // No move event was sent during the right drag, so there is no InteractionEvent between start
    // and end.
    QCOMPARE(m_events, QStringList({ "StartInteractionEvent", "EndInteractionEvent" }));
}

void TestGizmo::noTimerNoPendingReport()
{
    // An interactor that cannot make timers answers 0: nothing is pending.
    m_interactor->RemoveObservers(vtkCommand::CreateTimerEvent);
    press(ballPoint());
    move(display(1, 1, m_indicator->GetPosition()[2]));
    // The interactor's answer 0 is stored as -1, the value for no pending timer.
    QCOMPARE(m_indicator->GetTimerCallback()->GetTimerId(), -1);
    release(display(1, 1, m_indicator->GetPosition()[2]));
    // With nothing pending the release has no report to deliver, unlike in
    // ballDragStopsAtLimitWall, but the drag still ends properly.
    QCOMPARE(m_events, QStringList({ "StartInteractionEvent", "EndInteractionEvent" }));
}

void TestGizmo::applyTransformKeepsRotation()
{
    vtkNew<vtkTransform> t;
    t->Translate(1.5, -2.0, 0.25);
    // An angle above 180 degrees may come back as 160 about the opposite axis, which is the same
    // rotation. That is why matrices are compared below and not angles.
    t->RotateWXYZ(200.0, 1.0, 2.0, 3.0);
    m_indicator->ApplyTransform(t);
    vtkMatrix4x4* gizmo = m_indicator->GetGizmoTransform()->GetMatrix();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            TARVEK_COMPARE_NEAR(gizmo->GetElement(r, c), t->GetMatrix()->GetElement(r, c), 1e-9);
    }
}

void TestGizmo::toolsOutsideTheSetDisable()
{
    // These tools keep the gizmo enabled, and each is set on top of the one before.
    for (int tool : { 1, 2, 5, 6, 12 }) {
        m_indicator->SetTool(tool);
        QCOMPARE(m_indicator->GetEnabled(), 1);
    }
    // Comes last, so that the gizmo is known to be enabled when tool 3 switches it off.
    m_indicator->SetTool(3);
    QCOMPARE(m_indicator->GetEnabled(), 0);
}

// Runs on a QCoreApplication without any GUI; the drawing goes through VTK's own off-screen
// window.
QTEST_GUILESS_MAIN(TestGizmo)
#include "tst_gizmo.moc"
