// Process-wide signal hub through which the model tells the main window and
// the properties panel that something about objects changed. GUI thread only.
#pragma once

#include "common/ZynCommonTypes.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

class ZynObject;
class ZynPrimitiveProperties;

class ZynObjectPropertiesMapper : public QObject
{
    Q_OBJECT

public:
    // The instance, created (without parent) on first use.
    static ZynObjectPropertiesMapper* GetInstance();
    // Deletes the instance; a later GetInstance makes a new, unconnected one.
    static void DeleteInstance();

    // The record whose values new objects take (not owned), or null.
    ZynPrimitiveProperties* currentProperties = nullptr;
    ZynPrimitiveProperties* GetCurrentProperties() const { return currentProperties; }
    void SetCurrentProperties(ZynPrimitiveProperties* properties) { currentProperties = properties; }

    // Emitting wrappers.
    void EmitArraySignal();
    // Emits objectPropertiesUpdated and disableModifierButton; nothing for a null record.
    void NotifyPropertiesUpdated(ZynPrimitiveProperties* properties, bool flag);
    void EmitUpdateObjectSettings(bool flag = false);
    void EmitDisableModifierButton();
    void EmitUpdateFreeDrawPoints(const QList<double>& points, bool flag);
    void EmitUpdateMultiLevelPoints(const QList<double>& points);
    void EmitUpdatePredictionAndThroughCheckBoxesInUI(ZynObject* object, bool flag = true);
    void EmitClearLoudSpeakerArray();
    void EmitHidePropertiesWidgetUI();
    void EmitLSInserted(const QString& name, const QString& uuid, bool layerVisible, ZYN_INVENTORY_TYPE type);
    void EmitMicInserted(
        const QString& name, const QString& uuid, bool layerVisible, ZYN_INVENTORY_TYPE type);
    void EmitAddObjToMeshList(ZynObject* object);
    void EmitRemoveObjFromMeshList(ZynObject* object);
    void EmitClearMVTrace();
    // Emits insertVESKProcessor with both texts trimmed.
    void RequestInsertVeskProcessor(const QString& type, const QString& name);
    void RequestToggleObjectsInInventory(const QString& layerName);
    void EmitShowAdvancedProp();
    void EmitToggleRotateScaleBtnSignal(bool rotate, bool scale);
    void NotifyUndoRedoGeometryRefresh(const QString& objectName);
    void EmitLoudspeakerFromInventoryAndExpSettingsRemoved(
        const QString& guid, const QString& name, ZYN_INVENTORY_TYPE type);
    void EmitUpdatePredictionStatus();

signals:
    void ArraySignal();
    void objectPropertiesUpdated(ZynPrimitiveProperties* properties, bool flag);
    void updateObjectSettings(bool flag = false);
    void disableModifierButton();
    void updateFreeDrawPoints(QList<double> points, bool flag);
    void UpdateMultiLevelPoints(QList<double> points);
    void updatePredictionAndThroughCheckBoxesInUI(ZynObject* object, bool flag = true);
    void clearLoudSpeakerArray();
    void hidePropertiesWidgetUI();
    void LSInserted(QString name, QString uuid, bool layerVisible, ZYN_INVENTORY_TYPE type);
    void micInserted(QString name, QString uuid, bool layerVisible, ZYN_INVENTORY_TYPE type);
    void addObjToMeshList(ZynObject* object);
    void removeObjFromMeshList(ZynObject* object);
    void ClearMVTrace();
    void insertVESKProcessor(QString type, QString name);
    void toggleObjectsInInventory(QString layerName);
    void showAdvancedProp();
    void ToggleRotateScaleBtnSignal(bool rotate, bool scale);
    void onUndoRedoGeometryRefresh(QString objectName);
    void loudspeakerFromInventoryAndExpSettingsRemoved(QString guid, QString name, ZYN_INVENTORY_TYPE type);
    void updatePredictionStatus();

private:
    ZynObjectPropertiesMapper();

    static ZynObjectPropertiesMapper* instance;
};

Q_DECLARE_OPAQUE_POINTER(ZynPrimitiveProperties*)
Q_DECLARE_METATYPE(ZynPrimitiveProperties*)
Q_DECLARE_OPAQUE_POINTER(ZynObject*)
Q_DECLARE_METATYPE(ZynObject*)
Q_DECLARE_METATYPE(ZYN_INVENTORY_TYPE)
