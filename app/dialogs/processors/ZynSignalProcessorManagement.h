// The Signal Processor Management window: one row per networked (Aldren)
// processor of the active project with its link state and assigned device;
// the user assigns discovered devices, chooses push or pull and connects or
// disconnects one processor or all of them. It creates the device node of
// every listed processor that has none. Closing only hides it.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

class Ui_ZynSignalProcessorManagement;
class ZynAldrenNode;
class ZynCustomPushButton;
class ZynDeviceConfigurationSettings;
class ZynDiscoveredDevices;

class ZynSignalProcessorManagement : public QWidget
{
    Q_OBJECT
public:
    explicit ZynSignalProcessorManagement(QWidget* parent = nullptr);
    ~ZynSignalProcessorManagement() override;

    // Rebuilds the table from the active project and its nodes.
    void UpdateProcessorTable();

    // Built on first use; null before.
    ZynDiscoveredDevices* GetDiscoveredDevicesDialog() const { return discoveredDevicesDialog.get(); }
    QWidget* GetConnectPopup() const { return connectPopup; }
    QWidget* GetDisconnectPopup() const { return disconnectPopup; }
    QString GetCurrentProcessorName() const { return currentProcessorName; }

    // The form; tests read the table and press the buttons through it.
    Ui_ZynSignalProcessorManagement* ui;

signals:
    void addProcessor();
    void updateAldrenNodeInProcessorSettings();

public slots:
    void deviceAssignedUpdate(const QString& processor);
    void onDiscoverDeviceButtonClicked();
    void onConnectStatusButtonClicked();
    void onPushSettingsButtonClicked();
    void onPullSettingsButtonClicked();
    void onConnectButtonClicked();
    void onDisConnectButtonClicked();

private slots:
    void on_addProcessorButton_clicked();
    void on_doneButton_clicked();
    void on_connectAllButton_clicked();
    void on_disconnectAllButton_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // `center`: global position of the centre of the pressed status button.
    void ShowConnectPopup(const QPoint& center);
    void ShowDisconnectPopup(const QPoint& center);
    ZynAldrenNode* CreateNode(ZynDeviceConfigurationSettings* processor);
    ZynCustomPushButton* MakeStatusButton(const QString& processor, const ZynAldrenNode& node) const;
    ZynAldrenNode* CurrentNode() const;
    // Connects an idle node; true when the link is up and the first push or
    // subscription went out.
    static bool Connect(ZynAldrenNode* node);

    bool closing = false;
    int rowHeight = 0;
    const int buttonHeightMargin = 5;
    int processorColumnWidth = 0;
    int statusColumnWidth = 0;
    int deviceColumnWidth = 0;
    const int buttonWidthMargin = 2;
    int halfWidth = 0;
    const int processorColumn = 0;
    const int deviceColumn = 2;
    const int statusColumn = 1;
    const int deviceWidthMargin = 8;
    std::unique_ptr<ZynDiscoveredDevices> discoveredDevicesDialog; // parentless
    QString currentProcessorName;
    QWidget* connectPopup = nullptr; // child
    QWidget* disconnectPopup = nullptr; // child
};
