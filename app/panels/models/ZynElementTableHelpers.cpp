/*
 * Answers what the element tables ask about arrays: which products to offer, which row shows an
 * element, whether a splay sum fits and whether two arrays match. The functions keep no state of
 * their own and work on what the caller passes in. Product lists are chosen by inventory kind,
 * from the product names for the first element and from the rigging constraints for those after
 * it. A kind without a list gets an empty one.
 */
#include "panels/models/ZynElementTableHelpers.h"

#include "common/ZynCommonTypes.h"
#include "model/project/ZynProject.h"
#include "model/rigging/ZynRigConstraints.h"
#include "model/systems/ZynProductFamilies.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"

#include <cmath>

double GetTotalSplayLimit(const QString& firstModel)
{
    if (ZynProductFamilies::IsOneOf(firstModel, { "KTR-1P", "KTR-2P" }))
        return 330.0;
    if (ZynProductFamilies::IsOneOf(firstModel,
            { "WF-1P", "KTS-1P (50 x 80)", "KTS-1P (80 x 50)", "KTSmini (50 x 80)", "KTSmini (80 x 50)" }))
        return 340.0;
    return 320.0;
}

bool IsTotalSplayAngleValid(
    const std::vector<ZynLoudSpeakerElement>& elements, int changedIndex, double newAngle)
{
    // Rejecting the empty list here is what makes the elements.front() call at the end valid.
    if (elements.empty() || changedIndex < 0 || changedIndex >= int(elements.size()))
        return false;
    // The changed element counts with its new angle, not its stored one, and absolute values keep
    // opposite angles from cancelling out. With a limit of 320, others of 100 and -120 and a new
    // 90 give 310 and pass; a new 100 gives exactly 320 and fails.
    double total = std::abs(newAngle);
    for (int i = 0; i < int(elements.size()); ++i) {
        if (i != changedIndex)
            total += std::abs(elements[size_t(i)].GetSplayAngle());
    }
    return total < GetTotalSplayLimit(elements.front().GetModel());
}

bool IsSameElementLayout(
    const std::vector<ZynLoudSpeakerElement>& first, const std::vector<ZynLoudSpeakerElement>& second)
{
    if (first.size() != second.size())
        return false;
    // Two single elements match whatever their models are.
    if (first.size() == 1)
        return true;
    for (size_t i = 0; i < first.size(); ++i) {
        if (first[i].GetModel() != second[i].GetModel())
            return false;
    }
    return true;
}

int GetElementRow(int index, int count, int inventoryType)
{
    // A ground stack shows its first element in the bottom row: of 4 elements, index 0 lands in
    // row 3 and index 3 in row 0.
    return inventoryType == ZYN_INVENTORY_GROUND_STACKED_ARRAY ? count - 1 - index : index;
}

QStringList GetProductOptions(int inventoryType, int applicationMode)
{
    switch (inventoryType) {
    case ZYN_INVENTORY_FLOWN_ARRAY:
        return ZynProductNames::GetGridNames(applicationMode);
    case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER: {
        ZynProductNames registry;
        // Called for its effect on this local registry and not for a result, so it stays ahead of
        // the query.
        registry.GetObjFileNames();
        return registry.GetIndividualProducts();
    }
    case ZYN_INVENTORY_COLUMN_ARRAY:
        return ZynProductNames::GetVeskProducts();
    case ZYN_INVENTORY_GRADIENT_ARRAY:
        return ZynProductNames::GetGradientSubwoofers();
    case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
        return ZynProductNames::GetGroundStackProducts();
    case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
        return ZynProductNames::GetPointSourceProducts();
    case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
        return ZynProductNames::GetNPointSourceProducts();
    default:
        return {};
    }
}

QStringList GetFollowingProductOptions(const ZynRigConstraints* constraints, int inventoryType)
{
    if (!constraints)
        return {};
    switch (inventoryType) {
    case ZYN_INVENTORY_FLOWN_ARRAY:
    case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
        return constraints->GetFlownCompatibleProducts();
    case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
        return constraints->GetGroundStackCompatibleProducts();
    case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
        return constraints->GetPointSourceCompatibleProducts();
    default:
        return {};
    }
}

QList<ZynSystemObject*> LoudSpeakerSystemsOf(const QList<ZynObject*>& objects)
{
    QList<ZynSystemObject*> systems;
    for (ZynObject* object : objects) {
        // The cast gives null for a null entry as well as for an object of another class, so one
        // test covers both.
        auto* system = dynamic_cast<ZynSystemObject*>(object);
        if (system && system->GetLoudSpeakerArray())
            systems.append(system);
    }
    return systems;
}

QStringList GetOutputChannelOptions(const ZynProject* project, const QString& processorName)
{
    // The placeholder takes index 0, which puts the first output channel at index 1.
    QStringList options { QStringLiteral("Select Channel") };
    const ZynDeviceConfigurationSettings* processor
        = project ? project->GetSignalProcessor(processorName) : nullptr;
    if (processor)
        options << processor->GetOutputChannelNames();
    return options;
}
