// Helpers shared by the microphone insert window and the microphone settings
// panel: the distance factors of their position fields, the position header,
// blocked field writes, the Tab rule of the last position field and the
// borrowed preview view.
#pragma once

#include <QString>

class QEvent;
class QLayout;
class QObject;
class QWidget;
class ZynDoubleSpinBox;
class ZynModelSpaceView;
class ZynObject;
class ZynProject;

namespace ZynMicrophoneFields {

// The active project, or null.
ZynProject* ActiveProject();
// Factor from the current distance unit to metres (f) and back (g).
double ToMetres();
double FromMetres();
// "Reference Point Position (<short unit>)".
QString PositionHeader();
// Writes the metre values, converted to the display unit, into the three
// fields with their signals blocked.
void ShowMetres(ZynDoubleSpinBox* x, ZynDoubleSpinBox* y, ZynDoubleSpinBox* z, const double metres[3]);
// The three fields' values in metres.
void ReadMetres(
    const ZynDoubleSpinBox* x, const ZynDoubleSpinBox* y, const ZynDoubleSpinBox* z, double metres[3]);
// A position as stored in records and objects: single precision.
inline double Stored(double metres)
{
    return double(float(metres));
}

// Tab in the last position field: the first Tab key event marks `flag` and
// is eaten; the next one gives the focus to `container` and clears the flag.
// True when the event was consumed.
bool FilterTabKey(QObject* watched, QEvent* event, QObject* lastField, QWidget* container, bool& flag);

// Puts the borrowed view into the layout and shows it.
void AdoptView(ZynModelSpaceView* view, QLayout* layout);
// The actor list an object builds for the preview views.
inline constexpr int kPreviewActorList = 4;
// Adds or removes the object's actors of that list in the preview view.
void AddPreviewActors(ZynModelSpaceView* view, ZynObject* object, int actorList = kPreviewActorList);
void RemovePreviewActors(ZynModelSpaceView* view, ZynObject* object, int actorList = kPreviewActorList);
// Fits the view's camera to the object (first default preview view).
void FitCamera(ZynModelSpaceView* view, ZynObject* object, bool zoomIn);

} // namespace ZynMicrophoneFields
