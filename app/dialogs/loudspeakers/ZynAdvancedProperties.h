// Stand-in: the constructor and the members the main window uses, until
// the real ZynAdvancedProperties replaces this file.
#pragma once

#include "panels/ZynIAdvancedProperties.h"

#include <QList>
#include <QMainWindow>
#include <QString>

#include <string>
#include <vector>

class ZynPropertiesTab;

class ZynAdvancedProperties : public QMainWindow, public ZynIAdvancedProperties
{
    Q_OBJECT
public:
    explicit ZynAdvancedProperties(QWidget* parent = nullptr);
    void SetFreeDrawPoints(const QList<double>& points) { Q_UNUSED(points) }
    void UpdateMultiLevelPoints(const QList<double>& points) { Q_UNUSED(points) }
    void ResetDimensionFields(bool hideHeader) { Q_UNUSED(hideHeader) }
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

public slots:
    // The z-axis limits of the project settings (stand-in: logs).
    void ZaxisLimitValueChanged(double minimum, double maximum);

signals:
    void nameChanged(QString oldName, QString newName);
    void AdvancedPropertiesChanged();
    void ClearPrediction(bool clearMap);
    void UpdateGeometryStateInInventory(
        QString name, int column, Qt::CheckState state, bool first, bool second);
    void ObjectLayerChanged(std::string layer);
    void ThroughStateChanged();
    void enableToolsForOS(bool enable);
    void updateMLVApoints(ZynObject* object, std::vector<double> levels);
};
