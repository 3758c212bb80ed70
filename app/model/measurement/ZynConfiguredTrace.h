// One row of the measurement viewer's trace table: the trace it shows and how.
#pragma once

#include "model/measurement/ZynRecordField.h"

#include <QColor>
#include <QString>

class ZynConfiguredTrace
{
    // Name of the live or stored trace shown in the row; empty for none.
    ZYN_RECORD_FIELD(QString, TraceName)
    // Drawn in the frequency, phase and impulse plots.
    ZYN_RECORD_FIELD(bool, FrequencyVisible, false)
    // Drawn in the headroom plot.
    ZYN_RECORD_FIELD(bool, HeadRoomVisible, false)
    // The row follows the prediction at a microphone.
    ZYN_RECORD_FIELD(bool, IsLive, false)
    // Invalid until the row is given a colour.
    ZYN_RECORD_FIELD(QColor, TraceColor)
    // Level offsets (dB); the viewer keeps result = room + processor.
    ZYN_RECORD_FIELD(int, RoomOffset, 0)
    ZYN_RECORD_FIELD(int, ResultOffset, 0)
    ZYN_RECORD_FIELD(int, ProcessorOffset, 0)
};
