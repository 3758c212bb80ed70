// The measurement viewer's state in the project: restoring the bound record
// into the widgets and plots, applying the project's measurement-view
// settings, the default contents and options, and the environment labels.
#include "measurement/windows/ZynMeasurementViewer.h"
#include "measurement/windows/ZynMeasurementViewerSupport.h"

#include "common/ZynUnitManager.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "measurement/ZynMeasurementAxes.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "prediction/ZynPredictionDataManager.h"
#include "ui_ZynMeasurementViewer.h"

#include <QAction>
#include <QIcon>
#include <QSignalBlocker>
#include <QTimer>
#include <QVariant>

#include <vector>

using ZynViewerSupport::ActiveProject;

namespace {

// Moves the viewer's state between the project record and the widgets. Binding a record first
// captures its view fields, because resetting the widgets writes into that same record;
// RestoreFromProjectData puts the captured values back before it reads them. From there the data
// runs to the boxes, the trace table, the plot windows and last the axes left by the mouse.
// RestorePlotAxisSettings lays the project's spans, ranges and windows over the plots, and
// ResetToDefaults sets the starting contents. The methods that reset widgets end with
// NotePendingState, which records what they wrote.
constexpr int kDefaultSpan = 90;
// Last resort of ValidResolution, when neither the record nor the project has a usable value.
constexpr int kDefaultResolution = 30;
const QString kHeadroomKind = QStringLiteral("HeadRoom Trace");

// Null without an active project. The callers then use defaults or leave the labels alone.
const ZynProjectSettings* ActiveSettings()
{
    const ZynProject* project = ActiveProject();
    return project ? project->GetSettings() : nullptr;
}

// The form in which the record keeps a span, such as "60 dB". ValidSpan gets the number back
// through LeadingNumber.
QString SpanText(int span)
{
    return QStringLiteral("%1 dB").arg(span);
}

// The record's fields of one frequency plot.
struct PlotFields
{
    using S = ZynMeasurementViewerSettings;
    // Pointers to the record's getters, so that one restore routine serves all four plots. content
    // is the text of the plot's box, such as "Result Amplitude".
    QString (S::*content)() const;
    QString (S::*yRange)() const;
    QString (S::*resolution)() const;
    QString (S::*xRange)() const;
    QString (S::*ifftTime)() const;
    // The limits are kept as texts and converted when they are used; the tick positions are
    // numbers.
    QString (S::*xMin)() const;
    QString (S::*xMax)() const;
    QString (S::*yMin)() const;
    QString (S::*yMax)() const;
    QString (S::*y2Min)() const;
    QString (S::*y2Max)() const;
    QVector<float> (S::*yTicks)() const;
    QVector<float> (S::*y2Ticks)() const;
    // Tells whether the stored horizontal limits are to be applied. RestoreMouseAxes leaves the
    // bottom axis alone when it is false.
    bool (S::*xChanged)() const;
    // The two values RestorePlotAxisSettings writes back from the project's settings.
    void (S::*setYRange)(const QString&);
    void (S::*setResolution)(const QString&);
};

// Result, room/processor, phase, impulse.
const PlotFields& FieldsOf(int plot)
{
    using S = ZynMeasurementViewerSettings;
    // The entries stand in the numeric order of PlotId, since callers pass int(id). The
    // initializers go by position too: a new member of PlotFields needs a value at the same place
    // in all four entries.
    static const PlotFields kFields[] = {
        { &S::GetFrequencyResponse1, &S::GetResultYAxisRange, &S::GetResultYAxisResolution,
            &S::GetResultXAxisRange, &S::GetResultIfftTime, &S::GetResultXAxisMin, &S::GetResultXAxisMax,
            &S::GetResultYAxisMin, &S::GetResultYAxisMax, &S::GetResultY2AxisMin, &S::GetResultY2AxisMax,
            &S::GetResultYAxisTicks, &S::GetResultY2AxisTicks, &S::GetResultXAxisChanged,
            &S::SetResultYAxisRange, &S::SetResultYAxisResolution },
        { &S::GetFrequencyResponse2, &S::GetRoomProcessorYAxisRange, &S::GetRoomProcessorYAxisResolution,
            &S::GetRoomProcessorXAxisRange, &S::GetRoomProcessorIfftTime, &S::GetRoomProcessorXAxisMin,
            &S::GetRoomProcessorXAxisMax, &S::GetRoomProcessorYAxisMin, &S::GetRoomProcessorYAxisMax,
            &S::GetRoomProcessorY2AxisMin, &S::GetRoomProcessorY2AxisMax, &S::GetRoomProcessorYAxisTicks,
            &S::GetRoomProcessorY2AxisTicks, &S::GetRoomProcessorXAxisChanged, &S::SetRoomProcessorYAxisRange,
            &S::SetRoomProcessorYAxisResolution },
        { &S::GetFrequencyResponse3, &S::GetPhaseYAxisRange, &S::GetPhaseYAxisResolution,
            &S::GetPhaseXAxisRange, &S::GetPhaseIfftTime, &S::GetPhaseXAxisMin, &S::GetPhaseXAxisMax,
            &S::GetPhaseYAxisMin, &S::GetPhaseYAxisMax, &S::GetPhaseY2AxisMin, &S::GetPhaseY2AxisMax,
            &S::GetPhaseYAxisTicks, &S::GetPhaseY2AxisTicks, &S::GetPhaseXAxisChanged, &S::SetPhaseYAxisRange,
            &S::SetPhaseYAxisResolution },
        { &S::GetFrequencyResponse4, &S::GetIfftYAxisRange, &S::GetIfftYAxisResolution, &S::GetIfftXAxisRange,
            &S::GetIfftTime, &S::GetIfftXAxisMin, &S::GetIfftXAxisMax, &S::GetIfftYAxisMin,
            &S::GetIfftYAxisMax, &S::GetIfftY2AxisMin, &S::GetIfftY2AxisMax, &S::GetIfftYAxisTicks,
            &S::GetIfftY2AxisTicks, &S::GetIfftXAxisChanged, &S::SetIfftYAxisRange,
            &S::SetIfftYAxisResolution },
    };
    // Takes 0 to 3. The headroom plot has no entry, so its id must not come here.
    return kFields[plot];
}

// Ticks, labels and range of an axis that the mouse left.
void RestoreAxis(
    ZynPlotAxis* axis, const QVector<float>& ticks, const QString& minimum, const QString& maximum)
{
    // No stored ticks means that the mouse left no state for this axis, so its automatic ticks and
    // range stay.
    if (ticks.isEmpty())
        return;
    QVector<QString> labels;
    labels.reserve(ticks.size());
    // Six significant digits keep a label short and hide float noise: 62.5 gives "62.5".
    for (const float tick : ticks)
        labels.append(QString::number(double(tick), 'g', 6));
    // Automatic ticks go off first, so the stored positions are not replaced by computed ones.
    axis->SetAutoTicks(false);
    axis->SetTickValues(ticks);
    axis->SetTickLabels(labels.toList());
    // A text that is no number converts to 0.
    axis->SetRange(minimum.toFloat(), maximum.toFloat());
}

// The impulse analysis item of a time-window name; empty for other texts.
QString AnalysisTimeOf(const QString& window)
{
    // Each row holds two window names and the item they share: "7 ms" and "70 ms" both select "+/-
    // 70 ms".
    static const char* const kPairs[][3] = { { "7 ms", "70 ms", "+/- 70 ms" },
        { "14 ms", "140 ms", "+/- 140 ms" }, { "28 ms", "280 ms", "+/- 280 ms" },
        { "56 ms", "560 ms", "+/- 560 ms" }, { "112 ms", "1120 ms", "+/- 1120 ms" } };
    for (const auto& pair : kPairs) {
        if (window == QLatin1String(pair[0]) || window == QLatin1String(pair[1]))
            return QLatin1String(pair[2]);
    }
    return QString();
}

// The record's fields that the widgets' resets write and a restore reads.
struct ViewField
{
    // Both go through QVariant, so fields of different types fit into one list and can be compared
    // with each other. Lambdas without captures convert to these plain function pointers.
    QVariant (*get)(const ZynMeasurementViewerData&);
    void (*set)(ZynMeasurementViewerData&, const QVariant&);
};

// Builds a getter and setter pair from a field's name. With GetSettings()-> and Smoothing it reads
// d.GetSettings()->GetSmoothing() and writes through SetSmoothing; an empty Part addresses the
// record itself. The setter takes its type from the getter, so the two have to agree, and the type
// must be one that QVariant can hold.
#define ZYN_VIEW_FIELD(Part, Name)                                                                           \
    {                                                                                                        \
        [](const ZynMeasurementViewerData& d) { return QVariant::fromValue(d.Part Get##Name()); },           \
            [](ZynMeasurementViewerData& d, const QVariant& v) {                                             \
                d.Part Set##Name(v.value<decltype(d.Part Get##Name())>());                                   \
            }                                                                                                \
    }

// A field that a widget's reset overwrites has to be listed here, or its stored value is lost when
// a project is bound. The captured lists go by position in this table. The entries reach through
// GetSettings() and GetHeadroom() without a test, so a record that is captured needs both parts.
const std::vector<ViewField>& ViewFields()
{
    static const std::vector<ViewField> kFields = {
        ZYN_VIEW_FIELD(GetSettings()->, FrequencyResponse1),
        ZYN_VIEW_FIELD(GetSettings()->, FrequencyResponse2),
        ZYN_VIEW_FIELD(GetSettings()->, FrequencyResponse3),
        ZYN_VIEW_FIELD(GetSettings()->, FrequencyResponse4),
        ZYN_VIEW_FIELD(GetSettings()->, IfftAnalysisTime),
        ZYN_VIEW_FIELD(GetSettings()->, Smoothing),
        ZYN_VIEW_FIELD(GetSettings()->, ResultXAxisRange),
        ZYN_VIEW_FIELD(GetSettings()->, ResultYAxisRange),
        ZYN_VIEW_FIELD(GetSettings()->, ResultYAxisResolution),
        ZYN_VIEW_FIELD(GetSettings()->, RoomProcessorXAxisRange),
        ZYN_VIEW_FIELD(GetSettings()->, RoomProcessorYAxisRange),
        ZYN_VIEW_FIELD(GetSettings()->, RoomProcessorYAxisResolution),
        ZYN_VIEW_FIELD(GetSettings()->, PhaseXAxisRange),
        ZYN_VIEW_FIELD(GetSettings()->, PhaseYAxisRange),
        ZYN_VIEW_FIELD(GetSettings()->, PhaseYAxisResolution),
        ZYN_VIEW_FIELD(GetSettings()->, IfftXAxisRange),
        ZYN_VIEW_FIELD(GetSettings()->, IfftYAxisRange),
        ZYN_VIEW_FIELD(GetSettings()->, IfftYAxisResolution),
        ZYN_VIEW_FIELD(GetSettings()->, ResultIfftTime),
        ZYN_VIEW_FIELD(GetSettings()->, RoomProcessorIfftTime),
        ZYN_VIEW_FIELD(GetSettings()->, PhaseIfftTime),
        ZYN_VIEW_FIELD(GetSettings()->, IfftTime),
        ZYN_VIEW_FIELD(GetSettings()->, SelectedProcessor),
        ZYN_VIEW_FIELD(GetSettings()->, SelectedChannel),
        ZYN_VIEW_FIELD(GetSettings()->, ProcessorInverted),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetResultResultMaxAmp),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetResultResultMaxVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetResultResultMinVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetResultRoomMaxAmp),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetResultRoomMaxVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetResultRoomMinVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetRoomProcResultMaxAmp),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetRoomProcResultMaxVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetRoomProcResultMinVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetRoomProcRoomMaxAmp),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetRoomProcRoomMaxVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetRoomProcRoomMinVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetPhaseResultMaxAmp),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetPhaseResultMaxVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetPhaseResultMinVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetPhaseRoomMaxAmp),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetPhaseRoomMaxVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetPhaseRoomMinVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetImpulseResultMaxAmp),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetImpulseResultMaxVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetImpulseResultMinVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetImpulseRoomMaxAmp),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetImpulseRoomMaxVal),
        ZYN_VIEW_FIELD(GetSettings()->, WidgetImpulseRoomMinVal),
        ZYN_VIEW_FIELD(GetSettings()->, IsMaxResultPlot),
        ZYN_VIEW_FIELD(GetSettings()->, IsMaxRoomProcessorPlot),
        ZYN_VIEW_FIELD(GetSettings()->, IsMaxPhasePlot),
        ZYN_VIEW_FIELD(GetSettings()->, IsMaxImpulsePlot),
        ZYN_VIEW_FIELD(GetHeadroom()->, HeadRoomXAxisRange),
        ZYN_VIEW_FIELD(GetHeadroom()->, HeadRoomYAxisRange),
        ZYN_VIEW_FIELD(GetHeadroom()->, HeadRoomYAxisResolution),
        ZYN_VIEW_FIELD(GetHeadroom()->, WidgetHeadRoomMaxAmp),
        ZYN_VIEW_FIELD(GetHeadroom()->, WidgetHeadRoomMaxVal),
        ZYN_VIEW_FIELD(GetHeadroom()->, WidgetHeadRoomMinVal),
        ZYN_VIEW_FIELD(, LinkAll),
        ZYN_VIEW_FIELD(, Zoom),
        ZYN_VIEW_FIELD(, Pan),
    };
    return kFields;
}

