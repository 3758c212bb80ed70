// State of one scene object as an undo operand: enough to name the object and
// to tell its kind.
#pragma once

#include "model/scene/ZynObjectTypes.h"

#include <QString>

struct ZynObjectPropertiesRecord
{
    QString id; // object GUID
    QString name;
    int objectType = ZYN_NONE_OBJECT;
    // Object type 20: a loudspeaker system when set, a microphone when clear.
    bool loudSpeaker = false;
};
