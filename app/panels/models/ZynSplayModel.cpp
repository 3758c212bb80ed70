/*
 * Builds the splay rows of a loudspeaker array and the angle choices behind them. SetArray writes
 * numbers, flags and choices element by element through SplayChoices, then ApplyReferenceSplays
 * corrects the choices around the reference element and writes the final values. The load
 * overloads narrow their input to loudspeaker systems, load the first one and compare the others
 * against its cells. Rows and elements are linked by GetElementRow, because ground stacks run in
 * reverse, so code here must not use an element index as a row.
 */
#include "panels/models/ZynSplayModel.h"

#include "common/ZynCommonTypes.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynProductFamilies.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynElementTableHelpers.h"

namespace {
const QString kTopBracket = QStringLiteral("FENK-K7");

// An array without an anchor counts as anchor point 0.
bool IsMidAnchored(const ZynSystemLoudSpeakerArray& array)
{
    const int point = array.GetAnchor() ? array.GetAnchor()->GetAnchorPoint() : 0;
    return point == ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER_ALT || point == ZYN_ANCHOR_REAR_OF_LOUDSPEAKER_ALT;
}

// N-point-source arrays would fall to the flown table here, but ApplyReferenceSplays gives them
// reference 0 and so never asks for it.
ZynSplayAngleTable TableOfKind(const ZynRigConstraints& constraints, int kind)
{
    switch (kind) {
    case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
        return constraints.GetPointSourceSplayAngles();
    case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
        return constraints.GetGroundStackSplayAngles();
    default:
        return constraints.GetFlownSplayAngles();
    }
}
} // namespace

ZynSplayModel::ZynSplayModel(QObject* parent)
    : ZynSettingsModel(2, parent)
{
    SetHeaderLabels({ QStringLiteral("ID"), QStringLiteral("Splay") });
}

ZynSplayModel::~ZynSplayModel() = default;

int ZynSplayModel::ReferenceIndex(const ZynSystemLoudSpeakerArray& array)
{
    // Every caller indexes elements with the result, so a value outside 0 to size - 1 must become
    // -1 here.
    const int reference = array.GetAnchor() ? array.GetAnchor()->GetReferenceIndex() : -1;
    return reference >= 0 && reference < int(array.GetElements().size()) ? reference : -1;
}

double ZynSplayModel::ShownSplay(const ZynSystemLoudSpeakerArray& array, double storedAngle)
{
    return array.GetInventoryType() == ZYN_INVENTORY_N_POINT_SOURCE_ARRAY ? Negated(storedAngle)
                                                                          : storedAngle;
}

// Needs a non-empty array and an index inside it, since the first element is read at once. An
// empty result means that the element offers no choice, and SetArray then gives it no editor.
QVariantList ZynSplayModel::SplayChoices(
    const ZynSystemLoudSpeakerArray& array, int index, const ZynRigConstraints& constraints, int& idCounter)
{
    const auto& elements = array.GetElements();
    const int kind = array.GetInventoryType();
    const bool midAnchored = IsMidAnchored(array);
    const bool topBracketFirst = elements.front().GetModel() == kTopBracket;

    // Leaves before the plate branch below, so an element at an even place never advances the
    // counter.
    if (kind == ZYN_INVENTORY_N_POINT_SOURCE_ARRAY && index % 2 == 0 && !topBracketFirst)
        return { 0.0 };

    ZynSplayAngleTable table;
    // The table is looked up by the model of another element, normally the neighbour before. For
    // index 0 this is -1, which the keyed test below must stop before it is used as a subscript.
    int key = index - 1;
    switch (kind) {
    case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
        table = constraints.GetPointSourceSplayAngles();
        if (index == 0 && midAnchored)
            key = 0;
        break;
    case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
        if (ZynProductFamilies::IsPlate(constraints.GetProductName())) {
            ++idCounter;
            table = constraints.GetFlownSplayAngles();
            // A plate looks itself up in its own table instead of its neighbour. With loudspeaker,
            // plate, loudspeaker the numbers run 1, blank, 3.
            key = index;
        } else if (topBracketFirst) {
            // The bracket's table replaces the element's own, but the key stays the neighbour
            // before. Without bracket or plate the table stays empty and no choices result.
            if (const ZynRigConstraints* bracket = ZynRigConstraintsRegistry::GetRigConstraints(kTopBracket))
                table = bracket->GetFlownSplayAngles();
        }
        break;
    case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
        table = constraints.GetGroundStackSplayAngles();
        break;
    default:
        table = constraints.GetFlownSplayAngles();
        break;
    }

    const bool keyed = index > 0 || (kind == ZYN_INVENTORY_POINT_SOURCE_ARRAY && midAnchored);
    if (table.isEmpty() || !keyed)
        return {};
    // Both point-source kinds turn the table's sign; ApplyReferenceSplays later turns it again
    // from the reference element on.
    const bool negate
        = kind == ZYN_INVENTORY_POINT_SOURCE_ARRAY || kind == ZYN_INVENTORY_N_POINT_SOURCE_ARRAY;
    const int reference = ReferenceIndex(array);
    // With reference 1, elements 1 and 2 each get half of every angle: an entry of 10 becomes -5.
    const bool halve = kind == ZYN_INVENTORY_POINT_SOURCE_ARRAY && midAnchored
        && (index == reference || index == reference + 1);
    QVariantList choices;
    for (const ZynSplayAngleEntry& entry : table.value(elements[size_t(key)].GetModel())) {
        double angle = negate ? Negated(entry.angle) : entry.angle;
        if (halve)
            angle /= 2.0;
        choices.append(angle);
    }
    return choices;
}

