// Impulse time windows of the measurement viewer's plots: the time-window
// menu of a plot showing "IFFT", its ten window slots, the analysis time, and
// the rule that keeps a mouse range inside the window.
#include "measurement/windows/ZynMeasurementViewer.h"

#include "dialogs/processors/plot/ZynPlot.h"
#include "measurement/ZynIfftWindows.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "ui_ZynMeasurementViewer.h"

#include <QMenu>

// Rebuilds the drop-down of the plot's x range button. The entries are made first, since the later
// steps show, tick and connect what ifftEntries holds. No window is chosen here: start, end and
// index are read back from the plot, so a rebuild keeps the window in force.
void ZynMeasurementViewer::BuildTimeWindowMenu(const PlotCell& cell)
{
    QMenu* menu = cell.xRangeButton->menu();
    PrepareMenu(menu, QString());
    cell.ifftEntries->clear();
    for (int index = 0; index < ZynIfftWindowCount; ++index) {
        QAction* entry = menu->addAction(IfftWindowEntryText(index));
        entry->setCheckable(true);
        // IfftWindowChosen finds the plot by this name, so it must equal the tag of the cell.
        entry->setObjectName(cell.tag);
        cell.ifftEntries->append(entry);
    }
    ShowIfftWindowEntries(*cell.ifftEntries, ui->ifftAnalysisTime->currentText());
    ApplyIfftWindow(cell.plot, *cell.ifftEntries, cell.plot->IfftWindowStart(), cell.plot->IfftWindowEnd(),
        cell.plot->IfftWindowIndex());
    // Entry i is connected to table row i, so the order of the rows must follow the window
    // indexes. The slots take no argument, which is why each one has its index built in.
    void (ZynMeasurementViewer::*const windowSlots[ZynIfftWindowCount])() = {
        &ZynMeasurementViewer::SetxAxisLimits1IFFTResult,
        &ZynMeasurementViewer::SetxAxisLimits2IFFTResult,
        &ZynMeasurementViewer::SetxAxisLimits3IFFTResult,
        &ZynMeasurementViewer::SetxAxisLimits4IFFTResult,
        &ZynMeasurementViewer::SetxAxisLimits5IFFTResult,
        &ZynMeasurementViewer::SetxAxisLimits6IFFTResult,
        &ZynMeasurementViewer::SetxAxisLimits7IFFTResult,
        &ZynMeasurementViewer::SetxAxisLimits8IFFTResult,
        &ZynMeasurementViewer::SetxAxisLimits9IFFTResult,
        &ZynMeasurementViewer::SetxAxisLimits10IFFTResult,
    };
    for (int index = 0; index < ZynIfftWindowCount; ++index)
        connect(cell.ifftEntries->at(index), &QAction::triggered, this, windowSlots[index]);
}

// Centres the window on time 0: a half width of 10 gives -10 to 10. This sets the window held by
// the plot and leaves axis range, menu ticks and repainting to ApplyIfftWindow. An unknown name or
// a null plot changes nothing.
void ZynMeasurementViewer::SetPlotIfftWindow(const QString& name, ZynPlot* plot)
{
    const int index = IfftWindowIndex(name);
    if (index < 0 || !plot)
        return;
    const int half = IfftWindowHalfWidth(index);
    plot->SetIfftTimeWindow(-half, half, index);
}

// Brings the window held by the plot, the menu ticks and the bottom axis into step, then repaints.
// An index that fits no entry, such as -1, clears the ticks.
void ZynMeasurementViewer::ApplyIfftWindow(
    ZynPlot* plot, const QVector<QPointer<QAction>>& entries, int start, int end, int index)
{
    if (!plot)
        return;
    plot->SetIfftTimeWindow(start, end, index);
    for (int i = 0; i < entries.size(); ++i) {
        // A QPointer turns null once its action is deleted, so such an entry is skipped.
        if (QAction* entry = entries[i])
            entry->setChecked(i == index);
    }
    ZynPlotAxis* bottom = plot->GetAxis(PLOT_AXIS_BOTTOM);
    // A window around 0 holds times of 0 and below, which have no logarithm, so the scale must be
    // linear.
    bottom->SetLogScale(false);
    bottom->SetRange(float(start), float(end));
    bottom->SetAutoTicks(true);
    RepaintPlain(plot);
}

// Shows two neighbouring entries for an analysis time: a first entry of 4 shows 4 and 5. A
// negative first entry hides the whole list.
void ZynMeasurementViewer::ShowIfftWindowEntries(
    const QVector<QPointer<QAction>>& entries, const QString& analysisTime)
{
    const int first = IfftAnalysisFirstEntry(analysisTime);
    for (int i = 0; i < entries.size(); ++i) {
        if (QAction* entry = entries[i])
            entry->setVisible(first >= 0 && (i == first || i == first + 1));
    }
}

// Must run inside a slot started by a menu action, because the object name of sender() tells which
// plot is meant. A tag that fits none of the four plots changes nothing.
void ZynMeasurementViewer::IfftWindowChosen(int index)
{
    const QString tag = sender() ? sender()->objectName() : QString();
    for (const PlotId id : { PlotId::Impulse, PlotId::Result, PlotId::Phase, PlotId::RoomProcessor }) {
        const PlotCell cell = Cell(id);
        if (tag != cell.tag)
            continue;
        const int half = IfftWindowHalfWidth(index);
        ApplyIfftWindow(cell.plot, *cell.ifftEntries, -half, half, index);
        StoreField(id, PlotField::IfftTime, IfftWindowName(index));
        return;
    }
}

