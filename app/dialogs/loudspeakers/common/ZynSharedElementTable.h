// The element table of the panels that edit several loudspeaker systems at
// once (a multi-selection, a group of systems): its editors and columns, the
// look-ups between rows, element positions and ID numbers, the centre-line
// and section-plane lists, and the writes of one element position into
// every system. A system whose element list is too short for a position is
// skipped for it.
#pragma once

#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class ComboDelegate;
class ComboWithButtonDelegate;
class QObject;
class QTableView;
class ZynCheckList;
class ZynLoudSpeakerElement;
class ZynLoudSpeakerModel;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;
struct ZynProcessorAssignment;

namespace ZynSharedElementTable {

struct Editors
{
    ComboDelegate* model = nullptr;
    ComboWithButtonDelegate* splay = nullptr;
    ComboDelegate* processor = nullptr;
    ComboWithButtonDelegate* output = nullptr;
};

// Shows the model in the table: no edit triggers, no selection, grid, the
// four column editors (children of `owner`, Multi-Assign buttons hidden),
// rows 35 px, ID 41 px and Splay 88 px wide, Forces and Center Line hidden.
Editors SetUp(QTableView* table, ZynLoudSpeakerModel& model, QObject* owner);

// The element position (SpeakerIndex) of a row.
int ElementOfRow(const ZynLoudSpeakerModel& model, int row);
// The row whose ID shows `number` (hidden IDs never match), or holding the
// element position; -1 when none does.
int RowOfNumber(const ZynLoudSpeakerModel& model, int number);
int RowOfElement(const ZynLoudSpeakerModel& model, int element);

// The system's element at a position; null (logged) when it has none there.
ZynLoudSpeakerElement* ElementOf(ZynSystemObject* system, int element);
// The element that a point-source anchor between two elements mirrors with
// `element`; -1 when there is none.
int MirroredPartner(const ZynSystemLoudSpeakerArray* array, int element);
// Point-source total splay test of `angle` at `element`, the partner (when
// not -1) counted at the mirrored angle.
bool WithinTotalSplay(const ZynSystemLoudSpeakerArray& array, int element, int partner, double angle);

// A multi-assign started on an element whose allowed angles no neighbour
// shares (`block`, the run of rows with its angles, holds at most that one):
// the warning "Element with unique angles" is shown and true returned.
bool WarnIfUniqueAngles(const QVector<int>& block);

// Refills both lists from the systems ("None", one checkable item a system,
// "All"); only flown, ground-stacked and gradient systems enter the
// section-plane list. True when one did.
bool FillCheckLists(
    ZynCheckList* centreLines, ZynCheckList* sectionPlanes, const QVector<ZynSystemObject*>& systems);

// Writes a new model, keeping the rest of the element, into every system
// that has the position; `written` hears of each.
void WriteModel(const QVector<ZynSystemObject*>& systems, int element, const QString& model,
    const std::function<void(ZynSystemObject*)>& written = {});
// Processor and channel, or the channel alone.
void WriteRouting(
    const QVector<ZynSystemObject*>& systems, int element, const QString& processor, const QString& channel);
void WriteChannel(const QVector<ZynSystemObject*>& systems, int element, const QString& channel);
// The splay angle over the rows of the ID numbers: every system's element
// and the row's cell (mixed mark cleared); `written` hears of each write.
void WriteSplayRun(ZynLoudSpeakerModel& model, const QVector<ZynSystemObject*>& systems,
    const std::vector<int>& numbers, double angle, const std::function<void(ZynSystemObject*)>& written = {});
// The processor dialog's assignments: every system's element and the row's
// two cells (mixed marks cleared).
void WriteAssignments(ZynLoudSpeakerModel& model, const QVector<ZynSystemObject*>& systems,
    const std::vector<ZynProcessorAssignment>& assignments);

} // namespace ZynSharedElementTable
