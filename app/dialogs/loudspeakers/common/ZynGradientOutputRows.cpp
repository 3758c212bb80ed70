/*
 * Keeps the output lists of a gradient array's two rows from offering the same channel twice. Each
 * function finds the four combo boxes afresh through Combos, compares the processor types, and
 * then either trims the lists or gives back full ones. Index 0 is the placeholder throughout, so
 * "> 0" means a real choice.
 */
#include "dialogs/loudspeakers/common/ZynGradientOutputRows.h"

#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "model/project/ZynProject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTableWidget>

namespace ZynGradientOutputRows {

namespace {

const ZynDeviceConfigurationSettings* Processor(const ZynProject* project, const QString& name)
{
    return project ? project->GetSignalProcessor(name) : nullptr;
}

// Fills `combo` with `list` less the first entry equal to `leaveOut` (unless
// that is the list's first entry or `exclude` is false), then shows `text`.
void FillExcluding(
    QComboBox* combo, QStringList list, const QString& leaveOut, bool exclude, const QString& text)
{
    // Position 0 is the placeholder, which has to stay, so only a match after it is removed.
    const int at = list.indexOf(leaveOut);
    if (exclude && at > 0)
        list.removeAt(at);
    // Clearing and refilling would otherwise emit index changes, as if the user had made a new
    // choice.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(list);
    combo->setCurrentText(text);
}

// Removes `text` from `combo` when it stands past the placeholder and
// `remove` is set, then shows `shown` again.
void DropTaken(QComboBox* combo, const QString& text, bool remove, const QString& shown)
{
    const int at = combo->findText(text);
    if (at <= 0)
        return;
    const QSignalBlocker blocker(combo);
    if (remove)
        combo->removeItem(at);
    // Removing an item can shift the selection, so the wanted text is selected again.
    combo->setCurrentText(shown);
}

} // namespace

QStringList ChannelList(const ZynProject* project, const QString& processor)
{
    QStringList channels { ZynLSArraySettings::kSelectChannel };
    if (const ZynDeviceConfigurationSettings* settings = Processor(project, processor))
        channels += settings->GetOutputChannelNames();
    return channels;
}

QStringList ProcessorList(const ZynProject* project)
{
    QStringList processors { ZynLSArraySettings::kSelectProcessor };
    if (project)
        processors += project->GetSignalProcessorNames(false);
    return processors;
}

bool SameProcessorType(const ZynProject* project, const QString& first, const QString& second)
{
    const ZynDeviceConfigurationSettings* a = Processor(project, first);
    const ZynDeviceConfigurationSettings* b = Processor(project, second);
    // Types are compared, not names, so two different processors of one type still exclude each
    // other's outputs.
    return a && b && a->GetDeviceType() == b->GetDeviceType();
}

void RefillKeepingText(QComboBox* combo, const QStringList& items)
{
    if (!combo)
        return;
    // Read before clear(), which would lose it.
    const QString text = combo->currentText();
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentText(text);
}

Combos::Combos(QTableWidget* table)
{
    // The pointers are borrowed from the table and hold only as long as its cell widgets do.
    for (int row = 0; row < 2; ++row) {
        processor[row] = GetCellComboBox(table, row, ProcessorColumn);
        output[row] = GetCellComboBox(table, row, OutputColumn);
    }
}

int Combos::ProcessorIndex(int row) const
{
    // A missing combo box gives -1, so the "> 0" tests treat it like one that shows the
    // placeholder.
    return processor[row] ? processor[row]->currentIndex() : -1;
}

QString Combos::ProcessorText(int row) const
{
    return processor[row] ? processor[row]->currentText() : QString();
}

OutputChange SeparateAfterOutputChange(const ZynProject* project, QTableWidget* table, int row)
{
    const Combos c(table);
    if (!c.output[0] || !c.output[1])
        return OutputChange::Missing;
    const bool known = row == 0 || row == 1;
    const int i0 = c.ProcessorIndex(0);
    const int i1 = c.ProcessorIndex(1);
    const QString p0 = c.ProcessorText(0);
    const QString p1 = c.ProcessorText(1);

    if (i0 > 0 && i1 > 0 && !SameProcessorType(project, p0, p1)) {
        if (known) {
            const int other = 1 - row;
            // The other row may still lack an output taken out while the types matched; its own
            // full list brings that back.
            RefillKeepingText(c.output[other], ChannelList(project, other == 0 ? p0 : p1));
        }
        return OutputChange::TypesDiffer;
    }

    QString front;
    QString rear;
    if (known) {
        const QStringList frontList = c.processor[0] ? ChannelList(project, p0) : QStringList();
        const QStringList rearList = c.processor[1] ? ChannelList(project, p1) : QStringList();
        // Both texts are taken before any list is rebuilt, since they are needed to restore the
        // selections. Example with outputs A, B and C: rear shows B and front goes from A to C.
        // The rear list is rebuilt as placeholder, A, B, so A is on offer again, and the front
        // list is left without B.
        rear = c.output[1]->currentText();
        front = c.output[0]->currentText();
        const QString chosen = c.output[row]->currentText();
        if (row == 0 && !frontList.isEmpty())
            FillExcluding(c.output[1], rearList, chosen, i0 > 0, rear);
        else if (row == 1 && !rearList.isEmpty())
            FillExcluding(c.output[0], frontList, chosen, i1 > 0, front);
    }
    // Handles the row that changed itself: its list was not rebuilt above, so the other row's
    // output is removed from it here.
    DropTaken(c.output[0], rear, i1 > 0, front);
    DropTaken(c.output[1], front, i0 > 0, rear);
    return OutputChange::Separated;
}

void ExcludeAssignedChannels(const ZynProject* project, QTableWidget* table)
{
    const Combos c(table);
    if (!c.processor[0] || !c.processor[1] || !c.output[0] || !c.output[1])
        return;
    if (c.ProcessorIndex(0) <= 0 || c.ProcessorIndex(1) <= 0)
        return;
    const QString p0 = c.ProcessorText(0);
    const QString p1 = c.ProcessorText(1);
    if (!SameProcessorType(project, p0, p1)) {
        RefillKeepingText(c.output[0], ChannelList(project, p0));
        RefillKeepingText(c.output[1], ChannelList(project, p1));
        return;
    }
    // This branch only removes items, so both lists must have been filled completely beforehand;
    // an output dropped by an earlier call is not put back.
    for (int row = 0; row < 2; ++row) {
        QComboBox* own = c.output[row];
        QComboBox* other = c.output[1 - row];
        // The other row has no output chosen, so there is nothing to leave out.
        if (other->currentIndex() <= 0)
            continue;
        const QSignalBlocker blocker(own);
        const QString text = own->currentText();
        const int at = own->findText(other->currentText());
        if (at > 0)
            own->removeItem(at);
        own->setCurrentText(text);
    }
}

} // namespace ZynGradientOutputRows
