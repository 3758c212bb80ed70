// Layers of a project (minimal form): owns them and finds layers and objects.
#pragma once

#include <QList>
#include <QObject>

#include <string>

class ZynLayer;
class ZynObject;

class ZynLayerManager : public QObject
{
    Q_OBJECT

public:
    ZynLayerManager() = default;
    ~ZynLayerManager() override;

    ZynLayer* AddLayer(const std::string& name);
    ZynLayer* GetLayerByGuid(const QString& guid) const;
    ZynObject* GetObject(const QString& id) const;
    QList<ZynLayer*> GetLayers() const { return m_layers; }

signals:
    void layerLockedChanged();

private:
    QList<ZynLayer*> m_layers;
};
