// Stand-in: the constructor and the members the main window uses, until
// the real ZynMicrophoneInsert replaces this file.
#pragma once

#include <QMainWindow>
#include <QString>

class ZynMicrophoneInsert : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynMicrophoneInsert(QWidget* parent = nullptr);
    // Refills the layer list from the active project.
    void UpdateLayersList();

signals:
    void microPhoneInserted(QString name, QString id, bool layerVisible);
    void micInsertedFromInsertMicMenu(bool predict);
};
