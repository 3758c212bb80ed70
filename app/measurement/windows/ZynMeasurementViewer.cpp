/*
 * Runs the measurement viewer window: four frequency plots, a headroom plot, a table of trace rows
 * and the processor and channel choosers. The constructor wires them together, so that edits in
 * table cells, new chooser entries and changed plot ranges arrive as signals at this class's
 * slots. Table rows live in traceModel, while delays, traces and the generator level are reached
 * through viewerData, which starts out null and is tested before use. A changed generator level is
 * stored at once, but the prediction it calls for is held back by a one-shot timer. Column widths
 * are likewise refitted through a deferred call that gathers several changes into one.
 */
#include "measurement/windows/ZynMeasurementViewer.h"

#include "common/ZynLogWriter.h"
#include "dialogs/loudspeakers/common/ZynChooserColumns.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "io/project/ZynMeasurementViewerXMLParser.h"
#include "main/ZynItemDelegates.h"
#include "measurement/ZynViewerTraceCalculator.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "prediction/ZynAnalysisBand.h"
#include "prediction/ZynPredictionDataManager.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "ui_ZynMeasurementViewer.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynHeaderView.h"

#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QShortcut>
#include <QShowEvent>
#include <QTabBar>
#include <QTimer>

namespace {

// Inventory kinds that the add and remove methods act on; an item of another kind passes through
// them without effect.
constexpr int kMicrophoneKind = 0;
constexpr int kProcessorKind = 8;
// Measured from the first level change of a series, since SetGeneratorLevel does not restart a
// running timer.
constexpr int kGeneratorLevelDelayMs = 1000;
constexpr int kInitialTraceRows = 5;

// Can be null, and the callers here test for that before they read settings or processors.
ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// Index of the item whose text is exactly `text`, or -1.
int exactItem(const QComboBox* combo, const QString& text)
{
    return combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

// The order of the steps matters: setupUi creates the widgets that the rest uses, signals are
// connected before the first chooser changes so that those reach their slots, and the table gets
// its header and model before its columns are set up.
ZynMeasurementViewer::ZynMeasurementViewer(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynMeasurementViewer)
{
    ui->setupUi(this);
    // The axis buttons' own slots come first: a button with a menu runs the
    // menu from its pressed signal, and only then the later connections.
    ConnectAxisButtons();
    for (QPushButton* button : { ui->widgetHeadroomXAxis, ui->widgetHeadroomYAxis,
             ui->widgetHeadroomResolution, ui->widgetResultYAxisResolution, ui->widgetRoomYAxisResolution,
             ui->widgetPhaseYAxisResolution, ui->widgetImpulseYAxisResolution, ui->widgetResultYAxis,
             ui->widgetResultXAxis, ui->widgetRoomYAxis, ui->widgetRoomXAxis, ui->widgetPhaseYAxis,
             ui->widgetPhaseXAxis, ui->widgetImpulseYAxis, ui->widgetImpulseXAxis })
        button->setMenu(new QMenu(button));

    // The live and stored traces compute their curves through the project manager.
    ZynViewerTraceCalculator::EnsureInstalled();
    predictionDataManager = ZynPredictionDataManager::GetInstance();
    xmlParser = ZynMeasurementViewerXMLParser::GetInstance();

    for (ZynCustomComboBox* combo : { ui->comboBoxResult, ui->comboBoxRoomProcessor, ui->comboBoxPhase,
             ui->comboBoxImpulse, ui->comboBoxSelectProcessor, ui->smoothing, ui->ifftAnalysisTime }) {
        // A combo box takes ownership of its item delegate, so one instance cannot be shared among
        // them.
        auto* delegate = new ZynComboBoxDelegate();
        delegate->setParent(combo);
        combo->setItemDelegate(delegate);
    }
    // The plot titles show every curve name whole.
    for (ZynCustomComboBox* title :
        { ui->comboBoxResult, ui->comboBoxRoomProcessor, ui->comboBoxPhase, ui->comboBoxImpulse })
        title->fitToLongestItem();

    // Null means that no viewer data is set yet; methods such as SetGeneratorLevel and
    // RemoveMicrophone then leave the settings alone.
    viewerData = nullptr;
    BuildHeadroomAxisMenus();
    linkViews = false;
    ConnectPlotSignals();

    // The zero timeout fires from the event loop, so TweakUi runs after the constructor has
    // finished and selects the frequency tab once more.
    QTimer::singleShot(0, this, &ZynMeasurementViewer::TweakUi);
    UpdateEnvironmentLabels();
    windowTop = 0.0f;
    // Each first content reaches its slot through a real index change.
    ui->comboBoxResult->setCurrentIndex(1);
    // setCurrentIndex emits nothing when the index is already current. A combo standing at 0 must
    // therefore go to 1 and back for entry 0 to be announced; the impulse chooser's detour through
    // 1 ensures a change to 8 in the same way.
    ui->comboBoxResult->setCurrentIndex(0);
    ui->comboBoxPhase->setCurrentIndex(1);
    ui->comboBoxRoomProcessor->setCurrentIndex(2);
    ui->comboBoxImpulse->setCurrentIndex(1);
    ui->comboBoxImpulse->setCurrentIndex(8);

    // A shared instance: this window sets it up and listens to it but does not delete it.
    renamePopup = ZynRename::GetInstance();
    renamePopup->setWindowFlags(Qt::FramelessWindowHint);
    renamePopup->setAttribute(Qt::WA_TranslucentBackground);

    ui->tabWidget->tabBar()->setDrawBase(true);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, [this](int) { UpdateTraceTableColumns(); });
    ui->tabWidget->setCurrentWidget(ui->frequencyTab);

    ui->tableViewStoreTrace->setAutoScroll(false);
    auto* header = new ZynHeaderView(this);
    connect(header, &ZynHeaderView::addPressed, this, &ZynMeasurementViewer::addTraceRow);
    connect(header, &ZynHeaderView::removePressed, this, &ZynMeasurementViewer::removeTraceRow);
    // SetupTraceTableHeader works on whichever header the view holds, and the header has sections
    // only once the model is set. Both calls must therefore come before it.
    ui->tableViewStoreTrace->setHorizontalHeader(header);
    header->setFixedHeight(30);
    ui->tableViewStoreTrace->setModel(&traceModel);

    CreateTraceTableDelegates();
    SetupTraceTableHeader();

    UpdateTraceTableColumns();
    traceModel.setRowCount(kInitialTraceRows);
    ui->tableViewStoreTrace->updatePersistentEditors();
    ui->tableViewStoreTrace->setCurrentIndex(traceModel.index(0, 0));

    connect(renamePopup, &ZynRename::renameOpSuccess, this, &ZynMeasurementViewer::OnAddNewTrace);
    DisplayDefaultHeadroomPlot();

    const QVector<double>& grid = ZynAnalysisBand::AnalysisFrequencyGrid();
    frequencies.reserve(grid.size());
    // Copied one for one, so an index means the same frequency here and in the analysis grid.
    for (const double f : grid)
        frequencies.append(float(f));

    // Null stands for "no prediction pending", the state SetGeneratorLevel tests before it starts
    // a delay.
    generatorLevelTimer = nullptr;
    QSizePolicy gainPolicy = ui->loudspeakerGainTable->sizePolicy();
    // The gain table keeps its space in the layout while hidden, so the widgets around it do not
    // move.
    gainPolicy.setRetainSizeWhenHidden(true);
    ui->loudspeakerGainTable->setSizePolicy(gainPolicy);

    // Connected signal to signal: the shortcut emits predict at once, without the delay or the
    // autoPredictWhenTabFloating signal that go with a level change.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL + Qt::Key_R), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &ZynMeasurementViewer::predict);
}

// Members are destroyed before the base class deletes the child widgets, so the table would still
// be there when traceModel is gone; hence the detaching. Deleting ui frees only the struct of
// pointers, not the widgets. A prediction still waiting on the timer is dropped with it.
ZynMeasurementViewer::~ZynMeasurementViewer()
{
    // The view must not outlive its model member.
    ui->tableViewStoreTrace->setModel(nullptr);
    delete ui;
    ui = nullptr;
    delete generatorLevelTimer;
    generatorLevelTimer = nullptr;
}

bool ZynMeasurementViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->tableViewStoreTrace->viewport() && event->type() == QEvent::Resize)
        ScheduleTraceTableFit();
    // Returning false lets the resize go on to the viewport, which needs it for its own layout.
    return false;
}

