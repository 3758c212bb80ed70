// The Discovered Devices window: searches the local network for processors,
// lists each device found as a tile that tells whether it suits the chosen
// processor and whether a node already holds it, and gives the clicked
// device to the processor's node. Closing only hides it.
#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class Ui_ZynDiscoveredDevices;
class ZynDiscoveredDevice;
class ZynFindAldrenDevices;

class ZynDiscoveredDevices : public QWidget
{
    Q_OBJECT
public:
    // The devices of one search, by upk; the records stay with their owner.
    using DeviceSource = std::function<QMap<QString, ZynDiscoveredDevice*>()>;

    explicit ZynDiscoveredDevices(QWidget* parent = nullptr);
    ~ZynDiscoveredDevices() override;

    void SetProcessorName(const QString& name) { processorName = name; }
    QString GetProcessorName() const { return processorName; }
    // One search (it blocks for about two seconds), then the list; nothing
    // found: an error, and the window keeps its previous list.
    void ShowDiscoveredDevices();

    // Test seam: replaces the search and the device map by `source` (reset
    // with an empty function).
    static void SetDeviceSourceForTesting(DeviceSource source);

    // The form; tests read the table through it.
    Ui_ZynDiscoveredDevices* ui;

signals:
    void deviceAssigned(QString processor);

private slots:
    void on_closeButton_clicked();
    void onDiscoveredDeviceButtonClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMap<QString, ZynDiscoveredDevice*> SearchDevices();
    QMap<QString, ZynDiscoveredDevice*> CurrentDevices() const;
    bool IsCompatible(const ZynDiscoveredDevice& device) const;

    bool closing = false;
    int rowHeight = 0;
    int listWidth = 0;
    const int buttonHeightMargin = 5;
    const int buttonWidthMargin = 8;
    QString processorName;
    std::unique_ptr<ZynFindAldrenDevices> finder;
};
