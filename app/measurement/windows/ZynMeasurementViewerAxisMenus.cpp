// Axis menus and scales of the measurement viewer's plots: the y-range,
// resolution and frequency menus, the vertical scale of a plot from its range,
// resolution and amplitude window, and the content slots of the four
// frequency plots, which draw a content and rebuild the menus for it.
#include "measurement/windows/ZynMeasurementViewer.h"

#include "dialogs/processors/plot/ZynPlot.h"
#include "measurement/ZynIfftWindows.h"
#include "measurement/ZynMeasurementAxes.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "ui_ZynMeasurementViewer.h"

#include <QActionGroup>
#include <QMenu>

#include <cstdlib>

namespace {

// PrepareMenu gives this object name to every menu it fills. The mvDropdown names further down are
// accessible names and tell vertical menus from frequency menus; the phase plot's amplitude menu
// gets an empty one.
const QString kMenuName = QStringLiteral("MVMenu");
const QString kMenuStyle = QStringLiteral("QMenu{font-size:11px;}");
const QString kYMenuName = QStringLiteral("mvDropdownYAxis");
const QString kXMenuName = QStringLiteral("mvDropdownXAxis");
// Takes the place of the combo text that the headroom plot lacks: CurveKindOf returns it, and
// ApplyAxisScale compares against it to pick the headroom window.
const QString kHeadroomKind = QStringLiteral("HeadRoom Trace");
constexpr int kFrequencyMenuWidth = 115;

// One vertical span in dB with the dB/div steps offered for it. The steps must not be empty,
// because BuildResolutionMenu takes the first one as its starting choice.
struct YRange
{
    int range;
    QVector<int> resolutions;
};

// The row order is part of the contract: the amplitude menus add their items in this order, and
// CheckYRangeAction pairs item i with row i. The steps run from large to small, which decides ties
// in BuildResolutionMenu. A new step must also be added to the list in ResolutionOf, or choosing
// it from the menu would change nothing.
const YRange kYRanges[] = {
    { 90, { 30, 20, 15, 12, 10 } },
    { 60, { 30, 20, 15, 12, 10 } },
    { 45, { 15, 12, 10, 6 } },
    { 30, { 15, 12, 10, 6 } },
    { 20, { 10, 6, 3 } },
    { 15, { 10, 6, 3 } },
    { 10, { 3, 1 } },
    { 6, { 3, 1 } },
};

// Makes both the menu texts and the texts FindYRange compares with, so a chosen item's text always
// leads back to its row.
QString YRangeText(int range)
{
    return QStringLiteral("%1 dB").arg(range);
}

// Exact match on the whole text: "60 dB" finds the row, while "60", an empty text or an unlisted
// span such as "50 dB" gives null. The pointer refers to the constant table and needs no owner.
const YRange* FindYRange(const QString& text)
{
    for (const YRange& entry : kYRanges) {
        if (text == YRangeText(entry.range))
            return &entry;
    }
    return nullptr;
}

// 1, 3, 6, 10, 12, 15, 20 or 30 for "N dB/div", else 0.
int ResolutionOf(const QString& text)
{
    // Must cover all steps used in kYRanges. Comparing whole texts keeps "1 dB/div" apart from "10
    // dB/div".
    for (const int value : { 1, 3, 6, 10, 12, 15, 20, 30 }) {
        if (text == QStringLiteral("%1 dB/div").arg(value))
            return value;
    }
    return 0;
}

// ApplyFrequencyRange checks the item whose position equals the index from FrequencyRangeOf, so
// the order here has to agree with the indexes that function returns.
const char* const kFrequencyNames[]
    = { "Full Range", "15 Hz to 400 Hz", "200 Hz to 4 kHz", "2 kHz to 20 kHz" };

// The exact texts SetPlotContent uses to class a content, here and in the phase list below. A text
// in neither list that is not "IFFT" either counts as unknown and gets no amplitude menu.
const QStringList kAmplitudeContents
    = { QStringLiteral("Result Amplitude"), QStringLiteral("Room + Processor Amplitude"),
          QStringLiteral("Room Amplitude"), QStringLiteral("Processor Amplitude") };
const QStringList kPhaseContents = { QStringLiteral("Result Phase"), QStringLiteral("Room + Processor Phase"),
    QStringLiteral("Room Phase"), QStringLiteral("Processor Phase") };

// The text of the menu item whose signal is being handled. Outside a signal, or with a sender that
// is not an action, the result is empty, which the lookups above treat as no match.
QString SenderText(QObject* sender)
{
    const auto* action = qobject_cast<const QAction*>(sender);
    return action ? action->text() : QString();
}

} // namespace