// Also runs when the window system shows the window again, for instance after it was minimised, so
// the table is rebuilt then too.
void ZynMeasurementViewer::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    RebuildTraceTable();
}

void ZynMeasurementViewer::TweakUi()
{
    ui->tabWidget->setCurrentWidget(ui->frequencyTab);
}

// The three axis buttons of a plot share one slot without parameters, so no argument tells it
// which button was pressed. Another plot needs one more row in this table.
void ZynMeasurementViewer::ConnectAxisButtons()
{
    const struct
    {
        QPushButton* buttons[3];
        void (ZynMeasurementViewer::*slot)();
    } groups[] = {
        { { ui->widgetHeadroomXAxis, ui->widgetHeadroomResolution, ui->widgetHeadroomYAxis },
            &ZynMeasurementViewer::on_widgetHeadroomAxisPressed },
        { { ui->widgetResultYAxis, ui->widgetResultYAxisResolution, ui->widgetResultXAxis },
            &ZynMeasurementViewer::on_comboBoxResultAxisPressed },
        { { ui->widgetPhaseYAxis, ui->widgetPhaseYAxisResolution, ui->widgetPhaseXAxis },
            &ZynMeasurementViewer::on_comboBoxPhaseAxisPressed },
        { { ui->widgetRoomYAxis, ui->widgetRoomYAxisResolution, ui->widgetRoomXAxis },
            &ZynMeasurementViewer::on_comboBoxRoomProcessorAxisPressed },
        { { ui->widgetImpulseYAxis, ui->widgetImpulseYAxisResolution, ui->widgetImpulseXAxis },
            &ZynMeasurementViewer::on_comboBoxImpluseAxisPressed },
    };
    for (const auto& group : groups) {
        for (QPushButton* button : group.buttons)
            connect(button, &QPushButton::pressed, this, group.slot);
    }
}

