#include "dialogs/processors/plot/ZynPlot.h"

ZynPlot::ZynPlot(QWidget* parent)
    : QWidget(parent)
{ }