// Plot cells ------------------------------------------------------------------

ZynMeasurementViewer::PlotCell ZynMeasurementViewer::Cell(PlotId id)
{
    using V = ZynMeasurementViewer;
    // The initialisers are positional and must follow the member order of PlotCell. A cell is a
    // cheap view returned by value: its pointers lead to the viewer's own members, so writing
    // through resolution, content or the item lists changes the viewer even when the cell itself
    // is const.
    switch (id) {
    case PlotId::Result:
        return { id, ui->widgetResult, ui->comboBoxResult, ui->widgetResultYAxis,
            ui->widgetResultYAxisResolution, ui->widgetResultXAxis, QStringLiteral("Result"),
            &resultResolution, &resultContent, &resultXRangeActions, &resultYRangeActions, &resultIfftEntries,
            &V::SetResultAmplitudeResolution, &V::UpdateResultWidgetResolution,
            &V::SetResultWidgetFreqAxisRange, &V::SetFreqRangeToResultWidget };
    case PlotId::RoomProcessor:
        return { id, ui->widgetRoomProcessor, ui->comboBoxRoomProcessor, ui->widgetRoomYAxis,
            ui->widgetRoomYAxisResolution, ui->widgetRoomXAxis, QStringLiteral("Room"),
            &roomProcessorResolution, &roomProcessorContent, &roomProcessorXRangeActions,
            &roomProcessorYRangeActions, &roomProcessorIfftEntries, &V::SetRoomProcessorWidgetResolution,
            &V::UpdateRoomProcessorWidgetResolution, &V::SetRoomProcessorWidgetFreqAxisRange,
            &V::SetFreqRangeToRoomProcessorWidget };
    case PlotId::Phase:
        return { id, ui->widgetPhase, ui->comboBoxPhase, ui->widgetPhaseYAxis, ui->widgetPhaseYAxisResolution,
            ui->widgetPhaseXAxis, QStringLiteral("Phase"), &phaseResolution, &phaseContent,
            &phaseXRangeActions, &phaseYRangeActions, &phaseIfftEntries, &V::SetPhaseWidgetResolution,
            &V::UpdatePhaseWidgetResolution, &V::SetPhaseWidgetFreqAxisRange, &V::SetFreqRangeToPhaseWidget };
    case PlotId::Impulse:
        return { id, ui->widgetImpulse, ui->comboBoxImpulse, ui->widgetImpulseYAxis,
            ui->widgetImpulseYAxisResolution, ui->widgetImpulseXAxis, QStringLiteral("Impulse"),
            &impulseResolution, &impulseContent, &impulseXRangeActions, &impulseYRangeActions,
            &impulseIfftEntries, &V::SetImpulseWidgetResolution, &V::UpdateImpulseWidgetResolution,
            &V::SetImpulseWidgetFreqAxisRange, &V::SetFreqRangeToImpulseWidget };
    case PlotId::Headroom:
        break;
    }
    // The headroom cell has no combo and an empty tag, so code that can be given any cell has to
    // test combo before using it, as CurveKindOf does.
    return { PlotId::Headroom, ui->widgetHeadRoom, nullptr, ui->widgetHeadroomYAxis,
        ui->widgetHeadroomResolution, ui->widgetHeadroomXAxis, QString(), &headroomResolution,
        &headroomContent, &headroomXRangeActions, &headroomYRangeActions, &headroomIfftEntries,
        &V::SetHeadRoomAmplitudeResolution, &V::UpdateHeadRoomWidgetResolution,
        &V::SetHeadRoomWidgetFreqAxisRange, &V::SetFreqRangeToHeadRoomWidget };
}

ZynMeasurementViewer::PlotCell ZynMeasurementViewer::CellOf(const ZynPlot* plot)
{
    for (const PlotId id : { PlotId::Result, PlotId::RoomProcessor, PlotId::Phase, PlotId::Impulse }) {
        if (Cell(id).plot == plot)
            return Cell(id);
    }
    return Cell(PlotId::Headroom);
}

QString ZynMeasurementViewer::CurveKindOf(const PlotCell& cell) const
{
    return cell.combo ? cell.combo->currentText() : kHeadroomKind;
}

