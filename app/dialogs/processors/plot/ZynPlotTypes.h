// The positions of a response plot's axes and the sources of a range change.
#pragma once

#include <QMetaType>

// 0 bottom (frequency or time), 1 top, 2 left (level), 3 right (phase).
enum PlotAxes { PLOT_AXIS_BOTTOM = 0, PLOT_AXIS_TOP = 1, PLOT_AXIS_LEFT = 2, PLOT_AXIS_RIGHT = 3 };
// What changed an axis range: 0 the wheel, 1 a pan drag.
enum MouseEvent { MOUSE_EVENT_WHEEL = 0, MOUSE_EVENT_PAN = 1 };

Q_DECLARE_METATYPE(PlotAxes)
Q_DECLARE_METATYPE(MouseEvent)
