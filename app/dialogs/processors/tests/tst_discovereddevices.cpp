// The Discovered Devices window over records of the test: which devices suit
// the processor, how the nodes of the project use them, the assignment a
// click makes, and an empty search.
#include "FakeAldrenDevice.h"
#include "ProcessorDialogProject.h"

#include "common/ZynConstants.h"
#include "dialogs/processors/ZynDiscoveredDevices.h"
#include "panels/ZynCustomPushButton.h"
#include "processors/ZynAldrenNode.h"
#include "processors/network/ZynDiscoveredDevice.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "ui_ZynDiscoveredDevices.h"

#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Builds a device record with filler values for the fields the tests do not vary. The last
// argument is true for any port but 25003, so "upk-b" on 25103 gets a virtual tile and "upk-a"
// does not.
ZynDiscoveredDevice record(const QString& upk, const QString& name, const QString& model, const QString& ip,
    const QString& port = QStringLiteral("25003"))
{
    return ZynDiscoveredDevice(upk, "System", name, "type", model, "1", "1.0", ip, port, port != "25003");
}

} // namespace

// Each test starts with two records and a processor "P" of type ALDREN 408, which "upk-b" matches
// and "upk-a" does not. The window takes its devices from m_found through the source set in
// init(); the tests read its tiles and the state of the project's nodes.
class TestDiscoveredDevices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { PrepareProcessorDialogServices(m_appData); }
    void init();
    void cleanup();

    void compatibleDeviceIsAssigned();
    void usageOfTheDevice_data();
    void usageOfTheDevice();
    void noProcessorDisablesEveryDevice();
    void emptySearchKeepsTheList();
    void linkedNodeKeepsItsDevice();

private:
    void found(const ZynDiscoveredDevice& device);
    ZynAldrenNode* addNode(const QString& processor, const QString& type);
    ZynCustomPushButton* tile(int row) const;
    // Connects the node to the fake device as the record "upk-link".
    bool link(ZynAldrenNode* node);

    QTemporaryDir m_appData;
    // Owns the records. m_found lends plain pointers to them, so the map is cleared before this
    // list.
    std::vector<std::unique_ptr<ZynDiscoveredDevice>> m_records;
    QMap<QString, ZynDiscoveredDevice*> m_found;
    std::unique_ptr<FakeAldrenDevice> m_device;
    std::unique_ptr<ScriptedMessageHandler> m_messages;
    std::unique_ptr<ProcessorDialogProject> m_project;
    std::unique_ptr<ZynDiscoveredDevices> m_dialog;
};

// Sets up the source before the window exists, then fills in the two records and gives the window
// its processor.
void TestDiscoveredDevices::init()
{
    m_messages = std::make_unique<ScriptedMessageHandler>();
    m_device = std::make_unique<FakeAldrenDevice>();
    m_project = std::make_unique<ProcessorDialogProject>();
    // The source returns m_found as it is when called, so records added later, as link() does, or
    // removed later are seen by the next search.
    ZynDiscoveredDevices::SetDeviceSourceForTesting([this] { return m_found; });
    m_dialog = std::make_unique<ZynDiscoveredDevices>();
    found(record("upk-a", "Stage A", "ALDREN 816", "10.0.0.1"));
    found(record("upk-b", "Stage B", "ALDREN 408", "10.0.0.2", "25103"));
    addNode("P", "ALDREN 408");
    m_dialog->SetProcessorName("P");
}

// The window goes first, and then the source, whose lambda captures this object. The project is
// released before the fake device its nodes may be linked to, and the message handler stays in
// place until the end.
void TestDiscoveredDevices::cleanup()
{
    m_dialog.reset();
    ZynDiscoveredDevices::SetDeviceSourceForTesting({});
    m_project.reset();
    m_device.reset();
    m_found.clear();
    m_records.clear();
    m_messages.reset();
}

// Stores a copy on the heap, so its address stays valid when the list grows. The map is ordered by
// key, which the tests rely on for the rows: "upk-a" in row 0, "upk-b" in row 1 and "upk-link"
// after them.
void TestDiscoveredDevices::found(const ZynDiscoveredDevice& device)
{
    m_records.push_back(std::make_unique<ZynDiscoveredDevice>(device));
    m_found.insert(device.GetUpk(), m_records.back().get());
}

// Adds a processor and a node configured for it, then hands the node to the project. Returns null
// when the project does not take the processor.
ZynAldrenNode* TestDiscoveredDevices::addNode(const QString& processor, const QString& type)
{
    if (!m_project->AddProcessor(type, processor))
        return nullptr;
    auto* node = new ZynAldrenNode();
    node->SetDeviceConfiguration(m_project->project()->GetSignalProcessor(processor));
    m_project->project()->AddAldrenNode(processor, node);
    return node;
}

