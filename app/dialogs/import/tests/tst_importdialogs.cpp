// The drawing import options and the older-product open dialog, driven
// through their widgets on an in-memory project: the forms, the limit
// checks and what an import stores, the units, the keys, and when the
// older dialog opens, hides and raises the welcome page.
#include "dialogs/import/ZynImportGraphics.h"
#include "dialogs/import/ZynImportTarvekXT.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/FocusForwarder.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/RectangleFixture.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <memory>

namespace {

using Box = std::array<double, 6>;

// The order matches that of Box: minimum before maximum, x then y then z. field() finds a spin box
// by its index here.
const char* const FieldNames[6] = { "XminVal", "XmaxVal", "YminVal", "YmaxVal", "ZminVal", "ZmaxVal" };

// Looked up at each call, because init opens a new project and cleanup closes it. Null once the
// projects are closed.
ZynProject* project()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// A copy of the shared model view limits, so a box taken before an import can be compared with one
// taken after it.
Box limits()
{
    Box box;
    ZynModelViewAxisLimits::GetInstance()->GetLimits(box.data());
    return box;
}

Box gridBox()
{
    // The grid stores origin and extent, while this box holds both ends: origin -20 with extent
    // 100 becomes -20 and 80. Needs an open project.
    const ZynGridSettings* g = project()->GetGridSettings();
    return { g->xMin(), g->xMax(), g->yMin(), g->yMax(), g->zMin(), g->zMax() };
}

// A click on the indicator of a check box or radio button.
void toggle(QAbstractButton* button)
{
    // QVERIFY returns from this helper only; the calling test runs on with the failure recorded.
    QVERIFY(button);
    // Aims near the left edge at half height, since the middle of a wide check box may lie beyond
    // the part that reacts to clicks.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

tarvek::test::NearResult near(const Box& a, const Box& b)
{
    // Each of the six values may be off by up to 1e-6, which leaves room for rounding in unit
    // conversions.
    return tarvek::test::nearEach(a.data(), b.data(), 6, 1e-6, tarvek::test::NearBound::AtMost);
}

} // namespace

// Qt Test runs each private slot as a test of its own, with init before and cleanup after it. A
// slot ending in _data supplies the rows for the test of the same name. Each test builds its own
// dialog, so remembered units and flags do not pass from one to the next.
class TestImportDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void graphicsForm();
    void tabCycleStaysInTheFields();
    void invalidLimitsChangeNothing_data();
    void invalidLimitsChangeNothing();
    void importStoresLimitsGridUnitAndResolution();
    void proposedUnitFollowsEachDrawing();
    void drawingLimitsSkipTheChecks();
    void feetProjectShowsFeet();
    void sketchUpModeKeepsTheDrawingUnit();
    void objectsOutsideKeepTheOldLimits();
    void keysAndClosing();
    void withoutProjectNothingHappens();

    void olderForm();
    void olderDrawingGroup();
    void olderOpenNeedsAProject();
    void olderClosingRaisesWelcomePageOnce();
    void olderOpenInSectionView();

private:
    // Null when the dialog has no such spin box. graphicsForm checks for that; the other tests
    // rely on it being there.
    ZynDoubleSpinBox* field(QWidget& dialog, int i)
    {
        return dialog.findChild<ZynDoubleSpinBox*>(FieldNames[i]);
    }
    // The values are in the unit the fields display, not in metres. Call it after show(), which
    // overwrites the fields from the grid while a project is open.
    void setFields(QWidget& dialog, const Box& values)
    {
        for (int i = 0; i < 6; ++i)
            field(dialog, i)->setValue(values[i]);
    }
    Box fields(QWidget& dialog)
    {
        Box box;
        for (int i = 0; i < 6; ++i)
            box[i] = field(dialog, i)->value();
        return box;
    }
    // Sends a real mouse click, so the connection from button to slot is tested along with the
    // slot. A missing button is reported by name.
    void click(QWidget& dialog, const char* name)
    {
        auto* button = dialog.findChild<QAbstractButton*>(name);
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Collects the messages a dialog shows, so that no box waits for a user; replaced for each
    // test.
    std::unique_ptr<ScriptedMessageHandler> m_messages;
    // Parent of the dialogs. They are locals of the tests and so are gone before this member is
    // destroyed.
    QWidget m_parent;
};

// Runs once before the first test, for state shared by the whole process. What belongs to one test
// is set up in init.
void TestImportDialogs::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
}

