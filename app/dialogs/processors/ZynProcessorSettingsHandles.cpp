// The draggable filter handles of the output and beam plots: which handles
// each output-processing sub-tab puts on the plot, where, in which plot mode,
// and the slots that turn a drag into a control value. A drag never writes
// the model: it sets the control, whose own slot makes the edit.
#include "dialogs/processors/ZynProcessorSettings.h"

#include "dialogs/processors/ZynProcessorFamilies.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynProcessorSettings.h"

#include <QMouseEvent>

#include <cmath>
#include <functional>

namespace {

// A handle stored here lies outside the drawing area.
const QPoint kHidden(-10, -10);
// Bands at or below this frequency get no handle.
constexpr double kLowestHandleFrequency = 11.9;
// Half a bandwidth in octaves per natural-log unit: ln 2 / 2.
constexpr double kHalfOctaveLog = 0.34657359027997264;
// Horizontal distance a plateau press keeps from the corners.
constexpr double kPlateauMargin = 7.5;

// The texts are compared in full, so the line break and the space after it are part of the match.
const char* const kEqualizationEnabled = "Equalization\n Enabled";

// The cast drops the fraction, so a transformed position of 120.9 becomes pixel 120. pixelY rounds
// the same way, which keeps handles and hit tests on one grid.
int pixelX(const ZynPlot* plot, double frequency)
{
    return int(plot->TransformX(float(frequency)));
}

int pixelY(const ZynPlot* plot, double gain)
{
    return int(plot->TransformY(float(gain)));
}

QPoint handleAt(const ZynPlot* plot, double frequency, double gain)
{
    return QPoint(pixelX(plot, frequency), pixelY(plot, gain));
}

// An equalisation block counts as on by the text of its button, not by its checked state, so
// changing such a text elsewhere also changes whether handles appear. A null button gives false.
bool reads(const QAbstractButton* button, const char* text)
{
    return button && button->text() == QLatin1String(text);
}

// "3 Enabled" for band 3.
bool bandReadsEnabled(const QAbstractButton* button, int band)
{
    return button && button->text() == QString::number(band) + QStringLiteral(" Enabled");
}

// The comparison is strict: a box at exactly 11.9 gives no handle, one at 12.0 does. A null box
// counts as not drawable.
bool drawable(const ZynDoubleSpinBox* box)
{
    return box && box->value() > kLowestHandleFrequency;
}

// The 1-based band's box of a control array, or null outside it.
template <typename Box, std::size_t N> Box* bandBox(const std::array<Box*, N>& boxes, int band)
{
    // The range test comes before the cast to an unsigned index, so band 0 or a negative band
    // gives null instead of a huge index. With N = 10, band 1 is element 0, band 10 is element 9
    // and band 11 is null.
    return band >= 1 && band <= int(N) ? boxes[std::size_t(band - 1)] : nullptr;
}

// Signals stay on here, because the box's own slot is what carries a dragged value to the model. A
// band outside the array is ignored.
template <typename Box, std::size_t N> void setBand(const std::array<Box*, N>& boxes, int band, double value)
{
    if (Box* box = bandBox(boxes, band))
        box->setValue(value);
}

// Handles and Q values of an all-pass bank: band k at its frequency on the
// 0 dB line while it is drawable and its button reads "Enabled", else hidden.
template <std::size_t N>
void placeAllPassBands(ZynPlot* plot, QMap<int, QPoint>& handles,
    const std::array<ZynDoubleSpinBox*, N>& frequencies, const std::array<ZynDoubleSpinBox*, N>& qs,
    const std::function<const QAbstractButton*(int)>& buttonOf, int qOffset)
{
    // Every key from 1 to N is written on each pass, so no position from an earlier draw survives
    // in the map.
    for (int band = 1; band <= int(N); ++band) {
        const ZynDoubleSpinBox* frequency = bandBox(frequencies, band);
        if (drawable(frequency) && reads(buttonOf(band), "Enabled")) {
            // An all-pass filter changes phase and not level, so its handle has a frequency but no
            // gain to show.
            handles[band] = handleAt(plot, frequency->value(), 0.0);
            // The offset gives each bank its own stretch of the plot's shared Q values: with
            // offset 3, band 1 lands at index 4, and with offset 14 at index 15. A hidden band
            // leaves its old Q value in place.
            plot->qValues[band + qOffset] = float(bandBox(qs, band)->value());
        } else {
            // The key stays in the map with a position off the plot. The map is therefore not
            // empty, and hasHandles still counts the mode as present when all its bands are
            // hidden.
            handles[band] = kHidden;
        }
    }
}

// The plot modes with handles; "Velform" stands for both shaping modes,
// which share their maps.
const char* const kHandleModes[]
    = { "PARAMETRIC", "Velform", "CHANNEL_SETTINGS", "AllPass", "LowMid", "DelayInt" };

bool isShaping(const QString& mode)
{
    return mode == QLatin1String("Velform") || mode == QLatin1String("Clarivex");
}

// Tells whether a mode's own map holds entries, hidden ones included. ReplotHandles uses the
// answer to decide whether the other modes have to give way.
bool hasHandles(const ZynPlot* plot, const QString& mode)
{
    if (mode == QLatin1String("PARAMETRIC"))
        return !plot->parametricHandles.isEmpty();
    // The frequency map answers for the gain map too, since DrawShapingHandles fills and clears
    // the two together.
    if (isShaping(mode))
        return !plot->velformFreqHandles.isEmpty();
    if (mode == QLatin1String("CHANNEL_SETTINGS"))
        return !plot->channelSettingsHandles.isEmpty();
    if (mode == QLatin1String("AllPass"))
        return !plot->allPassHandles.isEmpty();
    if (mode == QLatin1String("LowMid"))
        return !plot->lowMidHandles.isEmpty();
    if (mode == QLatin1String("DelayInt"))
        return !plot->delayIntHandles.isEmpty();
    // An empty mode ends here, so a replot after clearing does not disturb the handles of other
    // modes.
    return false;
}

// The handles a drag reacts to; the shaping plateaus only follow them.
void clearHandles(ZynPlot* plot, const QString& mode)
{
    if (mode == QLatin1String("PARAMETRIC")) {
        // The bandwidth list is matched to the bands by position, so it has to go together with
        // the handles it belongs to.
        plot->parametricHandles.clear();
        plot->bandwidthHandles.clear();
        plot->bandwidths.clear();
    } else if (isShaping(mode)) {
        plot->velformFreqHandles.clear();
        plot->velformGainHandles.clear();
    } else if (mode == QLatin1String("CHANNEL_SETTINGS")) {
        plot->channelSettingsHandles.clear();
    } else if (mode == QLatin1String("AllPass")) {
        plot->allPassHandles.clear();
    } else if (mode == QLatin1String("LowMid")) {
        plot->lowMidHandles.clear();
    } else if (mode == QLatin1String("DelayInt")) {
        plot->delayIntHandles.clear();
    }
}

} // namespace

