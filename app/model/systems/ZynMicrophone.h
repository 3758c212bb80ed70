// Microphone inventory record of a project: name, position (metres) and the
// scene object that shows it. Its scene object owns it once linked.
#pragma once

#include <QString>

class ZynSystemObject;

class ZynMicrophone
{
public:
    explicit ZynMicrophone(const QString& microphoneName = QString())
        : name(microphoneName)
    { }

    QString GetName() const { return name; }
    ZynSystemObject* GetSystemObject() const { return systemObject; }
    void SetSystemObject(ZynSystemObject* object) { systemObject = object; }

    int inventoryType = 0;
    QString name;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // 2 for preview records.
    int kind = 0;
    QString microphoneName;
    int flag = 0;
    ZynSystemObject* systemObject = nullptr;
    // GUID of the layer that holds the microphone's scene object.
    QString layerId;
};