// Cell is not const because it hands out pointers to changeable members, hence the cast; nothing
// is modified here or in the two getters below. The caller receives a copy of the list, but its
// entries are QPointers, so they turn null when a menu rebuild deletes the items.
QVector<QPointer<QAction>> ZynMeasurementViewer::GetIfftEntries(const ZynPlot* plot) const
{
    return *const_cast<ZynMeasurementViewer*>(this)->CellOf(plot).ifftEntries;
}

QVector<QPointer<QAction>> ZynMeasurementViewer::GetYRangeItems(const ZynPlot* plot) const
{
    return *const_cast<ZynMeasurementViewer*>(this)->CellOf(plot).yItems;
}

QVector<QPointer<QAction>> ZynMeasurementViewer::GetXRangeItems(const ZynPlot* plot) const
{
    return *const_cast<ZynMeasurementViewer*>(this)->CellOf(plot).xItems;
}

// Stored fields -----------------------------------------------------------------

void ZynMeasurementViewer::StoreField(PlotId id, PlotField field, const QString& value)
{
    using S = ZynMeasurementViewerSettings;
    using H = ZynHeadroomSettings;
    // By field, then by plot in the order result, room/processor, phase, impulse.
    static void (S::*const kSettings[4][4])(const QString&) = {
        { &S::SetResultXAxisRange, &S::SetRoomProcessorXAxisRange, &S::SetPhaseXAxisRange,
            &S::SetIfftXAxisRange },
        { &S::SetResultYAxisRange, &S::SetRoomProcessorYAxisRange, &S::SetPhaseYAxisRange,
            &S::SetIfftYAxisRange },
        { &S::SetResultYAxisResolution, &S::SetRoomProcessorYAxisResolution, &S::SetPhaseYAxisResolution,
            &S::SetIfftYAxisResolution },
        { &S::SetResultIfftTime, &S::SetRoomProcessorIfftTime, &S::SetPhaseIfftTime, &S::SetIfftTime },
    };
    // Both tables are indexed by enumerator value, so PlotField and the first four PlotIds must
    // keep their order. For example, YRange (1) of Phase (2) reaches SetPhaseYAxisRange. The null
    // entry stands for the time window, which the headroom plot does not have.
    static void (H::*const kHeadroom[4])(const QString&)
        = { &H::SetHeadRoomXAxisRange, &H::SetHeadRoomYAxisRange, &H::SetHeadRoomYAxisResolution, nullptr };
    // Each table entry is copied before the call: GCC 12 with -fsanitize=bounds
    // miscompiles a call made straight through (p->*table[i])(...) and reports a
    // garbage index.
    const int f = int(field);
    // Headroom has to be split off before the other table is indexed: its value is 4, one past the
    // last of the four plot columns.
    if (id == PlotId::Headroom) {
        ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
        const auto setHeadroom = kHeadroom[f];
        if (headroom && setHeadroom)
            (headroom->*setHeadroom)(value);
    } else if (ZynMeasurementViewerSettings* settings = Settings()) {
        const auto set = kSettings[f][int(id)];
        (settings->*set)(value);
    }
}

// Menus -------------------------------------------------------------------------

void ZynMeasurementViewer::PrepareMenu(QMenu* menu, const QString& accessibleName)
{
    // Deletes the old items and with them their connections.
    menu->clear();
    // take() also removes the map entry, so the deleted group is left neither in menuGroups nor in
    // actionGroups. A menu without a group, such as one last filled by BuildFrequencyMenu, gives
    // null and skips this.
    if (QActionGroup* old = menuGroups.take(menu)) {
        actionGroups.removeAll(old);
        delete old;
    }
    menu->setObjectName(kMenuName);
    menu->setStyleSheet(kMenuStyle);
    menu->setAccessibleName(accessibleName);
    // Lifts the fixed width that BuildFrequencyMenu may have set, since the same menu can be
    // filled again with other items and should then size itself to them.
    menu->setMinimumWidth(0);
    menu->setMaximumWidth(QWIDGETSIZE_MAX);
}

// Call it after PrepareMenu for the same menu. Otherwise the insert would replace the map entry of
// the earlier group, which would then stay in actionGroups until the viewer, its parent, is
// destroyed.
QActionGroup* ZynMeasurementViewer::NewMenuGroup(QMenu* menu)
{
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    actionGroups.append(group);
    menuGroups.insert(menu, group);
    return group;
}

// Pairs items with kYRanges by position and skips items already deleted. It only sets a mark and
// clears none itself: exclusivity comes from the menu's group, or from the items having just been
// created unchecked. A span missing from the table leaves the marks as they are.
void ZynMeasurementViewer::CheckYRangeAction(const QVector<QPointer<QAction>>& items)
{
    for (int i = 0; i < items.size() && i < int(std::size(kYRanges)); ++i) {
        if (items[i] && kYRanges[i].range == yAxisRange)
            items[i]->setChecked(true);
    }
}

