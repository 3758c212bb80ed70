// Stored traces and the trace table of the measurement viewer: storing a live
// trace under a new name, showing a live or stored trace in a row, the rows'
// visibility, colour, delay and offsets, adding and removing rows, the text
// export menu, and the renames and deletions of stored traces and
// microphones that reach the table from elsewhere.
#include "measurement/windows/ZynMeasurementViewer.h"
#include "measurement/windows/ZynMeasurementViewerSupport.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "io/project/ZynMeasurementViewerXMLParser.h"
#include "measurement/ZynTraceComputations.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynOutputChannel.h"
#include "ui_ZynMeasurementViewer.h"

#include <QCursor>
#include <QMenu>
#include <QRandomGenerator>

#include <memory>
#include <vector>

using ZynViewerSupport::ActiveProject;
using ZynViewerSupport::LogDebug;
using ZynViewerSupport::LogException;

namespace {

// The %1 takes the row number counted from one, see LiveTraceName.
const QString kLiveTracePrefix = QStringLiteral("Live Trace %1");
// The two selector texts are compared with the current text of the combo boxes, so they must match
// the placeholder entries there to the letter. If they differ, storing goes ahead with no
// processor or channel chosen.
const QString kSelectProcessor = QStringLiteral("Select Processor");
const QString kSelectChannel = QStringLiteral("Select Channel");
const QString kPredictFirst = QStringLiteral("Please Predict Before Storing Trace");
constexpr int kMinimumTraceRows = 5;

void Show(ZynMessageType type, const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(type, text, QString(), -1);
}

QString LiveTraceName(int row)
{
    // The name doubles as the key of the row's live record in the settings and the headroom
    // settings. Rows count from 0 and names from 1, so row 0 owns "Live Trace 1". Storing, showing
    // and exporting a live row rely on the same mapping.
    return kLiveTracePrefix.arg(row + 1);
}

QString RelativePeak(const ZynMeasurementTrace& trace)
{
    // Time of the impulse peak relative to the trace's result value, as text with two decimals: a
    // peak at 12.5 and a result of 10.25 give "2.25". The value is negative when the peak comes
    // before the result time.
    return QString::number(trace.GetPeakImpulse() - trace.GetResultValue(), 'f', 2);
}

// The table's own choices, which a stored trace may not take.
bool IsReservedName(const QString& name)
{
    // The comparison is exact, including case. onTraceSelected tells the placeholder, the live
    // choice and stored names apart by text alone, so a stored trace with one of these names could
    // never be selected.
    return name == ZynTraceModel::LiveTraceText || name == ZynTraceModel::SelectTraceText;
}

void MarkModified()
{
    if (ZynProject* project = ActiveProject())
        project->SetModified(true);
}

} // namespace

// Common steps ------------------------------------------------------------------

void ZynMeasurementViewer::StoreConfiguredTraces()
{
    // configuredTraces is the viewer's working copy, and the project data receives it as a whole.
    // Every change to a row's configuration has to be followed by this call, or the project data
    // keeps the previous state.
    if (viewerData)
        viewerData->SetConfiguredTraces(configuredTraces);
}

void ZynMeasurementViewer::RedrawPlots()
{
    RedrawFrequencyPlots();
    DisplayHeadroomSpectra();
    UpdateLoudspeakerGainTable();
}

QStringList ZynMeasurementViewer::StoredTraceNames() const
{
    // The names come from the project through the parser on each call, not from the records in
    // memory. A trace can therefore be listed here before its data has been loaded. Without an
    // active project the list is empty.
    ZynProject* project = ActiveProject();
    return project ? xmlParser->GetStoredTraceList(project).toList() : QStringList();
}

