// The View Management dialog over a real canvas: the filtered list, the row
// texts, the painted buttons (press and release), rename, delete and the
// keys and close paths that hide it.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "tests/support/ProjectTestFakes.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynViewportsModel.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceWidget.h"
#include "view3d/windows/ZynViewManagement.h"
#include "view3d/windows/ZynViewportDelegate.h"
#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QVTKOpenGLNativeWidget.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTreeView>
#include <QtTest>

#include <memory>

// Drives the dialog with synthetic mouse and key events and reads the result back from its tree
// model, its delegate, the recorded messages and the project's modified flag. Qt Test runs init
// and cleanup around every test, so each one starts with a new main window, dialog and message
// recorder. Tests that need a project call openProject first, which also clears the modified flag
// so that a later change can be traced to the dialog. Click positions come from the delegate's
// button rectangles applied to a row's visual rectangle, so the dialog must be shown and exposed
// before they are computed.
class TestViewManagement : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formAndEmptyList();
    void rowTextsAndGeometry();
    void pencilRenames();
    void trashDeletes();
    void keysAndClosing();
    void keysWithoutProject();

private:
    ZynCanvasWindows* canvas() const { return ZynCanvasWindows::Instance(); }
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    QTreeView* tree() const { return m_dialog->GetTree(); }
    void openProject();
    // The result is in the tree's viewport coordinates, the same system press and release use, so
    // points taken from it need no mapping.
    QRect rowRect(int row) const { return tree()->visualRect(tree()->model()->index(row, 0)); }
    // Press and release are separate helpers so that a test can look at the delegate's pressed
    // state between the two events.
    void press(const QPoint& at) { QTest::mousePress(tree()->viewport(), Qt::LeftButton, {}, at); }
    void release(const QPoint& at) { QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, at); }

    // Declared before the dialog so that, even without cleanup, members are destroyed in reverse
    // order and the recorder outlives the dialog.
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynViewManagement> m_dialog;
};

void TestViewManagement::initTestCase()
{
    ZynMachineKey::setKeyForTesting("viewmanagement-test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
}

void TestViewManagement::init()
{
    // The limits live in a singleton shared by the whole process, so they are set again for each
    // test.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    m_messages = std::make_unique<FakeMessageHandler>();
    OpenCanvasWindow(QSize(1000, 700));
    m_dialog = std::make_unique<ZynViewManagement>(m_main.get());
}

void TestViewManagement::cleanup()
{
    // The dialog was built on the main window and is also owned by a unique_ptr. It goes first,
    // because a Qt parent deletes its remaining children and the pointer would then delete the
    // dialog a second time.
    m_dialog.reset();
    // The prompt is static and pencilRenames installs a lambda that refers to its own locals.
    // Cleanup runs even after a failed check, so the lambda cannot be called once those locals are
    // gone.
    ZynModelSpaceWidget::SetNamePrompt({});
    CloseCanvasWindow();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages.reset();
}

void TestViewManagement::openProject()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    canvas()->SetActiveProject(project());
    // Creating and activating the project may touch the flag; clearing it last gives
    // keysAndClosing a known starting point.
    project()->SetModified(false);
}