// A listed text refills the menu and moves to the offered step nearest to the current one: "45 dB"
// with 30 gives 15, and "20 dB" with 12 gives 10. An unlisted text leaves the menu, yAxisRange and
// axisResolution untouched, yet those two values are still applied to the plot and stored. Both
// members are shared by all plots and hold the values of whichever plot was handled last, so
// callers copy the returned resolution into the plot's own field.
int ZynMeasurementViewer::BuildResolutionMenu(const QString& yRangeText, int currentResolution,
    QPushButton* resolutionButton, ZynPlot* plot, const QString& curveKind)
{
    const PlotCell cell = CellOf(plot);
    if (const YRange* entry = FindYRange(yRangeText)) {
        QMenu* menu = resolutionButton->menu();
        PrepareMenu(menu, kYMenuName);
        QActionGroup* group = NewMenuGroup(menu);
        resolutionButton->show();
        yAxisRange = entry->range;
        int chosen = entry->resolutions.front();
        for (const int value : entry->resolutions) {
            // Strictly nearer only: on a tie the earlier, larger value stays.
            if (std::abs(value - currentResolution) < std::abs(chosen - currentResolution))
                chosen = value;
        }
        axisResolution = chosen;
        for (const int value : entry->resolutions) {
            QAction* item = menu->addAction(QStringLiteral("%1 dB/div").arg(value));
            item->setCheckable(true);
            group->addAction(item);
            // The item joins the exclusive group first, so a single mark remains. setChecked does
            // not emit triggered, so building the menu never runs the resolution slot.
            item->setChecked(value == chosen);
            connect(item, &QAction::triggered, this, cell.resolutionSlot);
        }
    }
    // The axis must carry the new step and span before ApplyAxisScale runs, because that method
    // reads both back from the axis and overwrites the two members with them.
    ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    left->SetVerticalResolution(axisResolution);
    left->SetVerticalRange(yAxisRange);
    ApplyAxisScale(plot, curveKind);
    // Stored as bare numbers, such as "60" and "20", without the unit.
    StoreField(cell.id, PlotField::YRange, QString::number(yAxisRange));
    StoreField(cell.id, PlotField::Resolution, QString::number(axisResolution));
    return axisResolution;
}

// Refills the three headroom menus from what the plot's axes currently hold. The frequency menu
// comes first; the resolution menu comes last because its steps depend on the span.
void ZynMeasurementViewer::BuildHeadroomAxisMenus()
{
    const PlotCell cell = Cell(PlotId::Headroom);
    BuildFrequencyMenu(cell);

    QMenu* menu = cell.yRangeButton->menu();
    PrepareMenu(menu, kYMenuName);
    QActionGroup* group = NewMenuGroup(menu);
    cell.yItems->clear();
    for (const YRange& entry : kYRanges) {
        QAction* item = menu->addAction(YRangeText(entry.range));
        item->setCheckable(true);
        cell.yItems->append(item);
    }
    const ZynPlotAxis* left = cell.plot->GetAxis(PLOT_AXIS_LEFT);
    // Read from the headroom axis because yAxisRange may still hold another plot's span. The
    // resolution taken here is only a starting point: BuildResolutionMenu replaces it with the
    // nearest step offered for a listed span.
    yAxisRange = left->GetVerticalRange();
    headroomResolution = left->GetVerticalResolution();
    CheckYRangeAction(*cell.yItems);
    for (const QPointer<QAction>& item : qAsConst(*cell.yItems)) {
        group->addAction(item);
        connect(item, &QAction::triggered, this, cell.yRangeSlot);
    }
    cell.yRangeButton->show();
    cell.resolutionButton->show();
    headroomResolution = BuildResolutionMenu(
        YRangeText(yAxisRange), headroomResolution, cell.resolutionButton, cell.plot, kHeadroomKind);
}

