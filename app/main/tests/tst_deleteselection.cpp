// Edit > Delete on the real main window acts on what the user selected last:
// a row of one inventory table (and the scene pick it makes), or a
// processor row, which takes the processor's own delete path. A pick left
// over from an earlier row is never deleted instead.
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "main/ZynChoiceBox.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/tests/ArrayTestSupport.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/project/tests/SystemFixture.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "ui_ZynExpressSettings.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynCustomComboBox.h"

#include <QAction>
#include <QApplication>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkCubeSource.h>
#include <vtkNew.h>

#include <memory>

namespace {

enum Table { Loudspeakers, Microphones, Geometry, Processors };

void clickRow(QAbstractItemView* table, int row)
{
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

int findRow(const QAbstractItemModel* model, const QString& name)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == name)
            return row;
    }
    return -1;
}

QStringList names(const QAbstractItemModel* model)
{
    QStringList list;
    for (int row = 0; row < model->rowCount(); ++row)
        list << model->index(row, 0).data().toString();
    return list;
}

} // namespace

class TestDeleteSelection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void deleteTakesTheSelectedRow_data();
    void deleteTakesTheSelectedRow();
    void rowSelectedByTheProgramStays();
    void processorGoesOnlyWhenConfirmed();
    void deleteKeyOnAProcessorAsksWithNothingPicked();
    void deleteOfSeveralSystemsLeavesTheRestInOrder();

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }
    QAbstractItemView* table(Table which) const;
    // Every table's names, in the order of the Table values.
    QList<QStringList> listed() const;

    QTemporaryDir m_appData;
    vtkNew<vtkCubeSource> m_cube;
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestDeleteSelection::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    StartMainWindowTestLog();
    m_cube->Update();
}

void TestDeleteSelection::init()
{
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
    m_window->show();
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    // One of each: a flown system, a microphone, a floor and the new
    // project's processor.
    m_window->OnProjectPreferencesChanged(true);
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>("Fly", QString(), 0, 0, 3, 0, 0, 0, false, true, 0, 0);
    project()->InsertFlownArray(new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, {}, {}));
    ZynAddObjectRequest flown = FlownSystemRequest("Fly", m_cube->GetOutput(), 5.0);
    QVERIFY(project()->AddObject(flown).success);
    QVERIFY(AddTestMicrophone(project(), "Mic", 10.0, m_cube->GetOutput()));
    QVERIFY(AddTestRectangle(project(), "Floor", 0, 0, 0, 10, 10));
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    m_messages->messages.clear();
    const QList<QStringList> all = listed();
    QCOMPARE(all[Loudspeakers], QStringList { "Fly" });
    QCOMPARE(all[Microphones], QStringList { "Mic" });
    QCOMPARE(all[Geometry], QStringList { "Floor" });
    QCOMPARE(all[Processors], QStringList { "ALDREN 816 1" });
}

void TestDeleteSelection::cleanup()
{
    ZynChoiceBox::SetHandlerForTesting({});
    m_window.reset();
    EndMainWindowTest(m_messages);
}

QAbstractItemView* TestDeleteSelection::table(Table which) const
{
    Ui_ZynHomePage* ui = m_window->GetForm();
    switch (which) {
    case Loudspeakers:
        return ui->LoudSpeakerTable;
    case Microphones:
        return ui->microPhonesTableWidget;
    case Geometry:
        return ui->GeometryTable;
    case Processors:
        break;
    }
    return ui->SignalProcessorTable;
}

QList<QStringList> TestDeleteSelection::listed() const
{
    QList<QStringList> all;
    for (Table which : { Loudspeakers, Microphones, Geometry, Processors })
        all << names(table(which)->model());
    return all;
}

void TestDeleteSelection::deleteTakesTheSelectedRow_data()
{
    QTest::addColumn<int>("earlier");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("name");
    for (int earlier : { int(Loudspeakers), int(Microphones), int(Geometry), -1 }) {
        const QString before = earlier < 0 ? QStringLiteral("nothing") : QString::number(earlier);
        QTest::addRow("loudspeaker after %s", qPrintable(before)) << earlier << int(Loudspeakers) << "Fly";
        QTest::addRow("microphone after %s", qPrintable(before)) << earlier << int(Microphones) << "Mic";
        QTest::addRow("geometry after %s", qPrintable(before)) << earlier << int(Geometry) << "Floor";
        QTest::addRow("processor after %s", qPrintable(before))
            << earlier << int(Processors) << "ALDREN 816 1";
    }
}