// Runs before each test and before each data row, so a row never sees what an earlier one stored.
void TestImportDialogs::init()
{
    m_messages = std::make_unique<ScriptedMessageHandler>();
    ZynProjectManager::GetInstance()->CreateProject(QString());
    QVERIFY(project());
    project()->CreateDefaultLayer();
    // A new project takes its units from the settings; the tests set them after.
    project()->GetSettings()->distanceUnit = QStringLiteral("Meters");
    // The unit is kept in two places: a dialog reads the project's when shown and the unit
    // manager's when importing. A test that changes one has to change the other.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, ZYN_METERS);
    project()->GetSettings()->dxfUnits = ZYN_METERS;
    // Gives the box -20 to 80, -30 to 30 and -30 to 30, the same numbers the form holds.
    ZynGridSettings* grid = project()->GetGridSettings();
    grid->xOrigin = -20;
    grid->xExtent = 100;
    grid->yOrigin = -30;
    grid->yExtent = 60;
    grid->zOrigin = -30;
    grid->zExtent = 60;
    grid->resolutionType = 0;
    // Differs from the grid on each axis, so a result shows which of the two it came from.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

// Closes the projects while the message handler still exists, so a message shown during closing
// would still be collected.
void TestImportDialogs::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages.reset();
}

void TestImportDialogs::graphicsForm()
{
    // Never shown in this test, so the values below come from the form and the constructor, not
    // from the project.
    ZynImportGraphics dialog(&m_parent);
    QCOMPARE(dialog.objectName(), QStringLiteral("ZynImportGraphics"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Import Graphics"));
    QCOMPARE(dialog.accessibleName(), QStringLiteral("importGraphics_dialog"));
    // Equal minimum and maximum sizes are what fix the size of the dialog.
    QCOMPARE(dialog.minimumSize(), QSize(780, 483));
    QCOMPARE(dialog.maximumSize(), QSize(780, 483));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    auto* units = dialog.findChild<ZynCustomComboBox*>("distanceUnitValue");
    QVERIFY(units);
    QCOMPARE(units->count(), 5);
    QCOMPARE(units->itemText(3), QStringLiteral("Feet"));
    QVERIFY(qobject_cast<ZynComboBoxDelegate*>(units->itemDelegate()));
    QCOMPARE(units->size(), QSize(118, 28));
    auto* box = dialog.findChild<QCheckBox*>("importGraphicsCheckBox");
    QVERIFY(box && !box->isChecked());
    QCOMPARE(box->text(), QStringLiteral("Import Graphics Drawing Limits (If Available)"));

    // The constructor sets a unit type and a range on these fields, and the form's numbers must
    // survive that.
    const double initial[6] = { -20, 80, -30, 30, -30, 30 };
    for (int i = 0; i < 6; ++i) {
        ZynDoubleSpinBox* f = field(dialog, i);
        QVERIFY2(f, FieldNames[i]);
        QCOMPARE(f->value(), initial[i]);
        QCOMPARE(f->minimum(), -1000000.0);
        QCOMPARE(f->maximum(), 1000000.0);
        QCOMPARE(f->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(f->accessibleName(), QStringLiteral("importGraphics_spinBox"));
        QCOMPARE(f->size(), QSize(85, 22));
    }
    const QStringList labels = { "X min", "X max", "Y min", "Y max", "Z min", "Z max" };
    const char* const labelNames[6] = { "XminLbl", "XmaxLbl", "YminLbl", "YmaxLbl", "ZminLbl", "ZmaxLbl" };
    for (int i = 0; i < 6; ++i)
        QCOMPARE(dialog.findChild<QLabel*>(labelNames[i])->text(), labels[i]);
    auto* fine = dialog.findChild<QRadioButton*>("fineResolution");
    QVERIFY(fine && fine->isChecked());
    QCOMPARE(fine->text(), QStringLiteral("1 x 1"));
    QCOMPARE(dialog.findChild<QRadioButton*>("coarseResolution")->text(), QStringLiteral("100 x 100"));
    QCOMPARE(dialog.findChild<QPushButton*>("importButton")->text(), QStringLiteral("Import"));
    QCOMPARE(dialog.findChild<QPushButton*>("cancelButton")->size(), QSize(80, 28));
    // One forwarder for each end of the tab chain.
    QCOMPARE(dialog.findChildren<FocusForwarder*>().size(), 2);
}

void TestImportDialogs::tabCycleStaysInTheFields()
{
    ZynImportGraphics dialog(&m_parent);
    dialog.show();
    // Focus only moves within an active window, so the test waits for activation before it sends
    // keys.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Starts at Zmin: Tab goes to Zmax, the next Tab wraps to Xmin, and Shift+Tab wraps back to
    // Zmax. Each key goes to the widget that has focus at that moment.
    field(dialog, 4)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field(dialog, 5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field(dialog, 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), field(dialog, 5));
    dialog.hide();
}

// Apart from "narrow before deep", each row breaks one axis only, so the message can stem from
// that axis alone.
void TestImportDialogs::invalidLimitsChangeNothing_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<QString>("message");
    QTest::newRow("x inverted") << QVector<double> { 10, 5, -30, 30, -30, 30 }
                                << QStringLiteral("Minimum x value is greater than maximum x value");
    QTest::newRow("z inverted") << QVector<double> { 0, 5, -30, 30, 30, -30 }
                                << QStringLiteral("Minimum z value is greater than maximum z value");
    // The width is 0.4 m, just below the smallest one allowed.
    QTest::newRow("narrow") << QVector<double> { 0, 0.4, -30, 30, -30, 30 }
                            << QStringLiteral("Width exceeds the minimum limit of 0.5 m");
    // From -600 to 600 is 1200 m, above the limit of 1000 m, though each end alone is within it.
    QTest::newRow("wide") << QVector<double> { -600, 600, -30, 30, -30, 30 }
                          << QStringLiteral("Width exceeds the maximum limit of 1 km");
    // Two axes are wrong here, x with 0.3 m and y with 2000 m. The single message about the width
    // shows that x is checked first.
    QTest::newRow("narrow before deep") << QVector<double> { 0, 0.3, -1000, 1000, -30, 30 }
                                        << QStringLiteral("Width exceeds the minimum limit of 0.5 m");
    QTest::newRow("shallow") << QVector<double> { 0, 5, 0, 0.2, -30, 30 }
                             << QStringLiteral("Depth exceeds the minimum limit of 0.5 m");
    QTest::newRow("tall") << QVector<double> { 0, 5, -30, 30, -600, 600 }
                          << QStringLiteral("Height exceeds the maximum limit of 1 km");
}

void TestImportDialogs::invalidLimitsChangeNothing()
{
    QFETCH(QVector<double>, values);
    QFETCH(QString, message);
    ZynImportGraphics dialog(&m_parent);
    dialog.SetDrawingPath(QStringLiteral("/tmp/d.dxf"));
    dialog.show();
    // Unit and resolution are moved away from what init stored, so the checks at the end would
    // notice if either were saved before the limits were validated.
    dialog.findChild<QComboBox*>("distanceUnitValue")->setCurrentIndex(3);
    dialog.findChild<QRadioButton*>("coarseResolution")->setChecked(true);
    // Comes after show(), which has just filled the fields from the grid.
    setFields(dialog, { values[0], values[1], values[2], values[3], values[4], values[5] });
    const Box limitsBefore = limits();
    const Box gridBefore = gridBox();
    QSignalSpy spy(&dialog, &ZynImportGraphics::ImportClicked);
    click(dialog, "importButton");
    // Compares the whole list, so a second message would fail the test too.
    QCOMPARE(m_messages->texts(), QStringList { message });
    QCOMPARE(m_messages->messages[0].type, ZYN_MESSAGE_ERROR);
    QCOMPARE(m_messages->messages[0].title, QString());
    QCOMPARE(m_messages->messages[0].timeout, -1);
    QCOMPARE(spy.count(), 0);
    TARVEK_VERIFY_NEAR(near(limits(), limitsBefore));
    TARVEK_VERIFY_NEAR(near(gridBox(), gridBefore));
    QCOMPARE(project()->GetGridSettings()->resolutionType, 0);
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DXF_DISTANCE), int(ZYN_METERS));
    // Stays open so that the user can correct the numbers.
    QVERIFY(dialog.isVisible());
    dialog.hide();
}

