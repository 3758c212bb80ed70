// The automatic splay window reached from the real main window: a flown
// system 5 m above a listening surface; the auto-splay command shows the
// window with that system and its one surface, and Apply splays the system
// to angles its rigging allows. A second system shown in the flown panel
// keeps its angles, and a position outside the limits is refused.
#include "AutoSplayFixture.h"

#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/loudspeakers/tools/ZynAutoSplay.h"
#include "main/ZynHomePage.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/rigging/ZynRigConstraints.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QtTest>

#include <cmath>

namespace {

// The angles a "Box" may take under a frame or another box.
const QList<double> kBoxAngles { 0.5, 1, 2, 3, 5, 8, 10 };

QString RigTableWithAngles()
{
    QString angles;
    for (double angle : kBoxAngles)
        angles += (angles.isEmpty() ? "" : ", ") + QString::number(angle);
    return RigTableText()
        + "\n| Class | Kind | Neighbours | Angles |\n|---|---|---|---|\n"
          "| `BoxRigConstraints` | F | \"Generic Frame\", \"Box\" | "
        + angles + " |\n";
}

// A flown frame with five boxes, as the insert page adds it, all boxes at
// `splay`; its scene object owns the returned array.
ZynSystemLoudSpeakerArray* AddFlown(ZynProject* project, const QString& name, double x, double splay)
{
    const QStringList models { "Generic Frame", "Box", "Box", "Box", "Box", "Box" };
    const double position[3] = { x, 0, 5 }, rotation[3] = { 0, 0, 0 };
    QList<bool> flags;
    QList<double> splays;
    std::vector<ZynLoudSpeakerElement> records;
    QList<QList<double>> allowed;
    for (int i = 0; i < models.size(); ++i) {
        const double angle = i == 0 ? 0.0 : splay;
        flags << true;
        splays << angle;
        records.push_back({ models[i], angle, false, "P", "1" });
        allowed << (i == 0 ? QList<double>() : HeldAngles(kBoxAngles));
    }
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), x, 0, 5, 0, 0, 0, false, true, 0, 0);
    auto array = std::make_unique<ZynFlownLoudSpeakerArray>(std::move(anchor),
        std::make_unique<ZynLineArrayData>(true), std::move(records), QMap<QString, int>());
    project->InsertFlownArray(array.get());
    bool addToLayer = true;
    if (!project->AddLoudSpeaker(position, rotation, models, splays,
            project->GetCurrentLayerName().toStdString(), true, name, false, flags, 0, 0, 0, {}, false, 0,
            ZynSystemObject::Flown, false, addToLayer, false, false))
        return nullptr;
    ZynSystemObject* system = array->GetSystemObject();
    if (!system) {
        return nullptr;
    }
    system->AllowedSplays() = allowed;
    return array.release();
}

QList<double> Splays(const ZynSystemLoudSpeakerArray* array)
{
    QList<double> angles;
    for (const ZynLoudSpeakerElement& element : array->GetElements())
        angles << element.GetSplayAngle();
    return angles;
}

ZynAutoSplay* ShownWindow(QAction* command)
{
    command->trigger();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ZynAutoSplay*>(widget))
            return found;
    }
    return nullptr;
}

// Splays `system` onto `surface` with five elements in the shown window.
void ApplyOnSurface(ZynAutoSplay& dialog, const QString& system, const QString& surface)
{
    dialog.findChild<QComboBox*>("systemCombo")->setCurrentText(system);
    RowCell(dialog, 0, 0)->setCurrentText(surface);
    RowCell(dialog, 0, 1)->setCurrentText("5");
    QTest::mouseClick(dialog.findChild<QPushButton*>("applyBtn"), Qt::LeftButton);
}

} // namespace

class TestAutoSplayMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandShowsTheWindowAndApplySplays();
    void positionOutsideLimitsIsRefused();
    void applyLeavesTheSystemShownInTheFlownPanel();

private:
    ScriptedMessages* m_messages = nullptr;
    ZynHomePage* m_window = nullptr;
    ZynProject* m_project = nullptr;
    ZynObject* m_floor = nullptr;
    QString m_surface;
};

void TestAutoSplayMainWindow::initTestCase()
{
    UseEnglishLocale();
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynRigConstraintsRegistry::ResetForTesting(RigTableWithAngles());
    ZynRigConstraintsRegistry::Initialize();
    const ZynRigConstraints* box = ZynRigConstraintsRegistry::GetRigConstraints("Box");
    QVERIFY(box);
    QCOMPARE(box->GetFlownSplayAngles().value("Box").size(), kBoxAngles.size());
}

void TestAutoSplayMainWindow::init()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // Closing the previous window drops the loudspeaker data: load it anew.
    QList<FixtureProduct> products;
    for (const char* name : { "Generic Frame", "Box" })
        products.append(
            { QString::fromLatin1(name), 1000.0, DistinctPoints(), true, true, QString(), 600.0 });
    WriteFixtureProducts(products);
    m_messages = new ScriptedMessages;
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    m_window = new ZynHomePage;
    m_project = m_window->GetActiveProject();
    QVERIFY(m_project);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    // A 20 x 20 m floor, its face a listening surface that reaches in front
    // of a system 5 m up at the origin.
    m_floor = AddTestRectangle(m_project, "Floor", 8.0, 0.0, 0.0, 20.0, 20.0);
    QVERIFY(m_floor);
    m_floor->SetFacePredictionState(0, 1, 0.0, true, true);
    m_surface = "Floor - " + m_floor->GetFaceName(0);
}

