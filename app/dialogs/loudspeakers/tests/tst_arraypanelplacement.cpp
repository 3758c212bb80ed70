// Placement, reference point, centre-line, name and layer edits of the
// flown, ground-stacked and gradient object-settings panels, driven through
// their fields; the properties-changed bracket and the messages recorded.
#include "ArrayPanelFixture.h"

#include "dialogs/loudspeakers/insert/ZynLSInsert.h" // std::string as a meta type
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroundStackedLSObjectSettings.h"
#include "main/tests/ComboChoice.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynLayerDescription.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "ui_ZynFlownLSObjectSettings.h"
#include "ui_ZynGradientLSObjectSettings.h"
#include "ui_ZynGroundStackedLSObjectSettings.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <vtkCubeSource.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

namespace {

// Three tests compare the recorded messages with this text as a whole, so it must match the
// panels' wording to the letter.
const QString kOutside("Insert position is outside Model View Axis Limits");
// The first entry stands at index 0 of the system; unboundAndObjectlessPanels also uses it as the
// one element of its bare record.
const QStringList kStack { "HARL-TAMSIN (Ground Stack)", "TAMSIN", "TAMSIN" };
// toeTurnsElements skips frames and still needs at least two elements with a centre line, so a
// shorter list can fail it before the toe is tried.
const QStringList kFlown { "VRAK-BRASK-Forward", "BRASK-W", "BRASK-W" };

// The bracket as "<id> begin" / "<id> end".
QStringList Bracket(const QSignalSpy& spy)
{
    // A spy is a list of calls, each a list of arguments: argument 0 is the system's id, argument
    // 1 the begin flag. The calls (id, true) and (id, false) become "id begin" and "id end". An
    // edit that was begun and then refused leaves "id begin" alone, which a bare count would not
    // tell from a lone end.
    QStringList events;
    for (const QList<QVariant>& call : spy)
        events << call.at(0).toString() + (call.at(1).toBool() ? " begin" : " end");
    return events;
}

// QVector3D holds floats, so the result has float precision even though it is returned as a
// double. Callers therefore compare it with 1e-3 and not with the 1e-9 used for the anchor's
// doubles.
double Distance(const QVector3D& a, const QVector3D& b)
{
    return double((a - b).length());
}

} // namespace

// Qt Test calls the private slots by name: initTestCase once, then init and cleanup around each
// test and around each row of a data-driven one. No test relies on what an earlier one placed,
// since the project is rebuilt each time.
class TestArrayPanelPlacement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void positionInFeetMovesElements();
    // A slot whose name ends in _data supplies the rows of the slot with the same name without the
    // ending. The two must be renamed together, or QFETCH finds no data.
    void pointOutsideAxisLimits_data();
    void pointOutsideAxisLimits();
    void systemPushedOutsideStaysBegun();
    void pointOnLimitIsInside();
    void rollOutOfLimitsRestores();
    void toeTurnsElements();
    void referencePoint_data();
    void referencePoint();
    void gradientCentreLineClick();
    void rename_data();
    void rename();
    void inventoryTypeTextRefused();
    void layerMove();
    void unboundAndObjectlessPanels();

private:
    // Owns the project of the running test; objects returned by Place belong to that project's
    // lifetime and must not be kept in members.
    std::unique_ptr<ArrayPanelProject> m_project;
    // Borrowed from m_project, which holds the messages; it is valid between init and cleanup.
    // Tests read the recorded texts through it and set the reply to a question before the step
    // that asks it.
    ScriptedMessages* m_messages = nullptr;
};

void TestArrayPanelPlacement::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant, so the pointer types the panels send have to
    // be known to the meta-type system before a spy is attached.
    qRegisterMetaType<ZynGroundLoudSpeakerArray*>("ZynGroundLoudSpeakerArray*");
    qRegisterMetaType<ZynFlownLoudSpeakerArray*>("ZynFlownLoudSpeakerArray*");
    qRegisterMetaType<ZynGradientLoudSpeakerArray*>("ZynGradientLoudSpeakerArray*");
    // layerMove reads the layer name out of a recorded signal with value<std::string>(), which
    // needs this type registered.
    qRegisterMetaType<std::string>("std::string");
    // A failure here ends the run: Qt Test does not start the test functions when initTestCase has
    // failed.
    QVERIFY(PrepareGroundStackServices());
}

void TestArrayPanelPlacement::init()
{
    // A new project for each row, so names such as "Stack" can be placed again without meeting the
    // previous row's system.
    m_project = std::make_unique<ArrayPanelProject>();
    m_messages = &m_project->messages();
}

