// The automatic splay window reached from the real main window: a flown
// system 5 m above a listening surface; the auto-splay command shows the
// window with that system and its one surface, and Apply splays the system.
#include "AutoSplayFixture.h"

#include "dialogs/loudspeakers/tools/ZynAutoSplay.h"
#include "main/ZynHomePage.h"
#include "model/project/tests/RectangleFixture.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QtTest>

class TestAutoSplayMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void commandShowsTheWindowAndApplySplays();
};

void TestAutoSplayMainWindow::initTestCase()
{
    UseEnglishLocale();
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    QList<FixtureProduct> products;
    for (const char* name : { "Generic Frame", "Box" })
        products.append(
            { QString::fromLatin1(name), 1000.0, DistinctPoints(), true, true, QString(), 600.0 });
    WriteFixtureProducts(products);
    ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("Box"));
}

void TestAutoSplayMainWindow::commandShowsTheWindowAndApplySplays()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ScriptedMessages messages;
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    QVERIFY(project);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);

    // The flown system, as the insert page adds it, 5 m up.
    const QStringList models { "Generic Frame", "Box", "Box", "Box", "Box", "Box" };
    const double position[3] = { 0, 0, 5 }, rotation[3] = { 0, 0, 0 };
    QList<bool> flags;
    QList<double> splays;
    std::vector<ZynLoudSpeakerElement> records;
    for (const QString& model : models) {
        flags << true;
        splays << 0.0;
        records.push_back({ model, 0.0, false, "P", "1" });
    }
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        "Main", QString(), 0, 0, 5, 0, 0, 0, false, true, 0, 0);
    auto array = std::make_unique<ZynFlownLoudSpeakerArray>(std::move(anchor),
        std::make_unique<ZynLineArrayData>(true), std::move(records), QMap<QString, int>());
    project->InsertFlownArray(array.get());
    bool addToLayer = true;
    QVERIFY(project->AddLoudSpeaker(position, rotation, models, splays,
        project->GetCurrentLayerName().toStdString(), true, "Main", false, flags, 0, 0, 0, {}, false, 0,
        ZynSystemObject::Flown, false, addToLayer, false, false));
    ZynSystemObject* system = array->GetSystemObject();
    QVERIFY(system);
    ZynSystemLoudSpeakerArray* speakers = array.release(); // its scene object owns it
    QList<QList<double>> allowed { {} };
    for (int i = 1; i < models.size(); ++i)
        allowed << HeldAngles({ 0.5, 1, 2, 3, 5, 8, 10 });
    system->AllowedSplays() = allowed;

    // A 20 x 20 m floor under the system, its face a listening surface that
    // reaches in front of it.
    ZynObject* floor = AddTestRectangle(project, "Floor", 8.0, 0.0, 0.0, 20.0, 20.0);
    QVERIFY(floor);
    floor->SetFacePredictionState(0, 1, 0.0, true, true);
    messages.messages.clear();

    QAction* command = window.findChild<QAction*>("actionAuto_Splay");
    QVERIFY(command && command->isEnabled());
    command->trigger();
    ZynAutoSplay* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ZynAutoSplay*>(widget))
            dialog = found;
    }
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(Entries(dialog->findChild<QComboBox*>("systemCombo")), QStringList { "Main" });
    auto* table = dialog->findChild<QTableWidget*>("predictionPlaneTable");
    QCOMPARE(table->rowCount(), 1);
    const QString surface = "Floor - " + floor->GetFaceName(0);
    QCOMPARE(Entries(RowCell(*dialog, 0, 0)), (QStringList { "Select Prediction Plane", surface }));
    QCOMPARE(dialog->findChild<QLabel*>("totalElementsLabel")->text(), QString("5"));

    QList<double> before;
    for (const ZynLoudSpeakerElement& element : speakers->GetElements())
        before << element.GetSplayAngle();
    RowCell(*dialog, 0, 0)->setCurrentText(surface);
    RowCell(*dialog, 0, 1)->setCurrentText("5");
    QTest::mouseClick(dialog->findChild<QPushButton*>("applyBtn"), Qt::LeftButton);
    QList<double> after;
    for (const ZynLoudSpeakerElement& element : speakers->GetElements())
        after << element.GetSplayAngle();
    QVERIFY2(after != before, qPrintable(QStringLiteral("splay angles unchanged")));
    QVERIFY(!dialog->findChild<QPushButton*>("applyBtn")->isEnabled());
    QVERIFY(messages.messages.empty());

    // The title bar's close hides the window; the command shows it again.
    dialog->close();
    QVERIFY(dialog->isHidden());
    command->trigger();
    QVERIFY(dialog->isVisible());
    dialog->close();
}

QTEST_MAIN(TestAutoSplayMainWindow)
#include "tst_autosplay_mainwindow.moc"
