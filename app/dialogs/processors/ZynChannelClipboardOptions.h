// The channel clipboard of the processor settings window: copy, paste or
// reset the settings of one output (or reset those of one settings tab).
// It only asks and emits; the window keeps the clipboard, fills the fields
// and sets captions and enabled states. Closing only hides it.
#pragma once

#include "dialogs/processors/ZynClipboardDialog.h"

class Ui_ZynChannelClipboardOptions;

class ZynChannelClipboardOptions : public ZynClipboardDialog
{
    Q_OBJECT
public:
    explicit ZynChannelClipboardOptions(QWidget* parent = nullptr);
    ~ZynChannelClipboardOptions() override;
    ZynChannelClipboardOptions(const ZynChannelClipboardOptions&) = delete;
    ZynChannelClipboardOptions& operator=(const ZynChannelClipboardOptions&) = delete;

    // The form; the processor settings window fills it directly.
    Ui_ZynChannelClipboardOptions* ui;

signals:
    void copyButtonClicked();
    void pasteButtonClicked();
    void resetButtonClicked();
    // The dialog is going away, whichever way.
    void recallEventFilter();

public slots:
    // Escape goes the way of the close button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_copyButton_clicked();
    void on_pasteButton_clicked();
    void on_resetPushBtn_clicked();
    void on_cancelButton_clicked();
};