#undef ZYN_VIEW_FIELD

// Gives the values in the order of ViewFields, which ReturnViewFields relies on to match them up
// again.
QVariantList CaptureViewFields(const ZynMeasurementViewerData& data)
{
    QVariantList values;
    for (const ViewField& field : ViewFields())
        values << field.get(data);
    return values;
}

// Puts back the `before` value of each field that still holds its `after` value.
void ReturnViewFields(ZynMeasurementViewerData& data, const QVariantList& before, const QVariantList& after)
{
    const std::vector<ViewField>& fields = ViewFields();
    // Stops at the shortest of the three lists. An empty list of after values therefore returns
    // nothing.
    for (size_t i = 0; i < fields.size() && int(i) < before.size() && int(i) < after.size(); ++i) {
        // A value that differs from the reset's was written later, for example when the project
        // file was read, and stays. Example: smoothing A before and B after the reset goes back to
        // A if the record still holds B, but a C found there is kept.
        if (fields[i].get(data) == after.at(int(i)))
            fields[i].set(data, before.at(int(i)));
    }
}

// Compares the pointer with the records of the open projects and does not look into it, so it can
// also be asked about a record whose project has been closed.
bool IsOpenRecord(const ZynMeasurementViewerData* data)
{
    const ZynProjectManager* manager = ZynProjectManager::GetInstance();
    for (int i = 0; i < manager->GetProjectCount(); ++i) {
        const ZynProject* project = manager->GetProject(i);
        if (project && project->GetMeasurementViewerData() == data)
            return true;
    }
    return false;
}

} // namespace