void TestArrayPanelPlacement::cleanup()
{
    // Cleared before the project goes, because it points into it.
    m_messages = nullptr;
    m_project.reset();
    // The display unit is global and outlives the project. positionInFeetMovesElements leaves it
    // on feet; without this line the following tests would read and type their field values in
    // feet.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

// x typed in feet: one bracket, the anchor in metres, the elements follow.
void TestArrayPanelPlacement::positionInFeetMovesElements()
{
    ZynSystemObject* system = m_project->Place(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack", kStack);
    QVERIFY(system);
    // Set before the panel is built and bound, so that its fields work in feet from the start.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    ZynGroundStackedLSObjectSettings panel;
    panel.updateObjectSettings("Stack");
    // Both spies are attached after binding; what they count comes from the edit below and not
    // from filling the fields.
    QSignalSpy bracket(&panel, &ZynGroundStackedLSObjectSettings::groundStackedPropertiesChanged);
    QSignalSpy settings(&panel, &ZynGroundStackedLSObjectSettings::GroundStackSpeakerSettingsChanged);
    const QList<QVector3D> before = system->ElementPositions();
    QVERIFY(!before.isEmpty());

    // 10 ft are 10 * 0.3048 = 3.048 m. setValue on a changed value sends the box's change signal,
    // so the panel's slot runs as it does for a typed value.
    panel.GetForm()->xRefPos->setValue(10.0);
    const QString id = system->GetGUID();
    // The order matters as well as the count: the begin has to come before the change and the end
    // after it.
    QCOMPARE(Bracket(bracket), QStringList({ id + " begin", id + " end" }));
    QCOMPARE(settings.count(), 1);
    // The anchor keeps metres whatever unit the field shows.
    TARVEK_COMPARE_NEAR(panel.GetCurrentArray()->GetAnchor()->GetX(), 3.048, 1e-9);
    const QList<QVector3D> after = system->ElementPositions();
    QCOMPARE(after.size(), before.size());
    // Each element has to move by exactly the anchor's shift along x and by nothing along y and z,
    // so an element left behind or moved twice fails here.
    for (int i = 0; i < after.size(); ++i)
        QVERIFY(Distance(after[i], before[i] + QVector3D(3.048f, 0, 0)) < 1e-3);
    QVERIFY(m_messages->messages.empty());
}

// A point outside the axis limits: one warning, the field back with the
// focus, nothing moved; only the flown z edit has begun the bracket.
void TestArrayPanelPlacement::pointOutsideAxisLimits_data()
{
    QTest::addColumn<int>("kind");
    // 0, 1 and 2 stand for x, y and z; the number indexes both the array of boxes and the system's
    // axes.
    QTest::addColumn<int>("field");
    // The number of bracket calls expected for the refused edit. Where it is 1, that call must be
    // a begin.
    QTest::addColumn<int>("begins");
    QTest::newRow("ground-stacked x") << int(ZYN_INVENTORY_GROUND_STACKED_ARRAY) << 0 << 0;
    QTest::newRow("flown y") << int(ZYN_INVENTORY_FLOWN_ARRAY) << 1 << 0;
    // The one row with a begin: the flown panel opens the bracket for z before the point is
    // tested, and the refusal does not close it.
    QTest::newRow("flown z") << int(ZYN_INVENTORY_FLOWN_ARRAY) << 2 << 1;
    QTest::newRow("gradient z") << int(ZYN_INVENTORY_GRADIENT_ARRAY) << 2 << 0;
}

void TestArrayPanelPlacement::pointOutsideAxisLimits()
{
    QFETCH(int, kind);
    QFETCH(int, field);
    QFETCH(int, begins);
    const QStringList models = kind == ZYN_INVENTORY_FLOWN_ARRAY ? kFlown
        : kind == ZYN_INVENTORY_GRADIENT_ARRAY                   ? QStringList { "HARL-Sorrel forward" }
                                                                 : kStack;
    ZynSystemObject* system = m_project->Place(kind, "Sys", models);
    QVERIFY(system);
    // Declared before the spy's owner, so on return the spy is destroyed first and the panel it
    // watches afterwards.
    std::unique_ptr<QWidget> panel;
    QSignalSpy* spy = nullptr;
    // Filled by one of the three branches. It lets the checks below work on any panel, although
    // the three generated forms share no type.
    ZynDoubleSpinBox* boxes[3] = {};
    std::unique_ptr<QSignalSpy> owned;
    // The branches take the same steps for their own panel type: hand the panel to the owner at
    // once, bind it to "Sys", then attach the spy, so that binding is not counted.
    if (kind == ZYN_INVENTORY_FLOWN_ARRAY) {
        auto* flown = new ZynFlownLSObjectSettings;
        panel.reset(flown);
        flown->updateObjectSettings("Sys");
        owned = std::make_unique<QSignalSpy>(flown, &ZynFlownLSObjectSettings::flownPropertiesChanged);
        boxes[0] = flown->GetForm()->xRefPos;
        boxes[1] = flown->GetForm()->yRefPos;
        boxes[2] = flown->GetForm()->zRefPos;
    } else if (kind == ZYN_INVENTORY_GRADIENT_ARRAY) {
        auto* gradient = new ZynGradientLSObjectSettings;
        panel.reset(gradient);
        gradient->updateObjectSettings("Sys");
        owned
            = std::make_unique<QSignalSpy>(gradient, &ZynGradientLSObjectSettings::gradientPropertiesChanged);
        boxes[0] = gradient->GetForm()->xRefPos;
        boxes[1] = gradient->GetForm()->yRefPos;
        boxes[2] = gradient->GetForm()->zRefPos;
    } else {
        auto* ground = new ZynGroundStackedLSObjectSettings;
        panel.reset(ground);
        ground->updateObjectSettings("Sys");
        owned = std::make_unique<QSignalSpy>(
            ground, &ZynGroundStackedLSObjectSettings::groundStackedPropertiesChanged);
        boxes[0] = ground->GetForm()->xRefPos;
        boxes[1] = ground->GetForm()->yRefPos;
        boxes[2] = ground->GetForm()->zRefPos;
    }
    spy = owned.get();
    // The focus check further down needs a window on the screen, since a field in a hidden window
    // cannot hold the application's focus.
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    double position[3];
    system->GetPosition(position);
    // Read after binding and before the edit; this is the value the refused field has to return
    // to.
    const double shown = boxes[field]->value();

    // Narrowed after the system has been placed and bound, so the limits bear on the edit alone.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-10, 10, -10, 10, -10, 10);
    // 50 lies beyond 10 on whichever axis the row edits, so the reference point itself is refused
    // and the size of the system plays no part.
    boxes[field]->setValue(50.0);
    // Comparing the complete list shows that the warning came once and that no second message
    // followed when the field was set back.
    QCOMPARE(m_messages->texts(), QStringList { kOutside });
    QCOMPARE(m_messages->messages.front().title, QString("Insert loudspeaker error"));
    QCOMPARE(boxes[field]->value(), shown);
    // The focus returns to the refused field so that the user can correct it at once.
    QCOMPARE(QApplication::focusWidget(), boxes[field]);
    QCOMPARE(spy->count(), begins);
    // In the rows that expect no call the loop body does not run; for flown z it shows that the
    // single call is a begin.
    for (const QList<QVariant>& call : *spy)
        QVERIFY(call.at(1).toBool());
    double now[3];
    system->GetPosition(now);
    // The scene object is checked too, because a field set back proves nothing about the model.
    for (int axis = 0; axis < 3; ++axis)
        QCOMPARE(now[axis], position[axis]);
}

// Inside the axis limits but the model leaves the model space: begun, never
// ended, the object back in place, the warning.
void TestArrayPanelPlacement::systemPushedOutsideStaysBegun()
{
    ZynSystemObject* system = m_project->Place(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack", kStack);
    ZynGroundStackedLSObjectSettings panel;
    panel.updateObjectSettings("Stack");
    QSignalSpy bracket(&panel, &ZynGroundStackedLSObjectSettings::groundStackedPropertiesChanged);
    double bounds[6];
    system->GetTransformedOutput()->GetBounds(bounds);
    // The edit of 0.05 must keep the reference point inside while the body leaves. For a stack
    // centred on y = 0, a depth above 0.1 puts its edge, and with it the limit, beyond 0.05.
    QVERIFY(bounds[3] - bounds[2] > 0.1);
    // One centimetre of play in y. A stack from -0.3 to 0.3 gets the limits -0.31 and 0.31; moved
    // by 0.05 it reaches 0.35 and is outside, although its point at 0.05 is not.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-10, 10, bounds[2] - 0.01, bounds[3] + 0.01, -10, 10);
    double position[3];
    system->GetPosition(position);

    panel.GetForm()->yRefPos->setValue(0.05);
    // The bracket is already open when the model is found outside, and the edit returns without
    // closing it. Code that listens to this signal has to cope with a begin that has no end.
    QCOMPARE(Bracket(bracket), QStringList { system->GetGUID() + " begin" });
    QCOMPARE(m_messages->texts(), QStringList { kOutside });
    // Field, anchor and scene object are checked one after the other, since each holds its own
    // copy of the position and each has to be put back.
    QCOMPARE(panel.GetForm()->yRefPos->value(), 0.0);
    QCOMPARE(panel.GetCurrentArray()->GetAnchor()->GetY(), 0.0);
    double now[3];
    system->GetPosition(now);
    TARVEK_COMPARE_NEAR(now[1], position[1], 1e-6);
}

// A reference point exactly on the limit passes the point test.
void TestArrayPanelPlacement::pointOnLimitIsInside()
{
    ZynSystemObject* system = m_project->Place(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack", kStack);
    ZynGroundStackedLSObjectSettings panel;
    panel.updateObjectSettings("Stack");
    QSignalSpy bracket(&panel, &ZynGroundStackedLSObjectSettings::groundStackedPropertiesChanged);
    // The stack stands on its bottom: z = 0 is its lowest point.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-10, 10, -10, 10, 1.0, 20);
    // The new z equals the lower limit, and as the stack stands on that height its lowest point
    // lies on the limit as well. Both the point and the whole model are thus tested at equality.
    panel.GetForm()->zRefPos->setValue(1.0);
    // The recorded texts are printed on failure, which tells which of the checks refused the edit.
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join('|')));
    // A begin and an end: the edit went through.
    QCOMPARE(bracket.count(), 2);
    QCOMPARE(panel.GetCurrentArray()->GetAnchor()->GetZ(), 1.0);
    Q_UNUSED(system)
}

void TestArrayPanelPlacement::rollOutOfLimitsRestores()
{
    ZynSystemObject* system = m_project->Place(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack", kStack);
    ZynGroundStackedLSObjectSettings panel;
    panel.updateObjectSettings("Stack");
    QSignalSpy bracket(&panel, &ZynGroundStackedLSObjectSettings::groundStackedPropertiesChanged);
    double bounds[6];
    system->GetTransformedOutput()->GetBounds(bounds);
    // The limits hug the stack with one centimetre on each side, so that almost any turn leaves
    // them.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(bounds[0] - 0.01, bounds[1] + 0.01, bounds[2] - 0.01,
        bounds[3] + 0.01, bounds[4] - 0.01, bounds[5] + 0.01);

    // A quarter turn about x exchanges the stack's depth and height. Where these differ by more
    // than the play of the limits, the turned stack sticks out.
    panel.GetForm()->rollAngle->setValue(90.0);
    // As with a refused move, the bracket is begun and not ended.
    QCOMPARE(Bracket(bracket), QStringList { system->GetGUID() + " begin" });
    QCOMPARE(m_messages->texts(), QStringList { kOutside });
    QCOMPARE(panel.GetForm()->rollAngle->value(), 0.0);
    QCOMPARE(panel.GetCurrentArray()->GetAnchor()->GetRoll(), 0.0);
    // The scene object keeps its own rotation, as a float, next to the anchor's roll; both have to
    // be back at zero.
    QCOMPARE(system->GetProperties()->GetRotationX(), 0.0f);
}

void TestArrayPanelPlacement::toeTurnsElements()
{
    ZynSystemObject* system = m_project->Place(ZYN_INVENTORY_FLOWN_ARRAY, "Fly", kFlown);
    ZynFlownLSObjectSettings panel;
    panel.updateObjectSettings("Fly");
    QSignalSpy bracket(&panel, &ZynFlownLSObjectSettings::flownPropertiesChanged);
    QSignalSpy updated(&panel, &ZynFlownLSObjectSettings::loudspeakerUpdatedFromObjSettings);
    // The far ends of the elements' centre lines in the room (their acoustic
    // centres may lie on the vertical through the reference point, which a
    // toe keeps).
    const auto centreLineEnds = [system] {
        QList<QVector3D> ends;
        for (int i = 0; i < system->ElementPlacements().size(); ++i) {
            double start[3], end[3];
            // The frame is left out, as is any element for which no ends can be got. Both calls of
            // the lambda apply the same rule, so the two lists match index by index.
            if (system->ElementPlacements().at(i).isFrame || !system->GetCentreLineEnds(i, start, end))
                continue;
            // Element transforms may be relative to the system; the system's transform then has to
            // be applied to reach room coordinates. With absolute transforms a second one would
            // turn the point twice. The result is written back into the same array.
            if (!system->GetElementTransformsAbsolute())
                system->GetTransform()->TransformPoint(end, end);
            ends << QVector3D(float(end[0]), float(end[1]), float(end[2]));
        }
        return ends;
    };
    // The lambda holds the pointer to the system and no copy of its state, so the second call
    // further down sees the turned elements.
    const QList<QVector3D> before = centreLineEnds();
    QVERIFY(before.size() >= 2);

    // The toe turns the system about the vertical, which is why the scene object's rotation about
    // z is checked below.
    panel.GetForm()->toeAngle->setValue(90.0);
    QCOMPARE(bracket.count(), 2);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(panel.GetCurrentArray()->GetAnchor()->GetToe(), 90.0);
    QCOMPARE(system->GetProperties()->GetRotationZ(), 90.0f);
    const QList<QVector3D> after = centreLineEnds();
    QCOMPARE(after.size(), before.size());
    bool moved = false;
    // One moved end is enough. An end that happens to lie on the turning axis would stay where it
    // is without anything being wrong.
    for (int i = 0; i < after.size(); ++i)
        moved = moved || Distance(after[i], before[i]) > 1e-3;
    QVERIFY(moved);
}

// The rear reference point: the anchor moves to it, the system stays, no bracket.
void TestArrayPanelPlacement::referencePoint_data()
{
    QTest::addColumn<int>("kind");
    // The front and rear columns hold the values GetAnchorPoint gives for the two buttons; they
    // differ between the kinds, so the test cannot use one pair for both.
    QTest::addColumn<int>("front");
    QTest::addColumn<int>("rear");
    QTest::newRow("flown") << int(ZYN_INVENTORY_FLOWN_ARRAY) << 0 << 14;
    QTest::newRow("ground-stacked") << int(ZYN_INVENTORY_GROUND_STACKED_ARRAY) << 5 << 11;
}

void TestArrayPanelPlacement::referencePoint()
{
    QFETCH(int, kind);
    QFETCH(int, front);
    QFETCH(int, rear);
    const bool flown = kind == ZYN_INVENTORY_FLOWN_ARRAY;
    ZynSystemObject* system = m_project->Place(kind, "Sys", flown ? kFlown : kStack);
    ZynFlownLSObjectSettings flownPanel;
    ZynGroundStackedLSObjectSettings groundPanel;
    // Both panels exist, but the row's own one is bound and shown. Seen as a plain main window, it
    // lets the shared part of the test find fields by object name, whatever the form type.
    QMainWindow* panel = flown ? static_cast<QMainWindow*>(&flownPanel) : &groundPanel;
    QRadioButton* frontButton = panel->findChild<QRadioButton*>("frontRefPt");
    QRadioButton* rearButton = panel->findChild<QRadioButton*>("rearRefPt");
    // findChild gives null for a renamed field; stopping here avoids a click on a null widget.
    QVERIFY(frontButton && rearButton);
    if (flown)
        flownPanel.updateObjectSettings("Sys");
    else
        groundPanel.updateObjectSettings("Sys");
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    // Attached after binding, so that a count of zero at the end speaks for the clicks alone.
    std::unique_ptr<QSignalSpy> bracket = flown
        ? std::make_unique<QSignalSpy>(&flownPanel, &ZynFlownLSObjectSettings::flownPropertiesChanged)
        : std::make_unique<QSignalSpy>(
            &groundPanel, &ZynGroundStackedLSObjectSettings::groundStackedPropertiesChanged);
    ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
    QCOMPARE(anchor->GetAnchorPoint(), front);
    double bounds[6];
    // The extent of the placed system before the clicks, compared again once the anchor has moved.
    system->GetTransformedOutput()->GetBounds(bounds);
    const double frontPoint[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };

    // The front point again: nothing.
    QTest::mouseClick(frontButton, Qt::LeftButton);
    QCOMPARE(anchor->GetAnchorPoint(), front);

    // The second click is the real change: the anchor takes the rear point's number and the rear
    // point's coordinates in the room.
    QTest::mouseClick(rearButton, Qt::LeftButton);
    QCOMPARE(anchor->GetAnchorPoint(), rear);
    const double rearPoint[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    // The point has to have moved by more than 5 cm in plan. Otherwise the comparisons of the
    // fields with the new point would also hold for an anchor that had kept its place.
    QVERIFY(qAbs(rearPoint[0] - frontPoint[0]) + qAbs(rearPoint[1] - frontPoint[1]) > 0.05);
    auto* x = panel->findChild<ZynDoubleSpinBox*>("xRefPos");
    auto* y = panel->findChild<ZynDoubleSpinBox*>("yRefPos");
    // The fields show rounded values, hence the tolerance of a centimetre.
    TARVEK_COMPARE_NEAR(x->value(), rearPoint[0], 0.01);
    TARVEK_COMPARE_NEAR(y->value(), rearPoint[1], 0.01);
    // The system stays where it is.
    double now[6];
    system->GetTransformedOutput()->GetBounds(now);
    // All six bounds have to stay: changing the reference point redescribes the system's position
    // and does not move it.
    for (int i = 0; i < 6; ++i)
        TARVEK_COMPARE_NEAR(now[i], bounds[i], 1e-6);
    // The bracket belongs to edits that move the model, so this change must not open one.
    QCOMPARE(bracket->count(), 0);
    auto* array = system->GetLoudSpeakerArray();
    // The kind data is reached through the concrete array type, so the cast must follow the same
    // flag that chose the kind when the system was placed.
    if (flown)
        QVERIFY(!static_cast<ZynFlownLoudSpeakerArray*>(array)->GetKindData()->IsFrontReference());
    else
        QVERIFY(!static_cast<ZynGroundLoudSpeakerArray*>(array)->GetKindData()->IsFrontReference());
    QVERIFY(m_messages->messages.empty());
}

// A click on the gradient switch runs both centre-line slots.
void TestArrayPanelPlacement::gradientCentreLineClick()
{
    ZynSystemObject* system
        = m_project->Place(ZYN_INVENTORY_GRADIENT_ARRAY, "Sub", { "HARL-Sorrel forward" });
    ZynGradientLSObjectSettings panel;
    panel.updateObjectSettings("Sub");
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy updated(&panel, &ZynGradientLSObjectSettings::loudspeakerUpdatedFromObjSettings);
    const bool before = panel.GetForm()->centreLine->isChecked();
    QTest::mouseClick(panel.GetForm()->centreLine, Qt::LeftButton);
    // A mouse click makes the button send both clicked and toggled. Each has its slot, and each
    // slot announces the update, which gives two.
    QCOMPARE(updated.count(), 2);
    // Two runs still end in the opposite state, because the slots write the state of the switch.
    // If each flipped the record instead, the second run would undo the first.
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->IsCenterLine(), !before);
    // From code: the toggled slot alone.
    updated.clear();
    // setChecked sends toggled but not clicked. The value differs from the current one, as it
    // must, since setting the same state would send nothing.
    panel.GetForm()->centreLine->setChecked(before);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->IsCenterLine(), before);
}

void TestArrayPanelPlacement::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QString>("message");
    // The typed text with its blanks and the name that goes into the record are kept in separate
    // columns for this row's sake.
    QTest::newRow("blanks trimmed") << "  Fly 2  "
                                    << "Fly 2" << true << QString();
    // An empty name is refused without a message; the old name simply comes back.
    QTest::newRow("empty") << ""
                           << "Fly" << false << QString();
    // The message column holds a fragment, which is searched for in the recorded text.
    QTest::newRow("another loudspeaker") << "Stack"
                                         << "Fly" << false << "already exists";
    // Names are unique among loudspeakers; a microphone of the same name does not stand in the
    // way.
    QTest::newRow("a microphone") << "Mic"
                                  << "Mic" << true << QString();
    QTest::newRow("type name") << "Flown Loudspeaker System"
                               << "Fly" << false
                               << " Loudspeaker name cannot be the same as loudspeaker type";
    // The comparison with the type name is case-sensitive, so this spelling is accepted as a name.
    QTest::newRow("type name in other case") << "flown loudspeaker system"
                                             << "flown loudspeaker system" << true << QString();
}

