// Keyboard, wheel and pointer-enter handling of the model-space view.
#include "view3d/windows/ZynModelSpaceView.h"

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"

#include <QKeyEvent>
#include <QPixmap>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Qt reports angleDelta in eighths of a degree, so 120 is 15 degrees of wheel travel, the amount
// wheelEvent needs for one zoom step.
constexpr int kWheelStep = 120;
// Largest remainder, in either direction, that wheelEvent carries over after a step.
constexpr int kWheelResidue = 60;

// Can be null; every caller in these handlers tests the result before using it.
ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

void setModifierKeyOnVisibleViews(bool pressed)
{
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
        canvas->SetModifierKeyPressed(pressed);
}

} // namespace

// IsWindowView() is read once, so the refresh before the base handler and the signal after it act
// on the same answer. The base class handler runs for every view, with or without a project.
void ZynModelSpaceView::enterEvent(QEvent* event)
{
    const bool windowView = IsWindowView();
    if (ZynProject* project = activeProject(); project && m_style && windowView) {
        m_style->UpdateGridSpacing();
        project->RefreshPickedObjects();
    }
    QVTKOpenGLNativeWidget::enterEvent(event);
    if (windowView)
        emit enableToolsForOS(false);
}

void ZynModelSpaceView::leaveEvent(QEvent* event)
{
    QVTKOpenGLNativeWidget::leaveEvent(event);
}

void ZynModelSpaceView::SetTemporaryPanCursor(bool on, const QCursor& cursor)
{
    SetTemporaryModeCursor(on, cursor, &ZynInteractorStyle::SetTemporaryPan);
}

void ZynModelSpaceView::SetTemporaryOrbitCursor(bool on, const QCursor& cursor)
{
    SetTemporaryModeCursor(on, cursor, &ZynInteractorStyle::SetTemporaryOrbit);
}

// Shared body of the pan and orbit variants: the caller passes the style setter as a member
// pointer, and the loop applies it, with the cursor, to every canvas view, so the mode holds
// whichever view the pointer moves into. Marker and render calls act on this view alone.
void ZynModelSpaceView::SetTemporaryModeCursor(
    bool on, const QCursor& cursor, void (ZynInteractorStyle::*setMode)(bool))
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    // A null canvas ends the loop before its first pass, and window slots without a view are
    // skipped.
    for (int i = 0; canvas && i < ZynCanvasManager::ViewCount; ++i) {
        if (ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas, i)) {
            (view->GetInteractorStyle()->*setMode)(on);
            view->setCursor(cursor);
        }
    }
    ZynModelSpaceView* first = canvas ? ZynCanvasWindows::ViewOf(canvas, 0) : nullptr;
    const ZynTools tool = first ? first->GetActiveTool() : ZYN_TOOL_NONE;
    // When pan or orbit is the first view's active tool the marker stays as it is, so releasing
    // the key does not hide it. With any other tool it is switched off here and back on below only
    // if the mode is starting.
    if (tool != ZYN_TOOL_PAN && tool != ZYN_TOOL_ORBIT)
        SetCrosshairMarkerOn(false);
    if (on)
        SetCrosshairMarkerOn(true);
    Render();
}

