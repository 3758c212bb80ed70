// Window in which the user types the corner points of a free-drawn outline:
// name, layer, a table of points in the display unit and a closed flag.
// Insert checks every point against the model-space limits and the other
// points, has the active project create the free draw and announces the
// points in the display unit. Closing only hides the window.
#pragma once

#include <QMainWindow>
#include <QModelIndex>
#include <QString>

#include <memory>
#include <vector>

class Ui_ZynGeometryInsert;
class ZynPointTableWindow;

class ZynGeometryInsert : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynGeometryInsert(QWidget* parent = nullptr);
    ~ZynGeometryInsert() override;

    // Two rows, (0, 0, 0) and the second default point, the default name and
    // the insertable layers of the active project.
    void Reset();
    void ResetForInsert() { Reset(); }
    void UpdateUnitLabels();
    // Inserts a point row (values in the display unit); at the end for -1.
    void AddPointRow(const double point[3], int row = -1);
    void UpdateTabOrder();

    int RowCount() const;
    int CurrentRow() const;

signals:
    // The inserted outline as x, y, z, x, y, z, ... in the display unit.
    void geometryAdded(const std::vector<double>& values);

public slots:
    void onCloseBtnClicked();

private slots:
    void on_insertElementGeometry_clicked();
    void on_deleteElementGeometry_clicked();
    void on_insertButton_clicked();
    void on_insertGeometryTable_clicked(const QModelIndex& index);
    void on_layerList_highlighted(const QString& text);
    void on_cancelButton_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Ui_ZynGeometryInsert* ui = nullptr;
    std::unique_ptr<ZynPointTableWindow> m_points;
};
