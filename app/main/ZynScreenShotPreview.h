// Stand-in: the constructor and the members the main window uses, until
// the real ZynScreenShotPreview replaces this file.
#pragma once

#include <QWidget>

class ZynScreenShotPreview : public QWidget
{
    Q_OBJECT
public:
    explicit ZynScreenShotPreview(QWidget* parent = nullptr);
};