void TestImportDialogs::importStoresLimitsGridUnitAndResolution()
{
    ZynImportGraphics dialog(&m_parent);
    dialog.SetDrawingPath(QStringLiteral("/tmp/d.dxf"));
    dialog.SetSketchUpMode(false);
    dialog.show();
    auto* units = dialog.findChild<QComboBox*>("distanceUnitValue");
    QVERIFY(units->isEnabled());
    // Selecting by code emits the same signal as a user's choice, so the dialog remembers "Feet"
    // for the next showing.
    units->setCurrentIndex(units->findText(QStringLiteral("Feet")));
    dialog.findChild<QRadioButton*>("mediumResolution")->setChecked(true);
    setFields(dialog, { -10, 20, -5, 5, 0, 12 });
    QSignalSpy spy(&dialog, &ZynImportGraphics::ImportClicked);
    click(dialog, "importButton");
    QVERIFY(m_messages->messages.empty());
    QCOMPARE(spy.count(), 1);
    const QList<QVariant> args = spy.takeFirst();
    // The arguments are path, refresh, limits from file and SketchUp mode, in that order.
    QCOMPARE(args.at(0).toString(), QStringLiteral("/tmp/d.dxf"));
    QCOMPARE(args.at(1).toBool(), true);
    QCOMPARE(args.at(2).toBool(), false);
    QCOMPARE(args.at(3).toBool(), false);
    TARVEK_VERIFY_NEAR(near(limits(), { -10, 20, -5, 5, 0, 12 }));
    // The grid is stored as origin and extent, -10 and 30 for x, and has to give the entered ends
    // again.
    TARVEK_VERIFY_NEAR(near(gridBox(), { -10, 20, -5, 5, 0, 12 }));
    QCOMPARE(project()->GetGridSettings()->resolutionType, 1);
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DXF_DISTANCE), int(ZYN_FEET));
    // The import sets the unit manager first and copies its value into the project, so both must
    // agree.
    QCOMPARE(project()->GetSettings()->dxfUnits, int(ZYN_FEET));
    QVERIFY(dialog.isVisible()); // the receiver closes it

    // The next showing selects "Feet" again and reads the resolution back.
    dialog.close();
    QVERIFY(!dialog.isVisible());
    // Changed behind the dialog's back: the coarse button can only be checked below if showing
    // reads the project again.
    project()->GetGridSettings()->resolutionType = 2;
    dialog.show();
    QCOMPARE(units->currentText(), QStringLiteral("Feet"));
    QVERIFY(dialog.findChild<QRadioButton*>("coarseResolution")->isChecked());
    dialog.hide();
}

