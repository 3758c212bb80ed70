// The status bar, the rotate panel, the global offset and the move-axis
// dialogs on the real main window: texts through the timer, the help signal,
// turning objects with undo actions, the centre marker, face offsets in the
// user's unit, moving the origin and taking the moves back.
#include "MainWindowFixture.h"

#include "common/ZynUnitManager.h"
#include "main/ZynGlobalOffsetDialog.h"
#include "main/ZynMoveAxisDialog.h"
#include "main/ZynRotateWidget.h"
#include "main/ZynStatusBar.h"
#include "main/ZynTreeWidget.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProject.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/project/tests/SystemFixture.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynMicrophone.h"
#include "panels/ZynPropertiesTab.h"
#include "panels/models/ZynLayerModel.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkActor.h>
#include <vtkCubeSource.h>
#include <vtkNew.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>

#include <array>
#include <cmath>
#include <memory>

// Runs the view tools inside a real main window that the tests share. init() gives a test an empty
// project, limits of -100 to 100 m on each axis and metres as the unit; the expected numbers below
// rest on these. A test then adds objects, opens a panel or dialog, works its widgets by name, and
// reads back object positions, angles, face offsets and the undo list. Two tests end the window
// because they need a state without a project, and init() builds a new one when it finds none.
class TestViewTools : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void statusTextsFollowTheTimer();
    void statusHelpOnlyOnRightPressOfLeftText_data();
    void statusHelpOnlyOnRightPressOfLeftText();
    void statusBarIsOneInstance();

    void rotationOrderAndCentre();
    void rotateAllAboutOrigin();
    void turnOutsideLimitsLeavesObject();
    void microphoneMovesButKeepsAngles();
    void boxesAndSlidersTurnByIncrements();
    void nothingPickedRecordsEmptyAction();
    void centreFollowsSelectionAndEdits();
    void rotateUndoTurnsBack();

    void presetsInTheUserUnit_data();
    void presetsInTheUserUnit();
    void offsetOutsideLimitsKeepsFace();
    void globalOffsetCommand();

    void moveAxisApplyAndCancel();
    void moveAxisMovesTheLimits();
    void moveAxisWithoutProject();
    void moveAxisCommand();

    void layerTreeInTheSideBar();

private:
    // Goes through the window, so it must not be called once a test has reset m_window.
    ZynProject* project() const { return m_window->GetActiveProject(); }
    Ui_ZynHomePageSideBarWidget* side() const { return m_window->GetSideBarForm(); }
    ZynObject* add(ZYN_OBJECT_TYPE type, double x, double y = 0.0, const std::string& layer = std::string());
    void pick(const QList<ZynObject*>& objects);
    ZynRotateWidget* showRotatePanel();
    QList<ZynAction*> transforms() const;
    static QVector<double> position(ZynObject* object);
    static QVector<double> angles(ZynObject* object);
    // A floor of 10 x 10 m whose top face is a shown prediction surface.
    ZynObject* addFloor(double z, int& face);
    // Searches at any depth for a child with this object name that is, or derives from, T. The
    // result is null when either does not fit; many callers use it directly, so a renamed widget
    // shows up as a crash rather than a failed check.
    template <class T> static T* child(QWidget* parent, const char* name)
    {
        return parent->findChild<T*>(QLatin1String(name));
    }

    // Members are destroyed in reverse order, so a window still alive at the end goes before the
    // message handler and the data folder.
    QTemporaryDir m_appData;
    vtkNew<vtkCubeSource> m_cube;
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

// Compares two vectors element by element with a tolerance of 1e-4, since turned positions carry
// rounding errors. The sizes are checked first, which keeps the indexing in range. Both arguments
// are copied once, so a call such as position(object) is not repeated. Braced lists have to stand
// inside QVector<double>(...), as the preprocessor would split bare ones at their commas. A failed
// check returns from the enclosing function.
#define COMPARE_VECTOR(actual, expected)                                                                     \
    do {                                                                                                     \
        const QVector<double> a_ = (actual), e_ = (expected);                                                \
        QCOMPARE(a_.size(), e_.size());                                                                      \
        for (int i_ = 0; i_ < a_.size(); ++i_)                                                               \
            QVERIFY2(std::abs(a_[i_] - e_[i_]) < 1e-4,                                                       \
                qPrintable(QStringLiteral("%1: %2 != %3").arg(i_).arg(a_[i_]).arg(e_[i_])));                 \
    } while (false)

// One window for the tests: each starts from the window's Close All. The
// test without any project ends the window; the next test builds a new one.
void TestViewTools::initTestCase()
{
    // Comes before the log and the window are started, so that what they keep in the application
    // data folder goes to the temporary one.
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    StartMainWindowTestLog();
    // A VTK source has no geometry until it is updated. The microphone test hands the output on
    // directly, without a pipeline that would update it.
    m_cube->Update();
    StartMainWindowTest(m_messages);
}

void TestViewTools::cleanupTestCase()
{
    // The window is destroyed while the message handler is still in place, as closing it may still
    // raise messages.
    m_window.reset();
    EndMainWindowTest(m_messages);
}

