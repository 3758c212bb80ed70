// Stand-in: the constructor and the members the main window uses, until
// the real ZynAdvancedProperties replaces this file.
#pragma once

#include <QMainWindow>

class ZynPropertiesTab;

class ZynAdvancedProperties : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynAdvancedProperties(QWidget* parent = nullptr);
    // Remembers the geometry properties panel.
    void SetPropertiesTab(ZynPropertiesTab* tab) { m_propertiesTab = tab; }
    ZynPropertiesTab* GetPropertiesTab() const { return m_propertiesTab; }

private:
    ZynPropertiesTab* m_propertiesTab = nullptr;
};
