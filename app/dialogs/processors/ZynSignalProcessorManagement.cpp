/*
 * Rebuilds a three-column table from the active project and turns its button presses into calls on
 * the device nodes. Device and status buttons carry the processor's name in buttonId; a status
 * press stores that name in currentProcessorName, and the pop-up slots look the node up again
 * through CurrentNode instead of keeping a pointer. Connecting, disconnecting, assigning a device
 * and two of the node signals lead back to UpdateProcessorTable, which drops the cells and reads
 * everything anew, so a change belongs in the node or project, not in a cell widget.
 */
#include "dialogs/processors/ZynSignalProcessorManagement.h"

#include "common/ZynConstants.h"
#include "common/ZynMessageHandler.h"
#include "dialogs/processors/ZynDeviceTiles.h"
#include "dialogs/processors/ZynDiscoveredDevices.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "panels/ZynCustomPushButton.h"
#include "panels/ZynWindowBehaviour.h"
#include "processors/ZynAldrenNode.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynProcessorTypes.h"
#include "ui_ZynSignalProcessorManagement.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kLostConnection = QStringLiteral(
    "One or more Aldren Processors has lost connection with Tarvek 3D. Please re-establish connections "
    "from the Signal Processor Management window");
const QString kLightText = QStringLiteral("#DFDFDF");
const QString kBlueText = QStringLiteral("#5A85D7");
const QString kGreenText = QStringLiteral("#00CA88");

ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

ZynCustomPushButton::TextLine centredLine(const QString& text, int pixelSize, const QString& colour)
{
    return { text, pixelSize, colour, int(Qt::AlignCenter) };
}

// Gives an empty key when the slot was called directly or by another kind of widget, because
// qobject_cast returns null in both cases.
QString senderKey(QObject* sender)
{
    const auto* button = qobject_cast<ZynCustomPushButton*>(sender);
    return button ? button->buttonId : QString();
}

// The result is a window of its own that closes on a click outside it, yet the parent still owns
// it. Callers add their buttons to its layout, whose margins are zeroed so that only the widget's
// own 10 pixels count: a 200 by 200 pop-up leaves 180 by 180 for its buttons.
QWidget* makePopup(QWidget* parent, const QSize& size)
{
    auto* popup = new QWidget(parent, Qt::Popup);
    popup->setProperty("WidgetType", QStringLiteral("ConnectionWidget"));
    popup->setFixedSize(size);
    popup->setContentsMargins(10, 10, 10, 10);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    return popup;
}

} // namespace

ZynSignalProcessorManagement::ZynSignalProcessorManagement(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_ZynSignalProcessorManagement)
{
    ui->setupUi(this);
    // Qt::Window keeps this a separate window even when it has a parent.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setProperty("WidgetType", QStringLiteral("SignalProcessorManagement"));
    ui->doneButton->setFocus();
}

ZynSignalProcessorManagement::~ZynSignalProcessorManagement()
{
    delete ui;
}

// The node is returned without an owner: the caller must hand it to the project or delete it. The
// signals are connected before the configuration is set, so whatever the node emits from then on
// reaches the window.
ZynAldrenNode* ZynSignalProcessorManagement::CreateNode(ZynDeviceConfigurationSettings* processor)
{
    auto* node = new ZynAldrenNode();
    connect(node, &ZynAldrenNode::disconnected, this, &ZynSignalProcessorManagement::UpdateProcessorTable);
    connect(
        node, &ZynAldrenNode::transferComplete, this, &ZynSignalProcessorManagement::UpdateProcessorTable);
    // Passing this as the context ends the connection when the window is destroyed, although the
    // lambda captures nothing.
    connect(node, &ZynAldrenNode::connectionLost, this, [] {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, kLostConnection, QString(), -1);
    });
    node->SetDeviceConfiguration(processor);
    return node;
}

// Text and colour tell the link state, the arrow tells the direction: right for push, left for
// pull. The size comes from rowHeight and statusColumnWidth, so UpdateProcessorTable must have
// computed them first; it also connects the clicked signal.
ZynCustomPushButton* ZynSignalProcessorManagement::MakeStatusButton(
    const QString& processor, const ZynAldrenNode& node) const
{
    auto* button
        = new ZynCustomPushButton(rowHeight - buttonHeightMargin, statusColumnWidth - buttonWidthMargin);
    button->setProperty("ButtonType", QStringLiteral("deviceStatusButton"));
    button->buttonId = processor;
    const bool connected = node.IsConnected();
    const bool push = node.GetPushOnConnect();
    if (connected) {
        button->textLines = { centredLine(QStringLiteral("Device Connected"), 9, kGreenText) };
        button->imagePath = push ? kArrowRightConnectedImage : kArrowLeftConnectedImage;
    } else {
        button->textLines = { centredLine(QStringLiteral("Connect Device"), 9, kBlueText) };
        button->imagePath = push ? kArrowRightDisconnectedImage : kArrowLeftDisconnectedImage;
    }
    // A push the link cut off: the device holds part of the settings.
    if (node.GetDeviceConfiguration() && node.GetDeviceConfiguration()->IsDevicePartial())
        button->textLines.append(centredLine(QStringLiteral("Partial push"), 9, QStringLiteral("#FF0000")));
    button->imagePlacement = 2;
    return button;
}

