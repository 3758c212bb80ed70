// The program's VTK actor of scene objects, marker glyphs and saved-view
// glyphs: knows the scene object it shows (owner), its GUID, a caption label,
// its own working transform and an axes indicator gizmo with which the user
// drags the object; the gizmo's interaction events reach the owner through
// the callbacks of ZynActorCallbacks.h.
#pragma once

#include "model/scene/vtk/ZynActorCallbacks.h"
#include "model/scene/vtk/ZynAxesIndicator.h"

#include <vtkCaptionActor2D.h>
#include <vtkMapper.h>
#include <vtkObjectFactory.h>
#include <vtkOpenGLActor.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <string>

class ZynObject;
class ZynViewpointGlyph;
class vtkRenderWindowInteractor;

class ZynActor : public vtkOpenGLActor
{
public:
    // Roles of an actor (its kind).
    enum Kind {
        ObjectBody = 0,
        SystemPart = 1,
        MarkerGlyph = 2,
        SystemPartCog = 3,
        FaceActor = 5,
        Outline = 6
    };

    // Defaults and identity transform, lighting off; the axes indicator is
    // built when the actor is attached, the caption on first use.
    static ZynActor* New();
    // The same without axes indicator and caption label, for actors that are
    // never shown with either (one per DXF entity: a drawing has thousands).
    static ZynActor* NewPlain();
    vtkTypeMacro(ZynActor, vtkOpenGLActor);
    void PrintSelf(ostream&, vtkIndent) override { }
    void PrintHeader(ostream&, vtkIndent) override { }
    void PrintTrailer(ostream&, vtkIndent) override { }
    // Breaks the actor <-> indicator reference cycle when only the indicator
    // and one outside holder are left.
    void UnRegister(vtkObjectBase* o) override;

    // A new actor for another view (the caller owns it): a new mapper on the
    // same input with the same scalar settings, the source's property and user
    // transform objects shared, its identity fields copied; its own indicator
    // once attached.
    static ZynActor* CreateCopy(ZynActor* source);

    ZynObject* GetOwner() const { return m_owner; }
    void SetOwner(ZynObject* owner) { m_owner = owner; }
    const std::string& GetGuid() const { return m_guid; }
    void SetGuid(const std::string& guid) { m_guid = guid; }
    // Free text of the creator; "ObjectSettingsPreviewActor" on preview actors.
    const std::string& GetTag() const { return m_tag; }
    void SetTag(const std::string& tag) { m_tag = tag; }
    const std::string& GetActorName() const { return GetTag(); }
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    int GetActorKind() const { return GetKind(); }
    void SetActorKind(int kind) { SetKind(kind); }
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    // When false the owner's selection highlighting skips this actor.
    bool GetTakesHighlight() const { return m_takesHighlight; }
    void SetTakesHighlight(bool takes) { m_takesHighlight = takes; }
    bool GetHighlight() const { return GetTakesHighlight(); }
    void SetHighlight(bool takes) { SetTakesHighlight(takes); }
    bool GetFollowsLayerColour() const { return m_followsLayerColour; }
    void SetFollowsLayerColour(bool follows) { m_followsLayerColour = follows; }
    ZynViewpointGlyph* GetViewpointGlyph() const { return m_viewpointGlyph; }
    void SetViewpointGlyph(ZynViewpointGlyph* glyph) { m_viewpointGlyph = glyph; }
    // False for linked geometry: no gizmo, no interaction callbacks.
    bool IsInteractive() const { return m_interactive; }

    // Written by the interactor style per tool; stored only.
    void SetTranslationEnabled(bool enabled) { m_translationEnabled = enabled; }
    bool GetTranslationEnabled() const { return m_translationEnabled; }
    void SetRotationEnabled(bool enabled) { m_rotationEnabled = enabled; }
    bool GetRotationEnabled() const { return m_rotationEnabled; }
    void SetScalingEnabled(bool enabled) { m_scalingEnabled = enabled; }
    bool GetScalingEnabled() const { return m_scalingEnabled; }

    ZynAxesIndicator* GetAxesIndicator() const { return m_indicator; }
    // Builds the indicator of an actor of New() that has none yet, attached or
    // not: an object's main actors keep its axes in it.
    void EnsureAxesIndicator();

