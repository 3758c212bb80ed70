// Dialog "Ground Plane Prediction": the four ground planes of the active
// project (name, position, rotation), which of them is enabled for the
// prediction and whether it is drawn. It loads the project's fields each
// time it is shown and writes them all back on Apply, OK or Predict; the
// enabled, visible plane is drawn as a translucent 10 m square in the four
// model-space windows.
#pragma once

#include <QDialog>
#include <QPointer>

#include <vtkSmartPointer.h>

class QCheckBox;
class QLineEdit;
class Ui_ZynGroundPlanePrediction;
class ZynActor;
class ZynDoubleSpinBox;
class ZynModelSpaceView;
class vtkTransform;

class ZynGroundPlanePrediction : public QDialog
{
    Q_OBJECT
public:
    explicit ZynGroundPlanePrediction(QWidget* parent = nullptr);
    ~ZynGroundPlanePrediction() override;

    // Fills the table from the active project and disables Apply.
    void LoadGroundPlanes();
    void LoadGroundPlaneValues() { LoadGroundPlanes(); }
    // Stores the table in the active project and redraws the plane.
    void ApplyGroundPlanes();
    // Draws the enabled plane when its visibility flag is set.
    void ShowGroundPlanes();
    // Takes the drawn plane out of the views; again does nothing more.
    void RemoveGroundPlanes();
    // The enabled plane's transform (translate, then rotate); null when the
    // project's lists hold no such plane.
    vtkSmartPointer<vtkTransform> CreateGroundPlaneTransform() const;

signals:
    void GroundPlanePredictBtnClicked();
    void clearPrediction();
    void predictButtonNameUpdate();

private slots:
    void OnGroundPlaneEnabledClicked(bool checked);
    void OnVisibilityCheckBoxClicked(bool checked);
    void OnGroundPlaneLineEditChanged();
    void OnSpinBoxValueChanged(double value);
    void on_OkBtn_clicked();
    void on_CancelBtn_clicked();
    void on_applyBtn_clicked();
    void on_groundPlanePredict_clicked();

private:
    void CreateCoordinateCells(int row);
    void CreateRowWidgets(int row);

    Ui_ZynGroundPlanePrediction* ui = nullptr;
    ZynDoubleSpinBox* m_coordinates[4][6] = {};
    QCheckBox* m_enable[4] = {};
    QCheckBox* m_visible[4] = {};
    QLineEdit* m_names[4] = {};
    vtkSmartPointer<ZynActor> m_actors[4];
    QPointer<ZynModelSpaceView> m_views[4];
};