void ZynSignalProcessorManagement::UpdateProcessorTable()
{
    QTableWidget* table = ui->processorTable;
    table->clearContents();
    table->setRowCount(0);
    table->setColumnCount(0);
    // The table is emptied before this test, so without an active project it stays blank and shows
    // no rows of an earlier one.
    ZynProject* project = activeProject();
    if (!project)
        return;

    // Sizes follow the table's current size on each rebuild. A table 1000 wide and 400 high gives
    // rows of 80, a halfWidth of 500 and columns of 300, 200 and 500.
    rowHeight = table->height() / 5;
    halfWidth = table->width() / 2;
    processorColumnWidth = int(halfWidth * 0.6);
    statusColumnWidth = int(halfWidth * 0.4);
    deviceColumnWidth = halfWidth;
    table->setColumnCount(3);
    table->setColumnWidth(processorColumn, processorColumnWidth);
    table->setColumnWidth(statusColumn, statusColumnWidth);
    table->setColumnWidth(deviceColumn, deviceColumnWidth);

    const int buttonHeight = rowHeight - buttonHeightMargin;
    // Width of the button shown when no device is assigned: the status and device columns together
    // less the margins, in the example above 200 + 500 - 2 - 8 = 690.
    const int selectWidth = int(0.4 * halfWidth + deviceColumnWidth - buttonWidthMargin - deviceWidthMargin);
    // Counts listed processors only, so those skipped below leave no empty row.
    int row = 0;
    for (const QString& name : project->GetSignalProcessorNames(false)) {
        ZynDeviceConfigurationSettings* processor = project->GetSignalProcessor(name);
        if (!processor || !ZynProcessorTypes::HasDeviceLink(processor->GetDeviceType()))
            continue;
        table->insertRow(row);
        table->setRowHeight(row, rowHeight);
        auto* processorButton
            = new ZynCustomPushButton(buttonHeight, processorColumnWidth - buttonWidthMargin);
        processorButton->setProperty("ButtonType", QStringLiteral("insertProcessorButton"));
        ZynDeviceTiles::SetTwoLines(processorButton, name, processor->GetDeviceType());
        table->setCellWidget(row, processorColumn, processorButton);

        ZynAldrenNode* node = project->GetAldrenNode(name);
        // A processor without a node gets one here. If the project refuses it, the node is still
        // ours and is deleted, and the row is drawn like one without a device.
        if (!node) {
            node = CreateNode(processor);
            if (!project->AddAldrenNode(name, node)) {
                delete node;
                node = nullptr;
            }
        }
        // The device decides the row's layout: with one, the status button and the device button
        // fill a cell each; without one, the wide select button goes into the status column and
        // there is nothing to connect.
        const ZynDiscoveredDevice* device = node ? node->GetDiscoveredDevice() : nullptr;
        ZynCustomPushButton* deviceButton = nullptr;
        if (device) {
            deviceButton = new ZynCustomPushButton(
                buttonHeight, deviceColumnWidth - deviceWidthMargin - buttonWidthMargin);
            deviceButton->setProperty("ButtonType", QStringLiteral("discoverDeviceButton"));
            ZynDeviceTiles::SetDeviceLines(deviceButton, *device);
        } else {
            deviceButton = new ZynCustomPushButton(buttonHeight, selectWidth);
            deviceButton->setProperty("ButtonType", QStringLiteral("selectDiscoverDeviceButton"));
            deviceButton->textLines
                = { centredLine(QStringLiteral("Select discovered device"), 14, kBlueText) };
        }
        deviceButton->buttonId = name;
        // The buttons are new on each rebuild, so connecting here cannot pile up duplicate
        // connections.
        connect(deviceButton, &QPushButton::clicked, this,
            &ZynSignalProcessorManagement::onDiscoverDeviceButtonClicked);
        if (device) {
            ZynCustomPushButton* status = MakeStatusButton(name, *node);
            connect(status, &QPushButton::clicked, this,
                &ZynSignalProcessorManagement::onConnectStatusButtonClicked);
            table->setCellWidget(row, statusColumn, status);
            table->setCellWidget(row, deviceColumn, deviceButton);
        } else {
            table->setCellWidget(row, statusColumn, deviceButton);
        }
        ++row;
    }
}

