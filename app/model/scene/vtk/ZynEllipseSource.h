// Source of a flat ellipse: `resolution` points around the centre, the closed
// chain of line segments through them, one polygon and point normals.
#pragma once

#include <vtkPolyDataAlgorithm.h>

class ZynEllipseSource : public vtkPolyDataAlgorithm
{
public:
    static ZynEllipseSource* New();
    vtkTypeMacro(ZynEllipseSource, vtkPolyDataAlgorithm);
    void PrintSelf(ostream& os, vtkIndent indent) override;

    // Half axis along x (1 at creation).
    virtual void SetMajorRadius(double radius);
    virtual double GetMajorRadius() const { return m_majorRadius; }
    // Half axis along y (0.5 at creation).
    virtual void SetMinorRadius(double radius);
    virtual double GetMinorRadius() const { return m_minorRadius; }
    virtual void SetCenter(const double centre[3]);
    virtual void SetCenter(double x, double y, double z);
    virtual void GetCenter(double centre[3]) const;
    virtual const double* GetCenter() const { return m_centre; }
    // Number of points, clamped to 2 .. 1024.
    virtual void SetResolution(int resolution);
    virtual int GetResolutionMinValue() const { return 2; }
    virtual int GetResolutionMaxValue() const { return 1024; }
    virtual int GetResolution() const { return m_resolution; }

    // ⌊360 / angular step⌋ of the application settings' curve sampling (90
    // for the default 4 degrees), clamped to 2 .. 1024.
    static int DefaultResolution();

protected:
    ZynEllipseSource();
    ~ZynEllipseSource() override = default;

    int RequestData(vtkInformation* request, vtkInformationVector** inputVector,
        vtkInformationVector* outputVector) override;

private:
    ZynEllipseSource(const ZynEllipseSource&) = delete;
    void operator=(const ZynEllipseSource&) = delete;

    double m_majorRadius = 1.0;
    double m_minorRadius = 0.5;
    int m_resolution = 90;
    double m_centre[3] = { 0.0, 0.0, 0.0 };
};
