// Notes of a loudspeaker system in the express settings.
// Stand-in until the notes widget proper.
#pragma once

#include <QWidget>

class ZynNotesWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZynNotesWidget(QWidget* parent = nullptr);
};
