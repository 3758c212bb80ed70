// The flown insert page's Rigging Report button in the real main window,
// through the program's own report service: the chooser's ".xls" name gives
// the .xlsx workbook with both sheets, and the script beside it.
#include "dialogs/loudspeakers/tests/GroundStackedFixture.h"

#include "dialogs/loudspeakers/insert/ZynFlownLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "io/exchange/reports/tests/XlsxTestReader.h"
#include "main/ZynFileChooser.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynProjectSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

// Runs one click path from the menu action to the files on disk, then reads those files back.
// initTestCase sets the metatypes, the default locale and the services once, and the test depends
// on all three. The file chooser and screen width hooks are static, so the test installs them
// before the window exists and clears them after it is gone. The window lives in an inner block,
// so it is destroyed while the hooks and the temporary folder still exist.
class TestRiggingReportMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void flownPageWritesTheReport();
};

void TestRiggingReportMainWindow::initTestCase()
{
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();
    qRegisterMetaType<std::string>();
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    // Only QLocale objects made after setDefault pick it up, so this comes before any window is
    // built. With the separator rejected, "1,234" is not a number rather than 1234.
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    QLocale::setDefault(locale);
    QVERIFY(PrepareGroundStackServices());
}

void TestRiggingReportMainWindow::flownPageWritesTheReport()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ResetLSInsertStateForTesting();
    ScriptedMessages messages;
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    QTemporaryDir folder;
    QStringList requests;
    // The handler captures the folder and the request list by reference, so it must be removed
    // before these locals go out of scope.
    ZynFileChooser::SetHandlerForTesting([&](const ZynFileChooser::Request& request) {
        requests << request.caption + " | " + request.filter;
        return folder.filePath("rig.xls");
    });
    {
        ZynHomePage window;
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        QVERIFY(project);
        project->GetSettings()->applicationMode = 0;
        ZynLSInsert* dialog = nullptr;
        // The dialog is a top-level widget and is listed even while hidden, so it can be found
        // before the action shows it.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* insert = qobject_cast<ZynLSInsert*>(widget))
                dialog = insert;
        }
        QVERIFY(dialog);
        window.findChild<QAction*>("actionLoudspeaker_System")->trigger();
        QVERIFY(dialog->isVisible());
        dialog->findChild<QComboBox*>("pageSwitch")->setCurrentText("Flown Loudspeaker System");
        auto* page = qobject_cast<ZynFlownLSInsert*>(dialog->GetCurrentPage());
        QVERIFY(page);
        QPushButton* report = dialog->findChild<QPushButton*>("riggingReportBtn");
        QVERIFY(report && report->isVisible());
        QTest::mouseClick(report, Qt::LeftButton);

        QCOMPARE(requests, QStringList { "Export Options | Excel files (*.xlsx)" });
        QCOMPARE(messages.texts(), QStringList { "Rigging Report Saved" });
        const XlsxBook book = XlsxTestReader::Read(folder.filePath("rig.xlsx"));
        QVERIFY(book.ok);
        QCOMPARE(book.sheets.size(), 2);
        QCOMPARE(book.sheets[0].name, QString("Tarvek Rigging Report"));
        QCOMPARE(book.sheets[1].name, QString("Tarvek Rigging Report(Old)"));
        // Columns count from 0, so a last column of 39 is the fortieth and 31 is the
        // thirty-second.
        QCOMPARE(book.sheets[0].LastColumn(1), 39);
        QCOMPARE(book.sheets[1].LastColumn(1), 31);
        for (const XlsxSheet& sheet : book.sheets) {
            QCOMPARE(sheet.Cell(2, 0), QString("1"));
            QVERIFY(!sheet.Cell(2, 1).isEmpty());
            QCOMPARE(sheet.Cell(2, 4), QString("TRUE"));
            QVERIFY(sheet.Has(2, 28));
        }
        // The pull-back blocks fill the update's three groups.
        QVERIFY(book.sheets[0].Has(2, 39));
        QFile script(folder.filePath("rig.scr"));
        // Without QIODevice::Text the bytes arrive unchanged. In text mode each "\r\n" would be
        // read as "\n" and the comparison would fail.
        QVERIFY(script.open(QIODevice::ReadOnly));
        QVERIFY(script.readAll().startsWith("-OSNAP\r\noff\r\nline\r\n"));
        QVERIFY(!QFile::exists(folder.filePath("rig.xls")));
        dialog->close();
        project->HighlightPickedObjects(false);
    }
    ZynFileChooser::SetHandlerForTesting({});
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

int main(int argc, char** argv)
{
    // The surface format and the shared contexts take effect only if they are set before the
    // QApplication is constructed.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestRiggingReportMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_riggingreport_mainwindow.moc"
