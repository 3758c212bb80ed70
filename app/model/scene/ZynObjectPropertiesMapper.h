// Process-wide carrier of object change notices between the model and the
// panels (minimal form: the current properties record of the properties panel).
#pragma once

#include <QObject>

class ZynPrimitiveProperties;

class ZynObjectPropertiesMapper : public QObject
{
    Q_OBJECT

public:
    static ZynObjectPropertiesMapper* GetInstance();
    static void DeleteInstance();

    // The record last applied to an object (not owned), or null.
    ZynPrimitiveProperties* GetCurrentProperties() const { return m_currentProperties; }
    void SetCurrentProperties(ZynPrimitiveProperties* properties) { m_currentProperties = properties; }

private:
    ZynObjectPropertiesMapper() = default;

    static ZynObjectPropertiesMapper* instance;
    ZynPrimitiveProperties* m_currentProperties = nullptr;
};
