/*
 * Keeps an actor, its gizmo, its caption and the scene object it stands for in step.
 * AttachAxesIndicator brings in the owner's lock, reference position, name and label visibility,
 * so the owner has to be set before it. Caption changes go into m_labelState first and into the
 * label only if one exists; GetLabel builds the label late and replays that state.
 * ApplyAxesIndicatorTransform copies the gizmo's transform into the actor's own and installs it as
 * the user transform. Gizmo and actor refer to each other, a tie that UnRegister and the
 * destructor undo.
 */
#include "model/scene/vtk/ZynActor.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynConstants.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynActorCallbacks.h"

#include <vtkDataSetMapper.h>
#include <vtkObjectFactory.h>
#include <vtkProperty.h>
#include <vtkTextActor.h>
#include <vtkTextProperty.h>

#include <algorithm>

vtkStandardNewMacro(ZynActor);

ZynActor::ZynActor()
    : ZynActor(Plain {})
{
    m_decorated = true;
}

// Leaves m_decorated false; EnsureAxesIndicator, AttachAxesIndicator and GetLabel test that flag,
// so a plain actor builds no gizmo and its GetLabel returns null.
ZynActor::ZynActor(Plain)
{
    m_transform = vtkSmartPointer<vtkTransform>::New();
    m_transform->Identity();
    GetProperty()->LightingOff();
}

ZynActor* ZynActor::NewPlain()
{
    auto* actor = new ZynActor(Plain {});
    // vtkStandardNewMacro makes this call inside New(); an object created with a bare new needs it
    // made by hand.
    actor->InitializeObjectBase();
    return actor;
}

ZynActor::~ZynActor()
{
    // m_indicator is a raw pointer that owns the reference from ZynAxesIndicator::New(), so it is
    // released by hand. Others may still hold the gizmo, so it is first switched off and cut from
    // the callbacks that were given this actor.
    if (m_indicator) {
        m_indicator->SetEnabled(0);
        m_indicator->RemoveAllObservers();
        m_indicator->SetServedActor(nullptr);
        m_indicator->Delete();
        m_indicator = nullptr;
    }
}

void ZynActor::UnRegister(vtkObjectBase* o)
{
    // At a count of 2 with the gizmo holding this actor, the other reference is the one being
    // released now. SetProp3D(nullptr) drops the gizmo's, which re-enters this method; the flag
    // stops that nested call from starting over. The count goes from 2 to 1, then to 0 at the last
    // line, which destroys the actor.
    if (!m_breakingCycle && GetReferenceCount() == 2 && m_indicator && m_indicator->GetProp3D() == this) {
        m_breakingCycle = true;
        m_indicator->SetProp3D(nullptr);
        m_breakingCycle = false;
    }
    vtkObjectBase::UnRegister(o);
}

ZynActor* ZynActor::CreateCopy(ZynActor* source)
{
    ZynActor* copy = ZynActor::New();
    if (!source)
        return copy;
    if (vtkMapper* sourceMapper = source->GetMapper()) {
        vtkNew<vtkDataSetMapper> mapper;
        if (sourceMapper->GetNumberOfInputConnections(0) > 0)
            mapper->SetInputConnection(sourceMapper->GetInputConnection(0, 0));
        else
            mapper->SetInputData(sourceMapper->GetInput());
        mapper->SetScalarVisibility(sourceMapper->GetScalarVisibility());
        mapper->SetScalarRange(sourceMapper->GetScalarRange());
        // GetLookupTable creates a default table when the source mapper has none, so both mappers
        // end up sharing one.
        mapper->SetLookupTable(sourceMapper->GetLookupTable());
        copy->SetMapper(mapper);
    }
    // Shared, so a colour change made through either actor shows on both.
    copy->SetProperty(source->GetProperty());
    if (vtkLinearTransform* user = source->GetUserTransform())
        copy->SetUserTransform(user);
    else if (vtkMatrix4x4* matrix = source->GetUserMatrix())
        copy->SetUserMatrix(matrix);
    copy->m_owner = source->m_owner;
    copy->m_guid = source->m_guid;
    copy->m_tag = source->m_tag;
    copy->SetVisibility(source->GetVisibility());
    copy->SetPickable(source->GetPickable());
    copy->m_kind = source->m_kind;
    copy->m_takesHighlight = source->m_takesHighlight;
    return copy;
}

