// The rotate panel of the properties tab: turns the picked objects, or every
// object, about x, y and z around an editable centre. Each change of a value
// box or slider turns by the difference to the previous value and records
// one undoable Transform action. Angles in degrees, positions in metres.
#pragma once

#include <QWidget>

#include <vtkSmartPointer.h>

#include <memory>

class Ui_ZynRotateWidget;
class ZynObject;
class vtkTransform;

class ZynRotateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZynRotateWidget(QWidget* parent = nullptr);
    ~ZynRotateWidget() override;

    // T(c)·Rx(dx)·Ry(dy)·Rz(dz)·T(-c) on column vectors.
    static vtkSmartPointer<vtkTransform> BuildRotation(
        const double centre[3], double dx, double dy, double dz);

    // Called each time the panel is shown: chooses "selected" when something
    // is picked, else "all", takes the centre from the selection and zeroes the angles.
    void Initialise();
    void ResetPanel() { Initialise(); }
    void ResetAngles();
    // Turns the chosen objects by the increments (degrees) about the centre.
    void ApplyRotation(double dx, double dy, double dz);
    void GetRotationCenter(double centre[3]) const;

public slots:
    void onXRotationChanged(double value);
    void onYRotationChanged(double value);
    void onZRotationChanged(double value);
    void onSelectionModeChanged();
    void onUseReferencePointChanged(bool use);
    void updateRotationCenter();

private:
    // Microphones keep their angles; every object moves about the centre.
    // False, with the object untouched, when the turn would leave the model-space limits.
    static bool RotateObject(ZynObject* object, double dx, double dy, double dz, vtkTransform* transform);
    void UpdateCenterFromSelection();
    void ShowCenterMarker() const;
    // Axis 0, 1 or 2: brings the box and slider to `value` and turns by the increment.
    void AxisChanged(int axis, double value);

    double m_previous[3] = { 0.0, 0.0, 0.0 };
    double m_centre[3] = { 0.0, 0.0, 0.0 };
    std::unique_ptr<Ui_ZynRotateWidget> m_ui;
};
