// The depth and width of a flown array as Object Settings and the
// loudspeaker system report show them, against a hand-computed array: three
// boxes 0.5 m deep (front to back, along x) and 0.4 m wide (along y), hung
// straight, are 0.5 m deep and 0.4 m wide.
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "io/exchange/reports/ZynSystemReport.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "tests/support/LoudSpeakerFixture.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Front at x = 0, rear at x = -500 mm, sides at y = +-200 mm, top and bottom
// at z = +-100 mm; hinges on the front edges.
QMap<QString, ZynPoint3> boxPoints()
{
    // All points lie on the centre line y = 0, so they carry only depth and height. d is the full
    // depth in mm, while h is half the height, because top and bottom lie at +h and -h.
    const double d = 500.0, h = 100.0;
    return { { "LRP-FCT", { 0, 0, h } }, { "LRP-FCB", { 0, 0, -h } }, { "LRP-RCT", { -d, 0, h } },
        { "LRP-RCB", { -d, 0, -h } }, { "LRP-MCT", { -d / 2, 0, h } }, { "LRP-MCB", { -d / 2, 0, -h } },
        { "LRP-FC-RP1", { 0, 0, h } }, { "LRP-FC-RP2", { -25, 0, h } }, { "LRP-RC-RP1", { -d, 0, h } },
        { "LRP-RC-RP2", { -475, 0, h } }, { "LRP-DDF-RP1", { -125, 0, -h } },
        { "LRP-DDF-RP2", { -250, 0, -h } }, { "LRP-DDF-RP3", { -375, 0, -h } },
        { "CRDM", { -d / 2, 0, 0 } } };
}

// Reads the number in front of the first space, so "0.50 m" gives 0.5. A label that was not found
// gives -1, and text that does not start with a number gives 0. Both miss the expected sizes, so
// the check fails with that figure in its message instead of crashing.
double valueOf(const QLabel* label)
{
    return label ? label->text().section(QLatin1Char(' '), 0, 0).toDouble() : -1.0;
}

} // namespace

class TestArrayDimensions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void depthAndWidthAgree();

private:
    QTemporaryDir m_appData;
    // Declared before the window, so the handler outlives it even if cleanup() did not run.
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestArrayDimensions::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    StartMainWindowTestLog();
    ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
    ZynRigConstraintsRegistry::Initialize();
}

void TestArrayDimensions::init()
{
    // The message handler has to be in place before the window is built.
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
    // The window's start reloads the speaker data.
    WriteFixtureProducts({ { "Box", 500.0, boxPoints(), true, true, QString() } });
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, 2);
}

void TestArrayDimensions::cleanup()
{
    m_window.reset();
    EndMainWindowTest(m_messages);
}

// The same array is read along two paths, straight from the report's data and from the text of the
// settings panel, so a difference between the two shows which one is off.
void TestArrayDimensions::depthAndWidthAgree()
{
    ZynProject* project = m_window->GetActiveProject();
    std::vector<ZynLoudSpeakerElement> elements;
    // One element per box, each at angle 0, so the array hangs straight and its size is that of a
    // single box.
    for (int i = 0; i < 3; ++i)
        elements.emplace_back("Box", 0.0, false, "", "");
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        "Fly", QString(), 0, 0, 10, 0, 0, 0, false, true, 0, 0);
    // The anchor and the elements are moved into the array, so neither local may be used
    // afterwards.
    auto* array = new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
    project->InsertFlownArray(array);
    const double position[3] = { 0, 0, 10 }, rotation[3] = { 0, 0, 0 };
    bool addToLayer = true;
    // The names, angles and flags are parallel lists with one entry per box. The system name "Fly"
    // and the height 10 repeat those of the anchor above.
    QVERIFY(project->AddLoudSpeaker(position, rotation, { "Box", "Box", "Box" }, { 0.0, 0.0, 0.0 },
        std::string(), true, "Fly", false, { false, false, false }, 0, 0, 0, {}, false, 0, 0, false,
        addToLayer, false, false));
    // Asked for only after AddLoudSpeaker, since the checks below need the scene object that
    // belongs to the array.
    ZynSystemObject* system = array->GetSystemObject();
    QVERIFY(system);

    // The report.
    ZynSystemReportData data;
    QVERIFY(ZynSystemReport::Gather(system, nullptr, data));
    QVERIFY2(std::abs(data.depth - 0.5) < 1e-3 && std::abs(data.width - 0.4) < 1e-3,
        qPrintable(QStringLiteral("report: depth %1, width %2").arg(data.depth).arg(data.width)));

    // Object Settings of the picked system.
    m_window->HighlightObject(system->GetGUID(), true, false, false, true, false);
    m_window->UpdateObjectSettings(false);
    auto* panel = m_window->findChild<ZynFlownLSObjectSettings*>();
    QVERIFY(panel);
    const double depth = valueOf(panel->findChild<QLabel*>("label_196"));
    const double width = valueOf(panel->findChild<QLabel*>("label_198"));
    // The panel gives rounded text, hence the wider margin than for the report. Rounding to two
    // decimals is off by at most 0.005, which passes, while a shown 0.51 is off by 0.01 and fails.
    QVERIFY2(std::abs(depth - 0.5) < 0.006 && std::abs(width - 0.4) < 0.006,
        qPrintable(QStringLiteral("panel: depth %1, width %2").arg(depth).arg(width)));
}

QTEST_MAIN(TestArrayDimensions)
#include "tst_arraydimensions.moc"
