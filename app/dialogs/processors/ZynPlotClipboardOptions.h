// The equalisation clipboard of the processor settings window: copy one
// section of an output's equalisation or paste the copied one. It only asks
// and emits; the window keeps the clipboard, fills the labels and sets
// captions and enabled states. Closing only hides it.
#pragma once

#include "dialogs/processors/ZynClipboardDialog.h"

class Ui_ZynPlotClipboardOptions;

class ZynPlotClipboardOptions : public ZynClipboardDialog
{
    Q_OBJECT
public:
    explicit ZynPlotClipboardOptions(QWidget* parent = nullptr);
    ~ZynPlotClipboardOptions() override;
    ZynPlotClipboardOptions(const ZynPlotClipboardOptions&) = delete;
    ZynPlotClipboardOptions& operator=(const ZynPlotClipboardOptions&) = delete;

    // The form; the processor settings window fills it directly.
    Ui_ZynPlotClipboardOptions* ui;

signals:
    void pasteButtonClicked();
    void copyOutputEqButtonClicked();
    void copyParEqButtonClicked();
    void copyHighFilterButtonClicked();
    void copyLowFilterButtonClicked();
    void copyShapingEqButtonClicked();
    void copyAllPassEqButtonClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_pasteButton_clicked();
    void on_CopyOutputEq_clicked();
    void on_CopyParEq_clicked();
    void on_CopyHighFilter_clicked();
    void on_CopyLowFilter_clicked();
    void on_CopyShapingEq_clicked();
    void on_CopyAllPass_clicked();
    void on_cancelButton_clicked();
};
