/*
 * Moves positions between the insert pages' three fields, which hold the current distance unit,
 * and the model, which works in metres. PreviewSystem looks the preview up through the active
 * project on each call, and ReferencePointNeedsUpdate builds on it. ApplyReferencePoint goes the
 * other way, from the anchor to the fields. No state is kept here: the Tab flag belongs to the
 * caller.
 */
#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectManager.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace ZynInsertPageSupport {

ZynSystemObject* PreviewSystem(ZynProject::PreviewSlot slot)
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    return project ? dynamic_cast<ZynSystemObject*>(project->GetPreviewObject(slot)) : nullptr;
}

double MetresToDisplay()
{
    return ZynUnitManager::MetresToDisplay();
}

void FieldsInMetres(
    const ZynDoubleSpinBox* x, const ZynDoubleSpinBox* y, const ZynDoubleSpinBox* z, double position[3])
{
    // At 3.28084 display units per metre, a field of 6.56168 gives 2 m.
    const double f = 1.0 / MetresToDisplay();
    position[0] = x->value() * f;
    position[1] = y->value() * f;
    position[2] = z->value() * f;
}

bool IsInsideAxisLimits(const ZynDoubleSpinBox* x, const ZynDoubleSpinBox* y, const ZynDoubleSpinBox* z)
{
    const double factor = ZynUnitManager::DisplayToMetres();
    return ZynModelViewAxisLimits::GetInstance()->IsPointInsideLimits(
        x->value() * factor, y->value() * factor, z->value() * factor);
}

void ApplyReferencePoint(
    ZynSystemObject* preview, bool rear, ZynDoubleSpinBox* x, ZynDoubleSpinBox* y, ZynDoubleSpinBox* z)
{
    if (!preview || !preview->GetLoudSpeakerArray())
        return;
    // The anchor point is set first, so that the position read below is that of the new point.
    preview->SetAnchorPoint(
        rear ? ZYN_ANCHOR_REAR_OF_LOUDSPEAKER : ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER, std::nullopt, true);
    const ZynSystemLoudSpeakerAnchor* anchor = preview->GetLoudSpeakerArray()->GetAnchor();
    const double factor = MetresToDisplay();
    // Unblocked, the first setValue would signal a change while the other two fields still hold
    // the old position.
    const QSignalBlocker xBlocker(x);
    const QSignalBlocker yBlocker(y);
    const QSignalBlocker zBlocker(z);
    x->setValue(anchor->GetX() * factor);
    y->setValue(anchor->GetY() * factor);
    z->setValue(anchor->GetZ() * factor);
}

bool ReferencePointNeedsUpdate(bool checked, ZynProject::PreviewSlot slot, int anchorPoint)
{
    if (!checked)
        return true;
    if (!ZynProjectManager::GetInstance()->GetActiveProject())
        return false;
    ZynSystemObject* preview = PreviewSystem(slot);
    // A preview that is missing or has no array counts as needing the update.
    return !(preview && preview->GetLoudSpeakerArray()
        && preview->GetLoudSpeakerArray()->GetAnchor()->GetAnchorPoint() == anchorPoint);
}

bool FilterPanTab(bool& wrap, QObject* watched, QEvent* event, QObject* field, QWidget* target)
{
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Tab)
        return false;
    // Presses and releases both count: pressing Tab on the field sets the flag, and the release
    // that follows moves the focus.
    if (wrap) {
        target->setFocus(Qt::OtherFocusReason);
        wrap = false;
    } else if (watched == field) {
        wrap = true;
    }
    return true;
}

} // namespace ZynInsertPageSupport