void TestArrayPanelPlacement::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, renamed);
    QFETCH(QString, message);
    ZynSystemObject* system = m_project->Place(ZYN_INVENTORY_FLOWN_ARRAY, "Fly", kFlown);
    m_project->Place(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack", kStack);
    vtkNew<vtkCubeSource> cube;
    // The source has to be run before its output holds any geometry for the microphone.
    cube->Update();
    QVERIFY(AddTestMicrophone(m_project->project(), "Mic", 5.0, cube->GetOutput()));
    ZynFlownLSObjectSettings panel;
    panel.updateObjectSettings("Fly");
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy renames(&panel, &ZynFlownLSObjectSettings::flownNameChanged);
    QLineEdit* name = panel.GetForm()->insertObjectName;

    // The whole text is selected and deleted before typing, so the row's text replaces the name
    // instead of being added to it. In the empty row nothing is typed, and Return finishes a blank
    // field.
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClicks(name, typed);
    QTest::keyClick(name, Qt::Key_Return);
    // An accepted name is shown by the main window's rename; a refused one goes back at once.
    QCOMPARE(name->text(), renamed ? typed : shown);
    // In the first row the field still reads "  Fly 2  " at this point while the record already
    // holds "Fly 2".
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->GetName(), renamed ? shown : QString("Fly"));
    QCOMPARE(renames.count(), renamed ? 1 : 0);
    if (renamed) {
        // The signal carries the system's id and the new name without its outer blanks.
        QCOMPARE(renames.front().at(0).toString(), system->GetGUID());
        QCOMPARE(renames.front().at(1).toString(), shown);
        QCOMPARE(panel.GetSystemName(), shown);
    }
    // An empty fragment stands for no message at all; otherwise there must be exactly one and it
    // must contain the fragment.
    if (message.isEmpty())
        QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join('|')));
    else
        QVERIFY2(m_messages->messages.size() == 1 && m_messages->texts().front().contains(message),
            qPrintable(m_messages->texts().join('|')));

    // Hidden, the panel ignores the field.
    panel.hide();
    // Cleared after hiding, so neither the rename above nor anything sent while the panel closes
    // is counted.
    renames.clear();
    name->setText("Elsewhere");
    // setText does not send editingFinished, so the signal is sent by hand. The handler runs,
    // finds the panel hidden and leaves the name alone.
    emit name->editingFinished();
    QCOMPARE(renames.count(), 0);
}

