#include "main/ZynSettingsView.h"

ZynSettingsView::ZynSettingsView(QWidget* parent)
    : QTableView(parent)
{ }
