// The Signal Processor Management window over a real project and fake
// devices on loopback: which processors get rows and nodes, the sizes of the
// rows, the connection pop-ups, connecting with push or pull, a refused or
// lost link, Connect All and Disconnect All, assignment through the
// discovered devices window, and closing.
#include "FakeAldrenDevice.h"
#include "ProcessorDialogProject.h"

#include "dialogs/processors/ZynDiscoveredDevices.h"
#include "dialogs/processors/ZynSignalProcessorManagement.h"
#include "main/tests/LogReader.h"
#include "panels/ZynCustomPushButton.h"
#include "processors/ZynAldrenNode.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/network/ZynDiscoveredDevice.h"
#include "processors/network/ZynProtocolLines.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "ui_ZynDiscoveredDevices.h"
#include "ui_ZynSignalProcessorManagement.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTableWidget>
#include <QTcpServer>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Compared as a whole with the recorded messages, so it has to match the window's warning
// character for character, including the spaces where the pieces join.
const QString kLost = QStringLiteral(
    "One or more Aldren Processors has lost connection with Tarvek 3D. Please re-establish connections "
    "from the Signal Processor Management window");

// Drops the last two characters of each protocol line, which the lines reported by the fake device
// do not have. Each line must therefore hold at least two characters.
QStringList chopped(const QStringList& lines)
{
    QStringList result;
    for (const QString& line : lines)
        result.append(line.chopped(2));
    return result;
}

// Finds a pop-up's button by object name, at any depth. A missing pop-up gives null just as a
// missing button does, so one check on the result covers both.
ZynCustomPushButton* child(QWidget* popup, const char* name)
{
    return popup ? popup->findChild<ZynCustomPushButton*>(QLatin1String(name)) : nullptr;
}

} // namespace

// Runs the management window against fake devices that listen on loopback, with the panel, project
// and message handler built anew for each test. The helpers build on one another: shownRow adds a
// processor and fills the table, nodeOnDevice gives its node a device, and shownRowOnDevice joins
// the two and redraws the row. Tests then press the buttons in the table cells and pop-ups, and
// compare the node's state, the row's text, the lines the device received and the messages raised.
// Results that come over the socket need an event loop, hence the waiting checks.
class TestProcessorManagement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { PrepareProcessorDialogServices(m_appData); }
    void init();
    void cleanup();

    void rowsAndNodesOfAldrenProcessors();
    void noAldrenProcessorNoRow();
    void popupsAtTheStatusButton();
    void connectPushesOrPulls_data();
    void connectPushesOrPulls();
    void disconnectAndLostLink();
    void partialPushIsMarkedUntilComplete();
    void refusedConnectionKeepsThePopup();
    void connectAllTakesIdleNodesOnly();
    void disconnectAllTakesConnectedNodesOnly();
    void assignThroughDiscoveredDevices();
    void closingOnlyHides();

private:
    ZynCustomPushButton* cell(int row, int column) const;
    // The node of the processor, given the fake device (started here) as its device.
    ZynAldrenNode* nodeOnDevice(const QString& processor, FakeAldrenDevice& device);
    // The shown window with one row, of the processor "A" (ALDREN 816).
    bool shownRow();
    // ... whose node holds the fake device, pushing or pulling.
    ZynAldrenNode* shownRowOnDevice(FakeAldrenDevice& device, bool push);
    // Rows "C" (connected, subscribed), "I" (idle) and "N" (no device), pulling.
    bool nodesInEveryState(
        FakeAldrenDevice& idle, FakeAldrenDevice& connected, ZynAldrenNode*& c, ZynAldrenNode*& i);
    void pressStatus(int row);
    QString statusText(int row) const;

    // Lives as long as the test object, because the services are prepared once for all tests while
    // the other fixtures change with every test.
    QTemporaryDir m_appData;
    std::vector<std::unique_ptr<FakeAldrenDevice>> m_devices;
    std::vector<std::unique_ptr<ZynDiscoveredDevice>> m_records;
    std::unique_ptr<ScriptedMessageHandler> m_messages;
    std::unique_ptr<ProcessorDialogProject> m_project;
    std::unique_ptr<ZynSignalProcessorManagement> m_panel;
};