void TestAutoSplayMainWindow::cleanup()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<ZynAutoSplay*>(widget))
            dialog->close();
    }
    delete m_window;
    m_window = nullptr;
    delete m_messages;
    m_messages = nullptr;
}

void TestAutoSplayMainWindow::commandShowsTheWindowAndApplySplays()
{
    ZynSystemLoudSpeakerArray* speakers = AddFlown(m_project, "Main", 0.0, 0.0);
    QVERIFY(speakers);
    ZynSystemObject* system = speakers->GetSystemObject();
    m_messages->messages.clear();

    QAction* command = m_window->findChild<QAction*>("actionAuto_Splay");
    QVERIFY(command && command->isEnabled());
    ZynAutoSplay* dialog = ShownWindow(command);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(Entries(dialog->findChild<QComboBox*>("systemCombo")), QStringList { "Main" });
    auto* table = dialog->findChild<QTableWidget*>("predictionPlaneTable");
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(Entries(RowCell(*dialog, 0, 0)), (QStringList { "Select Prediction Plane", m_surface }));
    QCOMPARE(dialog->findChild<QLabel*>("totalElementsLabel")->text(), QString("5"));

    const QList<double> before = Splays(speakers);
    ApplyOnSurface(*dialog, "Main", m_surface);
    const QList<double> after = Splays(speakers);
    QVERIFY2(after != before, qPrintable(QStringLiteral("splay angles unchanged")));
    QVERIFY(!dialog->findChild<QPushButton*>("applyBtn")->isEnabled());
    QVERIFY(m_messages->messages.empty());

    // Each record holds its computed list angle, displayed (a zero without a
    // sign); the splays below the first box, which tilts the array, are
    // angles the rigging allows.
    const ZynArrayElementList* list = system->GetArrayElements();
    QVERIFY(list);
    for (int i = 0; i < after.size(); ++i) {
        ZynArrayElement placed;
        QVERIFY(list->GetElement(i, placed));
        QVERIFY2(after[i] == -placed.GetAngle(), qPrintable(QString("element %1").arg(i)));
        QVERIFY(after[i] != 0.0 || !std::signbit(after[i]));
        if (i >= 2)
            QVERIFY2(kBoxAngles.contains(after[i]), qPrintable(QString("%1 not allowed").arg(after[i])));
    }

    // The title bar's close hides the window; the command shows it again,
    // and the same choice gives the same angles.
    dialog->close();
    QVERIFY(dialog->isHidden());
    QCOMPARE(ShownWindow(command), dialog);
    QVERIFY(dialog->isVisible());
    ApplyOnSurface(*dialog, "Main", m_surface);
    QCOMPARE(Splays(speakers).mid(2), after.mid(2));
    QVERIFY(m_messages->messages.empty());
}

void TestAutoSplayMainWindow::applyLeavesTheSystemShownInTheFlownPanel()
{
    ZynSystemLoudSpeakerArray* main = AddFlown(m_project, "Left", 0.0, 0.0);
    ZynSystemLoudSpeakerArray* side = AddFlown(m_project, "Right", -60.0, 10.0);
    QVERIFY(main && side);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->objectSettingsShortcut();
    m_window->onFlownLSAdvancedSettingsButtonClicked(true, "Right");
    auto* panel = qobject_cast<ZynFlownLSObjectSettings*>(
        m_window->PanelCalls().PanelWidget(ZYN_INVENTORY_FLOWN_ARRAY));
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->GetSystemName(), QString("Right"));
    const QList<double> sideBefore = Splays(side);
    const QList<double> mainBefore = Splays(main);

    ZynAutoSplay* dialog = ShownWindow(m_window->findChild<QAction*>("actionAuto_Splay"));
    QVERIFY(dialog);
    ApplyOnSurface(*dialog, "Left", m_surface);
    QVERIFY(Splays(main) != mainBefore);
    QCOMPARE(Splays(side), sideBefore);
}

void TestAutoSplayMainWindow::positionOutsideLimitsIsRefused()
{
    ZynSystemLoudSpeakerArray* speakers = AddFlown(m_project, "Centre", 0.0, 0.0);
    QVERIFY(speakers);
    ZynSystemObject* system = speakers->GetSystemObject();
    ZynAutoSplay* dialog = ShownWindow(m_window->findChild<QAction*>("actionAuto_Splay"));
    QVERIFY(dialog);
    m_messages->messages.clear();
    const QList<QVector3D> before = system->ElementPositions();

    auto* x = dialog->findChild<QDoubleSpinBox*>("xPos");
    x->setValue(500.0);
    QCOMPARE(m_messages->texts(), QStringList { "Insert position is outside Model View Axis Limits" });
    QCOMPARE(speakers->GetAnchor()->GetX(), 0.0);
    QCOMPARE(system->ElementPositions(), before);
    QCOMPARE(x->value(), 0.0);

    // Inside the limits the system moves.
    m_messages->messages.clear();
    x->setValue(10.0);
    QVERIFY(m_messages->messages.empty());
    QVERIFY(speakers->GetAnchor()->GetX() > 0.0);
}

QTEST_MAIN(TestAutoSplayMainWindow)
#include "tst_autosplay_mainwindow.moc"
