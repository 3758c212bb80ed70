// Stand-in: the constructor and the members the main window uses, until
// the real ZynImportTarvekXT replaces this file.
#pragma once

#include <QDialog>
#include <QString>

class ZynImportTarvekXT : public QDialog
{
    Q_OBJECT
public:
    explicit ZynImportTarvekXT(QWidget* parent = nullptr);

signals:
    void ImportTarvekXTClicked(QString path);
    void raiseWelcomepage();
};
