// Rules shared by the loudspeaker element and splay tables: the products the
// Model column offers, the table row of an element, the total-splay limit of
// a point-source array and the element-layout comparison of two arrays.
#pragma once

#include "model/systems/ZynLoudSpeakerElement.h"

#include <QList>
#include <QStringList>

#include <vector>

class ZynObject;
class ZynProject;
class ZynRigConstraints;
class ZynSystemObject;

// The maximum total splay of a point-source array by the model of its first
// element: 330 or 340 degrees for the listed products, otherwise 320.
double GetTotalSplayLimit(const QString& firstModel);

// |newAngle| plus the other elements' |splay| strictly below the limit of
// element 0's model (330, 340, otherwise 320 degrees). An empty list or an
// index outside it is never valid.
bool IsTotalSplayAngleValid(
    const std::vector<ZynLoudSpeakerElement>& elements, int changedIndex, double newAngle);

// Equal counts and, unless both have one element, equal models position by position.
bool IsSameElementLayout(
    const std::vector<ZynLoudSpeakerElement>& first, const std::vector<ZynLoudSpeakerElement>& second);

// n - 1 - i for a ground-stacked array (kind 5), i for every other kind.
int GetElementRow(int index, int count, int inventoryType);

// The products that may be an array's first element, by inventory kind; the
// mode value chooses the grid list of flown arrays. Empty for other kinds.
QStringList GetProductOptions(int inventoryType, int applicationMode);

// The products that may follow `constraints`' product in an array of the kind.
QStringList GetFollowingProductOptions(const ZynRigConstraints* constraints, int inventoryType);

// The loudspeaker systems with an array among the objects, in order; null
// entries, other objects and microphones are skipped.
QList<ZynSystemObject*> LoudSpeakerSystemsOf(const QList<ZynObject*>& objects);

// "Select Channel" followed by the output names of the project's processor
// of that name; the placeholder alone without project, processor or outputs.
QStringList GetOutputChannelOptions(const ZynProject* project, const QString& processorName);
