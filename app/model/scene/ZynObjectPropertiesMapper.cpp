/*
 * Turns plain method calls into Qt signals on one shared object, so that callers and receivers
 * need to know only this object and not each other. Most methods emit a single signal with their
 * arguments unchanged; a few check, trim or copy them first. The object is created on first use
 * and lives until DeleteInstance.
 */
#include "model/scene/ZynObjectPropertiesMapper.h"

ZynObjectPropertiesMapper* ZynObjectPropertiesMapper::instance = nullptr;

ZynObjectPropertiesMapper::ZynObjectPropertiesMapper()
{
    // Qt can pass these types through a queued connection only once they are registered. The
    // constructor does it, so it is done before the first signal can be emitted.
    qRegisterMetaType<ZynPrimitiveProperties*>();
    qRegisterMetaType<ZynObject*>();
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();
}

ZynObjectPropertiesMapper* ZynObjectPropertiesMapper::GetInstance()
{
    if (!instance)
        instance = new ZynObjectPropertiesMapper;
    return instance;
}

// Clearing the pointer lets a later GetInstance build a new mapper. Connections to the old one end
// with it and have to be made again.
void ZynObjectPropertiesMapper::DeleteInstance()
{
    delete instance;
    instance = nullptr;
}

void ZynObjectPropertiesMapper::EmitArraySignal()
{
    emit ArraySignal();
}

// A null record is dropped and neither signal goes out. Otherwise directly connected receivers get
// the new properties before the modifier button is disabled.
void ZynObjectPropertiesMapper::NotifyPropertiesUpdated(ZynPrimitiveProperties* properties, bool flag)
{
    if (!properties)
        return;
    emit objectPropertiesUpdated(properties, flag);
    emit disableModifierButton();
}

void ZynObjectPropertiesMapper::EmitUpdateObjectSettings(bool flag)
{
    emit updateObjectSettings(flag);
}

void ZynObjectPropertiesMapper::EmitDisableModifierButton()
{
    emit disableModifierButton();
}

void ZynObjectPropertiesMapper::EmitUpdateFreeDrawPoints(const QList<double>& points, bool flag)
{
    emit updateFreeDrawPoints(points, flag);
}

void ZynObjectPropertiesMapper::EmitUpdateMultiLevelPoints(const QList<double>& points)
{
    emit UpdateMultiLevelPoints(points);
}

void ZynObjectPropertiesMapper::EmitUpdatePredictionAndThroughCheckBoxesInUI(ZynObject* object, bool flag)
{
    emit updatePredictionAndThroughCheckBoxesInUI(object, flag);
}

void ZynObjectPropertiesMapper::EmitClearLoudSpeakerArray()
{
    emit clearLoudSpeakerArray();
}

void ZynObjectPropertiesMapper::EmitHidePropertiesWidgetUI()
{
    emit hidePropertiesWidgetUI();
}

void ZynObjectPropertiesMapper::EmitLSInserted(
    const QString& name, const QString& uuid, bool layerVisible, ZYN_INVENTORY_TYPE type)
{
    emit LSInserted(name, uuid, layerVisible, type);
}

void ZynObjectPropertiesMapper::EmitMicInserted(
    const QString& name, const QString& uuid, bool layerVisible, ZYN_INVENTORY_TYPE type)
{
    emit micInserted(name, uuid, layerVisible, type);
}

void ZynObjectPropertiesMapper::EmitAddObjToMeshList(ZynObject* object)
{
    emit addObjToMeshList(object);
}

void ZynObjectPropertiesMapper::EmitRemoveObjFromMeshList(ZynObject* object)
{
    emit removeObjFromMeshList(object);
}

void ZynObjectPropertiesMapper::EmitClearMVTrace()
{
    emit ClearMVTrace();
}

// Only spaces at the ends are removed, so " A 1 " is sent as "A 1".
void ZynObjectPropertiesMapper::RequestInsertVeskProcessor(const QString& type, const QString& name)
{
    emit insertVESKProcessor(type.trimmed(), name.trimmed());
}

void ZynObjectPropertiesMapper::RequestToggleObjectsInInventory(const QString& layerName)
{
    // The argument may refer to a string that a directly connected slot changes or frees. The
    // local copy keeps the text valid until the last slot has run, and costs little because
    // QString shares its data.
    const QString copy = layerName;
    emit toggleObjectsInInventory(copy);
}

void ZynObjectPropertiesMapper::EmitShowAdvancedProp()
{
    emit showAdvancedProp();
}

void ZynObjectPropertiesMapper::EmitToggleRotateScaleBtnSignal(bool rotate, bool scale)
{
    emit ToggleRotateScaleBtnSignal(rotate, scale);
}

void ZynObjectPropertiesMapper::NotifyUndoRedoGeometryRefresh(const QString& objectName)
{
    // Copied for the same reason as the layer name above: a refresh may alter the object the name
    // belongs to while slots are still running.
    const QString copy = objectName;
    emit onUndoRedoGeometryRefresh(copy);
}

void ZynObjectPropertiesMapper::EmitLoudspeakerFromInventoryAndExpSettingsRemoved(
    const QString& guid, const QString& name, ZYN_INVENTORY_TYPE type)
{
    emit loudspeakerFromInventoryAndExpSettingsRemoved(guid, name, type);
}

void ZynObjectPropertiesMapper::EmitUpdatePredictionStatus()
{
    emit updatePredictionStatus();
}
