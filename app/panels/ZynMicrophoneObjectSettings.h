// Stand-in: the constructor and the members the main window uses, until
// the real ZynMicrophoneObjectSettings replaces this file.
#pragma once

#include <QString>
#include <QWidget>

#include <string>

class ZynMicrophone;

class ZynMicrophoneObjectSettings : public QWidget
{
    Q_OBJECT
public:
    explicit ZynMicrophoneObjectSettings(QWidget* parent = nullptr);
    void updatingValues(const QString& name) { Q_UNUSED(name) }
    // Forget the edited microphone; drop the preview (stand-ins: nothing).
    void ClearSelection() { }
    void ClearPreview() { }
    void UpdatePreview() { }
    void UpdateUnitLabels() { }

public slots:
    // Re-reads the microphone after an express-settings edit (stand-in: logs).
    void onExpressSettingsChanged();

signals:
    void MicroPhoneSettingsChanged(bool);
    void microphonePropertiesChangedFromObjectSettings(QString, bool);
    void microphoneChanged(QString, QString);
    void microphoneUpdated(ZynMicrophone*);
    void ObjectLayerChanged(std::string);
    void enableToolsForOS(bool);
    void predictOnMicPosChange();
};
