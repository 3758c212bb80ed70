#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "main/ZynHomePageForms.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"

ZynHomePage::ZynHomePage(QWidget* parent)
    : QMainWindow(parent)
    , m_forms(std::make_unique<ZynHomePageForms>())
{
    m_forms->Apply(this);
    m_inventoryModel = new ZynInventoryModel(this);
    m_visibleInventoryModel = new ZynVisibleInventoryModel(m_inventoryModel);
    m_loudspeakerInventoryModel = new ZynTypedInventoryModel(
        { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZYN_INVENTORY_COLUMN_ARRAY,
            ZYN_INVENTORY_GRADIENT_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY,
            ZYN_INVENTORY_POINT_SOURCE_ARRAY, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY,
            ZYN_INVENTORY_GROUPED_LOUDSPEAKERS },
        m_visibleInventoryModel);
    m_processorInventoryModel
        = new ZynTypedInventoryModel({ ZYN_INVENTORY_PROCESSOR }, m_visibleInventoryModel);
    m_microphoneInventoryModel = new ZynTypedInventoryModel(
        { ZYN_INVENTORY_MICROPHONE, ZYN_INVENTORY_GROUPED_MICROPHONES }, m_visibleInventoryModel);
    m_switchInventoryModel = new ZynTypedInventoryModel(
        { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZYN_INVENTORY_COLUMN_ARRAY,
            ZYN_INVENTORY_GRADIENT_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY,
            ZYN_INVENTORY_POINT_SOURCE_ARRAY, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY,
            ZYN_INVENTORY_GROUPED_LOUDSPEAKERS, ZYN_INVENTORY_MICROPHONE, ZYN_INVENTORY_GROUPED_MICROPHONES,
            ZYN_INVENTORY_PROCESSOR },
        m_visibleInventoryModel);
    // The default project is PUBLIC until the project manager provides one.
    m_forms->FinishMenus(this, 2, ZynUISettings::GetInstance()->GetShowWelcomePage());
    m_forms->FinishTables();
    m_forms->AdoptSections();
    m_forms->main.comboBoxSwitch->hide();
    m_forms->main.expressSettingsRename->hide();
    m_forms->main.updateMessage->hide();
    setWindowTitle(ZynUISettings::GetInstance()->GetDetailedVersionString());
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynHomePage::ZynHomePage End"));
}

ZynHomePage::~ZynHomePage() = default;

void ZynHomePage::ShowWelcomeOnLaunch()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynHomePage::ShowWelcomeOnLaunch"));
}

void ZynHomePage::on_LSAdvancedSettingsButton_clicked()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynHomePage::on_LSAdvancedSettingsButton_clicked"));
}

void ZynHomePage::on_processorAdvancedSettingsButton_clicked(bool checked)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Method ZynHomePage::on_processorAdvancedSettingsButton_clicked %1").arg(checked));
}