    // Attaches the indicator once (a second call does nothing): builds it,
    // gives it the interactor disabled, and takes lock, interactivity,
    // placement and caption from the owner. Null until then.
    virtual void AttachAxesIndicator(vtkRenderWindowInteractor* interactor, bool preview);
    virtual ZynActorCallback* GetInteractionCallback() const { return m_interactionCallback; }
    virtual void SetInteractionCallback(ZynActorCallback* callback);
    // The object's working transform (separate from the VTK user transform).
    virtual void SetTransform(vtkTransform* transform);
    virtual vtkTransform* GetTransform() const { return m_transform; }
    // Last state given to the indicator: 0 off, 1 on.
    virtual void SetAxesIndicatorMode(int mode);
    virtual int GetAxesIndicatorMode() const { return m_indicatorMode; }
    int GetAxesIndicatorState() const { return GetAxesIndicatorMode(); }

    // A locked or non-interactive actor disables the indicator and keeps its
    // mode; otherwise the indicator takes the state and the mode stores it.
    void SetAxesIndicatorState(int state);
    void SetAxesIndicatorInteractor(vtkRenderWindowInteractor* interactor);
    // The indicator takes the transform; the actor's own transform becomes a
    // copy of the gizmo transform and is the user transform.
    void ApplyAxesIndicatorTransform(vtkLinearTransform* transform);
    // A selectable scene object: kind 0 with an owner that is not a DXF or
    // SketchUp drawing.
    bool IsSceneObjectBody() const;

    // The label shows only when the actor does and the owner's labels are
    // visible; the second display part follows the actor.
    void SetVisibilityWithLabel(bool visible);
    // Caption = the owner's name; with `recolour` black (dark) or white text.
    void UpdateLabel(bool recolour, bool dark);
    void UpdateCaption(bool applyColour, bool darkText) { UpdateLabel(applyColour, darkText); }
    // Moves the label to the label anchor passed through the transform.
    void UpdateLabelPosition(vtkLinearTransform* transform);
    // Built on first use: most actors (copies, lines, faces) never show one.
    vtkCaptionActor2D* GetLabel() const;
    vtkCaptionActor2D* GetCaption() const { return GetLabel(); }
    void SetAnchorPoint(const double point[3]);
    const double* GetAnchorPoint() const { return m_anchor; }
    vtkProp* GetSecondPart() const { return m_secondPart; }
    void SetSecondPart(vtkProp* part) { m_secondPart = part; }

protected:
    ZynActor();
    struct Plain
    {
    };
    explicit ZynActor(Plain);
    ~ZynActor() override;

private:
    ZynActor(const ZynActor&) = delete;
    void operator=(const ZynActor&) = delete;

    bool m_rotationEnabled = false;
    bool m_translationEnabled = false;
    bool m_scalingEnabled = false;
    bool m_locked = false;
    bool m_takesHighlight = true;
    bool m_interactive = true;
    bool m_followsLayerColour = true;
    int m_indicatorMode = 0;
    double m_anchor[3] = { 0.0, 0.0, 0.0 };
    std::string m_guid;
    std::string m_tag;
    vtkSmartPointer<vtkTransform> m_transform;
    // The caption's state, kept while it is not built and given to it when it is.
    void ApplyLabelState() const;
    struct LabelState
    {
        bool attached = false; // set up by the indicator's attachment
        std::string caption;
        double point[3] = { 0.0, 0.0, 0.0 };
        bool visible = false;
        bool recoloured = false;
        double grey = 0.0;
    };
    LabelState m_labelState;
    // Actors of New() build a gizmo when attached and a caption when asked
    // for one; those of NewPlain() never do.
    bool m_decorated = false;
    mutable vtkSmartPointer<vtkCaptionActor2D> m_label;
    vtkSmartPointer<ZynActorCallback> m_interactionCallback;
    vtkSmartPointer<ZynActorEndInteractionCallback> m_endCallback;
    vtkSmartPointer<ZynActorStartInteractionCallback> m_startCallback;
    ZynAxesIndicator* m_indicator = nullptr;
    int m_kind = ObjectBody;
    ZynObject* m_owner = nullptr;
    ZynViewpointGlyph* m_viewpointGlyph = nullptr;
    bool m_breakingCycle = false;
    vtkSmartPointer<vtkProp> m_secondPart;
};
