/*
 * Runs the side bar's modifier buttons: it checks the selection, opens a parameter panel or
 * requests the operation, and keeps the button's pressed state in step. Extrude and offset work in
 * two stages: the click opens a panel, and the panel's apply signal later reaches Apply. Union,
 * intersect and subtract request the operation directly from the click, while trim hands two
 * actors over and waits for a verdict in m_trimReady. The geometry work is not done here; requests
 * leave as signals, and changed parameters are written to the active project. Operations are
 * requested only while the first view has the select tool active.
 */
#include "main/ZynHomePageModifiers.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "main/ZynSideBarServices.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynExtrudeModifierProperties.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynOffsetModifierProperties.h"
#include "model/scene/vtk/ZynActor.h"
#include "panels/ZynPropertiesTab.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QCursor>
#include <QPixmap>
#include <QPushButton>

#include <vtkMatrix4x4.h>
#include <vtkTransform.h>

namespace {

// Unchecks its button when the command ends, unless told that it stays pressed.
class ReleaseOnExit
{
public:
    // The button may be null. The object must be a named local, because a temporary would release
    // the button at once instead of at the end of the handler.
    explicit ReleaseOnExit(QPushButton* button)
        : m_button(button)
    { }
    ~ReleaseOnExit()
    {
        // Runs on every return path, which is why the early returns in the handlers need no
        // unchecking of their own.
        if (m_button)
            m_button->setChecked(false);
    }
    // A copy would hold its own pointer and uncheck the button even after KeepPressed was called
    // on the other one.
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;
    void KeepPressed() { m_button = nullptr; }

private:
    QPushButton* m_button;
};

// Sets a box to its own value again, so that its edit handler runs.
void recommit(ZynDoubleSpinBox* box)
{
    if (!box)
        return;
    const double value = box->value();
    // Emitted by hand because a Qt spin box sends no valueChanged when it is set to the value it
    // already holds.
    emit box->valueChanged(value);
}

// Gives null when there is no layer manager, the id is unknown, or the object's actor is not a
// ZynActor, so callers must expect null.
ZynActor* actorOf(ZynLayerManager* layers, const QString& id)
{
    ZynObject* object = layers ? layers->GetObject(id) : nullptr;
    return object ? dynamic_cast<ZynActor*>(object->GetActor()) : nullptr;
}

} // namespace

ZynHomePageModifiers::ZynHomePageModifiers(
    Ui_ZynHomePageSideBarWidget* form, ZynPropertiesTab* properties, QWidget* parent)
    : QWidget(parent)
    , m_sideBar(form)
    , m_sections(properties)
{
    setObjectName(QStringLiteral("ZynHomePageModifiers"));
    using M = ZynHomePageModifiers;
    // The form and the properties tab are each optional here; the connections of a missing one are
    // skipped.
    if (form) {
        connect(form->extrudeBtn, &QPushButton::clicked, this, &M::onExtrudeBtnClicked);
        connect(form->offsetBtn, &QPushButton::clicked, this, &M::onOffsetBtnClicked);
        connect(form->unionBtn, &QPushButton::clicked, this, &M::onUnionBtnClicked);
        connect(form->intersectBtn, &QPushButton::clicked, this, &M::onIntersectBtnClicked);
        connect(form->subtractBtn, &QPushButton::clicked, this, &M::onSubtractBtnClicked);
        connect(form->trimBtn, &QPushButton::clicked, this, &M::onTrimBtnClicked);
    }
    if (properties) {
        using PT = ZynPropertiesTab;
        // These two signals are the second stage of extrude and offset; the two after them carry
        // parameter edits to the project.
        connect(properties, &PT::applyExtrude, this, &M::ApplyExtrude);
        connect(properties, &PT::applyOffset, this, &M::ApplyOffset);
        connect(properties, &PT::modExtrudePropsUpdated, this, &M::OnExtrudeModifierPropsChanged);
        connect(properties, &PT::modOffsetPropsUpdated, this, &M::OnOffsetModifierPropsChanged);
    }
}

void ZynHomePageModifiers::HideAllProperties()
{
    m_sections.HideAll();
}

