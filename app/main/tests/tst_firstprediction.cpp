// A new user's first start, as the README tells it: an empty home folder,
// the welcome page's Create Empty Project, File > New Project, one
// loudspeaker of the demonstration catalogue from the Insert menu, a
// rectangle from the side bar with its Predict box, Predict, Zoom to Extents.
// The demonstration directivity file is written on the way and the level map
// shows. Also: Tools > View Management, and a run without VTK error
// or warning texts.
//
// With TARVEK_SCREENSHOT=<path> the first prediction saves a picture of the
// main window there (scripts/screenshot.sh).
#include "IndividualInsertDriver.h"
#include "PredictionRoad.h"

#include "dialogs/loudspeakers/tests/MainWindowInsertPage.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynToolBar.h"
#include "main/ZynWelcomePage.h"
#include "model/project/ZynProject.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/scene/vtk/ZynAxesIndicator.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "model/systems/tools/speakerdata-gen/ZynDemonstrationDirectivity.h"
#include "ui_ZynWelcomePage.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynViewManagement.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QLabel>
#include <QProgressDialog>
#include <QScreen>
#include <QtTest>

#include <cmath>

class TestFirstPrediction : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstPrediction();
    void viewManagementFromTheMenu();
    void cleanupTestCase();

private:
    PredictionRoadFixture m_road;
    ZynHomePage* m_window = nullptr;
};

void TestFirstPrediction::initTestCase()
{
    // The runner's home folder is empty: no settings, no speaker data.
    QVERIFY(QDir(PredictionRoadFixture::SpeakerDataFolder()).entryList(QDir::Files).isEmpty());
    m_road.Prepare();
    QVERIFY(m_road.probed);
}

