// Stand-in: the constructor and the members the main window uses, until
// the real ZynGeometryInsert replaces this file.
#pragma once

#include <QMainWindow>

#include <vector>

class ZynGeometryInsert : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynGeometryInsert(QWidget* parent = nullptr);
    // Labels in the current units (stand-in: nothing).
    void UpdateUnitLabels() { }
    // Empties the dialog for a new insert (stand-in: nothing).
    void ResetForInsert() { }

signals:
    void geometryAdded(std::vector<double>& values);
};
