// Group, Ungroup and their undo on the real main window leave the inventory
// listing what a load of the same project lists: a group stands for its
// members, loudspeaker systems and geometry alike.
#include "IndividualInsertDriver.h"
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "io/project/ZynProjectArchive.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "prediction/tests/OmniBoxFixture.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <memory>

// Takes two loudspeakers and two cuboids in the real main window through group, undo, redo, save,
// reopen and ungroup, and compares the inventory after these steps. rows() flattens the
// loudspeaker model and the geometry table into one sorted list of texts, which stays comparable
// after the project has been loaded anew. The actions work on the picked objects, so pick() has to
// run before Group and Ungroup. Each test gets a new window from init(), and cleanup() takes it
// down again.
class TestGroupInventory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void groupingListsWhatALoadLists();

private:
    // Asked of the window at each call, so that after the reopen the helpers work on the project
    // that is active then.
    ZynProject* project() const { return m_window->GetActiveProject(); }
    ZynSystemObject* addIndividual(double x);
    ZynObject* addCuboid(const QString& name, double x);
    void pick(const QList<QString>& ids);
    // The loudspeaker rows ("name (kind)") and the geometry rows, sorted.
    QStringList rows() const;

    // One folder takes the application's local data, the other the saved project; QTemporaryDir
    // deletes them when the test object goes.
    QTemporaryDir m_appData;
    QTemporaryDir m_folder;
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestGroupInventory::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // Set before init() builds the first window, so that the window already finds the temporary
    // folder.
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    ZynUISettings::GetInstance()->setHistorySize(100);
    StartMainWindowTestLog();
    // The call returns an error text, and an empty one means that the box was written.
    const QString fixtureError = WriteOmniSoloBox();
    QVERIFY2(fixtureError.isEmpty(), qPrintable(fixtureError));
    QVERIFY(QDir().mkpath(ZynUISettings::GetInstance()->getAudioDataDir()));
}

void TestGroupInventory::init()
{
    // The message handler has to be in place before the window is built, because starting up
    // already raises notices.
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
    PrepareSoloBoxProject(*m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_messages->messages.clear(); // the start-up notices
}

void TestGroupInventory::cleanup()
{
    // The handler belongs to the class and would outlive this test. QtTest runs cleanup() after a
    // failed check too, so it is removed in that case as well.
    ZynFileChooser::SetHandlerForTesting({});
    m_window.reset();
    EndMainWindowTest(m_messages);
}

// Inserted as the user does, through the Loudspeaker menu's dialog.
ZynSystemObject* TestGroupInventory::addIndividual(double x)
{
    return InsertSoloBoxThroughDialog(*m_window, x, 0.0, 3.0);
}

ZynObject* TestGroupInventory::addCuboid(const QString& name, double x)
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.x = x;
    request.name = name;
    ZynObject* object = project()->GetObject(project()->AddObject(request).id);
    // The object gets its table row when the views report the new actor, which this update brings
    // about; without it rows() could miss the cuboid.
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    return object;
}

void TestGroupInventory::pick(const QList<QString>& ids)
{
    // The old pick is emptied first, so that the next action takes these objects and no others.
    project()->SetPickedObjectIds({});
    for (const QString& id : ids)
        project()->AddPickedObject(id, false);
}

QStringList TestGroupInventory::rows() const
{
    QStringList list;
    const QAbstractItemModel* speakers = m_window->GetLoudspeakerInventoryModel();
    for (int row = 0; row < speakers->rowCount(); ++row) {
        const QModelIndex index = speakers->index(row, 0);
        // The kind is part of the text: a single box ends in "(2)" and a group of boxes in "(10)",
        // so a row with the right name but the wrong kind fails.
        list << QStringLiteral("%1 (%2)").arg(
            index.data().toString(), index.data(ZynInventoryModel::InventoryType).toString());
    }
    const QTableWidget* geometry = m_window->GetForm()->GeometryTable;
    for (int row = 0; row < geometry->rowCount(); ++row)
        list << QStringLiteral("%1 (geometry)").arg(geometry->item(row, 0)->text());
    list.sort();
    return list;
}

