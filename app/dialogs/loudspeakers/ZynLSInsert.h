// Stand-in: the constructor and the members the main window uses, until
// the real ZynLSInsert replaces this file.
#pragma once

#include <QDialog>
#include <QHash>

class ZynLSInsert : public QDialog
{
    Q_OBJECT
public:
    explicit ZynLSInsert(QWidget* parent = nullptr);
    void ReloadPages() { }
    void UpdateProcessorOptions(const QHash<QString, QString>& renames) { Q_UNUSED(renames) }
};