// Runs after the content has been drawn. The span comes from the plot's left axis, while the
// starting resolution is whatever axisResolution holds at this moment, so handling another plot in
// between would carry that plot's step over.
void ZynMeasurementViewer::BuildAmplitudeMenu(const PlotCell& cell)
{
    cell.yRangeButton->show();
    cell.resolutionButton->show();
    QMenu* menu = cell.yRangeButton->menu();
    PrepareMenu(menu, cell.id == PlotId::Phase ? QString() : kYMenuName);
    cell.yItems->clear();
    for (const YRange& entry : kYRanges)
        cell.yItems->append(menu->addAction(YRangeText(entry.range)));
    QActionGroup* group = NewMenuGroup(menu);
    for (const QPointer<QAction>& item : qAsConst(*cell.yItems)) {
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, cell.yRangeSlot);
    }
    yAxisRange = cell.plot->GetAxis(PLOT_AXIS_LEFT)->GetVerticalRange();
    CheckYRangeAction(*cell.yItems);
    // Also stores the span ("90") and the resolution of the plot.
    *cell.resolution = BuildResolutionMenu(
        YRangeText(yAxisRange), axisResolution, cell.resolutionButton, cell.plot, *cell.content);
}

// This menu gets no exclusive group; ApplyFrequencyRange keeps a single item checked by setting
// the mark of each one. The item list therefore has to be filled before the range setter is
// called.
void ZynMeasurementViewer::BuildFrequencyMenu(const PlotCell& cell)
{
    QMenu* menu = cell.xRangeButton->menu();
    PrepareMenu(menu, kXMenuName);
    menu->setFixedWidth(kFrequencyMenuWidth);
    cell.xItems->clear();
    for (const char* name : kFrequencyNames) {
        QAction* item = menu->addAction(QLatin1String(name));
        item->setCheckable(true);
        cell.xItems->append(item);
    }
    // A default mark that survives when the plot's range text is not recognised. A recognised
    // range sets all four marks anew.
    if (cell.id != PlotId::Result)
        cell.xItems->front()->setChecked(true);
    // The plot keeps the range text across menu rebuilds. Passing it through the setter also
    // stores it, sets the bottom axis and repaints.
    const QString range = cell.plot->GetFrequencyRange();
    (this->*cell.rangeSetter)(range);
    for (const QPointer<QAction>& item : qAsConst(*cell.xItems))
        connect(item, &QAction::triggered, this, cell.xRangeSlot);
}

// Scale ---------------------------------------------------------------------------

void ZynMeasurementViewer::ApplyAxisScale(ZynPlot* plot, const QString& curveKind)
{
    // Span and resolution are taken from the axis, never from the arguments or the members, so a
    // caller must set them there first. Afterwards yAxisRange and axisResolution describe this
    // plot, and so do the window members for contents other than "Processor Amplitude".
    ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    yAxisRange = left->GetVerticalRange();
    axisResolution = left->GetVerticalResolution();
    // The division is done on integers: a span of 90 gives 45, but 45 gives 22, so a centred axis
    // then runs from -22 to 22.
    const float half = float(yAxisRange / 2);
    if (curveKind == QLatin1String("Processor Amplitude")) {
        // A processor curve is shown around 0 dB, so the kept amplitude windows play no part.
        // Labels are made from the same values as the ticks, which keeps the two lists matched by
        // position.
        const QVector<float> values = MakeSymmetricTicks(yAxisRange, axisResolution);
        left->SetAutoTicks(false);
        left->SetTickLabels(MakeTickLabels(values).toList());
        left->SetTickValues(values);
        left->SetRange(-half, half);
    } else {
        if (curveKind == kHeadroomKind) {
            plotMinimum = plot->GetHeadroomMinVal();
            plotMaximumAmplitude = plot->GetHeadroomMaxAmp();
            plotMaximum = plot->GetHeadroomMaxVal();
        } else if (curveKind == QLatin1String("Result Amplitude")) {
            plotMinimum = plot->GetResultMinVal();
            plotMaximumAmplitude = plot->GetResultMaxAmp();
            plotMaximum = plot->GetResultMaxVal();
        } else {
            // The room window serves every remaining kind, "Room Amplitude" and "Room + Processor
            // Amplitude" among them.
            plotMinimum = plot->GetRoomMinVal();
            plotMaximumAmplitude = plot->GetRoomMaxAmp();
            plotMaximum = plot->GetRoomMaxVal();
        }
        // A window top of 0 puts the axis above zero instead of below it: with a span of 60 it
        // runs from 0 to 60, not from -60 to 0.
        if (plotMaximum <= 0) {
            left->SetAutoTicks(false);
            const QVector<float> values = MakeStepTicks(0.0f, float(yAxisRange), axisResolution);
            left->SetTickLabels(MakeTickLabels(values).toList());
            left->SetTickValues(values);
            left->SetRange(float(plotMaximum), float(yAxisRange));
        } else {
            // The top is kept and the bottom follows the span, replacing the minimum just read
            // from the plot. With a top of 100, a span of 60 gives 40 to 100 and a span of 30
            // gives 70 to 100.
            plotMinimum = plotMaximum - yAxisRange;
            left->SetRange(float(plotMinimum), float(plotMaximum));
            left->SetAutoTicks(false);
            // The ticks normally end at the kept maximum amplitude. At 5 or less they run up to
            // the window top instead, so that they still cover the axis.
            if (plotMaximumAmplitude <= 5.0f)
                plotMaximumAmplitude = float(plotMaximum);
            const QVector<float> values
                = MakeStepTicks(float(plotMinimum), plotMaximumAmplitude, axisResolution);
            left->SetTickLabels(MakeTickLabels(values).toList());
            left->SetTickValues(values);
            if (plotMinimum < 0)
                yRangeArmed = false;
            left->SetRange(float(plotMinimum), float(plotMaximum));
            // This content has a second scale, centred on 0 dB, on the right. It uses the same
            // span and step as the left one: with 40 to 100 on the left, the right axis runs from
            // -30 to 30.
            if (curveKind == QLatin1String("Room + Processor Amplitude")) {
                ZynPlotAxis* right = plot->GetAxis(PLOT_AXIS_RIGHT);
                right->SetAutoTicks(false);
                const QVector<float> symmetric = MakeSymmetricTicks(yAxisRange, axisResolution);
                right->SetTickValues(symmetric);
                right->SetTickLabels(MakeTickLabels(symmetric).toList());
                right->SetRange(-half, half);
            }
        }
    }
    float minimum = 0.0f;
    float maximum = 0.0f;
    // A negative index means the range text is not a known one; the bottom axis then keeps its
    // limits.
    if (FrequencyRangeOf(plot->GetFrequencyRange(), false, &minimum, &maximum) >= 0)
        plot->GetAxis(PLOT_AXIS_BOTTOM)->SetRange(minimum, maximum);
    RepaintPlain(plot);
    plot->show();
}

