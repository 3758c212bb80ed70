// Model builders of ground-stacked, gradient, point-source and N-point-source
// systems. They build the same chains as the insert operations, from the
// array record, into local outputs; a check that fails, or a chain that
// cannot be built, logs and leaves the object's old model in place.
#include "model/systems/ZynSystemObject.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynInsertionSupport.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/rigging/ZynRigConstraints.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynGradientComposition.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynProductFamilies.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"

#include <vtkAppendPolyData.h>

#include <algorithm>

namespace {

constexpr int MaximumGradientQuantity = ZynGradientLoudSpeakerArray::MaxQuantity;

void refuse(const QString& system, const QString& reason)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_ERROR, "Loudspeaker system " + system + ": " + reason + "; its model is kept");
}

const ZynRigConstraints* constraintsOf(const ZynLoudSpeakerElement& element)
{
    return ZynRigConstraintsRegistry::GetRigConstraints(element.GetModel());
}

// The chain input of an array record. The chains take the splay angles as
// the insert operations do: negated from `split` on, as stored before it
// (point sources split at their reference element).
ZynInsertion::ChainInput chainInput(const ZynSystemLoudSpeakerArray& array, const QString& name, int split)
{
    ZynInsertion::ChainInput input;
    const ZynSystemLoudSpeakerAnchor* anchor = array.GetAnchor();
    const std::vector<ZynLoudSpeakerElement>& elements = array.GetElements();
    for (size_t i = 0; i < elements.size(); ++i) {
        const double s = elements[i].GetSplayAngle();
        input.models.append(elements[i].GetModel());
        input.splay.append(int(i) >= split ? -s : s);
        input.centreLines.append(elements[i].IsCenterLine());
    }
    input.anchorCentreLine = anchor->IsCenterLine();
    input.position[0] = anchor->GetX();
    input.position[1] = anchor->GetY();
    input.position[2] = anchor->GetZ();
    input.rotation[0] = anchor->GetRoll();
    input.rotation[1] = anchor->GetTilt();
    input.rotation[2] = anchor->GetToe();
    input.anchorPoint = anchor->GetAnchorPoint();
    input.name = name;
    return input;
}

// Why an N-point-source array cannot be built from loudspeaker `reference`:
// an element without constraints (reference not 0), a reference that names
// no element or one under a top frame; empty when it can.
QString nPointSourceFault(const std::vector<ZynLoudSpeakerElement>& elements, int reference)
{
    if (reference != 0) {
        for (const ZynLoudSpeakerElement& element : elements) {
            if (!constraintsOf(element))
                return "no rigging constraints for " + element.GetModel();
        }
    }
    QStringList models;
    for (const ZynLoudSpeakerElement& element : elements)
        models.append(element.GetModel());
    return ZynInsertion::NPointReferenceFault(models, reference);
}

} // namespace

bool ZynSystemObject::BuildFromChain(const ZynInsertion::ChainInput& input, ChainBuilder build)
{
    const ZynSpeakerDataStore::ReadGuard guard(ZynSpeakerDataStore::GetInstance());
    ZynInsertion::ArrayChain chain;
    if (!build(input, chain)) {
        refuse(GetName(), QStringLiteral("an element has no model"));
        return false;
    }
    if (GetSubType() == GroundStacked)
        SetHasRearFacingElements(ZynProjectManager::GetInstance()->GetActiveProject() && chain.rearFacing);
    SetArrayElements(std::move(chain.elements));
    m_elementPlacements = chain.placements;
    m_referencePoints = chain.riggingPoints;
    FinishModel(chain.append);
    return true;
}