// Binding and the pending state ------------------------------------------------

void ZynMeasurementViewer::SetMeasurementViewerData(ZynMeasurementViewerData* data)
{
    // Another record is about to be bound, so the previous one gets its own values back before the
    // widgets turn to the new one.
    if (pendingState.record && pendingState.record != data)
        ReturnPendingState();
    if (data) {
        // Captured before anything below writes into the record. The after list starts empty and
        // is filled by NotePendingState at the end.
        pendingState = { data, CaptureViewFields(*data), {}, ++pendingGeneration };
        // Only the project change now running may restore it: a project that
        // is being opened reads its record from the file in the meantime.
        const int generation = pendingGeneration;
        // A delay of 0 runs the lambda once control is back in the event loop, when the current
        // change is over. The generation guards a later binding: after bindings 1 and 2 in one go,
        // the first timer finds 2 and leaves the state alone, and the second clears it. With the
        // viewer as context the timer is dropped if the viewer is destroyed.
        QTimer::singleShot(0, this, [this, generation]() {
            if (pendingState.generation == generation)
                pendingState = {};
        });
    }
    viewerData = data;
    // The record takes over the contents the boxes show now, so both agree from the start. Its
    // former contents are in the captured list.
    if (ZynMeasurementViewerSettings* settings = viewerData ? viewerData->GetSettings() : nullptr) {
        settings->SetFrequencyResponse1(ui->comboBoxResult->currentText());
        settings->SetFrequencyResponse2(ui->comboBoxRoomProcessor->currentText());
        settings->SetFrequencyResponse3(ui->comboBoxPhase->currentText());
        settings->SetFrequencyResponse4(ui->comboBoxImpulse->currentText());
    }
    NotePendingState();
}