void ZynHomePageModifiers::LeaveRotateAndScale()
{
    // The rotate and scale sections are hidden only while one of those operations is in progress.
    if (ZynSideBar::IsRotatingOrScaling())
        m_sections.HideRotateAndScale();
}

// Extrude -------------------------------------------------------------------------------

void ZynHomePageModifiers::onExtrudeBtnClicked()
{
    // The button is released on every return below; only the path that opens the panel calls
    // KeepPressed.
    ReleaseOnExit release(m_sideBar->extrudeBtn);
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Extrude Operation Invoked"));
    emit resetModifiersMenuOptions(false);
    emit setModelButtonState(nullptr, true, false);
    ZynProject* project = ZynSideBar::ActiveProject();
    if (!project) {
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Extrude Operation Performed"));
        return;
    }
    const int picked = project->GetPickedObjectCount();
    if (picked == 0) {
        ZynSideBar::Warn(QStringLiteral("Select at least one object to extrude"));
        emit resetModifiersMenuOptions(false);
        return;
    }
    // Tested before the count of two or more, so several picked objects that include a group or 3D
    // primitive can get the more specific message. Codes other than 28 and 30 do not stop the
    // command here.
    const int check = project->CanExtrudePickedObject();
    if (check == 28 || check == 30) {
        ZynSideBar::Warn(check == 28
                ? QStringLiteral("Extrude operation cannot be perfomed on Grouped objects")
                : QStringLiteral("Extrude operation cannot be applied on 3D primitives"));
        emit resetModifiersMenuOptions(false);
        return;
    }
    if (picked >= 2) {
        ZynSideBar::Warn(QStringLiteral("Select only one object to extrude"));
        emit resetModifiersMenuOptions(false);
        return;
    }
    LeaveRotateAndScale();
    if (ZynModelSpaceView* view = ZynSideBar::FirstView())
        view->SetActiveTool(ZYN_TOOL_SELECT);
    HideAllProperties();
    emit setModifiersButtonState(m_sideBar->extrudeBtn);
    // Makes the length's edit handler run with the value already shown, so the length counts even
    // if the user applies without touching the box.
    recommit(m_sections.extrudeLength);
    // Done before the section is shown, so the panel opens with the reference point of the current
    // selection.
    FillExtrudeReferencePoint();
    if (m_sections.extrude)
        m_sections.extrude->show();
    emit resetModifiersMenuOptions(true);
    m_modifierPanelOpen = true;
    // From here the button stays pressed while the panel is open; Apply unchecks it later.
    release.KeepPressed();
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Extrude Operation Performed"));
}

// Fills the three reference boxes with the picked object's reference point in display units.
// Without exactly one valid object, the boxes keep their values and only have their edit handlers
// run.
void ZynHomePageModifiers::FillExtrudeReferencePoint()
{
    ZynProject* project = ZynSideBar::ActiveProject();
    const QList<ZynObject*> picked = project ? project->GetPickedObjects() : QList<ZynObject*>();
    if (picked.size() != 1 || !picked.first()) {
        for (ZynDoubleSpinBox* box : m_sections.extrudeReference)
            recommit(box);
        return;
    }
    ZynObject* object = picked.first();
    double reference[3] = { 0.0, 0.0, 0.0 };
    object->GetReferencePosition(reference);
    // Starts as a copy of the untransformed point, so an object without a transform still yields
    // its own reference position.
    double point[3] = { reference[0], reference[1], reference[2] };
    if (vtkTransform* transform = object->GetTransform())
        ZynObject::TransformPoint(transform->GetMatrix(), reference, point);
    // The model works in metres and the boxes in the display unit. If the factor were 1000, a
    // coordinate of 1.5 would be shown as 1500.
    const double f = ZynUnitManager::MetresToDisplay();
    for (int i = 0; i < 3; ++i) {
        if (ZynDoubleSpinBox* box = m_sections.extrudeReference[i])
            box->setValue(point[i] * f);
    }
}

// Common end of extrude and offset, called when the panel's apply signal arrives. The parameters
// are not passed along, because the project has already received them through the property
// handlers.
void ZynHomePageModifiers::Apply(ZYN_MODIFIERS kind, QPushButton* button)
{
    ZynModelSpaceView* view = ZynSideBar::FirstView();
    if (!view)
        return;
    // With another tool active nothing is requested, but the button is still released below.
    if (view->GetActiveTool() == ZYN_TOOL_SELECT)
        emit doApplyModifiers(kind);
    button->setChecked(false);
}

