/*
 * Runs the frequency, level and electrical consumption controls of the tool bar. The constructor
 * builds the frequency lists; a change of bandwidth or octave range puts one of them into the
 * frequency combo, and the entry that becomes current is parsed back to hertz, stored in
 * m_currentFrequency and signalled. SelectFrequency goes the other way, from a number to the entry
 * that shows it. CalculateElectricalConsumption adds up the draw of the active project's arrays
 * and processors for one voltage and writes the sum to the labels and the project's record.
 */
#include "main/ZynToolBar.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectRecords.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "style/ZynStyle.h"
#include "ui_ZynToolBar.h"
#include "widgets/ZynCustomComboBox.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <cmath>
#include <cstdio>

namespace {

const char* const kOctaveRanges[] = { "20 Hz to 40 Hz", "40 Hz to 80 Hz", "80 Hz to 160 Hz",
    "160 Hz to 315 Hz", "315 Hz to 630 Hz", "630 Hz to 1.25 kHz", "1.25 kHz to 2.5 kHz", "2.5 kHz to 5 kHz",
    "5 kHz to 10 kHz", "10 kHz to 20 kHz" };

// The position is the voltage index used for the combo, m_workingSums and m_processorCurrents.
// CalculateElectricalConsumption compares these texts exactly, so the combo's entries must read
// the same.
const char* const kVoltages[] = { "100 V", "115 V", "230 V" };

// Upper bounds of the octave ranges, used to find the range of a frequency;
// a bound belongs to the lower range.
const double kRangeUpperBounds[] = { 40, 80, 160, 315, 630, 1250, 2500, 5000, 10000, 20000 };

// Frequencies between two ranges of the sixth- and twelfth-octave lists move
// down to the last entry of the lower range: (low, high] becomes low.
struct Gap
{
    double low;
    double high;
};
// Each high is the last twenty-fourth-octave entry of a range, each low the last entry of the
// coarser list: 38.3 Hz chosen at 1/24 octave becomes 35.1 Hz at 1/6 octave and 37.2 Hz at 1/12
// octave.
const Gap kSixthOctaveGaps[] = { { 35.1, 38.3 }, { 70.2, 76.5 }, { 140.3, 153 }, { 280.6, 306 },
    { 561.2, 612 }, { 1122.5, 1224.1 }, { 2244.9, 2448.1 }, { 4489.8, 4896.2 }, { 8979.7, 9792.4 } };
const Gap kTwelfthOctaveGaps[] = { { 37.2, 38.3 }, { 74.3, 76.5 }, { 148.7, 153 }, { 297.3, 306 },
    { 594.6, 612 }, { 1189.2, 1224.1 }, { 2378.4, 2448.1 }, { 4756.8, 4896.2 }, { 9513.7, 9792.4 } };

// One decimal, rounded as printf rounds (the exact 31.25 gives "31.2"), a
// trailing ".0" dropped, and " Hz".
QString FrequencyText(double frequency)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", frequency);
    QString text = QString::fromLatin1(buffer);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text + QStringLiteral(" Hz");
}

// The ten range lists of k bands per octave: f(n) = 1000 * 2^(n/k), range r
// from n = start + r*k; range 9 is the series from there up to 20 kHz merged
// with the whole kilohertz values 10 kHz to 20 kHz.
std::array<QStringList, 10> BuildFinerLists(int k, int start)
{
    std::array<QStringList, 10> lists;
    const auto f = [k](int n) { return 1000.0 * std::pow(2.0, double(n) / double(k)); };
    // With k = 6 and start = -34, range 0 runs from n = -34 (19.7 Hz) to n = -29 (35.1 Hz) and
    // range 1 begins at n = -28 (39.4 Hz), so no list covers the space between two ranges.
    for (int r = 0; r < 9; ++r) {
        for (int i = 0; i < k; ++i) {
            const int n = start + r * k + i;
            // The twenty-fourth-octave series has no entry at 5495.8 Hz.
            if (k == 24 && n == 59)
                continue;
            lists[size_t(r)].append(FrequencyText(f(n)));
        }
    }
    QList<double> top;
    for (int n = start + 9 * k; f(n) <= 20000.0; ++n)
        top.append(f(n));
    for (int kHz = 10; kHz <= 20; ++kHz)
        top.append(kHz * 1000.0);
    // FindFrequencyIndex compares neighbouring entries and needs them ascending.
    std::sort(top.begin(), top.end());
    for (double value : top) {
        // Duplicates are found by their text: at k = 6 both sources give 16000 Hz, so range 9 ends
        // with 16 entries instead of 17.
        const QString text = FrequencyText(value);
        if (!lists[9].contains(text))
            lists[9].append(text);
    }
    return lists;
}

