/*
 * Keeps one element table in step with several loudspeaker systems. An edit arrives either as an
 * element position or as the ID number a row shows; numbers are turned into a row first and the
 * row's SpeakerIndex then gives the position. ElementOf resolves that position separately in each
 * system, so systems of different lengths can be edited together and a short one is passed over.
 * The functions hold no state of their own: the data lives in the model and in the systems'
 * arrays. The splay and assignment writers update the systems first and the table cells
 * afterwards.
 */
#include "dialogs/loudspeakers/common/ZynSharedElementTable.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "dialogs/loudspeakers/common/ZynMultiProcessorDialog.h"
#include "main/ZynItemDelegates.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynElementTableHelpers.h"
#include "panels/models/ZynLoudSpeakerModel.h"
#include "widgets/ZynCheckList.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableView>

namespace ZynSharedElementTable {

namespace {

using Column = ZynLoudSpeakerModel::Column;

// Anchor points of a point-source array hung between two elements.
constexpr int kMidFrontAnchor = 15;
constexpr int kMidRearAnchor = 16;

bool TakesSectionPlane(int kind)
{
    return kind == ZynSystemObject::Flown || kind == ZynSystemObject::GroundStacked
        || kind == ZynSystemObject::Gradient;
}

// Clears the Varied flag along with the write, because the cell now stands for one value given to
// all the systems; otherwise it would still be marked as mixed.
void SetCell(ZynLoudSpeakerModel& model, int row, int column, const QVariant& value)
{
    const QModelIndex cell = model.index(row, column);
    model.setData(cell, value, Qt::EditRole);
    model.SetFlag(cell, false, ZynSettingsModel::Flag::Varied);
}

} // namespace

Editors SetUp(QTableView* table, ZynLoudSpeakerModel& model, QObject* owner)
{
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    // The model must be set before the header calls below, since the header has no sections to
    // size or hide until a model supplies the columns.
    table->setModel(&model);

    Editors editors;
    // A view does not take ownership of its column delegates, so the owner passed as their parent
    // is what deletes them; it must live as long as the table uses them.
    editors.model = new ComboDelegate(owner);
    editors.model->setMinimumWidth(165);
    table->setItemDelegateForColumn(Column::Model, editors.model);
    editors.splay = new ComboWithButtonDelegate(owner);
    editors.splay->setSuffix(QString(QChar(0x00B0)));
    editors.splay->setButtonVisible(false);
    table->setItemDelegateForColumn(Column::Splay, editors.splay);
    editors.processor = new ComboDelegate(owner);
    table->setItemDelegateForColumn(Column::Processor, editors.processor);
    editors.output = new ComboWithButtonDelegate(owner);
    editors.output->setButtonVisible(false);
    table->setItemDelegateForColumn(Column::Output, editors.output);

    table->setColumnHidden(Column::CenterLine, true);
    table->verticalHeader()->setDefaultSectionSize(35);
    QHeaderView* header = table->horizontalHeader();
    const std::pair<int, int> fixedColumns[] = { { Column::Id, 41 }, { Column::Splay, 88 } };
    for (const auto& [column, width] : fixedColumns) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, width);
    }
    // The stretched columns share the width that the fixed ones leave.
    for (int column : { Column::Model, Column::Processor, Column::Output })
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    header->setSectionHidden(Column::Forces, true);
    return editors;
}

// A row without a stored index reads as 0, which is also the first element's position, so callers
// rule out a row of -1 before asking.
int ElementOfRow(const ZynLoudSpeakerModel& model, int row)
{
    return model.data(model.index(row, Column::Id), ZynSettingsModel::SpeakerIndex).toInt();
}

int RowOfNumber(const ZynLoudSpeakerModel& model, int number)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        // The empty check matters because an empty text converts to 0 and would otherwise match a
        // search for number 0.
        const QVariant shown = model.data(model.index(row, Column::Id), Qt::DisplayRole);
        if (shown.isValid() && !shown.toString().isEmpty() && shown.toInt() == number)
            return row;
    }
    return -1;
}

