// The express settings page of the real main window: a flown system and a
// processor chosen in the selector fill it, typed values reach the model as
// one undo step each, the auto-splay refresh writes its values without one,
// and a layer added through the layer window appears in its layer list.
#include "dialogs/loudspeakers/tests/ElementTableDriver.h"
#include "dialogs/loudspeakers/tests/MultipleSettingsFixture.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "panels/ZynLayerManagement.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "ui_ZynExpressSettings.h"
#include "ui_ZynHomePage.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

// Makes these types known to Qt's meta-type system, which qRegisterMetaType() in initTestCase()
// needs before it can register them.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(ZynSystemLoudSpeakerArray*)

namespace {

using ElementTableDriver::Type;

// Four elements of one product. The splay table is expected to show one row for each.
const QStringList kFour { "Test L", "Test L", "Test L", "Test L" };

// Reads the length of the project's undo history. The tests compare it before and after an edit,
// so steps made while placing the system do not matter.
int UndoSteps(ZynProject* project)
{
    return project->GetActionExecution()->GetHistory().GetUndoCount();
}

} // namespace

// Each test opens a main window and works in the project it starts with. A system or processor is
// added to the inventory, choose() selects it as a user would, and the express settings page fills
// itself from the model. The tests then type into the form or call the window and read the model
// back.
class TestExpressSettingsMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void flownSystem();
    void processorOutputs();
    void layerFromTheLayerWindow();

private:
    void choose(const QString& id);

    std::unique_ptr<ScriptedMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

// Registers the types and prepares the services once for all tests, then writes the loudspeaker
// products that Place() refers to by name.
void TestExpressSettingsMainWindow::initTestCase()
{
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();
    qRegisterMetaType<std::string>();
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    QVERIFY(PreparePanelServices());
    WriteMultipleSettingsProducts();
}

// Starts from no open projects. The message handler and the fixed screen width of 1600 are in
// place before the window is built, so its construction already runs with them.
void TestExpressSettingsMainWindow::init()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages = std::make_unique<ScriptedMessageHandler>();
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    m_window = std::make_unique<ZynHomePage>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(m_window->GetActiveProject());
}

// Destroys the window before closing the projects, so nothing still shows a project while it
// closes. The message handler is released last.
void TestExpressSettingsMainWindow::cleanup()
{
    m_window.reset();
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages.reset();
}

// Finds the inventory row by its id and selects it in the selector.
void TestExpressSettingsMainWindow::choose(const QString& id)
{
    const QModelIndex row = m_window->GetSwitchInventoryModel()->FindById(id);
    QVERIFY(row.isValid());
    ZynCustomComboBox* selector = m_window->GetForm()->comboBoxSwitch;
    // Clearing the selection first makes the next line a real change. A combo box does not report
    // an index it already has, and the page would then not be filled again.
    selector->setCurrentIndex(-1);
    selector->setCurrentIndex(row.row());
}

// Follows one height through the page: 6.0 from the placement, 9 from typing and 4.0 from the
// auto-splay refresh.
void TestExpressSettingsMainWindow::flownSystem()
{
    ZynProject* project = m_window->GetActiveProject();
    ZynSystemObject* system = Place(project, kFlown, "Main L", kFour, {}, 6.0, false);
    QVERIFY(system);
    // The system was placed straight into the project, so it is entered in the inventory here
    // under its GUID, the id choose() looks for.
    m_window->AddLoudSpeakerToInventory("Main L", system->GetGUID(), true, ZYN_INVENTORY_FLOWN_ARRAY);
    ZynExpressSettingsTab* tab = m_window->GetExpressSettingsTab();
    Ui_ZynExpressSettings* form = tab->GetForm();
    choose(system->GetGUID());

    QVERIFY(!form->LoudspeakerWidget->isHidden());
    QCOMPARE(form->LSType->text(), QString("Flown Loudspeaker System"));
    QVERIFY(!form->splayTable->isHidden());
    QCOMPARE(tab->GetSplayModel()->rowCount(), 4);
    // Takes the editor widget of the second element's splay cell, which must be a combo box with a
    // visible header.
    auto* splay = qobject_cast<ZynComboBoxWithButton*>(
        form->splayTable->indexWidget(tab->GetSplayModel()->index(1, ZynSplayModel::Splay)));
    QVERIFY(splay && splay->header() && !splay->header()->isHidden());
    QCOMPARE(form->speakerLayerCombo->currentText(), QString::fromStdString(system->GetLayer()->GetName()));
    QCOMPARE(form->ZPos->value(), 6.0);

    // A typed height moves the system: one undo step.
    const int before = UndoSteps(project);
    Type(form->ZPos, "9");
    // The typed height must reach both the object's properties and the anchor of its array.
    QCOMPARE(system->GetProperties()->GetZ(), 9.0f);
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->GetZ(), 9.0);
    QCOMPARE(UndoSteps(project), before + 1);

    // The auto-splay move shows its values without an express step of its own.
    QSignalSpy brackets(tab, &ZynExpressSettingsTab::loudSpeakerPropertiesChanged);
    const int afterTyping = UndoSteps(project);
    m_window->UpdateSpeakerFromAutosplay("Main L", 1.5, -2.0, 4.0, 12.0);
    // The page announces user edits through this signal, so a count of 0 shows that filling in the
    // values was not taken for typing.
    QCOMPARE(brackets.count(), 0);
    QCOMPARE(form->XPos->value(), 1.5);
    QCOMPARE(form->YPos->value(), -2.0);
    QCOMPARE(form->ZPos->value(), 4.0);
    QCOMPARE(form->XYRot->value(), 12.0);
    QCOMPARE(UndoSteps(project), afterTyping);
    // The refresh also reaches the model, replacing the typed 9 with 4.0, although the undo count
    // has not changed.
    QCOMPARE(system->GetProperties()->GetZ(), 4.0f);
}

