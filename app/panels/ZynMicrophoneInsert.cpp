#include "panels/ZynMicrophoneInsert.h"

#include "common/ZynLogWriter.h"

ZynMicrophoneInsert::ZynMicrophoneInsert(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynMicrophoneInsert"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynMicrophoneInsert created (stand-in)"));
}

void ZynMicrophoneInsert::UpdateLayersList()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynMicrophoneInsert::UpdateLayersList (stand-in)"));
}
