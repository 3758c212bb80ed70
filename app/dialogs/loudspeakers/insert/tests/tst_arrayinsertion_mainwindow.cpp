// The flown and gradient insert pages reached from the real main window:
// each page and the inserted array's Object Settings show the same rigging
// loads for every grid's products and tilt, 8 QUILL-M at 3 degrees and every
// gradient subwoofer;
// Apply inserts one inventory row, a renaming Apply renames it, OK closes,
// and OK on the gradient page inserts and closes. The flown page's Rigging
// Report button writes through the program's own report writers.
#include "dialogs/loudspeakers/tests/GroundStackedFixture.h"
#include "dialogs/loudspeakers/tests/MainWindowInsertPage.h"

#include "dialogs/loudspeakers/insert/ZynFlownLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynGradientLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"
#include "io/exchange/reports/tests/XlsxTestReader.h"
#include "main/ZynFileChooser.h"
#include "main/ZynHomePage.h"
#include "main/tests/ComboChoice.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynProductNames.h"
#include "panels/models/ZynLoudSpeakerModel.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkCamera.h>
#include <vtkRenderer.h>

// Drives the real ZynHomePage and its insert dialog with simulated clicks and keys, then compares
// what widgets, inventory model, project and files show. Every test function closes all projects,
// resets the insert state and sets the screen width before it builds a window, because those are
// shared by the whole process. The window lives in an inner block, so it is destroyed before the
// width provider is cleared and the projects are closed again.
class TestArrayInsertionMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void insertFromTheMainWindow();
    void flownRiggingReport();
    void zoomFramesTheInsertedFlownAtOnce();
    void insertPageAndObjectSettingsShowOneRiggingResult();

private:
    // Declared outside the slots section, so QTest does not run it as a test. A failed QVERIFY or
    // QCOMPARE inside it returns only from this helper, so callers must ask
    // QTest::currentTestFailed() before they go on.
    template <class Panel>
    void comparePanelLoads(ZynHomePage& window, ZynProject& project, ZynLSInsert& dialog, QWidget& form,
        const QString& what, const char* rearLabel, const char* frontLabel);
};

void TestArrayInsertionMainWindow::initTestCase()
{
    // Registration by type lets Qt carry these values in queued signals and in recorded signal
    // arguments.
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();
    qRegisterMetaType<std::string>();
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    // Number texts must not depend on the machine's locale. Without the group separator 1250 is
    // shown as "1250" and not "1,250", and the decimal point matches the one QString::number()
    // writes in TypeValue. The default has to be set before any widget is created, since widgets
    // take it over at construction.
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    QLocale::setDefault(locale);
    // A failure in initTestCase makes QTest skip all the test functions, so none of them runs
    // without these services.
    QVERIFY(PrepareGroundStackServices());
}

