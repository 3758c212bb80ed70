// The trace management window: lists the stored traces of one project, each
// with a check box and its editable name; "Delete" removes the checked traces
// from the project's stored-trace file at once, "OK" (Return, keypad Enter)
// writes the changed names and closes. Each change that reached the file is
// reported by a signal, so that the measurement viewer can follow it.
// Application-modal; deletes itself when closed.
#pragma once

#include "panels/ZynWindowBehaviour.h"

#include <QMainWindow>
#include <QMap>
#include <QString>
#include <QStringList>

class QKeyEvent;
class QMouseEvent;
class QTableWidgetItem;
class Ui_ZynTraceManagement;
class ZynProject;

class ZynTraceManagement : public QMainWindow
{
    Q_OBJECT
public:
    // project is not owned; the window lists its stored traces.
    explicit ZynTraceManagement(ZynProject* project, QWidget* parent = nullptr);
    ~ZynTraceManagement() override;
    ZynTraceManagement(const ZynTraceManagement&) = delete;
    ZynTraceManagement& operator=(const ZynTraceManagement&) = delete;

    Ui_ZynTraceManagement* GetForm() const { return ui; }
    QStringList GetListedNames() const { return listedNames; }
    // Closes the window. Not a slot: the form has no "closeWindow" (the title
    // bar's button closes it), and its connection by name would warn.
    void on_closeWindow_clicked();

signals:
    // The traces just deleted from the file (possibly none).
    void DeleteTraces(QStringList names);
    // Old name to new name of every trace renamed in the file.
    void RenameMVStoreTraces(QMap<QString, QString> names);

public slots:
    void on_okButton_clicked();
    void on_deleteButton_clicked();
    void on_TraceTable_itemDoubleClicked(QTableWidgetItem* item);
    void on_TraceTable_itemChanged(QTableWidgetItem* item);
    void on_checkBox_clicked(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The default OK button would take every Return and Enter itself.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListStoredTraces();

    Ui_ZynTraceManagement* ui = nullptr;
    // Names as listed when the window was built; entry i belongs to row i.
    QStringList listedNames;
    int rowCount = 0;
    ZynProject* project = nullptr;
    ZynWindowDragger dragger;
};
