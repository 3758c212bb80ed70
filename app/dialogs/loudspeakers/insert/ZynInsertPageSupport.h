// Helpers that the array insert pages share: the preview system of a kind,
// the reference position fields and the Tab wrap of the pan field.
#pragma once

#include "model/project/ZynProject.h"

class QEvent;
class QObject;
class QWidget;
class ZynDoubleSpinBox;
class ZynSystemObject;

namespace ZynInsertPageSupport {

// The active project's preview system of the slot, or null.
ZynSystemObject* PreviewSystem(ZynProject::PreviewSlot slot);

// Whether the point of the three fields (current distance unit) lies inside
// the model-view axis limits.
bool IsInsideAxisLimits(const ZynDoubleSpinBox* x, const ZynDoubleSpinBox* y, const ZynDoubleSpinBox* z);

// Moves the preview system's anchor to the rear (14) or front (0) reference
// point and shows the anchor position in the fields, their signals blocked.
// Nothing without a preview system.
void ApplyReferencePoint(
    ZynSystemObject* preview, bool rear, ZynDoubleSpinBox* x, ZynDoubleSpinBox* y, ZynDoubleSpinBox* z);

// Whether a reference-point click needs UpdateReferencePointUI: a checked
// click needs a project and a preview that does not already use the point.
bool ReferencePointNeedsUpdate(bool checked, ZynProject::PreviewSlot slot, int anchorPoint);

// Event filter of the pan field: a Tab key event on `field` sets `wrap`; the
// next one gives the focus to `target` (reason other) and clears it. Both
// are consumed (true); other events pass (false).
bool FilterPanTab(bool& wrap, QObject* watched, QEvent* event, QObject* field, QWidget* target);

// The three fields (current distance unit) in metres.
void FieldsInMetres(
    const ZynDoubleSpinBox* x, const ZynDoubleSpinBox* y, const ZynDoubleSpinBox* z, double position[3]);

// Factor from metres to the current distance unit.
double MetresToDisplay();

} // namespace ZynInsertPageSupport
