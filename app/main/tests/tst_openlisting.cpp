// An open of a show with several systems, through File > Open Project on the
// real main window: the inventory is listed once, its follow-ups held to the
// end, and leaves what listing the systems one by one leaves (rows, the
// selected row and pick, the express-settings choice, the panels, the
// actors in every window).
#include "FlownFixture.h"
#include "MainWindowFixture.h"
#include "main/ZynFileChooser.h"
#include "main/ZynToolBar.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/tests/SystemFixture.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynModelSpaceView.h"
#include "view3d/ZynModelSpaceWidget.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkCubeSource.h>
#include <vtkNew.h>

#include <memory>

namespace {

QStringList names(const QAbstractItemModel* model)
{
    QStringList list;
    for (int row = 0; row < model->rowCount(); ++row)
        list << model->index(row, 0).data().toString();
    return list;
}

QStringList selectedNames(const QAbstractItemView* table)
{
    QStringList list;
    if (const QItemSelectionModel* selection = table->selectionModel()) {
        for (const QModelIndex& row : selection->selectedRows())
            list << row.data().toString();
    }
    return list;
}

} // namespace

class TestOpenListing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openListsOnceWhatOneByOneListingDoes();

private:
    // What the inventory and the panels show of the listed objects.
    struct Listed
    {
        // Every row (the tables show those on shown layers).
        QStringList inventory;
        QStringList loudspeakers, microphones, selectedLoudspeakers, selectedMicrophones, picked;
        QString switchChoice;
        bool panelShown = false;
        bool predictEnabled = false;
    };
    ZynProject* project() const { return m_window->GetActiveProject(); }
    Listed listed() const;
    // The processors, then every listable object with no follow-up held:
    // what the listing did item by item.
    void listOneByOne();

    QTemporaryDir m_appData;
    vtkNew<vtkCubeSource> m_cube;
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestOpenListing::initTestCase()
{
    StartFlownFixtureSuite(m_appData.path());
    m_cube->Update();
}