// Menu slots ------------------------------------------------------------------------

void ZynMeasurementViewer::YRangeChosen(PlotId id)
{
    const PlotCell cell = Cell(id);
    const QString text = SenderText(sender());
    const QString kind = CurveKindOf(cell);
    cell.resolutionButton->menu()->clear();
    *cell.resolution = BuildResolutionMenu(text, *cell.resolution, cell.resolutionButton, cell.plot, kind);
    ApplyAxisScale(cell.plot, kind);
    // The curves place the window of the new span at once, as a redraw would.
    if (id != PlotId::Headroom && Settings() && kAmplitudeContents.contains(kind)
        && (kind == QLatin1String("Result Amplitude")
            || ui->comboBox->currentText() != QLatin1String("Select Channel")))
        DisplayTraces(cell.plot, kind);
    // These stores come last and replace those of BuildResolutionMenu, so after a menu choice the
    // record holds the item's text, such as "60 dB", as the span.
    StoreField(id, PlotField::YRange, text);
    StoreField(id, PlotField::Resolution, QString::number(*cell.resolution));
}

void ZynMeasurementViewer::ResolutionChosen(PlotId id)
{
    const PlotCell cell = Cell(id);
    // An unrecognised text yields 0 and leaves axisResolution as it stands.
    if (const int value = ResolutionOf(SenderText(sender())))
        axisResolution = value;
    // Has to precede ApplyAxisScale, which reloads axisResolution from the axis and would
    // otherwise bring the old step back.
    cell.plot->GetAxis(PLOT_AXIS_LEFT)->SetVerticalResolution(axisResolution);
    StoreField(id, PlotField::Resolution, QString::number(axisResolution));
    ApplyAxisScale(cell.plot, CurveKindOf(cell));
    *cell.resolution = axisResolution;
}

void ZynMeasurementViewer::XRangeChosen(PlotId id)
{
    const PlotCell cell = Cell(id);
    const QString range = SenderText(sender());
    (this->*cell.rangeSetter)(range);
    // The plot has to remember the text, because BuildFrequencyMenu and ApplyAxisScale start from
    // it. A range given to the setter alone would be replaced by the plot's own text at the next
    // rebuild or rescale.
    cell.plot->SetFrequencyRange(range);
}