// Branches are tested in the order Escape, Delete, Ctrl, Shift, Alt, Space, plain keys, and each
// one returns. Ctrl+Shift+R is therefore handled by the Ctrl branch and never starts the Shift
// pan. A new shortcut has to go in the branch of its strongest modifier.
void ZynModelSpaceView::keyPressEvent(QKeyEvent* event)
{
    ZynProject* project = activeProject();
    if (!m_keyboardEnabled || !project)
        return;
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const ZynTools tool = GetActiveTool();

    if (key == Qt::Key_Control)
        emit controlKeyPress();

    // Tested before the modifiers, so Escape cancels whatever else is held. Clearing m_freeDrawing
    // also makes the Alt insert shortcuts work again.
    if (key == Qt::Key_Escape) {
        m_freeDrawing = false;
        if (tool == ZYN_TOOL_FREE_DRAWING) {
            CancelFreeDraw(false);
        } else if (tool == ZYN_TOOL_TRIM) {
            FinaliseTrim(true);
            emit EnableToolsAndMenus(true);
        }
        Render();
        project->UpdatePressureMapActors();
        emit escKeyPress();
        return;
    }
    if (key == Qt::Key_Delete) {
        emit deletePress();
        return;
    }

    if (modifiers & Qt::ControlModifier) {
        // Shift was held first and started a temporary pan; Ctrl ends it on this view so that the
        // shortcut runs with the normal cursor.
        if (m_panKey) {
            m_style->SetTemporaryPan(false);
            setCursor(m_cursor);
        }
        const bool shift = modifiers & Qt::ShiftModifier;
        ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
        switch (key) {
        case Qt::Key_Z:
            // An exact comparison: Ctrl+Shift+Z does nothing, while Ctrl+Y redoes whatever other
            // modifiers are down.
            if (modifiers == Qt::ControlModifier) {
                // The signal brackets the undo: false before the model changes, true once the
                // views have been drawn again.
                emit RefreshAdvancedProperties(false);
                project->Undo();
                if (canvas)
                    canvas->RenderViews();
                emit RefreshAdvancedProperties(true);
            }
            break;
        case Qt::Key_Y:
            project->Redo();
            if (canvas)
                canvas->RenderViews();
            break;
        case Qt::Key_R:
            if (shift)
                emit clearPrediction();
            else
                emit startPrediction();
            break;
        case Qt::Key_C:
            project->CopyPickedObjects();
            break;
        case Qt::Key_X:
            emit clearAdvancedPropsModelView();
            project->CutPickedObjects();
            break;
        case Qt::Key_V:
            project->PasteObjects(m_lastMouseUp, true);
            emit clearAllInventorySelections();
            break;
        case Qt::Key_0:
            emit ZoomToExtentsSignal();
            break;
        // On a US layout plus is typed as Shift and equals, which Qt reports as Key_Plus, so this
        // case accepts Shift. The next one lets the unshifted key zoom too.
        case Qt::Key_Plus:
            m_style->ZoomIn();
            break;
        case Qt::Key_Equal:
            if (!shift)
                m_style->ZoomIn();
            break;
        case Qt::Key_Minus:
            if (!shift)
                m_style->ZoomOut();
            break;
        case Qt::Key_G:
            if (!shift)
                emit onGroupSignal();
            break;
        case Qt::Key_U:
            if (!shift)
                emit onUnGroupSignal();
            break;
        default:
            break;
        }
        return;
    }

    if (modifiers & Qt::ShiftModifier) {
        setModifierKeyOnVisibleViews(true);
        SetTemporaryPanCursor(true, QCursor(QPixmap(QStringLiteral(":/Images/pan.png"))));
        m_panKey = true;
        switch (key) {
        case Qt::Key_C: {
            ZynActor* picked = m_pickedActor;
            ZynObject* object = picked ? picked->GetOwner() : nullptr;
            // System objects keep their reference point; only other kinds are reset.
            if (object && object->GetObjectType() != ZYN_SYSTEM_OBJECT) {
                object->ResetReferencePoint();
                RemovePickHighlight();
            }
            break;
        }
        case Qt::Key_I:
        case Qt::Key_N:
            if (project->GetSettings()->applicationMode == 0) {
                project->SetResultsWireframe(key == Qt::Key_N);
                emit RefreshCanvas();
            }
            break;
        case Qt::Key_Space:
            emit OrbitSignal();
            break;
        default:
            break;
        }
        return;
    }

    if (modifiers & Qt::AltModifier) {
        // Set by Alt+7 and cleared by Escape, the flag blocks every insert shortcut while a free
        // drawing is under way.
        if (m_freeDrawing)
            return;
        switch (key) {
        case Qt::Key_1:
            emit CuboidInsertSignal();
            break;
        case Qt::Key_2:
            emit CylinderInsertSignal();
            break;
        case Qt::Key_3:
            emit TrapezoidInsertSignal();
            break;
        case Qt::Key_4:
            emit HalfOctagonInsertSignal();
            break;
        case Qt::Key_5:
            emit RectangleInsertSignal();
            break;
        case Qt::Key_6:
            emit EllipseInsertSignal();
            break;
        case Qt::Key_7:
            // Set before the signal, so a directly connected slot already sees the drawing as
            // started.
            m_freeDrawing = true;
            emit FreeDrawInsertSignal();
            break;
        default:
            break;
        }
        return;
    }

    // Comes before the Meta and keypad filter, so those modifiers do not stop the temporary orbit.
    // Shift+Space never gets here, because the Shift branch returns first.
    if (key == Qt::Key_Space) {
        m_orbitKey = true;
        SetTemporaryOrbitCursor(true, QCursor(QPixmap(QStringLiteral(":/Images/orbit.png"))));
        return;
    }
    if (modifiers & (Qt::MetaModifier | Qt::KeypadModifier))
        return;
    switch (key) {
    case Qt::Key_C:
        if (tool == ZYN_TOOL_FREE_DRAWING) {
            CloseGeometry(false);
        } else if (tool == ZYN_TOOL_TRIM) {
            FinaliseTrim(false);
            emit EnableToolsAndMenus(true);
            emit escKeyPress();
        }
        break;
    case Qt::Key_E:
        if (tool == ZYN_TOOL_FREE_DRAWING)
            StopFreeDraw(false);
        break;
    case Qt::Key_Return:
        if (tool == ZYN_TOOL_FREE_DRAWING) {
            StopFreeDraw(false);
        } else if (tool == ZYN_TOOL_TRIM) {
            FinaliseTrim(false);
            emit EnableToolsAndMenus(true);
            emit escKeyPress();
        }
        break;
    case Qt::Key_S: {
        ZynProjectSettings* settings = project->GetSettings();
        // Toggles between two values: 0 becomes 1, anything else becomes 0. It is stored first,
        // and the stored value is then applied to all objects.
        settings->geometryRepresentation = settings->geometryRepresentation == 0 ? 1 : 0;
        project->SetRepresentationOfAllObjects(settings->geometryRepresentation, true);
        Render();
        break;
    }
    default:
        break;
    }
}