// A row picked first (or none), then the row to delete: exactly the second
// row's object goes, from its table and from the project.
void TestDeleteSelection::deleteTakesTheSelectedRow()
{
    QFETCH(int, earlier);
    QFETCH(int, chosen);
    QFETCH(QString, name);
    if (earlier >= 0)
        clickRow(table(Table(earlier)), 0);
    QAbstractItemView* view = table(Table(chosen));
    const int row = findRow(view->model(), name);
    QVERIFY(row >= 0);
    clickRow(view, row);
    QVERIFY(m_window->GetForm()->actionDelete->isEnabled());
    int questions = 0;
    ZynChoiceBox::SetHandlerForTesting([&questions](const ZynChoiceBox::Request&) {
        ++questions;
        return 0; // Delete
    });
    m_window->GetForm()->actionDelete->trigger();
    // Only a processor, which cannot be brought back, is asked about.
    QCOMPARE(questions, chosen == Processors ? 1 : 0);

    QList<QStringList> expected { { "Fly" }, { "Mic" }, { "Floor" }, { "ALDREN 816 1" } };
    expected[chosen].removeAll(name);
    QCOMPARE(listed(), expected);
    QStringList scene;
    ZynLayerManager* layers = project()->GetLayerManager();
    for (int k = 0; k < layers->GetLayerCount(); ++k) {
        ZynLayer* layer = layers->GetLayerAt(k);
        for (const QString& id : layer->GetObjectIds())
            scene << layer->GetObject(id)->GetName();
    }
    scene.sort();
    QStringList kept { "Floor", "Fly", "Mic" };
    kept.removeAll(name);
    QCOMPARE(scene, kept);
    QCOMPARE(project()->GetMicrophoneNames().contains("Mic"), chosen != Microphones);
    QCOMPARE(project()->GetSignalProcessorNames(true).contains("ALDREN 816 1"), chosen != Processors);
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));
}

// A processor row the program selected (as it does for a new processor),
// with nothing picked: Delete leaves it.
void TestDeleteSelection::rowSelectedByTheProgramStays()
{
    project()->SetPickedObjectIds({});
    m_window->GetForm()->GeometryTable->setFocus();
    m_window->GetForm()->SignalProcessorTable->selectRow(0);
    QVERIFY(table(Processors)->selectionModel()->hasSelection());
    m_window->GetForm()->actionDelete->setEnabled(true);
    m_window->GetForm()->actionDelete->trigger();
    QCOMPARE(listed(), (QList<QStringList> { { "Fly" }, { "Mic" }, { "Floor" }, { "ALDREN 816 1" } }));
}

// The processor's own window and the main window ask the same question;
// Cancel keeps the processor with its snapshots, Delete removes it.
void TestDeleteSelection::processorGoesOnlyWhenConfirmed()
{
    ZynChoiceBox::Request asked;
    int answer = 1;
    ZynChoiceBox::SetHandlerForTesting([&](const ZynChoiceBox::Request& request) {
        asked = request;
        return answer;
    });
    clickRow(table(Processors), 0);
    m_window->GetForm()->actionDelete->trigger();
    QCOMPARE(asked.title, QString("Delete Processor"));
    QCOMPARE(asked.text,
        QString("Deleting a signal processor cannot be undone. \n\nAre you sure you want to delete ALDREN "
                "816 1?"));
    QCOMPARE(asked.buttons.size(), 2);
    QCOMPARE(asked.buttons[0].text, QString("Delete"));
    QCOMPARE(asked.buttons[1].text, QString("Cancel"));
    QVERIFY(project()->GetSignalProcessor("ALDREN 816 1"));
    QCOMPARE(project()->GetSignalProcessor("ALDREN 816 1")->GetSnapshotCount(), 1);
    QCOMPARE(listed()[Processors], QStringList { "ALDREN 816 1" });

    answer = 0;
    m_window->GetForm()->actionDelete->trigger();
    QVERIFY(!project()->GetSignalProcessor("ALDREN 816 1"));
    QVERIFY(listed()[Processors].isEmpty());
}