// The text is stored even when it is not recognised; marks and axis limits change only for a known
// range.
void ZynMeasurementViewer::ApplyFrequencyRange(PlotId id, const QString& range)
{
    const PlotCell cell = Cell(id);
    StoreField(id, PlotField::XRange, range);
    float minimum = 0.0f;
    float maximum = 0.0f;
    const int index = FrequencyRangeOf(range, true, &minimum, &maximum);
    if (index >= 0) {
        // A click on the item already checked unchecks it before this runs, as no group prevents
        // that, and the loop checks it again. Entries can be null after a rebuild has deleted
        // their actions.
        for (int i = 0; i < cell.xItems->size(); ++i) {
            if (QAction* item = cell.xItems->at(i))
                item->setChecked(i == index);
        }
        cell.plot->GetAxis(PLOT_AXIS_BOTTOM)->SetRange(minimum, maximum);
    }
    RepaintPlain(cell.plot);
}

// These five slots take no argument: XRangeChosen reads the range from sender(), which still works
// because it is called from within the slot. Called outside a menu signal they would pass on an
// empty text.
void ZynMeasurementViewer::SetResultWidgetFreqAxisRange()
{
    XRangeChosen(PlotId::Result);
}
void ZynMeasurementViewer::SetRoomProcessorWidgetFreqAxisRange()
{
    XRangeChosen(PlotId::RoomProcessor);
}
void ZynMeasurementViewer::SetPhaseWidgetFreqAxisRange()
{
    XRangeChosen(PlotId::Phase);
}
void ZynMeasurementViewer::SetImpulseWidgetFreqAxisRange()
{
    XRangeChosen(PlotId::Impulse);
}
void ZynMeasurementViewer::SetHeadRoomWidgetFreqAxisRange()
{
    XRangeChosen(PlotId::Headroom);
}

// These take the range as an argument and so also work without a signal. Cell offers them as
// rangeSetter, through which BuildFrequencyMenu and XRangeChosen reach them.
void ZynMeasurementViewer::SetFreqRangeToResultWidget(const QString& range)
{
    ApplyFrequencyRange(PlotId::Result, range);
}
void ZynMeasurementViewer::SetFreqRangeToRoomProcessorWidget(const QString& range)
{
    ApplyFrequencyRange(PlotId::RoomProcessor, range);
}
void ZynMeasurementViewer::SetFreqRangeToPhaseWidget(const QString& range)
{
    ApplyFrequencyRange(PlotId::Phase, range);
}
void ZynMeasurementViewer::SetFreqRangeToImpulseWidget(const QString& range)
{
    ApplyFrequencyRange(PlotId::Impulse, range);
}
void ZynMeasurementViewer::SetFreqRangeToHeadRoomWidget(const QString& range)
{
    ApplyFrequencyRange(PlotId::Headroom, range);
}

// Despite the word resolution in their names, these five answer the span items of the y-range
// menus; Cell lists them as yRangeSlot.
void ZynMeasurementViewer::SetResultAmplitudeResolution()
{
    YRangeChosen(PlotId::Result);
}
void ZynMeasurementViewer::SetRoomProcessorWidgetResolution()
{
    YRangeChosen(PlotId::RoomProcessor);
}
void ZynMeasurementViewer::SetPhaseWidgetResolution()
{
    YRangeChosen(PlotId::Phase);
}
void ZynMeasurementViewer::SetImpulseWidgetResolution()
{
    YRangeChosen(PlotId::Impulse);
}
void ZynMeasurementViewer::SetHeadRoomAmplitudeResolution()
{
    YRangeChosen(PlotId::Headroom);
}

// These five answer the dB/div items and are connected anew whenever BuildResolutionMenu refills a
// menu.
void ZynMeasurementViewer::UpdateHeadRoomWidgetResolution()
{
    ResolutionChosen(PlotId::Headroom);
}
void ZynMeasurementViewer::UpdateResultWidgetResolution()
{
    ResolutionChosen(PlotId::Result);
}
void ZynMeasurementViewer::UpdateRoomProcessorWidgetResolution()
{
    ResolutionChosen(PlotId::RoomProcessor);
}
void ZynMeasurementViewer::UpdatePhaseWidgetResolution()
{
    ResolutionChosen(PlotId::Phase);
}
void ZynMeasurementViewer::UpdateImpulseWidgetResolution()
{
    ResolutionChosen(PlotId::Impulse);
}

// Plot contents ---------------------------------------------------------------------

