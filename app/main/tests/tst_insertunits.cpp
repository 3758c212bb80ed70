// Positions waiting in the insert windows of the real main window keep their
// place when Project Settings changes the distance unit: every page shows
// them in the new unit with its decimals, and OK inserts where they were.
#include "IndividualInsertDriver.h"
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "panels/ZynGeometryInsert.h"
#include "panels/ZynMicrophoneInsert.h"
#include "panels/ZynMultilevelVisualAidInsert.h"
#include "prediction/tests/OmniBoxFixture.h"
#include "preferences/ZynProjectPreferences.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProjectPreferences.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Types positions into the insert windows in metres, switches the distance unit through the real
// Project Settings dialog, and checks the fields and then the inserted object. One test compares
// every listed window in metres, in feet and in metres again; the other follows a single
// loudspeaker from the dialog into the project. Both rely on init to start them in metres with a
// fresh window. This constant is the number of metres in a foot: dividing by it turns metres into
// feet, and 1 m becomes 3.28 ft.
constexpr double kFoot = 0.3048;

// Finds an open or hidden top-level window by its class, or returns null. With several of the same
// class the first in Qt's list is returned.
template <typename Window> Window* topLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget))
            return window;
    }
    return nullptr;
}

// The x, y and z fields of a window (or of one of its pages).
struct Place
{
    // Used only in failure messages, to tell which window went wrong.
    const char* what;
    // The root below which the fields are searched; not owned.
    QWidget* window;
    // Object names in x, y, z order. The checks depend on it, since field i is expected to hold i
    // + 1 metres.
    const char* names[3];
};

// Gives three entries in x, y, z order, with null for a name that is not found. The lookup is done
// again on each call, so the fields are those the window has at that moment.
QList<ZynDoubleSpinBox*> fieldsOf(const Place& place)
{
    QList<ZynDoubleSpinBox*> fields;
    for (const char* name : place.names)
        fields << place.window->findChild<ZynDoubleSpinBox*>(QLatin1String(name));
    return fields;
}

} // namespace

// Each test gets a new main window from init. Steps needed only once, such as the loudspeaker
// fixture and the audio folder, are done in initTestCase before the first window exists.
class TestInsertUnits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyInsertWindowKeepsItsPlace();
    void okInsertsWhereTheDialogShowed();

private:
    // Project Settings, Units tab: the unit chosen and applied.
    void applyDistanceUnit(const QString& unit);

    // Has to outlive m_window, so it is declared first and cleanup destroys the window before
    // ending the message handling.
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestInsertUnits::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // Returns an error text, empty on success; the text is printed if the fixture could not be
    // written.
    const QString fixtureError = WriteOmniSoloBox();
    QVERIFY2(fixtureError.isEmpty(), qPrintable(fixtureError));
    QVERIFY(QDir().mkpath(ZynUISettings::GetInstance()->getAudioDataDir()));
    StartMainWindowTestLog();
}

void TestInsertUnits::init()
{
    StartMainWindowTest(m_messages);
    // Set before the window is built, so that its fields start in metres whatever ran earlier.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, QStringLiteral("Meters"));
    m_window = std::make_unique<ZynHomePage>();
    PrepareSoloBoxProject(*m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Drops messages from start-up, so that the check for no messages after OK counts only those
    // of the test itself.
    m_messages->messages.clear();
}

// The window goes first. The unit is then put back in both the settings and the unit manager,
// because okInsertsWhereTheDialogShowed ends in feet.
void TestInsertUnits::cleanup()
{
    m_window.reset();
    EndMainWindowTest(m_messages);
    ZynUISettings::GetInstance()->SetDistanceUnit(QStringLiteral("Meters"));
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, QStringLiteral("Meters"));
}