void ZynHomePageModifiers::ApplyExtrude()
{
    Apply(ZYN_MODIFIER_EXTRUSION, m_sideBar->extrudeBtn);
}

void ZynHomePageModifiers::ApplyOffset()
{
    Apply(ZYN_MODIFIER_OFFSET, m_sideBar->offsetBtn);
}

// Offset --------------------------------------------------------------------------------

void ZynHomePageModifiers::onOffsetBtnClicked()
{
    // Extrude returns early on a bad selection; here the checks form one chain, and each branch
    // that only warns falls through to the end, where this object releases the button.
    ReleaseOnExit release(m_sideBar->offsetBtn);
    ZynLogDebug(QStringLiteral("Begin -> onOffsetBtnClicked"));
    emit setModelButtonState(nullptr, true, false);
    emit resetModifiersMenuOptions(false);
    if (ZynProject* project = ZynSideBar::ActiveProject()) {
        const int picked = project->GetPickedObjectCount();
        ZynLayerManager* layers = project->GetLayerManager();
        if (picked == 0) {
            ZynSideBar::Warn(QStringLiteral("Select at least one object to offset"));
        } else if (picked >= 2) {
            ZynSideBar::Warn(QStringLiteral("Select only one object to offset"));
        } else if (layers) {
            // first() needs a non-empty list; the tests above leave exactly one picked object at
            // this point.
            const ZynObject* object = layers->GetObject(project->GetPickedObjectIds().first());
            // An id the layer manager does not know gives a null object, which passes this test
            // and opens the panel. Only a known system object is refused.
            if (object && object->GetObjectType() == ZYN_SYSTEM_OBJECT) {
                ZynSideBar::Warn(QStringLiteral("Modifier operation can't be performed on System object"));
            } else {
                HideAllProperties();
                LeaveRotateAndScale();
                emit setModifiersButtonState(m_sideBar->offsetBtn);
                // Runs each offset field's edit handler with its displayed value, as the extrude
                // panel does for its length.
                for (ZynDoubleSpinBox* box : m_sections.offsetFields)
                    recommit(box);
                if (m_sections.offset)
                    m_sections.offset->show();
                m_modifierPanelOpen = true;
                release.KeepPressed();
            }
        }
    }
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Offset Operation Performed"));
}

// Union and intersect -------------------------------------------------------------------

void ZynHomePageModifiers::Combine(
    ZYN_MODIFIERS kind, QPushButton* button, const QString& word, const QString& message)
{
    // The word goes into both log lines, while the message is shown only when the selection is not
    // exactly two objects.
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("%1 Operation Invoked").arg(word));
    emit resetModifiersMenuOptions(false);
    ZynProject* project = ZynSideBar::ActiveProject();
    ZynModelSpaceView* view = ZynSideBar::FirstView();
    if (project && view) {
        if (project->GetPickedObjectCount() == 2) {
            // Two objects picked under another tool give neither a request nor a warning.
            if (view->GetActiveTool() == ZYN_TOOL_SELECT)
                emit doApplyModifiers(kind);
        } else {
            ZynSideBar::Warn(message);
        }
        emit setModelButtonState(nullptr, true, false);
    }
    // Union and intersect have no parameter panel, so the button is released on every path,
    // including without a project or view.
    button->setChecked(false);
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("%1 Operation Performed").arg(word));
}

void ZynHomePageModifiers::onUnionBtnClicked()
{
    Combine(ZYN_MODIFIER_UNION, m_sideBar->unionBtn, QStringLiteral("Union"),
        QStringLiteral("Select two objects to perform union"));
}

void ZynHomePageModifiers::onIntersectBtnClicked()
{
    Combine(ZYN_MODIFIER_INTERSECTION, m_sideBar->intersectBtn, QStringLiteral("Intersect"),
        QStringLiteral("Select two objects to perform Intersect"));
}

// Subtract ------------------------------------------------------------------------------