// The last step of the drawing methods, which fill or clear their own map first and then pass
// their mode, or an empty one when there is nothing to drag.
void ZynProcessorSettings::ReplotHandles(ZynPlot* plot, const QString& mode)
{
    // One mode's handles on a plot at a time: the press and the release of
    // a drag serve every filled map, so handles left from another sub-tab
    // would take the press, or the release would redraw the plot in their
    // mode, without the handles just dragged.
    if (hasHandles(plot, mode)) {
        for (const char* other : kHandleModes) {
            const QString name = QLatin1String(other);
            // Both shaping modes use the same maps. Without the second test, drawing "Clarivex"
            // would reach the "Velform" entry and clear the handles just placed.
            if (name != mode && !(isShaping(name) && isShaping(mode)))
                clearHandles(plot, name);
        }
    }
    // Remembers the mode last drawn on each plot; an empty mode overwrites the earlier one too.
    m_handleModes[plot] = mode;
    plot->Replot(QPoint(0, 0), mode, 0, nullptr, 1.0f);
}

// While this is on, the output plot gets no draggable handles: each of its drawing methods tests
// it and clears its map. The beam plots do not depend on it.
bool ZynProcessorSettings::MultipleChannelViewOn() const
{
    return ui->call_CS_MultipleChannelSelect->isChecked();
}

