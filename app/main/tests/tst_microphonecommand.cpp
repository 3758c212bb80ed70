// The main window's Microphone command with the real insert window and
// settings panel: the action shows the window, Insert adds one row to the
// microphone table, the settings panel loads that microphone; the stored
// insert point reaches the window from every caller but the menus, and a
// point outside the model-space limits keeps the window closed.
#include "main/tests/MainWindowFixture.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"

#include "panels/ZynMicrophoneInsert.h"
#include "panels/ZynMicrophoneObjectSettings.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/systems/ZynMicrophone.h"
#include "ui_ZynHomePage.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QVTKOpenGLNativeWidget.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTableView>
#include <QtTest>

#include <memory>

class TestMicrophoneCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void actionInsertsAndTheTableLoadsThePanel();
    void insertPointFollowsTheCaller();
    void renameOfAnotherMicrophoneLeavesThePanel();

private:
    template <typename T> static T* topLevel()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<T*>(widget))
                return found;
        return nullptr;
    }

    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestMicrophoneCommand::initTestCase()
{
    QVERIFY(PreparePanelServices());
}

void TestMicrophoneCommand::init()
{
    StartMainWindowTest(m_messages);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

void TestMicrophoneCommand::cleanup()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    EndMainWindowTest(m_messages);
}

void TestMicrophoneCommand::actionInsertsAndTheTableLoadsThePanel()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    QVERIFY(project);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    m_messages->messages.clear(); // the start-up notices
    auto* insert = topLevel<ZynMicrophoneInsert>();
    QVERIFY(insert);
    QVERIFY(!insert->isVisible());

    window.GetForm()->actionMicrophone->trigger();
    QVERIFY(insert->isVisible());
    QVERIFY(project->GetPreviewObject(ZynProject::MicrophonePreview));
    QCOMPARE(insert->findChild<QLineEdit*>("microphoneLbl")->text(), QString("Microphone 1"));

    QTableView* table = window.GetForm()->microPhonesTableWidget;
    QCOMPARE(table->model()->rowCount(), 0);
    QTest::mouseClick(insert->findChild<QPushButton*>("insertButton"), Qt::LeftButton);
    QVERIFY(!insert->isVisible());
    QVERIFY(!project->GetPreviewObject(ZynProject::MicrophonePreview));
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->model()->index(0, 0).data().toString(), QString("Microphone 1"));

    // The row chosen, then the microphone's settings opened.
    table->clearSelection();
    table->selectRow(0);
    window.MicrophoneAdvancedSettings();
    auto* panel = window.findChild<ZynMicrophoneObjectSettings*>();
    QVERIFY(panel);
    QVERIFY(!panel->isHidden());
    QCOMPARE(panel->findChild<QLineEdit*>("microphoneLbl")->text(), QString("Microphone 1"));
    ZynMicrophone* record = project->GetMicrophoneMap().value("Microphone 1");
    QCOMPARE(panel->GetRecord(), record);

    // A rename in the panel reaches the table and the project's map, and the
    // panel follows it.
    auto* name = panel->findChild<QLineEdit*>("microphoneLbl");
    name->setText("Lead");
    emit name->editingFinished();
    QCOMPARE(table->model()->index(0, 0).data().toString(), QString("Lead"));
    QCOMPARE(project->GetMicrophoneMap().keys(), QStringList { "Lead" });
    QCOMPARE(project->GetMicrophoneMap().value("Lead"), record);
    QCOMPARE(panel->GetCurrentName(), QString("Lead"));
    QCOMPARE(record->GetSystemObject()->GetName(), QString("Lead"));
    QCOMPARE(project->GetMicrophoneObject("Lead"), record->GetSystemObject());
    QVERIFY(m_messages->messages.empty());
}