void TestFirstPrediction::firstPrediction()
{
    m_window = m_road.Start();
    QVERIFY(m_window);
    ZynHomePage* window = m_window;
    Ui_ZynHomePage* ui = window->GetForm();
    // The start wrote the demonstration data, without directivity files, and says so.
    QVERIFY(QFile::exists(PredictionRoadFixture::SpeakerDataFolder() + "/tamsin.phy"));
    QVERIFY(PredictionRoadFixture::DirectivityFiles().isEmpty());
    auto* banner = ui->updateMessage->findChild<QLabel*>();
    QVERIFY(banner && banner->isVisible());
    QVERIFY2(banner->text().contains("synthetic demonstration data"), qPrintable(banner->text()));

    // 1. The welcome page: Create Empty Project; the Project Properties window: OK.
    ZynWelcomePage* welcome = window->GetWelcomePage();
    QVERIFY(QTest::qWaitFor([welcome] { return welcome && welcome->isVisible(); }, 5000));
    QCOMPARE(welcome->GetForm()->createNewBtn->text(), QStringLiteral("Create Empty Project"));
    QTest::mouseClick(welcome->GetForm()->createNewBtn, Qt::LeftButton);
    ZynProjectProperties* properties = window->GetProjectProperties();
    QVERIFY(QTest::qWaitFor([properties] { return properties->isVisible(); }, 5000));
    QTest::mouseClick(properties->Form().okBtn, Qt::LeftButton);
    QVERIFY(!welcome->isVisible() && !properties->isVisible());

    // 2. File > New Project, OK: a project with its processor.
    ui->actionNew_Project->trigger();
    QVERIFY(properties->isVisible());
    QTest::mouseClick(properties->Form().okBtn, Qt::LeftButton);
    ZynProject* project = window->GetActiveProject();
    QVERIFY(project);
    QCOMPARE(
        ui->SignalProcessorTable->model()->index(0, 0).data().toString(), QStringLiteral("ALDREN 816 1"));

    // 3. Insert > Loudspeaker System..., "Individual Loudspeaker", its default
    // model 3 m up on the first output of "ALDREN 816 1", OK.
    ZynLSInsert* dialog = OpenInsertPage(*window, "Individual Loudspeaker");
    QVERIFY(dialog && dialog->isVisible());
    QComboBox* model = IndividualElementCombo(dialog, 0);
    QVERIFY(model && !model->currentText().isEmpty());
    const QString product = model->currentText();
    IndividualField(dialog, "zRefPos")->setValue(3.0);
    IndividualElementCombo(dialog, 1)->setCurrentText("ALDREN 816 1");
    IndividualElementCombo(dialog, 2)->setCurrentIndex(1);
    QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    QCOMPARE(ui->LoudSpeakerTable->model()->rowCount(), 1);

    // 4. The side bar's Rectangle, 20 m by 20 m, Insert; its Predict box.
    const QString missing = PredictionRoadFixture::InsertFloor(window, 20.0, 20.0, 0.0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));

    // 5. Predict: the directivity file is written first, under the progress window.
    QStringList labels;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (QProgressDialog* progress = window->GetProgressWindow())
            if (progress->isVisible() && (labels.isEmpty() || labels.last() != progress->labelText()))
                labels << progress->labelText();
    });
    watch.start(10);
    QVERIFY(PredictionRoadFixture::Predict(window, 120000));
    watch.stop();
    QVERIFY2(labels.join('|').contains("Preparing demonstration data for " + product),
        qPrintable(labels.join('|')));
    QCOMPARE(PredictionRoadFixture::DirectivityFiles().size(), 1);

    ZynSplPredictionData* record = project->GetPredictionData();
    QVERIFY(record && record->IsMapResultsValid());
    // Inside the project's default display range of 68 to 110 dB for a
    // product of 130 dB at 1 m, moved by the product's own sensitivity.
    QCOMPARE(record->Sources().size(), 1);
    const double sensitivity
        = ZynSpeakerDataGen::ZynDemonstrationRadiator(record->Sources().front().polarFileName.chopped(6))
              .Response()
              .passbandLevel;
    const double shift = sensitivity - 130.0;
    QVERIFY2(record->GetMinSpl() > 68.0 + shift && record->GetMaxSpl() < 110.0 + shift
            && record->GetMaxSpl() > record->GetMinSpl() + 1.0,
        qPrintable(QString("%1 .. %2, sensitivity %3 dB")
                       .arg(record->GetMinSpl())
                       .arg(record->GetMaxSpl())
                       .arg(sensitivity)));
    QVERIFY(ViewShowsPressureMap(record));
    QVERIFY(!window->GetToolBar()->maxSPLValue->text().isEmpty());
    QVERIFY2(m_road.messages->messages.empty(), qPrintable(m_road.messages->texts().join("; ")));
    QVERIFY2(m_road.questions.isEmpty(), qPrintable(m_road.questions.join("; ")));

    // 6. Zoom to Extents: the floor and its map fill the view.
    QTest::mouseClick(window->GetSideBarForm()->zoomToExtentBtn, Qt::LeftButton);
    // The pointer crosses the map (cursor read-out, snapping).
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0);
    QVERIFY(view);
    for (int step = 0; step <= 20; ++step)
        QTest::mouseMove(view, QPoint(view->width() * step / 20, view->height() / 2 + step), 5);
    const QByteArray screenshot = qgetenv("TARVEK_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        QTest::qWait(500);
        QVERIFY(window->screen()->grabWindow(window->winId()).save(QString::fromLocal8Bit(screenshot)));
    }

    // Only the selection, the floor, carries a gizmo: the loudspeaker picked
    // before it shows none, so its ball cannot cover the small box.
    QCOMPARE(project->GetPickedObjects().size(), 1);
    QCOMPARE(project->GetPickedObjects().front()->GetName(), QStringLiteral("Rectangle 1"));
    const auto speakers = project->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    QCOMPARE(speakers.size(), 1);
    ZynSystemObject* speaker = speakers.first()->GetSystemObject();
    QVERIFY(speaker);
    for (int windowView = 0; windowView < 4; ++windowView) {
        auto* actor = ZynActor::SafeDownCast(speaker->GetActorList(windowView).value(0));
        QVERIFY(actor && actor->GetAxesIndicator());
        QVERIFY2(!actor->GetAxesIndicator()->GetEnabled(), qPrintable(QString("window %1").arg(windowView)));
    }

    // 7. A generator level typed into the tool bar, committed by Return or by
    // Tab (which keeps the focus in the box): the map of the old level goes.
    ZynDoubleSpinBox* level = window->GetToolBar()->genLevelValue;
    for (const Qt::Key commit : { Qt::Key_Return, Qt::Key_Tab }) {
        if (!ViewShowsPressureMap(project->GetPredictionData()))
            QVERIFY(PredictionRoadFixture::Predict(window, 120000));
        QVERIFY(ViewShowsPressureMap(project->GetPredictionData()));
        level->setFocus();
        level->selectAll();
        QTest::keyClicks(level, commit == Qt::Key_Tab ? "3" : "6");
        QTest::keyClick(level, commit);
        QTest::qWait(300);
        QVERIFY2(!ViewShowsPressureMap(project->GetPredictionData()), qPrintable(level->text()));
        QCOMPARE(level->value(), commit == Qt::Key_Tab ? 3.0 : 6.0);
    }
}

void TestFirstPrediction::viewManagementFromTheMenu()
{
    QVERIFY(m_window);
    ZynViewManagement* views = m_window->GetViewManagement();
    QVERIFY(views && !views->isVisible());
    m_window->GetForm()->actionView_Management->trigger();
    QVERIFY(views->isVisible());
    QVERIFY(!(views->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
    QTest::mouseClick(views->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QVERIFY(!views->isVisible());
}

void TestFirstPrediction::cleanupTestCase()
{
    // Nothing hung and nothing VTK complained about on the whole road.
    const QStringList complaints = m_road.Finish();
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.mid(0, 20).join("\n")));
}

int main(int argc, char** argv)
{
    ZynApplicationSetup::PrepareApplication();
    QApplication app(argc, argv);
    TestFirstPrediction test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_firstprediction.moc"
