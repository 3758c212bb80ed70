// Stand-in: the constructor and the members the main window uses, until
// the real ZynAdvancedProperties replaces this file.
#pragma once

#include "panels/ZynIAdvancedProperties.h"

#include <QMainWindow>

class ZynPropertiesTab;

class ZynAdvancedProperties : public QMainWindow, public ZynIAdvancedProperties
{
    Q_OBJECT
public:
    explicit ZynAdvancedProperties(QWidget* parent = nullptr);
    // Labels in the current units (stand-in: nothing).
    void UpdateUnitLabels() { }
    void ResetPreviewCamera() { }

    // Remembers the geometry properties panel.
    void SetPropertiesTab(ZynPropertiesTab* tab) { m_propertiesTab = tab; }
    ZynPropertiesTab* GetPropertiesTab() const { return m_propertiesTab; }

    ZynObject* GetCurrentObject() const override { return nullptr; }
    void LoadPrimitive(ZynObject*) override { }
    void Reset() override { }
    void ShowPreviewActors() override { }
    void RemovePreviewActors(bool) override { }
    void RenderPreview() override { }
    void insertElementGeometry() override { }
    void deleteElementGeometry() override { }
    void selectFreeDrawTableRow(int) override { }
    void SetCurrentFreeDrawRow(const QModelIndex&) override { }
    void updateFreeDrawPointValue(double, int, int) override { }
    void ValidateFreeDrawPoints() override { }

private:
    ZynPropertiesTab* m_propertiesTab = nullptr;
};
