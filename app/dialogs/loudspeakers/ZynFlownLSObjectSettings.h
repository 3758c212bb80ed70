// Stand-in: the constructor and the members the main window uses, until
// the real ZynFlownLSObjectSettings replaces this file.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <string>

class ZynFlownLoudSpeakerArray;
class ZynSystemLoudSpeakerArray;

class ZynFlownLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynFlownLSObjectSettings(QWidget* parent = nullptr);
    void RiggingReport(bool calculateOnly) { Q_UNUSED(calculateOnly) }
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
    void UpdateArrayFromTable() { }
    void ApplyAutoSplayAngles(ZynSystemLoudSpeakerArray* array) { Q_UNUSED(array) }

signals:
    void FlownSpeakerSettingsChanged(bool);
    void flownPropertiesChanged(QString, bool);
    void flownNameChanged(QString, QString);
    void loudspeakerUpdatedFromObjSettings(ZynFlownLoudSpeakerArray*);
    void ModelChanged(ZynSystemLoudSpeakerArray*, double, double, double);
    void ObjectLayerChanged(std::string);
    void enableToolsForOS(bool);
    void electricalConsumptionValueChanged(int);
};
