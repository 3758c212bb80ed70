// What the two clipboard dialogs of the processor settings window share: a
// fixed-size, application-modal top-level window whose title bar has only
// the title and a close button, dragged by its body, asking its questions
// through the message facade.
#pragma once

#include "panels/ZynWindowBehaviour.h"

#include <QDialog>

class ZynClipboardDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ZynClipboardDialog(QWidget* parent = nullptr);

protected:
    // Asks the question; true only for Yes.
    static bool Confirm(const QString& question);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ZynWindowDragger m_dragger;
};
