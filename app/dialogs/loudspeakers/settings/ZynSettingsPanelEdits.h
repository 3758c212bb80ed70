// Edit steps the object-settings panels (point source, N-point source,
// column, microphone) share: the placement fields by index, the point test of
// a position edit, the move of an object to another layer and the preview copy.
#pragma once

#include <QString>

#include <memory>

class QDoubleSpinBox;
class ZynLayer;
class ZynLayerManager;
class ZynPrimitiveProperties;
class ZynProject;
class ZynSystemLoudSpeakerAnchor;
class ZynSystemObject;

namespace ZynSettingsPanelEdits {

// Placement fields by index: 0 x, 1 y, 2 z (metres), 3 roll, 4 tilt, 5 toe (degrees).
double AnchorField(const ZynSystemLoudSpeakerAnchor& anchor, int field);
void SetAnchorField(ZynSystemLoudSpeakerAnchor& anchor, int field, double value);
// The property record's field of the same index (rotation x, y, z for roll,
// tilt, toe), stored in single precision.
void SetPropertiesField(ZynPrimitiveProperties& properties, int field, double value);

// Title of the loudspeaker panels' placement refusals.
QString InsertErrorTitle();
// "Insert position is outside Model View Axis Limits", titled `title`.
void WarnOutsideLimits(const QString& title);
// Writes `value` into `field` with its signals blocked.
void ShowBlocked(QDoubleSpinBox* field, double value);
// Point test of a position edit: a `point` (metres) outside the model view
// axis limits is refused with the warning, after which `field` shows `shown`
// again and takes the focus. True when the point is inside.
bool AcceptPoint(const double point[3], QDoubleSpinBox* field, double shown, const QString& title);

// Asks before a move onto a hidden layer. True when the move is declined.
bool HiddenLayerDeclined(const ZynLayer& target);
// Moves `object` from `from` to `to` and redraws the scene.
void MoveToLayer(ZynLayerManager& layers, ZynSystemObject* object, ZynLayer* from, ZynLayer* to);
// The preview copy in `layer`'s colour (the actors of its model-space list
// that follow the layer colour) with its centre lines redrawn.
void RecolourPreview(ZynSystemObject& preview, ZynLayer* layer);
// A preview copy of `source` (a preview from the start, so that it never
// looks its record up among the project's systems) with its own array,
// elements and placements; not yet updated.
std::unique_ptr<ZynSystemObject> PreviewCopyOf(ZynSystemObject* source);

// Records a layer move for undo.
void RecordLayerMove(
    ZynProject& project, ZynSystemObject* object, const QString& fromId, const QString& toId);

} // namespace ZynSettingsPanelEdits