// A drawing that names its unit proposes it for itself only: the next
// drawing without one proposes Meters, or the unit the user chose last.
void TestImportDialogs::proposedUnitFollowsEachDrawing()
{
    QTemporaryDir folder;
    const QString named = folder.filePath("mm.dxf"), plain = folder.filePath("plain.dxf");
    // DXF text is made of line pairs, a group code and then its value. The named file puts a
    // header with "$INSUNITS" 4, millimetres, before this section; the plain file holds this
    // section alone.
    const QByteArray entities = "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    for (const auto& file :
        { std::make_pair(named, "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n" + entities),
            std::make_pair(plain, entities) }) {
        // The file object ends with each pass of the loop, which closes the file and writes it out
        // before the dialog reads it.
        QFile out(file.first);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file.second) == file.second.size());
    }
    ZynImportGraphics dialog(&m_parent);
    auto* units = dialog.findChild<QComboBox*>("distanceUnitValue");
    const auto proposed = [&](const QString& path) {
        // Hidden first, because the unit is proposed in showEvent and a dialog already visible
        // would get no such event.
        dialog.hide();
        dialog.SetDrawingPath(path);
        dialog.SetSketchUpMode(false);
        dialog.show();
        return units->currentText();
    };
    // Header value 4 maps to list index 2.
    QCOMPARE(proposed(named), QStringLiteral("Millimeters"));
    QSignalSpy spy(&dialog, &ZynImportGraphics::ImportClicked);
    click(dialog, "importButton");
    QCOMPARE(spy.count(), 1);
    // A proposal the user leaves untouched is still the unit the import stores.
    QCOMPARE(project()->GetSettings()->dxfUnits, int(ZYN_MILLIMETERS));
    // The millimetres of the previous drawing were set with signals blocked, so the remembered
    // index is still 0.
    QCOMPARE(proposed(plain), QStringLiteral("Meters"));

    // The user picks Feet (three steps down from Meters) for a drawing.
    units->setFocus();
    // Real key presses, as each step must reach the slot that remembers the user's choice.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(units, Qt::Key_Down);
    QCOMPARE(units->currentText(), QStringLiteral("Feet"));
    QCOMPARE(proposed(named), QStringLiteral("Millimeters"));
    // The remembered "Feet" outlasts the drawing in between that proposed its own unit.
    QCOMPARE(proposed(plain), QStringLiteral("Feet"));
    dialog.hide();
}