// The message handler comes first, so that it is already there for anything the project or the
// panel reports while being built.
void TestProcessorManagement::init()
{
    m_messages = std::make_unique<ScriptedMessageHandler>();
    m_project = std::make_unique<ProcessorDialogProject>();
    m_panel = std::make_unique<ZynSignalProcessorManagement>();
}

// Takes things down from the user to the used: the panel goes before the project it displays, and
// the message handler goes last, so it still exists while the others are destroyed.
void TestProcessorManagement::cleanup()
{
    m_panel.reset();
    m_project.reset();
    m_devices.clear();
    m_records.clear();
    // The source set by assignThroughDiscoveredDevices refers to a local variable of that test, so
    // it must not remain set for the next one.
    ZynDiscoveredDevices::SetDeviceSourceForTesting({});
    // Objects released with deleteLater would otherwise wait for an event loop and could live on
    // into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_messages.reset();
}

// Looks the widget up on every call, so after a table update it gives the new button. The result
// is null for an empty cell and for a widget of another class; tests use this to show that column
// 2 has no button.
ZynCustomPushButton* TestProcessorManagement::cell(int row, int column) const
{
    return qobject_cast<ZynCustomPushButton*>(m_panel->ui->processorTable->cellWidget(row, column));
}

// Needs the processor's node to exist, so callers update the table first. Gives null if the node
// is missing, the fake device cannot start or the node refuses the record.
ZynAldrenNode* TestProcessorManagement::nodeOnDevice(const QString& processor, FakeAldrenDevice& device)
{
    ZynAldrenNode* node = m_project->project()->GetAldrenNode(processor);
    // Port 0 means not started yet; a device that already listens is left as it is.
    if (!node || (!device.port() && !device.start()))
        return nullptr;
    // For the processor "A" the device is named "Desk A", the text later expected on the device
    // button. The port is the one the fake device really listens on.
    const ZynDiscoveredDevice record(processor + "-upk", "System", "Desk " + processor, "type", "ALDREN 816",
        "1", "1.0", "127.0.0.1", QString::number(device.port()), false);
    return node->SetDevice(&record) ? node : nullptr;
}

// True only if the table ends up with exactly one row, so callers may use row 0 without a further
// check.
bool TestProcessorManagement::shownRow()
{
    if (!m_project->AddProcessor("ALDREN 816", "A"))
        return false;
    m_panel->show();
    m_panel->UpdateProcessorTable();
    return m_panel->ui->processorTable->rowCount() == 1;
}

ZynAldrenNode* TestProcessorManagement::shownRowOnDevice(FakeAldrenDevice& device, bool push)
{
    ZynAldrenNode* node = shownRow() ? nodeOnDevice("A", device) : nullptr;
    if (node) {
        node->SetPushOnConnect(push);
        // The row was first drawn while the node had no device. This second update gives it the
        // status button, with the arrow for the chosen direction.
        m_panel->UpdateProcessorTable();
    }
    return node;
}

// Leaves one node in each state: "C" connected, "I" idle with a device, and "N" without a device
// because it is never given one. A false result means the set-up failed, and c or i may then be
// null.
bool TestProcessorManagement::nodesInEveryState(
    FakeAldrenDevice& idle, FakeAldrenDevice& connected, ZynAldrenNode*& c, ZynAldrenNode*& i)
{
    for (const char* name : { "C", "I", "N" })
        if (!m_project->AddProcessor("ALDREN 816", name))
            return false;
    m_panel->UpdateProcessorTable();
    c = nodeOnDevice("C", connected);
    i = nodeOnDevice("I", idle);
    if (!c || !i)
        return false;
    c->SetPushOnConnect(false);
    i->SetPushOnConnect(false);
    // Connected through the node itself instead of the window's buttons, so that Connect All and
    // Disconnect All are the first window actions under test.
    c->ConnectToDevice();
    c->OnConnected();
    // Waits for the three subscription lines, so that a later count above three can only mean a
    // second subscription.
    return connected.waitForLines(3);
}

