// Stand-in: the constructor and the members the main window uses, until
// the real ZynMultilevelVisualAidInsert replaces this file.
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class ZynMultilevelVisualAidInsert : public QDialog
{
    Q_OBJECT
public:
    explicit ZynMultilevelVisualAidInsert(QWidget* parent = nullptr);
    // Labels in the current units (stand-in: nothing).
    void UpdateUnitLabels() { }
    // Empties the dialog for a new insert (stand-in: nothing).
    void ResetForInsert() { }

signals:
    void geometryAdded(std::vector<double> levels, bool closed);
    void groupObject(QString name);
    void deleteObject();
    void GeometryNameChanged(QString oldName, QString newName);
};
