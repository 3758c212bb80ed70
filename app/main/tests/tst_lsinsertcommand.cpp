// The main window's Loudspeaker System command opens the "Insert Loudspeaker"
// dialog prepared for the active project: its mode's kinds, its layers and
// the next default name.
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/ProjectTestFakes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <memory>

class TestLSInsertCommand : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensTheDialogForTheProject();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestLSInsertCommand::init()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages = std::make_unique<FakeMessageHandler>();
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
}

void TestLSInsertCommand::cleanup()
{
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestLSInsertCommand::opensTheDialogForTheProject()
{
    ZynHomePage window;
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    QVERIFY(project);
    project->GetSettings()->applicationMode = 1;

    ZynLSInsert* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* insert = qobject_cast<ZynLSInsert*>(widget))
            dialog = insert;
    }
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());

    auto* action = window.findChild<QAction*>("actionLoudspeaker_System");
    QVERIFY(action);
    action->trigger();
    QVERIFY(dialog->isVisible());
    QVERIFY(m_messages->messages.empty());

    auto* kinds = dialog->findChild<QComboBox*>("pageSwitch");
    QCOMPARE(kinds->count(), 7);
    QCOMPARE(kinds->findText("VESK Loudspeaker System"), -1);
    QCOMPARE(kinds->currentText(), QString("Flown Loudspeaker System"));
    QCOMPARE(dialog->GetCurrentPage(), dialog->GetPage(ZynLSInsertPageKind::Flown));
    QCOMPARE(dialog->findChild<QLineEdit*>("insertObjectName")->text(), project->GetNextSystemName(1));
    auto* layers = dialog->findChild<QComboBox*>("layersComboBox");
    QCOMPARE(layers->count(), project->GetInsertableLayerNames().size());
    QCOMPARE(layers->currentText(), project->GetCurrentLayerName());

    QTest::mouseClick(dialog->findChild<QPushButton*>("cancelBtn"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestLSInsertCommand test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lsinsertcommand.moc"