void TestViewTools::init()
{
    if (m_window)
        ResetMainWindowProject(*m_window);
    else
        m_window = std::make_unique<ZynHomePage>();
    const double limits[6] = { -100, 100, -100, 100, -100, 100 };
    ZynModelViewAxisLimits::GetInstance()->SetLimits(limits);
    // The grid spans the same box, as a loaded project's does.
    ZynGridSettings* grid = project()->GetGridSettings();
    // The origin is the lower corner of the box and the extent its full length: -100 and 100 -
    // (-100) = 200 on each axis.
    grid->xOrigin = limits[0];
    grid->yOrigin = limits[2];
    grid->zOrigin = limits[4];
    grid->xExtent = limits[1] - limits[0];
    grid->yExtent = limits[3] - limits[2];
    grid->zExtent = limits[5] - limits[4];
    // A new project takes the units from the settings: set them afterwards.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // Last, so that messages from resetting or building the window are not counted in the test.
    m_messages->messages.clear();
}

void TestViewTools::cleanup()
{
    // The runners capture local variables of their test by reference, so one left in place would
    // use dead variables at the next dialog. The window may already be gone here, after a test
    // that ended it.
    if (m_window)
        m_window->SetDialogRunner(nullptr);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

ZynObject* TestViewTools::add(ZYN_OBJECT_TYPE type, double x, double y, const std::string& layer)
{
    // The request leaves z at its default, and the expected positions count on that being 0. The
    // result can be null if the object cannot be found afterwards, which is why the tests check
    // it.
    ZynAddObjectRequest request;
    request.type = type;
    request.x = x;
    request.y = y;
    request.layerName = layer;
    request.name = project()->GetNextObjectName(type);
    ZynObject* object = project()->GetObject(project()->AddObject(request).id);
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    return object;
}

void TestViewTools::pick(const QList<ZynObject*>& objects)
{
    // Replaces the selection instead of adding to it. A rotate panel that is already open needs
    // Initialise() after this to take over the new selection.
    project()->SetPickedObjectIds({});
    for (ZynObject* object : objects)
        project()->AddPickedObject(object->GetGUID(), false);
}

ZynRotateWidget* TestViewTools::showRotatePanel()
{
    // Opens the panel the way a user does, through the side bar button. Objects should be picked
    // before the call, because the panel chooses between "all" and "selection" when it opens. A
    // panel that is missing or still hidden gives null, so one check in the test covers both.
    m_window->ToggleRotateScaleButton(true, false);
    side()->rotateBtn->click();
    // The properties tab builds its form on the side bar's page.
    auto* panel = side()->propertiesWidget->findChild<ZynRotateWidget*>(QStringLiteral("RotateWidget"));
    return panel && !panel->isHidden() ? panel : nullptr;
}

QList<ZynAction*> TestViewTools::transforms() const
{
    // Filters the undo list, so that the actions for adding objects do not count. Tests compare
    // the size before and after a turn, and read first() as the turn just made.
    QList<ZynAction*> list;
    for (ZynAction* action : project()->GetActionExecution()->GetHistory().GetUndoList()) {
        if (action->GetType() == ZYN_ACTION_TRANSFORM)
            list << action;
    }
    return list;
}

QVector<double> TestViewTools::position(ZynObject* object)
{
    double p[3];
    object->GetPosition(p);
    return { p[0], p[1], p[2] };
}

QVector<double> TestViewTools::angles(ZynObject* object)
{
    // Degrees about x, y and z as the properties store them, not worked out from the transform.
    const ZynPrimitiveProperties* properties = object->GetProperties();
    return { properties->rotX, properties->rotY, properties->rotZ };
}

ZynObject* TestViewTools::addFloor(double z, int& face)
{
    ZynObject* floor
        = AddTestRectangle(project(), project()->GetNextObjectName(ZYN_RECTANGLE), 0.0, 0.0, z, 10.0, 10.0);
    if (!floor)
        return nullptr;
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    // Set only once the rectangle exists: if it cannot be added, the caller's number stays as it
    // was and the result is null.
    face = 0;
    floor->SetFacePredictionState(face, 1, 0.0, true, true);
    return floor;
}

// Status bar ------------------------------------------------------------------------------

void TestViewTools::statusTextsFollowTheTimer()
{
    ZynStatusBar* bar = ZynStatusBar::GetInstance();
    auto* left = child<QLabel>(bar, "leftLabel");
    auto* right = child<QLabel>(bar, "rightLabel");
    QVERIFY(left && right);
    // Waits until the label shows the stored text, so that the copy taken next cannot change later
    // merely because a first update was still due.
    QTRY_COMPARE(left->text(), bar->GetStatusText(false));
    const QString leftBefore = left->text();

    bar->SetStatusText(QStringLiteral("a"), true);
    // No events are processed between the two calls, so the timer cannot have fired yet. When it
    // does, the right text gets five spaces after it, while the left one is shown without padding.
    QVERIFY(right->text() != QStringLiteral("a     ")); // stored only
    QTRY_COMPARE(right->text(), QStringLiteral("a     "));
    QCOMPARE(left->text(), leftBefore);
    bar->SetStatusText(QString(), true);
    QTRY_COMPARE(right->text(), QStringLiteral("     "));
    bar->SetStatusText(QStringLiteral("Hold Shift to pan"), false);
    QTRY_COMPARE(left->text(), QStringLiteral("Hold Shift to pan"));
    QCOMPARE(right->text(), QStringLiteral("     "));
    // Project names and titles are shown as they stand, never as markup.
    bar->SetStatusText(QStringLiteral("<b>x</b> :: Road"), true);
    bar->SetStatusText(QStringLiteral("<b>x</b> :: Road"), false);
    QTRY_COMPARE(right->text(), QStringLiteral("<b>x</b> :: Road     "));
    // Checked without waiting: once the right label shows its text, the left one must have been
    // written as well.
    QCOMPARE(left->text(), QStringLiteral("<b>x</b> :: Road"));
    QCOMPARE(left->textFormat(), Qt::PlainText);
    QCOMPARE(right->textFormat(), Qt::PlainText);
    bar->SetStatusText(QString(), true);

    auto* progress = bar->findChild<QProgressBar*>();
    QVERIFY(progress && progress->isHidden() && !progress->isTextVisible());
    // The fraction is cut off, as rounding would give 43. Progress is shown at once and does not
    // wait for the timer.
    bar->UpdateProgress(42.9);
    QCOMPARE(progress->value(), 42);
    bar->SetProgressValue(7);
    QCOMPARE(progress->value(), 7);
}

void TestViewTools::statusHelpOnlyOnRightPressOfLeftText_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("press");
    QTest::addColumn<int>("emitted");
    // The one combination that emits. Each later row changes a single condition of it: the button,
    // the event or the label.
    QTest::newRow("right press on left") << "leftLabel" << int(Qt::RightButton) << true << 1;
    QTest::newRow("left press on left") << "leftLabel" << int(Qt::LeftButton) << true << 0;
    QTest::newRow("right release on left") << "leftLabel" << int(Qt::RightButton) << false << 0;
    QTest::newRow("right press on right") << "rightLabel" << int(Qt::RightButton) << true << 0;
}