void TestOpenListing::init()
{
    StartMainWindowTest(m_messages);
    m_window = MakeFlownFixtureWindow();
    // The microphone's model too: the opened show builds its microphone from it.
    WriteFixtureProducts({ { "Box", 500.0, DistinctPoints(), true, true, QString() },
        { "Microphone", 100.0, DistinctPoints(), true, true, QString() } });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestOpenListing::cleanup()
{
    ZynFileChooser::SetHandlerForTesting({});
    m_window.reset();
    EndMainWindowTest(m_messages);
}

TestOpenListing::Listed TestOpenListing::listed() const
{
    Ui_ZynHomePage* ui = m_window->GetForm();
    Listed state;
    state.inventory = names(m_window->GetInventoryModel());
    state.loudspeakers = names(m_window->GetLoudspeakerInventoryModel());
    state.microphones = names(m_window->GetMicrophoneInventoryModel());
    state.selectedLoudspeakers = selectedNames(ui->LoudSpeakerTable);
    state.selectedMicrophones = selectedNames(ui->microPhonesTableWidget);
    for (const QString& id : project()->GetPickedObjectIds())
        state.picked << project()->GetObject(id)->GetName();
    state.switchChoice = ui->comboBoxSwitch->currentText();
    QWidget* flownPanel = m_window->PanelCalls().PanelWidget(ZYN_INVENTORY_FLOWN_ARRAY);
    state.panelShown = flownPanel && flownPanel->isVisible();
    state.predictEnabled = m_window->GetToolBar()->predict->isEnabled();
    return state;
}

void TestOpenListing::listOneByOne()
{
    const QStringList processors = project()->GetSignalProcessorNames(true);
    for (int i = 0; i < processors.size(); ++i) {
        const ZynDeviceConfigurationSettings* processor = project()->GetSignalProcessor(processors[i]);
        m_window->InsertProcessorToInventory(processor->GetDeviceType(), processors[i],
            processor->GetIdentifier(), i == processors.size() - 1);
    }
    m_window->ForEachListableObject(
        [this](ZynObject* object, bool visible) { m_window->ListInventoryObject(object, visible); });
}

void TestOpenListing::openListsOnceWhatOneByOneListingDoes()
{
    ZynLayerManager* layers = project()->GetLayerManager();
    QVERIFY(AddTestMicrophone(project(), QStringLiteral("Mic 1"), 20.0, m_cube->GetOutput()));
    for (const char* name : { "Flown", "Spare" }) {
        ZynLayerDescription description;
        description.name = name;
        QVERIFY(layers->CreateLayer(description, layers->GetCurrentLayerName()));
    }
    QVERIFY(project()->AddSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("P")));
    QVERIFY(AddFixtureFlown(project(), QStringLiteral("Fly 1"), -10.0, "Flown"));
    QVERIFY(AddFixtureFlown(project(), QStringLiteral("Fly 2"), 10.0, "Flown"));
    QVERIFY(AddFixtureFlown(project(), QStringLiteral("Fly 3"), 30.0, "Spare"));
    QCOMPARE(layers->ToggleLayerVisibility("Spare", false, false, std::string()), int(ZynLayerManager::Done));
    const QString path = m_appData.filePath(QStringLiteral("Show.tarvek"));
    QVERIFY(ZynProjectManager::GetInstance()->SaveProject(path, false, false));

    ZynFileChooser::SetHandlerForTesting([path](const ZynFileChooser::Request&) { return path; });
    ZynModelSpaceView* first = ZynCanvasManager::GetInstance()->GetModelSpaceWidget(0)->GetView();
    const int rendersBefore = first->GetRenderCount();
    m_window->GetForm()->actionOpen_Project->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 30000);
    QCOMPARE(project()->GetFilePath(), path);

    // The opened show: every row, nothing selected or picked (the open
    // clears what its listing selected), the selector at the last row listed
    // on a shown layer, every system's actors in every window.
    const Listed opened = listed();
    QCOMPARE(opened.inventory, (QStringList { "P", "Mic 1", "Fly 1", "Fly 2", "Fly 3" }));
    QCOMPARE(opened.loudspeakers, (QStringList { "Fly 1", "Fly 2" }));
    QCOMPARE(opened.microphones, QStringList { "Mic 1" });
    QVERIFY(opened.selectedLoudspeakers.isEmpty());
    QVERIFY(opened.selectedMicrophones.isEmpty());
    QVERIFY(opened.picked.isEmpty());
    QCOMPARE(opened.switchChoice, QStringLiteral("Fly 2"));
    QVERIFY(!opened.panelShown);
    QVERIFY(first->GetRenderCount() > rendersBefore);
    for (const ZynSystemLoudSpeakerArray* array : project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY)) {
        ZynSystemObject* system = array->GetSystemObject();
        QVERIFY(system);
        for (int window = 0; window < ZynCanvasManager::ViewCount; ++window) {
            ZynModelSpaceView* view = ZynCanvasManager::GetInstance()->GetModelSpaceWidget(window)->GetView();
            QVERIFY(!system->GetActorList(window).isEmpty());
            for (const auto& actor : system->GetActorList(window))
                QVERIFY2(view->GetAllProps()->IsItemPresent(actor),
                    qPrintable(
                        system->GetName() + QStringLiteral(" misses an actor in window %1").arg(window)));
        }
    }

    // Listed again, as a switch to the project lists it: held to the end,
    // it leaves what listing item by item leaves: the last system on a shown
    // layer selected and picked (its selection cleared the microphone's), the
    // panels closed for the system on the hidden layer after it.
    m_window->ClearInventory();
    m_window->LoadInventoryFromProject();
    const Listed held = listed();
    QCOMPARE(held.selectedLoudspeakers, QStringList { "Fly 2" });
    QVERIFY(held.selectedMicrophones.isEmpty());
    QCOMPARE(held.picked, QStringList { "Fly 2" });
    QVERIFY(!held.panelShown);
    m_window->ClearInventory();
    project()->SetPickedObjectIds({});
    listOneByOne();
    const Listed oneByOne = listed();
    QCOMPARE(held.inventory, oneByOne.inventory);
    QCOMPARE(held.loudspeakers, oneByOne.loudspeakers);
    QCOMPARE(held.microphones, oneByOne.microphones);
    QCOMPARE(held.selectedLoudspeakers, oneByOne.selectedLoudspeakers);
    QCOMPARE(held.selectedMicrophones, oneByOne.selectedMicrophones);
    QCOMPARE(held.picked, oneByOne.picked);
    QCOMPARE(held.switchChoice, oneByOne.switchChoice);
    QCOMPARE(held.panelShown, oneByOne.panelShown);
    QCOMPARE(held.predictEnabled, oneByOne.predictEnabled);
}

QTEST_MAIN(TestOpenListing)
#include "tst_openlisting.moc"