void ZynMeasurementViewer::ClearTraceRow(int row)
{
    // An empty name marks the row as free, which is what AddNewTrace searches for when it wants to
    // show a new trace. The trace records themselves stay in the settings; only the row lets go of
    // them. Callers redraw the plots themselves, so that several rows can be cleared with one
    // redraw.
    configuredTraces[row].SetTraceName(QString());
    StoreConfiguredTraces();
    traceModel.ClearRowValues(row, false);
    SetCell(row, ZynTraceModel::TraceNameColumn, ZynTraceModel::SelectTraceText);
    SetCell(row, ZynTraceModel::MicrophoneColumn, QString());
    SetCell(row, ZynTraceModel::ResultTimeColumn, QString());
    traceModel.SetRowEditable(row, false);
}

// Storing -------------------------------------------------------------------------

void ZynMeasurementViewer::onStoreTraceClicked(const QModelIndex& index)
{
    LogDebug(QStringLiteral("On Store Trace Button Clicked... Method "
                            "ZynMeasurementViewer::on_storeTraceButton_clicked Start"));
    // Message boxes and the rename popup come up before the cell is used again. A persistent index
    // follows its row through insertions and becomes invalid if the row is removed, where a plain
    // index would go stale.
    const QPersistentModelIndex cell(index);
    if (ZynMeasurementViewerSettings* settings = Settings()) {
        // value() returns a default configuration for a row without an entry, whereas operator[]
        // would insert one.
        const QString source = configuredTraces.value(index.row()).GetTraceName();
        const ZynMeasurementTrace* trace = settings->GetTrace(source);
        if (!trace) {
            Show(ZYN_MESSAGE_WARNING, kPredictFirst);
        } else if (trace->GetMicName() == ZynTraceModel::SelectMicrophoneText) {
            // The checks run from the trace itself to the selectors, and the first one that fails
            // gives the only message. The rename popup appears only when all of them pass.
            Show(ZYN_MESSAGE_ERROR,
                QStringLiteral("Select appropriate microphone before saving the current trace"));
        } else if (trace->GetResultFrequencyResponse().isEmpty()) {
            Show(ZYN_MESSAGE_WARNING, kPredictFirst);
        } else if (ui->comboBoxSelectProcessor->currentText() == kSelectProcessor) {
            Show(ZYN_MESSAGE_WARNING,
                QStringLiteral("Select appropriate processor before saving the current trace"));
        } else if (ui->comboBox->currentText() == kSelectChannel) {
            Show(ZYN_MESSAGE_WARNING,
                QStringLiteral("Select appropriate channel before saving the current trace"));
        } else {
            const QStringList taken = StoredTraceNames();
            // The count gives the first proposal, and the loop looks for a free number from 2
            // upwards if that name is taken. With a count of 3 and "Stored Trace 3" present, it
            // tries "Stored Trace 2" next, and takes it if no trace has that name. The list is
            // finite, so the loop ends.
            QString proposal = QStringLiteral("Stored Trace %1").arg(settings->CountStoredTraces());
            for (int n = 2; taken.contains(proposal); ++n)
                proposal = QStringLiteral("Stored Trace %1").arg(n);
            // The source name goes along as the context; AddNewTrace uses its context to find the
            // record to copy.
            renamePopup->ShowPopup(ZYN_RENAME_TRACE, proposal, source, this);
            LogDebug(QStringLiteral("Method ZynMeasurementViewer::on_storeTraceButton_clicked End"));
        }
    }
    // The cell is set back to false on every path, refusals included, so the button can be pressed
    // again.
    if (cell.isValid())
        traceModel.setData(cell, false, Qt::EditRole);
}

void ZynMeasurementViewer::OnAddNewTrace(
    const QString& name, ZYN_CUSTOM_RENAME_POP_UP kind, const QString& context)
{
    try {
        LogDebug(QStringLiteral("On Add New Trace... Method ZynMeasurementViewer::OnAddNewTrace Start"));
        // Popup results of another kind and names made of blanks only are ignored. The name is
        // trimmed before the duplicate check, so "Hall " and "Hall" count as the same trace.
        if (kind == ZYN_RENAME_TRACE && !name.trimmed().isEmpty())
            AddNewTrace(name.trimmed(), context);
        LogDebug(QStringLiteral("Method ZynMeasurementViewer::OnAddNewTrace End"));
    } catch (...) {
        LogException("OnAddNewTrace");
    }
}

