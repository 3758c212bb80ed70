// Sound-pressure legend bar: a scalar bar whose colour swatches are framed by
// a black block below and an extension block above, each ten steps long.
#pragma once

#include <vtkScalarBarActor.h>

class vtkPolyData;

class ZynScalarBarActor : public vtkScalarBarActor
{
public:
    static ZynScalarBarActor* New();
    vtkTypeMacro(ZynScalarBarActor, vtkScalarBarActor);

    // The swatch polydata of the last layout (quads with cell colours).
    vtkPolyData* GetSwatchPolyData() const { return ScalarBar; }

protected:
    ZynScalarBarActor() = default;
    ~ZynScalarBarActor() override = default;

    // N colours give N + 2 quads over 2N + 6 points: pair 0 at -10 steps,
    // pairs 1 to N + 1 at 0 to N steps, pair N + 2 at N + 10 steps; cell 0 is
    // black and cell N - 1 white.
    void ConfigureScalarBar() override;

private:
    ZynScalarBarActor(const ZynScalarBarActor&) = delete;
    void operator=(const ZynScalarBarActor&) = delete;
};
