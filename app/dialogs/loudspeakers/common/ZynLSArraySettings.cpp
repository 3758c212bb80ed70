/*
 * Keeps the rows of the element table in line with the project's processors and outputs, and reads
 * them back as loudspeaker elements. Nearly everything goes through the element model; the view is
 * needed only to open or close editors and to hide the Forces column. A row's outputs depend on
 * its processor, so a change of processor options always ends in a refresh of the output options.
 * Cells whose text is no longer offered take the new name from a rename map or fall back to the
 * placeholder.
 */
#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynLinkForces.h"
#include "model/systems/ZynRiggingResults.h"
#include "panels/models/ZynElementTableHelpers.h"

#include <QTableView>

namespace {
using Column = ZynLoudSpeakerModel::Column;
using Flag = ZynSettingsModel::Flag;

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

const QString kCompressionTip = QStringLiteral(
    "Compression : This element front rigging links are under compression forces, resulting splay "
    "angle may be smaller than predicted.");
const QString kTensionTip
    = QStringLiteral("Tension : This element front rigging links are under tension forces.");
const QString kNeutralTip
    = QStringLiteral("Neutral : This element front links rigging have low forces applied.");

// The columns a locked row hides, and the editors it closes (all but ID).
constexpr Column kLockedColumns[] = { ZynLoudSpeakerModel::Id, ZynLoudSpeakerModel::Splay,
    ZynLoudSpeakerModel::CenterLine, ZynLoudSpeakerModel::Processor, ZynLoudSpeakerModel::Output };
} // namespace

const QString ZynLSArraySettings::kSelectProcessor = QStringLiteral("Select Processor");
// Stored as the cell's value while no output is chosen, so ReadElementsFromTable passes this text
// on as the element's output.
const QString ZynLSArraySettings::kSelectChannel = QStringLiteral("Select Channel");
const QString ZynLSArraySettings::kCompressionIcon = QStringLiteral(":/Images/ZynCompression.svg");
const QString ZynLSArraySettings::kTensionIcon = QStringLiteral(":/Images/ZynTension.svg");
const QString ZynLSArraySettings::kNeutralIcon = QStringLiteral(":/Images/ZynNeutral.svg");

ZynLSArraySettings::ZynLSArraySettings() = default;

ZynLSArraySettings::~ZynLSArraySettings() = default;

void ZynLSArraySettings::populateOutputChannels(const QModelIndex& index, const QVariant& processor)
{
    const QModelIndex output = m_elementModel.index(index.row(), ZynLoudSpeakerModel::Output);
    m_elementModel.setData(
        output, GetOutputChannelOptions(ActiveProject(), processor.toString()), ZynSettingsModel::Options);
    // The former output belonged to the previous processor, so the choice is reset even if the new
    // one has an output of the same name.
    m_elementModel.setData(output, kSelectChannel, Qt::EditRole);
}

void ZynLSArraySettings::UpdateOutputChannelOptions(const ChannelRenames& renames)
{
    const ZynProject* project = ActiveProject();
    if (!project)
        return;
    for (int row = 0; row < m_elementModel.rowCount(); ++row) {
        const QModelIndex output = m_elementModel.index(row, ZynLoudSpeakerModel::Output);
        const QString channel = m_elementModel.data(output, Qt::DisplayRole).toString();
        const QString processor
            = m_elementModel.data(m_elementModel.index(row, ZynLoudSpeakerModel::Processor), Qt::DisplayRole)
                  .toString();
        const QStringList options = GetOutputChannelOptions(project, processor);
        m_elementModel.setData(output, options, ZynSettingsModel::Options);
        // A text that is still offered stays, even when the renames hold an entry for it.
        if (options.contains(channel))
            continue;
        // The outer key is the processor name the row shows now, the inner key the old output
        // name. With an entry "P1" holding "Out 1" to "Left", a row on P1 showing "Out 1" changes
        // to "Left"; a vanished output without an entry becomes "Select Channel".
        const QHash<QString, QString> channelRenames = renames.value(processor);
        m_elementModel.setData(output, channelRenames.value(channel, kSelectChannel), Qt::EditRole);
    }
}

void ZynLSArraySettings::UpdateProcessorOptions(const ProcessorRenames& renames)
{
    const ZynProject* project = ActiveProject();
    if (!project)
        return;
    const QStringList options = QStringList { kSelectProcessor } + project->GetSignalProcessorNames(false);
    for (int row = 0; row < m_elementModel.rowCount(); ++row) {
        const QModelIndex cell = m_elementModel.index(row, ZynLoudSpeakerModel::Processor);
        const QString processor = m_elementModel.data(cell, Qt::DisplayRole).toString();
        m_elementModel.setData(cell, options, ZynSettingsModel::Options);
        // The processor was renamed or removed: a renamed one takes its new name, a removed one
        // the placeholder.
        if (!options.contains(processor))
            m_elementModel.setData(cell, renames.value(processor, kSelectProcessor), Qt::EditRole);
    }
    // Must follow the loop, because the output lists are looked up by the processor names it has
    // just written. No output renames are passed, so outputs missing from the new lists are reset.
    UpdateOutputChannelOptions({});
}