void TestViewTools::statusHelpOnlyOnRightPressOfLeftText()
{
    QFETCH(QString, label);
    QFETCH(int, button);
    QFETCH(bool, press);
    QFETCH(int, emitted);
    ZynStatusBar* bar = ZynStatusBar::GetInstance();
    auto* target = bar->findChild<QLabel*>(label);
    QVERIFY(target);
    // The window's own help pop-up would block: count the signal only, and
    // give the window its receiver back for the tests after this one.
    bar->disconnect(bar, &ZynStatusBar::StatusHelp, nullptr, nullptr);
    // Declared before the checks, so the connection comes back even when a failed check leaves the
    // test early.
    const auto rewire = qScopeGuard([this, bar] {
        connect(bar, &ZynStatusBar::StatusHelp, m_window.get(), &ZynHomePage::ShowStatusBarHelp);
    });
    // Created after the disconnect, which drops every receiver of the signal and would silence the
    // spy too.
    QSignalSpy spy(bar, &ZynStatusBar::StatusHelp);
    if (press)
        QTest::mousePress(target, Qt::MouseButton(button));
    else
        QTest::mouseRelease(target, Qt::MouseButton(button));
    QCOMPARE(spy.count(), emitted);
}

void TestViewTools::statusBarIsOneInstance()
{
    ZynStatusBar* first = ZynStatusBar::GetInstance();
    QWidget* parent = first->parentWidget();
    QVERIFY(m_window->isAncestorOf(first));
    QWidget other;
    // An existing bar is returned as it is: the parent passed in counts only when a bar has to be
    // created, as the second half of the test does.
    QCOMPARE(ZynStatusBar::GetInstance(&other), first);
    QCOMPARE(first->parentWidget(), parent);
    QCOMPARE(first->height(), 25);
    // Compares the length of the style sheet only. An edit that changes the length needs a new
    // number here.
    QCOMPARE(first->styleSheet().size(), 152);

    // This destroys the window's own bar, so the test stands after the other status bar tests.
    // Instance() reports the missing bar as null, where GetInstance() would create one.
    ZynStatusBar::DestroyInstance();
    QVERIFY(!ZynStatusBar::Instance());
    ZynStatusBar* second = ZynStatusBar::GetInstance(&other);
    QCOMPARE(second->parentWidget(), &other);
    // Destroyed while its parent is still alive; otherwise the parent's destructor would delete
    // the bar as its child.
    ZynStatusBar::DestroyInstance();
}

// Rotate panel ----------------------------------------------------------------------------