// Has to run after each round of resets. Values written after the last call look like newer ones
// to ReturnViewFields and would not be returned. A record that is no longer the bound one is left
// out.
void ZynMeasurementViewer::NotePendingState()
{
    if (pendingState.record && pendingState.record == viewerData)
        pendingState.afterReset = CaptureViewFields(*viewerData);
}

void ZynMeasurementViewer::ReturnPendingState()
{
    ZynMeasurementViewerData* record = pendingState.record;
    // The record may belong to a project closed in the meantime, so it is looked up among the open
    // ones before it is used.
    if (record && IsOpenRecord(record))
        ReturnViewFields(*record, pendingState.before, pendingState.afterReset);
    // Ends the pending state, so that a second call changes nothing.
    pendingState = {};
}

// Spans and resolutions ---------------------------------------------------------

int ZynMeasurementViewer::ValidSpan(const QString& text) const
{
    // Tries the given text first, then the project's vertical range, then 90. Example: a text
    // without a valid span and a project set to "60 dB" give 60.
    const int span = LeadingNumber(text);
    if (IsAmplitudeSpan(span))
        return span;
    const ZynProjectSettings* settings = ActiveSettings();
    const int projectSpan = settings ? LeadingNumber(settings->verticalAxisRange) : 0;
    return IsAmplitudeSpan(projectSpan) ? projectSpan : kDefaultSpan;
}

int ZynMeasurementViewer::ValidResolution(const QString& text) const
{
    // The same chain as in ValidSpan: the text, the project's resolution, then 30.
    const int resolution = LeadingNumber(text);
    if (IsAmplitudeResolution(resolution))
        return resolution;
    const ZynProjectSettings* settings = ActiveSettings();
    const int projectResolution = settings ? LeadingNumber(settings->verticalAxisResolution) : 0;
    return IsAmplitudeResolution(projectResolution) ? projectResolution : kDefaultResolution;
}

void ZynMeasurementViewer::CheckYRangeActionOrSmallest(const QVector<QPointer<QAction>>& items)
{
    // The positions have to match the order of the menu's items, the largest span first.
    static const int kSpans[] = { 90, 60, 45, 30, 20, 15, 10 };
    // Position 7, the eighth item, stands for a span that is not in the table. With a yAxisRange
    // of 45 the loop finds position 2.
    int item = 7;
    for (int i = 0; i < 7; ++i) {
        if (kSpans[i] == yAxisRange)
            item = i;
    }
    // A menu may hold fewer items, and an action that has been deleted leaves a null QPointer.
    if (item < items.size() && items[item])
        items[item]->setChecked(true);
}

// Restoring the record ------------------------------------------------------------

void ZynMeasurementViewer::RestorePlotState(PlotId id)
{
    // Needs a bound record: the pointer is used without a test, which the caller has already made.
    ZynMeasurementViewerSettings* settings = Settings();
    const PlotFields& fields = FieldsOf(int(id));
    const PlotCell cell = Cell(id);
    // Read first: the content slot stores into the same record.
    const QString content = (settings->*fields.content)();
    const QString range = (settings->*fields.xRange)();
    const QString window = (settings->*fields.ifftTime)();
    ZynPlotAxis* left = cell.plot->GetAxis(PLOT_AXIS_LEFT);

    if (content.contains(QLatin1String("Amplitude"), Qt::CaseInsensitive)) {
        // These two members are shared by the plots, so after several calls they hold the values
        // of the amplitude plot restored last.
        yAxisRange = ValidSpan((settings->*fields.yRange)());
        axisResolution = ValidResolution((settings->*fields.resolution)());
        left->SetVerticalRange(yAxisRange);
        left->SetVerticalResolution(axisResolution);
        // The result plot keeps one window for result contents and another for room contents. The
        // other plots take their window from the stored limits of the left axis.
        if (id == PlotId::Result) {
            if (content.contains(QLatin1String("Result"))) {
                plotMaximumAmplitude = float(settings->GetWidgetResultResultMaxAmp());
                plotMaximum = settings->GetWidgetResultResultMaxVal();
                plotMinimum = settings->GetWidgetResultResultMinVal();
            } else if (content.contains(QLatin1String("Room"))) {
                // "Room + Processor Amplitude" falls in here too, since it contains "Room" but not
                // "Result".
                plotMaximumAmplitude = float(settings->GetWidgetResultRoomMaxAmp());
                plotMaximum = settings->GetWidgetResultRoomMaxVal();
                plotMinimum = settings->GetWidgetResultRoomMinVal();
            }
        } else {
            plotMaximum = LeadingNumber((settings->*fields.yMax)());
            plotMinimum = LeadingNumber((settings->*fields.yMin)());
        }
        // An empty range means the record has none, so the plot keeps the one it has.
        if (!range.isEmpty()) {
            rangeText = range;
            cell.plot->SetFrequencyRange(range);
        }
    } else if (content.contains(QLatin1String("Phase"), Qt::CaseInsensitive) && !range.isEmpty()) {
        // A phase plot restores its frequency range alone; its vertical scale is no level window.
        rangeText = range;
        cell.plot->SetFrequencyRange(range);
    }
    // Done for each content, so that a later change to an IFFT content finds the stored window.
    SetPlotIfftWindow(window, cell.plot);
    if (!content.isEmpty())
        cell.combo->setCurrentText(content);
    // Uses the box's text and not the stored one: if the record is empty or names an item the box
    // does not offer, the plot still shows what its box says.
    SetPlotContent(id, cell.combo->currentText());
}

