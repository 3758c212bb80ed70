// Where an object stood in the order objects are listed (the inventory's
// order), as an undo puts it back: right after the object listed before it,
// or at its index when that object is gone (a layer removed meanwhile takes
// its objects out of the list, and the undo does not bring them back).
#pragma once

#include <QString>

struct ZynListedPlace
{
    int index = -1; // -1: not listed
    QString after; // GUID of the object listed right before it; empty when it was first
};