void ZynMeasurementViewer::ConnectPlotSignals()
{
    connect(ui->widgetResult, &ZynPlot::rangeChanged, this, &ZynMeasurementViewer::SetResultAxisRangeChanged);
    connect(ui->widgetRoomProcessor, &ZynPlot::rangeChanged, this,
        &ZynMeasurementViewer::SetRoomProcessorAxisRangeChanged);
    connect(ui->widgetPhase, &ZynPlot::rangeChanged, this, &ZynMeasurementViewer::SetPhaseAxisRangeChanged);
    connect(
        ui->widgetImpulse, &ZynPlot::rangeChanged, this, &ZynMeasurementViewer::SetImpulseAxisRangeChanged);
    connect(
        ui->widgetHeadRoom, &ZynPlot::rangeChanged, this, &ZynMeasurementViewer::SetHeadroomAxisRangeChanged);
    // The text also changes when the list is cleared or the current entry is removed. Code that
    // rebuilds the list therefore triggers this slot unless it blocks the combo's signals, as
    // ClearProcessorList does.
    connect(ui->comboBoxSelectProcessor, &QComboBox::currentTextChanged, this,
        &ZynMeasurementViewer::OnIfftProcessorNameChange);
}

// The view does not take ownership of column delegates, so each has this window as its parent.
// Where one delegate serves several columns, the index sent with valueChanged tells the edited
// cell.
void ZynMeasurementViewer::CreateTraceTableDelegates()
{
    ZynSettingsView* view = ui->tableViewStoreTrace;

    auto* colour = new ColourDelegate(this);
    view->setItemDelegateForColumn(ZynTraceModel::ColourColumn, colour);
    connect(colour, &ColourDelegate::valueChanged, this, &ZynMeasurementViewer::onTraceColorChanged);

    auto* visibility = new ButtonDelegate(this);
    QIcon eye;
    // Off and On follow the button's checked state, so a checked cell shows show.png and an
    // unchecked one hide.png.
    eye.addFile(QStringLiteral(":/Images/hide.png"), QSize(), QIcon::Normal, QIcon::Off);
    eye.addFile(QStringLiteral(":/Images/show.png"), QSize(), QIcon::Normal, QIcon::On);
    visibility->setIcon(eye);
    visibility->setFlat(true);
    visibility->setCheckable(true);
    visibility->setHeight(21);
    visibility->setWidth(40);
    view->setItemDelegateForColumn(ZynTraceModel::FrequencyViewColumn, visibility);
    view->setItemDelegateForColumn(ZynTraceModel::HeadroomViewColumn, visibility);
    connect(visibility, &ButtonDelegate::valueChanged, this, &ZynMeasurementViewer::onTraceVisibleChanged);

    auto* trace = new ComboDelegate(this);
    trace->setHeight(16);
    view->setItemDelegateForColumn(ZynTraceModel::TraceNameColumn, trace);
    connect(trace, &ComboDelegate::valueChanged, this,
        [this](const QModelIndex& index, const QVariant& value, int) { onTraceSelected(index, value); });

    auto* microphone = new ComboDelegate(this);
    microphone->setHeight(16);
    view->setItemDelegateForColumn(ZynTraceModel::MicrophoneColumn, microphone);
    connect(microphone, &ComboDelegate::valueChanged, this,
        [this](const QModelIndex& index, const QVariant& value, int) {
            onMicrophoneComboBoxChange(index, value);
        });

    auto* delay = new DoubleSpinBoxDelegate(this);
    delay->setMinimum(0.0);
    delay->setMaximum(1120.0);
    delay->setDecimals(2);
    delay->setHeight(16);
    view->setItemDelegateForColumn(ZynTraceModel::ResultTimeColumn, delay);
    connect(delay, &DoubleSpinBoxDelegate::valueChanged, this, &ZynMeasurementViewer::onDelayValueChanged);

    auto* offset = new SpinBoxDelegate(this);
    offset->setMinimum(-150);
    offset->setMaximum(150);
    offset->setStep(1);
    offset->setHeight(16);
    // One editor serves the three offset columns, so a change to its range or step applies to all
    // of them.
    for (const int column : { ZynTraceModel::ProcessorOffsetColumn, ZynTraceModel::RoomOffsetColumn,
             ZynTraceModel::ResultOffsetColumn })
        view->setItemDelegateForColumn(column, offset);
    connect(offset, &SpinBoxDelegate::valueChanged, this, &ZynMeasurementViewer::onOffsetValueChanged);

    auto* store = new ButtonDelegate(this);
    store->setText(QStringLiteral("Store Trace"));
    store->setHeight(16);
    view->setItemDelegateForColumn(ZynTraceModel::StoreColumn, store);
    connect(store, &ButtonDelegate::valueChanged, this, [this](const QModelIndex& index, bool) {
        // Handling the click may insert or remove rows. A persistent index follows its cell
        // through that, or turns invalid if the row goes, whereas a plain index could then point
        // at another row.
        const QPersistentModelIndex cell(index);
        onStoreTraceClicked(index);
        // The button is a trigger, not a state.
        if (cell.isValid())
            traceModel.setData(cell, false, Qt::EditRole);
    });

    connect(view, &ZynTableView::rightClicked, this, &ZynMeasurementViewer::onTraceRightClicked);
}

