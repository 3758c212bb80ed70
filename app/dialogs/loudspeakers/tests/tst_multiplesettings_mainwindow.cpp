// The multiple-loudspeaker panel reached from the real main window: picking
// two flown systems in the loudspeaker inventory shows the panel on the
// "Object Settings" page with their common element rows; a later refresh and
// the "Object Settings" button keep to this panel.
#include "MultipleSettingsFixture.h"

#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/settings/ZynMultipleLSObjectSettings.h"
#include "main/ZynHomePage.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDetachableTabWidget.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <QTableView>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

class TestMultipleSettingsMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pickingTwoSystemsShowsThePanel();
};

void TestMultipleSettingsMainWindow::initTestCase()
{
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();
    qRegisterMetaType<std::string>();
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    QVERIFY(PreparePanelServices());
    WriteMultipleSettingsProducts();
}

void TestMultipleSettingsMainWindow::pickingTwoSystemsShowsThePanel()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ScriptedMessages messages;
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    {
        ZynHomePage window;
        ZynProject* project = window.GetActiveProject();
        QVERIFY(project);
        const QStringList models { "Test L", "Test L" };
        ZynSystemObject* a = Place(project, kFlown, "Left", models, { 0, -2 }, 5.0, false);
        ZynSystemObject* b = Place(project, kFlown, "Right", models, { 0, -4 }, 5.0, false);
        QVERIFY(a && b);
        window.AddLoudSpeakerToInventory("Left", a->GetGUID(), true, ZYN_INVENTORY_FLOWN_ARRAY);
        window.AddLoudSpeakerToInventory("Right", b->GetGUID(), true, ZYN_INVENTORY_FLOWN_ARRAY);
        messages.messages.clear(); // the start-up notices

        auto* table = window.findChild<QTableView*>("LoudSpeakerTable");
        QVERIFY(table);
        QCOMPARE(table->model()->rowCount(), 2);
        table->clearSelection();
        QCOMPARE(project->GetPickedObjectCount(), 0);
        // Control held: the second row joins the first.
        window.OnControlKeyPressed();
        table->selectRow(0);
        table->selectRow(1);
        window.OnControlKeyReleased();
        QCOMPARE(project->GetPickedObjectCount(), 2);

        ZynMultipleLSObjectSettings* panel = window.findChild<ZynMultipleLSObjectSettings*>();
        QVERIFY(panel);
        QWidget* page = window.GetObjectSettingsPage();
        QVERIFY(page->isAncestorOf(panel));
        QVERIFY(!panel->isHidden());
        QCOMPARE(panel->GetSelectedSystems().size(), 2);
        QCOMPARE(panel->GetElementModel().rowCount(), 2);
        QVERIFY(panel->findChild<QWidget*>("elementsWidget")->isVisibleTo(panel));
        QVERIFY(!panel->findChild<QWidget*>("incompatibleWarning")->isVisibleTo(panel));
        // The splay of the second element differs: shown as mixed.
        const QModelIndex splay = panel->GetElementModel().index(1, ZynLoudSpeakerModel::Splay);
        QVERIFY(panel->GetElementModel().TestFlag(splay, ZynSettingsModel::Flag::Varied));
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));

        // The same two picked in the model view: the switch names no single
        // object; a refresh after an edit of one system stays on this panel,
        // with its preview.
        window.OnObjectsHighlighted();
        QCOMPARE(project->GetPickedObjectCount(), 2);
        auto* picked = window.findChild<ZynCustomComboBox*>("comboBoxSwitch");
        QVERIFY(picked && picked->isMultiple());
        a->GetProperties()->SetZ(7.0f);
        window.UpdateObjectSettings(false);
        QVERIFY(page->isAncestorOf(panel));
        QVERIFY(!panel->isHidden());
        QVERIFY(panel->findChild<ZynModelSpaceView*>());
        auto* z = panel->findChild<ZynDoubleSpinBox*>("zRefPos");
        QVERIFY(!z->isEnabled());
        QCOMPARE(z->value(), 0.0);

        // "Object Settings" raises this panel too.
        ZynDetachableTabWidget* tabs = window.GetCentralTabs();
        tabs->raiseTab(window.GetModelViewPage());
        b->GetProperties()->SetZ(7.0f);
        window.on_LSAdvancedSettingsButton_clicked();
        QCOMPARE(tabs->getCentralTabInFocus(), ZYN_OBJECT_SETTINGS_TAB);
        QVERIFY(!panel->isHidden());
        QVERIFY(page->isAncestorOf(panel));
        QVERIFY(z->isEnabled());
        QCOMPARE(z->value(), 7.0);
    }
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestMultipleSettingsMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_multiplesettings_mainwindow.moc"