// Goes through the dialog as a user would, and confirms at the end that the project's settings
// hold the new unit.
void TestInsertUnits::applyDistanceUnit(const QString& unit)
{
    auto* dialog = m_window->findChild<ZynProjectPreferences*>();
    QVERIFY(dialog);
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    m_window->GetForm()->actionPreferences->trigger();
    QVERIFY(dialog->isVisible());
    ui.MU_distanceUnitValue->setCurrentText(unit);
    // Setting the text from code does not emit activated, which Qt sends only for a user's choice,
    // so the signal is raised by hand.
    QVERIFY(QMetaObject::invokeMethod(ui.MU_distanceUnitValue, "activated", Q_ARG(QString, unit)));
    QTest::mouseClick(ui.MU_ok, Qt::LeftButton);
    QVERIFY(dialog->isHidden());
    QCOMPARE(m_window->GetActiveProject()->GetSettings()->distanceUnit, unit);
}

// Each window shows (1, 2, 3) m; in feet it shows 3.28, 6.56, 9.84 with two
// decimals, and back in metres 1.000, 2.000, 3.000 again.
void TestInsertUnits::everyInsertWindowKeepsItsPlace()
{
    auto* insert = topLevel<ZynLSInsert>();
    auto* microphone = topLevel<ZynMicrophoneInsert>();
    auto* visualAid = topLevel<ZynMultilevelVisualAidInsert>();
    auto* freeDraw = topLevel<ZynGeometryInsert>();
    QVERIFY(insert && microphone && visualAid && freeDraw);
    const char* const refPos[3] = { "xRefPos", "yRefPos", "zRefPos" };
    QList<Place> places;
    for (auto kind :
        { ZynLSInsertPageKind::Flown, ZynLSInsertPageKind::GroundStacked, ZynLSInsertPageKind::Gradient,
            ZynLSInsertPageKind::PointSource, ZynLSInsertPageKind::NPointSource,
            ZynLSInsertPageKind::Individual, ZynLSInsertPageKind::Column }) {
        // The seven loudspeaker pages use the same field names, so each page is searched from its
        // own widget to keep them apart.
        ZynLSInsertBase* page = insert->GetPage(kind);
        QVERIFY(page);
        places.append({ page->metaObject()->className(), page->GetInsertWidget(),
            { refPos[0], refPos[1], refPos[2] } });
    }
    places.append({ "microphone", microphone, { "xValue", "yValue", "zValue" } });
    places.append({ "visual aid", visualAid, { refPos[0], refPos[1], refPos[2] } });
    // In feet, field 1 should be 2 / 0.3048 = 6.5617 and shows 6.56. Rounding to two decimals can
    // shift a value by up to 0.005, so 0.006 lets that through and little more.
    auto check = [&](const QList<ZynDoubleSpinBox*>& fields, const char* what, double factor, int decimals) {
        for (int i = 0; i < 3; ++i) {
            const QString where = QStringLiteral("%1, field %2").arg(QLatin1String(what)).arg(i);
            QVERIFY2(qAbs(fields[i]->value() - (i + 1) * factor) < 0.006, qPrintable(where));
            QVERIFY2(fields[i]->decimals() == decimals, qPrintable(where));
        }
    };
    // Every field is checked for null once here, because check uses the pointers without asking.
    for (const Place& place : places) {
        for (ZynDoubleSpinBox* field : fieldsOf(place))
            QVERIFY2(field, place.what);
    }
    // One call sets the position for all loudspeaker pages. The visual aid is filled field by
    // field below through places.last(), so it must remain the last entry.
    insert->SetInsertPosition({ 1.0, 2.0, 3.0 });
    microphone->SetReferencePosition(1.0, 2.0, 3.0);
    for (int i = 0; i < 3; ++i)
        fieldsOf(places.last())[i]->setValue(i + 1.0);
    // A free-draw point row.
    const QList<ZynDoubleSpinBox*> before = freeDraw->findChildren<ZynDoubleSpinBox*>();
    const double point[3] = { 1.0, 2.0, 3.0 };
    freeDraw->AddPointRow(point);
    QList<ZynDoubleSpinBox*> pointFields;
    for (ZynDoubleSpinBox* box : freeDraw->findChildren<ZynDoubleSpinBox*>()) {
        if (!before.contains(box) && box->unitType() == ZYN_UNIT_DISTANCE)
            pointFields << box;
    }
    QCOMPARE(pointFields.size(), 3);
    // The search order need not be x, y, z. Sorting by value restores it, because the three
    // coordinates were chosen as 1, 2 and 3.
    std::sort(pointFields.begin(), pointFields.end(),
        [](const ZynDoubleSpinBox* a, const ZynDoubleSpinBox* b) { return a->value() < b->value(); });
    check(pointFields, "free draw", 1.0, 3);

    applyDistanceUnit(QStringLiteral("Feet"));
    for (const Place& place : places)
        check(fieldsOf(place), place.what, 1.0 / kFoot, 2);
    // These are the same box objects as before the change: the row has to be converted in place,
    // not rebuilt.
    check(pointFields, "free draw", 1.0 / kFoot, 2);
    applyDistanceUnit(QStringLiteral("Meters"));
    for (const Place& place : places)
        check(fieldsOf(place), place.what, 1.0, 3);
    check(pointFields, "free draw", 1.0, 3);
}

