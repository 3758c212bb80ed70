// Cell roles, angle texts and chooser look-ups of the N-point-source element
// grid, shared by the insert page and the object-settings panel.
#pragma once

#include <QList>
#include <QString>
#include <Qt>

#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QTableWidget;
class ZynCustomComboBox;
class ZynProject;

namespace ZynNPointSourceGrid {

// Frame properties naming a cell's role.
inline constexpr char kTopRigging[] = "topRiggingFrame";
inline constexpr char kBottomRigging[] = "bottomRiggingFrame";
inline constexpr char kTopCluster[] = "topClusterFrame";
inline constexpr char kBottomCluster[] = "bottomClusterFrame";
inline constexpr char kModelName[] = "modelNameFrame";
inline constexpr char kSplayAngle[] = "splayAngleFrame";
inline constexpr char kProcessorName[] = "ProcessorName";
inline constexpr char kChannelName[] = "outputChannelName";

// The top bracket, which puts the grid into its vertical layout.
inline const QString kBracket = QStringLiteral("FENK-K7");

// The rigging notes (rich text): the cluster-plate note of the side-by-side
// layout, and the top-bracket note, which holds it too.
QString ClusterPlateNote();
QString BracketNote();

// 'g' with 6 digits and a degree sign.
QString AngleText(double angle);
// The angle of a shown text: its last character dropped; 0 when the rest is
// not a number.
double AngleOfText(QString text);
// The flown angle table a product keeps under its own name; empty without
// rig constraints or without that entry.
QList<double> AngleTable(const QString& product);
void FillAngles(QComboBox* combo, const QList<double>& angles);
// Chooses the item whose text is exactly `text` (a text not offered leaves
// the choice as it is); with `toolTip` the tool tip follows the choice.
void ChooseText(QComboBox* combo, const QString& text, bool toolTip = true);

// A header cell: the text centred in a frame without margins.
QFrame* MakeTextCell(const QString& text);
// A chooser (124 x 28) with `alignment` in a frame that names it under
// `role`, placed in the cell.
ZynCustomComboBox* MakeChooserCell(
    QTableWidget* table, int row, int column, const char* role, Qt::Alignment alignment = Qt::AlignCenter);

// The chooser of a grid cell whose frame carries `role`; null otherwise.
QComboBox* RoleCombo(const QTableWidget* table, int row, int column, const char* role);
// The partner plate chooser and the splay chooser of the junction whose
// plate chooser sits at (row, column), in either layout; null where missing.
struct JunctionCells
{
    QComboBox* partner = nullptr;
    QComboBox* splay = nullptr;
};
JunctionCells JunctionOfPlate(const QTableWidget* table, int row, int column);
// Refills a junction's splay chooser with `angles`, keeping the angle shown
// when offered; otherwise the first option, or the largest when the angle
// shown exceeds it by more than 1. Empty `angles` leave the chooser alone.
void RefillSplay(QComboBox* splay, const QList<double>& angles);

// Offers "25°" on the top bracket's splay chooser only with fewer than three
// loudspeakers.
void OfferQuarterBracket(QComboBox* bracket, int speakers);
// A junction limit: (largest angle, keep the chosen index).
using JunctionLimit = std::function<void(int, bool)>;
// The splay limits under the top bracket: with the bracket at `a` degrees,
// first and second junctions at `b` and `c` and `speakers` loudspeakers,
// calls `first` and `second` as the bracket's rules ask. Returns whether a
// further loudspeaker may hang (before the three-loudspeaker cap).
bool ApplyBracketLimits(
    int a, double b, double c, int speakers, const JunctionLimit& first, const JunctionLimit& second);

// True when the top rigging chooser holds the bracket: the row layout.
bool IsVertical(const QTableWidget* table);
// Loudspeaker `speaker`'s processor and output-channel choosers in either
// layout; null when the grid has no such cell.
QComboBox* ProcessorCombo(QTableWidget* table, int speaker);
QComboBox* ChannelCombo(QTableWidget* table, int speaker);
// The current draw (amperes at 100 V, 115 V and 230 V) of the models the
// choosers show; a missing chooser or a model without physical data adds nothing.
std::array<double, 3> CurrentDraws(const QList<QComboBox*>& models);
// The total of voltage choice `choice` (0 100 V, 1 115 V, 2 230 V) with two
// decimals, that total plus 30 % and the caption "Current @ <V> V"; any other
// choice leaves both totals empty and the caption as it is.
void ShowCurrents(
    const std::array<double, 3>& totals, int choice, QLabel* total, QLabel* plus30, QLabel* caption);

// "Select Processor" followed by the project's processors.
void FillProcessorCombo(QComboBox* combo, ZynProject* project);
// "Select Channel" followed by the processor's output channels.
void FillChannelCombo(QComboBox* combo, const QString& processor, ZynProject* project);

} // namespace ZynNPointSourceGrid