void TestImportDialogs::drawingLimitsSkipTheChecks()
{
    ZynImportGraphics dialog(&m_parent);
    dialog.show();
    toggle(dialog.findChild<QCheckBox*>("importGraphicsCheckBox"));
    // A sample of name labels, fields and unit labels, which are switched together.
    for (const char* name : { "XminLbl", "XminVal", "XMinUnit", "ZmaxVal", "ZMaxUnit" })
        QVERIFY2(!dialog.findChild<QWidget*>(name)->isEnabled(), name);
    // The inverted x limits would bring an error if they were checked, so an import without a
    // message proves that the check was skipped.
    setFields(dialog, { 10, 5, -30, 30, -30, 30 });
    const Box limitsBefore = limits();
    const Box gridBefore = gridBox();
    QSignalSpy spy(&dialog, &ZynImportGraphics::ImportClicked);
    click(dialog, "importButton");
    QVERIFY(m_messages->messages.empty());
    QCOMPARE(spy.count(), 1);
    // The third argument tells the receiver to use the drawing's own limits.
    QCOMPARE(spy.at(0).at(2).toBool(), true);
    TARVEK_VERIFY_NEAR(near(limits(), limitsBefore));
    TARVEK_VERIFY_NEAR(near(gridBox(), gridBefore));

    // Shown again with the box still checked: the fields stay disabled.
    dialog.hide();
    dialog.show();
    QVERIFY(!field(dialog, 0)->isEnabled());
    // Clearing the box gives the fields back at once, without another showing.
    toggle(dialog.findChild<QCheckBox*>("importGraphicsCheckBox"));
    QVERIFY(field(dialog, 0)->isEnabled());
    dialog.hide();
}

void TestImportDialogs::feetProjectShowsFeet()
{
    // Project and unit manager are both switched to feet, as showing uses the one and importing
    // the other.
    project()->GetSettings()->distanceUnit = QStringLiteral("Feet");
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    // One foot is 0.3048 m, so this origin has to show as -10 ft.
    project()->GetGridSettings()->xOrigin = -3.048;
    ZynImportGraphics dialog(&m_parent);
    dialog.show();
    QCOMPARE(dialog.findChild<QLabel*>("XMinUnit")->text(), QStringLiteral("ft"));
    QCOMPARE(dialog.findChild<QLabel*>("ZMaxUnit")->text(), QStringLiteral("ft"));
    TARVEK_COMPARE_NEAR(field(dialog, 0)->value(), -10.0, 1e-9);

    // Entered in feet, stored in metres.
    setFields(dialog, { -10, 10, -10, 10, 0, 10 });
    click(dialog, "importButton");
    QVERIFY(m_messages->messages.empty());
    // 10 ft are 3.048 m. Limits and grid are converted by separate factors in the import, so both
    // are checked.
    TARVEK_VERIFY_NEAR(near(limits(), { -3.048, 3.048, -3.048, 3.048, 0, 3.048 }));
    TARVEK_VERIFY_NEAR(near(gridBox(), { -3.048, 3.048, -3.048, 3.048, 0, 3.048 }));
    dialog.hide();
}