// Slot numbers start at 1 and window indexes at 0, so slot 1 passes 0 and slot 10 passes 9.
void ZynMeasurementViewer::SetxAxisLimits1IFFTResult()
{
    IfftWindowChosen(0);
}
void ZynMeasurementViewer::SetxAxisLimits2IFFTResult()
{
    IfftWindowChosen(1);
}
void ZynMeasurementViewer::SetxAxisLimits3IFFTResult()
{
    IfftWindowChosen(2);
}
void ZynMeasurementViewer::SetxAxisLimits4IFFTResult()
{
    IfftWindowChosen(3);
}
void ZynMeasurementViewer::SetxAxisLimits5IFFTResult()
{
    IfftWindowChosen(4);
}
void ZynMeasurementViewer::SetxAxisLimits6IFFTResult()
{
    IfftWindowChosen(5);
}
void ZynMeasurementViewer::SetxAxisLimits7IFFTResult()
{
    IfftWindowChosen(6);
}
void ZynMeasurementViewer::SetxAxisLimits8IFFTResult()
{
    IfftWindowChosen(7);
}
void ZynMeasurementViewer::SetxAxisLimits9IFFTResult()
{
    IfftWindowChosen(8);
}
void ZynMeasurementViewer::SetxAxisLimits10IFFTResult()
{
    IfftWindowChosen(9);
}

void ZynMeasurementViewer::on_ifftAnalysisTime_currentIndexChanged(const QString& window)
{
    ZynMeasurementViewerSettings* settings = Settings();
    // Without settings the plots keep their windows too, not just the stored time.
    if (!settings)
        return;
    settings->SetIfftAnalysisTime(window);
    const QString name = IfftAnalysisWindowName(window);
    for (const PlotId id : { PlotId::Result, PlotId::RoomProcessor, PlotId::Phase, PlotId::Impulse }) {
        const PlotCell cell = Cell(id);
        StoreField(id, PlotField::IfftTime, name);
        // Must come before ApplyIfftWindow, which is handed the start, end and index read back
        // from the plot. If the name is unknown, the plot keeps its former window and that one is
        // applied again.
        SetPlotIfftWindow(name, cell.plot);
        if (cell.combo->currentText() == QLatin1String("IFFT")) {
            ShowIfftWindowEntries(*cell.ifftEntries, window);
            ApplyIfftWindow(cell.plot, *cell.ifftEntries, cell.plot->IfftWindowStart(),
                cell.plot->IfftWindowEnd(), cell.plot->IfftWindowIndex());
        }
    }
}

void ZynMeasurementViewer::LimitIfftTimeRange(
    ZynPlot* plot, const QString& name, float lower, float upper, MouseEvent event)
{
    if (!plot)
        return;
    ZynPlotAxis* bottom = plot->GetAxis(PLOT_AXIS_BOTTOM);
    const int index = IfftWindowIndex(name);
    if (index >= 0) {
        // The leading :: picks the free function, as the bare name would find this method. It gets
        // the present range beside the wanted one, with the half width of the named window.
        const ZynTimeRange range = ::LimitIfftTimeRange({ bottom->minimum, bottom->maximum },
            IfftWindowHalfWidth(index), lower, upper, int(event), plot->xDragArmed);
        bottom->SetRange(range.minimum, range.maximum);
    }
    // The casts cut toward 0, so -3.7 to 12.7 is stored as -3 to 12. With an unknown name the axis
    // is left as it is and its range goes in under index 0.
    plot->SetIfftTimeWindow(int(bottom->minimum), int(bottom->maximum), index >= 0 ? index : 0);
}

void ZynMeasurementViewer::SetImpulseIfftWindow(
    const QString& name, const QVector<QPointer<QAction>>& entries)
{
    int index = IfftWindowIndex(name);
    // An unknown name ticks and applies the widest window, while the name itself is stored below
    // as given.
    if (index < 0)
        index = ZynIfftWidestWindow;
    for (int i = 0; i < entries.size(); ++i) {
        if (QAction* entry = entries[i])
            entry->setChecked(i == index);
    }
    // The impulse plot's own entries exist only while it shows "IFFT".
    const PlotCell impulse = Cell(PlotId::Impulse);
    if (impulse.combo->currentText() == QLatin1String("IFFT")) {
        const int half = IfftWindowHalfWidth(index);
        ApplyIfftWindow(impulse.plot, *impulse.ifftEntries, -half, half, index);
    }
    StoreField(PlotId::Impulse, PlotField::IfftTime, name);
}

// Unlike SetPlotIfftWindow, an unknown name falls back to the widest window here. Axis ranges and
// menu ticks are not set, so this alone does not bring a shown impulse plot into step.
void ZynMeasurementViewer::SetAllIfftWindows(const QString& name)
{
    int index = IfftWindowIndex(name);
    if (index < 0)
        index = ZynIfftWidestWindow;
    const int half = IfftWindowHalfWidth(index);
    for (const PlotId id : { PlotId::Result, PlotId::RoomProcessor, PlotId::Phase, PlotId::Impulse }) {
        Cell(id).plot->SetIfftTimeWindow(-half, half, index);
        StoreField(id, PlotField::IfftTime, name);
    }
}
