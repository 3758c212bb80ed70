/*
 * Turns the buttons of the channel clipboard window into signals and does no copying, pasting or
 * resetting itself. Paste and reset ask first, and a refusal leaves the window open with nothing
 * emitted. Each accepted action emits its signal before closing, so receivers run while the window
 * is still open.
 */
#include "dialogs/processors/ZynChannelClipboardOptions.h"

#include "ui_ZynChannelClipboardOptions.h"

#include <QCloseEvent>
#include <QSignalBlocker>

ZynChannelClipboardOptions::ZynChannelClipboardOptions(QWidget* parent)
    : ZynClipboardDialog(parent)
    , ui(new Ui_ZynChannelClipboardOptions)
{
    ui->setupUi(this);
    for (QWidget* field : { ui->SigProcLabel, ui->ChannelLabel, ui->OutputChannelLabel, ui->SettingLabel })
        field->setEnabled(false);
}

ZynChannelClipboardOptions::~ZynChannelClipboardOptions()
{
    delete ui;
}

void ZynChannelClipboardOptions::on_copyButton_clicked()
{
    emit copyButtonClicked();
    close();
}

void ZynChannelClipboardOptions::on_pasteButton_clicked()
{
    if (!Confirm(QStringLiteral(
            "Confirm Overwrite \n\nAre you sure you want to overwrite the current Channel settings?")))
        return;
    emit pasteButtonClicked();
    close();
}

void ZynChannelClipboardOptions::on_resetPushBtn_clicked()
{
    if (!Confirm(QStringLiteral("Confirm Reset \n\nAre you sure you want to reset the current ")
            + ui->SettingLabel->text() + QStringLiteral(" settings?")))
        return;
    emit resetButtonClicked();
    close();
}

void ZynChannelClipboardOptions::on_cancelButton_clicked()
{
    emit recallEventFilter();
    close();
}

void ZynChannelClipboardOptions::reject()
{
    // Escape ends up here; a plain QDialog reject would hide the window without a close event, and
    // closeEvent's signal would not be sent.
    close();
}

void ZynChannelClipboardOptions::closeEvent(QCloseEvent* event)
{
    emit recallEventFilter();
    // Placed after the emit, because from here on this dialog's signals are blocked until the
    // function returns.
    const QSignalBlocker blocker(this);
    ZynHideOnClose(this, event);
}