// A new project's processor with nothing picked in the scene (Edit > Delete
// greyed until then): a click on its row makes Delete reach it, and the Delete
// key asks before anything goes.
void TestDeleteSelection::deleteKeyOnAProcessorAsksWithNothingPicked()
{
    project()->SetPickedObjectIds({});
    m_window->DisableEditMenuTabs();
    QAction* remove = m_window->GetForm()->actionDelete;
    QVERIFY(!remove->isEnabled());
    QStringList asked;
    int answer = 1; // Cancel
    ZynChoiceBox::SetHandlerForTesting([&](const ZynChoiceBox::Request& request) {
        asked << request.title;
        return answer;
    });
    clickRow(table(Processors), 0);
    QVERIFY(remove->isEnabled());
    // The Delete shortcut belongs to the window the user works in.
    m_window->activateWindow();
    QVERIFY2(QTest::qWaitForWindowActive(m_window.get()),
        QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
    QCOMPARE(m_window->focusWidget(), table(Processors));
    QTest::keyClick(table(Processors), Qt::Key_Delete);
    QCOMPARE(asked, QStringList { "Delete Processor" });
    QCOMPARE(listed()[Processors], QStringList { "ALDREN 816 1" });
    answer = 0;
    QTest::keyClick(table(Processors), Qt::Key_Delete);
    QCOMPARE(asked.size(), 2);
    QVERIFY(!project()->GetSignalProcessor("ALDREN 816 1"));
    QCOMPARE(listed()[Loudspeakers], QStringList { "Fly" });
}

// Several systems picked at once: Delete takes exactly their rows, keeps the
// others in their order and leaves nothing picked or selected.
void TestDeleteSelection::deleteOfSeveralSystemsLeavesTheRestInOrder()
{
    const QStringList added { "Fly 2", "Fly 3", "Fly 4", "Fly 5" };
    for (const QString& name : added) {
        auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
            name, QString(), 0, 0, 3, 0, 0, 0, false, true, 0, 0);
        project()->InsertFlownArray(new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, {}, {}));
        ZynAddObjectRequest request = FlownSystemRequest(name, m_cube->GetOutput(), 5.0);
        QVERIFY(project()->AddObject(request).success);
    }
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    const QStringList before = listed()[Loudspeakers];
    QCOMPARE(before, QStringList({ "Fly", "Fly 2", "Fly 3", "Fly 4", "Fly 5" }));
    QList<QString> ids;
    for (const QString& name : QStringList { "Fly 2", "Fly 3", "Fly 4" })
        ids << project()->GetLoudspeakerObject(name)->GetGUID();
    project()->SetPickedObjectIds(ids);
    // The express-settings selector on a system that goes: each removed row
    // moves it, and the panel shows the section of where it ends, loaded once.
    ZynCustomComboBox* selector = m_window->GetForm()->comboBoxSwitch;
    selector->setCurrentIndex(selector->findText("Fly 3"));
    QCOMPARE(selector->currentText(), QString("Fly 3"));

    m_window->GetForm()->actionDelete->trigger();
    QCOMPARE(listed()[Loudspeakers], QStringList({ "Fly", "Fly 5" }));
    QVERIFY2(QStringList({ "Fly", "Fly 5" }).contains(selector->currentText()),
        qPrintable(selector->currentText()));
    QVERIFY(!m_window->GetExpressSettingsForm()->LoudspeakerWidget->isHidden());
    QVERIFY(m_window->GetForm()->expressSettingsRename->isEnabled());
    QCOMPARE(project()->GetPickedObjectCount(), 0);
    QVERIFY(table(Loudspeakers)->selectionModel()->selectedRows().isEmpty());
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));
}

QTEST_MAIN(TestDeleteSelection)
#include "tst_deleteselection.moc"
