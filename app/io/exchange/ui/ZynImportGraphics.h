// Stand-in: the constructor and the members the main window uses, until
// the real ZynImportGraphics replaces this file.
#pragma once

#include <QDialog>
#include <QString>

class ZynImportGraphics : public QDialog
{
    Q_OBJECT
public:
    explicit ZynImportGraphics(QWidget* parent = nullptr);

signals:
    void ImportClicked(QString path, bool first, bool second, bool third);
};