// Run this once after each fresh write of the choices: it negates what it finds in the cells, so a
// second run on the same choices would turn the signs back.
void ZynSplayModel::ApplyReferenceSplays(
    ZynSettingsModel& model, int column, const ZynSystemLoudSpeakerArray& array)
{
    const auto& elements = array.GetElements();
    const int n = int(elements.size());
    const int kind = array.GetInventoryType();
    if (n == 0)
        return;
    // N-point-source arrays always count from element 0, whatever their anchor says.
    const int reference = kind == ZYN_INVENTORY_N_POINT_SOURCE_ARRAY ? 0 : ReferenceIndex(array);
    // Without a reference the signs stay as written, and so do the values SetArray stored, which
    // need no negation for the kinds that get here.
    if (reference < 0)
        return;
    auto cellOf = [&](int i) { return model.index(GetElementRow(i, n, kind), column); };
    const bool midPointSource = kind == ZYN_INVENTORY_POINT_SOURCE_ARRAY && IsMidAnchored(array);

    if (!midPointSource)
        model.setData(cellOf(reference), QVariantList { 0.0 }, Options);

    // A reference above 0 lies inside the array, so there are at least two elements and
    // elements[1] exists. Element 0 has no neighbour before it and is therefore keyed by the one
    // after.
    if (reference != 0) {
        if (const ZynRigConstraints* first
            = ZynRigConstraintsRegistry::GetRigConstraints(elements[0].GetModel())) {
            const ZynSplayAngleTable table = TableOfKind(*first, kind);
            if (!table.isEmpty()) {
                QVariantList choices;
                for (const ZynSplayAngleEntry& entry : table.value(elements[1].GetModel()))
                    choices.append(
                        kind == ZYN_INVENTORY_POINT_SOURCE_ARRAY ? Negated(entry.angle) : entry.angle);
                model.setData(cellOf(0), choices, Options);
            }
        }
    }

    // Choices of 0, -2, -4 become 0, 2, 4. The mid-anchored reference keeps its halved choices and
    // its sign. An empty list becomes a single 0, but the flags are not touched.
    for (int j = reference; j < n; ++j) {
        if (j == reference && midPointSource)
            continue;
        QVariantList choices = model.data(cellOf(j), Options).toList();
        if (choices.isEmpty())
            choices.append(0.0);
        else
            for (QVariant& choice : choices)
                choice = Negated(choice.toDouble());
        model.setData(cellOf(j), choices, Options);
    }

    for (int i = 0; i < n; ++i)
        model.setData(cellOf(i), ShownSplay(array, elements[size_t(i)].GetSplayAngle()), Qt::EditRole);
}

// A cell blanked by one system no longer holds a number, so a later system that agrees with the
// first cannot fill it again. The comparison is exact, without tolerance.
void ZynSplayModel::MarkVariedUnlessEqual(ZynSettingsModel& model, const QModelIndex& index, double value)
{
    bool isNumber = false;
    const double shown = model.data(index, Qt::EditRole).toDouble(&isNumber);
    if (isNumber && shown == value)
        return;
    model.setData(index, QVariant(), Qt::EditRole);
    model.SetFlag(index, true, Flag::Varied);
}

