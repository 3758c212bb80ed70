#include "main/ZynNotesWidget.h"

ZynNotesWidget::ZynNotesWidget(QWidget* parent)
    : QWidget(parent)
{ }
