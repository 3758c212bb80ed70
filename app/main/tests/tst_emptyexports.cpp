// Exports of the real main window with its own writers: where there is
// nothing to write, the user is told so, no file is written and no success
// is reported.
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynProject.h"
#include "panels/models/ZynInventoryModel.h"
#include "ui_ZynHomePage.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestEmptyExports : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nothingToWriteIsSaid();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
    QList<ZynFileChooser::Request> m_requests;
    QTemporaryDir m_folder;
};

void TestEmptyExports::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    StartMainWindowTestLog();
}

void TestEmptyExports::init()
{
    StartMainWindowTest(m_messages);
    m_requests.clear();
    ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request& request) {
        m_requests << request;
        return m_folder.filePath(request.caption == "Export Options" ? "mics.xlsx" : "patch.pdf");
    });
}

void TestEmptyExports::cleanup()
{
    ZynFileChooser::SetHandlerForTesting({});
    EndMainWindowTest(m_messages);
}

void TestEmptyExports::nothingToWriteIsSaid()
{
    ZynHomePage window;
    m_messages->messages.clear(); // the start-up notices
    Ui_ZynHomePage* ui = window.GetForm();
    // A microphone in the inventory, no trace shown in the measurement view.
    QVERIFY(window.GetInventoryModel()->AddItem("Mic", "mic-id", ZYN_INVENTORY_MICROPHONE, true));
    ui->actionMic_Data_to_Excel->trigger();
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_WARNING),
        QStringList { "No microphone trace is shown in the Measurement View: nothing was exported" });

    // Only a column processor, which has no patch-list page: no dialog.
    QVERIFY(window.GetActiveProject()->AddSignalProcessor("VESK 64", "Column"));
    ui->actionProcessor_Patch_List->trigger();
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_WARNING).value(1),
        QStringLiteral("There is no processor patch list to export"));

    QVERIFY(MessageTexts(*m_messages, ZYN_MESSAGE_SUCCESS).isEmpty());
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(TestEmptyExports)
#include "tst_emptyexports.moc"