void TestImportDialogs::sketchUpModeKeepsTheDrawingUnit()
{
    // Inches differ from the metres set in init and from the list's first entry, so a unit stored
    // by mistake would show.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, ZYN_INCHES);
    project()->GetSettings()->dxfUnits = ZYN_INCHES;
    ZynImportGraphics dialog(&m_parent);
    dialog.SetSketchUpMode(true);
    dialog.SetDrawingPath(QStringLiteral("/tmp/m.skp"));
    dialog.show();
    auto* units = dialog.findChild<QComboBox*>("distanceUnitValue");
    // The five units are replaced by one disabled entry.
    QCOMPARE(units->count(), 1);
    QCOMPARE(units->itemText(0), QStringLiteral("Auto"));
    QVERIFY(!units->isEnabled());
    QSignalSpy spy(&dialog, &ZynImportGraphics::ImportClicked);
    click(dialog, "importButton");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(3).toBool(), true);
    // "Auto" must not reach the unit manager or the project, so the inches set above remain.
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DXF_DISTANCE), int(ZYN_INCHES));
    QCOMPARE(project()->GetSettings()->dxfUnits, int(ZYN_INCHES));

    // Back in DXF mode the remembered unit (the first) is selected.
    dialog.hide();
    dialog.SetSketchUpMode(false);
    dialog.show();
    // Switching back rebuilds the full list, and emptying it for SketchUp did not count as a
    // choice of unit.
    QCOMPARE(units->count(), 5);
    QCOMPARE(units->currentText(), QStringLiteral("Meters"));
    dialog.hide();
}

void TestImportDialogs::objectsOutsideKeepTheOldLimits()
{
    // The rectangle at 50 lies inside the present limits of -300 to 300 but outside the -10 to 10
    // entered below.
    QVERIFY(AddTestRectangle(project(), QStringLiteral("far"), 50, 0, 0, 2, 2));
    const Box kept = limits();
    for (bool sketchUp : { false, true }) {
        // The handler lives for the whole test, so the first pass's warning has to go before the
        // second is compared.
        m_messages->messages.clear();
        ZynImportGraphics dialog(&m_parent);
        dialog.SetSketchUpMode(sketchUp);
        dialog.show();
        setFields(dialog, { -10, 10, -10, 10, -10, 10 });
        QSignalSpy spy(&dialog, &ZynImportGraphics::ImportClicked);
        click(dialog, "importButton");
        const QString kind = sketchUp ? QStringLiteral("SKP") : QStringLiteral("DXF");
        QCOMPARE(m_messages->texts(),
            QStringList { kind
                + QStringLiteral(
                    " limits will not be fully enforced because some objects would be outside of "
                    "the model view space.\nModel view Axis limits will be resized to accommodate "
                    "Model View and ")
                + kind + QStringLiteral(" limits.\n") + kind + QStringLiteral(" clipping may occur") });
        QCOMPARE(m_messages->messages[0].type, ZYN_MESSAGE_WARNING);
        // The new limits were set for a moment so that the objects could be tested against them,
        // then replaced by the old ones. The second pass relies on that too.
        TARVEK_VERIFY_NEAR(near(limits(), kept));
        TARVEK_VERIFY_NEAR(near(fields(dialog), kept));
        // The grid does not keep its own earlier box of -20 to 80; it takes the kept limits, as it
        // is computed from the rewritten fields.
        TARVEK_VERIFY_NEAR(near(gridBox(), kept));
        // Unlike invalid limits, objects outside only bring a warning, and the import is still
        // announced.
        QCOMPARE(spy.count(), 1);
        dialog.hide();
    }
}

void TestImportDialogs::keysAndClosing()
{
    ZynImportGraphics dialog(&m_parent);
    dialog.show();
    QSignalSpy spy(&dialog, &ZynImportGraphics::ImportClicked);
    // The keypad's Enter is a different key code from Return, and neither it nor Escape may import
    // or close.
    QTest::keyClick(&dialog, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(spy.count(), 0);
    QVERIFY(dialog.isVisible());
    // Return in a field imports.
    QTest::keyClick(field(dialog, 1), Qt::Key_Return);
    // Exactly one: the field passes the key up to the dialog, and the dialog does not hand it on
    // to QDialog, which could click a default button as well.
    QCOMPARE(spy.count(), 1);

    click(dialog, "cancelButton");
    QVERIFY(!dialog.isVisible());
    dialog.show();
    // The event is ignored in closeEvent, yet the dialog must be gone from the screen.
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.parentWidget(), &m_parent);
}