QString ZynProcessorSettings::CurrentSubTabTitle() const
{
    const QTabWidget* tabs = ui->secondwidgetTabs_2;
    return tabs->tabText(tabs->currentIndex());
}

// Sub-tabs 0 to 2 are told apart by position, the later ones by title. Passing false for draw
// clears the handles of the current sub-tab, except for channel settings and Clarivex, which
// follow their own switches.
void ZynProcessorSettings::UpdatePlotHandles(bool draw)
{
    switch (ui->secondwidgetTabs_2->currentIndex()) {
    case 0:
        DrawChannelSettingsHandles();
        break;
    case 1:
        DrawParametricHandles(draw);
        break;
    case 2:
        DrawShapingHandles(draw);
        break;
    default: {
        const QString title = CurrentSubTabTitle();
        if (title == QLatin1String("All Pass"))
            DrawAllPassHandles(draw);
        else if (title == QLatin1String("Low-Mid(APF)"))
            DrawLowMidHandles(draw);
        else if (title == QLatin1String("Product Int (APF)"))
            DrawProductIntHandles(draw);
        break;
    }
    }
    // The beam plot has its own tab widget, so it is served in addition to the output sub-tab
    // above. On a processor that is not a VESK type the call returns at once.
    if (ui->secondwidgetTabs_5->currentIndex() == 0)
        DrawBeamParametricHandles(draw);
}

// Key 1 is the high-pass handle and key 2 the low-pass handle. Both sit on the 0 dB line, because
// a drag there changes only a frequency.
void ZynProcessorSettings::DrawChannelSettingsHandles()
{
    ZynPlot* plot = ui->output1_2;
    if (ui->secondwidgetTabs_2->currentIndex() != 0
        || !reads(ui->call_CS_EqualizationEnabled, kEqualizationEnabled) || MultipleChannelViewOn()) {
        plot->channelSettingsHandles.clear();
        ReplotHandles(plot, QString());
        return;
    }
    // The handle shows while the button is checked and is moved off the plot otherwise.
    plot->channelSettingsHandles[1] = ui->call_CS_HighPassBypassed->isChecked()
        ? handleAt(plot, ui->call_CS_HighPassFrequency->value(), 0.0)
        : kHidden;
    plot->channelSettingsHandles[2] = ui->call_CS_LowPassBypassed->isChecked()
        ? handleAt(plot, ui->call_CS_LowPassFrequency->value(), 0.0)
        : kHidden;
    ReplotHandles(plot, QStringLiteral("CHANNEL_SETTINGS"));
}

void ZynProcessorSettings::DrawParametricHandles(bool draw)
{
    ZynPlot* plot = ui->output1_2;
    if (!draw || ui->secondwidgetTabs_2->currentIndex() != 1
        || !reads(ui->parametricEqualizationEnabledButton, kEqualizationEnabled) || MultipleChannelViewOn()
        || !reads(ui->call_CS_ParametricEnabled, "Parametric\n Enabled")) {
        plot->parametricHandles.clear();
        plot->bandwidths.clear();
        ReplotHandles(plot, QString());
        return;
    }
    // The list is rebuilt by appending. Without this clear each redraw would add another set
    // behind the old one, and position k - 1 would keep the value of an earlier draw.
    plot->bandwidths.clear();
    int bands = int(m_parametricFreqBoxes.size());
    // This type has a five-band equaliser, so keys 6 to 10 are parked off the plot and the loop
    // below stops at band 5, which also leaves five entries in the bandwidth list.
    if (CurrentDeviceType() == QLatin1String("Ostrel 616 AES")) {
        bands = 5;
        for (int band = 6; band <= 10; ++band)
            plot->parametricHandles[band] = kHidden;
    }
    for (int band = 1; band <= bands; ++band) {
        const ZynDoubleSpinBox* frequency = bandBox(m_parametricFreqBoxes, band);
        plot->parametricHandles[band]
            = drawable(frequency) && bandReadsEnabled(bandBox(m_parametricEnableButtons, band), band)
            ? handleAt(plot, frequency->value(), bandBox(m_parametricGainBoxes, band)->value())
            : kHidden;
        // Hidden bands keep their place: list position k - 1 is band k.
        plot->bandwidths.append(float(bandBox(m_parametricBandwidthBoxes, band)->value()));
    }
    plot->velformFreqHandles.clear();
    plot->velformGainHandles.clear();
    ReplotHandles(plot, QStringLiteral("PARAMETRIC"));
}

