// The program's VTK actor of scene objects: carries its owner object, the
// owner's GUID, its kind, lock and highlight flags, an axes indicator and an
// caption.
#pragma once

#include "view3d/ZynAxesIndicator.h"

#include <vtkCaptionActor2D.h>
#include <vtkMapper.h>
#include <vtkObjectFactory.h>
#include <vtkOpenGLActor.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <memory>
#include <string>

class ZynObject;

class ZynActor : public vtkOpenGLActor
{
public:
    static ZynActor* New() { VTK_STANDARD_NEW_BODY(ZynActor); }
    vtkTypeMacro(ZynActor, vtkOpenGLActor);

    // A new actor for another view that shares the source's mapper input,
    // scalar settings, lookup table and property.
    static ZynActor* CreateCopy(ZynActor* source)
    {
        ZynActor* copy = ZynActor::New();
        if (!source)
            return copy;
        if (vtkMapper* sourceMapper = source->GetMapper()) {
            vtkMapper* mapper = sourceMapper->NewInstance();
            mapper->ShallowCopy(sourceMapper);
            if (sourceMapper->GetNumberOfInputConnections(0) > 0)
                mapper->SetInputConnection(sourceMapper->GetInputConnection(0, 0));
            else
                mapper->SetInputDataObject(sourceMapper->GetInputDataObject(0, 0));
            copy->SetMapper(mapper);
            mapper->Delete();
        }
        copy->SetProperty(source->GetProperty());
        copy->SetVisibility(source->GetVisibility());
        copy->SetPickable(source->GetPickable());
        copy->m_actorKind = source->m_actorKind;
        copy->m_owner = source->m_owner;
        copy->m_guid = source->m_guid;
        copy->m_highlight = source->m_highlight;
        if (vtkMatrix4x4* user = source->GetUserMatrix()) {
            vtkNew<vtkTransform> transform;
            transform->SetMatrix(user);
            copy->SetUserTransform(transform);
        }
        return copy;
    }

    ZynObject* GetOwner() const { return m_owner; }
    void SetOwner(ZynObject* owner) { m_owner = owner; }
    const std::string& GetGuid() const { return m_guid; }
    void SetGuid(const std::string& guid) { m_guid = guid; }
    int GetActorKind() const { return m_actorKind; }
    void SetActorKind(int kind) { m_actorKind = kind; }
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    bool GetHighlight() const { return m_highlight; }
    void SetHighlight(bool highlight) { m_highlight = highlight; }
    const std::string& GetActorName() const { return m_name; }

    ZynAxesIndicator* GetAxesIndicator() const { return m_indicator.get(); }

    // Binds the axes indicator to a view's interactor once (a second call does
    // nothing); lock, movability, kind, placement and caption from the owner.
    virtual void AttachAxesIndicator(vtkRenderWindowInteractor* interactor, bool preview);

    // The indicator takes the transform and the actor a copy of it.
    void ApplyAxesIndicatorTransform(vtkLinearTransform* transform)
    {
        if (!m_indicator)
            return;
        m_indicator->SetTransform(transform);
        vtkNew<vtkTransform> copy;
        copy->DeepCopy(m_indicator->GetTransform());
        SetUserTransform(copy);
    }

    int GetAxesIndicatorState() const { return m_indicatorState; }
    void SetAxesIndicatorState(int state)
    {
        if (!m_indicator)
            return;
        if (state == 0 || m_locked || !m_indicator->IsMovable()) {
            m_indicator->SetState(0);
            m_indicatorState = 0;
            return;
        }
        m_indicator->SetState(state);
        m_indicatorState = state;
    }

    // Visibility of the actor; the caption shows only when the actor does and
    // the owner's labels are visible; the second display part follows.
    void SetVisibilityWithLabel(bool visible);
    // Caption text = the owner's name; with `applyColour` black (dark text) or white.
    void UpdateCaption(bool applyColour, bool darkText);
    vtkProp* GetSecondPart() const { return m_secondPart; }
    void SetSecondPart(vtkProp* part) { m_secondPart = part; }

    vtkCaptionActor2D* GetCaption() const { return m_caption; }
    void SetCaption(vtkCaptionActor2D* caption) { m_caption = caption; }
    void SetAnchorPoint(const double point[3])
    {
        for (int i = 0; i < 3; ++i)
            m_anchor[i] = point[i];
    }

    // Moves the caption to the anchor point passed through the transform.
    void UpdateLabelPosition(vtkLinearTransform* transform)
    {
        if (!m_caption || !transform)
            return;
        double point[3];
        transform->TransformPoint(m_anchor, point);
        m_caption->SetAttachmentPoint(point);
    }

protected:
    ZynActor()
    {
        m_caption->SetVisibility(false);
        m_caption->SetAttachmentPoint(m_anchor);
    }
    ~ZynActor() override = default;

private:
    ZynActor(const ZynActor&) = delete;
    void operator=(const ZynActor&) = delete;

    ZynObject* m_owner = nullptr;
    std::string m_guid;
    std::string m_name;
    int m_actorKind = 0;
    int m_indicatorState = 0;
    bool m_locked = false;
    bool m_highlight = true;
    std::unique_ptr<ZynAxesIndicator> m_indicator = std::make_unique<ZynAxesIndicator>();
    vtkSmartPointer<vtkCaptionActor2D> m_caption = vtkSmartPointer<vtkCaptionActor2D>::New();
    vtkSmartPointer<vtkProp> m_secondPart;
    double m_anchor[3] = { 0, 0, 0 };
};
