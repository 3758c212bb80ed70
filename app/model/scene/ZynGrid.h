// The grid of one model-space view: grid lines in the view's working plane
// and coloured axis lines through the origin. Belongs to its view, never
// saved; the view fills its settings before each Update.
#pragma once

#include "model/scene/ZynObject.h"

#include <memory>

struct ZynGridSettings;
class ZynGridRuler;
class vtkPolyData;
class vtkRenderWindowInteractor;
class vtkUnsignedCharArray;

class ZynGrid : public ZynObject
{
public:
    ZynGrid();
    ~ZynGrid() override;

    ZynGridSettings* GetSettings() const { return m_settings.get(); }
    ZynGridRuler* GetRuler() const { return m_ruler.get(); }
    void SetAxisVisible(int visible) { m_axisVisible = visible != 0; }
    vtkActor* GetActor() override { return m_gridActor; }
    vtkActor* GetAxesActor() const { return m_axesActor; }

    bool CreateGeometry() override { return true; }
    // Rebuilds both actors in the renderer of the first interactor.
    void Update(const QList<vtkRenderWindowInteractor*>& interactors, bool flag) override;

    // Division size from the unit and preset and, when `adapt`, from the zoom.
    void AdjustSpacing(vtkRenderWindowInteractor* interactor, bool adapt);
    void ComputeViewCorners(vtkRenderWindowInteractor* interactor);
    // Six decimals, as decimal text read back.
    static double RoundToSixDecimals(double value);
    static bool IsThreeDimensionalView(int viewKind);

private:
    struct Range
    {
        int low = 0, high = 0;
    };
    void AddLinesAlongSecond(
        Range first, Range second, vtkPolyData* data, vtkUnsignedCharArray* colours, int mode);
    void AddLinesAlongFirst(
        Range first, Range second, vtkPolyData* data, vtkUnsignedCharArray* colours, int mode);
    void DrawAxes(Range first, Range second, vtkRenderWindowInteractor* interactor);
    void AddLine(double start[3], double end[3], const unsigned char colour[3], bool clamp, vtkPolyData* data,
        vtkUnsignedCharArray* colours, bool axisHeight);
    double UnitPreset(double factor) const;

    double m_displayCorners[4][2] = {};
    double m_worldCorners[4][3] = {};
    double m_u[3] = { 1, 0, 0 }, m_v[3] = { 0, 1, 0 };
    bool m_axisVisible = true;
    vtkSmartPointer<vtkActor> m_gridActor;
    vtkSmartPointer<vtkActor> m_axesActor;
    std::unique_ptr<ZynGridSettings> m_settings;
    std::unique_ptr<ZynGridRuler> m_ruler;
};
