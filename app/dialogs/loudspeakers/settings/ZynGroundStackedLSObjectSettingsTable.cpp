// Element table of the ground-stacked panel.
#include "dialogs/loudspeakers/settings/ZynGroundStackedLSObjectSettings.h"

#include "dialogs/loudspeakers/settings/ZynArrayElementTable.h"
#include "ui_ZynGroundStackedLSObjectSettings.h"

namespace {
using Table = ZynArrayElementTable;
} // namespace

// The table slots hold no logic of their own: they pass the panel as the first argument, so the
// helper works on this panel and no state is kept here.
void ZynGroundStackedLSObjectSettings::FillElementTable(const std::vector<ZynLoudSpeakerElement>& elements)
{
    Table::Fill(*this, elements);
}

void ZynGroundStackedLSObjectSettings::UpdateRowLocks()
{
    Table::UpdateRowLocks(*this);
}

void ZynGroundStackedLSObjectSettings::SnapSplayAngles()
{
    Table::SnapSplayAngles(*this);
}

// Runs in the opposite direction to FillElementTable: that one takes elements and loads the table,
// this one takes no data because the table is the source.
void ZynGroundStackedLSObjectSettings::UpdateArrayFromTable()
{
    Table::WriteBack(*this);
}

void ZynGroundStackedLSObjectSettings::setModels(const QModelIndex& index, const QVariant& value)
{
    Table::ModelChosen(*this, index, value);
}

void ZynGroundStackedLSObjectSettings::on_insertElementGroundStackLS_clicked()
{
    Table::Insert(*this);
}

void ZynGroundStackedLSObjectSettings::on_deleteElementGroundStackLS_clicked()
{
    Table::Delete(*this);
}

// Has no index parameter, unlike the other cell slots, so the edited cell cannot be passed on. The
// class name goes along as a plain string and must be changed by hand if the class is renamed.
void ZynGroundStackedLSObjectSettings::setRotation()
{
    Table::SplayChosen(*this, QStringLiteral("ZynGroundStackedLSObjectSettings"));
}

void ZynGroundStackedLSObjectSettings::onMultiAssignSplay(const QModelIndex& index)
{
    Table::MultiAssignSplay(*this, index);
}

// The variant carries the processor picked in the row, while updateOutputChannel below carries the
// channel.
void ZynGroundStackedLSObjectSettings::populateOutputChannels(
    const QModelIndex& index, const QVariant& processor)
{
    Table::ProcessorChosen(*this, index, processor);
}

void ZynGroundStackedLSObjectSettings::updateOutputChannel(const QModelIndex& index, const QVariant& value)
{
    Table::ChannelChosen(*this, index, value);
}

void ZynGroundStackedLSObjectSettings::onMultiAssignProcessor(const QModelIndex& index)
{
    Table::MultiAssignProcessor(*this, index);
}

void ZynGroundStackedLSObjectSettings::onIndividualCenterlineToggled(const QModelIndex& index, bool checked)
{
    Table::ElementCentreLine(*this, index, checked);
}