// Inserts a processor through the window's own slot and edits the gain of one output in the page's
// table.
void TestExpressSettingsMainWindow::processorOutputs()
{
    m_window->onInsertSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("Rack 1"));
    ZynProject* project = m_window->GetActiveProject();
    ZynDeviceConfigurationSettings* processor = project->GetSignalProcessor("Rack 1");
    QVERIFY(processor);
    choose(processor->GetIdentifier());
    ZynExpressSettingsTab* tab = m_window->GetExpressSettingsTab();
    Ui_ZynExpressSettings* form = tab->GetForm();
    QVERIFY(!form->processorWidget->isHidden());
    QCOMPARE(tab->GetProcessorModel()->rowCount(), processor->GetOutputMap()->GetChannels().size());

    auto* gain = qobject_cast<ZynDoubleSpinBox*>(
        form->processorTable->indexWidget(tab->GetProcessorModel()->index(3, ZynSimpleProcessorModel::Gain)));
    QVERIFY(gain);
    Type(gain, "-4.5");
    // Row 3 of the table belongs to channel 3 of the output map. Channel 0 is read as well, to
    // show that the edit did not spread to it.
    QCOMPARE(processor->GetOutputMap()->FindChannel(3)->GetSettings()->GetGain(), -4.5f);
    QCOMPARE(processor->GetOutputMap()->FindChannel(0)->GetSettings()->GetGain(), 0.0f);
}

void TestExpressSettingsMainWindow::layerFromTheLayerWindow()
{
    ZynProject* project = m_window->GetActiveProject();
    ZynSystemObject* system = Place(project, kFlown, "Main L", kFour, {}, 6.0, false);
    m_window->AddLoudSpeakerToInventory("Main L", system->GetGUID(), true, ZYN_INVENTORY_FLOWN_ARRAY);
    choose(system->GetGUID());
    Ui_ZynExpressSettings* form = m_window->GetExpressSettingsTab()->GetForm();
    // The layer count and the selected layer are noted before the layer window is used, so the
    // checks below show what it changed in the list.
    const int layersBefore = form->speakerLayerCombo->count();
    const QString shown = form->speakerLayerCombo->currentText();

    // The layer window exists as a top-level widget before its action is triggered, so it is
    // looked up among the application's windows and only made visible by the action.
    ZynLayerManagement* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ZynLayerManagement*>(widget))
            window = found;
    }
    QVERIFY(window);
    m_window->GetForm()->actionLayer_Management->trigger();
    QVERIFY(window->isVisible());
    QTest::mouseClick(window->findChild<QPushButton*>("addLayerButton"), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    // One layer was there before, so the new one has index 1.
    QCOMPARE(project->GetLayerManager()->GetLayerCount(), 2);
    const std::string added = project->GetLayerManager()->GetLayerAt(1)->GetName();
    // The list must grow without the system being chosen again, and the system's own layer must
    // stay selected.
    QCOMPARE(form->speakerLayerCombo->count(), layersBefore + 1);
    QVERIFY(form->speakerLayerCombo->findText(QString::fromStdString(added)) >= 0);
    QCOMPARE(form->speakerLayerCombo->currentText(), shown);
}

int main(int argc, char** argv)
{
    // As these are read when the application object is created, the surface format and context
    // sharing have to come before QApplication.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestExpressSettingsMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_expresssettings_mainwindow.moc"