void ZynLSArraySettings::UpdateLinkForceIcons(const ZynRiggingResults& results)
{
    const ZynProject* project = ActiveProject();
    const int mode = project && project->GetSettings() ? project->GetSettings()->applicationMode : 2;
    const QList<double> forces = ComputeFrontLinkForces(results);
    // Without forces the icons of the previous run stay in place.
    if (!forces.isEmpty())
        ApplyLinkForceIcons(forces, mode);
}

void ZynLSArraySettings::ApplyLinkForceIcons(const QList<double>& forces, int mode)
{
    // Forces and rows are matched by position; with 4 forces and 6 rows, the last two rows keep
    // what they had.
    const int rows = std::min(int(forces.size()), m_elementModel.rowCount());
    for (int row = 0; row < rows; ++row) {
        const QString model
            = m_elementModel.data(m_elementModel.index(row, ZynLoudSpeakerModel::Model), Qt::DisplayRole)
                  .toString();
        const std::pair<double, double> thresholds = GetLinkForceThresholds(model);
        const int kind = ClassifyLinkForce(forces[row], thresholds.first, thresholds.second);
        const QModelIndex cell = m_elementModel.index(row, ZynLoudSpeakerModel::Forces);
        const QString icon = kind == 0 ? kTensionIcon : kind == 1 ? kCompressionIcon : kNeutralIcon;
        const QString tip = kind == 0 ? kTensionTip : kind == 1 ? kCompressionTip : kNeutralTip;
        m_elementModel.setData(cell, icon, Qt::EditRole);
        m_elementModel.setData(cell, tip, Qt::ToolTipRole);
        // The first row never shows an icon, nor does a row whose model fails the test for this
        // mode. Icon and tip are still stored and merely hidden.
        m_elementModel.SetFlag(cell, row == 0 || !IsRundelModel(model, mode), Flag::Hidden);
    }
}

// Replaces the contents of elements but adds to modelCounts, so the caller must pass an empty map
// to get the counts of this table alone.
void ZynLSArraySettings::ReadElementsFromTable(
    std::vector<ZynLoudSpeakerElement>& elements, QMap<QString, int>& modelCounts)
{
    const int rows = m_elementModel.rowCount();
    elements.assign(size_t(rows), ZynLoudSpeakerElement());
    auto value = [this](int row, Column column) {
        return m_elementModel.data(m_elementModel.index(row, column), Qt::EditRole);
    };
    for (int row = 0; row < rows; ++row) {
        // The stored speaker index, not the row, decides the position: rows with indices 2, 0, 1
        // fill elements 2, 0 and 1. An index that was never set reads as 0.
        const int slot
            = m_elementModel
                  .data(m_elementModel.index(row, ZynLoudSpeakerModel::Id), ZynSettingsModel::SpeakerIndex)
                  .toInt();
        if (slot < 0 || slot >= rows) {
            ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
                QStringLiteral("ZynLSArraySettings::ReadElementsFromTable: row %1 has the element index "
                               "%2 outside 0..%3 and is skipped")
                    .arg(row)
                    .arg(slot)
                    .arg(rows - 1));
            // The skipped row is not counted, and a position that no row claims keeps its default
            // element.
            continue;
        }
        const QString model = value(row, ZynLoudSpeakerModel::Model).toString();
        modelCounts[model] += 1;
        elements[size_t(slot)]
            = ZynLoudSpeakerElement(model, value(row, ZynLoudSpeakerModel::Splay).toDouble(),
                value(row, ZynLoudSpeakerModel::CenterLine).toBool(),
                value(row, ZynLoudSpeakerModel::Processor).toString(),
                value(row, ZynLoudSpeakerModel::Output).toString());
    }
}

void ZynLSArraySettings::SetElementRowLocked(int row, bool locked)
{
    if (row < 0 || row >= m_elementModel.rowCount())
        return;
    QTableView* table = GetElementTable();
    // The model editor is opened whether the row is being locked or unlocked, so the model can
    // still be chosen in a locked row.
    if (table)
        table->openPersistentEditor(m_elementModel.index(row, ZynLoudSpeakerModel::Model));
    for (Column column : kLockedColumns) {
        const QModelIndex cell = m_elementModel.index(row, column);
        // The flag is set even without a view; only the editors depend on one.
        m_elementModel.SetFlag(cell, locked, Flag::Hidden);
        if (!table || column == ZynLoudSpeakerModel::Id)
            continue;
        if (locked)
            table->closePersistentEditor(cell);
        else
            table->openPersistentEditor(cell);
    }
}

void ZynLSArraySettings::UpdateForcesColumnVisibility(int mode)
{
    bool shown = false;
    // One matching row is enough, so the loop stops there; a table without rows hides the column.
    for (int row = 0; row < m_elementModel.rowCount() && !shown; ++row) {
        shown = IsRundelModel(
            m_elementModel.data(m_elementModel.index(row, ZynLoudSpeakerModel::Model), Qt::DisplayRole)
                .toString(),
            mode);
    }
    if (QTableView* table = GetElementTable())
        table->setColumnHidden(ZynLoudSpeakerModel::Forces, !shown);
}