// Needs the final header and the model in place, because resize modes are set on existing
// sections.
void ZynMeasurementViewer::SetupTraceTableHeader()
{
    QHeaderView* rows = ui->tableViewStoreTrace->verticalHeader();
    rows->setMinimumSectionSize(21);
    rows->setDefaultSectionSize(21);
    rows->hide();

    QHeaderView* columns = ui->tableViewStoreTrace->horizontalHeader();
    columns->setMinimumSectionSize(20);
    // Fixed mode stops the user from dragging a column edge but still obeys resizeSection, which
    // FitTraceTableColumns depends on.
    const auto fixed = [columns](int column, int width) {
        columns->setSectionResizeMode(column, QHeaderView::Fixed);
        columns->resizeSection(column, width);
    };
    fixed(ZynTraceModel::ColourColumn, 20);
    fixed(ZynTraceModel::FrequencyViewColumn, 40);
    fixed(ZynTraceModel::HeadroomViewColumn, 40);
    // The other columns follow their titles and contents (FitTraceTableColumns).
    for (int column = ZynTraceModel::TraceNameColumn; column < ZynTraceModel::ColumnCount; ++column)
        columns->setSectionResizeMode(column, QHeaderView::Fixed);
    // The resize that matters is the viewport's, as it alone gives the width left for columns.
    // Together with the row, data and reset signals below it covers what can change the fit, and
    // all of them go through the deferred call.
    ui->tableViewStoreTrace->viewport()->installEventFilter(this);
    for (const auto& changed : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(&traceModel, changed, this, &ZynMeasurementViewer::ScheduleTraceTableFit);
    connect(
        &traceModel, &QAbstractItemModel::dataChanged, this, &ZynMeasurementViewer::ScheduleTraceTableFit);
    connect(&traceModel, &QAbstractItemModel::modelReset, this, &ZynMeasurementViewer::ScheduleTraceTableFit);

    // The form has to supply at least three gain columns: the first two keep 55 and 5 pixels and
    // the third takes the rest.
    QTableWidget* gains = ui->loudspeakerGainTable;
    gains->verticalHeader()->hide();
    QHeaderView* gainColumns = gains->horizontalHeader();
    gainColumns->setSectionResizeMode(0, QHeaderView::Fixed);
    gainColumns->resizeSection(0, 55);
    gainColumns->setSectionResizeMode(1, QHeaderView::Fixed);
    gainColumns->resizeSection(1, 5);
    gainColumns->setSectionResizeMode(2, QHeaderView::Stretch);
}

// Shows the columns of the current page and then refits them, since a hidden column must not take
// up width. Called on a tab change and after a change of application mode.
void ZynMeasurementViewer::UpdateTraceTableColumns()
{
    const bool headroom = ui->tabWidget->currentIndex() == 1;
    const ZynProject* project = activeProject();
    const ZynProjectSettings* settings = project ? project->GetSettings() : nullptr;
    // Without a project or its settings, column 15 counts as hidden. With them, modes 0 and 1 show
    // it on the headroom page, the same limit that ApplyApplicationMode uses.
    const bool modeHidesMax = !settings || settings->applicationMode > 1;

    QTableView* view = ui->tableViewStoreTrace;
    // These numbers are positions in ZynTraceModel, so a column inserted there shifts them.
    // Columns 3 and 4 are in neither list and keep their state on both pages.
    for (const int column : { 0, 1, 5, 6, 7, 8, 9, 10 })
        view->setColumnHidden(column, headroom);
    for (const int column : { 2, 11, 12, 13, 14 })
        view->setColumnHidden(column, !headroom);
    view->setColumnHidden(15, !headroom || modeHidesMax);
    view->setColumnHidden(16, false);
    ui->checkBoxLinkScroll->setHidden(headroom);
    FitTraceTableColumns();
}

// Merges a burst of changes into one fit: if five rows arrive one after another, the first
// schedules the fit and the other four return here.
void ZynMeasurementViewer::ScheduleTraceTableFit()
{
    if (traceTableFitPending)
        return;
    traceTableFitPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the fit, so that a change caused by the fit itself can schedule another.
        traceTableFitPending = false;
        FitTraceTableColumns();
    });
}