// Returns the button in the given row, or null when the cell holds no such widget.
ZynCustomPushButton* TestDiscoveredDevices::tile(int row) const
{
    return qobject_cast<ZynCustomPushButton*>(m_dialog->ui->discoveredDevicesTable->cellWidget(row, 0));
}

bool TestDiscoveredDevices::link(ZynAldrenNode* node)
{
    if (!m_device->start())
        return false;
    // The record is built after the device has started, because it needs the port the device
    // listens on.
    found(record("upk-link", "Linked", "ALDREN 408", "127.0.0.1", QString::number(m_device->port())));
    node->SetDevice(m_found.value("upk-link"));
    node->ConnectToDevice();
    // The state is read right after the call, so the result is false when the node is not
    // connected by then.
    return node->GetState() == ZynAldrenNode::Connected;
}

// Checks both tiles, clicks the matching one and follows the assignment from the signal to the
// node of "P".
void TestDiscoveredDevices::compatibleDeviceIsAssigned()
{
    QCOMPARE(m_dialog->property("WidgetType").toString(), QStringLiteral("DiscoveredDevices"));
    QSignalSpy assigned(m_dialog.get(), &ZynDiscoveredDevices::deviceAssigned);
    m_dialog->ShowDiscoveredDevices();
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->ui->discoveredDevicesTable->rowCount(), 2);

    ZynCustomPushButton* other = tile(0);
    QCOMPARE(other->buttonId, QStringLiteral("upk-a"));
    QVERIFY(!other->isEnabled());
    QCOMPARE(other->property("ButtonType").toString(), QStringLiteral("inCompatibleDiscoverdButton"));

    ZynCustomPushButton* match = tile(1);
    QCOMPARE(match->buttonId, QStringLiteral("upk-b"));
    QVERIFY(match->isEnabled());
    QCOMPARE(match->property("ButtonType").toString(), QStringLiteral("discoverdDeviceButton"));
    QCOMPARE(match->textLines.size(), 2);
    QCOMPARE(match->textLines[0].text, QStringLiteral("Stage B"));
    QCOMPARE(match->textLines[1].text, QStringLiteral("ALDREN 408 | IP: 10.0.0.2"));
    QVERIFY(match->isVirtual);
    QVERIFY(!other->isVirtual);
    QCOMPARE(match->imagePath, kNotAssignedImage);
    const QTableWidget* table = m_dialog->ui->discoveredDevicesTable;
    // A tile takes a fifth of the table's height less 5 and its full width less 8. A table of 600
    // by 400 would give tiles of 592 by 75.
    QCOMPARE(match->height(), table->height() / 5 - 5);
    QCOMPARE(match->width(), table->width() - 8);

    QTest::mouseClick(match, Qt::LeftButton);
    QCOMPARE(assigned.count(), 1);
    QCOMPARE(assigned.at(0).at(0).toString(), QStringLiteral("P"));
    const ZynAldrenNode* node = m_project->project()->GetAldrenNode("P");
    // The click gives the node its device, host and port but does not connect it.
    QCOMPARE(node->GetState(), int(ZynAldrenNode::Idle));
    QCOMPARE(node->GetHost(), QStringLiteral("10.0.0.2"));
    QCOMPARE(node->GetPort(), quint16(25103));
    QCOMPARE(node->GetDiscoveredDevice()->GetUpk(), QStringLiteral("upk-b"));
    QVERIFY(!m_dialog->isVisible());
}

// The holder is the processor whose node has the device, and the use is the state of that node. An
// idle holder already disables the tile, even when it is the chosen processor itself, while a node
// that is closing leaves the device free again.
void TestDiscoveredDevices::usageOfTheDevice_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("held by no node") << ""
                                     << "" << kNotAssignedImage << true;
    QTest::newRow("idle node") << "Q"
                               << "idle" << kAssignedImage << false;
    QTest::newRow("idle node of the processor") << "P"
                                                << "idle" << kAssignedImage << false;
    QTest::newRow("connected node") << "Q"
                                    << "connected" << kConnectedImage << false;
    QTest::newRow("closing node") << "Q"
                                  << "closing" << kNotAssignedImage << true;
}

