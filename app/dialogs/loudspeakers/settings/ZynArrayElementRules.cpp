/*
 * Answers each rigging question with a fresh lookup and keeps nothing between calls. Constraints
 * come from the registry by model name, while the application mode and the processor names come
 * from the active project. A model without constraints gives empty lists rather than an error. A
 * caller takes a first model, asks what may follow it, then asks which angles that pair allows.
 */
#include "dialogs/loudspeakers/settings/ZynArrayElementRules.h"

#include "common/ZynCommonUtils.h"
#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "dialogs/loudspeakers/insert/ZynFlownLSInsert.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynProductNames.h"

namespace ZynArrayElementRules {

namespace {
ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}
} // namespace

const ZynRigConstraints* Constraints(const QString& model)
{
    return ZynRigConstraintsRegistry::GetRigConstraints(model);
}

QStringList FirstModels(bool flown)
{
    if (!flown)
        return ZynProductNames::GetGroundStackProducts();
    // Without an active project or its settings the grids are those of mode 2, so the first-model
    // chooser can still be filled.
    const ZynProject* project = ActiveProject();
    const int mode = project && project->GetSettings() ? project->GetSettings()->applicationMode : 2;
    return ZynProductNames::GetGridNames(mode);
}

QStringList AllowedAfter(bool flown, const QString& model)
{
    const ZynRigConstraints* constraints = Constraints(model);
    if (!constraints)
        return {};
    return flown ? ZynFlownLSInsert::FilterModelList(constraints->GetFlownCompatibleProducts())
                 : constraints->GetGroundStackCompatibleProducts();
}

QVariantList AllowedAngles(bool flown, const QString& model, const QString& before)
{
    QVariantList angles;
    if (const ZynRigConstraints* constraints = Constraints(model)) {
        // The table belongs to the later element, `model`, and is keyed by the model before it.
        // Swapping the two arguments asks about a different joint.
        const ZynSplayAngleTable table
            = flown ? constraints->GetFlownSplayAngles() : constraints->GetGroundStackSplayAngles();
        for (const ZynSplayAngleEntry& entry : table.value(before))
            angles.append(entry.angle);
    }
    return angles;
}

QStringList ProcessorOptions()
{
    const ZynProject* project = ActiveProject();
    QStringList options { ZynLSArraySettings::kSelectProcessor };
    if (project)
        options += project->GetSignalProcessorNames(false);
    return options;
}

double SnappedAngle(double angle, const QVariantList& options)
{
    for (const QVariant& option : options) {
        // The comparison is exact, so an angle already listed comes back unchanged and only other
        // values go to the helper.
        if (option.toDouble() == angle)
            return angle;
    }
    return ZynCommonUtils::getAlternativeSplayAngle(angle, options);
}

} // namespace ZynArrayElementRules
