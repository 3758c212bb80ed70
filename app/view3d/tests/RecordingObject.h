// A cube scene object that records what the actor and its gizmo ask of their
// owner: the project callbacks with their flags and the face-actor refreshes,
// in call order.
#pragma once

#include "model/scene/tests/TestCubeObject.h"

#include <vtkTransformPolyDataFilter.h>

#include <QStringList>

// The callback overrides append one line each to calls instead of doing any work, so a test can
// compare the whole list, order included. The public fields locked and sectionPlane let a test
// choose what the two queries answer.
class RecordingObject : public TestCubeObject
{
public:
    RecordingObject()
        : TestCubeObject(true)
    {
        SetName("Box");
    }

    bool InvokeProjectUpdateCallback(
        const QString& name, bool first, bool second, int mode, bool third, bool fourth) override
    {
        // Called with Box, true, false, 2, true, false this adds "update Box 1 0 2 1 0".
        calls << QStringLiteral("update %1 %2 %3 %4 %5 %6")
                     .arg(name)
                     .arg(int(first))
                     .arg(int(second))
                     .arg(mode)
                     .arg(int(third))
                     .arg(int(fourth));
        return true;
    }
    void InvokeProjectTransformCallback(const QString& name, bool hideFaces) override
    {
        calls << QStringLiteral("save %1 %2").arg(name).arg(int(hideFaces));
    }
    void RefreshFaceActors(bool shown) override { calls << QStringLiteral("faces %1").arg(int(shown)); }
    bool IsLayerLocked() const override { return locked; }
    bool IsSectionPlane() const override { return sectionPlane; }
    vtkSmartPointer<vtkPolyData> GetTransformedOutput() override
    {
        // A new filter runs on each call; the returned smart pointer keeps its output alive after
        // the filter is gone.
        vtkNew<vtkTransformPolyDataFilter> filter;
        filter->SetInputData(m_output);
        filter->SetTransform(GetTransform());
        filter->Update();
        return filter->GetOutput();
    }

    QStringList calls;
    bool locked = false;
    bool sectionPlane = false;
};