// Column 1 holds either the status button or, without a device, the select button. The type is
// checked so that a test cannot open the discovered devices window by mistake.
void TestProcessorManagement::pressStatus(int row)
{
    ZynCustomPushButton* status = cell(row, 1);
    QVERIFY(status);
    QCOMPARE(status->property("ButtonType").toString(), QStringLiteral("deviceStatusButton"));
    status->click();
}

// Gives the first text line only; a mark such as "Partial push" is on the second and is read
// separately. Without a button or text the result is empty, so a comparison fails instead of
// crashing.
QString TestProcessorManagement::statusText(int row) const
{
    const ZynCustomPushButton* status = cell(row, 1);
    return status && !status->textLines.isEmpty() ? status->textLines.first().text : QString();
}

void TestProcessorManagement::rowsAndNodesOfAldrenProcessors()
{
    QCOMPARE(m_panel->property("WidgetType").toString(), QStringLiteral("SignalProcessorManagement"));
    QVERIFY(m_project->AddProcessor("ALDREN 816", "A"));
    QVERIFY(m_project->AddProcessor("Marrick 408", "M"));
    QVERIFY(m_project->AddProcessor("VESK 32", "V"));
    QTableWidget* table = m_panel->ui->processorTable;
    // A fixed width makes the column sizes below predictable: 240, 160 and 400 add up to the
    // table's 800.
    table->resize(800, 500);
    m_panel->UpdateProcessorTable();
    ZynAldrenNode* node = m_project->project()->GetAldrenNode("A");
    QVERIFY(node);
    QVERIFY(!m_project->project()->GetAldrenNode("M"));
    QVERIFY(!m_project->project()->GetAldrenNode("V"));
    m_panel->UpdateProcessorTable();
    // The same pointer after a second update shows that the node is kept and not built again,
    // which would lose its device and connection.
    QCOMPARE(m_project->project()->GetAldrenNode("A"), node);
    QCOMPARE(m_project->project()->GetAldrenNodes().size(), 1);

    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->columnWidth(0), 240);
    QCOMPARE(table->columnWidth(1), 160);
    QCOMPARE(table->columnWidth(2), 400);
    QCOMPARE(table->rowHeight(0), 100);
    ZynCustomPushButton* processor = cell(0, 0);
    QCOMPARE(processor->property("ButtonType").toString(), QStringLiteral("insertProcessorButton"));
    // Slightly smaller than its cell: 240 by 100 leaves a button of 238 by 95.
    QCOMPARE(processor->size(), QSize(238, 95));
    QCOMPARE(processor->textLines[0].text, QStringLiteral("A"));
    QCOMPARE(processor->textLines[1].text, QStringLiteral("ALDREN 816"));
    ZynCustomPushButton* select = cell(0, 1);
    QCOMPARE(select->property("ButtonType").toString(), QStringLiteral("selectDiscoverDeviceButton"));
    QCOMPARE(select->textLines.size(), 1);
    QCOMPARE(select->textLines[0].text, QStringLiteral("Select discovered device"));
    QCOMPARE(select->buttonId, QStringLiteral("A"));
    // Wider than its own column of 160: without a device the select button extends over column 2
    // as well, which is why that cell is empty.
    QCOMPARE(select->width(), 550);
    QVERIFY(!cell(0, 2));

    // With a device: the status and device buttons share the row.
    FakeAldrenDevice device;
    QVERIFY(nodeOnDevice("A", device));
    m_panel->UpdateProcessorTable();
    QCOMPARE(cell(0, 1)->width(), 158);
    QCOMPARE(statusText(0), QStringLiteral("Connect Device"));
    // The right-hand arrow stands for push. Nothing has set the direction here, so this also fixes
    // push as a new node's choice.
    QCOMPARE(cell(0, 1)->imagePath, QStringLiteral(":/Images/arrow_right_disconnected.png"));
    ZynCustomPushButton* deviceButton = cell(0, 2);
    QCOMPARE(deviceButton->property("ButtonType").toString(), QStringLiteral("discoverDeviceButton"));
    QCOMPARE(deviceButton->width(), 390);
    QCOMPARE(deviceButton->buttonId, QStringLiteral("A"));
    QCOMPARE(deviceButton->textLines[0].text, QStringLiteral("Desk A"));
    QCOMPARE(deviceButton->textLines[1].text, QStringLiteral("ALDREN 816 | IP: 127.0.0.1"));
}

