// Clipping helpers the drawing models (DXF and SketchUp) share.
#pragma once

#include <vtkClipDataSet.h>
#include <vtkSmartPointer.h>

class vtkDataSet;

// The pipeline that keeps the part of `input` inside the box (xMin, xMax,
// yMin, yMax, zMin, zMax), clipping against each face's plane in turn; its
// last stage, not yet updated. Polydata stays polydata (the cells and points
// an unstructured grid would hold), so every view's mapper draws it as it is.
vtkSmartPointer<vtkClipDataSet> ZynMakeBoxClip(vtkDataSet* input, const double limits[6]);
// The same, updated.
vtkSmartPointer<vtkClipDataSet> ZynClipToBox(vtkDataSet* input, const double limits[6]);

// Widens `box` by the points that cells use: a clip's output keeps points
// that no cell uses, so the data set's own bounds would include them.
void ZynWidenBoxByCells(vtkDataSet* data, double box[6]);