int RowOfElement(const ZynLoudSpeakerModel& model, int element)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (ElementOfRow(model, row) == element)
            return row;
    }
    return -1;
}

// The pointer refers into the array's own element list: writing through it changes the system, and
// it must not be kept across a change in the number of elements. A null system, a missing array or
// a negative position gives null without a log entry; only a position past the end is logged.
ZynLoudSpeakerElement* ElementOf(ZynSystemObject* system, int element)
{
    ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
    if (!array || element < 0)
        return nullptr;
    if (element >= int(array->GetElements().size())) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
            QStringLiteral("%1 has no element %2; left unchanged").arg(system->GetName()).arg(element));
        return nullptr;
    }
    return &array->GetElements()[size_t(element)];
}

int MirroredPartner(const ZynSystemLoudSpeakerArray* array, int element)
{
    const ZynSystemLoudSpeakerAnchor* anchor = array ? array->GetAnchor() : nullptr;
    if (!anchor || array->GetInventoryType() != ZYN_INVENTORY_POINT_SOURCE_ARRAY)
        return -1;
    const int point = anchor->GetAnchorPoint();
    if (point != kMidFrontAnchor && point != kMidRearAnchor)
        return -1;
    // The reference index names the upper element of the joint. With reference 3, element 3 gives
    // 4, element 4 gives 3 and element 5 gives -1. The element count is not consulted here;
    // WithinTotalSplay checks the partner's range itself.
    const int reference = anchor->GetReferenceIndex();
    if (element == reference)
        return element + 1;
    if (element == reference + 1)
        return element - 1;
    return -1;
}

bool WithinTotalSplay(const ZynSystemLoudSpeakerArray& array, int element, int partner, double angle)
{
    // Works on a copy, so a rejected angle leaves the array untouched. Example: 5 degrees at
    // element 3 with partner 4 is tested with element 4 already at -5, as both change together.
    std::vector<ZynLoudSpeakerElement> after = array.GetElements();
    if (partner >= 0 && partner < int(after.size()))
        after[size_t(partner)].SetSplayAngle(-angle);
    return IsTotalSplayAngleValid(after, element, angle);
}

// An empty block counts as unique too. The result is true even when there is no message handler to
// show the warning.
bool WarnIfUniqueAngles(const QVector<int>& block)
{
    if (block.size() > 1)
        return false;
    if (ZynMessageHandler* messages = ZynMessageHandler::instance())
        messages->ShowMessage(ZYN_MESSAGE_WARNING,
            QCoreApplication::translate("ZynSharedElementTable",
                "This element has a unique set of available angles in this Loudspeaker System, generally "
                "because "
                "it is connected to a rigging element like a Multi-purpose Grid or a Transition Frame. "
                "Please "
                "start at the next element."),
            QCoreApplication::translate("ZynSharedElementTable", "Element with unique angles"), -1);
    return true;
}

bool FillCheckLists(
    ZynCheckList* centreLines, ZynCheckList* sectionPlanes, const QVector<ZynSystemObject*>& systems)
{
    // Both lists stay silent until the function returns, so clearing and refilling them is not
    // taken for the user ticking entries.
    const QSignalBlocker centreBlocker(centreLines);
    const QSignalBlocker planeBlocker(sectionPlanes);
    centreLines->clear();
    sectionPlanes->clear();
    centreLines->addItem(QStringLiteral("None"));
    sectionPlanes->addItem(QStringLiteral("None"));
    bool planes = false;
    for (ZynSystemObject* system : systems) {
        // The two lists need not line up. For a flown system, one of another kind and a gradient
        // system, the gradient entry comes third among the systems in the centre-line list but
        // second in the section-plane list. The systems must not be null here, although ElementOf
        // accepts null.
        if (TakesSectionPlane(system->GetSubType())) {
            planes = true;
            sectionPlanes->addCheckItem(
                system->GetName(), system->GetSectionPlane().isEmpty() ? Qt::Unchecked : Qt::Checked);
        }
        ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
        const bool centreLine = array && array->GetAnchor() && array->GetAnchor()->IsCenterLine();
        centreLines->addCheckItem(system->GetName(), centreLine ? Qt::Checked : Qt::Unchecked);
    }
    centreLines->addItem(QStringLiteral("All"));
    sectionPlanes->addItem(QStringLiteral("All"));
    return planes;
}