// Processors of other types must get neither a row nor a node. Adding an ALDREN 408 afterwards
// brings the count to 1, which shows that the update does fill the table and that the zero before
// it was a real result.
void TestProcessorManagement::noAldrenProcessorNoRow()
{
    QVERIFY(m_project->AddProcessor("Marrick 408", "M"));
    QVERIFY(m_project->AddProcessor("VESK 32", "V"));
    m_panel->UpdateProcessorTable();
    QCOMPARE(m_panel->ui->processorTable->rowCount(), 0);
    QVERIFY(m_project->project()->GetAldrenNodes().isEmpty());

    // Without a project the table empties.
    QVERIFY(m_project->AddProcessor("ALDREN 408", "A"));
    m_panel->UpdateProcessorTable();
    QCOMPARE(m_panel->ui->processorTable->rowCount(), 1);
    // The panel outlives the project here, so the next update has to manage without one and remove
    // the row it still shows.
    m_project.reset();
    m_panel->UpdateProcessorTable();
    QCOMPARE(m_panel->ui->processorTable->rowCount(), 0);
}

void TestProcessorManagement::popupsAtTheStatusButton()
{
    FakeAldrenDevice device;
    ZynAldrenNode* node = shownRowOnDevice(device, false);
    QVERIFY(node);
    QCOMPARE(cell(0, 1)->imagePath, QStringLiteral(":/Images/arrow_left_disconnected.png"));

    // Taken once and used for both pop-ups, so the button must stay where it is between the two
    // presses.
    const QPoint center = cell(0, 1)->mapToGlobal(cell(0, 1)->rect().center());
    pressStatus(0);
    QWidget* popup = m_panel->GetConnectPopup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(m_panel->GetCurrentProcessorName(), QStringLiteral("A"));
    QCOMPARE(popup->property("WidgetType").toString(), QStringLiteral("ConnectionWidget"));
    QCOMPARE(popup->size(), QSize(200, 200));
    // Centred under the middle of the button: half the width of 200 to the left and 5 down. The
    // disconnect pop-up, 150 wide, is moved 75 to the left in the same way.
    QCOMPARE(popup->pos(), center + QPoint(-100, 5));
    ZynCustomPushButton* push = child(popup, "pushSettingsButton");
    ZynCustomPushButton* pull = child(popup, "pullSettingsButton");
    QVERIFY(push && pull);
    QVERIFY(!push->isChecked());
    QVERIFY(pull->isChecked());
    push->click();
    // The choice reaches the node at once, before any connecting, and the two buttons exclude each
    // other.
    QVERIFY(node->GetPushOnConnect());
    QVERIFY(!pull->isChecked());

    // Rebuilt on every press: the choice shows the node's flag.
    const QPointer<QWidget> previous = popup;
    pressStatus(0);
    QVERIFY(!previous);
    QVERIFY(child(m_panel->GetConnectPopup(), "pushSettingsButton")->isChecked());
    m_panel->GetConnectPopup()->hide();

    node->ConnectToDevice();
    QCOMPARE(node->GetState(), int(ZynAldrenNode::Connected));
    // The node was connected without the window's buttons, so the row is updated by hand before
    // the press that should offer to disconnect.
    m_panel->UpdateProcessorTable();
    pressStatus(0);
    QWidget* disconnect = m_panel->GetDisconnectPopup();
    QVERIFY(disconnect && disconnect->isVisible());
    QCOMPARE(disconnect->size(), QSize(150, 50));
    QCOMPARE(disconnect->pos(), center + QPoint(-75, 5));
    QVERIFY(child(disconnect, "disConnectProcessorButton"));
    disconnect->hide();
}

