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

const QString kPlate50 = QStringLiteral("GROL50-K7");
const QString kPlate70 = QStringLiteral("GROL70-K7");

// Refills `splay` with the options of `plate` up to `maxAngle`; false when
// the plate has no splay table.
bool FillUpTo(QComboBox* splay, const QString& plate, int maxAngle)
{
    const ZynRigConstraints* rules = ZynRigConstraintsRegistry::GetRigConstraints(plate);
    if (!rules || !rules->GetFlownSplayAngles().contains(plate))
        return false;
    QList<double> allowed;
    for (double angle : AngleTable(plate)) {
        if (angle <= maxAngle)
            allowed.append(angle);
    }
    FillAngles(splay, allowed);
    return true;
}

} // namespace

void ZynNPointSourceLSObjectSettings::SetSplayAngle(int index)
{
    Q_UNUSED(index)
    auto* plateChooser = qobject_cast<QComboBox*>(sender());
    if (!plateChooser)
        return;
    plateChooser->setToolTip(plateChooser->currentText());
    const int r = plateChooser->property("RowNumber").toInt();
    const int c = plateChooser->property("ColumnNumber").toInt();
    QComboBox* partner = nullptr;
    QComboBox* splay = nullptr;
    if (r == 0) {
        partner = Chooser(4, c, kBottomCluster);
        splay = Chooser(1, c, kSplayAngle);
    } else if (r == 4) {
        partner = Chooser(0, c, kTopCluster);
        splay = Chooser(1, c, kSplayAngle);
    } else if (Chooser(r, c, kTopCluster)) {
        partner = Chooser(r + 2, c, kBottomCluster);
        splay = Chooser(r + 1, c, kSplayAngle);
    } else {
        partner = Chooser(r - 2, c, kTopCluster);
        splay = Chooser(r - 1, c, kSplayAngle);
    }
    const QString plate = plateChooser->currentText();
    ChooseText(partner, plate);

    const ZynRigConstraints* rules = ZynRigConstraintsRegistry::GetRigConstraints(plate);
    if (!rules || rules->GetFlownSplayAngles().isEmpty())
        return;
    if (splay) {
        const QString shown = splay->currentText();
        const QList<double> angles = AngleTable(plate);
        FillAngles(splay, angles);
        ChooseText(splay, shown, false);
        if (splay->currentText() != shown && !angles.isEmpty()) {
            // Not offered: the first option, or the largest for an angle beyond it.
            splay->setCurrentIndex(AngleOfText(shown) > angles.last() + 1.0 ? splay->count() - 1 : 0);
        }
    }
    if (ZynNPointSourceLoudSpeakerArray* array = Array())
        emit loudspeakerUpdatedFromObjSettings(array);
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
    int a = 0;
    if (bracket) {
        const QString quarter = AngleText(25.0);
        const int found = bracket->findText(quarter);
        if (n < 3 && found < 0)
            bracket->addItem(quarter);
        else if (n >= 3 && found >= 0)
            bracket->removeItem(found);
        a = int(AngleOfText(bracket->currentText()));
    }
    QComboBox* first = Chooser(6, 2, kSplayAngle);
    QComboBox* second = Chooser(12, 2, kSplayAngle);
    const double b = first ? AngleOfText(first->currentText()) : 0.0;
    const double c = second ? AngleOfText(second->currentText()) : 0.0;
    const bool three = n >= 3;
    const auto own = [this] { LimitSecondJunctionSplay(50, false); };
    const auto open = [this, &own] {
        LimitFirstJunctionSplay(70, true);
        own();
    };

    bool e = true;
    switch (a) {
    case -5:
    case 0:
        open();
        break;
    case 5:
        e = b != 70;
        if (!three) {
            open();
        } else if (b == 70) {
            LimitFirstJunctionSplay(65, false);
            LimitSecondJunctionSplay(35, true);
        } else {
            LimitFirstJunctionSplay(65, true);
            if (b == 65)
                LimitSecondJunctionSplay(35, true);
            else if (b == 60)
                LimitSecondJunctionSplay(45, true);
            else
                own();
        }
        break;
    case 10:
        e = b < 60;
        if (!three) {
            open();
        } else if (b >= 60) {
            LimitSecondJunctionSplay(55, true);
            LimitSecondJunctionSplay(35, true);
        } else {
            LimitFirstJunctionSplay(55, true);
            if (b == 55)
                LimitSecondJunctionSplay(35, true);
            else if (b == 50)
                LimitSecondJunctionSplay(45, true);
            else
                own();
        }
        break;
    case 15:
        e = b < 50;
        if (!three) {
            open();
        } else if (b >= 55) {
            LimitSecondJunctionSplay(45, true);
            LimitSecondJunctionSplay(30, true);
        } else {
            LimitFirstJunctionSplay(45, true);
            if (b == 45)
                LimitSecondJunctionSplay(30, true);
            else if (b == 40)
                LimitSecondJunctionSplay(45, true);
            else if (b == 35)
                LimitSecondJunctionSplay(65, true);
            else
                own();
        }
        break;
    case 20:
        e = b < 35;
        if (!three) {
            open();
        } else {
            LimitFirstJunctionSplay(30, true);
            if (b >= 35) {
                LimitSecondJunctionSplay(30, true);
                LimitSecondJunctionSplay(45, true);
            } else if (b == 30) {
                LimitSecondJunctionSplay(45, true);
            } else if (b == 25) {
                LimitSecondJunctionSplay(65, true);
            } else {
                own();
            }
        }
        break;
    case 25:
        e = !(b != 0.0 && c != 0.0);
        break;
    default:
        break;
    }
    ui->addRowButton->setEnabled(e);
    if (three)
        ui->addRowButton->setEnabled(false);
}

void ZynNPointSourceLSObjectSettings::LimitFirstJunctionSplay(int maxAngle, bool keepIndex)
{
    QComboBox* top = Chooser(5, 2, kTopCluster);
    const bool seventy = top && top->currentText() == kPlate70;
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
            if (splay->currentIndex() < 0 || forceLast)
                splay->setCurrentIndex(splay->count() - 1);
        }
    }
    ApplyGridToArray();
}