// The inventory's type text of ground-stacked systems is spelt apart from the
// panel's type name; the inventory refuses it, so the panel does too, before
// the record changes.
void TestArrayPanelPlacement::inventoryTypeTextRefused()
{
    ZynSystemObject* system = m_project->Place(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack", kStack);
    ZynGroundStackedLSObjectSettings panel;
    panel.updateObjectSettings("Stack");
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy renames(&panel, &ZynGroundStackedLSObjectSettings::groundNameChanged);
    QLineEdit* name = panel.GetForm()->insertObjectName;
    // Setting the text and sending the signal stands for typing and leaving the field; no focus is
    // needed for it.
    name->setText("Groundstacked Loudspeaker System");
    emit name->editingFinished();
    QCOMPARE(name->text(), QString("Stack"));
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->GetName(), QString("Stack"));
    // The field, the record and the name the panel keeps for finding its system must agree. If one
    // of them had taken the refused name, later lookups would miss the system.
    QCOMPARE(panel.GetSystemName(), QString("Stack"));
    QCOMPARE(renames.count(), 0);
    QCOMPARE(m_messages->texts(),
        QStringList { " Loudspeaker name cannot be the same as  Groundstacked Loudspeaker System type!" });
}

void TestArrayPanelPlacement::layerMove()
{
    ZynSystemObject* system = m_project->Place(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack", kStack);
    QVERIFY(system);
    ZynLayer* home = system->GetLayer();
    QVERIFY(home);
    ZynLayerManager* layers = m_project->project()->GetLayerManager();
    // One description serves for both layers; its name is changed between the calls. The layers
    // are made before the panel, so its list contains them when it is bound.
    ZynLayerDescription description;
    description.name = "Balcony";
    QVERIFY(layers->CreateLayer(description, std::string()));
    description.name = "Hidden";
    QVERIFY(layers->CreateLayer(description, std::string()));
    // This turns the layer into a hidden one, which is what raises the question further down.
    layers->GetLayerByName("Hidden")->InitialiseFlags(false, false);
    ZynGroundStackedLSObjectSettings panel;
    panel.updateObjectSettings("Stack");
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy moved(&panel, &ZynGroundStackedLSObjectSettings::ObjectLayerChanged);
    ZynActionExecution* actions = m_project->project()->GetActionExecution();
    // Counts the layer changes in the undo list and passes over other actions. The comparison adds
    // 1 when true and 0 when false.
    const auto layerActions = [actions] {
        int count = 0;
        for (const ZynAction* action : actions->GetHistory().GetUndoList())
            count += action->GetType() == ZYN_ACTION_CHANGE_LAYER;
        return count;
    };
    QComboBox* combo = panel.GetForm()->layersComboBox;
    // A failed QVERIFY inside the lambda returns from the lambda and not from the test: a missing
    // entry is reported, but the checks after the call still run.
    const auto choose = [combo](const QString& text) {
        // A user's choice in the open list, also of the entry already shown.
        QVERIFY(combo->findText(text) >= 0);
        ChooseInComboList(combo, text);
    };

    // The same layer: nothing.
    choose(QString::fromStdString(home->GetName()));
    // Choosing the layer the system is already on sends no signal and leaves nothing to undo.
    QCOMPARE(moved.count(), 0);
    QCOMPARE(layerActions(), 0);

    // A hidden layer refused: the combo shows the old layer again.
    m_messages->reply = ZYN_RESPONSE_NO;
    // The reply is set beforehand because the question is answered during this call.
    choose("Hidden");
    QCOMPARE(m_messages->texts(),
        QStringList { "You are trying to move an object to a hidden layer.\n Do you want to proceed?" });
    // The list had already switched to "Hidden" when the question came, so a refusal has to set it
    // back; otherwise the panel would show a layer the system is not on.
    QCOMPARE(combo->currentText(), QString::fromStdString(home->GetName()));
    QCOMPARE(system->GetLayer(), home);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(layerActions(), 0);

    // Accepted: moved, announced and recorded once.
    m_messages->reply = ZYN_RESPONSE_YES;
    choose("Hidden");
    // The scene object points to the new layer. This choice counts as a change again because the
    // refusal put the list back.
    QCOMPARE(system->GetLayer(), layers->GetLayerByName("Hidden"));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.front().at(0).value<std::string>(), std::string("Hidden"));
    QCOMPARE(layerActions(), 1);
    // The array's record names its layer by id, while the scene object holds a pointer. Both have
    // to change, or the record would still name the old layer.
    QCOMPARE(
        static_cast<ZynGroundLoudSpeakerArray*>(system->GetLoudSpeakerArray())->GetKindData()->GetLayerId(),
        layers->GetLayerByName("Hidden")->GetGUID());
}

