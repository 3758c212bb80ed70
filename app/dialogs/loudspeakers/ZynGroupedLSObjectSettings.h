// Stand-in: the constructor and the members the main window uses, until
// the real ZynGroupedLSObjectSettings replaces this file.
#pragma once

#include <QMainWindow>

class ZynGroupedLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynGroupedLSObjectSettings(QWidget* parent = nullptr);
    // Forget the edited object; drop the preview actors (stand-ins: nothing).
    void ClearCurrentObject() { }
    void ClearPreview() { }
    void UpdateUnitLabels() { }
};
