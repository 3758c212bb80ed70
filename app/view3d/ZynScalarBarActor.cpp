/*
 * Lays out and colours the bar's geometry in place of the base class's own swatches. The range and
 * colours come from the lookup table, the boxes from P, which must be filled beforehand. Points
 * are set first, as pairs across the bar, then quads joining neighbouring pairs, each with one
 * colour; the NaN swatch and the texture quad follow. Points, cells and colours share one
 * numbering, so the counts at the top and the indexes below must change together.
 */
#include "view3d/ZynScalarBarActor.h"

#include <vtkActor2D.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDataArray.h>
#include <vtkLookupTable.h>
#include <vtkMath.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkScalarBarActorInternal.h>
#include <vtkScalarsToColors.h>
#include <vtkUnsignedCharArray.h>

#include <algorithm>
#include <cmath>

vtkStandardNewMacro(ZynScalarBarActor);

void ZynScalarBarActor::ConfigureScalarBar()
{
    vtkScalarsToColors* lut = LookupTable;
    if (!lut)
        return;
    const double* range = lut->GetRange();
    // An indexed table without annotations has no swatches: only the two end
    // blocks are drawn.
    const int n = std::max(
        0, lut->GetIndexedLookup() ? int(lut->GetNumberOfAnnotatedValues()) : MaximumNumberOfColors);
    P->NumColors = n;
    P->NumSwatches = n + (DrawNanAnnotation ? 1 : 0);
    // N + 3 point pairs bound N + 2 quads, and the NaN swatch adds one quad with four points of
    // its own. With 4 colours and the NaN swatch that is 7 quads and 18 points.
    const int quads = n + 2 + (DrawNanAnnotation ? 1 : 0);
    const int pointCount = 2 * n + 6 + (DrawNanAnnotation ? 4 : 0);

    P->SwatchPts = vtkPoints::New();
    P->SwatchPts->SetNumberOfPoints(pointCount);
    P->Polys = vtkCellArray::New();
    P->Polys->AllocateEstimate(quads, 4);
    P->SwatchColors = vtkUnsignedCharArray::New();
    const int components = UseOpacity ? 4 : 3;
    P->SwatchColors->SetNumberOfComponents(components);
    P->SwatchColors->SetNumberOfTuples(quads);

    ScalarBarActor->SetProperty(GetProperty());
    ScalarBar->Initialize();
    ScalarBar->SetPoints(P->SwatchPts);
    ScalarBar->SetPolys(P->Polys);
    ScalarBar->GetCellData()->SetScalars(P->SwatchColors);
    // ScalarBar now holds its own references, so the creating ones are given up; the pointers in P
    // stay valid for the writes below.
    P->SwatchPts->Delete();
    P->Polys->Delete();
    P->SwatchColors->Delete();

    // t is the axis across the bar and l the one along it. Size is indexed differently: 0 is the
    // thickness and 1 the length, whatever the orientation.
    const int t = P->TL[0], l = P->TL[1];
    const double start = P->ScalarBarBox.Posn[l];
    const double delta = double(P->ScalarBarBox.Size[1]) / (n + 2);
    const auto setPair = [&](int pair, double along) {
        double x[3] = { 0.0, 0.0, 0.0 };
        x[t] = P->ScalarBarBox.Posn[t];
        x[l] = start + along;
        P->SwatchPts->SetPoint(2 * pair, x);
        x[t] = P->ScalarBarBox.Posn[t] + P->ScalarBarBox.Size[0];
        P->SwatchPts->SetPoint(2 * pair + 1, x);
    };
    // With 4 colours and a length of 60 a step is 10: the pairs lie at -100, then 0, 10, 20, 30
    // and 40, then 140, so both end blocks reach beyond the bar box.
    setPair(0, -10.0 * delta);
    for (int i = 0; i <= n; ++i)
        setPair(i + 1, i * delta);
    setPair(n + 2, (n + 10) * delta);

    const auto writeColour = [&](int cell, const double rgba[4]) {
        unsigned char* out = P->SwatchColors->GetPointer(components * cell);
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<unsigned char>(rgba[c] * 255.0);
        if (UseOpacity)
            out[3] = static_cast<unsigned char>(rgba[3] * 255.0);
    };
    // A log range must be positive; any other range is spread linearly.
    const bool logScale = lut->UsingLogScale() && range[0] > 0.0 && range[1] > 0.0;
    for (int j = 0; j < n + 2; ++j) {
        // The second pair is taken backwards so that the corners run round the quad: j = 1 gives
        // 2, 3, 5, 4.
        const vtkIdType ids[4] = { 2 * j, 2 * j + 1, 2 * j + 3, 2 * j + 2 };
        P->Polys->InsertNextCell(4, ids);
        const double fraction = n > 0 ? double(j) / n : double(j);
        double value;
        if (logScale) {
            // Even steps in the exponent: for a range of 1 to 100 and 4 colours, cell 2 gives 10,
            // where the linear branch gives 50.5.
            const double low = std::log10(range[0]), high = std::log10(range[1]);
            value = std::pow(10.0, low + fraction * (high - low));
        } else {
            value = range[0] + fraction * (range[1] - range[0]);
        }
        double rgba[4] = { 0.0, 0.0, 0.0, 1.0 };
        lut->GetColor(value, rgba);
        rgba[3] = lut->GetOpacity(value);
        // With a single colour, cell 0 meets both conditions; the first one wins and it stays
        // black.
        if (j == 0) {
            rgba[0] = rgba[1] = rgba[2] = 0.0;
        } else if (j == n - 1) {
            rgba[0] = rgba[1] = rgba[2] = 1.0;
        }
        writeColour(j, rgba);
    }

    if (DrawNanAnnotation) {
        // The NaN swatch in its own box, as the base class draws it.
        const vtkIdType first = 2 * n + 6;
        double x[3] = { 0.0, 0.0, 0.0 };
        for (int corner = 0; corner < 4; ++corner) {
            x[t] = P->NanBox.Posn[t] + (corner == 1 || corner == 2 ? P->NanBox.Size[0] : 0);
            x[l] = P->NanBox.Posn[l] + (corner >= 2 ? P->NanBox.Size[1] : 0);
            P->SwatchPts->SetPoint(first + corner, x);
        }
        const vtkIdType ids[4] = { first, first + 1, first + 2, first + 3 };
        P->Polys->InsertNextCell(4, ids);
        double rgba[4] = { 0.5, 0.0, 0.0, 1.0 };
        if (auto* table = vtkLookupTable::SafeDownCast(lut))
            table->GetNanColor(rgba);
        writeColour(n + 2, rgba);
    }

    // The texture quad over the bar box, as the base class sets it up.
    vtkPoints* texturePoints = vtkPoints::New();
    texturePoints->SetNumberOfPoints(4);
    TexturePolyData->SetPoints(texturePoints);
    const double p1[2] = { double(P->ScalarBarBox.Posn[0]), double(P->ScalarBarBox.Posn[1]) };
    const double p2[2] = { p1[0] + P->ScalarBarBox.Size[t], p1[1] + P->ScalarBarBox.Size[l] };
    texturePoints->SetPoint(0, p1[0], p1[1], 0.0);
    texturePoints->SetPoint(1, p2[0], p1[1], 0.0);
    texturePoints->SetPoint(2, p2[0], p2[1], 0.0);
    texturePoints->SetPoint(3, p1[0], p2[1], 0.0);
    texturePoints->Delete();
    const double barWidth = P->ScalarBarBox.Size[t];
    const double barHeight = P->ScalarBarBox.Size[l];
    // Texture coordinates count grid widths: a bar 40 wide with a grid width of 10 runs from 0 to
    // 4.
    if (vtkDataArray* coords = TexturePolyData->GetPointData()->GetTCoords()) {
        coords->SetTuple2(1, barWidth / TextureGridWidth, 0.0);
        coords->SetTuple2(2, barWidth / TextureGridWidth, barHeight / TextureGridWidth);
        coords->SetTuple2(3, 0.0, barHeight / TextureGridWidth);
    }
}
