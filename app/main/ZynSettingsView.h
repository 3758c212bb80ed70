// Table view of the settings tables (express settings, element tables).
// Stand-in until the settings view proper.
#pragma once

#include <QTableView>

class ZynSettingsView : public QTableView
{
    Q_OBJECT
public:
    explicit ZynSettingsView(QWidget* parent = nullptr);
};