double AdjustForGaps(double x, const Gap* gaps, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (x > gaps[i].low && x <= gaps[i].high)
            return gaps[i].low;
    }
    return x;
}

// Position of the entry nearest to x by distance; -1 for an empty list.
int NearestFrequencyIndex(double x, const QStringList& list)
{
    int best = -1;
    double bestDistance = 0.0;
    for (int i = 0; i < list.size(); ++i) {
        double value = 0.0;
        if (!ZynToolBar::ReadFrequencyEntry(list.at(i), value))
            continue;
        const double distance = std::fabs(value - x);
        // The strict comparison leaves a tie with the earlier, lower entry.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

ZynToolBar::ZynToolBar(QWidget* parent)
    : QFrame(parent)
    , ui(new Ui_ZynToolBar)
{
    ui->setupUi(this);
    // These members copy the form's pointers and own nothing; the widgets are children of the tool
    // bar and end with it.
    predict = ui->predict;
    clearSpacer = ui->horizontalSpacer_5;
    clear = ui->clear;
    noiseCaption = ui->label_2;
    levelCaption = ui->label_6;
    NoiseComboBox = ui->NoiseComboBox;
    genLevelValue = ui->genLevelValue;
    bandwidth = ui->bandwidth;
    freqRange = ui->freqRange;
    predictionFreq = ui->predictionFreq;
    splWidget = ui->splWidget;
    maxSPLValue = ui->maxSPLValue;
    minSPLValue = ui->minSPLValue;
    deltaSPLValue = ui->deltaSPLValue;
    headroomWarning = ui->headroomWarning;
    electricalConsumption = ui->electricalConsumption;
    ecMaxValue = ui->ecMaxValue;
    ecMaxVal_Plus_30Percent = ui->ecMaxVal_Plus_30Percent;

    ui->headroomWarning->hide();
    ui->headroomWarning->setProperty(ZynStyle::BackGroundColorKey, "WarningButton"_color);

    for (ZynCustomComboBox* combo :
        { ui->bandwidth, ui->freqRange, ui->predictionFreq, ui->electricalConsumption, ui->NoiseComboBox }) {
        auto* delegate = new ZynComboBoxDelegate;
        delegate->setParent(combo);
        combo->setItemDelegate(delegate);
    }

    // Must come before the bandwidth is set below, since the bandwidth handler and SelectFrequency
    // read these lists.
    InitFrequencyLists();

    // The frequency combo still holds only the form's "4000": no entry becomes
    // current and no frequency signal results.
    ui->bandwidth->setCurrentIndex(0);
    ui->freqRange->setCurrentIndex(0);
    ui->predictionFreq->setCurrentIndex(9);

    ui->VoltageOutOfRange->setIcon(QIcon(QStringLiteral(":/Images/Alert.png")));
    ui->VoltageOutOfRange->hide();

    ui->genLevelValue->setMaximum(50);
    ui->genLevelValue->setMinimum(-90);
    ui->genLevelValue->setDecimals(1);
    ui->genLevelValue->setSingleStep(0.1);
    ui->genLevelValue->setAlignment(Qt::AlignHCenter);
    ui->genLevelValue->setValue(0);
    ui->genLevelValue->setButtonSymbols(QAbstractSpinBox::NoButtons);
    ui->genLevelValue->installEventFilter(this);

    ui->clear->hide();
    // The spacer would still take up room beside the hidden button, so it shrinks to nothing with
    // it.
    ui->horizontalSpacer_5->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);

    ui->NoiseComboBox->clear();
    ui->NoiseComboBox->addItem(tr("Pink Noise - dB(V)"));
    ui->NoiseComboBox->addItem(tr("R-Noise - dB"));
    ui->NoiseComboBox->addItem(tr("Music-Noise - dB"));
    ui->NoiseComboBox->setCurrentIndex(0);
    // As wide as its longest noise needs in this machine's font.
    ui->NoiseComboBox->setFixedWidth(
        qMax(ui->NoiseComboBox->maximumWidth(), ZynChooserWidthForEntries(*ui->NoiseComboBox)));

    ui->ElectricalValues->hide();
    ui->EcWidget->hide();
}

ZynToolBar::~ZynToolBar()
{
    delete ui;
}

void ZynToolBar::InitFrequencyLists()
{
    m_octaveList = QStringList { "31.5 Hz", "63 Hz", "125 Hz", "250 Hz", "500 Hz", "1 kHz", "2 kHz", "4 kHz",
        "8 kHz", "16 kHz" };
    m_thirdOctaveList = QStringList { "20 Hz", "25 Hz", "31.5 Hz", "40 Hz", "50 Hz", "63 Hz", "80 Hz",
        "100 Hz", "125 Hz", "160 Hz", "200 Hz", "250 Hz", "315 Hz", "400 Hz", "500 Hz", "630 Hz", "800 Hz",
        "1 kHz", "1.25 kHz", "1.6 kHz", "2 kHz", "2.5 kHz", "3.15 kHz", "4 kHz", "5 kHz", "6.3 kHz", "8 kHz",
        "10 kHz", "12.5 kHz", "16 kHz" };
    // The three starts all stand for -17/3 octaves from 1 kHz (-34/6, -68/12, -136/24), so ranges
    // 0 to 8 begin at the same frequency in each list and one range index fits all three.
    m_sixthOctaveLists = BuildFinerLists(6, -34);
    m_twelfthOctaveLists = BuildFinerLists(12, -68);
    m_twentyFourthOctaveLists = BuildFinerLists(24, -136);
}

QStringList ZynToolBar::FinerList(int bandsPerOctave, int range) const
{
    if (range < 0 || range > 9)
        return {};
    switch (bandsPerOctave) {
    case 6:
        return m_sixthOctaveLists[size_t(range)];
    case 12:
        return m_twelfthOctaveLists[size_t(range)];
    case 24:
        return m_twentyFourthOctaveLists[size_t(range)];
    }
    return {};
}

// Null stands for bandwidths 0 and 1, which have a single list, and for no selection, so callers
// must test for it.
const std::array<QStringList, 10>* ZynToolBar::FinerLists(int bandwidthIndex) const
{
    switch (bandwidthIndex) {
    case 2:
        return &m_sixthOctaveLists;
    case 3:
        return &m_twelfthOctaveLists;
    case 4:
        return &m_twentyFourthOctaveLists;
    }
    return nullptr;
}

// Splits the entry at its first blank and reads the number with a decimal point whatever the
// user's locale: "1.25 kHz" gives 1250. Text without a blank returns false and leaves frequency
// untouched.
bool ZynToolBar::ReadFrequencyEntry(const QString& text, double& frequency)
{
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return false;
    frequency = QLocale::c().toDouble(text.left(blank));
    if (text.mid(blank + 1) == QLatin1String("kHz"))
        frequency *= 1000.0;
    return true;
}

// Finds the two neighbours that enclose the frequency and takes the nearer, or the upper one at
// the exact middle: in the octave list 1250 Hz lies between 1 kHz and 2 kHz, below 1500, and gives
// index 5. A value outside a list of two or more entries gives -1.
int ZynToolBar::FindFrequencyIndex(double frequency, const QStringList& list)
{
    if (list.isEmpty())
        return -1;
    if (list.size() == 1)
        return 0;
    for (int i = 1; i < list.size(); ++i) {
        double a = 0.0;
        double b = 0.0;
        ReadFrequencyEntry(list.at(i - 1), a);
        ReadFrequencyEntry(list.at(i), b);
        if (a <= frequency && frequency <= b)
            return frequency < (a + b) / 2.0 ? i - 1 : i;
    }
    return -1;
}

// Filling an empty combo makes its first entry current, so unless signals are blocked,
// on_predictionFreq_currentIndexChanged runs for that entry before a caller selects another.
void ZynToolBar::ShowFrequencyList(const QStringList& list)
{
    ui->predictionFreq->clear();
    ui->predictionFreq->addItems(list);
}

void ZynToolBar::SelectFrequency(double frequency)
{
    double x = frequency;
    const int bandwidthIndex = ui->bandwidth->currentIndex();
    if (bandwidthIndex == 0 || bandwidthIndex == 1) {
        // Both lists end at 16 kHz, so values beyond an end, up to 20 kHz, move to the end entry
        // that FindFrequencyIndex can match. Above 20 kHz the index is -1 and no entry is current.
        const double lowest = bandwidthIndex == 0 ? 31.5 : 20.0;
        if (x <= lowest)
            x = lowest;
        else if (x > 16000.0 && x <= 20000.0)
            x = 16000.0;
        const QStringList& list = bandwidthIndex == 0 ? m_octaveList : m_thirdOctaveList;
        ShowFrequencyList(list);
        ui->predictionFreq->setCurrentIndex(FindFrequencyIndex(x, list));
        return;
    }
    const std::array<QStringList, 10>* lists = FinerLists(bandwidthIndex);
    if (!lists)
        return;
    if (bandwidthIndex == 2)
        x = AdjustForGaps(x, kSixthOctaveGaps, std::size(kSixthOctaveGaps));
    else if (bandwidthIndex == 3)
        x = AdjustForGaps(x, kTwelfthOctaveGaps, std::size(kTwelfthOctaveGaps));
    // Emptied first, so that a frequency outside all ten lists, such as 19 Hz at 1/6 octave,
    // leaves no entry behind.
    ui->predictionFreq->clear();
    for (const QStringList& list : *lists) {
        const int index = FindFrequencyIndex(x, list);
        if (index >= 0) {
            ShowFrequencyList(list);
            ui->predictionFreq->setCurrentIndex(index);
            return;
        }
    }
    // Between two ranges (1.25 kHz at 1/6 octave, for one) no list holds the
    // frequency: show the list of the selected range with its nearest entry.
    double lowest = 0.0;
    double highest = 0.0;
    ReadFrequencyEntry(lists->front().first(), lowest);
    ReadFrequencyEntry(lists->back().last(), highest);
    const int range = ui->freqRange->currentIndex();
    if (x < lowest || x > highest || range < 0 || range > 9)
        return;
    const QStringList& list = (*lists)[size_t(range)];
    ShowFrequencyList(list);
    // At 1/6 octave 1250 Hz lies between the end of range 5 (1122.5 Hz) and the start of range 6
    // (1259.9 Hz). The bandwidth handler selects range 5 for it, so 1122.5 Hz becomes current.
    ui->predictionFreq->setCurrentIndex(NearestFrequencyIndex(x, list));
}

void ZynToolBar::on_bandwidth_currentIndexChanged(int index)
{
    // Rebuilding the combos would otherwise run their change handlers for passing entries and
    // overwrite m_currentFrequency, which is needed below to find the range and the entry.
    const bool rangeBlocked = ui->freqRange->blockSignals(true);
    const bool frequencyBlocked = ui->predictionFreq->blockSignals(true);
    ui->freqRange->clear();
    if (index == 0 || index == 1) {
        ui->freqRange->addItem(tr("20 Hz to 20 kHz"));
    } else if (index >= 2 && index <= 4) {
        for (const char* text : kOctaveRanges)
            ui->freqRange->addItem(tr(text));
    }
    emit BandwidthChanged(index);

    int range = 0;
    if (ui->bandwidth->currentIndex() >= 0) {
        // The first match ends the search: 1250 Hz gives range 5 and 1260 Hz range 6. Frequencies
        // below 20 Hz or above 20 kHz keep range 0.
        double lower = 20.0;
        for (int r = 0; r < 10; ++r) {
            if (m_currentFrequency >= lower && m_currentFrequency <= kRangeUpperBounds[r]) {
                range = r;
                break;
            }
            lower = kRangeUpperBounds[r];
        }
    }
    if (range >= ui->freqRange->count())
        range = 0;
    ui->freqRange->setCurrentIndex(range);
    if (ui->freqRange->currentIndex() < 0)
        ui->freqRange->setCurrentIndex(0);
    // The entry picked here raises no signal, so m_currentFrequency keeps its value: 1122.5 Hz
    // shows as 1 kHz in the octave list and as 1122.5 Hz again on return to 1/6 octave.
    SelectFrequency(m_currentFrequency);
    // Puts back the earlier states instead of false, so that a caller's own block survives. The
    // range change, silent until now, is then announced by hand.
    ui->freqRange->blockSignals(rangeBlocked);
    ui->predictionFreq->blockSignals(frequencyBlocked);
    emit OctaveRangeChanged(range);
}

// The index is -1 when the combo is emptied. A new list starts at its first entry, so choosing
// range 6 at 1/6 octave moves the frequency to 1259.9 Hz.
void ZynToolBar::on_freqRange_currentIndexChanged(int index)
{
    if (index == -1)
        return;
    emit OctaveRangeChanged(index);
    const int bandwidthIndex = ui->bandwidth->currentIndex();
    if (bandwidthIndex == 0) {
        ShowFrequencyList(m_octaveList);
    } else if (bandwidthIndex == 1) {
        ShowFrequencyList(m_thirdOctaveList);
    } else if (const std::array<QStringList, 10>* lists = FinerLists(bandwidthIndex)) {
        if (index <= 9)
            ShowFrequencyList((*lists)[size_t(index)]);
    }
}

void ZynToolBar::on_predictionFreq_currentIndexChanged(const QString& text)
{
    int frequencyIndex = 0;
    if (auto* combo = qobject_cast<QComboBox*>(sender())) {
        const int range = ui->freqRange->currentIndex();
        // Counts 24 entries per range, plus one from range 1 on: position 3 in range 2 gives 2 *
        // 24 + 3 + 1 = 52. In range 0 the number is the plain position. A direct call has no
        // sender and keeps 0.
        frequencyIndex = range * 24 + combo->currentIndex() + (range > 0 ? 1 : 0);
    }
    double frequency = 0.0;
    if (!ReadFrequencyEntry(text, frequency))
        return;
    m_currentFrequency = frequency;
    emit CurrentFrequencyChanged(frequency, frequencyIndex);
}

// Starts from zero at each call, so repeated calls do not add up. Without a project, or with a
// text not in kVoltages, the total stays 0.
void ZynToolBar::CalculateElectricalConsumption(const QString& voltage)
{
    m_workingSums.fill(0.0);
    m_lastTotal = 0.0;
    m_lastTotalPlus30 = 0.0;
    ui->ecMaxValue->clear();
    ui->ecMaxVal_Plus_30Percent->clear();

    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    int voltageIndex = -1;
    for (int i = 0; i < 3; ++i) {
        if (voltage == QLatin1String(kVoltages[i]))
            voltageIndex = i;
    }
    bool outOfRange = false;
    if (project && voltageIndex >= 0) {
        double& total = m_workingSums[size_t(voltageIndex)];
        for (int kind = 1; kind <= 7; ++kind) {
            const QMap<QString, ZynSystemLoudSpeakerArray*> arrays = project->GetArrayMap(kind);
            for (ZynSystemLoudSpeakerArray* array : arrays) {
                const ZynSystemObject* object = array ? array->GetSystemObject() : nullptr;
                if (!object || object->IsClipboardCopy() || !object->GetLayer()
                    || !object->GetLayer()->IsVisible())
                    continue;
                const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
                if (!anchor)
                    continue;
                const double draw = voltageIndex == 0 ? anchor->GetCurrentDraw100()
                    : voltageIndex == 1               ? anchor->GetCurrentDraw115()
                                                      : anchor->GetCurrentDraw230();
                // A counted anchor that draws 0 brings up the button whose message says that some
                // speakers will not work at this voltage; the sum goes on.
                if (draw == 0.0)
                    outOfRange = true;
                total += draw;
            }
        }
        const float processors = float(project->GetProcessorMap().size());
        total += double(processors * m_processorCurrents[size_t(voltageIndex)]);
        m_lastTotal = total;
        m_lastTotalPlus30 = total * 0.3 + total;
    }
    ui->VoltageOutOfRange->setVisible(outOfRange);
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Electrical consumption (Max Continous) calculated for all the objects in the current "
                       "project : ")
            + QString::number(m_lastTotal, 'g', 6));
    ZynElectricalConsumption* record = project ? project->GetElectricalConsumption() : nullptr;
    if (!record) {
        ui->ecMaxValue->setText(QStringLiteral("0.00"));
        ui->ecMaxVal_Plus_30Percent->setText(QStringLiteral("0.00"));
        return;
    }
    record->maxContinuous = m_lastTotal;
    record->maxContinuousPlus30Percent = m_lastTotalPlus30;
    // Six significant digits: 123.4567 shows as 123.457.
    ui->ecMaxValue->setText(QString::number(record->maxContinuous, 'g', 6));
    ui->ecMaxVal_Plus_30Percent->setText(QString::number(record->maxContinuousPlus30Percent, 'g', 6));
}