void ZynMeasurementViewer::AddNewTrace(const QString& name, const QString& context)
{
    try {
        LogDebug(QStringLiteral("Adding Trace... Method ZynMeasurementViewer::AddNewTrace Start"));
        ZynMeasurementViewerSettings* settings = Settings();
        ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
        if (settings && headroom) {
            // Names are checked against the project's list rather than the records in memory,
            // because a stored trace may not have been loaded yet.
            if (IsReservedName(name)) {
                Show(ZYN_MESSAGE_WARNING, QStringLiteral("'%1' name is reserved").arg(name));
            } else if (StoredTraceNames().contains(name)) {
                Show(ZYN_MESSAGE_WARNING, QStringLiteral("'%1' name already exists").arg(name));
            } else {
                // A trace consists of two records under one name, the measurement and its headroom
                // spectra. Both must exist, since a stored trace with only one of them could not
                // be shown completely.
                const ZynMeasurementTrace* source = settings->GetTrace(context);
                const ZynHeadroomTrace* sourceSpectra = headroom->GetTrace(context);
                if (!source || !sourceSpectra) {
                    Show(ZYN_MESSAGE_WARNING, kPredictFirst);
                    return;
                }
                // All changes are made to clones, so the source row keeps its own name and delay.
                // ApplyResultDelay runs on the copy before it is written, and the file thus
                // receives the delayed data.
                std::unique_ptr<ZynMeasurementTrace> copy(source->Clone());
                copy->SetTraceName(name);
                copy->ApplyResultDelay();
                std::unique_ptr<ZynHeadroomTrace> spectra(sourceSpectra->Clone());
                spectra->SetTraceName(name);
                // A record left under the name (not in the file) keeps its place;
                // the file gets the new copy.
                ZynMeasurementTrace* written = copy.get();
                // The raw pointers are taken before ownership is settled and stay usable either
                // way: if AddTrace returns true the settings own the record, otherwise the
                // unique_ptr holds it to the end of this block. Releasing without that check would
                // leak a refused record.
                ZynHeadroomTrace* writtenSpectra = spectra.get();
                const bool tookTrace = settings->AddTrace(name, written);
                if (tookTrace)
                    copy.release();
                const bool tookSpectra = headroom->AddTrace(name, writtenSpectra);
                if (tookSpectra)
                    spectra.release();
                if (ZynProject* project = ActiveProject()) {
                    // When writing fails, only records that this call added are taken out again.
                    // One that was already there under the name is left alone. The popup stays
                    // open and the name is not offered in the table.
                    if (!xmlParser->AddTrace(project, written, writtenSpectra)) {
                        if (tookTrace)
                            settings->RemoveTrace(name);
                        if (tookSpectra)
                            headroom->RemoveTrace(name);
                        Show(
                            ZYN_MESSAGE_ERROR, QStringLiteral("The stored-trace file could not be written."));
                        return;
                    }
                }
                // From here on the trace is stored, so its name may appear among the choices. The
                // popup is closed only on this path; after a refused name it stays open for
                // another try.
                traceModel.AddTraceName(name);
                renamePopup->close();
                // Takes the first row met without a trace name. If every row is in use, the trace
                // is stored all the same and can be chosen from the table later.
                int freeRow = -1;
                for (auto row = configuredTraces.cbegin(); freeRow < 0 && row != configuredTraces.cend();
                     ++row) {
                    if (row->GetTraceName().isEmpty())
                        freeRow = row.key();
                }
                if (freeRow >= 0)
                    FetchAndDisplayStoredTrace(freeRow, name, false);
            }
            MarkModified();
        }
        LogDebug(QStringLiteral("Method ZynMeasurementViewer::AddNewTrace End"));
    } catch (...) {
        LogException("AddNewTrace");
    }
}

// Showing a trace in a row ------------------------------------------------------------

