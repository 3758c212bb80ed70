#include "main/ZynTreeWidget.h"

#include "common/ZynLogWriter.h"

ZynTreeWidget::ZynTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ZynTreeWidget"));
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("ZynTreeWidget created (stand-in)"));
}

void ZynTreeWidget::deleteSelectedLayer()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynTreeWidget::deleteSelectedLayer (stand-in)"));
}

void ZynTreeWidget::AddNewLayer()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynTreeWidget::AddNewLayer (stand-in)"));
}