void TestViewTools::rotationOrderAndCentre()
{
    const double origin[3] = { 0.0, 0.0, 0.0 };
    const double centre[3] = { 1.0, 1.0, 0.0 };
    // d holds degrees about x, y and z. In the second row the point lies (1,0,0) from the centre,
    // which turns to (0,1,0) and with the centre added gives (1,2,0).
    const struct
    {
        const double* centre;
        double d[3];
        QVector<double> point, expected;
    } rows[] = {
        { origin, { 0, 0, 90 }, { 1, 0, 0 }, { 0, 1, 0 } },
        { centre, { 0, 0, 90 }, { 2, 1, 0 }, { 1, 2, 0 } },
        // z turns first: (1,0,0) -> (0,1,0) about z, then -> (0,0,1) about x.
        { origin, { 90, 0, 90 }, { 1, 0, 0 }, { 0, 0, 1 } },
    };
    // The last row tells the orders apart: turning about x first would leave (1,0,0) where it is,
    // and z would then end at (0,1,0) instead of (0,0,1).
    for (const auto& row : rows) {
        double p[3] = { row.point[0], row.point[1], row.point[2] };
        ZynRotateWidget::BuildRotation(row.centre, row.d[0], row.d[1], row.d[2])->TransformPoint(p, p);
        COMPARE_VECTOR(QVector<double>({ p[0], p[1], p[2] }), row.expected);
    }
}

void TestViewTools::rotateAllAboutOrigin()
{
    ZynObject* cuboid = add(ZYN_CUBOID, 1.0);
    QVERIFY(cuboid);
    ZynRotateWidget* panel = showRotatePanel();
    QVERIFY(panel);
    // Nothing picked: "all", centred on the origin, with the marker there in view 0.
    QVERIFY(child<QRadioButton>(panel, "allRadioButton")->isChecked());
    vtkActor* marker
        = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->GetRotationCenterMarker();
    QVERIFY(marker);
    COMPARE_VECTOR(
        QVector<double>({ marker->GetPosition()[0], marker->GetPosition()[1], marker->GetPosition()[2] }),
        QVector<double>({ 0, 0, 0 }));
    const int before = transforms().size();

    // Setting the value turns the object at once: 90 degrees about the origin take (1,0,0) to
    // (0,1,0). The object's own angle grows by the same amount, the slider follows, and all of it
    // makes one action.
    child<QDoubleSpinBox>(panel, "zRotValue")->setValue(90.0);
    COMPARE_VECTOR(position(cuboid), QVector<double>({ 0, 1, 0 }));
    COMPARE_VECTOR(angles(cuboid), QVector<double>({ 0, 0, 90 }));
    QCOMPARE(child<QSlider>(panel, "zRotSlider")->value(), 90);
    QCOMPARE(transforms().size(), before + 1);
    QCOMPARE(int(transforms().first()->GetObjectOperands().size()), 1);
}

void TestViewTools::turnOutsideLimitsLeavesObject()
{
    ZynObject* inside = add(ZYN_CUBOID, 1.0);
    ZynObject* corner = add(ZYN_CUBOID, 90.0, 90.0);
    QVERIFY(inside && corner);
    // Kept to show that the transform in the scene stays as it was, besides the stored position
    // and angles.
    const double shift = corner->GetTransform()->GetPosition()[0];
    ZynRotateWidget* panel = showRotatePanel();
    QVERIFY(panel);
    const int before = transforms().size();
    // 45 degrees about the origin takes the corner cuboid to y = 127 m, outside the limits.
    child<QDoubleSpinBox>(panel, "zRotValue")->setValue(45.0);
    COMPARE_VECTOR(position(corner), QVector<double>({ 90, 90, 0 }));
    COMPARE_VECTOR(angles(corner), QVector<double>({ 0, 0, 0 }));
    QCOMPARE(corner->GetTransform()->GetPosition()[0], shift);
    COMPARE_VECTOR(angles(inside), QVector<double>({ 0, 0, 45 }));
    // A refused object does not stop the others. The action is still recorded, but holds only the
    // object that turned, so an undo has nothing to take back for the corner cuboid.
    QCOMPARE(transforms().size(), before + 1);
    const auto& operands = transforms().first()->GetObjectOperands();
    QCOMPARE(int(operands.size()), 1);
    QCOMPARE(operands.front()->id, inside->GetGUID());
}

void TestViewTools::microphoneMovesButKeepsAngles()
{
    ZynSystemObject* microphone
        = AddTestMicrophone(project(), QStringLiteral("Mic"), 2.0, m_cube->GetOutput());
    QVERIFY(microphone);
    ZynRotateWidget* panel = showRotatePanel();
    QVERIFY(panel);
    // The microphone is carried round the centre from (2,0,0) to (0,2,0), but its own angles stay
    // at 0, unlike a cuboid's.
    child<QDoubleSpinBox>(panel, "zRotValue")->setValue(90.0);
    COMPARE_VECTOR(position(microphone), QVector<double>({ 0, 2, 0 }));
    COMPARE_VECTOR(angles(microphone), QVector<double>({ 0, 0, 0 }));
    // The microphone's own record follows its object.
    ZynMicrophone* record = project()->GetMicrophoneMap().value(QStringLiteral("Mic"));
    QVERIFY(record);
    TARVEK_COMPARE_NEAR(record->y, 2.0, 1e-4);
}

