// Element table of the flown panel.
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"

#include "dialogs/loudspeakers/settings/ZynArrayElementTable.h"
#include "ui_ZynFlownLSObjectSettings.h"

namespace {
using Table = ZynArrayElementTable;
} // namespace

// The list comes in by const reference, so filling the table does not write into it.
// UpdateArrayFromTable covers the other direction and takes no list, as its source is the panel.
void ZynFlownLSObjectSettings::FillElementTable(const std::vector<ZynLoudSpeakerElement>& elements)
{
    Table::Fill(*this, elements);
}

void ZynFlownLSObjectSettings::UpdateRowLocks()
{
    Table::UpdateRowLocks(*this);
}

void ZynFlownLSObjectSettings::SnapSplayAngles()
{
    Table::SnapSplayAngles(*this);
}

void ZynFlownLSObjectSettings::UpdateArrayFromTable()
{
    Table::WriteBack(*this);
}

void ZynFlownLSObjectSettings::setModels(const QModelIndex& index, const QVariant& value)
{
    Table::ModelChosen(*this, index, value);
}

void ZynFlownLSObjectSettings::on_insertElementFlownLSOS_clicked()
{
    Table::Insert(*this);
}

void ZynFlownLSObjectSettings::on_deleteElementFlownLSOS_clicked()
{
    Table::Delete(*this);
}

// Comes without an index, unlike the model, processor and channel slots, so the helper has to find
// the row through the panel. It also gets the class name as text.
void ZynFlownLSObjectSettings::setRotation()
{
    Table::SplayChosen(*this, QStringLiteral("ZynFlownLSObjectSettings"));
}

// The index arrives without a value, so the splay to assign has to be looked up by the helper.
void ZynFlownLSObjectSettings::onMultiAssignSplay(const QModelIndex& index)
{
    Table::MultiAssignSplay(*this, index);
}

void ZynFlownLSObjectSettings::populateOutputChannels(const QModelIndex& index, const QVariant& processor)
{
    Table::ProcessorChosen(*this, index, processor);
}

void ZynFlownLSObjectSettings::updateOutputChannel(const QModelIndex& index, const QVariant& value)
{
    Table::ChannelChosen(*this, index, value);
}

void ZynFlownLSObjectSettings::onMultiAssignProcessor(const QModelIndex& index)
{
    Table::MultiAssignProcessor(*this, index);
}

void ZynFlownLSObjectSettings::onIndividualCenterlineToggled(const QModelIndex& index, bool checked)
{
    Table::ElementCentreLine(*this, index, checked);
}

void ZynFlownLSObjectSettings::setModelForPreview()
{
    const ZynLoudSpeakerModel& model = GetElementModel();
    // Reads row 0 alone, through the edit role, which gives the stored value and not a display
    // text. An invalid index would yield a null QVariant and so an empty name.
    previewModelName = model.index(0, ZynLoudSpeakerModel::Model).data(Qt::EditRole).toString();
}

// Works on the array handed in by the caller, which need not be the one bound to the panel.
void ZynFlownLSObjectSettings::ApplyAutoSplayAngles(ZynSystemLoudSpeakerArray* array)
{
    Table::ApplyAutoSplay(*this, array);
}