void ZynToolBar::ECValuesInHomePg(int voltageIndex)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynToolBar::ECValuesInHomePg %1").arg(voltageIndex));
    // Another index would empty the combo and store -1 as the project's voltage.
    if (voltageIndex < 0 || voltageIndex > 2)
        return;
    // A new index runs the combo's change handlers, which also store the voltage in the project.
    // The calculation after it covers an index that already fits, where no signal comes.
    if (voltageIndex != ui->electricalConsumption->currentIndex())
        ui->electricalConsumption->setCurrentIndex(voltageIndex);
    CalculateElectricalConsumption(QString::fromLatin1(kVoltages[voltageIndex]));
}

// Calculates for a voltage without moving the combo, so the project's stored voltage stays as it
// is.
void ZynToolBar::EcValuesInHomePgConvertToIndividual(int voltageIndex)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Method ZynToolBar::EcValuesInHomePgConvertToIndividual %1").arg(voltageIndex));
    if (voltageIndex >= 0 && voltageIndex <= 2)
        CalculateElectricalConsumption(QString::fromLatin1(kVoltages[voltageIndex]));
}

void ZynToolBar::on_VoltageOutOfRange_clicked()
{
    if (ZynMessageHandler* messages = ZynMessageHandler::instance())
        messages->ShowMessage(ZYN_MESSAGE_WARNING,
            tr("Some speakers will not work in this voltage range and may require either a RKD Distribution "
               "Module or an PWX Power Supply"),
            QString(), -1);
}

