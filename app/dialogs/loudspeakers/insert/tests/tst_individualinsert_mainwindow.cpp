// The individual page in the real main window: its preview view docks into
// the page, and a changed uncoupled re-Apply makes the main window delete
// exactly the loudspeakers of the previous Apply.
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertPages.h"
#include "dialogs/loudspeakers/insert/tests/IndividualPageFixture.h"
#include "main/ZynHomePage.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynIndividualLSInsert.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QTableView>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

namespace {

// Collects the GUIDs of the project's individual loudspeakers, skipping null arrays and arrays
// without a system object. The list is sorted, so two snapshots compare equal whatever order the
// map yields.
QStringList IndividualIds(ZynProject* project)
{
    QStringList ids;
    for (ZynSystemLoudSpeakerArray* array : project->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER))
        if (array && array->GetSystemObject())
            ids << array->GetSystemObject()->GetGUID();
    ids.sort();
    return ids;
}

} // namespace

class TestIndividualInsertMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void previewAndUncoupledReplacement();
};

void TestIndividualInsertMainWindow::initTestCase()
{
    UseProgramLocale();
    QVERIFY(PrepareVeskServices());
}

void TestIndividualInsertMainWindow::previewAndUncoupledReplacement()
{
    // Applied flags and last names outlive a dialog, so they and any open project are cleared
    // before the window is built.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ResetLSInsertStateForTesting();
    FakeMessageHandler messages;
    // The provider is static, so it is set before the window is constructed and taken back only
    // after the window is gone.
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    {
        // The inner scope destroys the window before the provider is reset and the projects are
        // closed.
        ZynHomePage window;
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        QVERIFY(project);
        project->GetSettings()->applicationMode = 0;

        ZynLSInsert* dialog = nullptr;
        // The dialog is a window of its own, so it is looked for among the application's top-level
        // widgets.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* insert = qobject_cast<ZynLSInsert*>(widget))
                dialog = insert;
        QVERIFY(dialog);
        auto* page = qobject_cast<ZynIndividualLSInsert*>(dialog->GetPage(ZynLSInsertPageKind::Individual));
        QVERIFY(page);
        window.findChild<QAction*>("actionLoudspeaker_System")->trigger();
        QVERIFY(dialog->isVisible());
        auto* kinds = dialog->findChild<QComboBox*>("pageSwitch");
        kinds->setCurrentText("Individual Loudspeaker");
        QCOMPARE(dialog->GetCurrentPage(), page);

        // The preview: the project's individual preview in the page's view.
        QVERIFY(project->GetIndividualPreviewObject());
        QVBoxLayout* container = page->form()->verticalLayout_10;
        QCOMPARE(container->count(), 1);
        QVERIFY(qobject_cast<QVTKOpenGLNativeWidget*>(container->itemAt(0)->widget()));

        // One loudspeaker that the uncoupled arrays must leave alone.
        QTest::mouseClick(dialog->findChild<QPushButton*>("applyBtn"), Qt::LeftButton);
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
        const QStringList unrelated = IndividualIds(project);
        QCOMPARE(unrelated.size(), 1);

        kinds->setCurrentText("Uncoupled Array");
        QCOMPARE(page->UncoupledArrayMode(), 1);
        Ui_ZynIndividualLSInsert* ui = page->form();
        ui->xRefPos->setValue(5);
        ui->xQty->setValue(2);
        ui->yQty->setValue(3);
        ui->xSpacing->setValue(1);
        ui->ySpacing->setValue(2);
        // The spy starts before the first uncoupled Apply, so a total of one after the second
        // shows that the first replaced nothing.
        QSignalSpy replace(dialog, &ZynLSInsert::individualLoudspeakerApply);
        QTest::mouseClick(dialog->findChild<QPushButton*>("applyBtn"), Qt::LeftButton);
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
        QStringList grid = IndividualIds(project);
        // Taking out the earlier loudspeaker leaves just the new grid, 2 times 3 = 6, still in
        // sorted order for the later comparison.
        for (const QString& id : unrelated)
            grid.removeAll(id);
        QCOMPARE(grid.size(), 6);
        auto* inventory = window.findChild<QTableView*>("LoudSpeakerTable")->model();
        QCOMPARE(inventory->rowCount(), 7);

        // The changed quantity turns the next Apply into a replacement: the grid becomes 3 times 3
        // = 9.
        ui->xQty->setValue(3);
        QTest::mouseClick(dialog->findChild<QPushButton*>("applyBtn"), Qt::LeftButton);
        QCOMPARE(replace.size(), 1);
        // This is the first argument of the only emission. It is sorted because the order of its
        // ids does not matter, while grid is sorted already.
        QStringList replaced = replace.first().first().toStringList();
        replaced.sort();
        QCOMPARE(replaced, grid);
        // The old ids must all be gone, so the six loudspeakers are replaced by new objects and
        // not resized in place, while the unrelated id survives.
        const QStringList now = IndividualIds(project);
        for (const QString& id : grid)
            QVERIFY(!now.contains(id));
        QVERIFY(now.contains(unrelated.first()));
        QCOMPARE(now.size(), 1 + 9);
        QCOMPARE(inventory->rowCount(), 10);
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));

        dialog->close();
        QVERIFY(!project->GetIndividualPreviewObject());
    }
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

int main(int argc, char** argv)
{
    // Both settings have to be made before the QApplication exists, which is why this test has its
    // own main instead of QTEST_MAIN.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestIndividualInsertMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_individualinsert_mainwindow.moc"
