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

    ZynObject* GetCurrentObject() const override { return m_object; }
    // Stand-in: the shown object itself stands for the preview copy.
    void LoadPrimitive(ZynObject* object) override { m_object = object; }
    void Reset() override { m_object = nullptr; }
    void ShowPreviewActors() override { }
    void RemovePreviewActors(bool) override { }

    // --- Face flags used by the inventory tables ---
    bool IsShowingObject(const ZynObject* object) const { return object && object == m_object; }
    // Kind 1 prediction, 2 through: true when the shown object's faces differ.
    bool HasMixedFaceStates(int kind) const;
    // Applies a checked or unchecked box to every face of the shown object; a
    // partial state leaves the faces as they are.
    void ToggleCheckbox(int kind, Qt::CheckState state);
    void SyncPreviewFaces() { }
    void RenameShownObject(const QString& oldName, const QString& newName);
    QString GetShownName() const { return m_shownName; }
    // Layer events: the panel forgets its object when it lies in the layer
    // about to go; the layer list follows added and renamed layers.
    void OnLayerWillBeRemoved(const QString& layerName);
    void OnLayerAdded(const QString& layerName) { Q_UNUSED(layerName) }
    void OnLayerRenamed() { }
    void RenderPreview() override { }
    void insertElementGeometry() override { }
    void deleteElementGeometry() override { }
    void selectFreeDrawTableRow(int) override { }
    void SetCurrentFreeDrawRow(const QModelIndex&) override { }
    void updateFreeDrawPointValue(double, int, int) override { }
    void ValidateFreeDrawPoints() override { }

private:
    ZynPropertiesTab* m_propertiesTab = nullptr;
    ZynObject* m_object = nullptr;
    QString m_shownName;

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