void ZynMeasurementViewer::FetchAndDisplayStoredTrace(int row, const QString& name, bool display)
{
    // With display true the row shows its live trace, otherwise a stored one. The flag decides the
    // name cell, the form of the channel cell, whether the curves are recomputed and whether the
    // row can be edited.
    try {
        ZynMeasurementViewerSettings* settings = Settings();
        ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
        bool loaded = settings && headroom;
        // Either record missing from memory leads to a load from the project. If that fails, the
        // row keeps its former configuration and cells, and only the redraw below still takes
        // place.
        if (loaded && (!settings->HasTrace(name) || !headroom->HasTrace(name))) {
            ZynProject* project = ActiveProject();
            loaded = project && xmlParser->GetStoredTrace(project, name);
        }
        if (loaded) {
            ZynConfiguredTrace& configured = configuredTraces[row];
            configured.SetTraceName(name);
            configured.SetIsLive(display);
            StoreConfiguredTraces();
            // The records are looked up again after loading and checked once more, because a
            // successful load is no reason to rely on both being there.
            if (ZynMeasurementTrace* trace = settings->GetTrace(name)) {
                // A stored trace may have been saved under a different smoothing, so its curves
                // are recomputed with the current setting before its values are shown.
                if (!display)
                    RecomputeStoredTraceCurves(settings->GetSmoothing(), trace);
                SetCell(row, ZynTraceModel::TraceNameColumn, display ? ZynTraceModel::LiveTraceText : name);
                // A stored trace names its processor as well, for example "Main-Left", because it
                // need not belong to the processor now selected. A live row shows the channel
                // alone.
                SetCell(row, ZynTraceModel::OutputChannelColumn,
                    display ? trace->GetChanName()
                            : trace->GetProcName() + QLatin1Char('-') + trace->GetChanName());
                SetCell(row, ZynTraceModel::MicrophoneColumn, trace->GetMicName());
                SetCell(row, ZynTraceModel::ResultTimeColumn, trace->GetResultValue());
                SetCell(row, ZynTraceModel::RelativePeakColumn, RelativePeak(*trace));
            }
            if (const ZynHeadroomTrace* spectra = headroom->GetTrace(name))
                FillHeadroomColumns(row, spectra);
            traceModel.SetRowEditable(row, display);
        }
        RedrawPlots();
    } catch (...) {
        LogException("FetchAndDisplayStoredTrace");
    }
}

void ZynMeasurementViewer::onTraceSelected(const QModelIndex& index, const QVariant& value)
{
    // The chosen text decides the path: the placeholder frees the row, the live choice creates the
    // live records if needed and then shows them, and any other text is taken as a stored trace's
    // name.
    const int row = index.row();
    const QString text = value.toString();
    if (text == ZynTraceModel::SelectTraceText) {
        ClearTraceRow(row);
        RedrawPlots();
    } else if (text == ZynTraceModel::LiveTraceText) {
        // This has to come first. Without the live records, the fetch would look for the live name
        // among the project's stored traces.
        EnsureLiveTrace(row);
        FetchAndDisplayStoredTrace(row, LiveTraceName(row), true);
    } else {
        FetchAndDisplayStoredTrace(row, text, false);
    }
}

void ZynMeasurementViewer::EnsureLiveTrace(int row)
{
    ZynMeasurementViewerSettings* settings = Settings();
    ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
    if (!settings || !headroom)
        return;
    const QString name = LiveTraceName(row);
    // The two records are checked separately, so a missing one is added without replacing the
    // other. An existing live trace keeps its data when the row returns to it.
    if (!settings->HasTrace(name)) {
        auto trace = std::make_unique<ZynMeasurementTrace>();
        trace->SetTraceName(name);
        // Without a selected output channel the trace is still created, just without processor
        // curves.
        if (const ZynOutputChannel* output = GetSelectedOutputChannel())
            FillTraceProcessorCurves(*output, trace.get());
        if (settings->AddTrace(name, trace.get()))
            trace.release();
    }
    if (!headroom->HasTrace(name)) {
        auto spectra = std::make_unique<ZynHeadroomTrace>();
        spectra->SetTraceName(name);
        if (headroom->AddTrace(name, spectra.get()))
            spectra.release();
    }
}