// Handles are keyed by kind: corners 1 to 4 move a frequency, steps 5 to 12 move a gain, and
// plateaus 13 to 17 are lines with a start and an end. Velform has four corners and five gains,
// Clarivex three corners and four gains. The sub-tab title and the button text must agree on the
// mode.
void ZynProcessorSettings::DrawShapingHandles(bool draw)
{
    ZynPlot* plot = ui->output1_2;
    const QString title = CurrentSubTabTitle();
    const bool equalization = reads(ui->velformEqualizationEnabled, kEqualizationEnabled);
    const bool single = !MultipleChannelViewOn();
    const bool velform = draw && ui->secondwidgetTabs_2->currentIndex() == 2 && equalization
        && reads(ui->velformBtn, "Velform\n Enabled") && single && title == QLatin1String("Velform");
    // The Clarivex plot follows its switches whatever the caller asks.
    const bool clarivex = !velform && title == QLatin1String("Clarivex") && equalization
        && reads(ui->velformBtn, "Clarivex\n Enabled") && single;
    if (!velform && !clarivex) {
        plot->velformFreqHandles.clear();
        plot->velformGainHandles.clear();
        ReplotHandles(plot, QString());
        return;
    }

    const auto f = [this](int corner) { return m_shapeFreqBoxes[std::size_t(corner - 1)]->value(); };
    const auto g = [this](int step) { return m_shapeGainBoxes[std::size_t(step - 1)]->value(); };
    QMap<int, QPoint>& corners = plot->velformFreqHandles;
    QMap<int, QPoint>& steps = plot->velformGainHandles;
    QMap<int, QPoint>& starts = plot->velformLevelStarts;
    QMap<int, QPoint>& ends = plot->velformLevelEnds;
    // Each corner carries two steps at its own frequency, one for the gain on either side: corner
    // 1 has key 5 at gain 1 and key 6 at gain 2. At corners 2 and 4 the higher gain comes first,
    // so key 7 is gain 3 and key 8 is gain 2. A last key of 10 leaves out corner 4.
    const auto setSteps = [&](int last) {
        const struct
        {
            int key, corner, gain;
        } layout[] = { { 5, 1, 1 }, { 6, 1, 2 }, { 7, 2, 3 }, { 8, 2, 2 }, { 9, 3, 3 }, { 10, 3, 4 },
            { 11, 4, 5 }, { 12, 4, 4 } };
        for (const auto& step : layout) {
            if (step.key <= last)
                steps[step.key] = handleAt(plot, f(step.corner), g(step.gain));
        }
    };
    // Plateau key: from corner k - 1 (12.5 Hz for the first) to corner k at gain k.
    const auto setPlateau = [&](int key) {
        // Key 14 gives k = 2, a line from corner 1 to corner 2 at gain 2.
        const int k = key - 12;
        const double from = k == 1 ? 12.5 : f(k - 1);
        starts[key] = handleAt(plot, from, g(k));
        ends[key] = handleAt(plot, f(k), g(k));
    };

    if (velform) {
        // Only the corner handle is hidden at a low frequency; the steps and plateaus below are
        // placed all the same.
        for (int corner = 1; corner <= 4; ++corner)
            corners[corner] = f(corner) > kLowestHandleFrequency ? handleAt(plot, f(corner), 0.0) : kHidden;
        setSteps(12);
        for (int key = 13; key <= 16; ++key)
            setPlateau(key);
        // The top plateau has no corner to its right, so it runs from corner 4 to 19900 Hz at the
        // fifth gain.
        starts[17] = handleAt(plot, f(4), g(5));
        ends[17] = handleAt(plot, 19900.0, g(5));
        plot->parametricHandles.clear();
        ReplotHandles(plot, QStringLiteral("Velform"));
        return;
    }

    const int shown = m_shownOutput;
    if (m_device && PeltoMidShapingApplies(shown)) {
        // PELTO mid shaping: only the top plateau is the user's.
        for (int corner = 1; corner <= 3; ++corner)
            corners[corner] = kHidden;
        for (int key = 5; key <= 10; ++key)
            steps[key] = kHidden;
        for (int key = 13; key <= 15; ++key) {
            starts[key] = kHidden;
            ends[key] = kHidden;
        }
    } else {
        // Unlike in Velform, a corner also needs the parametric button of the same number to read
        // enabled, for example "2 Enabled" for corner 2.
        for (int corner = 1; corner <= 3; ++corner)
            corners[corner] = f(corner) > kLowestHandleFrequency
                    && bandReadsEnabled(bandBox(m_parametricEnableButtons, corner), corner)
                ? handleAt(plot, f(corner), 0.0)
                : kHidden;
        setSteps(10);
        for (int key = 13; key <= 15; ++key)
            setPlateau(key);
    }
    // Placed for both cases above: with three corners the open plateau has key 16 and uses gain 4.
    starts[16] = handleAt(plot, f(3), g(4));
    ends[16] = handleAt(plot, 19900.0, g(4));
    plot->parametricHandles.clear();
    ReplotHandles(plot, QStringLiteral("Clarivex"));
}