void TestDiscoveredDevices::usageOfTheDevice()
{
    QFETCH(QString, holder);
    QFETCH(QString, use);
    QFETCH(QString, image);
    QFETCH(bool, enabled);
    // "P" has its node from init(), and "Q" gets one below. With no holder, the node stays null
    // and the empty use skips the code that needs it.
    ZynAldrenNode* node = holder == "P" ? m_project->project()->GetAldrenNode("P") : nullptr;
    if (holder == "Q")
        QVERIFY(node = addNode("Q", "ALDREN 408"));
    if (use == "idle") {
        QVERIFY(node->SetDevice(m_found.value("upk-b")));
    } else if (!use.isEmpty()) {
        QVERIFY(link(node));
        if (use == "closing") {
            // Unsent lines hold the link open while it closes.
            node->SendOutputSettings();
            node->DisconnectFromDevice();
            // Makes sure the link is still closing when the window reads it. A node that had
            // already finished would test another case.
            QCOMPARE(node->GetState(), int(ZynAldrenNode::Closing));
        }
    }
    // A connected or closing node needs a real link, so it holds the fake device's record, while
    // the other cases look at "upk-b".
    const QString upk = use.isEmpty() || use == "idle" ? QStringLiteral("upk-b") : QStringLiteral("upk-link");
    m_dialog->ShowDiscoveredDevices();
    ZynCustomPushButton* button = nullptr;
    // The tile is searched by its id, since link() adds a third row in some cases.
    for (int row = 0; row < m_dialog->ui->discoveredDevicesTable->rowCount(); ++row)
        if (tile(row)->buttonId == upk)
            button = tile(row);
    QVERIFY(button);
    QCOMPARE(button->imagePath, image);
    QCOMPARE(button->isEnabled(), enabled);
    QCOMPARE(button->property("ButtonType").toString(), QStringLiteral("discoverdDeviceButton"));
}

// With an empty processor name there is no type to match, so even the ALDREN 408 that suits "P" is
// disabled.
void TestDiscoveredDevices::noProcessorDisablesEveryDevice()
{
    m_dialog->SetProcessorName(QString());
    m_dialog->ShowDiscoveredDevices();
    QCOMPARE(m_dialog->ui->discoveredDevicesTable->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        QVERIFY(!tile(row)->isEnabled());
        QCOMPARE(tile(row)->property("ButtonType").toString(), QStringLiteral("inCompatibleDiscoverdButton"));
    }
}

void TestDiscoveredDevices::emptySearchKeepsTheList()
{
    m_dialog->ShowDiscoveredDevices();
    m_dialog->close();
    QVERIFY(!m_dialog->isVisible());
    // Empties the search result but not m_records, so the records behind the tiles already built
    // stay alive.
    m_found.clear();
    m_dialog->ShowDiscoveredDevices();
    QCOMPARE(m_messages->messages.size(), size_t(1));
    const ScriptedMessageHandler::Message& error = m_messages->messages.front();
    QCOMPARE(error.type, ZYN_MESSAGE_ERROR);
    QCOMPARE(error.text, QStringLiteral("No devices found"));
    QCOMPARE(error.title, QString());
    QCOMPARE(error.timeout, -1);
    QVERIFY(!m_dialog->isVisible());
    // The failed search reports one error, does not open the window and leaves the rows of the
    // search before it untouched.
    QCOMPARE(m_dialog->ui->discoveredDevicesTable->rowCount(), 2);
    QCOMPARE(tile(1)->buttonId, QStringLiteral("upk-b"));
}

// The tile of "upk-b" is enabled because no node holds that device. A click on it must still not
// replace the device of a connected node: no signal is emitted and the link stays up, yet the
// window closes.
void TestDiscoveredDevices::linkedNodeKeepsItsDevice()
{
    ZynAldrenNode* node = m_project->project()->GetAldrenNode("P");
    QVERIFY(link(node));
    QSignalSpy assigned(m_dialog.get(), &ZynDiscoveredDevices::deviceAssigned);
    m_dialog->ShowDiscoveredDevices();
    ZynCustomPushButton* free = tile(1);
    QCOMPARE(free->buttonId, QStringLiteral("upk-b"));
    QVERIFY(free->isEnabled());
    QTest::mouseClick(free, Qt::LeftButton);
    QCOMPARE(assigned.count(), 0);
    QCOMPARE(node->GetState(), int(ZynAldrenNode::Connected));
    QCOMPARE(node->GetDiscoveredDevice()->GetUpk(), QStringLiteral("upk-link"));
    QCOMPARE(node->GetHost(), QStringLiteral("127.0.0.1"));
    QVERIFY(!m_dialog->isVisible());
}

QTEST_MAIN(TestDiscoveredDevices)
#include "tst_discovereddevices.moc"
