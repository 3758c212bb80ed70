#include "main/ZynRotateWidget.h"

ZynRotateWidget::ZynRotateWidget(QWidget* parent)
    : QWidget(parent)
{ }

void ZynRotateWidget::ResetPanel() { }