// After clearing, the plot is still redrawn in its own mode rather than an empty one. The cleared
// map then makes ReplotHandles leave the other modes' handles alone.
void ZynProcessorSettings::DrawAllPassHandles(bool draw)
{
    ZynPlot* plot = ui->output1_2;
    if (draw && ui->secondwidgetTabs_2->currentIndex() == 3
        && reads(ui->eqEnableAllPass_2, kEqualizationEnabled) && !MultipleChannelViewOn()
        && reads(ui->allPassEnabledButton, "All Pass\n Enabled")) {
        // Element 0 of the buttons is the select-all button.
        placeAllPassBands(
            plot, plot->allPassHandles, m_newAllPassFreqBoxes, m_newAllPassQBoxes,
            [this](int band) { return m_newAllPassEnableButtons[std::size_t(band)]; }, 3);
    } else {
        plot->allPassHandles.clear();
    }
    ReplotHandles(plot, QStringLiteral("AllPass"));
}

// Works on the m_allPass boxes, while the "All Pass" sub-tab works on the m_newAllPass boxes. The
// two banks also have separate handle maps.
void ZynProcessorSettings::DrawProductIntHandles(bool draw)
{
    ZynPlot* plot = ui->output1_2;
    if (draw && CurrentSubTabTitle() == QLatin1String("Product Int (APF)")
        && reads(ui->eqEnableAllPass, kEqualizationEnabled) && !MultipleChannelViewOn()
        && reads(ui->APFEnabledButton, "APF\n Enabled")) {
        placeAllPassBands(
            plot, plot->delayIntHandles, m_allPassFreqBoxes, m_allPassQBoxes,
            [this](int band) { return bandBox(m_allPassEnableButtons, band); }, 14);
    } else {
        plot->delayIntHandles.clear();
    }
    ReplotHandles(plot, QStringLiteral("DelayInt"));
}

// There is one filter, so the map has the single key 1 and its Q value goes to index 2, below the
// ranges of the two all-pass banks.
void ZynProcessorSettings::DrawLowMidHandles(bool draw)
{
    ZynPlot* plot = ui->output1_2;
    if (draw && CurrentSubTabTitle() == QLatin1String("Low-Mid(APF)")
        && reads(ui->EQLMBCBtn, kEqualizationEnabled) && !MultipleChannelViewOn()) {
        if (drawable(ui->LMBCFreq) && reads(ui->LMBCEnableBtn, "Enabled")) {
            plot->lowMidHandles[1] = handleAt(plot, ui->LMBCFreq->value(), 0.0);
            plot->qValues[2] = float(ui->LMBCQ->value());
        } else {
            plot->lowMidHandles[1] = kHidden;
        }
    } else {
        plot->lowMidHandles.clear();
    }
    ReplotHandles(plot, QStringLiteral("LowMid"));
}

