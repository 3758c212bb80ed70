// Stand-in: the constructor and the members the main window uses, until
// the real ZynGroupedMicObjectSettings replaces this file.
#pragma once

#include <QString>
#include <QWidget>

#include <string>

class ZynObjectAssembly;
class ZynObject;

class ZynGroupedMicObjectSettings : public QWidget
{
    Q_OBJECT
public:
    explicit ZynGroupedMicObjectSettings(QWidget* parent = nullptr);
    void updatingValues(const QString& name) { Q_UNUSED(name) }
    // Forget the edited object; drop the preview actors (stand-ins: nothing).
    void ClearCurrentObject() { }
    void ClearPreview() { }
    // Main-window fan-out (stand-ins: nothing).
    void onExpressSettingsChanged(ZynObjectAssembly* group) { Q_UNUSED(group) }
    void UpdateLSModel() { }
    void UpdatePreview() { }
    void UpdateUnitLabels() { }

signals:
    void MicroPhoneSettingsChanged(bool);
    void microphonePropertiesChangedFromObjectSettings(QString, bool);
    void microphoneChanged(QString, QString);
    void microphoneUpdated(ZynObject*);
    void ObjectLayerChanged(std::string);
};