void ZynMeasurementViewer::FitTraceTableColumns()
{
    QTableView* view = ui->tableViewStoreTrace;
    QHeaderView* columns = view->horizontalHeader();
    // Each column as wide as its title, its choosers' entries, its boxes and
    // its texts need in the table's fonts; the room left goes to the output
    // channel, or on the headroom page to the microphone. A table narrower
    // than its columns scrolls.
    const int growing = view->isColumnHidden(ZynTraceModel::OutputChannelColumn)
        ? ZynTraceModel::MicrophoneColumn
        : ZynTraceModel::OutputChannelColumn;
    // Indexed by column; hidden columns keep width 0 and so add nothing to the total.
    QVector<int> widths(columns->count(), 0);
    int used = 0;
    for (int column = 0; column < columns->count(); ++column) {
        if (columns->isSectionHidden(column))
            continue;
        widths[column] = columns->sectionSize(column);
        // The narrow columns before this one keep the sizes set in SetupTraceTableHeader.
        if (column >= ZynTraceModel::TraceNameColumn) {
            // QTableView makes sizeHintForColumn protected while its base class has it public,
            // hence the cast.
            const int contents = static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column)
                + ZynChooserColumns::kEditorMargins;
            widths[column] = qMax(ZynChooserColumns::Needed(view, column), contents);
        }
        used += widths[column];
    }
    // The last column has no title: the header's row buttons stand over it.
    if (const auto* rowHeader = qobject_cast<const ZynHeaderView*>(columns)) {
        // With a store column of 70 and row buttons 90 wide, used grows by 20 and the column
        // becomes 90.
        const int room = rowHeader->rowControlsWidth();
        used += qMax(0, room - widths[ZynTraceModel::StoreColumn]);
        widths[ZynTraceModel::StoreColumn] = qMax(widths[ZynTraceModel::StoreColumn], room);
    }
    // With a viewport of 900 and 820 used, the growing column gains 80. With 950 used it gains
    // nothing and the table scrolls.
    widths[growing] += qMax(0, view->viewport()->width() - used);
    for (int column = ZynTraceModel::TraceNameColumn; column < columns->count(); ++column) {
        // Skipping columns that already fit lets repeated fits settle. A resize can bring in a
        // scroll bar, which resizes the viewport and schedules another fit, and that one then
        // finds nothing to change.
        if (!columns->isSectionHidden(column) && columns->sectionSize(column) != widths[column])
            columns->resizeSection(column, widths[column]);
    }
}