// A view's context menu stores the point; every caller but the two menus
// offers it, in the current unit; outside the limits the window stays shut.
void TestMicrophoneCommand::insertPointFollowsTheCaller()
{
    ZynHomePage window;
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    m_messages->messages.clear();
    auto* insert = topLevel<ZynMicrophoneInsert>();
    QVERIFY(insert);
    auto* x = insert->findChild<ZynDoubleSpinBox*>("xValue");

    double far = 500.0, zero = 0.0;
    window.SetLoudSpeakerPosition(far, zero, zero, true);
    window.onActionMicrophoneTriggered();
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_WARNING),
        QStringList { "Objects cannot be inserted outside Model View Axis Limits" });
    QVERIFY(!insert->isVisible());
    QCOMPARE(x->value(), 0.0);
    QVERIFY(!window.GetActiveProject()->GetPreviewObject(ZynProject::MicrophonePreview));

    m_messages->messages.clear();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    double two = 2.0;
    window.SetLoudSpeakerPosition(two, zero, zero, true);
    QAction other; // the inventory's loudspeaker entry: no property
    connect(&other, &QAction::triggered, &window, &ZynHomePage::onActionMicrophoneTriggered);
    for (int i = 0; i < 2; ++i) {
        x->setValue(5.0);
        other.trigger();
        QVERIFY(insert->isVisible());
        QCOMPARE(x->value(), 2000.0);
        QCOMPARE(insert->GetPreviewRecord()->x, 2.0);
        insert->close();
    }
    QCOMPARE(window.GetInsertPosition(true), (std::array<double, 3> { 2.0, 0.0, 0.0 }));

    // A point exactly on a limit is inside.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    double limit = 100.0, low = -100.0;
    window.SetLoudSpeakerPosition(limit, low, zero, true);
    window.onActionMicrophoneTriggered();
    QVERIFY(insert->IsInsideAxisLimits());
    QVERIFY(insert->isVisible());
    QCOMPARE(x->value(), 100.0);
    QCOMPARE(insert->findChild<ZynDoubleSpinBox*>("yValue")->value(), -100.0);
    insert->close();

    // The main menu and an action carrying the same property keep the window's point.
    QAction inventoryMenu;
    inventoryMenu.setProperty("MicrophoneAction", QStringLiteral("Microphone"));
    connect(&inventoryMenu, &QAction::triggered, &window, &ZynHomePage::onActionMicrophoneTriggered);
    for (QAction* action : { window.GetForm()->actionMicrophone, &inventoryMenu }) {
        x->setValue(7.0);
        action->trigger();
        QVERIFY(insert->isVisible());
        QCOMPARE(x->value(), 7.0);
        insert->close();
    }
    QVERIFY(!window.GetActiveProject()->GetPreviewObject(ZynProject::MicrophonePreview));
    QVERIFY(m_messages->messages.empty());
}

// An inventory rename of one microphone while the panel shows another: only
// the renamed record changes, the panel keeps its own.
void TestMicrophoneCommand::renameOfAnotherMicrophoneLeavesThePanel()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    QVERIFY(project);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    m_messages->messages.clear();
    auto* insert = topLevel<ZynMicrophoneInsert>();
    QVERIFY(insert);
    for (int i = 0; i < 2; ++i) {
        window.GetForm()->actionMicrophone->trigger();
        QVERIFY(insert->isVisible());
        QTest::mouseClick(insert->findChild<QPushButton*>("insertButton"), Qt::LeftButton);
    }
    ZynMicrophone* first = project->GetMicrophoneMap().value("Microphone 1");
    ZynMicrophone* second = project->GetMicrophoneMap().value("Microphone 2");
    QVERIFY(first && second && first->GetSystemObject() && second->GetSystemObject());

    QTableView* table = window.GetForm()->microPhonesTableWidget;
    table->clearSelection();
    table->selectRow(0);
    QCOMPARE(table->model()->index(0, 0).data().toString(), QString("Microphone 1"));
    window.MicrophoneAdvancedSettings();
    auto* panel = window.findChild<ZynMicrophoneObjectSettings*>();
    QVERIFY(panel);
    QCOMPARE(panel->GetRecord(), first);

    window.UpdateNameInInventory(second->GetSystemObject()->GetGUID(), "Other");
    QCOMPARE(second->GetName(), QString("Other"));
    QCOMPARE(first->GetName(), QString("Microphone 1"));
    QCOMPARE(project->GetMicrophoneMap().value("Microphone 1"), first);
    QCOMPARE(project->GetMicrophoneMap().value("Other"), second);
    QCOMPARE(panel->GetRecord(), first);
    QCOMPARE(panel->GetCurrentName(), QString("Microphone 1"));
    QCOMPARE(panel->findChild<QLineEdit*>("microphoneLbl")->text(), QString("Microphone 1"));

    // The loaded one renamed from the inventory: the panel follows it.
    window.UpdateNameInInventory(first->GetSystemObject()->GetGUID(), "Lead");
    QCOMPARE(first->GetName(), QString("Lead"));
    QCOMPARE(second->GetName(), QString("Other"));
    QCOMPARE(panel->GetRecord(), first);
    QCOMPARE(panel->GetCurrentName(), QString("Lead"));
    QCOMPARE(project->GetMicrophoneMap().value("Lead"), first);
    QVERIFY(m_messages->messages.empty());
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestMicrophoneCommand test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_microphonecommand.moc"
