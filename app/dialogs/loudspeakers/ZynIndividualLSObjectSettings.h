// Stand-in: the constructor and the members the main window uses, until
// the real ZynIndividualLSObjectSettings replaces this file.
#pragma once

#include <QMainWindow>

class ZynIndividualLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynIndividualLSObjectSettings(QWidget* parent = nullptr);
    // Forget the edited object; drop the preview actors (stand-ins: nothing).
    void ClearCurrentObject() { }
    void ClearPreview() { }
};