void ZynMeasurementViewer::ApplyApplicationMode()
{
    const ZynProject* project = activeProject();
    // Without settings the three check boxes stay as they are; the table columns are updated in
    // either case.
    if (const ZynProjectSettings* settings = project ? project->GetSettings() : nullptr) {
        const bool shown = settings->applicationMode < 2;
        ui->showPeakSpectrumMax->setVisible(shown);
        ui->showRMSSpectrumMax->setVisible(shown);
        ui->compensateGain->setVisible(shown);
    }
    UpdateTraceTableColumns();
}

// Inventory

void ZynMeasurementViewer::AddInventoryItem(const QString& name, int kind)
{
    // Microphones become choices in the table's cells, while processors go into the chooser above
    // the plots, where a name already listed is not added twice.
    if (kind == kMicrophoneKind)
        AddMicrophoneOption(name);
    else if (kind == kProcessorKind && exactItem(ui->comboBoxSelectProcessor, name) < 0)
        ui->comboBoxSelectProcessor->addItem(name);
}

void ZynMeasurementViewer::AddMicrophoneOption(const QString& name)
{
    traceModel.AddMicrophoneOption(name);
}

void ZynMeasurementViewer::RemoveInventoryItem(const QString& name, int kind)
{
    if (kind == kMicrophoneKind) {
        traceModel.RemoveMicrophoneOption(name);
    } else if (kind == kProcessorKind) {
        const int item = exactItem(ui->comboBoxSelectProcessor, name);
        if (item < 0)
            return;
        // The live trace is cleared while the processor is still the current entry, because
        // removeItem moves the selection to another one.
        if (item == ui->comboBoxSelectProcessor->currentIndex())
            ClearLiveTrace(-1);
        ui->comboBoxSelectProcessor->removeItem(item);
    }
}

// Takes only the chooser entry away; unlike RemoveInventoryItem, it does not clear the live trace.
void ZynMeasurementViewer::RemoveProcessor(const QString& name)
{
    const int item = exactItem(ui->comboBoxSelectProcessor, name);
    if (item >= 0)
        ui->comboBoxSelectProcessor->removeItem(item);
}

// Moves the microphone's delay out of the settings and keeps it under the current viewer data and
// the id, from where RestoreMicrophoneDelay can fetch it. With an empty id the delay is dropped.
// The option leaves the table even when there are no settings.
void ZynMeasurementViewer::RemoveMicrophone(const QString& name, const QString& id)
{
    if (ZynMeasurementViewerSettings* settings = viewerData ? viewerData->GetSettings() : nullptr) {
        ZynMicrophoneDelays delays = settings->GetMicrophoneDelays();
        if (delays.contains(name)) {
            const double delay = delays.take(name);
            if (!id.isEmpty())
                removedDelays[viewerData].insert(id, delay);
            // The edits above were made on a local map, so they count only once it is set here.
            settings->SetMicrophoneDelays(delays);
        }
    }
    traceModel.RemoveMicrophoneOption(name);
}

