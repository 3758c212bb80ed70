// Insert > Signal Processor... and Tools > Signal Processor Management on
// the real main window: the proposed names across insertions, the processor
// reaching the project and the inventory, and the management window's rows
// and nodes following the insertions made from it.
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "dialogs/processors/ZynProcessorInsert.h"
#include "dialogs/processors/ZynSignalProcessorManagement.h"
#include "model/project/ZynProject.h"
#include "panels/ZynCustomPushButton.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorInsert.h"
#include "ui_ZynSignalProcessorManagement.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Each test triggers the window's own menu actions and clicks its buttons, then reads the outcome
// back from the project, the inventory model and the dialogs. init() builds a new main window per
// test with one processor already in its project, and the numbers expected later count on from
// that one. Both tests reach the insert window through insertWindow(), so m_window must be alive
// whenever it is called.
class TestProcessorCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void insertWindowProposesAndInserts();
    void managementListsAndAddsProcessors();

private:
    QStringList inventoryProcessors() const;
    ZynProcessorInsert* insertWindow() const { return m_window->GetProcessorInsert(); }

    QTemporaryDir m_appData;
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestProcessorCommands::initTestCase()
{
    // Runs once before the first init(), so the key and the data directory are set before a main
    // window is built.
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    StartMainWindowTestLog();
}

void TestProcessorCommands::init()
{
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
    m_window->show();
    // After this call the project holds exactly one processor, the starting point for both tests'
    // names and row counts.
    m_window->OnProjectPreferencesChanged(true);
    QCOMPARE(inventoryProcessors(), QStringList { "ALDREN 816 1" });
}

void TestProcessorCommands::cleanup()
{
    // Reverse of init(): the window is destroyed while m_messages is still held, and the call that
    // ends the test comes last.
    m_window.reset();
    EndMainWindowTest(m_messages);
}

QStringList TestProcessorCommands::inventoryProcessors() const
{
    QStringList names;
    const QAbstractItemModel* model = m_window->GetProcessorInventoryModel();
    // Rows are read in model order, so comparing the lists checks order as well as content.
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

void TestProcessorCommands::insertWindowProposesAndInserts()
{
    m_window->GetForm()->actionSignal_Processor->trigger();
    QTRY_VERIFY(insertWindow()->isVisible());
    QCOMPARE(insertWindow()->ui->processorName->text(), QStringLiteral("ALDREN 816 2"));
    QCOMPARE(insertWindow()->ui->typeList->currentText(), QStringLiteral("ALDREN 816"));

    QTest::mouseClick(insertWindow()->ui->insertButton, Qt::LeftButton);
    QVERIFY(m_window->GetActiveProject()->GetSignalProcessor("ALDREN 816 2"));
    QCOMPARE(inventoryProcessors(), QStringList({ "ALDREN 816 1", "ALDREN 816 2" }));
    QVERIFY(!insertWindow()->isVisible());
    QVERIFY(m_messages->messages.empty());

    m_window->GetForm()->actionSignal_Processor->trigger();
    // Read without waiting, unlike the first opening: the proposal must be new as soon as the
    // action returns. With 1 and 2 taken it is 3, not the 2 left from the last insertion.
    QCOMPARE(insertWindow()->ui->processorName->text(), QStringLiteral("ALDREN 816 3"));
    // A refused name keeps the window open with its text.
    insertWindow()->ui->processorName->setText(QStringLiteral("ALDREN 816 1"));
    QTest::mouseClick(insertWindow()->ui->insertButton, Qt::LeftButton);
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QVERIFY(insertWindow()->isVisible());
    QCOMPARE(insertWindow()->ui->processorName->text(), QStringLiteral("ALDREN 816 1"));
    QCOMPARE(inventoryProcessors().size(), 2);
}

void TestProcessorCommands::managementListsAndAddsProcessors()
{
    // Null until the action first runs: the window is created on demand.
    QVERIFY(!m_window->GetProcessorManagement());
    m_window->GetForm()->actionSignalProcessorManagement->trigger();
    ZynSignalProcessorManagement* panel = m_window->GetProcessorManagement();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->parentWidget(), m_window.get());
    QTableWidget* table = panel->ui->processorTable;
    QCOMPARE(table->rowCount(), 1);
    auto* select = qobject_cast<ZynCustomPushButton*>(table->cellWidget(0, 1));
    QVERIFY(select);
    QCOMPARE(select->textLines.first().text, QStringLiteral("Select discovered device"));
    QVERIFY(m_window->GetActiveProject()->GetAldrenNode("ALDREN 816 1"));

    QTest::mouseClick(panel->ui->addProcessorButton, Qt::LeftButton);
    QTRY_VERIFY(insertWindow()->isVisible());
    QTest::mouseClick(insertWindow()->ui->insertButton, Qt::LeftButton);
    // The count is read through the pointer taken before the insertion, so the open window must
    // update this same table in place.
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(m_window->GetActiveProject()->GetAldrenNodes().keys(),
        QStringList({ "ALDREN 816 1", "ALDREN 816 2" }));

    // Run again: the same window, shown and rebuilt.
    panel->close();
    // Closing must hide the window and not delete it, because panel and table are used again below
    // and the pointer must still match.
    QVERIFY(!panel->isVisible());
    m_window->GetForm()->actionSignalProcessorManagement->trigger();
    QCOMPARE(m_window->GetProcessorManagement(), panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(table->rowCount(), 2);
}

QTEST_MAIN(TestProcessorCommands)
#include "tst_processorcommands.moc"
