// Stand-in: the constructor and the members the main window uses, until
// the real ZynExpressSettingsTab replaces this file.
#pragma once

#include <QObject>

class Ui_ZynExpressSettings;

class ZynExpressSettingsTab : public QObject
{
    Q_OBJECT
public:
    explicit ZynExpressSettingsTab(Ui_ZynExpressSettings* form, QObject* parent = nullptr);
    // Empty the shown object list; position labels in the current unit (stand-ins: nothing).
    void ClearSelection() { }
    void UpdateUnitLabels() { }
    Ui_ZynExpressSettings* GetForm() const { return m_form; }

private:
    Ui_ZynExpressSettings* m_form = nullptr;
};
