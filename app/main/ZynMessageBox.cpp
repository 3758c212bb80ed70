#include "main/ZynMessageBox.h"

#include "common/ZynLogWriter.h"

void ZynMessageBox::ShowMessage(int id, ZynMessageType type, const QString& text, const QString& title, int)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL,
        QStringLiteral("Message %1 (type %2) %3: %4").arg(id).arg(int(type)).arg(title, text));
}