void ZynSystemObject::BuildGroundStackedArray()
{
    const GeometryLock lock = LockGeometry();
    ZynSystemLoudSpeakerArray* array = m_loudspeaker ? GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
    if (elements.empty()) {
        refuse(GetName(), QStringLiteral("the ground stack has no element"));
        return;
    }
    // A bottom loudspeaker that links at its rear, or the small subwoofer,
    // hands on by the element above it.
    const ZynRigConstraints* k0 = constraintsOf(elements.front());
    if (elements.size() == 1 && k0 && !k0->IsGrid()
        && (k0->HasRearHinge() || elements.front().GetModel() == QLatin1String("310-SUBRA"))) {
        refuse(GetName(), "the bottom " + elements.front().GetModel() + " needs an element above it");
        return;
    }

    BuildFromChain(chainInput(*array, GetName(), 0), ZynInsertion::BuildGroundStackChain);
}

void ZynSystemObject::BuildGradientArray(bool given, int quantity, bool rearCentreLine)
{
    const GeometryLock lock = LockGeometry();
    ZynSystemLoudSpeakerArray* array = m_loudspeaker ? GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
    // Element 1 names the subwoofer model and gives the front centre-line flag.
    if (elements.size() < 2) {
        refuse(GetName(), QStringLiteral("the gradient array has no subwoofer element"));
        return;
    }
    int q = 0;
    bool rear = false;
    if (given) {
        q = quantity;
        rear = rearCentreLine;
    } else if (ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject()) {
        const auto* record = dynamic_cast<const ZynGradientLoudSpeakerArray*>(
            project->GetArrayMap(ZYN_INVENTORY_GRADIENT_ARRAY).value(array->GetAnchor()->GetName()));
        if (record) {
            q = ZynGradientLoudSpeakerArray::QuantityFromText(record->GetQuantity());
            rear = record->IsRearCenterLine();
        }
    }
    if (q > MaximumGradientQuantity) {
        refuse(GetName(), QStringLiteral("a quantity of %1 subwoofers").arg(q));
        return;
    }

    // The positions: the grid that fits the subwoofer, then q subwoofers
    // facing as the composition gives; a rear one shows the rear flag.
    const ZynGradientComposition composition = ComposeGradientArray(elements[1].GetModel(), q);
    ZynInsertion::ChainInput input = chainInput(*array, GetName(), 0);
    input.models = composition.Models();
    input.splay.clear();
    for (int i = 0; i < input.models.size(); ++i)
        input.splay.append(0.0);
    input.centreLines = QList<bool> { false };
    for (bool forward : composition.frontFacing)
        input.centreLines.append(forward ? elements[1].IsCenterLine() : rear);
    input.systemKind = Gradient;

    BuildFromChain(input, ZynInsertion::BuildGradientChain);
}

void ZynSystemObject::BuildPointSourceArray(int referenceIndex)
{
    const GeometryLock lock = LockGeometry();
    ZynSystemLoudSpeakerArray* array = m_loudspeaker ? GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    const int n = int(array->GetElements().size());
    if (referenceIndex < 0 || referenceIndex >= n) {
        refuse(GetName(),
            QStringLiteral("reference element %1 lies outside its %2 elements").arg(referenceIndex).arg(n));
        return;
    }

    ZynInsertion::ChainInput input = chainInput(*array, GetName(), referenceIndex);
    input.referenceElement = referenceIndex;
    if (BuildFromChain(input, ZynInsertion::BuildPointSourceChain))
        PlaceAxesIndicators();
}

void ZynSystemObject::BuildNPointSourceArray(int referenceIndex)
{
    const GeometryLock lock = LockGeometry();
    ZynSystemLoudSpeakerArray* array = m_loudspeaker ? GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
    if (elements.empty()) {
        refuse(GetName(), QStringLiteral("the array has no element"));
        return;
    }
    const QString fault = nPointSourceFault(elements, referenceIndex);
    if (!fault.isEmpty()) {
        refuse(GetName(), fault);
        return;
    }

    // The N-point chain takes every angle as shown, as its insertion does.
    ZynInsertion::ChainInput input = chainInput(*array, GetName(), 0);
    input.referenceElement = referenceIndex;
    BuildFromChain(input, ZynInsertion::BuildNPointSourceChain);
}