void TestViewTools::boxesAndSlidersTurnByIncrements()
{
    ZynObject* cuboid = add(ZYN_CUBOID, 1.0);
    ZynRotateWidget* panel = showRotatePanel();
    QVERIFY(cuboid && panel);

    // y reports every keystroke; the slider follows the box.
    auto* yBox = child<QDoubleSpinBox>(panel, "yRotValue");
    auto* ySlider = child<QSlider>(panel, "yRotSlider");
    // Turns the cuboid from 0 to -30, which also carries it off the x axis, to about (0.87, 0,
    // 0.5).
    yBox->setValue(-30.0);
    QCOMPARE(ySlider->value(), -30);
    COMPARE_VECTOR(angles(cuboid), QVector<double>({ 0, -30, 0 }));
    // The slider gives a new total angle, and the panel turns by the difference from the last one:
    // from -30 to 0 is a turn of +30. Position and angle both have to come back, so the centre
    // must be the same for the two turns.
    ySlider->setValue(0);
    QCOMPARE(yBox->value(), 0.0);
    COMPARE_VECTOR(angles(cuboid), QVector<double>({ 0, 0, 0 }));
    COMPARE_VECTOR(position(cuboid), QVector<double>({ 1, 0, 0 }));

    // x turns only once typing ends; its slider takes the truncated value.
    auto* xBox = child<ZynDoubleSpinBox>(panel, "xRotValue");
    auto* xSlider = child<QSlider>(panel, "xRotSlider");
    xBox->setFocus();
    xBox->selectAll();
    QTest::keyClicks(xBox, QStringLiteral("12.5"));
    // The full number is in the box but nothing has turned yet. Otherwise the digits would turn
    // the object to 1 and then 12 degrees on the way to 12.5.
    COMPARE_VECTOR(angles(cuboid), QVector<double>({ 0, 0, 0 }));
    QTest::keyClick(xBox, Qt::Key_Return);
    QCOMPARE(xSlider->value(), 12);
    // The slider stands at 12, yet the object keeps 12.5: the truncated slider value must not feed
    // back into the box or cause another turn.
    COMPARE_VECTOR(angles(cuboid), QVector<double>({ 12.5, 0, 0 }));
    // A real slider move does go to the box. The turn is the remaining half degree, from 12.5 to
    // 13.
    xSlider->setValue(13);
    QCOMPARE(xBox->value(), 13.0);
    COMPARE_VECTOR(angles(cuboid), QVector<double>({ 13, 0, 0 }));
}

void TestViewTools::nothingPickedRecordsEmptyAction()
{
    ZynObject* cuboid = add(ZYN_CUBOID, 1.0);
    ZynRotateWidget* panel = showRotatePanel();
    QVERIFY(cuboid && panel);
    // Switches to "selection" although nothing is picked, so the turn below has no objects to work
    // on.
    child<QRadioButton>(panel, "selectionRadiobutton")->click();
    const int before = transforms().size();
    child<QDoubleSpinBox>(panel, "zRotValue")->setValue(45.0);
    QCOMPARE(transforms().size(), before + 1);
    // The turn is recorded with no operands, so the undo list grows although nothing in the model
    // changed.
    QVERIFY(transforms().first()->GetObjectOperands().empty());
    COMPARE_VECTOR(angles(cuboid), QVector<double>({ 0, 0, 0 }));
}

void TestViewTools::centreFollowsSelectionAndEdits()
{
    ZynObject* first = add(ZYN_CUBOID, 2.0);
    ZynObject* second = add(ZYN_CUBOID, 4.0, 6.0);
    QVERIFY(first && second);
    pick({ first });
    ZynRotateWidget* panel = showRotatePanel();
    QVERIFY(panel);
    QVERIFY(child<QRadioButton>(panel, "selectionRadiobutton")->isChecked());
    double centre[3];
    // With one object picked the centre is its position.
    panel->GetRotationCenter(centre);
    COMPARE_VECTOR(QVector<double>({ centre[0], centre[1], centre[2] }), QVector<double>({ 2, 0, 0 }));

    pick({ first, second });
    // Has the open panel read the selection again. The centre of the two is the middle: x = (2 +
    // 4) / 2 = 3 and y = (0 + 6) / 2 = 3.
    panel->Initialise();
    panel->GetRotationCenter(centre);
    COMPARE_VECTOR(QVector<double>({ centre[0], centre[1], centre[2] }), QVector<double>({ 3, 3, 0 }));

    // Editing a centre box resets the angles without turning back, and moves the marker.
    child<QDoubleSpinBox>(panel, "zRotValue")->setValue(20.0);
    // Noted after the turn of 20 degrees, to show below that resetting the box to 0 does not turn
    // the object back.
    const QVector<double> turned = angles(first);
    auto* xPos = child<ZynDoubleSpinBox>(panel, "lineEditXPos");
    xPos->setFocus();
    xPos->selectAll();
    QTest::keyClicks(xPos, QStringLiteral("5"));
    QTest::keyClick(xPos, Qt::Key_Return);
    panel->GetRotationCenter(centre);
    // Only x was typed; y and z keep the values from the selection.
    COMPARE_VECTOR(QVector<double>({ centre[0], centre[1], centre[2] }), QVector<double>({ 5, 3, 0 }));
    QCOMPARE(child<QDoubleSpinBox>(panel, "zRotValue")->value(), 0.0);
    QCOMPARE(child<QSlider>(panel, "zRotSlider")->value(), 0);
    COMPARE_VECTOR(angles(first), turned);
    vtkActor* marker
        = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->GetRotationCenterMarker();
    COMPARE_VECTOR(
        QVector<double>({ marker->GetPosition()[0], marker->GetPosition()[1], marker->GetPosition()[2] }),
        QVector<double>({ 5, 3, 0 }));
    // One marker in the renderer however often it moves.
    int markers = 0;
    // Counts how often this marker is among the renderer's actors. The traversal has to be
    // initialised first, since GetNextActor() goes on from wherever the collection was last left.
    vtkActorCollection* actors
        = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->GetRenderer()->GetActors();
    actors->InitTraversal();
    while (vtkActor* actor = actors->GetNextActor())
        markers += actor == marker ? 1 : 0;
    QCOMPARE(markers, 1);

    // Back on "all" with nothing picked: the origin.
    project()->SetPickedObjectIds({});
    panel->Initialise();
    QVERIFY(child<QRadioButton>(panel, "allRadioButton")->isChecked());
    panel->GetRotationCenter(centre);
    COMPARE_VECTOR(QVector<double>({ centre[0], centre[1], centre[2] }), QVector<double>({ 0, 0, 0 }));
}

