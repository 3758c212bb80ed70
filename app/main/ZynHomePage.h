// The main window of Tarvek 3D.
#pragma once

#include <QMainWindow>

#include <memory>

class ZynHomePageForms;
class ZynInventoryModel;
class ZynTypedInventoryModel;
class ZynVisibleInventoryModel;

class ZynHomePage : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynHomePage(QWidget* parent = nullptr);
    ~ZynHomePage() override;

    // The inventory chain: every item of the active project, the visible
    // ones, and the typed filters over those for the loudspeaker, processor
    // and microphone tables and the express-settings switch (every kind but
    // geometry). Each filter is a Qt child of its source.
    ZynInventoryModel* GetInventoryModel() const { return m_inventoryModel; }
    ZynVisibleInventoryModel* GetVisibleInventoryModel() const { return m_visibleInventoryModel; }
    ZynTypedInventoryModel* GetLoudspeakerInventoryModel() const { return m_loudspeakerInventoryModel; }
    ZynTypedInventoryModel* GetProcessorInventoryModel() const { return m_processorInventoryModel; }
    ZynTypedInventoryModel* GetMicrophoneInventoryModel() const { return m_microphoneInventoryModel; }
    ZynTypedInventoryModel* GetSwitchInventoryModel() const { return m_switchInventoryModel; }

    // The designer forms applied to the window (express settings, side bar,
    // main form), by whose members the widgets and actions are reached.
    ZynHomePageForms& Forms() const { return *m_forms; }

    // Offers the welcome page at start-up.
    void ShowWelcomeOnLaunch();

public slots:
    // Connected by name by the express-settings form.
    void on_LSAdvancedSettingsButton_clicked();
    void on_processorAdvancedSettingsButton_clicked(bool checked);

private:
    std::unique_ptr<ZynHomePageForms> m_forms;
    ZynInventoryModel* m_inventoryModel = nullptr;
    ZynVisibleInventoryModel* m_visibleInventoryModel = nullptr;
    ZynTypedInventoryModel* m_loudspeakerInventoryModel = nullptr;
    ZynTypedInventoryModel* m_processorInventoryModel = nullptr;
    ZynTypedInventoryModel* m_microphoneInventoryModel = nullptr;
    ZynTypedInventoryModel* m_switchInventoryModel = nullptr;
};