// The road of the report: a position typed in metres, the unit changed to
// feet, the Loudspeaker menu's dialog opened again and OK pressed.
void TestInsertUnits::okInsertsWhereTheDialogShowed()
{
    Ui_ZynHomePage* ui = m_window->GetForm();
    ui->actionLoudspeaker_System->trigger();
    auto* dialog = topLevel<ZynLSInsert>();
    QVERIFY(dialog && dialog->isVisible());
    auto* kinds = dialog->findChild<QComboBox*>("pageSwitch");
    kinds->setCurrentIndex(kinds->findText("Individual Loudspeaker"));
    QVERIFY(ChooseIndividualModel(dialog, "Solo Box"));
    const char* const names[3] = { "xRefPos", "yRefPos", "zRefPos" };
    for (int i = 0; i < 3; ++i)
        IndividualField(dialog, names[i])->setValue(i + 1.0);
    // The dialog is closed while the unit changes, so the waiting position has to be converted
    // while out of sight.
    dialog->close();

    applyDistanceUnit(QStringLiteral("Feet"));
    ui->actionLoudspeaker_System->trigger();
    QVERIFY(dialog->isVisible());
    kinds->setCurrentIndex(kinds->findText("Individual Loudspeaker"));
    QVERIFY(ChooseIndividualModel(dialog, "Solo Box"));
    for (int i = 0; i < 3; ++i) {
        QDoubleSpinBox* field = IndividualField(dialog, names[i]);
        // Compares the displayed text, decimals included: "3.28", "6.56" and "9.84".
        QCOMPARE(field->text(), QString::number((i + 1) / kFoot, 'f', 2));
    }
    // Read before OK is pressed, since the new array is looked up under this name afterwards.
    const QString name = dialog->findChild<QLineEdit*>("insertObjectName")->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));

    ZynSystemLoudSpeakerArray* array
        = m_window->GetActiveProject()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value(name);
    QVERIFY(array && array->GetAnchor());
    // Within the feet display's rounding (0.005 ft).
    const double placed[3]
        = { array->GetAnchor()->GetX(), array->GetAnchor()->GetY(), array->GetAnchor()->GetZ() };
    // The allowance is 0.005 ft, or about 0.0015 m. An x of 3.28 ft is 0.99974 m, which is 0.00026
    // m short of 1 and passes.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(qAbs(placed[i] - (i + 1.0)) < 0.005 * kFoot, qPrintable(QString::number(placed[i])));
}

// The surface format and context sharing must be set before the QApplication exists, so main is
// written out here.
int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestInsertUnits test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_insertunits.moc"