void TestArrayInsertionMainWindow::insertFromTheMainWindow()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ResetLSInsertStateForTesting();
    ScriptedMessages messages;
    // The window gets 1600 as screen width whatever display the test runs on.
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    {
        ZynHomePage window;
        // The project is asked for after the window is built, since all projects were closed just
        // before. The pointer may be used only inside this block.
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        QVERIFY(project);
        project->GetSettings()->applicationMode = 0;
        ZynLSInsert* dialog = nullptr;
        // The insert dialog is a top-level widget that already exists before the menu action is
        // triggered, so it can be looked up while still hidden.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* insert = qobject_cast<ZynLSInsert*>(widget))
                dialog = insert;
        }
        QVERIFY(dialog);
        // This model pointer is kept for all the row counts below, which therefore follow one
        // inventory through both inserts.
        QAbstractItemModel* inventory = window.findChild<QTableView*>("LoudSpeakerTable")->model();
        // The page switch, name box and Apply button belong to the dialog and not to a page, so
        // these pointers stay in use when another page is chosen.
        auto* kinds = dialog->findChild<QComboBox*>("pageSwitch");
        auto* name = dialog->findChild<QLineEdit*>("insertObjectName");
        auto* apply = dialog->findChild<QPushButton*>("applyBtn");

        window.findChild<QAction*>("actionLoudspeaker_System")->trigger();
        QVERIFY(dialog->isVisible());
        kinds->setCurrentText("Flown Loudspeaker System");
        QVERIFY(qobject_cast<ZynFlownLSInsert*>(dialog->GetCurrentPage()));
        // The name the page proposes is kept before Apply, to be compared with the inventory row
        // afterwards.
        const QString first = name->text();
        QVERIFY(!first.isEmpty());
        QTest::mouseClick(apply, Qt::LeftButton);
        // A message raised by the insert would be recorded by ScriptedMessages. Its text then
        // appears in the failure output, joined with '|'.
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
        QVERIFY(dialog->isVisible());
        QCOMPARE(inventory->rowCount(), 1);
        QCOMPARE(inventory->index(0, 0).data().toString(), first);

        // The dialog stayed open after the first Apply, so a second one with another name must act
        // on the same array: the count stays at 1 and only the name changes.
        name->setText("Main L");
        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(inventory->rowCount(), 1);
        QCOMPARE(inventory->index(0, 0).data().toString(), QString("Main L"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        // Comparing the whole key list also proves that the former name is gone from the map and
        // that OK after Apply added no second array.
        QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).keys(), QStringList { "Main L" });
        // Once the dialog has closed, the project must not keep the page's preview beside the
        // inserted array.
        QVERIFY(!project->GetPreviewObject(ZynProject::FlownPreview));

        window.findChild<QAction*>("actionLoudspeaker_System")->trigger();
        kinds->setCurrentText("Gradient Flown Subwoofer Array");
        QVERIFY(qobject_cast<ZynGradientLSInsert*>(dialog->GetCurrentPage()));
        // Apply is not pressed on this page, so the step from one inventory row to two comes from
        // OK alone.
        QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(inventory->rowCount(), 2);
        QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_GRADIENT_ARRAY).size(), 1);
        QVERIFY(!project->GetPreviewObject(ZynProject::GradientPreview));
        project->HighlightPickedObjects(false);
    }
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Zoom to Extents right after a flown insert frames the system: a second
// press changes nothing. Before it the user held Shift over the view and let
// go, as the status line invites ("Hold Shift to pan").
void TestArrayInsertionMainWindow::zoomFramesTheInsertedFlownAtOnce()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ResetLSInsertStateForTesting();
    ScriptedMessages messages;
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    {
        ZynHomePage window;
        // The camera is examined here, so the window is given a size and really shown, and the
        // test waits until it is exposed before it opens the page.
        window.resize(1400, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ZynLSInsert* dialog = OpenInsertPage(window, "Flown Loudspeaker System");
        QVERIFY(dialog && dialog->isVisible());
        QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0);
        QVERIFY(view);
        // Takes a snapshot of focal point, position and parallel scale as seven plain numbers. The
        // values are copied because VTK returns pointers into the camera itself, which would show
        // the new state after the next zoom.
        auto camera = [view] {
            vtkCamera* c = view->GetRenderer()->GetActiveCamera();
            const double* f = c->GetFocalPoint();
            const double* p = c->GetPosition();
            return QVector<double> { f[0], f[1], f[2], p[0], p[1], p[2], c->GetParallelScale() };
        };
        auto* zoom = window.findChild<QPushButton*>("zoomToExtentBtn");
        QVERIFY(zoom);
        // With the key states X reports (before the key): Qt then gives the
        // press Shift among its modifiers and the release none.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the view's flag can be checked on the
        // next line without waiting.
        QApplication::sendEvent(view, &press);
        QVERIFY(view->IsZoomToLimitsOnce());
        // For the Shift key itself, QKeyEvent::modifiers() flips the stored Shift bit. The stored
        // ShiftModifier is thus read as no modifier here, and the stored NoModifier of the press
        // was read as Shift.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
        QApplication::sendEvent(view, &release);
        QVERIFY(!view->IsZoomToLimitsOnce());
        // The first press comes right after the insert and the key release. If it framed the
        // system completely, the second has nothing left to move.
        QTest::mouseClick(zoom, Qt::LeftButton);
        const QVector<double> first = camera();
        QTest::mouseClick(zoom, Qt::LeftButton);
        const QVector<double> second = camera();
        // The tolerance grows with the value: near 0 a difference of 1e-6 is allowed, at 50 about
        // 5.1e-5. Rounding in large coordinates therefore does not count as camera movement.
        for (int k = 0; k < first.size(); ++k)
            QVERIFY2(qAbs(first[k] - second[k]) < 1e-6 * (1.0 + qAbs(second[k])),
                qPrintable(QString("camera value %1: %2 then %3").arg(k).arg(first[k]).arg(second[k])));
    }
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// The chooser's ".xls" name gives the .xlsx workbook with the pull-back
// report in sheet 0 and the one without in sheet 1, and the script beside it.
void TestArrayInsertionMainWindow::flownRiggingReport()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ResetLSInsertStateForTesting();
    ScriptedMessages messages;
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    // Declared outside the window's block, so the folder is still there while the files are read
    // and is removed when the function ends.
    QTemporaryDir folder;
    QStringList requests;
    // The handler replaces the file dialog and records each request. It holds references to
    // `folder` and `requests`, so it must not be called after this function has ended. It answers
    // with an .xls name although the filter offers .xlsx, which is the case under test.
    ZynFileChooser::SetHandlerForTesting([&](const ZynFileChooser::Request& request) {
        requests << request.caption + " | " + request.filter;
        return folder.filePath("rig.xls");
    });
    {
        ZynHomePage window;
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        QVERIFY(project);
        project->GetSettings()->applicationMode = 0;
        ZynLSInsert* dialog = OpenInsertPage(window, "Flown Loudspeaker System");
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(qobject_cast<ZynFlownLSInsert*>(dialog->GetCurrentPage()));
        QPushButton* report = dialog->findChild<QPushButton*>("riggingReportBtn");
        QVERIFY(report->isVisible());
        QTest::mouseClick(report, Qt::LeftButton);

        // Comparing complete lists checks the count as well as the text: the chooser was asked
        // once and one message was shown.
        QCOMPARE(requests, QStringList { "Export Options | Excel files (*.xlsx)" });
        QCOMPARE(messages.texts(), QStringList { "Rigging Report Saved" });
        const XlsxBook book = XlsxTestReader::Read(folder.filePath("rig.xlsx"));
        QVERIFY(book.ok);
        QCOMPARE(book.sheets.size(), 2);
        QCOMPARE(book.sheets[0].name, QString("Tarvek Rigging Report"));
        QCOMPARE(book.sheets[1].name, QString("Tarvek Rigging Report(Old)"));
        // The sheet with the pull-back part reaches eight columns further than the other, 39
        // against 31.
        QCOMPARE(book.sheets[0].LastColumn(1), 39);
        QCOMPARE(book.sheets[1].LastColumn(1), 31);
        // The columns read here lie within the range of both sheets, the highest being 21, so one
        // set of checks serves both. Booleans are compared as the texts "TRUE" and "FALSE".
        for (const XlsxSheet& sheet : book.sheets) {
            QCOMPARE(sheet.Cell(2, 0), QString("1"));
            QVERIFY(!sheet.Cell(2, 1).isEmpty());
            QVERIFY(sheet.Number(2, 2) > 0.0);
            QCOMPARE(sheet.Cell(2, 4), QString("TRUE"));
            QCOMPARE(sheet.Cell(2, 21), QString("FALSE"));
        }
        QFile script(folder.filePath("rig.scr"));
        // Opened without the Text flag, so Qt leaves the line ends alone and the check sees the
        // \r\n bytes as they were written.
        QVERIFY(script.open(QIODevice::ReadOnly));
        QVERIFY(script.readAll().startsWith("-OSNAP\r\noff\r\nline\r\n"));
        // The extension was replaced and not added to: nothing may exist under the literal name
        // the chooser returned.
        QVERIFY(!QFile::exists(folder.filePath("rig.xls")));
        // OK was not pressed in this test, so the dialog is still open and is closed while its
        // window exists.
        dialog->close();
        project->HighlightPickedObjects(false);
    }
    ZynFileChooser::SetHandlerForTesting({});
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