// Looks the name up on each call, because the active project or its nodes may have changed since
// the pop-up opened. Callers must test for null.
ZynAldrenNode* ZynSignalProcessorManagement::CurrentNode() const
{
    ZynProject* project = activeProject();
    return project ? project->GetAldrenNode(currentProcessorName) : nullptr;
}

void ZynSignalProcessorManagement::onConnectStatusButtonClicked()
{
    auto* button = qobject_cast<QWidget*>(sender());
    const QString key = senderKey(sender());
    ZynProject* project = activeProject();
    const ZynAldrenNode* node = project ? project->GetAldrenNode(key) : nullptr;
    if (!node)
        return;
    const QPoint center = button->mapToGlobal(button->rect().center());
    // Must be set before the pop-up is built, since ShowConnectPopup reads CurrentNode to preset
    // the direction.
    currentProcessorName = key;
    // Any state other than Idle offers Disconnect, not just Connected.
    if (node->GetState() == ZynAldrenNode::Idle)
        ShowConnectPopup(center);
    else
        ShowDisconnectPopup(center);
}

void ZynSignalProcessorManagement::ShowConnectPopup(const QPoint& center)
{
    // The last pop-up may only be hidden, so it is deleted before the pointer is replaced. On
    // first use the pointer is null and delete does nothing.
    delete connectPopup;
    connectPopup = makePopup(this, QSize(200, 200));
    // Adds to connectPopup's layout, so it can run only after the pop-up above exists. The two
    // choices of 62 and the Connect button of 36 take 160 of the 180 pixels of height, leaving 20
    // for spacing.
    auto makeChoice = [this](const QString& text, const QString& image) {
        auto* button = new ZynCustomPushButton(62, 180);
        button->setProperty("ButtonType", QStringLiteral("initialSettingsButton"));
        button->setCheckable(true);
        button->imagePath = image;
        button->imagePlacement = 2;
        button->textLines = { centredLine(text, 9, kLightText) };
        connectPopup->layout()->addWidget(button);
        return button;
    };
    ZynCustomPushButton* push
        = makeChoice(QStringLiteral("Push settings to device"), kArrowRightDisconnectedImage);
    ZynCustomPushButton* pull
        = makeChoice(QStringLiteral("Pull settings from device"), kArrowLeftDisconnectedImage);
    push->setObjectName(QStringLiteral("pushSettingsButton"));
    pull->setObjectName(QStringLiteral("pullSettingsButton"));
    connect(push, &QPushButton::clicked, this, &ZynSignalProcessorManagement::onPushSettingsButtonClicked);
    connect(pull, &QPushButton::clicked, this, &ZynSignalProcessorManagement::onPullSettingsButtonClicked);

    auto* connectButton = new ZynCustomPushButton(36, 180);
    connectButton->setObjectName(QStringLiteral("connectProcessorButton"));
    connectButton->setContentsMargins(0, 0, 0, 0);
    connectButton->setProperty("ButtonType", QStringLiteral("connectProcessorButton"));
    connectButton->textLines = { centredLine(QStringLiteral("Connect"), 14, kGreenText) };
    connect(
        connectButton, &QPushButton::clicked, this, &ZynSignalProcessorManagement::onConnectButtonClicked);
    connectPopup->layout()->addWidget(connectButton);

    // Makes push and pull exclude each other; the group is a child of the pop-up and goes with it.
    auto* group = new QButtonGroup(connectPopup);
    group->setExclusive(true);
    group->addButton(push);
    group->addButton(pull);
    // Shows the direction the node already holds. The blocker silences toggled, and the push and
    // pull slots hang on clicked, which setChecked does not emit, so nothing is written back to
    // the node.
    if (const ZynAldrenNode* node = CurrentNode()) {
        ZynCustomPushButton* chosen = node->GetPushOnConnect() ? push : pull;
        const QSignalBlocker blocker(chosen);
        chosen->setChecked(true);
    }
    connectPopup->show();
    // Half the width of 200 is 100, so the pop-up sits centred under the given point: a centre of
    // (500, 300) puts its corner at (400, 305).
    connectPopup->move(center + QPoint(-100, 5));
}

void ZynSignalProcessorManagement::ShowDisconnectPopup(const QPoint& center)
{
    delete disconnectPopup;
    disconnectPopup = makePopup(this, QSize(150, 50));
    auto* button = new ZynCustomPushButton(30, 130);
    button->setObjectName(QStringLiteral("disConnectProcessorButton"));
    button->setContentsMargins(0, 0, 0, 0);
    button->setProperty("ButtonType", QStringLiteral("disConnectProcessorButton"));
    button->textLines = { centredLine(QStringLiteral("Disconnect"), 14, QStringLiteral("#FF0000")) };
    connect(button, &QPushButton::clicked, this, &ZynSignalProcessorManagement::onDisConnectButtonClicked);
    disconnectPopup->layout()->addWidget(button);
    disconnectPopup->show();
    // Same placing for a width of 150: a centre of (500, 300) gives (425, 305).
    disconnectPopup->move(center + QPoint(-75, 5));
}