void ZynModelSpaceView::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Emitted before the enabled test, so listeners hear of the release even if the keyboard was
    // disabled while Ctrl was down.
    if (key == Qt::Key_Control)
        emit controlKeyRelease();
    if (!m_keyboardEnabled)
        return;
    if (key == Qt::Key_Shift) {
        m_panKey = false;
        SetTemporaryPanCursor(false, m_cursor);
        // Shift frames the limits only while it is held: a release reports no
        // Shift among its modifiers, and a flag left set would make the next
        // Zoom to Extents show the empty limits instead of the scene.
        setModifierKeyOnVisibleViews(false);
    }
    if (key == Qt::Key_Space) {
        m_orbitKey = false;
        SetTemporaryOrbitCursor(false, m_cursor);
    }
}

void ZynModelSpaceView::wheelEvent(QWheelEvent* event)
{
    // Small deltas from fine-grained devices add up: eight events of 15 reach 120 and give one
    // step with nothing left over.
    m_wheelAccumulator += event->angleDelta().y();
    m_style->StoreCameraState();
    m_style->ComputeZoomCentre();
    double factor = 0.0;
    if (m_wheelAccumulator >= kWheelStep) {
        // The two factors are reciprocals, about 1.0488 and 0.9535, so one step in and one step
        // out cancel.
        factor = std::pow(1.1, 0.5);
        // One event gives at most one step, and the cap stops a fast spin from zooming on
        // afterwards. A delta of 360 leaves min(240, 60) = 60, so another 60 is needed for the
        // next step.
        m_wheelAccumulator = std::min(m_wheelAccumulator - kWheelStep, kWheelResidue);
    } else if (m_wheelAccumulator <= -kWheelStep) {
        factor = std::pow(1.1, -0.5);
        m_wheelAccumulator = std::max(m_wheelAccumulator + kWheelStep, -kWheelResidue);
    } else {
        return;
    }
    m_style->StartDolly();
    m_style->Dolly(factor);
    m_style->EndDolly();
    m_style->ReleaseFocus();
    if (ZynViewport* view = SavedView())
        emit viewPointModified(view, false, m_viewIndex);
}