void TestGroupInventory::groupingListsWhatALoadLists()
{
    ZynSystemObject* first = addIndividual(10.0);
    ZynSystemObject* second = addIndividual(20.0);
    ZynObject* wall = addCuboid("Wall", 0.0);
    ZynObject* floor = addCuboid("Floor", 5.0);
    QVERIFY(first && second && wall && floor);
    QStringList alone { "Floor (geometry)", "Wall (geometry)", first->GetName() + " (2)",
        second->GetName() + " (2)" };
    // The window names the loudspeakers, so their place among the other rows is not known
    // beforehand; sorting both sides settles it.
    alone.sort();
    QCOMPARE(rows(), alone);

    pick({ first->GetGUID(), second->GetGUID() });
    m_window->GetForm()->actionGroup->trigger();
    // Group leaves the new group as the picked object, which is how the test learns its name.
    const QString speakerGroup = project()->GetPickedObjects().value(0)->GetName();
    pick({ wall->GetGUID(), floor->GetGUID() });
    m_window->GetForm()->actionGroup->trigger();
    const QString geometryGroup = project()->GetPickedObjects().value(0)->GetName();
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));
    QStringList groupedRows { speakerGroup + " (10)", geometryGroup + " (geometry)" };
    groupedRows.sort();
    QCOMPARE(rows(), groupedRows);

    // Undo gives the last group's members back, redo takes them again.
    m_window->GetForm()->actionUndo->trigger();
    // One undo takes back the geometry group, made last, while the loudspeaker group stays: three
    // rows instead of two.
    QStringList undone { speakerGroup + " (10)", "Floor (geometry)", "Wall (geometry)" };
    undone.sort();
    QCOMPARE(rows(), undone);
    m_window->GetForm()->actionRedo->trigger();
    QCOMPARE(rows(), groupedRows);

    // A save and a reopen list the same rows.
    {
        // The block ends the archive's life before the same file is opened below.
        ZynProjectArchive archive;
        QVERIFY(archive.SaveTarvekFile(project(), QStringLiteral("Groups.tarvek"), m_folder.path()));
    }
    const QString path = m_folder.filePath(QStringLiteral("Groups.tarvek"));
    // Answers the file dialog of Open Project with the saved path. The path is captured by value,
    // so the handler does not depend on this function's locals.
    ZynFileChooser::SetHandlerForTesting([path](const ZynFileChooser::Request&) { return path; });
    m_window->GetForm()->actionOpen_Project->trigger();
    // The project loads in a thread; the rows are read once that thread is gone, or the test fails
    // after 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
    // Without this check a load that did nothing would pass, since the old project lists the same
    // rows.
    QCOMPARE(project()->GetProjectName(), QStringLiteral("Groups"));
    QCOMPARE(rows(), groupedRows);

    // Ungroup lists the members as a load of the ungrouped project would.
    for (const QString& name : { speakerGroup, geometryGroup }) {
        ZynObject* group = nullptr;
        ZynLayerManager* layers = project()->GetLayerManager();
        // The groups are searched by name, because the pointers taken above belong to the time
        // before the reopen.
        for (int l = 0; l < layers->GetLayerCount(); ++l) {
            ZynLayer* layer = layers->GetLayerAt(l);
            for (auto it = layer->ObjectsBegin(); it != layer->ObjectsEnd(); ++it) {
                if (it->second->GetName() == name)
                    group = it->second;
            }
        }
        QVERIFY2(group, qPrintable(name));
        pick({ group->GetGUID() });
        m_window->GetForm()->actionExplode->trigger();
    }
    // The list from the start holds texts, not objects, and so still serves for the loaded
    // project.
    QCOMPARE(rows(), alone);
}

int main(int argc, char** argv)
{
    // The default surface format and the shared contexts must be set before the application object
    // exists, which is why this test has its own main() instead of QTEST_MAIN.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestGroupInventory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groupinventory.moc"
