// Stand-in: the constructor and the members the main window uses, until
// the real ZynPointSourceLSObjectSettings replaces this file.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <string>

class ZynPointSourceLoudSpeakerArray;
class ZynSystemLoudSpeakerArray;

class ZynPointSourceLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynPointSourceLSObjectSettings(QWidget* parent = nullptr);
    void updateObjectSettings(const QString& name) { Q_UNUSED(name) }
    void UpdateProcessorOptions(const QHash<QString, QString>& renames) { Q_UNUSED(renames) }
    // Forget the edited object; drop the preview actors (stand-ins: nothing).
    void ClearCurrentObject() { }
    void ClearPreview() { }
    // Main-window fan-out (stand-ins: nothing).
    void onExpressSettingsChanged(ZynSystemLoudSpeakerArray* array, bool first, bool second)
    {
        Q_UNUSED(array)
        Q_UNUSED(first)
        Q_UNUSED(second)
    }
    void UpdateLSModel(bool first, bool second)
    {
        Q_UNUSED(first)
        Q_UNUSED(second)
    }
    void UpdatePreview() { }
    void UpdateRiggingStatus() { }

signals:
    void pointSourceSpeakerSettingsChanged(bool);
    void pointSourcePropertiesChanged(QString, bool);
    void pointSourceNameChanged(QString, QString);
    void loudspeakerUpdatedFromObjSettings(ZynPointSourceLoudSpeakerArray*);
    void ModelChanged(ZynSystemLoudSpeakerArray*, double, double, double);
    void ObjectLayerChanged(std::string);
    void enableToolsForOS(bool);
    void electricalConsumptionValueChanged(int);
};
