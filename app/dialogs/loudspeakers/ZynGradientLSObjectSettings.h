// Stand-in: the constructor and the members the main window uses, until
// the real ZynGradientLSObjectSettings replaces this file.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <string>

class ZynGradientLoudSpeakerArray;
class ZynSystemLoudSpeakerArray;

class ZynGradientLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynGradientLSObjectSettings(QWidget* parent = nullptr);
    void UpdateProcessorOptions(const QHash<QString, QString>& renames) { Q_UNUSED(renames) }
    // Forget the edited object; drop the preview actors (stand-ins: nothing).
    void ClearCurrentObject() { }
    void ClearPreview() { }
    // Main-window fan-out (stand-ins: nothing).
    void updateObjectSettings(const QString& name) { Q_UNUSED(name) }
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
    void GradientSpeakerSettingsChanged(bool);
    void gradientPropertiesChanged(QString, bool);
    void gradientNameChanged(QString, QString);
    void loudspeakerUpdatedFromObjSettings(ZynGradientLoudSpeakerArray*);
    void ModelChangedGradient(ZynSystemLoudSpeakerArray*, double, double, double);
    void ObjectLayerChanged(std::string);
    void enableToolsForOS(bool);
    void ElectricalConsumptionValueChangedGradientObjectSettings(int);
    void DelayCheckBoxClicked(bool, double, QString, QString, QString, QString);
};
