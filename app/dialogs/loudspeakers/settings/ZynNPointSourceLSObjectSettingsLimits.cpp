// Cluster plates of the N-point-source grid (both plates of a junction name
// the same plate, the splay options follow it) and the splay limits that the
// top bracket's angle and the first junction put on the junctions under it.
#include "dialogs/loudspeakers/settings/ZynNPointSourceLSObjectSettings.h"

#include "ui_ZynNPointSourceLSObjectSettings.h"

#include "dialogs/loudspeakers/insert/ZynNPointSourceGridCells.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"

#include <QComboBox>
#include <QTableWidget>

using namespace ZynNPointSourceGrid;

namespace {

// These names are compared with the text shown in the plate choosers, so they must match the
// entries letter for letter.
const QString kPlate50 = QStringLiteral("GROL50-K7");
const QString kPlate70 = QStringLiteral("GROL70-K7");

// Refills `splay` with the options of `plate` up to `maxAngle`; false when
// the plate has no splay table.
bool FillUpTo(QComboBox* splay, const QString& plate, int maxAngle)
{
    // Rules are looked up by plate name. When the plate has no rules or no splay table, `splay`
    // keeps its old entries and the caller leaves its index alone.
    const ZynRigConstraints* rules = ZynRigConstraintsRegistry::GetRigConstraints(plate);
    if (!rules || !rules->GetFlownSplayAngles().contains(plate))
        return false;
    QList<double> allowed;
    for (double angle : AngleTable(plate)) {
        // The limit itself stays on offer: with maxAngle 45 an angle of 45 is kept and one of 50
        // is dropped.
        if (angle <= maxAngle)
            allowed.append(angle);
    }
    FillAngles(splay, allowed);
    return true;
}

} // namespace

// Works only as a slot, because sender() names the plate chooser that was changed; a direct call
// returns early. The chooser's RowNumber and ColumnNumber properties lead to its junction.
void ZynNPointSourceLSObjectSettings::SetSplayAngle(int index)
{
    Q_UNUSED(index)
    auto* plateChooser = qobject_cast<QComboBox*>(sender());
    if (!plateChooser)
        return;
    plateChooser->setToolTip(plateChooser->currentText());
    const int r = plateChooser->property("RowNumber").toInt();
    const int c = plateChooser->property("ColumnNumber").toInt();
    const JunctionCells cells = JunctionOfPlate(ui->systemElements_tableWidget, r, c);
    const QString plate = plateChooser->currentText();
    // Done before the rules are looked up, so the two plates agree even when the new plate has no
    // splay table.
    ChooseText(cells.partner, plate);

    const ZynRigConstraints* rules = ZynRigConstraintsRegistry::GetRigConstraints(plate);
    if (!rules || rules->GetFlownSplayAngles().isEmpty())
        return;
    RefillSplay(cells.splay, AngleTable(plate));
    if (ZynNPointSourceLoudSpeakerArray* array = Array())
        emit loudspeakerUpdatedFromObjSettings(array);
    // Runs after the refill because the limits are read from the splay text now shown, and before
    // the grid is written to the array.
    UpdateSplayAngleLimits();
    ApplyGridToArray();
}

void ZynNPointSourceLSObjectSettings::UpdateSplayAngleLimits()
{
    if (m_junctionCount < 2)
        return;
    // Limits belong to the layout under the top bracket; the column layout's
    // row buttons stay off.
    if (!IsVertical(ui->systemElements_tableWidget))
        return;
    const int n = m_speakerCount;
    QComboBox* bracket = Chooser(1, 2, kSplayAngle);
    OfferQuarterBracket(bracket, n);
    // The text is read after OfferQuarterBracket, so its effect on the chooser counts. The cast
    // drops the fraction: 22.5 becomes 22.
    const int a = bracket ? int(AngleOfText(bracket->currentText())) : 0;
    QComboBox* first = Chooser(6, 2, kSplayAngle);
    QComboBox* second = Chooser(12, 2, kSplayAngle);
    const double b = first ? AngleOfText(first->currentText()) : 0.0;
    const double c = second ? AngleOfText(second->currentText()) : 0.0;
    // ApplyBracketLimits decides which limit applies and calls back into the two methods below.
    // The angles b and c were read before those calls, so they are the values from before any
    // refill.
    const bool e = ApplyBracketLimits(
        a, b, c, n, [this](int maxAngle, bool keep) { LimitFirstJunctionSplay(maxAngle, keep); },
        [this](int maxAngle, bool keep) { LimitSecondJunctionSplay(maxAngle, keep); });
    ui->addRowButton->setEnabled(e && n < 3);
}

void ZynNPointSourceLSObjectSettings::LimitFirstJunctionSplay(int maxAngle, bool keepIndex)
{
    QComboBox* top = Chooser(5, 2, kTopCluster);
    const bool seventy = top && top->currentText() == kPlate70;
    // The larger plate needs a limit of at least 45. With GROL70-K7 and a limit of 30, the top
    // plate becomes GROL50-K7, the list ends at 30 or below, and its last entry is chosen.
    QString plate = seventy && maxAngle >= 45 ? kPlate70 : kPlate50;
    bool forceLast = false;
    if (seventy && maxAngle < 45) {
        // Only the top plate is changed; the bottom plate stays as it is.
        ChooseText(top, kPlate50);
        keepIndex = true;
        forceLast = true;
    }
    QComboBox* splay = Chooser(6, 2, kSplayAngle);
    if (splay) {
        // Taken before the refill replaces the list. It is a position and not an angle; when the
        // shorter list no longer has it, the last entry is chosen.
        const int remembered = splay->currentIndex();
        if (FillUpTo(splay, plate, maxAngle)) {
            if (keepIndex)
                splay->setCurrentIndex(remembered < splay->count() ? remembered : -1);
            else
                ChooseText(splay, AngleText(maxAngle), false);
            if (splay->currentIndex() < 0 || forceLast)
                splay->setCurrentIndex(splay->count() - 1);
        }
    }
    ApplyGridToArray();
}

void ZynNPointSourceLSObjectSettings::LimitSecondJunctionSplay(int maxAngle, bool keepIndex)
{
    QComboBox* top = Chooser(11, 2, kTopCluster);
    QComboBox* bottom = Chooser(13, 2, kBottomCluster);
    const QString shown = top ? top->currentText() : kPlate50;
    QString plate = shown;
    bool forceLast = false;
    // With keepIndex the passed limit holds: GROL70-K7 survives a limit of 40, but at 35 both
    // plates become GROL50-K7 and the last angle is chosen. Without it the plate sets its own
    // limit, 50 or 70.
    if (keepIndex) {
        if (maxAngle < 40 && shown == kPlate70) {
            ChooseText(top, kPlate50);
            ChooseText(bottom, kPlate50);
            plate = kPlate50;
            forceLast = true;
        }
    } else if (plate == kPlate50) {
        maxAngle = 50;
    } else if (plate == kPlate70) {
        maxAngle = 70;
    }
    QComboBox* splay = Chooser(12, 2, kSplayAngle);
    if (splay) {
        const int remembered = splay->currentIndex();
        if (FillUpTo(splay, plate, maxAngle)) {
            splay->setCurrentIndex(remembered < splay->count() ? remembered : -1);
            // An empty list gives count() - 1 = -1, which simply means no selection.
            if (splay->currentIndex() < 0 || forceLast)
                splay->setCurrentIndex(splay->count() - 1);
        }
    }
    ApplyGridToArray();
}
