// Stand-in: the constructor and the members the main window uses, until
// the real ZynProcessorInsert replaces this file.
#pragma once

#include <QMainWindow>
#include <QString>

class ZynProcessorInsert : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynProcessorInsert(QWidget* parent = nullptr);
    void AdvanceProposedName() { }

signals:
    void insertSignalProcessor(QString type, QString name);
    void procInsertedFromInsertMicMenu(bool predict);
};