void ZynActor::SetInteractionCallback(ZynActorCallback* callback)
{
    if (m_interactionCallback == callback)
        return;
    m_interactionCallback = callback;
    Modified();
}

void ZynActor::SetTransform(vtkTransform* transform)
{
    if (m_transform == transform)
        return;
    m_transform = transform;
    Modified();
}

void ZynActor::SetAxesIndicatorMode(int mode)
{
    if (m_indicatorMode == mode)
        return;
    m_indicatorMode = mode;
    Modified();
}

void ZynActor::AttachAxesIndicator(vtkRenderWindowInteractor* interactor, bool preview)
{
    // A gizmo may already exist through EnsureAxesIndicator, so its served actor, not the pointer,
    // tells whether attachment has happened. Without an owner the method stops halfway, and a
    // later call returns here.
    if (!m_decorated || (m_indicator && m_indicator->GetServedActor()))
        return;
    EnsureAxesIndicator();
    m_indicator->SetServedActor(this);
    m_indicator->SetProp3D(this);
    m_indicator->BuildRepresentation();
    m_indicator->SetInteractor(interactor);
    m_indicator->SetEnabled(0);
    if (!m_owner)
        return;

    m_indicator->SetOwner(m_owner);
    m_indicator->SetKind(m_owner->GetAxesIndicatorKind());
    m_locked = m_owner->IsLayerLocked();
    m_interactive = !m_owner->IsLinkedGeometry();
    if (m_interactive) {
        m_interactionCallback = vtkSmartPointer<ZynActorCallback>::New();
        m_endCallback = vtkSmartPointer<ZynActorEndInteractionCallback>::New();
        m_startCallback = vtkSmartPointer<ZynActorStartInteractionCallback>::New();
        m_interactionCallback->SetActor(this);
        m_endCallback->SetActor(this);
        m_startCallback->SetActor(this);
        m_indicator->AddObserver(vtkCommand::InteractionEvent, m_interactionCallback, 0.0f);
        m_indicator->AddObserver(vtkCommand::EndInteractionEvent, m_endCallback, 0.0f);
        m_indicator->AddObserver(vtkCommand::StartInteractionEvent, m_startCallback, 0.0f);
    }

    double anchor[3];
    m_owner->GetReferencePosition(anchor);
    // w = 1 lets the translation act: an anchor at the origin under a shift of (2, 0, 0) is placed
    // at (2, 0, 0). The gizmo gets both points; m_anchor keeps the untransformed one.
    const double homogeneous[4] = { anchor[0], anchor[1], anchor[2], 1.0 };
    double placed[4];
    m_transform->GetMatrix()->MultiplyPoint(homogeneous, placed);
    m_indicator->SetPlacement(placed, anchor);
    SetAnchorPoint(anchor);

    if (preview)
        m_tag = "ObjectSettingsPreviewActor";

    m_labelState.attached = true;
    m_labelState.caption = m_owner->GetName().toStdString();
    std::copy(m_anchor, m_anchor + 3, m_labelState.point);
    m_labelState.visible = m_owner->GetLabelVisibility();
    if (m_label)
        ApplyLabelState();
}

vtkCaptionActor2D* ZynActor::GetLabel() const
{
    if (!m_label && m_decorated) {
        m_label = vtkSmartPointer<vtkCaptionActor2D>::New();
        ApplyLabelState();
    }
    return m_label;
}

