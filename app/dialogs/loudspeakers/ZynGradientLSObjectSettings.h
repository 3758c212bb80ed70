// Stand-in: the constructor and the members the main window uses, until
// the real ZynGradientLSObjectSettings replaces this file.
#pragma once

#include <QHash>
#include <QMainWindow>

class ZynGradientLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynGradientLSObjectSettings(QWidget* parent = nullptr);
    void UpdateProcessorOptions(const QHash<QString, QString>& renames) { Q_UNUSED(renames) }
    void ClearCurrentObject() { }
};