// Looks the delay up by id, so it can return under a new name: a delay of 12.5 removed with "Mic
// 1" can come back as that of "Mic 2".
void ZynMeasurementViewer::RestoreMicrophoneDelay(const QString& id, const QString& name)
{
    ZynMeasurementViewerSettings* settings = viewerData ? viewerData->GetSettings() : nullptr;
    auto kept = removedDelays.find(viewerData);
    if (!settings || kept == removedDelays.end() || !kept->contains(id))
        return;
    ZynMicrophoneDelays delays = settings->GetMicrophoneDelays();
    // take removes the kept delay, so a second call with the same id finds nothing and returns
    // early.
    delays.insert(name, kept->take(id));
    settings->SetMicrophoneDelays(delays);
}

// Plots and live data

void ZynMeasurementViewer::ClearFrequencyPlots()
{
    // Empties the plots but not the trace data, and leaves the headroom plot alone;
    // RedrawFrequencyPlots draws the four again.
    for (ZynPlot* plot : { ui->widgetResult, ui->widgetImpulse, ui->widgetPhase, ui->widgetRoomProcessor })
        plot->ClearTraces();
}

// Clears the data of live rows only. A row whose name has no trace in the settings is skipped, and
// the graphs are refreshed even without settings.
void ZynMeasurementViewer::ClearLiveTracesData()
{
    ZynMeasurementViewerSettings* settings = viewerData ? viewerData->GetSettings() : nullptr;
    if (settings) {
        for (const ZynConfiguredTrace& row : qAsConst(configuredTraces)) {
            if (!row.GetIsLive())
                continue;
            if (ZynMeasurementTrace* trace = settings->GetTrace(row.GetTraceName()))
                trace->ClearData();
        }
    }
    RefreshGraphs();
}

// One name per table row in row order, with empty and repeated names kept.
QVector<QString> ZynMeasurementViewer::GetConfiguredTraceNames() const
{
    QVector<QString> names;
    names.reserve(configuredTraces.size());
    for (const ZynConfiguredTrace& row : configuredTraces)
        names.append(row.GetTraceName());
    return names;
}

// The curve to draw is chosen by the text shown in each plot's title combo, so DisplayTraces
// depends on the wording of those entries.
void ZynMeasurementViewer::RedrawFrequencyPlots()
{
    DisplayTraces(ui->widgetResult, ui->comboBoxResult->currentText());
    DisplayTraces(ui->widgetImpulse, ui->comboBoxImpulse->currentText());
    DisplayTraces(ui->widgetPhase, ui->comboBoxPhase->currentText());
    DisplayTraces(ui->widgetRoomProcessor, ui->comboBoxRoomProcessor->currentText());
}

// Generator level

void ZynMeasurementViewer::SetGeneratorLevel(float level)
{
    ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
    if (!headroom)
        return;
    // The level goes to the stored settings and to the prediction manager alike, so that both hold
    // the value the delayed prediction is meant for.
    headroom->SetSignalLevel(double(level));
    predictionDataManager->SetGeneratorLevel(double(level));
    emit clearModelViewPressureMap();
    // A running timer is left alone. Changes at 0, 300 and 900 ms thus lead to one prediction at
    // about 1000 ms, which uses the last level.
    if (generatorLevelTimer)
        return;
    generatorLevelTimer = new QTimer(this);
    generatorLevelTimer->setSingleShot(true);
    connect(
        generatorLevelTimer, &QTimer::timeout, this, &ZynMeasurementViewer::predictOnGeneratorLevelChanged);
    generatorLevelTimer->start(kGeneratorLevelDelayMs);
}

void ZynMeasurementViewer::predictOnGeneratorLevelChanged()
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Generator Level Changed... Method "
                       "ZynMeasurementViewer::predictOnGeneratorLevelChanged Start"));
    emit autoPredictWhenTabFloating();
    emit predict();
    if (generatorLevelTimer) {
        // The timer is the sender: it goes once its signal has returned.
        generatorLevelTimer->deleteLater();
        // Only with the pointer back at null can the next level change start a new delay.
        generatorLevelTimer = nullptr;
    }
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynMeasurementViewer::predictOnGeneratorLevelChanged End"));
}

