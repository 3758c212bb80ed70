#include "measurement/ui/ZynMeasurementViewer.h"

#include "common/ZynLogWriter.h"

ZynMeasurementViewer::ZynMeasurementViewer(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynMeasurementViewer"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynMeasurementViewer created (stand-in)"));
}