void WriteModel(const QVector<ZynSystemObject*>& systems, int element, const QString& model,
    const std::function<void(ZynSystemObject*)>& written)
{
    for (ZynSystemObject* system : systems) {
        ZynLoudSpeakerElement* current = ElementOf(system, element);
        if (!current)
            continue;
        // An element's model is fixed: a new record takes its place.
        *current = ZynLoudSpeakerElement(model, current->GetSplayAngle(), current->IsCenterLine(),
            current->GetProcessorName(), current->GetOutputChannelName());
        // Called after the replacement, so the callback already finds the new model in the system.
        // An empty callback is skipped.
        if (written)
            written(system);
    }
}

void WriteRouting(
    const QVector<ZynSystemObject*>& systems, int element, const QString& processor, const QString& channel)
{
    for (ZynSystemObject* system : systems) {
        if (ZynLoudSpeakerElement* current = ElementOf(system, element)) {
            current->SetProcessorName(processor);
            current->SetOutputChannelName(channel);
        }
    }
}

// Leaves the processor name as it is, unlike WriteRouting.
void WriteChannel(const QVector<ZynSystemObject*>& systems, int element, const QString& channel)
{
    for (ZynSystemObject* system : systems) {
        if (ZynLoudSpeakerElement* current = ElementOf(system, element))
            current->SetOutputChannelName(channel);
    }
}

// Writes the angle as given, without a total splay test or a mirrored partner; those are separate
// calls. The callback runs once per element written, so three numbers over two systems give up to
// six calls, not one per system.
void WriteSplayRun(ZynLoudSpeakerModel& model, const QVector<ZynSystemObject*>& systems,
    const std::vector<int>& numbers, double angle, const std::function<void(ZynSystemObject*)>& written)
{
    for (int number : numbers) {
        const int row = RowOfNumber(model, number);
        for (ZynSystemObject* system : systems) {
            ZynLoudSpeakerElement* current = row < 0 ? nullptr : ElementOf(system, ElementOfRow(model, row));
            if (!current)
                continue;
            current->SetSplayAngle(angle);
            if (written)
                written(system);
        }
    }
    // The cells follow in a second pass, so whatever reacts to a cell change finds all the systems
    // already updated. Numbers that no row shows are skipped in both passes.
    for (int number : numbers) {
        const int row = RowOfNumber(model, number);
        if (row >= 0)
            SetCell(model, row, Column::Splay, angle);
    }
}

void WriteAssignments(ZynLoudSpeakerModel& model, const QVector<ZynSystemObject*>& systems,
    const std::vector<ZynProcessorAssignment>& assignments)
{
    // The assignment's element is the ID number shown in the table, not a position, hence the
    // detour through the row. If a number occurs twice, the later assignment wins in the systems
    // and in the cells alike, because both passes run in the same order.
    for (const ZynProcessorAssignment& assignment : assignments) {
        const int row = RowOfNumber(model, assignment.element);
        if (row < 0)
            continue;
        WriteRouting(
            systems, ElementOfRow(model, row), assignment.processorName, assignment.outputChannelName);
    }
    for (const ZynProcessorAssignment& assignment : assignments) {
        const int row = RowOfNumber(model, assignment.element);
        if (row < 0)
            continue;
        SetCell(model, row, Column::Processor, assignment.processorName);
        SetCell(model, row, Column::Output, assignment.outputChannelName);
    }
}

} // namespace ZynSharedElementTable