void TestViewTools::rotateUndoTurnsBack()
{
    ZynObject* cuboid = add(ZYN_CUBOID, 1.0);
    ZynRotateWidget* panel = showRotatePanel();
    QVERIFY(cuboid && panel);
    child<QDoubleSpinBox>(panel, "zRotValue")->setValue(90.0);
    COMPARE_VECTOR(position(cuboid), QVector<double>({ 0, 1, 0 }));
    ZynActionHistory& history = project()->GetActionExecution()->GetHistory();
    // Runs the undo straight on the history, and the checks below show that the turn of 90 degrees
    // is reversed in both position and angle.
    QVERIFY(history.PerfromLastAction(0, project()->GetActionExecution()));
    COMPARE_VECTOR(position(cuboid), QVector<double>({ 1, 0, 0 }));
    COMPARE_VECTOR(angles(cuboid), QVector<double>({ 0, 0, 0 }));
}

// Global offset ---------------------------------------------------------------------------

void TestViewTools::presetsInTheUserUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("stored");
    // The preset is a figure of its own for feet, not 1.6 m converted: 5.25 ft x 0.3048 = 1.6002
    // m, whereas 1.6 m would be about 5.249 ft. Millimetres and metres both come to 1.6 m.
    QTest::newRow("feet") << int(ZYN_FEET) << "ft" << 5.25 << 1.6002;
    QTest::newRow("millimetres") << int(ZYN_MILLIMETERS) << "mm" << 1600.0 << 1.6;
    QTest::newRow("metres") << int(ZYN_METERS) << "m" << 1.6 << 1.6;
}

void TestViewTools::presetsInTheUserUnit()
{
    QFETCH(int, unit);
    QFETCH(QString, label);
    QFETCH(double, shown);
    QFETCH(double, stored);
    int face = 0;
    ZynObject* floor = addFloor(0.0, face);
    QVERIFY(floor);
    // Comes before the dialog is built, which takes its unit label from the current unit.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit);

    ZynGlobalOffsetDialog dialog;
    QCOMPARE(child<QLabel>(&dialog, "unitsLabel")->text(), label);
    auto* box = child<ZynDoubleSpinBox>(&dialog, "zOffset");
    child<QPushButton>(&dialog, "sittingButton")->click();
    // The second preset replaces the first instead of adding to it, so the box holds the standing
    // height alone.
    child<QPushButton>(&dialog, "standingButton")->click();
    QCOMPARE(box->value(), shown);
    child<QRadioButton>(&dialog, "allRadioButton")->click();
    child<QPushButton>(&dialog, "applyBtn")->click();
    // The face keeps its offset in metres whatever the box shows, so the value is compared with
    // the stored column and not the shown one.
    QVERIFY2(std::abs(floor->GetFacePredictionOffset(face) - stored) < 1e-6,
        qPrintable(QString::number(floor->GetFacePredictionOffset(face), 'g', 10)));
    // Absolute: a second Apply stays at the value; Cancel keeps it.
    child<QPushButton>(&dialog, "applyBtn")->click();
    child<QPushButton>(&dialog, "cancelBtn")->click();
    TARVEK_COMPARE_NEAR(floor->GetFacePredictionOffset(face), stored, 1e-6);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Puts the box back to 0. The test makes no statement about the face offset after this.
    child<QPushButton>(&dialog, "resetButton")->click();
    QCOMPARE(box->value(), 0.0);
}