void ZynProcessorSettings::DrawBeamParametricHandles(bool draw)
{
    if (!IsVeskType())
        return;
    const ZynOutputChannelMap* map = m_device->GetOutputMap();
    // Outputs 0 and 1 are drawn on the first beam plot and higher ones on the second. Without a
    // map the first plot is used.
    const bool lower = map && map->GetSelectedOutput() > 1;
    ZynPlot* target = lower ? ui->beamOutput_2 : ui->beamOutput_1;
    ZynPlot* other = lower ? ui->beamOutput_1 : ui->beamOutput_2;
    const auto clear = [this](ZynPlot* plot) {
        plot->parametricHandles.clear();
        plot->bandwidths.clear();
        ReplotHandles(plot, QString());
    };
    if (!draw) {
        clear(ui->beamOutput_1);
        return;
    }
    target->bandwidths.clear();
    // Both plots would drag the same set of beam boxes, so only the plot of the selected beam
    // keeps handles.
    clear(other);
    for (int band = 6; band <= 10; ++band)
        target->parametricHandles[band] = kHidden;
    for (int band = 1; band <= int(m_beamParametricFreqBoxes.size()); ++band) {
        const ZynDoubleSpinBox* frequency = bandBox(m_beamParametricFreqBoxes, band);
        target->parametricHandles[band]
            = drawable(frequency) && bandReadsEnabled(bandBox(m_beamParametricEnableButtons, band), band)
            ? handleAt(target, frequency->value(), bandBox(m_beamParametricGainBoxes, band)->value())
            : kHidden;
        target->bandwidths.append(float(bandBox(m_beamParametricBandwidthBoxes, band)->value()));
    }
    target->velformFreqHandles.clear();
    target->velformGainHandles.clear();
    ReplotHandles(target, QStringLiteral("PARAMETRIC"));
}

// Drags

void ZynProcessorSettings::UpdateFreqGainChangedByHandleParametric(int band, float frequency, float gain)
{
    // Frequency and gain are set one after the other, so a drag in both directions changes two
    // boxes in turn.
    setBand(m_parametricFreqBoxes, band, double(frequency));
    setBand(m_parametricGainBoxes, band, double(gain));
}

void ZynProcessorSettings::UpdateBeamFreqGainChangedByHandleParametric(int band, float frequency, float gain)
{
    setBand(m_beamParametricFreqBoxes, band, double(frequency));
    setBand(m_beamParametricGainBoxes, band, double(gain));
}

// The width in octaves is twice the base-2 logarithm of handle over centre. With the centre at
// 1000 Hz, a handle at 1414 Hz gives about 1 octave and one at 2000 Hz gives 2. A handle left of
// the centre gives a negative number.
void ZynProcessorSettings::UpdateBWChangedByHandleParametric(int band, float frequency)
{
    // The dragged handle sits half the bandwidth above the band's centre.
    const bool beam = IsVeskType();
    const ZynDoubleSpinBox* centre
        = beam ? bandBox(m_beamParametricFreqBoxes, band) : bandBox(m_parametricFreqBoxes, band);
    // The logarithm needs positive input, so a zero frequency or an unknown band ends the drag
    // without a change.
    if (!centre || centre->value() <= 0.0 || frequency <= 0.0f)
        return;
    const double octaves = (std::log(double(frequency)) - std::log(centre->value())) / kHalfOctaveLog;
    if (beam)
        setBand(m_beamParametricBandwidthBoxes, band, octaves);
    else
        setBand(m_parametricBandwidthBoxes, band, octaves);
}

void ZynProcessorSettings::UpdateFreqChangedByHandleVelform(int corner, float frequency)
{
    setBand(m_shapeFreqBoxes, corner, double(frequency));
}

