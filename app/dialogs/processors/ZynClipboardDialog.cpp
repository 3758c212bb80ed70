#include "dialogs/processors/ZynClipboardDialog.h"

#include "common/ZynMessageHandler.h"

ZynClipboardDialog::ZynClipboardDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
}

bool ZynClipboardDialog::Confirm(const QString& question)
{
    ZynMessageHandler* messages = ZynMessageHandler::instance();
    messages->ShowMessage(ZYN_MESSAGE_QUESTION, question, QString(), -1);
    return messages->GetReply() == ZYN_RESPONSE_YES;
}

void ZynClipboardDialog::mousePressEvent(QMouseEvent* event)
{
    m_dragger.MousePress(event);
}

void ZynClipboardDialog::mouseMoveEvent(QMouseEvent* event)
{
    m_dragger.MouseMove(this, event);
}

void ZynClipboardDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragger.MouseRelease(event);
}