void TestViewTools::offsetOutsideLimitsKeepsFace()
{
    int low = 0, high = 0;
    ZynObject* floor = addFloor(0.0, low);
    // Half a metre below the upper limit of 100 m. An offset of 1.2 would take the face to 100.7
    // and is refused, while the floor goes to 1.2 and is accepted.
    ZynObject* ceiling = addFloor(99.5, high);
    QVERIFY(floor && ceiling);
    pick({ floor, ceiling });
    ZynGlobalOffsetDialog dialog;
    // The two were picked before the dialog was built, and so it starts on "selection".
    QVERIFY(child<QRadioButton>(&dialog, "selectionRadiobutton")->isChecked());
    child<ZynDoubleSpinBox>(&dialog, "zOffset")->setValue(1.2);
    child<QPushButton>(&dialog, "okBtn")->click();
    // OK closes the dialog as accepted even though one of the two faces was refused.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    TARVEK_COMPARE_NEAR(floor->GetFacePredictionOffset(low), 1.2, 1e-6);
    QCOMPARE(ceiling->GetFacePredictionOffset(high), 0.0);
    QVERIFY(floor->IsGeometryChanged());
}

void TestViewTools::globalOffsetCommand()
{
    int runs = 0;
    QString title;
    bool modal = false, parentless = false;
    // Stands in for running the dialog, which would block the test. What is needed is copied out
    // here, because the dialog may be gone once the command returns.
    m_window->SetDialogRunner([&](QDialog& dialog) {
        ++runs;
        title = dialog.windowTitle();
        modal = dialog.isModal();
        parentless = !dialog.parentWidget();
        return 0;
    });
    m_window->GetForm()->action_Global_Offset->trigger();
    QCOMPARE(runs, 1);
    QCOMPARE(title, QStringLiteral("Global Offset"));
    QVERIFY(modal);
    QVERIFY(parentless);
    // Without any project the window ends with the test: the next one
    // builds a new window.
    const auto ended = qScopeGuard([this] { m_window.reset(); });
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // Called directly, so the test does not depend on whether the menu action is enabled without a
    // project. The run count stays at 1: no dialog is opened.
    m_window->onGlobalOffset();
    QCOMPARE(runs, 1);
}

// Move axis -------------------------------------------------------------------------------

void TestViewTools::moveAxisApplyAndCancel()
{
    ZynObject* cuboid = add(ZYN_CUBOID, 1.0, 2.0);
    ZynObject* onDrawing = add(ZYN_CUBOID, 3.0);
    ZynLayerManager* layers = project()->GetLayerManager();
    // The new drawing layer becomes the current one, and so it has to be added after the cuboids
    // if they are to start on an ordinary layer.
    layers->AddDXFModelLayer(QStringLiteral("plan.dxf"), 0, {});
    ZynLayer* dxf = layers->GetCurrentLayer();
    QVERIFY(cuboid && onDrawing && dxf && dxf->IsDXFLayer());
    layers->MoveObjectToLayer(onDrawing, onDrawing->GetLayer(), dxf);
    QCOMPARE(onDrawing->GetLayer(), dxf);
    double limits[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);
    const int before = transforms().size();

    ZynMoveAxisDialog dialog;
    // The temporary array lives until the end of this statement, so the pointer is good for the
    // call but must not be kept afterwards.
    dialog.SetOffsets(std::array<double, 3> { 10.0, 0.0, 0.0 }.data());
    child<QPushButton>(&dialog, "applyBtn")->click();
    child<QPushButton>(&dialog, "applyBtn")->click();
    // Moving the origin by +10 lowers coordinates by 10. Applied twice, x goes 1, -9, -19. The
    // object on the drawing layer stays where it is.
    COMPARE_VECTOR(position(cuboid), QVector<double>({ -19, 2, 0 }));
    COMPARE_VECTOR(position(onDrawing), QVector<double>({ 3, 0, 0 }));
    child<QPushButton>(&dialog, "cancelBtn")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    COMPARE_VECTOR(position(cuboid), QVector<double>({ 1, 2, 0 }));
    QVERIFY(ZynModelViewAxisLimits::GetInstance()->IsEqual(limits));
    // One action for each Apply and one more for Cancel, which takes both moves back in a single
    // step of +20 instead of removing the earlier actions.
    QCOMPARE(transforms().size(), before + 3);
}

