// The options shown before a DXF drawing or a SketchUp model is imported:
// drawing unit (DXF only), whether the drawing's own limits are used, the
// model-space limits and the grid resolution. Validates the limits, stores
// the choices in the active project and the unit manager, and announces the
// import; reads no file itself. Created once by the main window.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

#include <memory>

class FocusForwarder;
class Ui_ZynImportGraphics;

class ZynImportGraphics : public QDialog
{
    Q_OBJECT
public:
    explicit ZynImportGraphics(QWidget* parent = nullptr);
    ~ZynImportGraphics() override;

    // The drawing to import and whether it is a SketchUp model (else DXF).
    // When shown for a DXF drawing whose header names its unit ("$INSUNITS":
    // metres, centimetres, millimetres, feet or inches) the dialog proposes
    // that unit; otherwise the unit chosen last stays.
    void SetDrawingPath(const QString& path) { m_filePath = path; }
    QString GetDrawingPath() const { return m_filePath; }
    void SetSketchUpMode(bool sketchUp) { m_sketchUp = sketchUp; }
    bool IsSketchUpMode() const { return m_sketchUp; }

    // Unit labels in the short form of `unitName` and the project's grid
    // limits converted from metres into it.
    void UpdateUnitLabelsAndLimits(const QString& unitName);

signals:
    // `refresh` is always true.
    void ImportClicked(QString filePath, bool refresh, bool limitsFromFile, bool sketchUp);

public slots:
    void on_importButton_clicked();
    void on_cancelButton_clicked();
    void on_importGraphicsCheckBox_toggled(bool checked);
    void on_distanceUnitValue_currentIndexChanged(const QString& text);
    void on_distanceUnitValue_highlighted(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The six name labels, six fields and six unit labels.
    QList<QWidget*> LimitWidgets() const;
    // Writes a box in metres into the fields, in `unitName`.
    void ShowLimits(const double box[6], const QString& unitName);

    std::unique_ptr<Ui_ZynImportGraphics> m_ui;
    FocusForwarder* m_forwardBefore = nullptr;
    FocusForwarder* m_forwardAfter = nullptr;
    QString m_filePath;
    bool m_sketchUp = false;
    int m_unitIndex = 0;
    bool m_dragging = false;
    QPoint m_pressPosition;
};
