// Stand-in: the constructor and the members the main window uses, until
// the real ZynMicrophoneObjectSettings replaces this file.
#pragma once

#include <QWidget>

class ZynMicrophoneObjectSettings : public QWidget
{
    Q_OBJECT
public:
    explicit ZynMicrophoneObjectSettings(QWidget* parent = nullptr);
    // Forget the edited microphone; drop the preview (stand-ins: nothing).
    void ClearSelection() { }
    void ClearPreview() { }
    void UpdateUnitLabels() { }
};
