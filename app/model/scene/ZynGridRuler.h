// Division legend of the flat views: measuring lines along the bottom and left
// edges of the view, projected onto its working plane, labelled with the model
// coordinate at the grid divisions in the current distance unit.
#pragma once

#include <QString>

#include <vtkSmartPointer.h>

class vtkActor;
class vtkActor2D;
#include <vtkDoubleArray.h>
class vtkLabeledDataMapper;
class vtkPoints;
class vtkPolyData;
class vtkRenderer;
class vtkRenderWindowInteractor;

class ZynGridRuler
{
public:
    ZynGridRuler();
    ~ZynGridRuler();

    ZynGridRuler(const ZynGridRuler&) = delete;
    ZynGridRuler& operator=(const ZynGridRuler&) = delete;

    int IsShown() const { return shown; }
    // Adds or removes the two lines and the two label sets; the new state.
    int ToggleVisibility(vtkRenderWindowInteractor* view);
    // Rebuilds lines, label anchors, values and the label format.
    void Update(vtkRenderWindowInteractor* view, double divisionSize, int viewKind, double pixelsPerDivision);
    // Takes the actors out of the view they were added to.
    void RemoveFromView(vtkRenderWindowInteractor* view);

    // The printf format of the labels, e.g. "%3.2lf".
    QString GetLabelFormat() const;
    vtkDoubleArray* GetBottomValues() const { return bottomValues; }
    vtkDoubleArray* GetLeftValues() const { return leftValues; }
    vtkPoints* GetBottomLinePoints() const { return bottomLinePoints; }
    vtkPoints* GetLeftLinePoints() const { return leftLinePoints; }

    // The renderer of a view: its interactor style's current one, else the first.
    static vtkRenderer* RendererOf(vtkRenderWindowInteractor* view);

private:
    void SetLabelFormat(const char* format);

    vtkSmartPointer<vtkActor> bottomLine, leftLine;
    vtkSmartPointer<vtkPoints> bottomLinePoints, leftLinePoints;
    vtkSmartPointer<vtkPoints> bottomLabelPoints, leftLabelPoints;
    vtkSmartPointer<vtkDoubleArray> bottomValues, leftValues;
    vtkSmartPointer<vtkPolyData> bottomLabelData, leftLabelData;
    vtkSmartPointer<vtkLabeledDataMapper> bottomLabelMapper, leftLabelMapper;
    vtkSmartPointer<vtkActor2D> bottomLabels, leftLabels;
    int shown = 0;
    bool added = false;
};