void ZynMeasurementViewer::SetPlotContent(PlotId id, const QString& content)
{
    // Decides which axis menus the plot ends up with. Other covers unknown texts and the result
    // plot without a channel: it gets the frequency menu, and the y buttons stay as they are.
    enum class Outcome { Amplitude, Phase, Impulse, Other };
    const PlotCell cell = Cell(id);
    *cell.content = content;
    cell.plot->setObjectName(content);

    const bool amplitude = kAmplitudeContents.contains(content);
    const bool phase = kPhaseContents.contains(content);
    const bool impulse = content == QLatin1String("IFFT");
    // This local flag hides the member of the same name, which for the result plot was written
    // through cell.content above. Result contents are exempt from the channel rule and draw even
    // while "Select Channel" is shown.
    const bool resultContent
        = content == QLatin1String("Result Amplitude") || content == QLatin1String("Result Phase");
    const bool channelRule = (amplitude || phase || impulse) && !resultContent;
    const bool noChannel = ui->comboBox->currentText() == QLatin1String("Select Channel");
    // Unknown texts would fall to Impulse here, so the value is used only in branches where the
    // content is known to belong to a class.
    const Outcome byClass = amplitude ? Outcome::Amplitude : (phase ? Outcome::Phase : Outcome::Impulse);

    // Without a bound record there are no traces: the plot is set up for the
    // content with empty curves, so that its axes still fit it.
    const auto drawTraces = [this, &cell](const QString& kind) {
        if (Settings())
            DisplayTraces(cell.plot, kind);
        else
            DisplayGraph(cell.plot, kind);
    };
    // The same text can end differently by plot. "IFFT" without a channel leaves the result plot
    // at Other, with a frequency menu, while the phase plot gets Impulse and the time-window menu;
    // both show empty curves. An unknown text draws an empty graph in the result plot and nothing
    // in the other three.
    Outcome outcome = Outcome::Other;
    if (resultContent) {
        drawTraces(content);
        outcome = byClass;
    } else if (id == PlotId::Result) {
        // The top-left plot draws without a channel as if for another text.
        if (channelRule && !noChannel) {
            drawTraces(content);
            outcome = byClass;
        } else {
            DisplayGraph(cell.plot, content);
        }
    } else if (channelRule) {
        if (noChannel)
            DisplayGraph(cell.plot, content);
        else
            drawTraces(content);
        outcome = byClass;
    }
    if (id == PlotId::Phase && content == QLatin1String("Processor Amplitude")) {
        // Uses the span that yAxisRange holds after the drawing, halved on integers as in
        // ApplyAxisScale.
        const float half = float(yAxisRange / 2);
        cell.plot->GetAxis(PLOT_AXIS_LEFT)->SetRange(-half, half);
    }
    // Phase and impulse contents offer no dB span or step. The buttons come back through
    // BuildAmplitudeMenu once an amplitude content is chosen.
    if (outcome == Outcome::Phase || outcome == Outcome::Impulse) {
        cell.yRangeButton->hide();
        cell.resolutionButton->hide();
    }

    // Each plot has its own numbered field. The default case means the impulse plot, so the
    // headroom id must not be passed in, or its text would land in the fourth field.
    if (ZynMeasurementViewerSettings* settings = Settings()) {
        switch (id) {
        case PlotId::Result:
            settings->SetFrequencyResponse1(content);
            break;
        case PlotId::RoomProcessor:
            settings->SetFrequencyResponse2(content);
            break;
        case PlotId::Phase:
            settings->SetFrequencyResponse3(content);
            break;
        default:
            settings->SetFrequencyResponse4(content);
            break;
        }
    }

    // The menus follow the drawing because BuildAmplitudeMenu takes the span from the plot's axis
    // and then rescales and stores it.
    if (outcome == Outcome::Amplitude)
        BuildAmplitudeMenu(cell);
    if (outcome == Outcome::Impulse) {
        BuildTimeWindowMenu(cell);
    } else {
        BuildFrequencyMenu(cell);
    }
}

// Qt emits currentIndexChanged for changes made by code as well as by the user, so setting one of
// these four combos from code also redraws its plot, rebuilds the menus and writes the content
// into the bound record.
void ZynMeasurementViewer::on_comboBoxResult_currentIndexChanged(const QString& content)
{
    SetPlotContent(PlotId::Result, content);
}

void ZynMeasurementViewer::on_comboBoxRoomProcessor_currentIndexChanged(const QString& content)
{
    SetPlotContent(PlotId::RoomProcessor, content);
}

void ZynMeasurementViewer::on_comboBoxPhase_currentIndexChanged(const QString& content)
{
    SetPlotContent(PlotId::Phase, content);
}

void ZynMeasurementViewer::on_comboBoxImpulse_currentIndexChanged(const QString& content)
{
    SetPlotContent(PlotId::Impulse, content);
}