// Row settings ---------------------------------------------------------------------------

void ZynMeasurementViewer::onTraceVisibleChanged(const QModelIndex& index, bool visible)
{
    const int row = index.row();
    if (index.column() == ZynTraceModel::FrequencyViewColumn) {
        configuredTraces[row].SetFrequencyVisible(visible);
        RedrawFrequencyPlots();
    } else if (index.column() == ZynTraceModel::HeadroomViewColumn) {
        // One row at most shows in the headroom plot.
        if (visible) {
            for (auto other = configuredTraces.begin(); other != configuredTraces.end(); ++other) {
                if (other.key() != row && other->GetHeadRoomVisible()) {
                    // Both the configuration and the cell have to change, or the table would still
                    // show the other row as visible. Hiding a row needs no such pass, as it cannot
                    // create a second visible one.
                    other->SetHeadRoomVisible(false);
                    SetCell(other.key(), ZynTraceModel::HeadroomViewColumn, false);
                }
            }
        }
        configuredTraces[row].SetHeadRoomVisible(visible);
        DisplayHeadroomSpectra();
        UpdateLoudspeakerGainTable();
    } else {
        // Other columns carry no visibility, so nothing is stored for them.
        return;
    }
    StoreConfiguredTraces();
}

void ZynMeasurementViewer::onTraceColorChanged(const QModelIndex& index, const QColor& colour)
{
    ZynConfiguredTrace& configured = configuredTraces[index.row()];
    configured.SetTraceColor(colour);
    StoreConfiguredTraces();
    if (configured.GetFrequencyVisible())
        RedrawPlots();
}

void ZynMeasurementViewer::onDelayValueChanged(const QModelIndex& index, double delay)
{
    const int row = index.row();
    ZynMeasurementViewerSettings* settings = Settings();
    const ZynOutputChannel* output = GetSelectedOutputChannel();
    ZynMeasurementTrace* trace
        = settings ? settings->GetTrace(configuredTraces.value(row).GetTraceName()) : nullptr;
    // The delay is applied to the trace record itself, not to the row's configuration. Relative
    // peak depends on the result value and has to be refreshed afterwards.
    if (output && trace) {
        ApplyTraceDelay(*output, trace, delay, settings->GetSmoothing());
        SetCell(row, ZynTraceModel::RelativePeakColumn, RelativePeak(*trace));
        // The microphone keeps its delay for the next time a row chooses it.
        const QString microphone = trace->GetMicName();
        // Only live rows update the microphone's delay. Adjusting a stored trace must not change
        // what later live measurements start from, and the placeholder text is no microphone to
        // keep a delay for.
        if (configuredTraces.value(row).GetIsLive() && !microphone.isEmpty()
            && microphone != ZynTraceModel::SelectMicrophoneText) {
            ZynMicrophoneDelays delays = settings->GetMicrophoneDelays();
            delays.insert(microphone, trace->GetResultValue());
            settings->SetMicrophoneDelays(delays);
        }
    }
    RedrawDelayDependentPlots();
}

