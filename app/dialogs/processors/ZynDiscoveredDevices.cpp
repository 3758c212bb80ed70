#include "dialogs/processors/ZynDiscoveredDevices.h"

#include "common/ZynConstants.h"
#include "common/ZynMessageHandler.h"
#include "dialogs/processors/ZynDeviceTiles.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "panels/ZynCustomPushButton.h"
#include "panels/ZynWindowBehaviour.h"
#include "processors/ZynAldrenNode.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/network/ZynFindAldrenDevices.h"
#include "ui_ZynDiscoveredDevices.h"

#include <QCloseEvent>

namespace {

ZynDiscoveredDevices::DeviceSource& deviceSource()
{
    static ZynDiscoveredDevices::DeviceSource source;
    return source;
}

ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// The state of the first node (by processor name) that holds the device;
// 1 (no device) when none does.
int usageState(const ZynDiscoveredDevice& device)
{
    ZynProject* project = activeProject();
    if (!project)
        return ZynAldrenNode::NoDevice;
    const QMap<QString, ZynAldrenNode*> nodes = project->GetAldrenNodes();
    for (const ZynAldrenNode* node : nodes) {
        const ZynDiscoveredDevice* held = node ? node->GetDiscoveredDevice() : nullptr;
        if (held && held->GetUpk() == device.GetUpk())
            return node->GetState();
    }
    return ZynAldrenNode::NoDevice;
}

QString usageImage(int state)
{
    if (state == ZynAldrenNode::Idle)
        return kAssignedImage;
    if (state == ZynAldrenNode::Connected)
        return kConnectedImage;
    return kNotAssignedImage;
}

} // namespace

ZynDiscoveredDevices::ZynDiscoveredDevices(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_ZynDiscoveredDevices)
    , finder(std::make_unique<ZynFindAldrenDevices>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setProperty("WidgetType", QStringLiteral("DiscoveredDevices"));
}

ZynDiscoveredDevices::~ZynDiscoveredDevices()
{
    delete ui;
}

void ZynDiscoveredDevices::SetDeviceSourceForTesting(DeviceSource source)
{
    deviceSource() = std::move(source);
}

QMap<QString, ZynDiscoveredDevice*> ZynDiscoveredDevices::SearchDevices()
{
    if (deviceSource())
        return deviceSource()();
    finder->DiscoverDevices();
    return finder->GetDiscoveredDevices();
}

QMap<QString, ZynDiscoveredDevice*> ZynDiscoveredDevices::CurrentDevices() const
{
    if (deviceSource())
        return deviceSource()();
    return finder->GetDiscoveredDevices();
}

bool ZynDiscoveredDevices::IsCompatible(const ZynDiscoveredDevice& device) const
{
    if (processorName.isEmpty())
        return false;
    ZynProject* project = activeProject();
    const ZynDeviceConfigurationSettings* processor
        = project ? project->GetSignalProcessor(processorName) : nullptr;
    return processor && processor->GetDeviceType() == device.GetModel();
}

void ZynDiscoveredDevices::ShowDiscoveredDevices()
{
    const QMap<QString, ZynDiscoveredDevice*> devices = SearchDevices();
    if (devices.isEmpty()) {
        ZynMessageHandler::instance()->ShowMessage(
            ZYN_MESSAGE_ERROR, QStringLiteral("No devices found"), QString(), -1);
        return;
    }

    show();
    QTableWidget* table = ui->discoveredDevicesTable;
    table->clearContents();
    table->setRowCount(0);
    table->setColumnCount(0);
    rowHeight = table->height() / 5;
    listWidth = table->width();
    table->setColumnCount(1);
    table->setColumnWidth(0, listWidth);

    int row = 0;
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        const ZynDiscoveredDevice* device = it.value();
        if (!device)
            continue;
        table->insertRow(row);
        auto* button = new ZynCustomPushButton(rowHeight - buttonHeightMargin, listWidth - buttonWidthMargin);
        button->buttonId = it.key();
        const bool compatible = IsCompatible(*device);
        const int usage = usageState(*device);
        button->imagePath = usageImage(usage);
        button->imagePlacement = 4;
        ZynDeviceTiles::SetDeviceLines(button, *device);
        button->setProperty("ButtonType",
            compatible ? QStringLiteral("discoverdDeviceButton")
                       : QStringLiteral("inCompatibleDiscoverdButton"));
        button->setEnabled(compatible && usage != ZynAldrenNode::Idle && usage != ZynAldrenNode::Connected);
        connect(button, &QPushButton::clicked, this, &ZynDiscoveredDevices::onDiscoveredDeviceButtonClicked);
        table->setCellWidget(row, 0, button);
        table->setRowHeight(row, rowHeight);
        ++row;
    }
}

void ZynDiscoveredDevices::onDiscoveredDeviceButtonClicked()
{
    const auto* button = qobject_cast<ZynCustomPushButton*>(sender());
    const QString key = button ? button->buttonId : QString();
    if (!key.isEmpty()) {
        const ZynDiscoveredDevice* device = CurrentDevices().value(key, nullptr);
        ZynProject* project = activeProject();
        ZynAldrenNode* node
            = project && !processorName.isEmpty() ? project->GetAldrenNode(processorName) : nullptr;
        // A node with a live link keeps its device: settings would still go
        // to the old one while the row offered a new connection.
        if (device && node && node->SetDevice(device))
            emit deviceAssigned(processorName);
    }
    closing = true;
    close();
}

void ZynDiscoveredDevices::on_closeButton_clicked()
{
    closing = true;
    close();
}

void ZynDiscoveredDevices::closeEvent(QCloseEvent* event)
{
    ZynHideOnClose(this, event);
    if (!closing) {
        closing = true;
        close();
    }
    closing = false;
}