void TestViewManagement::formAndEmptyList()
{
    openProject();
    QCOMPARE(m_dialog->objectName(), QString("ZynViewManagement"));
    QCOMPARE(m_dialog->windowTitle(), QString("View Management"));
    QCOMPARE(m_dialog->size(), QSize(641, 397));
    // Equal minimum and maximum sizes are what make the dialog fixed in size.
    QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
    QCOMPARE(m_dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(m_dialog->accessibleName(), QString("viewManagement_MainWindow"));
    QVERIFY(m_dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(m_dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
    auto* ok = m_dialog->findChild<QPushButton*>("okButton");
    QVERIFY(ok);
    QCOMPARE(ok->text(), QString("Done"));
    QCOMPARE(ok->accessibleName(), QString("viewManagament_okBtn"));
    QVERIFY(ok->isDefault());
    QCOMPARE(tree()->objectName(), QString("ViewPointTable"));
    QCOMPARE(tree()->indentation(), 0);
    QCOMPARE(tree()->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(tree()->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Standard and unsaved working views only: nothing listed.
    QVERIFY(canvas()->GetViewportsModel()->rowCount() > 0);
    // The canvas model has rows while the tree has none, so the empty list comes from filtering
    // and not from an empty source.
    QCOMPARE(tree()->model()->rowCount(), 0);
    QCOMPARE(tree()->model()->headerData(0, Qt::Horizontal).toString(), QString("Custom Views"));
}

void TestViewManagement::rowTextsAndGeometry()
{
    openProject();
    QVERIFY(canvas()->CaptureViewport("Balcony", false, 0));
    ZynViewport* stage = canvas()->CaptureViewport("Stage", false, 0);
    QVERIFY(stage);
    ZynViewManager* views = project()->GetViewManager();
    // Slots count from 0 but the row text counts from 1: Stage in slots 1 and 3 reads "Viewport 2,
    // Viewport 4". Slot 0 gets a default view, which leaves Balcony unassigned.
    views->SetIdOfView(0, canvas()->DefaultViewId(0));
    views->SetIdOfView(1, stage->id);
    views->SetIdOfView(3, stage->id);
    QCOMPARE(tree()->model()->rowCount(), 2);

    QStringList lines;
    for (int row = 0; row < 2; ++row) {
        const QModelIndex index = tree()->model()->index(row, 0);
        lines << index.data().toString() + ": " + ZynViewportDelegate::AssignmentText(index);
    }
    // Sorting keeps the check independent of the order in which the model lists the two views.
    lines.sort();
    QCOMPARE(lines, QStringList({ "Balcony: Not assigned", "Stage: Assigned to Viewport 2, Viewport 4" }));

    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    const QRect row = rowRect(0);
    QVERIFY(row.height() >= 50);
    // Both buttons are placed from the row's right edge. The pencil covers right-40 to right-11
    // and the trash starts at right-80, leaving 10 pixels between them. In a row 50 high the
    // pencil starts 10 pixels below the top, which centres its 30 pixels.
    const QRect edit = ZynViewportDelegate::EditButtonRect(row);
    const QRect trash = ZynViewportDelegate::DeleteButtonRect(row);
    QCOMPARE(edit.size(), QSize(30, 30));
    QCOMPARE(edit.left(), row.right() - 40);
    QCOMPARE(trash.left(), row.right() - 80);
    QCOMPARE(edit.top(), row.top() + row.height() / 2 - 15);
}

void TestViewManagement::pencilRenames()
{
    openProject();
    ZynViewport* stage = canvas()->CaptureViewport("Stage", false, 0);
    QVERIFY(stage);
    const QString id = stage->id;
    QString asked;
    QString proposed;
    QString answer;
    // Replaces the interactive prompt. It reads answer by reference at call time, so each step can
    // change the reply just before the release, and returning true counts as accepting even when
    // the name is empty.
    ZynModelSpaceWidget::SetNamePrompt([&](const QString& title, const QString& proposal, QString& name) {
        asked = title;
        proposed = proposal;
        name = answer;
        return true;
    });
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    const QPoint pencil = ZynViewportDelegate::EditButtonRect(rowRect(0)).center();

    // The press only marks the button; the release asks.
    press(pencil);
    QVERIFY(m_dialog->GetDelegate()->PressedEdit().isValid());
    QVERIFY(asked.isEmpty());
    answer = "Front of house";
    release(pencil);
    QVERIFY(!m_dialog->GetDelegate()->PressedEdit().isValid());
    QCOMPARE(asked, QString("Rename View"));
    QCOMPARE(proposed, QString("Stage"));
    QCOMPARE(tree()->model()->index(0, 0).data().toString(), QString("Front of house"));
    QVERIFY(m_messages->messages.empty());

    // An empty name is refused and the view keeps its name.
    answer.clear();
    press(pencil);
    release(pencil);
    QCOMPARE(int(m_messages->messages.size()), 1);
    QCOMPARE(m_messages->messages[0].text, QString("Invalid view name"));
    QCOMPARE(m_messages->messages[0].title, QString());
    QCOMPARE(tree()->model()->index(0, 0).data().toString(), QString("Front of house"));

    // A press elsewhere clears the pressed button and asks nothing.
    asked.clear();
    press(pencil);
    // The press was on the pencil, but this release lands 5 pixels inside the row's top-left
    // corner, away from both buttons. It still has to drop the pressed mark, without opening the
    // prompt.
    release(rowRect(0).topLeft() + QPoint(5, 5));
    QVERIFY(!m_dialog->GetDelegate()->PressedEdit().isValid());
    QVERIFY(asked.isEmpty());
}

void TestViewManagement::trashDeletes()
{
    openProject();
    QVERIFY(canvas()->CaptureViewport("Stage", false, 0));
    auto* combo = canvas()->GetModelSpaceWidget(1)->findChild<QComboBox*>("savedViewBox");
    QVERIFY(combo);
    // Counted after the capture, so Stage is included and its deletion must lower the count by
    // exactly one.
    const int comboRows = combo->count();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    const QPoint trash = ZynViewportDelegate::DeleteButtonRect(rowRect(0)).center();
    press(trash);
    QVERIFY(m_dialog->GetDelegate()->PressedDelete().isValid());
    release(trash);
    QCOMPARE(tree()->model()->rowCount(), 0);
    QCOMPARE(combo->count(), comboRows - 1);
    QVERIFY(!project()->GetViewManager()->HasViewportNamed("Stage"));
    QVERIFY(m_messages->messages.empty());
}

void TestViewManagement::keysAndClosing()
{
    openProject();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));

    // Escape would normally reject a QDialog and hide it; here it must leave the dialog open, and
    // so must Return with Control.
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    QVERIFY(m_dialog->isVisible());
    QTest::keyClick(m_dialog.get(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(!project()->IsModified());

    // The focused Done button follows the same rules.
    auto* ok = m_dialog->findChild<QPushButton*>("okButton");
    // A default QPushButton clicks itself on Return or Enter, so keys sent straight to the button
    // must be held to the dialog's rules as well. Keypad Enter without Shift is among the refused
    // ones.
    QTest::keyClick(ok, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(!project()->IsModified());

    QTest::keyClick(m_dialog.get(), Qt::Key_Return);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(project()->IsModified());

    // Shift with the keypad Enter, which also carries the keypad modifier.
    project()->SetModified(false);
    m_dialog->show();
    QTest::keyClick(m_dialog.get(), Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(project()->IsModified());

    // The title-bar close only hides.
    project()->SetModified(false);
    m_dialog->show();
    // close() returns false because the close event is not accepted, yet the dialog is hidden.
    // This path leaves the project unmodified, unlike Done and the accepted keys.
    QVERIFY(!m_dialog->close());
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(!project()->IsModified());
    m_dialog->show();
    m_dialog->onCloseWindowClicked();
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(!project()->IsModified());

    m_dialog->show();
    QTest::mouseClick(m_dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(project()->IsModified());
}

void TestViewManagement::keysWithoutProject()
{
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // With no active project there is nothing to mark as modified, and Return must leave the
    // dialog open.
    QTest::keyClick(m_dialog.get(), Qt::Key_Return);
    QVERIFY(m_dialog->isVisible());
    m_dialog->hide();
}

int main(int argc, char** argv)
{
    // The default surface format and context sharing are set before the application object exists,
    // because Qt reads the sharing attribute while constructing it.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestViewManagement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_viewmanagement.moc"
