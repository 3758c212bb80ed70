/*
 * Turns each copy or paste button into one signal followed by close(). Paste asks first, because
 * it overwrites settings. The slots bear the on_<object>_<signal> names that setupUi() connects by
 * itself, so renaming a slot or a form object cuts the button off without a compile error.
 */
#include "dialogs/processors/ZynPlotClipboardOptions.h"

#include "ui_ZynPlotClipboardOptions.h"

#include <QCloseEvent>

ZynPlotClipboardOptions::ZynPlotClipboardOptions(QWidget* parent)
    : ZynClipboardDialog(parent)
    , ui(new Ui_ZynPlotClipboardOptions)
{
    ui->setupUi(this);
}

ZynPlotClipboardOptions::~ZynPlotClipboardOptions()
{
    delete ui;
}

void ZynPlotClipboardOptions::on_pasteButton_clicked()
{
    // A refused confirmation returns before the signal and leaves the dialog open for another
    // choice.
    if (!Confirm(QStringLiteral(
            "Confirm Overwrite \n\nAre you sure you want to overwrite the current Equalization settings?")))
        return;
    emit pasteButtonClicked();
    close();
}

void ZynPlotClipboardOptions::on_CopyOutputEq_clicked()
{
    emit copyOutputEqButtonClicked();
    close();
}

void ZynPlotClipboardOptions::on_CopyParEq_clicked()
{
    emit copyParEqButtonClicked();
    close();
}

void ZynPlotClipboardOptions::on_CopyHighFilter_clicked()
{
    emit copyHighFilterButtonClicked();
    close();
}

void ZynPlotClipboardOptions::on_CopyLowFilter_clicked()
{
    emit copyLowFilterButtonClicked();
    close();
}

void ZynPlotClipboardOptions::on_CopyShapingEq_clicked()
{
    emit copyShapingEqButtonClicked();
    close();
}

void ZynPlotClipboardOptions::on_CopyAllPass_clicked()
{
    emit copyAllPassEqButtonClicked();
    close();
}

void ZynPlotClipboardOptions::on_cancelButton_clicked()
{
    close();
}

void ZynPlotClipboardOptions::closeEvent(QCloseEvent* event)
{
    ZynHideOnClose(this, event);
}
