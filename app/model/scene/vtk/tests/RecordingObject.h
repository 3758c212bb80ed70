// A cube scene object that records what the actor and its gizmo ask of their
// owner: the project callbacks with their flags and the face-actor refreshes,
// in call order.
#pragma once

#include "model/scene/tests/TestCubeObject.h"

#include <vtkTransformPolyDataFilter.h>

#include <QStringList>

class RecordingObject : public TestCubeObject
{
public:
    RecordingObject()
        : TestCubeObject(true)
    {
        SetName("Box");
    }

    // The object's own GUID is recorded as its name.
    QString Label(const QString& id) const { return id == GetGUID() ? GetName() : id; }
    bool InvokeProjectUpdateCallback(
        const QString& id, bool notify, bool finish, bool apply, bool rebuild, bool restoreFaces) override
    {
        calls << QStringLiteral("update %1 %2 %3 %4 %5 %6")
                     .arg(Label(id))
                     .arg(int(notify))
                     .arg(int(finish))
                     .arg(int(apply))
                     .arg(int(rebuild))
                     .arg(int(restoreFaces));
        return true;
    }
    void InvokeProjectTransformCallback(const QString& id, bool hideFaces) override
    {
        calls << QStringLiteral("save %1 %2").arg(Label(id)).arg(int(hideFaces));
    }
    void RefreshFaceActors(bool shown) override { calls << QStringLiteral("faces %1").arg(int(shown)); }
    bool IsLayerLocked() const override { return locked; }
    bool IsSectionPlane() const override { return sectionPlane; }
    vtkSmartPointer<vtkPolyData> GetTransformedOutput() override
    {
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
