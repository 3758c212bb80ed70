// Stand-in: the constructor and the members the main window uses, until
// the real ZynFlownLSObjectSettings replaces this file.
#pragma once

#include <QHash>
#include <QMainWindow>

class ZynFlownLSObjectSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynFlownLSObjectSettings(QWidget* parent = nullptr);
    void RiggingReport(bool calculateOnly) { Q_UNUSED(calculateOnly) }
    void UpdateProcessorOptions(const QHash<QString, QString>& renames) { Q_UNUSED(renames) }
    void ClearCurrentObject() { }
};