// Unbound, or bound to an array without a scene object: the edits change
// nothing and the fields show the record again.
void TestArrayPanelPlacement::unboundAndObjectlessPanels()
{
    ZynSystemObject* system = m_project->Place(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack", kStack);
    ZynGroundStackedLSObjectSettings panel;
    panel.updateObjectSettings("Stack");
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy bracket(&panel, &ZynGroundStackedLSObjectSettings::groundStackedPropertiesChanged);
    // From here on the panel has no array, yet its fields remain usable and still send their
    // signals.
    panel.ClearCurrentObject();
    panel.GetForm()->xRefPos->setValue(4.0);
    panel.GetForm()->rollAngle->setValue(10.0);
    QTest::mouseClick(panel.GetForm()->rearRefPt, Qt::LeftButton);
    QCOMPARE(bracket.count(), 0);
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->GetX(), 0.0);
    // Still the front point's number from referencePoint_data: the click on the rear button did
    // not reach the record.
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->GetAnchorPoint(), 5);

    // Bound to a record without a scene object.
    auto bare = std::make_unique<ZynGroundLoudSpeakerArray>(
        std::make_unique<ZynSystemLoudSpeakerAnchor>("Bare", QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0),
        nullptr, std::vector<ZynLoudSpeakerElement> { { kStack[0], 0.0, false, QString(), QString() } },
        QMap<QString, int>());
    // The project gets a plain pointer while the test keeps the ownership, so the record has to
    // outlive its use by the project and by the panel.
    m_project->project()->InsertGroundArray(bare.get());
    panel.updateObjectSettings("Bare");
    QCOMPARE(panel.GetCurrentArray(), bare.get());
    // Without a scene object there is nothing to move, so the panel drops the edit and shows the
    // record's 0 again.
    panel.GetForm()->xRefPos->setValue(4.0);
    panel.GetForm()->tiltAngle->setValue(5.0);
    QCOMPARE(panel.GetForm()->xRefPos->value(), 0.0);
    QCOMPARE(panel.GetForm()->tiltAngle->value(), 0.0);
    QCOMPARE(bare->GetAnchor()->GetX(), 0.0);
    panel.GetForm()->insertObjectName->setText("Renamed");
    emit panel.GetForm()->insertObjectName->editingFinished();
    // A rename is turned down as well: the field returns to "Bare" and the record keeps its name.
    QCOMPARE(panel.GetForm()->insertObjectName->text(), QString("Bare"));
    QCOMPARE(bare->GetAnchor()->GetName(), QString("Bare"));
    QCOMPARE(bracket.count(), 0);
    // An element's centre line: the record changes, no scene object to refresh.
    panel.onIndividualCenterlineToggled(
        panel.GetElementModel().index(0, ZynLoudSpeakerModel::CenterLine), true);
    QVERIFY(bare->GetElements()[0].IsCenterLine());
    // The record is declared after the panel and is therefore destroyed before it. Unbinding first
    // keeps the panel from holding a pointer to it.
    panel.ClearCurrentObject();
    m_project->project()->RemoveSystemName("Bare", 1, false);
}

// The Q_OBJECT class is defined in a source file and not in a header, so its generated meta-object
// code has to be included below; without it the program does not link.
QTEST_MAIN(TestArrayPanelPlacement)
#include "tst_arraypanelplacement.moc"
