// Stand-in: the constructor and the members the main window uses, until
// the real ZynPropertiesTab replaces this file.
#pragma once

#include <QWidget>

class ZynAdvancedProperties;

class ZynPropertiesTab : public QWidget
{
    Q_OBJECT
public:
    explicit ZynPropertiesTab(QWidget* parent = nullptr);
    // Remembers the advanced properties window.
    void SetAdvancedProperties(ZynAdvancedProperties* advanced) { m_advanced = advanced; }
    ZynAdvancedProperties* GetAdvancedProperties() const { return m_advanced; }

    // The sub-panels that the main window stacks into the side bar.
    QWidget* extrudeWidget = nullptr;
    QWidget* offsetWidget = nullptr;
    QWidget* propertiesWidget = nullptr;
    QWidget* freeDrawWidget = nullptr;
    QWidget* RotateWidget = nullptr;
    QWidget* ScaleWidget = nullptr;

private:
    ZynAdvancedProperties* m_advanced = nullptr;
};
