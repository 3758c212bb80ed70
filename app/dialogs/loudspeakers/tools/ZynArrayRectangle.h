// The side bar's array tool: copies the one picked object of the active
// project into a rectangular grid or a polar arrangement. The project makes
// the copies on a worker thread while a modal busy indicator keeps the GUI
// thread turning; one run is one undoable step.
#pragma once

#include "panels/ZynWindowBehaviour.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

class FocusForwarder;
class QProgressDialog;
class QThread;
class ZynDoubleSpinBox;
class Ui_ZynArrayPolar;
class Ui_ZynArrayRectangle;

class ZynArrayRectangle : public QDialog
{
    Q_OBJECT
public:
    explicit ZynArrayRectangle(QWidget* parent = nullptr);
    ~ZynArrayRectangle() override;

    // True from the start of a run until its finish slot: the project is being
    // changed on the worker thread (the auto-save skips its tick meanwhile).
    bool IsRunning() const { return m_running; }
    // Labels in the current unit; values rescaled when the project unit changed.
    void UpdateUnitLabels();
    // Before show(): follows a unit change and refreshes the decimals.
    void PrepareToShow();
    void PrepareForShow() { PrepareToShow(); }
    bool IsRectangleMode() const { return m_rectangleMode; }
    // The unit text the spacing and reference boxes hold their values in.
    QString GetUnitText() const { return m_unitText; }

signals:
    // At the end of every run and whenever the dialog is closed.
    void done();

public slots:
    void onArraySelectionActivated(int index);
    void onArraySelectionHighlighted(int index);
    void onOkClicked();
    void onCancelClicked();
    void ArrayOperationProgressStarted();
    void CreateArrayObject();
    void ArrayOperationProgressFinished();
    void ProgressThreadDelete();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The values of one run, read from the boxes on the GUI thread.
    struct RunValues
    {
        int rows = 1;
        int columns = 1;
        int levels = 1;
        int count = 1;
        float xSpacing = 0.0f;
        float ySpacing = 0.0f;
        float zSpacing = 0.0f;
        float refX = 0.0f;
        float refY = 0.0f;
        float angle = 0.0f;
        bool rotate = false;
    };

    void ConfigureBoxes();
    void MakeTabRing(ZynDoubleSpinBox* first, ZynDoubleSpinBox* last);
    void ReadRunValues();
    QList<ZynDoubleSpinBox*> DistanceBoxes() const;

    std::unique_ptr<Ui_ZynArrayRectangle> m_rectangleUi;
    std::unique_ptr<Ui_ZynArrayPolar> m_polarUi;
    bool m_rectangleMode = true;
    ZynWindowDragger m_dragger;
    QPointer<QProgressDialog> m_progress;
    QThread* m_thread = nullptr;
    QString m_unitText = QStringLiteral("Meters");
    RunValues m_values;
    std::atomic<bool> m_success { false };
    bool m_running = false;
};
