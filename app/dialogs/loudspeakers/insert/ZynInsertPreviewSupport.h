// The insert pages' preview: the project's add call that builds a page's
// preview system (a test seam records or refuses it), and the work on the
// canvas manager's insert preview view that every array page shares:
// docking, props, display switches, markers, camera and layer colour.
#pragma once

#include "model/project/ZynProject.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLayout;
class QWidget;
class ZynLayer;
struct ZynInsertRiggingStatus;
class ZynLSInsertBase;
class ZynLoudSpeakerElement;
class ZynModelSpaceView;
class ZynSystemLoudSpeakerAnchor;
class ZynSystemObject;
class vtkProp;

namespace ZynInsertPreviewSupport {

// The arguments of the project's add operation, in its order.
struct AddCall
{
    double position[3] = { 0.0, 0.0, 0.0 }; // m
    double rotation[3] = { 0.0, 0.0, 0.0 }; // roll, tilt, toe
    QStringList models;
    QList<double> splayAngles; // negated table splays
    std::string layerName;
    bool isLoudspeaker = true;
    QString name;
    bool anchorCentreLine = true;
    QList<bool> centreLines;
    double cog[3] = { 0.0, 0.0, 0.0 }; // mm
    QList<QList<double>> splayOptions;
    bool limitsExempt = false;
    int anchorPoint = 0;
    // 0 flown (AddLoudSpeaker), 1 ground stacked (AddGSLoudSpeaker, which
    // takes no axis-limit exemption), 5 gradient (AddGradientLoudSpeaker)
    int systemKind = 0;
    bool isPreview = true;
    bool addToLayer = true;
    bool ignoreLayerLock = false;
    bool skipHiddenLayerQuestion = false;
};
using Adder = std::function<bool(ZynProject& project, AddCall& call)>;

// The add call of a page's preview system `name`: at `position` (m) with
// the angles, one model, negated splay (0 for the gradient kind 5) and
// centre-line flag per element, on `layerName`, the centre of gravity (m)
// passed in millimetres, no allowed-angle lists, not exempt from the axis
// limits, as a preview added to its layer.
AddCall PreviewCall(const double position[3], double roll, double tilt, double toe,
    const std::vector<ZynLoudSpeakerElement>& elements, const QString& layerName, const QString& name,
    bool centreLine, const double cog[3], int anchorPoint, int systemKind);

// Adds the preview system of `call` and gives the project's preview of
// `slot` its own record: `anchor` with copies of the elements and counts.
// A preview still in `slot` is removed and deleted first.
// False when the project refused the system; `preview` is then null, and
// also when the project made none.
bool AddPreview(ZynProject& project, AddCall& call, ZynProject::PreviewSlot slot,
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor, const std::vector<ZynLoudSpeakerElement>& elements,
    const QMap<QString, int>& modelCounts, ZynSystemObject*& preview);
// The installed adder, else ProjectAdd.
bool Add(ZynProject& project, AddCall& call);
// The project's operation for the call's kind; true when it created the system.
bool ProjectAdd(ZynProject& project, AddCall& call);
// Test seam: an empty function restores the project's operation.
void SetAdderForTesting(Adder adder);

// The insert preview view of the canvas manager, or null.
ZynModelSpaceView* InsertPreviewView();
// Every prop that draws the system: body, centre lines, centre-of-gravity
// line and marker glyphs.
QList<vtkProp*> SystemProps(ZynSystemObject* system);
// Puts the view into `container` and empties its renderer.
void Dock(ZynModelSpaceView* view, QLayout* container);
void AddProps(ZynModelSpaceView* view, ZynSystemObject* system);
// A built preview shown again: the view docked into `container` with the
// preview's actors only; nothing without a view or preview.
void Reattach(ZynModelSpaceView* view, QLayout* container, ZynSystemObject* preview);
// The anchor at `position` (m) with the angles and centre-line flag.
void PlaceAnchor(ZynSystemLoudSpeakerAnchor& anchor, const double position[3], double roll, double tilt,
    double toe, bool centreLine);
// The project's display switches on the preview's own (the project's walk
// reaches objects in layers only), each with its layer's visibility.
// Without `baseMarkers` the preview keeps its own base-marker switch.
void ApplyDisplaySettings(const ZynProject& project, ZynSystemObject& preview, bool baseMarkers = true);
// Markers and centre-of-gravity line with the project's marker settings.
void UpdateMarkers(const ZynProject& project, ZynSystemObject& preview, int anchorPoint);
// Camera fitted to the preview (the fourth default view, or the first
// without `fourthView`; no zoom), or turned to `angle` about the vertical
// axis; nothing without a preview or view.
void ResetCamera(ZynSystemObject* preview, ZynModelSpaceView* view, bool fourthView = true);
void RotateCamera(ZynSystemObject* preview, ZynModelSpaceView* view, double angle);
// Moves the preview to `layer` and paints its layer-coloured actors.
void ColourByLayer(ZynSystemObject& preview, ZynLayer& layer);
// The preview of `slot` moves to the project's layer named `layerName` and
// takes its colour; the view is redrawn. Nothing without either.
void FollowLayer(ZynProject::PreviewSlot slot, const QString& layerName, ZynModelSpaceView* view);
// A position or angle field changed: the preview of `slot` moves and turns
// to the fields, the page recomputes its status, the preview shows the new
// centre of gravity (of `status`, read after the page's update) and the
// camera is fitted again. Nothing without a project or preview.
void FollowFields(ZynLSInsertBase& page, ZynProject::PreviewSlot slot, const double position[3], double roll,
    double tilt, double toe, const ZynInsertRiggingStatus& status, int anchorPoint, ZynModelSpaceView* view);
// Removes the preview of `slot` from the view and the project and deletes
// it; nothing without one.
void RemovePreview(ZynProject::PreviewSlot slot, ZynModelSpaceView* view);
// The last steps of building a preview: the view docked into `container`
// and shown, the system built for it, its anchor at `position` (m), the
// project's display switches, orientation, centre lines, anchor point and
// markers, and its actors drawn.
void Attach(ZynProject& project, ZynSystemObject& preview, ZynModelSpaceView* view, QLayout* container,
    const double position[3], int anchorPoint);
// The position fields (m) and angles into the preview's properties, then
// into its anchor.
void MoveTo(ZynSystemObject& preview, const double position[3], double roll, double tilt, double toe);
// Centre of gravity (m) stored on the preview, centre lines and markers
// rebuilt, the view redrawn.
void ShowCog(ZynProject& project, ZynSystemObject& preview, const double cog[3], int anchorPoint,
    ZynModelSpaceView* view);
// Gives the view back to the canvas manager when it is docked inside `owner`
// (a page going away must not take the shared view with it).
void ReleaseView(ZynModelSpaceView* view, const QWidget* owner);

} // namespace ZynInsertPreviewSupport