void ZynMeasurementViewer::RestoreKeptWindows()
{
    const ZynMeasurementViewerSettings* settings = Settings();
    if (!settings)
        return;
    using S = ZynMeasurementViewerSettings;
    // One kept window: its top as a level, and its upper and lower limits.
    struct Window
    {
        // The record keeps all three as whole numbers, while the plot takes the top as a float;
        // hence the casts in the loop.
        int (S::*maxAmp)() const;
        int (S::*maxVal)() const;
        int (S::*minVal)() const;
    };
    // Each plot keeps two windows, one for result contents and one for room contents, so switching
    // between them does not lose either.
    static const struct
    {
        PlotId id;
        Window result;
        Window room;
    } kWindows[] = {
        { PlotId::Result,
            { &S::GetWidgetResultResultMaxAmp, &S::GetWidgetResultResultMaxVal,
                &S::GetWidgetResultResultMinVal },
            { &S::GetWidgetResultRoomMaxAmp, &S::GetWidgetResultRoomMaxVal, &S::GetWidgetResultRoomMinVal } },
        { PlotId::RoomProcessor,
            { &S::GetWidgetRoomProcResultMaxAmp, &S::GetWidgetRoomProcResultMaxVal,
                &S::GetWidgetRoomProcResultMinVal },
            { &S::GetWidgetRoomProcRoomMaxAmp, &S::GetWidgetRoomProcRoomMaxVal,
                &S::GetWidgetRoomProcRoomMinVal } },
        { PlotId::Phase,
            { &S::GetWidgetPhaseResultMaxAmp, &S::GetWidgetPhaseResultMaxVal,
                &S::GetWidgetPhaseResultMinVal },
            { &S::GetWidgetPhaseRoomMaxAmp, &S::GetWidgetPhaseRoomMaxVal, &S::GetWidgetPhaseRoomMinVal } },
        { PlotId::Impulse,
            { &S::GetWidgetImpulseResultMaxAmp, &S::GetWidgetImpulseResultMaxVal,
                &S::GetWidgetImpulseResultMinVal },
            { &S::GetWidgetImpulseRoomMaxAmp, &S::GetWidgetImpulseRoomMaxVal,
                &S::GetWidgetImpulseRoomMinVal } },
    };
    // The plot's setters, in the same order as the getters in Window.
    struct Kept
    {
        void (ZynPlot::*maxAmp)(float);
        void (ZynPlot::*maxVal)(int);
        void (ZynPlot::*minVal)(int);
    };
    static const Kept kResult
        = { &ZynPlot::SetResultMaxAmp, &ZynPlot::SetResultMaxVal, &ZynPlot::SetResultMinVal };
    static const Kept kRoom = { &ZynPlot::SetRoomMaxAmp, &ZynPlot::SetRoomMaxVal, &ZynPlot::SetRoomMinVal };
    for (const auto& entry : kWindows) {
        ZynPlot* plot = Cell(entry.id).plot;
        const int span = plot->GetAxis(PLOT_AXIS_LEFT)->GetVerticalRange();
        for (const bool room : { false, true }) {
            const Window& window = room ? entry.room : entry.result;
            const Kept& kept = room ? kRoom : kResult;
            // A computed window's top is at least 1 dB: 0 is a record that kept none.
            const int top = (settings->*window.maxVal)();
            (plot->*kept.maxAmp)(top == 0 ? float(span) : float((settings->*window.maxAmp)()));
            (plot->*kept.maxVal)(top == 0 ? span : top);
            (plot->*kept.minVal)(top == 0 ? 0 : (settings->*window.minVal)());
        }
    }
}

// Has to follow RestorePlotState, whose content and range would otherwise replace the axes
// restored here. The left and right axes come back where ticks were stored.
void ZynMeasurementViewer::RestoreMouseAxes(PlotId id)
{
    const ZynMeasurementViewerSettings* settings = Settings();
    const PlotFields& fields = FieldsOf(int(id));
    ZynPlot* plot = Cell(id).plot;
    RestoreAxis(plot->GetAxis(PLOT_AXIS_LEFT), (settings->*fields.yTicks)(), (settings->*fields.yMin)(),
        (settings->*fields.yMax)());
    RestoreAxis(plot->GetAxis(PLOT_AXIS_RIGHT), (settings->*fields.y2Ticks)(), (settings->*fields.y2Min)(),
        (settings->*fields.y2Max)());
    // The horizontal limits have a flag of their own, since a changed range on this axis leaves no
    // stored ticks.
    if ((settings->*fields.xChanged)()) {
        plot->GetAxis(PLOT_AXIS_BOTTOM)
            ->SetRange((settings->*fields.xMin)().toFloat(), (settings->*fields.xMax)().toFloat());
    }
}