void ZynMeasurementViewer::onOffsetValueChanged(const QModelIndex& index, int offset)
{
    const int row = index.row();
    ZynConfiguredTrace& configured = configuredTraces[row];
    // The result offset is the room offset plus the processor offset, as computed.
    switch (index.column()) {
    case ZynTraceModel::ProcessorOffsetColumn:
        // With a room offset of 3, a processor offset of 5 gives a result of 8. Only the derived
        // cell is written back; the edited one already holds its value.
        configured.SetProcessorOffset(offset);
        configured.SetResultOffset(offset + configured.GetRoomOffset());
        SetCell(row, ZynTraceModel::ResultOffsetColumn, configured.GetResultOffset());
        break;
    case ZynTraceModel::RoomOffsetColumn:
        configured.SetRoomOffset(offset);
        configured.SetResultOffset(offset + configured.GetProcessorOffset());
        SetCell(row, ZynTraceModel::ResultOffsetColumn, configured.GetResultOffset());
        break;
    case ZynTraceModel::ResultOffsetColumn:
        configured.SetResultOffset(offset);
        // An edited result is absorbed by the room offset while the processor offset stays fixed.
        // With a processor offset of 5, a result of 10 sets the room offset to 5, and a result of
        // 2 sets it to -3.
        configured.SetRoomOffset(offset - configured.GetProcessorOffset());
        SetCell(row, ZynTraceModel::RoomOffsetColumn, configured.GetRoomOffset());
        break;
    default:
        return;
    }
    StoreConfiguredTraces();
    RestorePlotAxisSettings();
    RedrawPlots();
}

// Rows -----------------------------------------------------------------------------------

void ZynMeasurementViewer::addTraceRow()
{
    // Rows are appended at the end only, so the row count is also the key of the new
    // configuration.
    const int row = traceModel.rowCount();
    // The project keeps no more rows than it reads back.
    if (row >= ZynMeasurementViewerData::MaxConfiguredTraces)
        return;
    traceModel.insertRow(row);
    QRandomGenerator* random = QRandomGenerator::global();
    // bounded(235) yields 0 to 234, so each channel lies between 20 and 254 and no trace starts
    // out in pure black or pure white.
    const auto channel = [random]() { return 20 + int(random->bounded(235)); };
    const int red = channel();
    const int green = channel();
    const int blue = channel();
    ZynConfiguredTrace configured;
    configured.SetTraceColor(QColor(red, green, blue));
    configuredTraces[row] = configured;
    SetCell(row, ZynTraceModel::ColourColumn, configured.GetTraceColor());
    StoreConfiguredTraces();
    ui->tableViewStoreTrace->updatePersistentEditors();
}

void ZynMeasurementViewer::removeTraceRow()
{
    // Only the last row can go, which keeps the remaining keys in configuredTraces equal to their
    // table rows. The first five rows always stay.
    const int count = traceModel.rowCount();
    if (count <= kMinimumTraceRows)
        return;
    traceModel.RemoveRow(count - 1);
    configuredTraces.remove(count - 1);
    StoreConfiguredTraces();
    RedrawPlots();
}

void ZynMeasurementViewer::onTraceRightClicked(const QModelIndex& index)
{
    const int row = index.row();
    QString name = traceModel.data(traceModel.index(row, ZynTraceModel::TraceNameColumn)).toString();
    if (name.isEmpty() || name == ZynTraceModel::SelectTraceText)
        return;
    if (name == ZynTraceModel::LiveTraceText) {
        // The cell of a live row holds only the general live text, so the export needs the row's
        // own record name. Without a chosen microphone there is no measurement to export.
        const QString microphone
            = traceModel.data(traceModel.index(row, ZynTraceModel::MicrophoneColumn)).toString();
        if (microphone.isEmpty() || microphone == ZynTraceModel::SelectMicrophoneText)
            return;
        name = LiveTraceName(row);
    }
    auto* menu = new QMenu(this);
    // popup() returns at once and the menu outlives this call, so it deletes itself on closing.
    // The lambda copies the name for the same reason.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* exportAction = menu->addAction(QStringLiteral("Export Trace to ASCII"));
    connect(exportAction, &QAction::triggered, this, [this, name]() { emit exportTrace(name); });
    menu->popup(QCursor::pos());
}

void ZynMeasurementViewer::UpdateStoredTraceList()
{
    // Without an active project the name list would be empty, so the table keeps its present
    // choices instead of losing them.
    if (ActiveProject())
        traceModel.SetStoredTraceNames(StoredTraceNames());
}

// Renames and deletions from elsewhere ---------------------------------------------------

