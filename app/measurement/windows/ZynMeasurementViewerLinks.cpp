// Linked views, the Zoom and Pan switches and the maximised plot of the
// measurement viewer. While Link Views is on, a mouse change of one
// frequency plot is carried to the other plots of its content class
// (amplitude, phase or impulse), each within its own bounds.
#include "measurement/windows/ZynMeasurementViewer.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMathUtils.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "measurement/windows/ZynAxisTickRules.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "ui_ZynMeasurementViewer.h"

#include <QIcon>

#include <cmath>

using namespace ZynAxisTickRules;

namespace {

// Compared for equality in LinkYRange, so "Room + Processor Amplitude", which ends in the same
// words, is not taken for it.
const QString kProcessorAmplitude = QStringLiteral("Processor Amplitude");
const QString kMaximizeIcon = QStringLiteral(":/Images/Maximize.png");
const QString kMinimizeIcon = QStringLiteral(":/Images/Minimize.png");

// Matched as parts of a text, so a content with more words around one of these still falls in the
// class.
const char* const kAmplitudeTexts[]
    = { "Result Amplitude", "Room Amplitude", "Room + Processor Amplitude", "Processor Amplitude" };
const char* const kPhaseTexts[]
    = { "Result Phase", "Room Phase", "Room + Processor Phase", "Processor Phase" };

// The match is case-sensitive and ends at the first hit. The parameter is a reference to an array
// of exactly four, so a table of another length does not compile.
bool ContainsAny(const QString& text, const char* const (&words)[4])
{
    for (const char* word : words) {
        if (text.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

// The debug lines at the start and the end of a slot the user starts.
class SlotTrace
{
public:
    SlotTrace(const char* phrase, const char* method)
        : m_method(QLatin1String(method))
    {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
            QLatin1String(phrase) + QStringLiteral("... Method ZynMeasurementViewer::") + m_method
                + QStringLiteral(" Start"));
    }
    // Runs on early returns as well, so a slot needs no End line of its own at each way out.
    ~SlotTrace()
    {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
            QStringLiteral("Method ZynMeasurementViewer::") + m_method + QStringLiteral(" End"));
    }
    // A copy would write a second End line when it is destroyed.
    SlotTrace(const SlotTrace&) = delete;
    SlotTrace& operator=(const SlotTrace&) = delete;

private:
    QString m_method;
};

} // namespace

// Zoom, Pan and Link Views ------------------------------------------------------------

void ZynMeasurementViewer::MouseSwitchClicked(
    bool checked, void (ZynPlot::*enable)(bool), void (ZynMeasurementViewerData::*store)(const bool&))
{
    // Neither Zoom nor Pan: no Link Views; the stored choice stays for the
    // next time one of them is on.
    if (!ui->checkBoxDynamicZoom->isChecked() && !ui->checkBoxDynamicScroll->isChecked()) {
        // setChecked does not emit clicked, so on_checkBoxLinkScroll_clicked does not run. That
        // keeps the stored choice, and it is why linkViews has to be cleared by hand. Switching
        // Zoom off while Pan stays on does not come here.
        ui->checkBoxLinkScroll->setChecked(false);
        ui->checkBoxLinkScroll->setEnabled(false);
        linkViews = false;
    }
    // The headroom plot gets the switch too, though it is not one of the four plots that are
    // linked. The member pointer decides whether wheel zoom or drag pan is switched.
    for (ZynPlot* plot :
        { ui->widgetResult, ui->widgetPhase, ui->widgetRoomProcessor, ui->widgetImpulse, ui->widgetHeadRoom })
        (plot->*enable)(checked);
    if (checked)
        ui->checkBoxLinkScroll->setEnabled(true);
    // Without viewer data the plots still switch; the choice is just not stored.
    if (viewerData)
        (viewerData->*store)(checked);
}

void ZynMeasurementViewer::on_checkBoxDynamicZoom_clicked(bool checked)
{
    // The trace needs a name: an unnamed temporary would be destroyed at the end of this statement
    // and log End before the work. The method name is plain text and has to be kept in step with
    // the slot by hand.
    const SlotTrace trace("Zoom Clicked", "on_checkBoxDynamicZoom_clicked");
    MouseSwitchClicked(checked, &ZynPlot::SetWheelZoomEnabled, &ZynMeasurementViewerData::SetZoom);
}

void ZynMeasurementViewer::on_checkBoxDynamicScroll_clicked(bool checked)
{
    const SlotTrace trace("Pan Clicked", "on_checkBoxDynamicScroll_clicked");
    MouseSwitchClicked(checked, &ZynPlot::SetDragPanEnabled, &ZynMeasurementViewerData::SetPan);
}

void ZynMeasurementViewer::on_checkBoxLinkScroll_clicked(bool checked)
{
    const SlotTrace trace("Link Views Clicked", "on_checkBoxLinkScroll_clicked");
    linkViews = checked;
    if (viewerData)
        viewerData->SetLinkAll(checked);
}

// Axis buttons pressed: the menus are rebuilt for the plot's content ---------------------

void ZynMeasurementViewer::on_comboBoxResultAxisPressed()
{
    // The slot is called as a plain function with the held content, so the rebuild runs although
    // the index of the combo box did not change.
    on_comboBoxResult_currentIndexChanged(resultContent);
}

void ZynMeasurementViewer::on_comboBoxRoomProcessorAxisPressed()
{
    on_comboBoxRoomProcessor_currentIndexChanged(roomProcessorContent);
}

void ZynMeasurementViewer::on_comboBoxPhaseAxisPressed()
{
    on_comboBoxPhase_currentIndexChanged(phaseContent);
}

void ZynMeasurementViewer::on_comboBoxImpluseAxisPressed()
{
    on_comboBoxImpulse_currentIndexChanged(impulseContent);
}

void ZynMeasurementViewer::on_widgetHeadroomAxisPressed()
{
    BuildHeadroomAxisMenus();
}

// Maximised plot ------------------------------------------------------------------------

ZynMeasurementViewer::MaxCell ZynMeasurementViewer::MaxCellOf(PlotId id)
{
    using S = ZynMeasurementViewerSettings;
    // The two numbers are the grid row and column that lose their stretch when the plot is
    // maximised, not the plot's own place: Result takes the space of row 1 and column 1. The last
    // member is the settings method that stores the state.
    switch (id) {
    case PlotId::RoomProcessor:
        return { ui->roomNProcessorWidgets, ui->pushButtonMaxRoomProcessor, &roomProcessorAtNormalSize, 1, 0,
            &S::SetIsMaxRoomProcessorPlot };
    case PlotId::Phase:
        return { ui->phaseWidgets, ui->pushButtonMaxPhase, &phaseAtNormalSize, 0, 1, &S::SetIsMaxPhasePlot };
    case PlotId::Impulse:
        return { ui->impulseWidgets, ui->pushButtonMaxImpulse, &impulseAtNormalSize, 0, 0,
            &S::SetIsMaxImpulsePlot };
    case PlotId::Result:
    // Headroom has no record of its own and gets the one of Result.
    case PlotId::Headroom:
        break;
    }
    return { ui->ResultWidgets, ui->pushButtonMax, &resultAtNormalSize, 1, 1, &S::SetIsMaxResultPlot };
}

// Expects the grid at normal size, since it clears one row and one column and does not restore
// those of another plot. It writes no settings; that is left to ToggleMaximized, so
// RestoreMaximizedPlot can use it without storing anything.
void ZynMeasurementViewer::Maximize(PlotId id)
{
    const MaxCell cell = MaxCellOf(id);
    // A grid row or column with a stretch factor can claim space even when its widgets are hidden,
    // so hiding the other plots is not enough.
    ui->gridLayout->setRowStretch(cell.stretchRow, 0);
    ui->gridLayout->setColumnStretch(cell.stretchColumn, 0);
    *cell.atNormalSize = false;
    cell.button->setIcon(QIcon(kMinimizeIcon));
    for (const PlotId other : { PlotId::Result, PlotId::RoomProcessor, PlotId::Phase, PlotId::Impulse }) {
        if (other != id)
            MaxCellOf(other).container->hide();
    }
}

void ZynMeasurementViewer::ToggleMaximized(PlotId id)
{
    const MaxCell cell = MaxCellOf(id);
    // Read before the flag is flipped below. The setting holds the opposite of the flag: a plot
    // leaving normal size is stored as maximised, true.
    const bool maximize = *cell.atNormalSize;
    if (maximize) {
        Maximize(id);
    } else {
        ui->gridLayout->setRowStretch(cell.stretchRow, 1);
        ui->gridLayout->setColumnStretch(cell.stretchColumn, 1);
        *cell.atNormalSize = true;
        cell.button->setIcon(QIcon(kMaximizeIcon));
        for (const PlotId other : { PlotId::Result, PlotId::RoomProcessor, PlotId::Phase, PlotId::Impulse }) {
            if (other != id)
                MaxCellOf(other).container->show();
        }
    }
    if (ZynMeasurementViewerSettings* settings = Settings())
        (settings->*cell.store)(maximize);
}

void ZynMeasurementViewer::on_pushButtonMax_clicked()
{
    const SlotTrace trace("Maximise Clicked", "on_pushButtonMax_clicked");
    ToggleMaximized(PlotId::Result);
}

void ZynMeasurementViewer::on_pushButtonMaxRoomProcessor_clicked()
{
    const SlotTrace trace("Maximise Clicked", "on_pushButtonMaxRoomProcessor_clicked");
    ToggleMaximized(PlotId::RoomProcessor);
}

void ZynMeasurementViewer::on_pushButtonMaxPhase_clicked()
{
    const SlotTrace trace("Maximise Clicked", "on_pushButtonMaxPhase_clicked");
    ToggleMaximized(PlotId::Phase);
}

void ZynMeasurementViewer::on_pushButtonMaxImpulse_clicked()
{
    const SlotTrace trace("Maximise Clicked", "on_pushButtonMaxImpulse_clicked");
    ToggleMaximized(PlotId::Impulse);
}

// The mouse event is not used; the handler does the same toggle as the plot's maximise button,
// without the debug lines.
void ZynMeasurementViewer::ZoomResultPlot(QMouseEvent*)
{
    ToggleMaximized(PlotId::Result);
}

void ZynMeasurementViewer::ZoomRoomProcessorPlot(QMouseEvent*)
{
    ToggleMaximized(PlotId::RoomProcessor);
}

void ZynMeasurementViewer::ZoomPhasePlot(QMouseEvent*)
{
    ToggleMaximized(PlotId::Phase);
}

void ZynMeasurementViewer::ZoomImpulsePlot(QMouseEvent*)
{
    ToggleMaximized(PlotId::Impulse);
}

// Puts the four plots back to normal size first, so that the stored state is applied to a known
// grid whatever was shown before. Without settings it stays at that.
void ZynMeasurementViewer::RestoreMaximizedPlot()
{
    const PlotId ids[] = { PlotId::Result, PlotId::RoomProcessor, PlotId::Phase, PlotId::Impulse };
    for (const PlotId id : ids) {
        const MaxCell cell = MaxCellOf(id);
        *cell.atNormalSize = true;
        cell.container->show();
        cell.button->setIcon(QIcon(kMaximizeIcon));
    }
    for (int i = 0; i < 2; ++i) {
        ui->gridLayout->setRowStretch(i, 1);
        ui->gridLayout->setColumnStretch(i, 1);
    }
    const ZynMeasurementViewerSettings* settings = Settings();
    if (!settings)
        return;
    // The order must match ids, because flag i maximises plot i.
    const bool flags[] = { settings->GetIsMaxResultPlot(), settings->GetIsMaxRoomProcessorPlot(),
        settings->GetIsMaxPhasePlot(), settings->GetIsMaxImpulsePlot() };
    for (int i = 0; i < 4; ++i) {
        if (flags[i]) {
            Maximize(ids[i]);
            // One plot at most can be maximised, so the first flag wins: with RoomProcessor and
            // Impulse both stored as true, RoomProcessor is shown.
            return;
        }
    }
}

// Groups 1 to 4 are Result, RoomProcessor, Phase and Impulse; another number counts as normal
// size.
bool ZynMeasurementViewer::IsPlotAtNormalSize(int group) const
{
    switch (group) {
    case 1:
        return resultAtNormalSize;
    case 2:
        return roomProcessorAtNormalSize;
    case 3:
        return phaseAtNormalSize;
    case 4:
        return impulseAtNormalSize;
    default:
        return true;
    }
}

// Links -------------------------------------------------------------------------------------

ZynMeasurementViewer::ContentClass ZynMeasurementViewer::ClassOf(const QString& content)
{
    if (ContainsAny(content, kAmplitudeTexts))
        return ContentClass::Amplitude;
    if (ContainsAny(content, kPhaseTexts))
        return ContentClass::Phase;
    // Whatever is in neither table ends up here, an empty text included. The link methods
    // therefore also look for "IFFT" in a target's text before they move it.
    return ContentClass::Ifft;
}

// Just the exact text "Result Amplitude" takes the result bounds; other contents get the room
// bounds, phase and impulse too. The bounds have a meaning for amplitude plots alone.
void ZynMeasurementViewer::AmplitudeWindowOf(
    const ZynPlot* plot, const QString& content, int* bottom, int* top)
{
    if (content == QLatin1String("Result Amplitude")) {
        *bottom = plot->GetResultMinVal();
        *top = plot->GetResultMaxVal();
    } else {
        *bottom = plot->GetRoomMinVal();
        *top = plot->GetRoomMaxVal();
    }
}

// Moves the source plot first, linked or not, and then offers the outcome to the other plots. The
// targets are changed through ApplyXRangeChange and not through their own link methods, so a
// change is not passed round in a circle by this code.
void ZynMeasurementViewer::LinkXRange(PlotId source, float lower, float upper, int event)
{
    const PlotCell cell = Cell(source);
    const QString content = CurveKindOf(cell);
    ApplyXRangeChange(lower, upper, cell.plot, content, MouseEvent(event));
    if (!linkViews)
        return;
    // Read back after the change, so the others get what the source accepted and not what the
    // mouse asked for: if 5 to 900 ends as 20 to 900, they are offered 20 to 900.
    const ZynPlotAxis* bottom = cell.plot->GetAxis(PLOT_AXIS_BOTTOM);
    const float lo = bottom->minimum;
    const float hi = bottom->maximum;
    const ContentClass kind = ClassOf(content);
    for (const PlotId id : { PlotId::Result, PlotId::RoomProcessor, PlotId::Phase, PlotId::Impulse }) {
        if (id == source)
            continue;
        const PlotCell target = Cell(id);
        const QString targetContent = CurveKindOf(target);
        const bool same = kind == ContentClass::Ifft ? targetContent.contains(QLatin1String("IFFT"))
                                                     : ClassOf(targetContent) == kind;
        if (same)
            ApplyXRangeChange(lo, hi, target.plot, targetContent, MouseEvent(event));
    }
}

void ZynMeasurementViewer::LinkResultXRange(float lower, float upper, int event)
{
    LinkXRange(PlotId::Result, lower, upper, event);
}

void ZynMeasurementViewer::LinkRoomProcessorXRange(float lower, float upper, int event)
{
    LinkXRange(PlotId::RoomProcessor, lower, upper, event);
}

void ZynMeasurementViewer::LinkPhaseXRange(float lower, float upper, int event)
{
    LinkXRange(PlotId::Phase, lower, upper, event);
}

void ZynMeasurementViewer::LinkImpulseXRange(float lower, float upper, int event)
{
    LinkXRange(PlotId::Impulse, lower, upper, event);
}

// The four Y methods name the other three plots in different orders. The order shows in
// yAxisRange, plotMinimum and plotMaximum, which after an amplitude change hold the values of the
// last amplitude target.
void ZynMeasurementViewer::LinkResultYRange(float lower, float upper, int event)
{
    LinkYRange(
        PlotId::Result, { PlotId::RoomProcessor, PlotId::Impulse, PlotId::Phase }, lower, upper, event);
}

void ZynMeasurementViewer::LinkRoomProcessorYRange(float lower, float upper, int event)
{
    LinkYRange(
        PlotId::RoomProcessor, { PlotId::Result, PlotId::Impulse, PlotId::Phase }, lower, upper, event);
}

void ZynMeasurementViewer::LinkPhaseYRange(float lower, float upper, int event)
{
    LinkYRange(
        PlotId::Phase, { PlotId::RoomProcessor, PlotId::Impulse, PlotId::Result }, lower, upper, event);
}

void ZynMeasurementViewer::LinkImpulseYRange(float lower, float upper, int event)
{
    LinkYRange(
        PlotId::Impulse, { PlotId::RoomProcessor, PlotId::Result, PlotId::Phase }, lower, upper, event);
}

// Applies the request to the source, reads back the resulting range and carries it to the targets
// of the same class. Impulse plots get a fixed range, phase plots the same range, and amplitude
// plots a range that depends on whether either side shows "Processor Amplitude".
void ZynMeasurementViewer::LinkYRange(
    PlotId source, const PlotId (&targets)[3], float lower, float upper, int event)
{
    const PlotCell cell = Cell(source);
    ZynPlot* plot = cell.plot;
    const QString content = CurveKindOf(cell);
    const MouseEvent mouse = MouseEvent(event);
    // Taken before the request is applied, because the amplitude branch compares it with the span
    // that results.
    const int sourceSpan = plot->GetAxis(PLOT_AXIS_LEFT)->GetVerticalRange();
    sourceYSpan = sourceSpan;
    // Without links the method ends inside this block. A linked request is not held back by
    // yRangeArmed, and it arms the flag at the end.
    if (!linkViews) {
        // The first request after a drawing is dropped.
        if (yRangeArmed)
            ApplyYRangeChange(lower, upper, plot, content, 0.0f, 0.0f, mouse, true);
        yRangeArmed = true;
        return;
    }
    const ContentClass kind = ClassOf(content);
    // Which sources round the linked range to one decimal, by class.
    const bool roundAmplitude = source == PlotId::Result;
    const bool roundPhase = source == PlotId::Result || source == PlotId::RoomProcessor;
    // These members describe the source plot for now; the amplitude loop overwrites them for each
    // target.
    yAxisRange = sourceSpan;
    AmplitudeWindowOf(plot, content, &plotMinimum, &plotMaximum);
    ApplyYRangeChange(lower, upper, plot, content, 0.0f, 0.0f, mouse, true);
    const ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    // The axis is read at the time of the call, not here, so readRange has to follow the
    // ApplyYRangeChange whose result it should pick up.
    auto readRange = [left](bool round, float* lo, float* hi) {
        *lo = round ? ZynMathUtils::RoundOffDecimals(left->minimum) : left->minimum;
        *hi = round ? ZynMathUtils::RoundOffDecimals(left->maximum) : left->maximum;
    };
    float lo = 0.0f;
    float hi = 0.0f;

    if (kind == ContentClass::Ifft) {
        // The requested range is not used for impulse plots: source and targets go to -1 to 1.
        ApplyYRangeChange(-1.0f, 1.0f, plot, content, 0.0f, 0.0f, mouse, true);
        for (const PlotId id : targets) {
            const PlotCell target = Cell(id);
            const QString targetContent = CurveKindOf(target);
            if (targetContent.contains(QLatin1String("IFFT")))
                ApplyYRangeChange(-1.0f, 1.0f, target.plot, targetContent, 0.0f, 0.0f, mouse, true);
        }
    } else if (kind == ContentClass::Phase) {
        ApplyYRangeChange(lower, upper, plot, content, 0.0f, 0.0f, mouse, true);
        readRange(roundPhase, &lo, &hi);
        for (const PlotId id : targets) {
            const PlotCell target = Cell(id);
            const QString targetContent = CurveKindOf(target);
            if (ClassOf(targetContent) == ContentClass::Phase)
                ApplyYRangeChange(lo, hi, target.plot, targetContent, 0.0f, 0.0f, mouse, true);
        }
    } else {
        readRange(roundAmplitude, &lo, &hi);
        const float d = hi - lo;
        // With a sourceSpan of 60, a new span of 40 spreads the coarse ticks and a new span of 60
        // does not. The flag goes to the three targets whatever they show.
        if (plot->yCoarseTicks && float(sourceSpan) != d) {
            for (const PlotId id : targets)
                Cell(id).plot->yCoarseTicks = true;
        }
        const bool sourceProcessor = content == kProcessorAmplitude;
        for (const PlotId id : targets) {
            const PlotCell target = Cell(id);
            const QString targetContent = CurveKindOf(target);
            if (ClassOf(targetContent) != ContentClass::Amplitude)
                continue;
            // Must be set before the cases below, which compare against them, and before
            // LinkProcessorAmplitudeYRange, which reads them as the bounds of its target.
            yAxisRange = target.plot->GetAxis(PLOT_AXIS_LEFT)->GetVerticalRange();
            AmplitudeWindowOf(target.plot, targetContent, &plotMinimum, &plotMaximum);
            const bool targetProcessor = targetContent == kProcessorAmplitude;
            // Stays false where the target's range is not to be set below; the target is then just
            // repainted.
            bool apply = false;
            float bottom = lo;
            float top = hi;
            if (sourceProcessor && !targetProcessor) {
                // Sets the target's axes itself, so apply stays false.
                LinkProcessorAmplitudeYRange(lo, hi, sourceSpan, target.plot, event);
            } else if (!sourceProcessor && targetProcessor) {
                // A processor plot takes over the span but not the level, so the range is centred
                // on 0. With a yAxisRange of 60, a span of 40 gives -20 to 20 and a span of 80
                // gives -30 to 30; a span of 1 or less gives -0.5 to 0.5.
                apply = true;
                if (std::fabs(d) <= 1.0f) {
                    bottom = -0.5f;
                    top = 0.5f;
                } else if (d <= float(yAxisRange)) {
                    bottom = -d / 2.0f;
                    top = d / 2.0f;
                } else {
                    bottom = -float(yAxisRange / 2);
                    top = float(yAxisRange / 2);
                }
            } else if (sourceProcessor && targetProcessor) {
                apply = true;
            } else if (d <= float(yAxisRange)) {
                // The impulse plot moves the result plot only above its window's foot.
                apply = !(source == PlotId::Impulse && id == PlotId::Result)
                    || lo > float(plotMaximum - yAxisRange);
            } else if (d > float(yAxisRange)) {
                // The source shows more than the target's span, so the target goes to the top of
                // its window: a plotMaximum of 120 and a yAxisRange of 60 give 60 to 120.
                apply = true;
                bottom = float(plotMaximum - yAxisRange);
                top = float(plotMaximum);
            }
            if (apply)
                ApplyYRangeChange(bottom, top, target.plot, targetContent, 0.0f, 0.0f, mouse, true);
            else
                RepaintPlain(target.plot);
        }
    }
    yRangeArmed = true;
}

// Carries a processor range to a plot with another amplitude content. The left axis needs a range
// at that plot's level, while the right axis, if in use, takes the processor range itself. Expects
// yAxisRange, plotMinimum and plotMaximum to be set for the target; events other than wheel and
// pan change no range.
void ZynMeasurementViewer::LinkProcessorAmplitudeYRange(
    float lower, float upper, int sourceSpan, ZynPlot* target, int event)
{
    ZynPlotAxis* left = target->GetAxis(PLOT_AXIS_LEFT);
    ZynPlotAxis* right = target->GetAxis(PLOT_AXIS_RIGHT);
    axisResolution = left->GetVerticalResolution();
    const bool rightInUse = right->IsVisible() && right->HasOwnLabels();
    const int targetSpan = yAxisRange;
    float lo = lower;
    float hi = upper;
    // Captures by reference, so it works on lo and hi as they are when called. Below sourceSpan
    // the top is twice the larger magnitude: -10 to 20 gives 10 to 40. From targetSpan on it is
    // the target's window below plotMaximum, and between the two the same with sourceSpan: with
    // 40, 60 and a plotMaximum of 120, a span of 50 gives 80 to 120.
    auto windowOf = [&](float* bottom, float* top) {
        const float d = hi - lo;
        if (d >= float(targetSpan)) {
            *bottom = float(plotMaximum - targetSpan);
            *top = float(plotMaximum);
        } else if (d < float(sourceSpan)) {
            *top = std::fabs(lo) > std::fabs(hi) ? std::fabs(2.0f * lo) : std::fabs(2.0f * hi);
            *bottom = *top - d;
        } else {
            *bottom = float(plotMaximum - sourceSpan);
            *top = float(plotMaximum);
        }
    };
    float bottom = 0.0f;
    float top = 0.0f;
    if (event == MOUSE_EVENT_WHEEL) {
        const float d = hi - lo;
        if (rightInUse) {
            if (d > 1.0f && d <= float(targetSpan)) {
                SetWholeTicks(right, std::trunc(lo), hi, axisResolution);
                right->SetRange(lo, hi);
            } else if (d > 1.0f) {
                // Too wide for the target, so the range is cut to its span around 0: a span of 60
                // gives -30 to 30. The division is on integers, so 61 gives the same.
                lo = -float(targetSpan / 2);
                hi = float(targetSpan / 2);
                SetWholeTicks(right, lo, hi, axisResolution);
                right->SetRange(lo, hi);
            } else {
                target->yCoarseTicks = false;
                // Stops the zoom at a span of 1: 2.25 to 2.5 becomes 2.25 to 3.25.
                hi = lo + 1.0f;
                SetFineTicks(right, lo, lo + 1.0, 0.001);
                right->SetRange(lo, hi);
            }
        }
        // Must follow the right axis, whose cases may have changed lo and hi.
        windowOf(&bottom, &top);
        if (top - bottom > 1.0f) {
            target->yCoarseTicks = true;
            // Cutting the start puts the ticks on whole numbers: a bottom of 47.6 starts them at
            // 47, while the axis range keeps 47.6.
            SetWholeTicks(left, std::trunc(bottom), top, axisResolution);
        } else {
            target->yCoarseTicks = false;
            SetFineTicks(left, bottom, top, 0.001);
        }
        left->SetRange(bottom, top);
    } else if (event == MOUSE_EVENT_PAN) {
        // For a pan these two values serve the first test below; the axis is moved to lo and hi.
        windowOf(&bottom, &top);
        const float minimum = float(plotMinimum);
        const float maximum = float(plotMaximum);
        if (bottom <= minimum && top >= maximum && target->yDragArmed) {
            // The whole window is shown already.
        } else if ((lo <= minimum || hi >= maximum) && target->yDragArmed) {
            // Touching a bound while armed disarms the drag and moves nothing. With bounds of 60
            // and 120, a first request for 60 to 100 ends here; the same request again is inside
            // the bounds, so it is taken and arms the drag. A request for 50 to 90 while disarmed
            // is refused.
            target->yDragArmed = false;
        } else if (lo < minimum || hi > maximum) {
            // Outside the window: refused.
        } else {
            target->yDragArmed = true;
            // With fine ticks the pan sets the flag and leaves both axes as they are.
            if (target->yCoarseTicks) {
                // The left test lets a tick on the last whole number through: a hi of 100.6 allows
                // 100 but not 101. The right test is strict, so with a hi of 100 a tick at 100 is
                // left out.
                const float bound = std::trunc(hi);
                ExtendDragTicks(left, lo, hi, axisResolution, [bound](float v) { return v <= bound; });
                left->SetRange(lo, hi);
                if (rightInUse) {
                    ExtendDragTicks(right, lo, hi, axisResolution, [hi](float v) { return v < hi; });
                    right->SetRange(lo, hi);
                }
            }
        }
    }
}