// The choice goes to the node at once and stays even if the pop-up is dismissed without
// connecting. The arrow in the table follows at the next rebuild.
void ZynSignalProcessorManagement::onPushSettingsButtonClicked()
{
    if (ZynAldrenNode* node = CurrentNode())
        node->SetPushOnConnect(true);
}

void ZynSignalProcessorManagement::onPullSettingsButtonClicked()
{
    if (ZynAldrenNode* node = CurrentNode())
        node->SetPushOnConnect(false);
}

// Success is read from IsConnected straight after the call, so the link has to be up by the time
// ConnectToDevice returns. OnConnected is called only then.
bool ZynSignalProcessorManagement::Connect(ZynAldrenNode* node)
{
    node->ConnectToDevice();
    if (!node->IsConnected())
        return false;
    node->OnConnected();
    return true;
}

void ZynSignalProcessorManagement::onConnectButtonClicked()
{
    ZynAldrenNode* node = CurrentNode();
    // The node may have left Idle while the pop-up was open, so the state is tested again.
    if (!node || node->GetState() != ZynAldrenNode::Idle)
        return;
    // A refused connection keeps the pop-up open for another try.
    if (!Connect(node))
        return;
    // Hidden rather than deleted, because this slot runs inside the clicked signal of a button
    // that belongs to the pop-up.
    if (connectPopup)
        connectPopup->hide();
    UpdateProcessorTable();
}

void ZynSignalProcessorManagement::onDisConnectButtonClicked()
{
    ZynAldrenNode* node = CurrentNode();
    if (!node)
        return;
    node->DisconnectFromDevice();
    if (disconnectPopup)
        disconnectPopup->hide();
    UpdateProcessorTable();
}

// Nodes that are not idle are left alone, and one that fails to connect does not stop the rest;
// the rebuilt rows show which links are up.
void ZynSignalProcessorManagement::on_connectAllButton_clicked()
{
    if (ZynProject* project = activeProject()) {
        for (ZynAldrenNode* node : project->GetAldrenNodes())
            if (node && node->GetState() == ZynAldrenNode::Idle)
                Connect(node);
    }
    UpdateProcessorTable();
}

// Touches only nodes in the Connected state, whereas the single Disconnect button acts on its node
// in any state.
void ZynSignalProcessorManagement::on_disconnectAllButton_clicked()
{
    if (ZynProject* project = activeProject()) {
        for (ZynAldrenNode* node : project->GetAldrenNodes())
            if (node && node->GetState() == ZynAldrenNode::Connected)
                node->DisconnectFromDevice();
    }
    UpdateProcessorTable();
}

void ZynSignalProcessorManagement::onDiscoverDeviceButtonClicked()
{
    if (!sender())
        return;
    const QString key = senderKey(sender());
    // One dialog serves all rows. It is built and connected once, then pointed at the pressed
    // row's processor before it is shown.
    if (!discoveredDevicesDialog) {
        discoveredDevicesDialog = std::make_unique<ZynDiscoveredDevices>();
        connect(discoveredDevicesDialog.get(), &ZynDiscoveredDevices::deviceAssigned, this,
            &ZynSignalProcessorManagement::deviceAssignedUpdate);
    }
    discoveredDevicesDialog->SetProcessorName(key);
    discoveredDevicesDialog->ShowDiscoveredDevices();
    ui->doneButton->setFocus();
}

// The whole table is rebuilt, so the name is not needed. The signal goes out afterwards, when the
// rebuild has already dealt with missing nodes.
void ZynSignalProcessorManagement::deviceAssignedUpdate(const QString& processor)
{
    Q_UNUSED(processor)
    UpdateProcessorTable();
    emit updateAldrenNodeInProcessorSettings();
}

void ZynSignalProcessorManagement::on_addProcessorButton_clicked()
{
    emit addProcessor();
    ui->doneButton->setFocus();
}

void ZynSignalProcessorManagement::on_doneButton_clicked()
{
    closing = true;
    close();
}

// Return and the keypad's Enter act like Done, but only while a project is active. The base
// handler is not called, so other keys end here.
void ZynSignalProcessorManagement::keyPressEvent(QKeyEvent* event)
{
    if (!activeProject())
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        closing = true;
        close();
    }
}

// The flag keeps close() from recursing. Done and Enter set it beforehand, so the block is
// skipped; a close from the title bar arrives with it false, sets it and calls close() once more,
// and a nested event would find it true. It ends false either way, ready for the next showing.
void ZynSignalProcessorManagement::closeEvent(QCloseEvent* event)
{
    ZynHideOnClose(this, event);
    if (!closing) {
        closing = true;
        close();
    }
    closing = false;
}