void TestViewTools::moveAxisMovesTheLimits()
{
    ZynObject* cuboid = add(ZYN_CUBOID, 90.0);
    QVERIFY(cuboid);
    ZynMoveAxisDialog dialog;
    // An origin moved by (-20, 0, 5) adds 20 to each x and takes 5 from each z. The cuboid goes
    // from 90 to 110, beyond the old limit of 100, and is accepted because the limits move along
    // to 120.
    dialog.SetOffsets(std::array<double, 3> { -20.0, 0.0, 5.0 }.data());
    child<QPushButton>(&dialog, "applyBtn")->click();
    COMPARE_VECTOR(position(cuboid), QVector<double>({ 110, 0, -5 }));
    double limits[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);
    // The same shift as the object's: x from -100..100 to -80..120 and z to -105..95, with the
    // size of the box unchanged. The grid's lower corner has to match.
    COMPARE_VECTOR(QVector<double>(limits, limits + 6), QVector<double>({ -80, 120, -100, 100, -105, 95 }));
    const ZynGridSettings* grid = project()->GetGridSettings();
    COMPARE_VECTOR(
        QVector<double>({ grid->xMin(), grid->yMin(), grid->zMin() }), QVector<double>({ -80, -100, -105 }));
    QCOMPARE(grid->AutoGrid, 1);
    // Cancel puts the limits, the grid corner and the object back.
    child<QPushButton>(&dialog, "cancelBtn")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);
    COMPARE_VECTOR(QVector<double>(limits, limits + 6), QVector<double>({ -100, 100, -100, 100, -100, 100 }));
    COMPARE_VECTOR(
        QVector<double>({ grid->xMin(), grid->yMin(), grid->zMin() }), QVector<double>({ -100, -100, -100 }));
    COMPARE_VECTOR(position(cuboid), QVector<double>({ 90, 0, 0 }));

    // Close keeps the move.
    ZynMoveAxisDialog closed;
    closed.SetOffsets(std::array<double, 3> { -20.0, 0.0, 5.0 }.data());
    child<QPushButton>(&closed, "applyBtn")->click();
    child<QPushButton>(&closed, "okBtn")->click();
    QCOMPARE(closed.result(), int(QDialog::Accepted));
    COMPARE_VECTOR(position(cuboid), QVector<double>({ 110, 0, -5 }));
}

void TestViewTools::moveAxisWithoutProject()
{
    // The window always has a project: it goes first.
    m_window.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // The limits are not part of the project object and can still be read after it has closed.
    double limits[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);
    ZynMoveAxisDialog dialog;
    // A step larger than the whole 200 m box, so any change to the limits would be plain to see.
    // Neither Apply nor Cancel may alter them.
    dialog.SetOffsets(std::array<double, 3> { 500.0, 0.0, 0.0 }.data());
    child<QPushButton>(&dialog, "applyBtn")->click();
    child<QPushButton>(&dialog, "cancelBtn")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(ZynModelViewAxisLimits::GetInstance()->IsEqual(limits));
}

void TestViewTools::moveAxisCommand()
{
    ZynObject* cuboid = add(ZYN_CUBOID, 1.0);
    QVERIFY(cuboid);
    int runs = 0;
    m_window->SetDialogRunner([&](QDialog& dialog) {
        ++runs;
        // Another kind of dialog would return here after being counted, so the test fails on its
        // check of the run count or position instead of using a null pointer.
        auto* move = qobject_cast<ZynMoveAxisDialog*>(&dialog);
        if (!move)
            return 0;
        // Apply moves the cuboid to y = -5 and Cancel brings it back to 0, all inside the runner,
        // before the command returns.
        child<ZynDoubleSpinBox>(move, "yOffset")->setValue(5.0);
        child<QPushButton>(move, "applyBtn")->click();
        child<QPushButton>(move, "cancelBtn")->click();
        return move->result();
    });
    m_window->GetForm()->actionMove_Axis_Reference_Point->trigger();
    QCOMPARE(runs, 1);
    COMPARE_VECTOR(position(cuboid), QVector<double>({ 1, 0, 0 }));
}

// Layer tree ------------------------------------------------------------------------------

void TestViewTools::layerTreeInTheSideBar()
{
    ZynTreeWidget* tree = side()->treeWidget;
    ZynLayerManager* layers = project()->GetLayerManager();
    // Layer counts are compared with this one, so the test does not depend on how many layers a
    // new project has.
    const int before = layers->GetLayerCount();
    QCOMPARE(tree->model()->rowCount(), before);
    // Finds the row by the layer's GUID, because rows can shift when layers come and go. A layer
    // that the tree does not hold counts as not selected.
    auto selected = [&](ZynLayer* layer) {
        const QModelIndex index = tree->GetLayerModel()->IndexForGuid(layer->GetGUID());
        return index.isValid() && tree->selectionModel()->isRowSelected(index.row(), QModelIndex());
    };
    QVERIFY(selected(layers->GetCurrentLayer()));

    side()->layersAddBtn->click();
    QCOMPARE(layers->GetLayerCount(), before + 1);
    QCOMPARE(tree->model()->rowCount(), before + 1);
    // Adding also makes the new layer current, and the tree's selection has to follow it.
    ZynLayer* added = layers->GetCurrentLayer();
    QVERIFY(selected(added));

    // Set before the click, since deleting asks for confirmation and the fake message handler
    // takes its reply from here.
    m_messages->answers = { ZYN_RESPONSE_YES };
    side()->layersDeleteBtn->click();
    QCOMPARE(layers->GetLayerCount(), before);
    QCOMPARE(tree->model()->rowCount(), before);
    // The current layer is fetched anew: the one held in `added` has been deleted and must not be
    // used any more.
    QVERIFY(selected(layers->GetCurrentLayer()));
}

QTEST_MAIN(TestViewTools)
#include "tst_viewtools.moc"
