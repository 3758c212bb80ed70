// Stand-in: the constructor and the members the main window uses, until
// the real ZynVESKLSObjectSettings replaces this file.
#pragma once

#include <QHash>
#include <QMainWindow>

class ZynVESKLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynVESKLSObjectSettings(QWidget* parent = nullptr);
    void UpdateProcessorOptions(const QHash<QString, QString>& renames) { Q_UNUSED(renames) }
    void ClearCurrentObject() { }
};