namespace {

// The value typed into the box and committed with Return.
bool TypeValue(QDoubleSpinBox* box, double value)
{
    // Selecting the whole content makes the typed keys replace the old value instead of being
    // inserted into it. For -6.0 the keys typed are "-6".
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Return);
    // False tells the caller that the box did not take the value, for example because its range or
    // its number of decimals does not admit it.
    return qAbs(box->value() - value) < 1e-9;
}

} // namespace

// OK on the insert page with its rigging loads read, the inserted system
// picked in the inventory and Object Settings opened: the panel's loads
// (labels `rearLabel` and `frontLabel`) are those the page showed.
template <class Panel>
void TestArrayInsertionMainWindow::comparePanelLoads(ZynHomePage& window, ZynProject& project,
    ZynLSInsert& dialog, QWidget& form, const QString& what, const char* rearLabel, const char* frontLabel)
{
    // Name and loads are copied as text before OK is pressed, because OK closes the page they are
    // read from.
    const QString name = dialog.findChild<QLineEdit*>("insertObjectName")->text();
    // Searched in the page's form and not in the dialog, since the flown and the gradient form
    // both have labels of these names.
    const QString rear = form.findChild<QLabel*>("rearRiggingLoadLabel")->text();
    const QString front = form.findChild<QLabel*>("frontRiggingLoadLabel")->text();
    // Requires a real load with its unit, so that two empty or placeholder texts cannot pass as
    // equal.
    QVERIFY2(rear.endsWith(" kg") || rear.endsWith(" lb"), qPrintable(what + ": " + rear));
    QTest::mouseClick(dialog.findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    QVERIFY2(!dialog.isVisible(), qPrintable(what));

    auto* table = window.findChild<QTableView*>("LoudSpeakerTable");
    // The inventory grows with each compared case, so the row is looked up by name from the top.
    // The exact match keeps a name from hitting a longer one that merely contains it.
    const QModelIndexList rows
        = table->model()->match(table->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
    QVERIFY2(!rows.isEmpty(), qPrintable(what));
    // The array of the previous case may still be selected and picked. Both are cleared so that
    // the click below leaves just the new one for Object Settings.
    table->clearSelection();
    project.SetPickedObjectIds({});
    // visualRect() is in viewport coordinates and the viewport receives a table's mouse events, so
    // the click is sent there and not to the table.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(rows.first()).center());
    window.objectSettingsShortcut();
    auto* panel = FindPanel<Panel>();
    QVERIFY2(panel && panel->isVisible(), qPrintable(what));
    // Makes sure the panel shows the array just inserted before its loads are compared.
    QCOMPARE(panel->template findChild<QLineEdit*>("insertObjectName")->text(), name);
    // QCOMPARE takes no message, so the case is appended to both sides and appears in the failure
    // output, as in "120 kg | ... at 3 degrees".
    QCOMPARE(panel->template findChild<QLabel*>(rearLabel)->text() + " | " + what, rear + " | " + what);
    QCOMPARE(panel->template findChild<QLabel*>(frontLabel)->text() + " | " + what, front + " | " + what);
}

// Each grid with the products it carries, at several tilts, 8 QUILL-M at 3
// degrees, and each gradient subwoofer at its smallest and largest quantity:
// the loads the insert page shows are those Object Settings shows for the
// inserted array.
void TestArrayInsertionMainWindow::insertPageAndObjectSettingsShowOneRiggingResult()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ResetLSInsertStateForTesting();
    ScriptedMessages messages;
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    {
        ZynHomePage window;
        window.resize(1400, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        QVERIFY(project);
        // The grid list depends on the application mode of the active project, so it is read once
        // the window has one.
        const QStringList grids = ZynProductNames::GetGridNames(project->GetSettings()->applicationMode);
        QVERIFY(grids.size() > 1);
        const double tilts[] = { -6.0, 0.0, 3.0, 12.0 };
        int compared = 0;
        // Shared with the lambda below, which sets it anew at each call. `*dialog` must therefore
        // be used only after flownPage has returned a page.
        ZynLSInsert* dialog = nullptr;
        // The flown page of `dialog` with `grid` in its first row.
        const auto flownPage = [&window, &dialog](const QString& grid) -> ZynFlownLSInsert* {
            dialog = OpenInsertPage(window, "Flown Loudspeaker System");
            // A missing dialog or a page of another kind gives null, which callers check with the
            // case's name in the message.
            auto* page = dialog ? qobject_cast<ZynFlownLSInsert*>(dialog->GetCurrentPage()) : nullptr;
            if (!page)
                return nullptr;
            ZynLoudSpeakerModel& model = page->GetElementModel();
            const QModelIndex cell = model.index(0, ZynLoudSpeakerModel::Column::Model);
            // The choice is written to the model first and then handed to the page with the same
            // cell, so that both know the new grid before rows or loads are read.
            model.setData(cell, grid, Qt::EditRole);
            page->SetModels(cell, grid);
            return page;
        };
        for (const QString& grid : grids) {
            for (double tilt : tilts) {
                const QString what = QStringLiteral("%1 at %2 degrees").arg(grid).arg(tilt);
                // The page is opened again for every tilt, because comparePanelLoads closes the
                // dialog with OK. Each tilt thus inserts an array of its own.
                ZynFlownLSInsert* page = flownPage(grid);
                QVERIFY2(page, qPrintable(what));
                // Row 0 is the grid, so a single row means there is no loudspeaker under it and no
                // case to compare.
                if (page->GetElementModel().rowCount() < 2)
                    continue; // a grid that carries nothing here
                QWidget* form = page->GetInsertWidget();
                QVERIFY2(TypeValue(form->findChild<QDoubleSpinBox*>("tiltAngle"), tilt), qPrintable(what));
                comparePanelLoads<ZynFlownLSObjectSettings>(
                    window, *project, *dialog, *form, what, "label_206", "label_208");
                if (QTest::currentTestFailed())
                    return;
                // Counted only after the comparison has passed; skipped grids do not add to it.
                ++compared;
            }
        }
        // Guards against a run in which the skip above swallows nearly everything: 8 is two loaded
        // grids at four tilts each.
        QVERIFY(compared >= 8);

        // Eight QUILL-M under their grid at 3 degrees, rows added with the
        // page's + button.
        {
            const QString what = QStringLiteral("8 QUILL-M at 3 degrees");
            ZynFlownLSInsert* page = flownPage("VRAK-QUILL-Forward");
            QVERIFY(page);
            ZynLoudSpeakerModel& model = page->GetElementModel();
            QWidget* form = page->GetInsertWidget();
            auto* add = form->findChild<QPushButton*>("insertElementFlownLS");
            auto* remove = form->findChild<QPushButton*>("deleteElementFlownLS");
            QVERIFY(add && remove);
            // Nine rows are wanted, the grid and eight loudspeakers. The grid may bring fewer or
            // more rows, so one of the two loops does the work and the other ends at once. The
            // guards end a loop whose clicks no longer change the row count, and the check after
            // them then fails instead of the test hanging.
            for (int guard = 0; model.rowCount() < 9 && guard < 20; ++guard)
                QTest::mouseClick(add, Qt::LeftButton);
            for (int guard = 0; model.rowCount() > 9 && guard < 40; ++guard)
                QTest::mouseClick(remove, Qt::LeftButton);
            QCOMPARE(model.rowCount(), 9);
            // Starts at 1 to leave the grid in row 0 alone, and touches only rows that hold
            // another product.
            for (int row = 1; row < 9; ++row) {
                const QModelIndex cell = model.index(row, ZynLoudSpeakerModel::Column::Model);
                if (cell.data(Qt::EditRole).toString() != QLatin1String("QUILL-M")) {
                    model.setData(cell, QStringLiteral("QUILL-M"), Qt::EditRole);
                    page->SetModels(cell, QStringLiteral("QUILL-M"));
                }
            }
            // Read back in a second pass after all edits, so a row altered by the edit of a later
            // row is noticed too.
            for (int row = 1; row < 9; ++row)
                QCOMPARE(model.index(row, ZynLoudSpeakerModel::Column::Model).data(Qt::EditRole).toString(),
                    QString("QUILL-M"));
            // The tilt is typed last, so the loads read next belong to the finished array.
            QVERIFY(TypeValue(form->findChild<QDoubleSpinBox*>("tiltAngle"), 3.0));
            comparePanelLoads<ZynFlownLSObjectSettings>(
                window, *project, *dialog, *form, what, "label_206", "label_208");
            if (QTest::currentTestFailed())
                return;
        }

        // The gradient page: each subwoofer, its smallest and largest quantity.
        dialog = OpenInsertPage(window, "Gradient Flown Subwoofer Array");
        QVERIFY(dialog);
        auto* gradient = qobject_cast<ZynGradientLSInsert*>(dialog->GetCurrentPage());
        QVERIFY(gradient);
        QComboBox* models = nullptr;
        QTableWidget* elements
            = gradient->GetInsertWidget()->findChild<QTableWidget*>("systemElements_tableWidget");
        QVERIFY(elements);
        // The product list sits inside a cell widget of the first row. cellWidget() is null for
        // cells without one, and the search stops at the first column that holds a combo box.
        for (int column = 0; column < elements->columnCount() && !models; ++column)
            if (QWidget* cell = elements->cellWidget(0, column))
                models = cell->findChild<QComboBox*>();
        QVERIFY(models && models->count() > 0);
        // The names are copied out because the page is opened again for every case and its combo
        // box is then looked up afresh.
        QStringList subwoofers;
        for (int i = 0; i < models->count(); ++i)
            subwoofers << models->itemText(i);
        int gradients = 0;
        for (const QString& subwoofer : qAsConst(subwoofers)) {
            // False takes the first entry of the quantity list and true the last, so a list with
            // one entry gives the same case twice.
            for (const bool largest : { false, true }) {
                for (const double tilt : { 3.0, 12.0 }) {
                    dialog = OpenInsertPage(window, "Gradient Flown Subwoofer Array");
                    QVERIFY(dialog);
                    QWidget* form = dialog->GetCurrentPage()->GetInsertWidget();
                    // Table and combo box are fetched again from the form now shown, so no pointer
                    // from the previous round is used. `models` must be null here or the search
                    // loop would not start.
                    elements = form->findChild<QTableWidget*>("systemElements_tableWidget");
                    models = nullptr;
                    for (int column = 0; column < elements->columnCount() && !models; ++column)
                        if (QWidget* cell = elements->cellWidget(0, column))
                            models = cell->findChild<QComboBox*>();
                    QVERIFY(ChooseInComboList(models, subwoofer));
                    // The quantities are read only after the subwoofer is chosen, so that they are
                    // those the page offers for it.
                    auto* quantities = form->findChild<QComboBox*>("quantityComboBox");
                    QVERIFY(quantities && quantities->count() > 0);
                    const QString quantity = quantities->itemText(largest ? quantities->count() - 1 : 0);
                    QVERIFY(ChooseInComboList(quantities, quantity));
                    const QString what
                        = QStringLiteral("%1, %2, at %3 degrees").arg(subwoofer, quantity).arg(tilt);
                    QVERIFY2(
                        TypeValue(form->findChild<QDoubleSpinBox*>("tiltAngle"), tilt), qPrintable(what));
                    // The gradient settings panel uses the same label names as the insert page,
                    // unlike the flown panel with its numbered labels.
                    comparePanelLoads<ZynGradientLSObjectSettings>(window, *project, *dialog, *form, what,
                        "rearRiggingLoadLabel", "frontRiggingLoadLabel");
                    if (QTest::currentTestFailed())
                        return;
                    ++gradients;
                }
            }
        }
        // One subwoofer gives 2 quantities x 2 tilts = 4 cases, so at least one must have gone
        // through completely.
        QVERIFY(gradients >= 4);
        project->HighlightPickedObjects(false);
    }
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Written by hand because the surface format and context sharing have to be set before the
// QApplication exists. Later they would not reach the OpenGL widgets as VTK needs them. qExec runs
// initTestCase and then the test slots in the order they are declared, and its result, the number
// of failures, becomes the exit code, so 0 means that all passed.
int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestArrayInsertionMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_arrayinsertion_mainwindow.moc"
