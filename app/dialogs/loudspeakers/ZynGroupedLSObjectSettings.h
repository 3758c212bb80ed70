// Stand-in: the constructor and the members the main window uses, until
// the real ZynGroupedLSObjectSettings replaces this file.
#pragma once

#include <QMainWindow>
#include <QString>

#include <string>

class ZynObjectAssembly;
class ZynObject;

class ZynGroupedLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynGroupedLSObjectSettings(QWidget* parent = nullptr);
    // Forget the edited object; drop the preview actors (stand-ins: nothing).
    void ClearCurrentObject() { }
    void ClearPreview() { }
    // Main-window fan-out (stand-ins: nothing).
    void updateObjectSettings(const QString& name) { Q_UNUSED(name) }
    void onExpressSettingsChanged(ZynObjectAssembly* group, bool flag)
    {
        Q_UNUSED(group)
        Q_UNUSED(flag)
    }
    void UpdateLSModel(bool first, bool second)
    {
        Q_UNUSED(first)
        Q_UNUSED(second)
    }
    void UpdatePreview() { }
    void UpdateUnitLabels() { }

signals:
    void GroupedObjectSettingsChanged(bool);
    void individualPropertiesChanged(QString, bool);
    void groupedObjectNameChanged(QString, QString);
    void loudspeakerUpdatedFromObjSettings(ZynObject*);
    void ObjectLayerChanged(std::string);
};