void ZynToolBar::on_electricalConsumption_currentIndexChanged(const QString& voltage)
{
    CalculateElectricalConsumption(voltage);
    emit UpdateLsOnEcIndexChanged();
}

// A QComboBox emits activated even when the user picks the current entry again, so this
// recalculates where currentIndexChanged stays silent.
void ZynToolBar::on_electricalConsumption_activated(const QString& voltage)
{
    CalculateElectricalConsumption(voltage);
}

void ZynToolBar::on_electricalConsumption_currentIndexChanged(int index)
{
    if (index < 0 || index > 2)
        return;
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    // Showing the voltage that the project already holds ends here and does not mark the project
    // as modified.
    if (!project || project->GetSettings()->voltageConsumed == index)
        return;
    project->GetSettings()->voltageConsumed = index;
    project->SetModified(true);
}

void ZynToolBar::on_NoiseComboBox_currentIndexChanged(const QString& text)
{
    emit onNoiseComboBoxCurrentIndexChanged(text);
}

void ZynToolBar::on_genLevelValue_valueChanged(double value)
{
    emit onGenLevelValueChanged(float(value));
    // Replaces the style sheets of both captions and the box, so a colour set on them elsewhere
    // lasts until the next change of value.
    for (QWidget* widget : { static_cast<QWidget*>(ui->label_2), static_cast<QWidget*>(ui->label_6),
             static_cast<QWidget*>(ui->genLevelValue) })
        widget->setStyleSheet(QStringLiteral("color:#dedede;"));
}

bool ZynToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->genLevelValue && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        // Tab keeps the focus in the box but commits what was typed, as
        // Return does: a level shown and not in force would leave the map of
        // the old level on screen.
        QKeyEvent commit(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Delivered before sendEvent returns, so the event can live on the stack. It passes
        // through this filter too, but Return fails the Tab test and reaches the box.
        QCoreApplication::sendEvent(ui->genLevelValue, &commit);
        ui->genLevelValue->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void ZynToolBar::UpdateElectricalConsumption(const QString& voltage)
{
    CalculateElectricalConsumption(voltage);
}

void ZynToolBar::UpdateConsumptionForVoltage(const QString& voltage)
{
    CalculateElectricalConsumption(voltage);
}

// Unlike the bandwidth handler, this leaves the frequency combo's signals as they are, so the
// picked entry becomes the stored frequency: 1250 Hz at one octave ends as 1000 Hz.
void ZynToolBar::UpdateFrequencyList(double frequency)
{
    SelectFrequency(frequency);
}