// Processor and channel combos

void ZynMeasurementViewer::SelectProcessor(const QString& name)
{
    ui->comboBoxSelectProcessor->setCurrentText(name);
    // Read back from the combo, not looked up by name, so it records what is really selected. In a
    // combo without an edit field, an unknown name leaves the previous entry current.
    lastProcessorIndex = ui->comboBoxSelectProcessor->currentIndex();
    ClearLiveTrace(-1);
}

void ZynMeasurementViewer::SetCurrentProcessorIndex()
{
    SetSelectedProcessorIndex(ui->comboBoxSelectProcessor->currentIndex());
}

void ZynMeasurementViewer::ClearProcessorList()
{
    traceModel.ResetMicrophoneOptions();
    // Blocks signals until the method returns, so emptying and refilling the list does not reach
    // OnIfftProcessorNameChange.
    const QSignalBlocker blocker(ui->comboBoxSelectProcessor);
    ui->comboBoxSelectProcessor->clear();
    ui->comboBoxSelectProcessor->addItem(QStringLiteral("Select Processor"));
}

void ZynMeasurementViewer::UpdateProcessorList()
{
    QComboBox* combo = ui->comboBoxSelectProcessor;
    // The selection is kept by position, not by name. Signals stay on here, so the rebuild can
    // reach the connected slot.
    const int current = combo->currentIndex();
    combo->clear();
    combo->addItem(QStringLiteral("Select Processor"));
    if (const ZynProject* project = activeProject())
        combo->addItems(project->GetSignalProcessorNames(true));
    combo->setCurrentIndex(current);
}

// An empty name resets the list to its placeholder. After that "A" is added and selected at index
// 1, "B" is added at index 2 without being selected, and a second "A" changes nothing.
void ZynMeasurementViewer::AddProcessorToList(const QString& name)
{
    QComboBox* combo = ui->comboBoxSelectProcessor;
    if (name.isEmpty()) {
        combo->clear();
        combo->addItem(QStringLiteral("Select Processor"));
    } else if (combo->count() <= 1) {
        combo->addItem(name);
        combo->setCurrentIndex(combo->count() - 1);
    } else if (exactItem(combo, name) < 0) {
        combo->addItem(name);
    }
}

QString ZynMeasurementViewer::GetSelectedProcessorName() const
{
    return ui->comboBoxSelectProcessor->currentText();
}

QString ZynMeasurementViewer::GetSelectedChannelName() const
{
    // This combo holds output channel names; GetSelectedOutputChannel looks its text up among the
    // processor's outputs.
    return ui->comboBox->currentText();
}

void ZynMeasurementViewer::SetChannelIndex(int index)
{
    ui->comboBox->setCurrentIndex(index);
}

// Asks the parser for the project's list on each call, and answers false when no project is
// active.
bool ZynMeasurementViewer::StoredTraceExists(const QString& name) const
{
    ZynProject* project = activeProject();
    return project && xmlParser->GetStoredTraceList(project).contains(name);
}

// Gives null when no project is active or the project has no processor of the selected name, so
// callers must test the result.
ZynOutputChannel* ZynMeasurementViewer::GetSelectedOutputChannel() const
{
    const ZynProject* project = activeProject();
    const ZynDeviceConfigurationSettings* processor
        = project ? project->GetSignalProcessor(ui->comboBoxSelectProcessor->currentText()) : nullptr;
    return processor ? processor->FindOutputByName(ui->comboBox->currentText()) : nullptr;
}

// Index 1 is the headroom page, as in UpdateTraceTableColumns.
int ZynMeasurementViewer::GetPageInFocus() const
{
    return ui->tabWidget->currentIndex();
}

bool ZynMeasurementViewer::IsPlotGroupVisible(int group) const
{
    const QWidget* cells[]
        = { ui->ResultWidgets, ui->roomNProcessorWidgets, ui->phaseWidgets, ui->impulseWidgets };
    // Groups count from 1 in the order of the array, and the range test comes first so that
    // another number gives false without touching it. isHidden reports only an explicit hide, so a
    // group still counts as visible while its tab is in the background.
    return group >= 1 && group <= 4 && !cells[group - 1]->isHidden();
}
