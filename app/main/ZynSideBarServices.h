// Small look-ups shared by the side-bar controllers and the main window's
// tool state: the active project, the first model-space view and its tool,
// the warning box of the commands and the display-unit factor.
#pragma once

#include "view3d/ZynViewTypes.h"

#include <QString>

class ZynModelSpaceView;
class ZynProject;

namespace ZynSideBar {
ZynProject* ActiveProject();
// View 1 of the canvas, or null.
ZynModelSpaceView* FirstView();
// The first view's tool; none without a view.
ZynTools FirstViewTool();
// True while the first view rotates (6) or scales (5).
bool IsRotatingOrScaling();
// A command's warning: type 0, empty title, no time-out.
void Warn(const QString& text);
} // namespace ZynSideBar
