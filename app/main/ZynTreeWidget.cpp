#include "main/ZynTreeWidget.h"

#include "common/ZynLogWriter.h"

ZynTreeWidget::ZynTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
}

void ZynTreeWidget::deleteSelectedLayer()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynTreeWidget::deleteSelectedLayer"));
}

void ZynTreeWidget::AddNewLayer()
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynTreeWidget::AddNewLayer"));
}