void ZynSplayModel::SetArray(ZynSystemLoudSpeakerArray* array)
{
    if (!array) {
        setRowCount(0);
        return;
    }
    const auto& elements = array->GetElements();
    const int n = int(elements.size());
    const int kind = array->GetInventoryType();
    setRowCount(n);
    int idCounter = 1;
    for (int i = 0; i < n; ++i) {
        const ZynLoudSpeakerElement& element = elements[size_t(i)];
        const ZynRigConstraints* constraints
            = ZynRigConstraintsRegistry::GetRigConstraints(element.GetModel());
        const int row = GetElementRow(i, n, kind);
        const QModelIndex id = index(row, Id);
        const QModelIndex splay = index(row, Splay);

        SetFlag(id, false, Flag::Editable);
        // Neither a grid nor a product without constraints advances the counter, so a grid
        // followed by three loudspeakers shows blank, 1, 2, 3.
        if (!constraints || constraints->IsGrid())
            setData(id, QVariant(), Qt::EditRole);
        else
            setData(id, QString::number(idCounter++), Qt::EditRole);
        // Lets a row find its element again where the order is reversed.
        setData(id, i, SpeakerIndex);
        // Cells outlive a reload, so a mark from an earlier shared load must be cleared here.
        SetFlag(splay, false, Flag::Varied);

        if (!constraints)
            continue;
        // Plates are let through, as they offer angles of their own.
        if (constraints->IsGrid() && !ZynProductFamilies::IsPlate(constraints->GetProductName())) {
            setData(splay, constraints->GetProductName(), Qt::EditRole);
            SetFlag(splay, false, Flag::Editable | Flag::Hidden);
            continue;
        }
        const QVariantList choices = SplayChoices(*array, i, *constraints, idCounter);
        setData(splay, choices, Options);
        SetFlag(splay, !choices.isEmpty(), Flag::Hidden | Flag::Editable);
        setData(splay, element.GetSplayAngle(), Qt::EditRole);
    }
    // Has to come last, since it reads the choices written by the loop.
    ApplyReferenceSplays(*this, Splay, *array);
}

bool ZynSplayModel::LoadSystems(const QList<ZynSystemObject*>& systems)
{
    // Nothing to load counts as success and leaves the table unchanged.
    if (systems.isEmpty())
        return true;
    ZynSystemLoudSpeakerArray* first = systems.first()->GetLoudSpeakerArray();
    SetArray(first);
    const std::vector<ZynLoudSpeakerElement> reference = first->GetElements();
    for (int s = 1; s < systems.size(); ++s) {
        ZynSystemLoudSpeakerArray* array = systems[s]->GetLoudSpeakerArray();
        const auto& elements = array->GetElements();
        // The table is emptied even when earlier systems matched, so a partly compared table is
        // never shown.
        if (!IsSameElementLayout(reference, elements)) {
            setRowCount(0);
            return false;
        }
        const int n = int(elements.size());
        for (int i = 0; i < n; ++i) {
            const QModelIndex cell = index(GetElementRow(i, n, array->GetInventoryType()), Splay);
            // Compares in the shown sign, as the cells already hold it after SetArray.
            MarkVariedUnlessEqual(*this, cell, ShownSplay(*array, elements[size_t(i)].GetSplayAngle()));
        }
    }
    return true;
}

bool ZynSplayModel::LoadCommonElements(const QList<ZynObject*>& objects)
{
    return LoadSystems(LoudSpeakerSystemsOf(objects));
}

bool ZynSplayModel::LoadCommonElements(const QVector<ZynSystemObject*>& systems)
{
    QList<ZynObject*> objects;
    for (ZynSystemObject* system : systems)
        objects.append(system);
    return LoadCommonElements(objects);
}

// A null group is a success that leaves the table alone; otherwise the members take the same path
// as a list of objects.
bool ZynSplayModel::LoadCommonElements(ZynObjectAssembly* group)
{
    return group ? LoadCommonElements(group->GetMembers()) : true;
}

void ZynSplayModel::UpdateSplayValues(ZynSystemLoudSpeakerArray* array)
{
    if (!array)
        return;
    const auto& elements = array->GetElements();
    const int n = int(elements.size());
    // A different row count means that another array is loaded, and its rows must not be
    // overwritten. Choices and flags are left as they are, the Varied mark included.
    if (rowCount() != n)
        return;
    for (int i = 0; i < n; ++i) {
        setData(index(GetElementRow(i, n, array->GetInventoryType()), Splay),
            ShownSplay(*array, elements[size_t(i)].GetSplayAngle()), Qt::EditRole);
    }
}