void ZynHomePageModifiers::onSubtractBtnClicked()
{
    // The button stays pressed only if the subtraction is really started; a wrong selection or
    // another active tool releases it on return.
    ReleaseOnExit release(m_sideBar->subtractBtn);
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Subtract Operation Invoked"));
    emit setModelButtonState(nullptr, true, false);
    emit resetModifiersMenuOptions(false);
    emit setModifiersButtonState(m_sideBar->subtractBtn);
    ZynProject* project = ZynSideBar::ActiveProject();
    ZynModelSpaceView* view = ZynSideBar::FirstView();
    if (project && view) {
        if (project->GetPickedObjectCount() != 2) {
            ZynSideBar::Warn(QStringLiteral("Subtract can only be performed on 2 intersecting 3D objects"));
            // Returns to the select tool, so the user can pick the two objects and click again.
            emit selectPrimitiveTool(ZYN_TOOL_SELECT);
            return;
        }
        if (view->GetActiveTool() == ZYN_TOOL_SELECT) {
            // The subtract tool is activated before the request goes out, so the canvas is already
            // in that tool when the receivers run.
            ZynCanvasWindows::Instance()->SetActiveTool(ZYN_TOOL_SUBTRACT);
            release.KeepPressed();
            emit doApplyModifiers(ZYN_MODIFIER_SUBTRACTION);
        }
    }
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Subtract Operation Performed"));
}

// Trim ----------------------------------------------------------------------------------

void ZynHomePageModifiers::onTrimBtnClicked()
{
    ReleaseOnExit release(m_sideBar->trimBtn);
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Trim Operation Invoked"));
    emit setModelButtonState(nullptr, true, false);
    emit resetModifiersMenuOptions(false);
    LeaveRotateAndScale();
    emit setModifiersButtonState(m_sideBar->trimBtn);
    ZynProject* project = ZynSideBar::ActiveProject();
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    // Covers both a missing project and a project without a layer manager, so project can be used
    // without a test below.
    if (!layers) {
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Trim Operation Performed"));
        return;
    }
    const QList<QString> ids = project->GetPickedObjectIds();
    if (ids.size() != 2) {
        ZynSideBar::Warn(QStringLiteral("Select two intersecting 2D objects to perform Trim"));
        emit selectPrimitiveTool(ZYN_TOOL_SELECT);
        // A wrong selection also ends any trim still open in the first view, and the escape signal
        // then lets the rest of the window drop its state.
        if (ZynModelSpaceView* view = ZynSideBar::FirstView())
            view->FinaliseTrim(true);
        emit escapeKeyPressed();
        return;
    }
    // The button is kept before the verdict is known, so this handler no longer changes it,
    // whatever m_trimReady says.
    release.KeepPressed();
    // Either actor can be null when its id does not lead to a ZynActor; the receiver has to handle
    // that.
    emit enableMultipleTrim(actorOf(layers, ids.at(0)), actorOf(layers, ids.at(1)));
    // The main window answers on this thread: trimReady holds its verdict now.
    if (m_trimReady) {
        const QPixmap image(QStringLiteral(":/Images/trim.png"));
        ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
        // The hot spot is put at the image's centre: a 32 by 32 image gives 16, 16.
        canvas->SetViewCursor(QCursor(image, image.width() / 2, image.height() / 2), false);
        canvas->SetActiveTool(ZYN_TOOL_TRIM);
    }
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Trim Operation Performed"));
}

// Parameters ----------------------------------------------------------------------------

void ZynHomePageModifiers::OnExtrudeModifierPropsChanged(ZynExtrudeModifierProperties* properties)
{
    ZynProject* project = ZynSideBar::ActiveProject();
    // Passes the values on as soon as the panel changes, so they are in the project before Apply
    // requests the extrusion. Without a project the change is dropped.
    if (properties && project)
        project->SetExtrudeProperties(*properties);
}

void ZynHomePageModifiers::OnOffsetModifierPropsChanged(ZynOffsetModifierProperties* properties)
{
    ZynProject* project = ZynSideBar::ActiveProject();
    // Offset counterpart of the handler above, with the same rule: a null pointer or no active
    // project means nothing is stored.
    if (properties && project)
        project->SetOffsetProperties(*properties);
}
