// Stand-in: the constructor and the members the main window uses, until
// the real ZynMultipleLSObjectSettings replaces this file.
#pragma once

#include <QMainWindow>
#include <QString>

class ZynSystemLoudSpeakerArray;

class ZynMultipleLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynMultipleLSObjectSettings(QWidget* parent = nullptr);
    // Forget the edited object; drop the preview actors (stand-ins: nothing).
    void ClearCurrentObject() { }
    void ClearPreview() { }
    // Main-window fan-out (stand-ins: nothing): collect the picked systems,
    // an express edit of several systems, re-apply the values, the preview.
    void updateObjectSettings() { }
    void onExpressSettingsChanged(bool first, bool second)
    {
        Q_UNUSED(first)
        Q_UNUSED(second)
    }
    void UpdateLSModel(bool first, bool second)
    {
        Q_UNUSED(first)
        Q_UNUSED(second)
    }
    void UpdatePreview() { }
    void UpdateUnitLabels() { }

signals:
    void ObjectSettingsChanged(bool);
    void loudspeakerUpdatedFromObjSettings(ZynSystemLoudSpeakerArray*);
};
