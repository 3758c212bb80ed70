// Camera glyph of a saved view: a half-transparent open pyramid on the line
// of sight of the saved camera, its apex pointing back towards the camera
// point. Its actors (one per view) point back to the glyph so that picking
// finds the saved view by the id the glyph carries.
#pragma once

#include "model/scene/vtk/ZynActor.h"

#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <QList>
#include <QString>

class ZynViewpointGlyph
{
public:
    // `viewId`: the saved view's id (a rename of the view leaves it valid).
    explicit ZynViewpointGlyph(const QString& viewId);
    ~ZynViewpointGlyph();

    ZynViewpointGlyph(const ZynViewpointGlyph&) = delete;
    ZynViewpointGlyph& operator=(const ZynViewpointGlyph&) = delete;

    // Places the glyph between camera point E and focal point F: at
    // E + 0.9 (1 - S / 500) (F - E), turned so that its apex points at E.
    // `second` and `third` are stored only.
    void SetCamera(const float cameraPoint[3], const float focalPoint[3], double viewAngle, double second,
        double third, double parallelScale);
    void SetCamera(const double cameraPoint[3], const double focalPoint[3], double viewAngle, double second,
        double third, double parallelScale);
    // Shows or hides every actor of the glyph.
    void SetVisibility(bool visible);
    bool IsVisible() const { return m_visible; }

    const float* GetCameraPoint() const { return m_cameraPoint; }
    const float* GetFocalPoint() const { return m_focalPoint; }
    const float* GetViewUp() const { return m_viewUp; }
    const QString& GetViewId() const { return m_viewId; }
    double GetViewAngle() const { return m_viewAngle; }
    double GetSecond() const { return m_second; }
    double GetThird() const { return m_third; }
    double GetParallelScale() const { return m_parallelScale; }
    // The main actor and its copies for the other views (empty before SetCamera).
    const QList<vtkSmartPointer<ZynActor>>& GetActors() const { return m_actors; }
    ZynActor* GetActor() const { return m_mainActor; }

private:
    double m_viewAngle = 0.0;
    double m_second = 0.0;
    double m_third = 0.0;
    double m_parallelScale = 0.0;
    bool m_visible = true;
    float m_viewUp[3] = { 0.0f, 0.0f, 1.0f };
    float m_cameraPoint[3] = { 0.0f, 0.0f, 0.0f };
    float m_focalPoint[3] = { 0.0f, 0.0f, 0.0f };
    // Scalar first.
    float m_orientation[4] = { 1.0f, 0.0f, 0.0f, 0.0f };
    vtkSmartPointer<ZynActor> m_mainActor;
    QString m_viewId;
    QList<vtkSmartPointer<ZynActor>> m_actors;
    // Placement shared by the main actor and its copies.
    vtkSmartPointer<vtkTransform> m_placement = vtkSmartPointer<vtkTransform>::New();
};
