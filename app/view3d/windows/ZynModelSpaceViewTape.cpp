// The distance tape of a model-space view: two points make a tape, drawn as
// a line with its length in the current distance unit at its middle.
#include "view3d/windows/ZynModelSpaceView.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynUnitManager.h"

#include <vtkIntArray.h>
#include <vtkLabelPlacementMapper.h>
#include <vtkLineSource.h>
#include <vtkMath.h>
#include <vtkPointData.h>
#include <vtkPointSetToLabelHierarchy.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkStringArray.h>
#include <vtkTextProperty.h>

#include <algorithm>
#include <cmath>

// Expects metres and converts to the current unit with two decimals: 2.5 with a factor of 1 gives
// 2.50 followed by the unit name.
QString ZynModelSpaceView::TapeLabelText(double metres)
{
    const int unit = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
    const double factor = ZynUnitManager::GetUnitFactor(ZYN_METERS, unit, ZYN_UNIT_DISTANCE);
    return QString::number(metres * factor, 'f', 2) + QLatin1Char(' ')
        + ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false);
}

// Works in pairs of calls: the first stores the start, the second draws the tape and its label.
// Points (0, 0, 0) and (3, 4, 0) give a length of 5 with the label at (1.5, 2, 0). The array must
// hold at least three values.
void ZynModelSpaceView::CalculateDistanceAndRenderActor(double point[])
{
    if (m_tapeRestarts) {
        std::copy(point, point + 3, m_tapeStart);
        m_tapeRestarts = false;
        return;
    }
    const double* s = m_tapeStart;
    const double distance = std::sqrt(vtkMath::Distance2BetweenPoints(s, point));

    vtkNew<vtkLineSource> line;
    line->SetPoint1(s[0], s[1], s[2]);
    line->SetPoint2(point[0], point[1], point[2]);
    vtkNew<vtkPolyDataMapper> lineMapper;
    lineMapper->SetInputConnection(line->GetOutputPort());
    // The line actor is reused, so a new tape replaces the previous one.
    if (!m_tapeLine)
        m_tapeLine = vtkSmartPointer<vtkActor>::New();
    m_tapeLine->SetMapper(lineMapper);
    vtkProperty* property = m_tapeLine->GetProperty();
    property->SetLineWidth(4);
    property->SetLineStipplePattern(0xFFFF);
    property->SetLineStippleRepeatFactor(15);
    double colour[3];
    GetContrastColor(colour);
    property->SetColor(colour);
    m_renderer->AddActor(m_tapeLine);
    // Makes the next call store a new start; the finished tape stays visible until then and
    // beyond, up to the next second point or a clear.
    m_tapeRestarts = true;

    const QString text = TapeLabelText(distance);
    vtkNew<vtkPolyData> data;
    vtkNew<vtkPoints> points;
    points->InsertNextPoint((s[0] + point[0]) / 2.0, (s[1] + point[1]) / 2.0, (s[2] + point[2]) / 2.0);
    data->SetPoints(points);
    vtkNew<vtkStringArray> labels;
    labels->SetName("labels");
    // Both arrays need one entry for each point, here one, and their names must match those given
    // to the hierarchy below.
    labels->InsertNextValue(text.toStdString());
    vtkNew<vtkIntArray> sizes;
    sizes->SetName("sizes");
    sizes->InsertNextValue(text.size());
    // The label hierarchy reads its label and size arrays from the point data.
    data->GetPointData()->AddArray(labels);
    data->GetPointData()->AddArray(sizes);
    vtkNew<vtkPointSetToLabelHierarchy> hierarchy;
    hierarchy->SetInputData(data);
    hierarchy->SetLabelArrayName("labels");
    hierarchy->SetSizeArrayName("sizes");
    vtkTextProperty* textProperty = hierarchy->GetTextProperty();
    textProperty->SetColor(1.0, 1.0, 1.0);
    textProperty->SetBackgroundColor(0.25, 0.25, 0.25);
    textProperty->SetBackgroundOpacity(1.0);
    QString font;
    // If the font file is not found, the text property keeps its default font and size.
    if (ZynCommonUtils::GetFontFileName(QStringLiteral("arial.ttf"), font)) {
        textProperty->SetFontFamily(VTK_FONT_FILE);
        textProperty->SetFontFile(font.toLocal8Bit().constData());
        textProperty->SetFontSize(16);
    }
    vtkNew<vtkLabelPlacementMapper> labelMapper;
    labelMapper->SetInputConnection(hierarchy->GetOutputPort());
    if (!m_tapeLabel)
        m_tapeLabel = vtkSmartPointer<vtkActor2D>::New();
    // Replaces the mapper of an earlier label, so the old length does not remain on screen.
    m_tapeLabel->SetMapper(labelMapper);
    m_tapeLabel->SetVisibility(1);
    m_renderer->AddActor2D(m_tapeLabel);
}

void ZynModelSpaceView::ClearAllDistanceTapeActors()
{
    // Also discards a start point still waiting for its partner; otherwise the next point would be
    // joined to it.
    m_tapeRestarts = true;
    RemoveTapeActors();
}