void ZynMeasurementViewer::RenameMicrophone(const QString& newName, const QString& oldName)
{
    if (ZynMeasurementViewerSettings* settings = Settings()) {
        ZynMicrophoneDelays delays = settings->GetMicrophoneDelays();
        if (!delays.isEmpty()) {
            const double delay = delays.take(oldName);
            delays.insert(newName, delay);
            settings->SetMicrophoneDelays(delays);
        }
    }
    traceModel.RenameMicrophone(oldName, newName);
}

void ZynMeasurementViewer::RenameStoredTraces(const QMap<QString, QString>& names)
{
    // Maps old names to new ones. The table's choices, both kinds of records and the rows'
    // configurations must all follow, since they are tied together by name alone.
    traceModel.RenameStoredTraces(names);
    ZynMeasurementViewerSettings* settings = Settings();
    ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
    if (settings && headroom) {
        // Copies first, so that a swap moves each trace's data to the other name.
        struct Moved
        {
            QString name;
            std::unique_ptr<ZynMeasurementTrace> trace;
            std::unique_ptr<ZynHeadroomTrace> spectra;
        };
        std::vector<Moved> moved;
        // For a swap of A and B, the clones are {B, data of A} and {A, data of B}. Renaming in
        // place would overwrite one trace before it had been read. A trace not yet loaded leaves
        // its entry empty and is fetched under its new name when a row needs it.
        for (auto rename = names.cbegin(); rename != names.cend(); ++rename) {
            Moved entry { rename.value(), nullptr, nullptr };
            if (const ZynMeasurementTrace* trace = settings->GetTrace(rename.key()))
                entry.trace.reset(trace->Clone());
            if (const ZynHeadroomTrace* spectra = headroom->GetTrace(rename.key()))
                entry.spectra.reset(spectra->Clone());
            moved.push_back(std::move(entry));
        }
        // Records under the new names belong to no stored trace any more.
        for (auto rename = names.cbegin(); rename != names.cend(); ++rename) {
            for (const QString& name : { rename.key(), rename.value() }) {
                settings->RemoveTrace(name);
                headroom->RemoveTrace(name);
            }
        }
        for (Moved& entry : moved) {
            if (entry.trace) {
                entry.trace->SetTraceName(entry.name);
                // Ownership passes only if the record is accepted; a refused clone is freed
                // together with the vector.
                if (settings->AddTrace(entry.name, entry.trace.get()))
                    entry.trace.release();
            }
            if (entry.spectra) {
                entry.spectra->SetTraceName(entry.name);
                if (headroom->AddTrace(entry.name, entry.spectra.get()))
                    entry.spectra.release();
            }
        }
    }
    for (ZynConfiguredTrace& configured : configuredTraces) {
        // Each row is looked up once by its old name, so in a swap a row changed from A to B is
        // not turned back to A.
        const auto renamed = names.constFind(configured.GetTraceName());
        if (renamed != names.constEnd())
            configured.SetTraceName(renamed.value());
    }
    StoreConfiguredTraces();
}

void ZynMeasurementViewer::DeleteTraces(const QStringList& names)
{
    ZynMeasurementViewerSettings* settings = Settings();
    ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
    // Rows are collected first and cleared after the loop, because ClearTraceRow modifies
    // configuredTraces while the loop is iterating over it.
    QList<int> shown;
    for (const QString& name : names) {
        traceModel.RemoveStoredTraceOption(name);
        if (settings)
            settings->RemoveTrace(name);
        if (headroom)
            headroom->RemoveTrace(name);
        for (auto row = configuredTraces.cbegin(); row != configuredTraces.cend(); ++row) {
            // A live row is left alone even if its record name equals a deleted one, since it does
            // not show a stored trace.
            if (!row->GetIsLive() && row->GetTraceName() == name)
                shown << row.key();
        }
    }
    for (const int row : qAsConst(shown))
        ClearTraceRow(row);
    StoreConfiguredTraces();
    // The plots change only if a deleted trace was in a row, and one redraw covers all the cleared
    // rows.
    if (!shown.isEmpty())
        RedrawPlots();
}
