// Stand-in: the constructor and the members the main window uses, until
// the real ZynPointSourceLSObjectSettings replaces this file.
#pragma once

#include <QHash>
#include <QMainWindow>

class ZynPointSourceLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynPointSourceLSObjectSettings(QWidget* parent = nullptr);
    void updateObjectSettings(const QString& name) { Q_UNUSED(name) }
    void UpdateProcessorOptions(const QHash<QString, QString>& renames) { Q_UNUSED(renames) }
    void ClearCurrentObject() { }
};
