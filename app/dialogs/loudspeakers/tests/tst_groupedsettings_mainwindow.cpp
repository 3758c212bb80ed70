// The grouped panels reached from the real main window: selecting a group of
// two flown systems in the loudspeaker inventory shows the grouped
// loudspeakers panel on "Object Settings" with the common element rows and
// the preview view in its column; an inventory rename of another group
// leaves the shown one alone. A group of two microphones selected in the
// microphone inventory shows the grouped microphones panel.
#include "ElementTableDriver.h"
#include "MultipleSettingsFixture.h"

#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/settings/ZynGroupedLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroupedMicObjectSettings.h"
#include "main/ZynHomePage.h"
#include "model/scene/ZynObjectAssembly.h"
#include "ui_ZynHomePage.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QSurfaceFormat>
#include <QTableView>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkCubeSource.h>
#include <vtkNew.h>

namespace {

// The row of the table showing the name; -1 when none does.
int RowNamed(QTableView* table, const QString& name)
{
    for (int row = 0; row < table->model()->rowCount(); ++row)
        if (table->model()->index(row, 0).data().toString() == name)
            return row;
    return -1;
}

} // namespace

class TestGroupedSettingsMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void selectingGroupsShowsTheirPanels();
};

void TestGroupedSettingsMainWindow::initTestCase()
{
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();
    qRegisterMetaType<std::string>();
    QVERIFY(PreparePanelServices());
    WriteMultipleSettingsProducts();
}

void TestGroupedSettingsMainWindow::selectingGroupsShowsTheirPanels()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ScriptedMessages messages;
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    {
        ZynHomePage window;
        ZynProject* project = window.GetActiveProject();
        QVERIFY(project);
        const QStringList models { "Test L", "Test L", "Test L", "Test L" };
        const auto makeGroup = [&](const QString& left, const QString& right) -> ZynObject* {
            ZynSystemObject* a = Place(project, kFlown, left, models, {}, 5.0, false);
            ZynSystemObject* b = Place(project, kFlown, right, models, {}, 5.0, false);
            if (!a || !b)
                return nullptr;
            ZynObject* group = project->GetObjectsAssembly({ a, b }, ZYN_SYSTEM_GROUP_OBJECT);
            if (group)
                window.AddLoudSpeakerToInventory(
                    group->GetName(), group->GetGUID(), true, ZYN_INVENTORY_GROUPED_LOUDSPEAKERS);
            return group;
        };
        ZynObject* main = makeGroup("Left", "Right");
        ZynObject* other = makeGroup("Out Left", "Out Right");
        QVERIFY(main && other);
        messages.messages.clear(); // the start-up notices

        QTableView* table = window.GetForm()->LoudSpeakerTable;
        table->clearSelection();
        const int row = RowNamed(table, main->GetName());
        QVERIFY(row >= 0);
        table->selectRow(row);

        auto* panel = window.findChild<ZynGroupedLSObjectSettings*>();
        QVERIFY(panel);
        QWidget* page = window.GetObjectSettingsPage();
        QVERIFY(page->isAncestorOf(panel));
        QVERIFY(!panel->isHidden());
        QCOMPARE(panel->GetCurrentGroup(), static_cast<ZynObjectAssembly*>(main));
        QCOMPARE(panel->GetElementModel().rowCount(), 4);
        QVERIFY(panel->findChild<QWidget*>("elementsWidget")->isVisibleTo(panel));
        auto* name = panel->findChild<QLineEdit*>("insertObjectName");
        QCOMPARE(name->text(), main->GetName());
        // The preview view sits in the preview column.
        auto* view = panel->findChild<ZynModelSpaceView*>();
        QVERIFY(view);
        QVERIFY(panel->findChild<QLayout*>("verticalLayout_10")->indexOf(view) >= 0);

        // A splay picked for the group is an edit of the project.
        project->SetModified(false);
        using namespace ElementTableDriver;
        QVERIFY(Pick(*panel, RowOf(*panel, 2), ZynLoudSpeakerModel::Column::Splay, Degrees(-4)));
        auto* first
            = dynamic_cast<ZynSystemObject*>(static_cast<ZynObjectAssembly*>(main)->GetMembers().first());
        QVERIFY(first);
        QCOMPARE(Element(first, 2).GetSplayAngle(), -4.0);
        QVERIFY(project->IsModified());

        // Renaming the other group in the inventory leaves this one alone.
        const QString shown = main->GetName();
        window.UpdateNameInInventory(other->GetGUID(), "Outfills");
        QCOMPARE(other->GetName(), QString("Outfills"));
        QCOMPARE(main->GetName(), shown);
        QCOMPARE(name->text(), shown);
        window.UpdateNameInInventory(main->GetGUID(), "Main Hang");
        QCOMPARE(main->GetName(), QString("Main Hang"));
        QCOMPARE(panel->GetCurrentGroup(), static_cast<ZynObjectAssembly*>(main));

        // A group of two microphones in the microphone inventory.
        vtkNew<vtkCubeSource> cube;
        cube->Update();
        ZynSystemObject* m1 = AddTestMicrophone(project, "Mic A", 2.0, cube->GetOutput());
        ZynSystemObject* m2 = AddTestMicrophone(project, "Mic B", 4.0, cube->GetOutput());
        QVERIFY(m1 && m2);
        ZynObject* microphones = project->GetObjectsAssembly({ m1, m2 }, ZYN_SYSTEM_GROUP_OBJECT);
        QVERIFY(microphones);
        window.AddMicrophoneToInventory(
            microphones->GetName(), microphones->GetGUID(), true, ZYN_INVENTORY_GROUPED_MICROPHONES);
        QTableView* mics = window.GetForm()->microPhonesTableWidget;
        mics->clearSelection();
        const int micRow = RowNamed(mics, microphones->GetName());
        QVERIFY(micRow >= 0);
        mics->selectRow(micRow);
        auto* micPanel = window.findChild<ZynGroupedMicObjectSettings*>();
        QVERIFY(micPanel);
        QVERIFY(page->isAncestorOf(micPanel));
        QVERIFY(!micPanel->isHidden());
        QCOMPARE(micPanel->GetCurrentGroup(), static_cast<ZynObjectAssembly*>(microphones));
        QCOMPARE(micPanel->findChild<QLineEdit*>("microphoneLbl")->text(), microphones->GetName());
        auto* micView = micPanel->findChild<ZynModelSpaceView*>();
        QVERIFY(micView);
        QVERIFY(micPanel->findChild<QLayout*>("microphonePreviewLayout")->indexOf(micView) >= 0);
        // A position typed for the microphone group is an edit too.
        project->SetModified(false);
        auto* micX = micPanel->findChild<ZynDoubleSpinBox*>("xValue");
        QVERIFY(micX);
        Type(micX, QString::number(micX->value() + 1.0));
        QVERIFY(project->IsModified());
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
    }
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestGroupedSettingsMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groupedsettings_mainwindow.moc"