void TestImportDialogs::withoutProjectNothingHappens()
{
    ZynImportGraphics dialog(&m_parent);
    // The dialog is built while a project exists and loses it before being shown.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    QVERIFY(!project());
    // Set before show(), to see that showing leaves the fields alone when there is no grid to
    // read.
    setFields(dialog, { 1, 2, 3, 4, 5, 6 });
    dialog.SetSketchUpMode(true);
    dialog.show();
    // Five units even in SketchUp mode, because showEvent returns before it reaches the unit list.
    QCOMPARE(dialog.findChild<QComboBox*>("distanceUnitValue")->count(), 5);
    TARVEK_VERIFY_NEAR(near(fields(dialog), { 1, 2, 3, 4, 5, 6 }));
    QSignalSpy spy(&dialog, &ZynImportGraphics::ImportClicked);
    click(dialog, "importButton");
    // The key has its own project check ahead of the button's handler, so both ways in are tried.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(spy.count(), 0);
    QVERIFY(m_messages->messages.empty());
    dialog.hide();
}

void TestImportDialogs::olderForm()
{
    ZynImportTarvekXT dialog(&m_parent);
    QCOMPARE(dialog.objectName(), QStringLiteral("ZynImportTarvekXT"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Open Tarvek XT Project"));
    QCOMPARE(dialog.accessibleName(), QStringLiteral("import_TarvekXT_dialog"));
    QCOMPARE(dialog.minimumSize(), QSize(500, 320));
    QCOMPARE(dialog.maximumSize(), QSize(500, 320));
    QCOMPARE(dialog.findChild<QLabel*>("viewLabel")->text(),
        QStringLiteral("Import Tarvek XT projects in Tarvek 3D as :"));
    QCOMPARE(dialog.findChild<QLabel*>("distanceLbl")->styleSheet(),
        QStringLiteral("font-size: 12px;border: none;\n"));
    QCOMPARE(dialog.findChild<QRadioButton*>("planeView")->styleSheet(),
        QStringLiteral("QRadioButton{\nfont-size: 11 px;\n}\n"));
    QCOMPARE(dialog.findChild<QPushButton*>("importButton")->text(), QStringLiteral("Open"));
    auto* units = dialog.findChild<ZynCustomComboBox*>("distanceUnitValue");
    QCOMPARE(units->count(), 5);
    QCOMPARE(units->currentText(), QStringLiteral("Meters"));
    // isHidden() is true only after an explicit hide. A check for "not visible" would pass for any
    // child of a dialog that is not shown yet.
    QVERIFY(dialog.findChild<QWidget*>("dxfWidget")->isHidden());
    QVERIFY(dialog.IsPlanView() && dialog.IsLoadDxfChecked());
    // Both setters write to the same label, so the later text replaces the earlier.
    dialog.SetProjectUnitsText(QStringLiteral("Inches"));
    QCOMPARE(dialog.findChild<QLabel*>("dxfUnits")->text(), QStringLiteral("Inches"));
    dialog.SetDxfUnitsText(QStringLiteral("Feet"));
    QCOMPARE(dialog.findChild<QLabel*>("dxfUnits")->text(), QStringLiteral("Feet"));

    // The units text of a received archive is not markup: an image tag does
    // not make the label load the file it names.
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("large.png"));
    // Made 200 pixels high so that a label that loaded it could not stay below the 100 pixels
    // checked at the end.
    QImage large(300, 200, QImage::Format_RGB32);
    large.fill(Qt::red);
    QVERIFY(large.save(image));
    dialog.SetDxfUnitsText(QStringLiteral("<img src='%1'>").arg(image));
    // As plain text the tag is just a line of characters, and the label's height hint stays small.
    QVERIFY(dialog.findChild<QLabel*>("dxfUnits")->sizeHint().height() < 100);
}

void TestImportDialogs::olderDrawingGroup()
{
    ZynImportTarvekXT dialog(&m_parent);
    auto* group = dialog.findChild<QWidget*>("dxfWidget");
    auto* box = dialog.findChild<QCheckBox*>("DXF");

    // Without a drawing: hidden and not loaded, though the box is checked.
    dialog.SetDxfAvailable(false);
    dialog.show();
    QVERIFY(group->isHidden());
    QVERIFY(box->isChecked());
    // Showing checks the box in either case but takes the answer from whether a drawing is
    // available.
    QVERIFY(!dialog.IsLoadDxfChecked());
    dialog.hide();

    // Unchecked, cancelled and shown again: checked again, plan view again.
    dialog.SetDxfAvailable(true);
    dialog.show();
    QVERIFY(group->isVisible() && dialog.IsLoadDxfChecked());
    toggle(box);
    QVERIFY(!box->isChecked());
    // A click on the box is passed on at once, without waiting for the open button.
    QVERIFY(!dialog.IsLoadDxfChecked());
    toggle(dialog.findChild<QRadioButton*>("sectionView"));
    click(dialog, "cancelButton");
    QVERIFY(!dialog.isVisible());
    dialog.show();
    // Each showing starts from the defaults again, so nothing chosen before a cancel carries over.
    QVERIFY(box->isChecked() && dialog.IsLoadDxfChecked());
    QVERIFY(dialog.findChild<QRadioButton*>("planeView")->isChecked());
    dialog.hide();
}

void TestImportDialogs::olderOpenNeedsAProject()
{
    ZynImportTarvekXT dialog(&m_parent);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    dialog.show();
    toggle(dialog.findChild<QRadioButton*>("sectionView"));
    QSignalSpy spy(&dialog, &ZynImportTarvekXT::ImportTarvekXTClicked);
    click(dialog, "importButton");
    QCOMPARE(spy.count(), 0);
    QVERIFY(dialog.isVisible());
    // The chosen plane is taken over only after the project check, so the default remains although
    // section view is selected.
    QVERIFY(dialog.IsPlanView());
    dialog.hide();
}

void TestImportDialogs::olderClosingRaisesWelcomePageOnce()
{
    ZynImportTarvekXT dialog(&m_parent);
    QSignalSpy raise(&dialog, &ZynImportTarvekXT::raiseWelcomepage);
    // The title bar's close after a welcome-page open.
    dialog.launchedFromWelcomePage = true;
    dialog.show();
    dialog.close();
    // closeEvent raises the page itself when the close did not come from one of the dialog's own
    // buttons.
    QCOMPARE(raise.count(), 1);
    QVERIFY(!dialog.isVisible());
    // Cleared by the close, so the next closing does not raise the page again.
    QVERIFY(!dialog.launchedFromWelcomePage);

    // Cancel after a welcome-page open, then a close from the menu's open.
    dialog.launchedFromWelcomePage = true;
    dialog.show();
    click(dialog, "cancelButton");
    // Adds one, not two: the cancel handler raises the page and marks the close as its own, so
    // closeEvent does not raise it again.
    QCOMPARE(raise.count(), 2);
    dialog.show();
    dialog.close();
    // The cancel also cleared the welcome-page flag, so this close is silent.
    QCOMPARE(raise.count(), 2);
    QVERIFY(!dialog.isVisible());
}

void TestImportDialogs::olderOpenInSectionView()
{
    ZynImportTarvekXT dialog(&m_parent);
    QSignalSpy raise(&dialog, &ZynImportTarvekXT::raiseWelcomepage);
    QSignalSpy open(&dialog, &ZynImportTarvekXT::ImportTarvekXTClicked);
    dialog.launchedFromWelcomePage = true;
    dialog.show();
    // Index 3 is "Feet", and the signal must carry that text.
    dialog.findChild<QComboBox*>("distanceUnitValue")->setCurrentIndex(3);
    toggle(dialog.findChild<QRadioButton*>("sectionView"));
    click(dialog, "importButton");
    QCOMPARE(open.count(), 1);
    QCOMPARE(open.at(0).at(0).toString(), QStringLiteral("Feet"));
    // The plane is set before the signal goes out, so a receiver can already ask for it.
    QVERIFY(!dialog.IsPlanView());
    QVERIFY(dialog.isVisible()); // the main window closes it
    // As the main window does after applying the choice.
    dialog.launchedFromWelcomePage = false;
    dialog.close();
    QVERIFY(!dialog.isVisible());
    // After an import the page stays away: the import marked the coming close as the dialog's own,
    // and the welcome-page flag is cleared.
    QCOMPARE(raise.count(), 0);
}

// Supplies main() with a QApplication, without which no widget could be created.
QTEST_MAIN(TestImportDialogs)
#include "tst_importdialogs.moc"