void TestProcessorManagement::connectPushesOrPulls_data()
{
    QTest::addColumn<bool>("push");
    QTest::newRow("push") << true;
    QTest::newRow("pull") << false;
}

void TestProcessorManagement::connectPushesOrPulls()
{
    QFETCH(bool, push);
    FakeAldrenDevice device;
    // Starts with push in both cases, so the pull case passes only if the click on the pull button
    // really changes the node.
    ZynAldrenNode* node = shownRowOnDevice(device, true);
    QVERIFY(node);
    pressStatus(0);
    QWidget* popup = m_panel->GetConnectPopup();
    child(popup, push ? "pushSettingsButton" : "pullSettingsButton")->click();
    child(popup, "connectProcessorButton")->click();

    // Read straight after the click with no waiting, so the connection has to be complete when the
    // click returns.
    QCOMPARE(node->GetState(), int(ZynAldrenNode::Connected));
    QVERIFY(!popup->isVisible());
    QCOMPARE(statusText(0), QStringLiteral("Device Connected"));
    QCOMPARE(cell(0, 1)->textLines.first().colour, QStringLiteral("#00CA88"));
    QCOMPARE(cell(0, 1)->imagePath,
        push ? QStringLiteral(":/Images/arrow_right_connected.png")
             : QStringLiteral(":/Images/arrow_left_connected.png"));
    // A pull sends the subscriptions alone. A push sends the complete settings first and the
    // subscriptions after them, and the comparison below includes this order.
    QStringList expected = chopped(ZynProtocolLines::Subscriptions());
    if (push)
        expected = chopped(ZynProtocolLines::CompletePush(m_project->project()->GetSignalProcessor("A")))
            + expected;
    QVERIFY(device.waitForLines(expected.size()));
    // Gives surplus lines time to arrive; waiting for the expected number alone would miss
    // anything sent after it.
    QTest::qWait(50);
    QCOMPARE(device.lines(), expected);
}

