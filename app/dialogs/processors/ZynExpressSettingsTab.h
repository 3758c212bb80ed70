// Stand-in: the constructor and the members the main window uses, until
// the real ZynExpressSettingsTab replaces this file.
#pragma once

#include <QList>
#include <QObject>

class Ui_ZynExpressSettings;
class ZynSystemObject;

class ZynExpressSettingsTab : public QObject
{
    Q_OBJECT
public:
    explicit ZynExpressSettingsTab(Ui_ZynExpressSettings* form, QObject* parent = nullptr);
    void SetMultipleLoudspeakers(const QList<ZynSystemObject*>& systems) { Q_UNUSED(systems) }
    void ClearSelection() { }
    Ui_ZynExpressSettings* GetForm() const { return m_form; }

private:
    Ui_ZynExpressSettings* m_form = nullptr;
};
