// Records and pure rules of the automatic splay window: the rows of its
// surface table, the splay-limit candidates of a system, the sharing of a
// system's elements among the rows and the surfaces each row may choose.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ZynObject;

// The window's mirror of one surface-table row.
struct AutoSplayPlaneRow
{
    QString planeName;
    int assignedElements = 0;
    double smallestSplayLimit = -0.5; // degrees, as displayed
    double largestSplayLimit = -0.5;
    double aimingFactor = 0.0;
    double segmentLength = 0.0; // metres
};

struct AutoSplayElementCount
{
    int systemIndex = 0;
    int assignedElements = 0;
    int totalElements = 0;
};

// The elements of `requested` counts that fit into `total`, row by row.
struct AutoSplayShare
{
    int assigned = 0; // min(sum of the requests, total)
    int remaining = 0; // total - assigned
    QList<int> rows; // what each row keeps: earlier rows first
};

namespace ZynAutoSplayRules {

// The first entry of a row's surface choice: no surface taken yet.
inline const QString kSelectPlane = QStringLiteral("Select Prediction Plane");

// The loudspeakers of a system's element list: all entries but the rigging
// grid and the transition frames; 0 without a list.
int TotalElements(const ZynObject* system);

// True when the element list holds loudspeakers (entries that are not
// transition frames).
bool HasLoudspeakerElements(const ZynObject* system);

// The union of the allowed splay lists (held negated) without the empty and
// the {0} lists, in decreasing held value: the displayed angles rise.
QList<double> CandidateAngles(const QList<QList<double>>& allowed);

// The displayed angle of a held candidate.
double DisplayedAngle(double held);

// A displayed angle as the limit columns write and read it.
QString AngleText(double displayed);

AutoSplayShare ShareElements(const QList<int>& requested, int total);

// Linear coverage per element of a segment: "0" for no or one element.
QString CoverageText(double segmentLength, int elements);

// Per table row (at most as many as there are surfaces), the surfaces it may
// choose: in `names` order, those after the last surface an earlier row took
// and before the first one a later row took. `rowPlaneNames` holds the
// choice shown in each row.
QList<QStringList> PlaneChoices(const QStringList& names, const QStringList& rowPlaneNames, int rowCount);

} // namespace ZynAutoSplayRules
