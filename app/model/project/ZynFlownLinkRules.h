// Link points of the elements of a flown array: where the rigging frame hands
// the array on, the pivot of each element, its points 1 and 2 and the point at
// which the next element hangs. Each choice is an ordered rule list; a later
// rule that applies overrides an earlier one. Product names are exact texts.
#pragma once

#include "model/systems/ZynSpeakerPhysicalData.h"

#include <QList>
#include <QString>
#include <QStringList>

class ZynRigConstraints;

struct ZynLinkContext
{
    QStringList models;
    QList<double> splay;
    int i = 0;
    // Element i: its physical data and rigging constraints (both present for
    // the element rules).
    const ZynSpeakerPhysicalData* data = nullptr;
    const ZynRigConstraints* rules = nullptr;
    // Rigging constraints of element i + 1, or null.
    const ZynRigConstraints* nextRules = nullptr;
    // Set by a frame inside the array, cleared once the next loudspeaker has its pivot.
    bool previousFrame = false;

    QString Model(int k) const { return k >= 0 && k < models.size() ? models.at(k) : QString(); }
    QString Cur() const { return Model(i); }
    QString Prev() const { return Model(i - 1); }
    QString Next() const { return Model(i + 1); }
    QString Frame() const { return Model(0); }
    double S(int k) const { return splay.value(k, 0.0); }
};

namespace ZynFlownLinkRules {

// Rigging frames whose mesh is turned by 180 degrees about z.
bool IsRearwardFrame(const QString& name);
// Point at which the frame at position 0 hands the array on (its point 5).
ZynPoint3 FrameHandOnPoint(
    const QStringList& models, const QList<double>& splay, const ZynSpeakerPhysicalData& frame);
// Pivot and splay sign of the loudspeaker at context.i.
void ChoosePivot(const ZynLinkContext& context, ZynPoint3& pivot, int& sign);
// Points 1 and 2 of the loudspeaker; false when no rule changes the defaults.
bool ChooseElementPoints(const ZynLinkContext& context, ZynPoint3& point);
// Next point of element i (its point 5); a frame sets the previous-frame flag.
ZynPoint3 ChooseNextPoint(ZynLinkContext& context);

} // namespace ZynFlownLinkRules
