/*
 * Builds the generated form into the widget on construction and deletes the form object with it.
 */
#include "dialogs/loudspeakers/common/ZynPullBackWidget.h"

#include "ui_ZynPullBackWidget.h"

ZynPullBackWidget::ZynPullBackWidget(QWidget* parent)
    : ZynGridWidget(parent)
    , ui(new Ui_ZynPullBackWidget)
{
    ui->setupUi(this);
}

ZynPullBackWidget::~ZynPullBackWidget()
{
    delete ui;
}
