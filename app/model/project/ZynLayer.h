// One layer of a project: identity, visibility, lock, colour and the scene
// objects it owns (minimal form).
#pragma once

#include "common/ZynColour.h"

#include <QMap>
#include <QString>
#include <QUuid>

#include <string>

class ZynObject;

class ZynLayer
{
public:
    explicit ZynLayer(const std::string& layerName = std::string());
    ~ZynLayer();

    ZynLayer(const ZynLayer&) = delete;
    ZynLayer& operator=(const ZynLayer&) = delete;

    // Takes ownership of the object, under its GUID.
    void InsertObject(ZynObject* object);
    // Releases the object without deleting it.
    void RemoveObject(const QString& guid);
    ZynObject* GetObject(const QString& guid) const { return m_objects.value(guid, nullptr); }
    QList<ZynObject*> GetObjects() const { return m_objects.values(); }

    QString guid = QUuid::createUuid().toString();
    std::string name;
    bool visible = true;
    bool locked = false;
    ZynColour colour { 1.0, 1.0, 1.0, 1.0 };

private:
    QMap<QString, ZynObject*> m_objects;
};
