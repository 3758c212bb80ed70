/*
 * Fills and refills the processor and channel combos of an element row, and sets up the table and
 * placement fields around them. Channel names come from the active project through ChannelNames,
 * and FillChannels turns them into a list headed by a prompt entry. The two Follow functions read
 * the old choice first, refill the list, then select the renamed or kept entry, falling back to
 * the prompt. Signal blockers keep the refills from reaching the page's handlers as user choices.
 */
#include "dialogs/loudspeakers/insert/ZynElementRowCells.h"

#include "dialogs/loudspeakers/common/ZynColumnReferencePoints.h"

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include <iterator>

namespace ZynElementRowCells {

QString SelectProcessor()
{
    // The fallback selects this entry by its text, so the list given to FollowProcessorRenames
    // must contain exactly this string; a non-editable combo ignores an unknown text.
    return QStringLiteral("Select Processor");
}

QString SelectChannel()
{
    return QStringLiteral("Select Channel");
}

void PrepareTable(QTableWidget* table)
{
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(35);
    // Each call adds another row, so a table should be prepared once.
    table->insertRow(0);
}

QStringList ChannelNames(const QString& processor)
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    ZynDeviceConfigurationSettings* settings = project ? project->GetSignalProcessor(processor) : nullptr;
    // An unknown processor gives an empty list, which leaves FillChannels with the prompt alone.
    return settings ? settings->GetOutputChannelNames() : QStringList();
}

void FillChannels(QComboBox* channel, const QString& processor)
{
    const QSignalBlocker blocker(channel);
    channel->clear();
    channel->addItem(SelectChannel());
    channel->addItems(ChannelNames(processor));
    channel->setCurrentText(SelectChannel());
}

void FollowProcessorRenames(QComboBox* processor, QComboBox* channel, const QStringList& processors,
    const QHash<QString, QString>& renames)
{
    // Both texts are read before the refills, which discard them.
    const QString oldProcessor = processor->currentText();
    const QString oldChannel = channel->currentText();
    {
        const QSignalBlocker blocker(processor);
        processor->clear();
        processor->addItems(processors);
    }
    // A name missing from the map stands for itself: with A renamed to B, an old choice A looks
    // for B, while C still looks for C.
    const QString wanted = renames.value(oldProcessor, oldProcessor);
    const int index = processor->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
    {
        const QSignalBlocker blocker(processor);
        if (index < 0)
            processor->setCurrentText(SelectProcessor());
        else
            processor->setCurrentIndex(index);
    }
    // The refill changed the list under the old text: the channels follow
    // the processor now shown.
    FillChannels(channel, processor->currentText());
    // The blocker inside FillChannels has ended by now, so restoring the channel can emit a change
    // signal. In a non-editable combo a channel that is no longer offered leaves the prompt
    // selected.
    if (index >= 0)
        channel->setCurrentText(oldChannel);
}

void FollowChannelRenames(QComboBox* processor, QComboBox* channel,
    const QHash<QString, QHash<QString, QString>>& renames, bool keepOffered)
{
    const QString processorName = processor->currentText();
    const QString oldChannel = channel->currentText();
    FillChannels(channel, processorName);
    // FillChannels releases its own blocker on return, so a second one covers the selection below.
    const QSignalBlocker blocker(channel);
    const auto renamed = renames.constFind(processorName);
    // The rename is looked up before the old text. If channels 1 and 2 swap names, the old text 1
    // is still offered but now means the other channel; the map leads to 2.
    if (renamed != renames.constEnd() && renamed->contains(oldChannel))
        channel->setCurrentText(renamed->value(oldChannel));
    else if (keepOffered && channel->findText(oldChannel, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        channel->setCurrentText(oldChannel);
    else
        channel->setCurrentText(SelectChannel());
}

void PreparePlacementFields(ZynCustomComboBox* referencePoints, ZynDoubleSpinBox* x, ZynDoubleSpinBox* y,
    ZynDoubleSpinBox* z, ZynDoubleSpinBox* roll, ZynDoubleSpinBox* tilt, ZynDoubleSpinBox* toe)
{
    auto* delegate = new ZynComboBoxDelegate();
    delegate->setParent(referencePoints);
    referencePoints->setItemDelegate(delegate);
    {
        const QSignalBlocker blocker(referencePoints);
        AddColumnReferencePoints(referencePoints);
    }
    ZynDoubleSpinBox* const order[] = { x, y, z, roll, tilt, toe };
    for (ZynDoubleSpinBox* box : order)
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Links neighbours pair by pair, from x to y at i = 1 up to tilt to toe at i = 5.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace ZynElementRowCells