// A device that closes the link after reading 500 lines of a push keeps
// the processor marked: its row says "Partial push" and the log names the
// cut. A complete push (the device answers the ping sent after its last
// line) clears the mark, and so does a complete pull after another cut.
void TestProcessorManagement::partialPushIsMarkedUntilComplete()
{
    FakeAldrenDevice device;
    ZynAldrenNode* node = shownRowOnDevice(device, true);
    QVERIFY(node);
    ZynDeviceConfigurationSettings* processor = m_project->project()->GetSignalProcessor("A");
    const int lines = ZynProtocolLines::CompletePush(processor).size();
    // Makes sure that a cut after 500 lines falls well inside the push, with more than half of it
    // still unsent.
    QVERIFY(lines > 1000);
    ZynLogWriter::GetWriter()->Init();
    LogReader log;
    // Each press builds a new pop-up, so it is fetched again for every click and not kept from an
    // earlier connection.
    const auto connectWith = [this](const char* direction) {
        pressStatus(0);
        child(m_panel->GetConnectPopup(), direction)->click();
        child(m_panel->GetConnectPopup(), "connectProcessorButton")->click();
    };
    const auto cutAfter500 = [&] {
        // The fake device's count runs on over several connections, so the limit is set relative
        // to it. With 500 lines already received, the next cut would come at 1000.
        const int before = device.lines().size();
        device.setDropAfterLines(before + 500);
        connectWith("pushSettingsButton");
        // Checked before any waiting: the mark is set when the push starts and not when the link
        // breaks, so a cut at any point finds it in place.
        QVERIFY(processor->IsDevicePartial());
        QCOMPARE(cell(0, 1)->textLines.value(1).text, QStringLiteral("Partial push"));
        QTRY_VERIFY(!node->IsConnected());
        QCOMPARE(device.lines().size(), before + 500);
        QVERIFY(processor->IsDevicePartial());
        // The row as the closed link left it.
        QCOMPARE(statusText(0), QStringLiteral("Connect Device"));
        QCOMPARE(cell(0, 1)->textLines.value(1).text, QStringLiteral("Partial push"));
        // Zero switches the cut off, so that the next connection can run to its end.
        device.setDropAfterLines(0);
    };

    cutAfter500();
    QString text = log.Lines().join('\n');
    QVERIFY2(text.contains(QStringLiteral("Push of %1 lines to A started").arg(lines)), qPrintable(text));
    QVERIFY2(
        text.contains(QStringLiteral("Push of %1 lines to A cut off: the device holds part of the settings")
                          .arg(lines)),
        qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Push of %1 lines to A complete").arg(lines)));
    QCOMPARE(m_messages->texts(), QStringList { kLost });
    // Emptied so that the check after the complete push can show that it raised no message of its
    // own.
    m_messages->messages.clear();

    connectWith("pushSettingsButton");
    // Connecting alone must not clear the mark. It goes only once the device's answer has been
    // handled, which needs the event loop and thus the waiting check that follows.
    QVERIFY(processor->IsDevicePartial());
    QTRY_VERIFY(!processor->IsDevicePartial());
    QCOMPARE(cell(0, 1)->textLines.size(), 1);
    QCOMPARE(statusText(0), QStringLiteral("Device Connected"));
    QVERIFY(log.Lines().join('\n').contains(QStringLiteral("Push of %1 lines to A complete").arg(lines)));
    QVERIFY(m_messages->messages.empty());

    // The link has to be closed first, because the status button of a connected row offers the
    // disconnect pop-up and connectWith needs the connect one.
    pressStatus(0);
    child(m_panel->GetDisconnectPopup(), "disConnectProcessorButton")->click();
    QTRY_VERIFY(!node->IsConnected());
    // Waits for the device's side as well, so that the old link is gone before the next limit is
    // worked out from its line count.
    QVERIFY(device.waitForClientGone());
    cutAfter500();
    connectWith("pullSettingsButton");
    // The mark set by the second cut is cleared by a pull this time, without the settings being
    // pushed again.
    QTRY_VERIFY(!processor->IsDevicePartial());
    QCOMPARE(cell(0, 1)->textLines.size(), 1);
    QVERIFY(log.Lines().join('\n').contains("Pull of"));
}

void TestProcessorManagement::disconnectAndLostLink()
{
    FakeAldrenDevice device;
    ZynAldrenNode* node = shownRowOnDevice(device, false);
    QVERIFY(node);
    pressStatus(0);
    child(m_panel->GetConnectPopup(), "connectProcessorButton")->click();
    QVERIFY(device.waitForClient());

    // Disconnect on request: no warning, the row follows the closed link.
    QSignalSpy disconnected(node, &ZynAldrenNode::disconnected);
    pressStatus(0);
    QVERIFY(m_panel->GetDisconnectPopup()->isVisible());
    child(m_panel->GetDisconnectPopup(), "disConnectProcessorButton")->click();
    QVERIFY(!m_panel->GetDisconnectPopup()->isVisible());
    QTRY_COMPARE(disconnected.count(), 1);
    QCOMPARE(statusText(0), QStringLiteral("Connect Device"));
    QVERIFY(m_messages->messages.empty());
    QVERIFY(device.waitForClientGone());

    // The device drops the link: one warning, and the row follows.
    pressStatus(0);
    child(m_panel->GetConnectPopup(), "connectProcessorButton")->click();
    QCOMPARE(statusText(0), QStringLiteral("Device Connected"));
    QVERIFY(device.waitForClient());
    device.dropConnection();
    QTRY_COMPARE(disconnected.count(), 2);
    // Leaves time for a second warning, so that the list with a single text really means one
    // warning per lost link.
    QTest::qWait(50);
    QCOMPARE(m_messages->texts(), QStringList { kLost });
    const ScriptedMessageHandler::Message& warning = m_messages->messages.front();
    QCOMPARE(warning.type, ZYN_MESSAGE_WARNING);
    QCOMPARE(warning.title, QString());
    QCOMPARE(warning.timeout, -1);
    QCOMPARE(statusText(0), QStringLiteral("Connect Device"));
}

void TestProcessorManagement::refusedConnectionKeepsThePopup()
{
    QVERIFY(shownRow());
    // A port nobody listens on, then a device that comes up on it.
    quint16 port = 0;
    {
        // Port 0 lets the system choose a free port. The probe closes at the end of the block,
        // which leaves a port number that nobody listens on.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    FakeAldrenDevice device;
    ZynAldrenNode* node = m_project->project()->GetAldrenNode("A");
    // Built by hand because nodeOnDevice would start the device, and the first attempt needs it to
    // be down.
    const ZynDiscoveredDevice record(
        "upk", "System", "Desk", "type", "ALDREN 816", "1", "1.0", "127.0.0.1", QString::number(port), false);
    QVERIFY(node->SetDevice(&record));
    m_panel->UpdateProcessorTable();
    pressStatus(0);
    QWidget* popup = m_panel->GetConnectPopup();
    child(popup, "connectProcessorButton")->click();
    // The pop-up has to stay open after the refusal, as the second attempt clicks Connect in this
    // same pop-up without pressing the status button again.
    QVERIFY(popup->isVisible());
    QCOMPARE(node->GetState(), int(ZynAldrenNode::Idle));
    QCOMPARE(statusText(0), QStringLiteral("Connect Device"));
    QVERIFY(m_messages->messages.empty());

    // Started on the very port stored in the record, so the node needs no new device for the
    // retry.
    QVERIFY(device.start(port));
    child(popup, "connectProcessorButton")->click();
    QCOMPARE(node->GetState(), int(ZynAldrenNode::Connected));
    QVERIFY(!popup->isVisible());
    QVERIFY(device.waitForClient());
}

void TestProcessorManagement::connectAllTakesIdleNodesOnly()
{
    FakeAldrenDevice idle;
    FakeAldrenDevice connected;
    ZynAldrenNode* c = nullptr;
    ZynAldrenNode* i = nullptr;
    QVERIFY(nodesInEveryState(idle, connected, c, i));

    m_panel->ui->connectAllButton->click();
    QCOMPARE(i->GetState(), int(ZynAldrenNode::Connected));
    QCOMPARE(c->GetState(), int(ZynAldrenNode::Connected));
    QCOMPARE(m_project->project()->GetAldrenNode("N")->GetState(), int(ZynAldrenNode::NoDevice));
    QVERIFY(idle.waitForLines(3));
    // A repeated subscription would arrive late, so the count on the connected device is read only
    // after a pause.
    QTest::qWait(100);
    // The connected node is not subscribed a second time.
    QCOMPARE(connected.lines().size(), 3);
    // Covers the two rows with a device; the third belongs to "N", which has none to connect.
    for (int row = 0; row < 2; ++row)
        QCOMPARE(statusText(row), QStringLiteral("Device Connected"));
}

void TestProcessorManagement::disconnectAllTakesConnectedNodesOnly()
{
    FakeAldrenDevice idle;
    FakeAldrenDevice connected;
    ZynAldrenNode* c = nullptr;
    ZynAldrenNode* i = nullptr;
    QVERIFY(nodesInEveryState(idle, connected, c, i));

    // Closing finishes in the event loop, so the state is read only after this signal has come.
    QSignalSpy closed(c, &ZynAldrenNode::disconnected);
    m_panel->ui->disconnectAllButton->click();
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(c->GetState(), int(ZynAldrenNode::Idle));
    QCOMPARE(i->GetState(), int(ZynAldrenNode::Idle));
    // The idle node must not have been connected along the way, so its device is asked as well as
    // the node.
    QVERIFY(!idle.hasClient());
    QCOMPARE(m_project->project()->GetAldrenNode("N")->GetState(), int(ZynAldrenNode::NoDevice));
    QVERIFY(m_messages->messages.empty());
}

void TestProcessorManagement::assignThroughDiscoveredDevices()
{
    const ZynDiscoveredDevice found(
        "upk-1", "System", "Desk 1", "type", "ALDREN 816", "1", "1.0", "10.1.1.1", "25003", false);
    // Replaces the discovery with one fixed record, so the test needs no network. The cast is
    // there because the map holds pointers to non-const records.
    ZynDiscoveredDevices::SetDeviceSourceForTesting([&found] {
        return QMap<QString, ZynDiscoveredDevice*> { { "upk-1", const_cast<ZynDiscoveredDevice*>(&found) } };
    });
    QVERIFY(shownRow());
    QSignalSpy updated(m_panel.get(), &ZynSignalProcessorManagement::updateAldrenNodeInProcessorSettings);

    // The window is created on first use, so there is none before the click.
    QVERIFY(!m_panel->GetDiscoveredDevicesDialog());
    cell(0, 1)->click();
    ZynDiscoveredDevices* dialog = m_panel->GetDiscoveredDevicesDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->GetProcessorName(), QStringLiteral("A"));
    auto* tile = qobject_cast<ZynCustomPushButton*>(dialog->ui->discoveredDevicesTable->cellWidget(0, 0));
    QVERIFY(tile && tile->isEnabled());
    tile->click();

    // Choosing the tile does the whole assignment: one signal, the window hidden and the row
    // redrawn, with no update called by the test.
    QCOMPARE(updated.count(), 1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(statusText(0), QStringLiteral("Connect Device"));
    QCOMPARE(cell(0, 2)->textLines[0].text, QStringLiteral("Desk 1"));
    // The device button opens the same window again, where the device now
    // shows as assigned.
    cell(0, 2)->click();
    QCOMPARE(m_panel->GetDiscoveredDevicesDialog(), dialog);
    // Fetched again, since the tile from the first opening may no longer be the one in the table.
    tile = qobject_cast<ZynCustomPushButton*>(dialog->ui->discoveredDevicesTable->cellWidget(0, 0));
    QVERIFY(!tile->isEnabled());
}

// The keys and the other ways of closing differ once the project is gone: Return then leaves the
// window open, while the close button and Done still hide it.
void TestProcessorManagement::closingOnlyHides()
{
    m_panel->show();
    QTest::keyClick(m_panel.get(), Qt::Key_Return);
    QVERIFY(!m_panel->isVisible());
    m_panel->show();
    // The Enter key of the number pad is a key code of its own in Qt, so it is tried separately
    // from Return.
    QTest::keyClick(m_panel.get(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!m_panel->isVisible());

    m_project.reset();
    m_panel->show();
    QTest::keyClick(m_panel.get(), Qt::Key_Return);
    QVERIFY(m_panel->isVisible());
    // The title bar's close button hides it, with or without a project.
    QCloseEvent event;
    // Delivered directly, so the result can be read at once. A close event starts out accepted;
    // finding it not accepted shows that the window turned the closing down and hid itself
    // instead.
    QApplication::sendEvent(m_panel.get(), &event);
    QVERIFY(!event.isAccepted());
    QVERIFY(!m_panel->isVisible());
    m_panel->show();
    m_panel->ui->doneButton->click();
    QVERIFY(!m_panel->isVisible());
}

QTEST_MAIN(TestProcessorManagement)
#include "tst_processormanagement.moc"