void ZynActor::ApplyLabelState() const
{
    const LabelState& state = m_labelState;
    m_label->SetAttachmentPoint(const_cast<double*>(state.point));
    m_label->SetVisibility(state.visible);
    if (state.attached) {
        m_label->SetCaption(state.caption.c_str());
        m_label->BorderOff();
        m_label->LeaderOff();
        m_label->ThreeDimensionalLeaderOff();
        m_label->GetTextActor()->SetTextScaleModeToNone();
        // The shared caption font when the system or user font folders hold it;
        // VTK's default font otherwise.
        QString fontPath;
        if (ZynCommonUtils::GetFontFileName(kTextActorFontFile, fontPath)) {
            vtkTextProperty* text = m_label->GetCaptionTextProperty();
            // The font file takes effect only with the family set to VTK_FONT_FILE.
            text->SetFontFamily(VTK_FONT_FILE);
            text->SetFontFile(fontPath.toLocal8Bit().constData());
        }
    } else if (!state.caption.empty()) {
        // Before attachment only a caption stored by UpdateLabel is applied; border and leader
        // keep VTK's defaults.
        m_label->SetCaption(state.caption.c_str());
    }
    if (state.recoloured)
        m_label->GetCaptionTextProperty()->SetColor(state.grey, state.grey, state.grey);
    m_label->Modified();
}

void ZynActor::EnsureAxesIndicator()
{
    if (m_decorated && !m_indicator)
        m_indicator = ZynAxesIndicator::New();
}

void ZynActor::SetAxesIndicatorState(int state)
{
    if (!m_indicator)
        return;
    if (m_locked || !m_interactive) {
        m_indicator->SetEnabled(0);
        return;
    }
    m_indicator->SetEnabled(state);
    SetAxesIndicatorMode(state);
}

void ZynActor::SetAxesIndicatorInteractor(vtkRenderWindowInteractor* interactor)
{
    if (!interactor)
        return;
    EnsureAxesIndicator();
    if (m_indicator)
        m_indicator->SetInteractor(interactor);
}

void ZynActor::ApplyAxesIndicatorTransform(vtkLinearTransform* transform)
{
    if (m_indicator) {
        m_indicator->ApplyTransform(transform);
        // The start of a drag may have made the gizmo transform this actor's
        // own one; the actor keeps a transform of its own from here on.
        if (m_transform == m_indicator->GetGizmoTransform())
            m_transform = vtkSmartPointer<vtkTransform>::New();
        m_transform->DeepCopy(m_indicator->GetGizmoTransform());
    }
    // Needed after every copy because m_transform may now be a new object. With no gizmo the
    // argument goes unused and the actor's present transform is installed.
    SetUserTransform(m_transform);
}

bool ZynActor::IsSceneObjectBody() const
{
    if (m_kind != ObjectBody || !m_owner)
        return false;
    const ZYN_OBJECT_TYPE type = m_owner->GetObjectType();
    return type != ZYN_DXF_OBJECT && type != ZYN_SKP_OBJECT;
}

void ZynActor::SetVisibilityWithLabel(bool visible)
{
    SetVisibility(visible);
    if (m_decorated && m_owner) {
        // Stored even while no label is built, so one built later starts with the right
        // visibility.
        m_labelState.visible = visible && m_owner->GetLabelVisibility();
        if (m_label)
            m_label->SetVisibility(m_labelState.visible);
    }
    if (m_secondPart)
        m_secondPart->SetVisibility(visible);
}

void ZynActor::UpdateLabel(bool recolour, bool dark)
{
    if (!m_decorated)
        return;
    if (m_owner)
        m_labelState.caption = m_owner->GetName().toStdString();
    if (recolour) {
        m_labelState.recoloured = true;
        m_labelState.grey = dark ? 0.0 : 1.0;
    }
    if (!m_label)
        return;
    if (m_owner)
        m_label->SetCaption(m_labelState.caption.c_str());
    if (recolour)
        m_label->GetCaptionTextProperty()->SetColor(m_labelState.grey, m_labelState.grey, m_labelState.grey);
}

void ZynActor::UpdateLabelPosition(vtkLinearTransform* transform)
{
    if (!m_decorated || !transform)
        return;
    // Starts from the fixed anchor, not from the last label position, so repeated calls do not add
    // up: anchor (1, 0, 0) with a shift of 2 along x gives (3, 0, 0) each time.
    transform->TransformPoint(m_anchor, m_labelState.point);
    if (!m_label)
        return;
    m_label->SetAttachmentPoint(m_labelState.point);
    m_label->Modified();
}

// Stores the point only; an existing label moves at the next UpdateLabelPosition.
void ZynActor::SetAnchorPoint(const double point[3])
{
    for (int i = 0; i < 3; ++i)
        m_anchor[i] = point[i];
}
