#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"

#include <QLabel>

ZynHomePage::ZynHomePage(QWidget* parent)
    : QMainWindow(parent)
{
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
    setObjectName(QStringLiteral("ZynHomePage"));
    setWindowTitle(QStringLiteral("Tarvek 3D"));
    auto* placeholder = new QLabel(QStringLiteral("Tarvek 3D"), this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynHomePage::ZynHomePage End"));
}

ZynHomePage::~ZynHomePage() = default;
