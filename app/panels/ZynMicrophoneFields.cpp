/*
 * Helpers for position fields and a preview view that are shown in display units while their
 * callers work in metres. ShowMetres and ReadMetres convert in opposite directions with factors
 * fetched on each call. The preview helpers do nothing when given a null pointer, and adding or
 * removing actors does not redraw; FitCamera does.
 */
#include "panels/ZynMicrophoneFields.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObject.h"
#include "view3d/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QSignalBlocker>

#include <vtkRenderer.h>

#include <cfloat>

namespace ZynMicrophoneFields {

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

double ToMetres()
{
    return ZynUnitManager::DisplayToMetres();
}

double FromMetres()
{
    return ZynUnitManager::MetresToDisplay();
}

QString PositionHeader()
{
    return QStringLiteral("Reference Point Position (")
        + ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false) + QLatin1Char(')');
}

void ShowMetres(ZynDoubleSpinBox* x, ZynDoubleSpinBox* y, ZynDoubleSpinBox* z, const double metres[3])
{
    const double g = FromMetres();
    ZynDoubleSpinBox* fields[3] = { x, y, z };
    for (int i = 0; i < 3; ++i) {
        // Keeps setValue from emitting valueChanged, so filling the fields does not look like a
        // user edit. With a factor of 1000, 1.5 is shown as 1500.
        const QSignalBlocker blocker(fields[i]);
        fields[i]->setValue(metres[i] * g);
    }
}

void ReadMetres(
    const ZynDoubleSpinBox* x, const ZynDoubleSpinBox* y, const ZynDoubleSpinBox* z, double metres[3])
{
    const double f = ToMetres();
    const ZynDoubleSpinBox* fields[3] = { x, y, z };
    for (int i = 0; i < 3; ++i)
        metres[i] = fields[i]->value() * f;
}

bool FilterTabKey(QObject* watched, QEvent* event, QObject* lastField, QWidget* container, bool& flag)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Tab)
        return false;
    // Tested before the watched object, so once the flag is set the next Tab event is consumed
    // wherever it arrives, and focus moves to the container. The caller must keep the flag between
    // calls.
    if (flag) {
        container->setFocus(Qt::OtherFocusReason);
        flag = false;
        return true;
    }
    if (watched == lastField) {
        flag = true;
        return true;
    }
    return false;
}

void AdoptView(ZynModelSpaceView* view, QLayout* layout)
{
    if (!view || !layout)
        return;
    layout->addWidget(view);
    // Qt hides a widget when its parent changes, so it needs showing again.
    view->show();
}

void AddPreviewActors(ZynModelSpaceView* view, ZynObject* object, int actorList)
{
    if (!view || !object)
        return;
    for (const auto& actor : object->GetActorList(actorList))
        view->GetRenderer()->AddActor(actor);
}

void RemovePreviewActors(ZynModelSpaceView* view, ZynObject* object, int actorList)
{
    if (!view || !object)
        return;
    // Takes out only what the object lists now, so pass the actorList used for adding.
    for (const auto& actor : object->GetActorList(actorList))
        view->GetRenderer()->RemoveActor(actor);
}

void FitCamera(ZynModelSpaceView* view, ZynObject* object, bool zoomIn)
{
    if (!view || !object)
        return;
    // Inverted limits, so the first real coordinate replaces both ends of its axis.
    double bounds[6] = { DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX };
    object->ExpandBounds(bounds);
    view->ResetPreviewCamera(view->GetRenderer(), bounds, false, zoomIn);
    view->Render();
}

} // namespace ZynMicrophoneFields