void ZynMeasurementViewer::RestoreFromProjectData()
{
    ZynMeasurementViewerSettings* settings = Settings();
    ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
    // Both parts are required, as the steps below read from each without further tests.
    if (!settings || !headroom)
        return;
    // The widgets' resets may have overwritten the record since it was bound. Its own values have
    // to be back before the reads below, or the defaults would be restored instead.
    if (pendingState.record == viewerData)
        ReturnPendingState();

    // The combos' own slots store into the record: read what they overwrite.
    const QString processor = settings->GetSelectedProcessor();
    // Read before the processor is set, because preselecting that processor's first output stores
    // its name as the selected channel.
    const QString channel = settings->GetSelectedChannel();
    const QString smoothing = settings->GetSmoothing();
    const QString analysisTime = settings->GetIfftAnalysisTime();
    const bool inverted = settings->GetProcessorInverted();
    const bool pan = viewerData->GetPan();
    const bool zoom = viewerData->GetZoom();
    const bool link = viewerData->GetLinkAll();

    const int processorItem
        = ui->comboBoxSelectProcessor->findText(processor, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The processor goes before the channel: the channel box lists the outputs of one processor,
    // so the stored channel can be found just in the right list. A name that is not found leaves
    // the selection alone.
    if (processorItem >= 0)
        ui->comboBoxSelectProcessor->setCurrentIndex(processorItem);
    const int channelItem = ui->comboBox->findText(channel, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (channelItem >= 0)
        ui->comboBox->setCurrentIndex(channelItem);
    {
        // Blocked, so that showing the stored smoothing does not write to the record.
        const QSignalBlocker blocker(ui->smoothing);
        ui->smoothing->setCurrentText(smoothing);
    }

    RebuildTraceTable();
    ui->tableViewStoreTrace->updatePersistentEditors();

    // Zoom and pan each need the other or themselves for Link Views.
    ZynPlot* const plots[] = { ui->widgetResult, ui->widgetPhase, ui->widgetRoomProcessor, ui->widgetImpulse,
        ui->widgetHeadRoom };
    // Linking the views makes sense while mouse panning or zooming is on, so with both boxes off
    // the link is switched off and locked.
    const auto unlinkWithoutMouse = [this]() {
        if (!ui->checkBoxDynamicScroll->isChecked() && !ui->checkBoxDynamicZoom->isChecked()) {
            ui->checkBoxLinkScroll->setChecked(false);
            ui->checkBoxLinkScroll->setEnabled(false);
            linkViews = false;
        }
    };
    // Example with pan off, zoom on and link on: the first step may find both boxes off and lock
    // the link, the zoom step unlocks it, and the link is then set from the stored choice. That is
    // why the link comes last.
    ui->checkBoxDynamicScroll->setChecked(pan);
    unlinkWithoutMouse();
    for (ZynPlot* plot : plots)
        plot->SetDragPanEnabled(pan);
    if (pan)
        ui->checkBoxLinkScroll->setEnabled(true);
    // Written again from the value read at the start, in case setting the box has changed it.
    viewerData->SetPan(pan);
    ui->checkBoxDynamicZoom->setChecked(zoom);
    unlinkWithoutMouse();
    for (ZynPlot* plot : plots)
        plot->SetWheelZoomEnabled(zoom);
    if (zoom)
        ui->checkBoxLinkScroll->setEnabled(true);
    viewerData->SetZoom(zoom);
    // A disabled Link Views stays off; the record keeps the choice for later.
    ui->checkBoxLinkScroll->setChecked(link && ui->checkBoxLinkScroll->isEnabled());
    // The member follows the box, while the next line stores the wish. With pan and zoom both off
    // the box stays off and the record still says on.
    linkViews = ui->checkBoxLinkScroll->isChecked();
    viewerData->SetLinkAll(link);

    ui->showRMSSpectrum->setChecked(headroom->GetShowRMSSpectrum());
    ui->showRMSSpectrumMax->setChecked(headroom->GetShowRMSSpectrumMax());
    ui->showPeakSpectrum->setChecked(headroom->GetShowPeakSpectrum());
    ui->showPeakSpectrumMax->setChecked(headroom->GetShowPeakSpectrumMax());
    ui->compensateGain->setChecked(headroom->GetCompensateGain());

    processorInverted = inverted;
    // Icon and text are set here because setChecked emits nothing when the button is already in
    // that state, and on_processorState_toggled then does not run.
    ui->processorState->setIcon(QIcon(inverted ? QStringLiteral(":/Images/processorInverted.png")
                                               : QStringLiteral(":/Images/processorNormal.png")));
    ui->processorState->setText(
        inverted ? QStringLiteral("Processor Inverted") : QStringLiteral("Processor Normal"));
    ui->processorState->setChecked(inverted);
    {
        // Blocked like the smoothing box; the record is updated by hand below.
        const QSignalBlocker blocker(ui->ifftAnalysisTime);
        ui->ifftAnalysisTime->setCurrentText(analysisTime);
    }
    // A text the box does not offer (an older file's empty one) leaves its
    // item: the record takes what the box shows.
    settings->SetIfftAnalysisTime(ui->ifftAnalysisTime->currentText());

    // The order counts: the kept windows come first, then each plot's span and content, then the
    // axes left by the mouse, which lie over both, and last the repaint that shows the result.
    RestoreKeptWindows();
    for (const PlotId id : { PlotId::Result, PlotId::RoomProcessor, PlotId::Impulse, PlotId::Phase })
        RestorePlotState(id);
    for (const PlotId id : { PlotId::Result, PlotId::RoomProcessor, PlotId::Phase, PlotId::Impulse })
        RestoreMouseAxes(id);
    for (ZynPlot* plot : { ui->widgetResult, ui->widgetRoomProcessor, ui->widgetPhase, ui->widgetImpulse })
        RepaintPlain(plot);

    ZynPlot* plot = ui->widgetHeadRoom;
    ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    // An invalid span or resolution in the record is replaced by the project's, or by 90 and 30.
    left->SetVerticalRange(ValidSpan(headroom->GetHeadRoomYAxisRange()));
    left->SetVerticalResolution(ValidResolution(headroom->GetHeadRoomYAxisResolution()));
    if (!headroom->GetHeadRoomXAxisRange().isEmpty())
        plot->SetFrequencyRange(headroom->GetHeadRoomXAxisRange());
    plot->SetHeadroomMaxVal(headroom->GetWidgetHeadRoomMaxVal());
    plot->SetHeadroomMinVal(headroom->GetWidgetHeadRoomMinVal());
    // The menus store their choices: keep the mouse state to restore after them.
    const QVector<float> ticks = headroom->GetHeadRoomYAxisTicks();
    const QString yMin = headroom->GetHeadRoomYAxisMin();
    const QString yMax = headroom->GetHeadRoomYAxisMax();
    const bool xChanged = headroom->GetHeadRoomXAxisChanged();
    const QString xMin = headroom->GetHeadRoomXAxisMin();
    const QString xMax = headroom->GetHeadRoomXAxisMax();
    BuildHeadroomAxisMenus();
    // Follows the menus, whose building can set the axis anew.
    RestoreAxis(left, ticks, yMin, yMax);
    if (xChanged)
        plot->GetAxis(PLOT_AXIS_BOTTOM)->SetRange(xMin.toFloat(), xMax.toFloat());
    RepaintPlain(plot);
}

// The project's measurement-view settings ---------------------------------------------

void ZynMeasurementViewer::RestorePlotAxisSettings()
{
    ZynProject* project = ActiveProject();
    const ZynProjectSettings* projectSettings = project ? project->GetSettings() : nullptr;
    // Without an active project there are no settings to apply. A missing record, in contrast, is
    // tolerated: the plots are still set, just nothing is stored.
    if (!projectSettings)
        return;
    ZynMeasurementViewerSettings* settings = Settings();
    ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;

    const int span = ValidSpan(projectSettings->verticalAxisRange);
    const int resolution = ValidResolution(projectSettings->verticalAxisResolution);
    const QString spanText = SpanText(span);
    const QString range = projectSettings->horizontalAxisRange;
    const QString window = projectSettings->ifftWindowSize;
    // The shared members are set before the plots, since the menu and range helpers work with
    // them.
    yAxisRange = span;
    axisResolution = resolution;
    rangeText = range;

    const PlotId frequencyPlots[] = { PlotId::Result, PlotId::RoomProcessor, PlotId::Phase, PlotId::Impulse };
    // The plots keep their windows' tops: a top of the span here would drop
    // the ticks above it from a louder window.
    for (const PlotId id : frequencyPlots) {
        ZynPlot* plot = Cell(id).plot;
        plot->GetAxis(PLOT_AXIS_LEFT)->SetVerticalRange(span);
        plot->GetAxis(PLOT_AXIS_LEFT)->SetVerticalResolution(resolution);
    }
    for (const PlotId id : frequencyPlots)
        Cell(id).plot->SetFrequencyRange(range);
    ui->widgetHeadRoom->SetFrequencyRange(range);
    SetAllIfftWindows(window);

    // Goes by what each box shows: amplitude plots get their menus built again, and the record
    // takes the values as texts.
    for (const PlotId id : frequencyPlots) {
        const PlotCell cell = Cell(id);
        const QString content = cell.combo->currentText();
        const PlotFields& fields = FieldsOf(int(id));
        if (content.contains(QLatin1String("Amplitude"), Qt::CaseInsensitive)) {
            // Set again for each plot because CheckYRangeActionOrSmallest picks its item by
            // yAxisRange.
            yAxisRange = span;
            axisResolution = resolution;
            CheckYRangeActionOrSmallest(*cell.yItems);
            *cell.resolution
                = BuildResolutionMenu(spanText, resolution, cell.resolutionButton, cell.plot, content);
            if (settings) {
                if (id != PlotId::Phase)
                    (settings->*fields.setYRange)(spanText);
                (settings->*fields.setResolution)(QString::number(resolution));
            }
        }
        // A phase or impulse plot keeps the amplitude span and resolution for
        // a later amplitude content: values its menus offer.
        if (settings
            && (content.contains(QLatin1String("Phase"), Qt::CaseInsensitive)
                || content.contains(QLatin1String("IFFT"), Qt::CaseInsensitive))) {
            (settings->*fields.setYRange)(spanText);
            (settings->*fields.setResolution)(QString::number(resolution));
        }
    }
    // Applies the plot's own window limits and index together with its menu entries. It has to
    // follow SetAllIfftWindows, which has set the window by then.
    for (const PlotId id : frequencyPlots) {
        const PlotCell cell = Cell(id);
        if (!cell.combo->currentText().contains(QLatin1String("IFFT"), Qt::CaseInsensitive))
            continue;
        ApplyIfftWindow(cell.plot, *cell.ifftEntries, cell.plot->IfftWindowStart(),
            cell.plot->IfftWindowEnd(), cell.plot->IfftWindowIndex());
    }
    for (const PlotId id : frequencyPlots) {
        const PlotCell cell = Cell(id);
        // An IFFT plot runs over time, so it gets the window; the others get their frequency range
        // through the setter of their cell.
        if (cell.combo->currentText() == QLatin1String("IFFT"))
            SetImpulseIfftWindow(window, *cell.ifftEntries);
        else
            (this->*cell.rangeSetter)(cell.plot->GetFrequencyRange());
    }

    // Headroom: its top from the project's maximum level or the record.
    const PlotCell cell = Cell(PlotId::Headroom);
    ZynPlot* plot = cell.plot;
    plot->GetAxis(PLOT_AXIS_LEFT)->SetVerticalRange(span);
    plot->GetAxis(PLOT_AXIS_LEFT)->SetVerticalResolution(resolution);
    int top = kDefaultSpan;
    // "Auto" takes the top kept in the record, or 90 without one. Another text is read as a
    // number, and one that is no number gives 0.
    if (projectSettings->headroomMaxSPL == QLatin1String("Auto"))
        top = headroom ? headroom->GetWidgetHeadRoomMaxAmp() : kDefaultSpan;
    else
        top = projectSettings->headroomMaxSPL.toInt();
    // The window hangs from the top: 120 with a span of 60 runs from 60 to 120.
    plot->SetHeadroomMaxAmp(float(top));
    plot->SetHeadroomMaxVal(top);
    plot->SetHeadroomMinVal(top - span);
    yAxisRange = span;
    CheckYRangeActionOrSmallest(*cell.yItems);
    headroomResolution
        = BuildResolutionMenu(spanText, resolution, cell.resolutionButton, plot, kHeadroomKind);
    if (headroom) {
        headroom->SetHeadRoomYAxisRange(spanText);
        headroom->SetHeadRoomYAxisResolution(QString::number(resolution));
    }
    SetFreqRangeToHeadRoomWidget(plot->GetFrequencyRange());

    // Brings the five per-plot resolutions to the same value, so that no plot keeps an earlier
    // one.
    resultResolution = roomProcessorResolution = phaseResolution = impulseResolution = headroomResolution
        = resolution;
    // Set once more after the helpers above, so that the shared members end with the project's
    // values.
    yAxisRange = span;
    axisResolution = resolution;

    // A window size without a matching analysis item gives an empty text, and the box stays as it
    // is.
    const QString analysisTime = AnalysisTimeOf(window);
    if (!analysisTime.isEmpty())
        ui->ifftAnalysisTime->setCurrentText(analysisTime);
    // The record holds what the box shows, also when the box did not change.
    if (settings && settings->GetIfftAnalysisTime().isEmpty())
        settings->SetIfftAnalysisTime(ui->ifftAnalysisTime->currentText());
    // Marks the values stored above as reset values, so a pending restore can replace them with
    // the record's own.
    NotePendingState();
}

// Defaults ---------------------------------------------------------------------------------

void ZynMeasurementViewer::ResetToDefaults()
{
    // Fills the plots' kept windows from the bound record before a content is set. Without a
    // record this does nothing.
    RestoreKeptWindows();
    // Set directly, because the box emits no change when it already stands on its first item.
    SetPlotContent(PlotId::Result, QStringLiteral("Result Amplitude"));
    ui->comboBoxResult->setCurrentIndex(0);
    ui->comboBoxPhase->setCurrentIndex(1);
    ui->comboBoxRoomProcessor->setCurrentIndex(2);
    ui->comboBoxImpulse->setCurrentIndex(8);

    ui->checkBoxDynamicZoom->setChecked(false);
    ui->checkBoxDynamicScroll->setChecked(false);
    ui->checkBoxLinkScroll->setChecked(false);
    // The plots do not follow the boxes by themselves in this method, so linkViews and the mouse
    // settings of all five plots are switched off explicitly.
    linkViews = false;
    for (ZynPlot* plot : { ui->widgetResult, ui->widgetPhase, ui->widgetRoomProcessor, ui->widgetImpulse,
             ui->widgetHeadRoom }) {
        plot->SetWheelZoomEnabled(false);
        plot->SetDragPanEnabled(false);
    }

    UpdateEnvironmentLabels();
    if (ActiveProject())
        SetHeadRoomBackgroundModeData();
    {
        // Blocked, so that the first item is shown without being stored: the record keeps its own
        // smoothing for RestoreFromProjectData.
        const QSignalBlocker blocker(ui->smoothing);
        ui->smoothing->setCurrentIndex(0);
    }
    // The mode's check boxes and the trace table's columns.
    ApplyApplicationMode();
    // clearContents empties the cells but keeps the rows, so the row count is set to 0 as well.
    ui->loudspeakerGainTable->clearContents();
    ui->loudspeakerGainTable->setRowCount(0);

    ui->showRMSSpectrum->setChecked(true);
    ui->showRMSSpectrumMax->setChecked(false);
    ui->showPeakSpectrum->setChecked(true);
    ui->showPeakSpectrumMax->setChecked(false);
    // setChecked does not emit clicked, so on_compensateGain_clicked does not run and no
    // prediction starts.
    ui->compensateGain->setChecked(true);

    // The generator level is the bound project's own (0 for a new one): a
    // switch to another open project and back keeps it, and the prediction
    // uses what the tool bar then shows.
    const ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
    if (predictionDataManager)
        predictionDataManager->SetGeneratorLevel(headroom ? headroom->GetSignalLevel() : 0.0);

    // Comes before the rebuild, so that the live trace is in place when the table is filled.
    EnsureLiveTrace(0);
    RebuildTraceTable();
    // Comes last, so that the contents and options written by the resets above are counted as
    // reset values and not as the record's own.
    NotePendingState();
}

// Environment --------------------------------------------------------------------------------

void ZynMeasurementViewer::UpdateEnvironmentLabels()
{
    // A text of more than two characters is shown unchanged. In a shorter one the first character
    // is replaced by a real degree sign, so a two-character text ending in C shows as a degree
    // sign and C.
    const QString temperatureUnit = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_TEMPERATURE, false);
    ui->tempUnitLabel->setText(
        temperatureUnit.size() > 2 ? temperatureUnit : QChar(0x00B0) + temperatureUnit.mid(1));
    ui->pressureUnitsLabel->setText(ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_PRESSURE, false));
    // Without a project the labels keep their text, which may be the dashes from ClearLiveTrace.
    if (const ZynProjectSettings* settings = ActiveSettings()) {
        ui->relativeHumidity->setText(QString::number(double(settings->relativeHumidity), 'f', 1));
        // Six significant digits hide the rounding of the float: a stored 101.325 shows as
        // "101.325". Humidity has one fixed decimal, so 55 shows as "55.0".
        ui->pressureValue->setText(QString::number(double(settings->pressure), 'g', 6));
        ui->tempValue->setText(QString::number(double(settings->temperature), 'g', 6));
    }
}