// The number picks one of the gain boxes, not a corner: Velform has four corners but five gains.
void ZynProcessorSettings::UpdateGainChangedByHandleVelform(int corner, float gain)
{
    setBand(m_shapeGainBoxes, corner, double(gain));
}

// The value comes first and the band second here, the reverse of the parametric and shaping slots.
// Swapped arguments would still compile.
void ZynProcessorSettings::UpdateFreqChangedAllPass(float frequency, int node)
{
    setBand(m_newAllPassFreqBoxes, node, double(frequency));
}

void ZynProcessorSettings::UpdateQnodeAllPass(float q, int node)
{
    setBand(m_newAllPassQBoxes, node, double(q));
}

void ZynProcessorSettings::UpdateFreqChangedDelayInt(float frequency, int node)
{
    setBand(m_allPassFreqBoxes, node, double(frequency));
}

void ZynProcessorSettings::UpdateQnodeDelayInt(float q, int node)
{
    setBand(m_allPassQBoxes, node, double(q));
}

void ZynProcessorSettings::UpdateFreqChangedLowMid(float value)
{
    ui->LMBCFreq->setValue(double(value));
}

void ZynProcessorSettings::UpdateQnodeLowMid(float value)
{
    ui->LMBCQ->setValue(double(value));
}

// "High" stands for the high-pass filter, whose handle is key 1; the slot below serves the
// low-pass filter.
void ZynProcessorSettings::UpdateHighFreqChangedByHandleChannelSettings(float value)
{
    ui->call_CS_HighPassFrequency->setValue(double(value));
}

void ZynProcessorSettings::UpdateLowFreqChangedByHandleChannelSettings(float value)
{
    ui->call_CS_LowPassFrequency->setValue(double(value));
}

// Finds the plateau under a mouse press, since plateaus are lines and not points. The tests run
// from left to right and the first match wins.
void ZynProcessorSettings::GetGainHandlesForActiveNode(QMouseEvent* event)
{
    if (!event)
        return;
    ZynPlot* plot = ui->output1_2;
    const double x = event->pos().x();
    // Pixel rows grow downwards, so a higher gain has the smaller y. That is why the test below
    // compares gain + 0.5 with the upper edge.
    const double y = event->pos().y();
    const auto X = [plot](double frequency) { return double(pixelX(plot, frequency)); };
    const auto f = [this](int corner) { return m_shapeFreqBoxes[std::size_t(corner - 1)]->value(); };
    const auto g = [this](int step) { return m_shapeGainBoxes[std::size_t(step - 1)]->value(); };
    // No more than 0.5 dB from the plateau at gain g.
    const auto within
        = [plot, y](double gain) { return pixelY(plot, gain + 0.5) < y && y < pixelY(plot, gain - 0.5); };
    const auto between = [x](double left, double right) { return left < x && x < right; };

    const QString title = CurrentSubTabTitle();
    // The margin leaves presses near a corner to the corner and step handles. With corners at x =
    // 200 and x = 300, the plateau between them takes presses from 208 to 292; one of 15 pixels or
    // less cannot be hit.
    const double m = kPlateauMargin;
    int active = 0;
    // The first plateau has no corner on its left, so the margin applies on the right side only.
    if (between(X(12.0), X(f(1)) - m) && within(g(1)))
        active = 13;
    else if (between(X(f(1)) + m, X(f(2)) - m) && within(g(2)))
        active = 14;
    else if (between(X(f(2)) + m, X(f(3)) - m) && within(g(3)))
        active = 15;
    else if (title == QLatin1String("Velform") && between(X(f(3)) + m, X(f(4)) - m) && within(g(4)))
        active = 16;
    else if (title == QLatin1String("Clarivex") && between(X(f(3)) + m, X(20000.0)) && within(g(4)))
        active = 16;
    else if (between(X(f(4)) + m, X(20000.0)) && within(g(5)))
        active = 17;
    // A press that hits no plateau leaves the active handle as it was.
    if (active != 0)
        plot->activeHandle = active;
}
