/*
 * Connects the rigging calculator's two source interfaces to the running application, one through
 * the active project and the other through the speaker-data store. The adapters keep no state and
 * look up their singleton on each call, so a change of active project shows at the next call.
 * Array lookups give null when no project is active.
 */
#include "model/rigging/ZynRiggingSources.h"

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSpeakerModel.h"
#include "model/systems/ZynSystemObject.h"

#include "common/ZynCommonTypes.h"

namespace {

// Kinds without a case, such as 2, become ZYN_INVENTORY_NONE, and GetArray still queries the
// project with that type.
int InventoryTypeOfKind(int kind)
{
    switch (kind) {
    case 0:
        return ZYN_INVENTORY_FLOWN_ARRAY;
    case 1:
        return ZYN_INVENTORY_GROUND_STACKED_ARRAY;
    case 5:
        return ZYN_INVENTORY_GRADIENT_ARRAY;
    default:
        return ZYN_INVENTORY_NONE;
    }
}

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

class ProductionProjectAccess : public ZynRiggingProjectAccess
{
public:
    bool HasActiveProject() const override { return ActiveProject() != nullptr; }
    ZynSystemLoudSpeakerArray* GetCurrentArray(int kind) const override
    {
        ZynProject* project = ActiveProject();
        if (!project)
            return nullptr;
        ZynSystemObject* object = kind == 0 ? project->GetCurrentFlownSystem()
            : kind == 1                     ? project->GetCurrentGroundStackedSystem()
            : kind == 5                     ? project->GetCurrentGradientSystem()
                                            : nullptr;
        return object ? object->GetLoudSpeakerArray() : nullptr;
    }
    ZynSystemLoudSpeakerArray* GetArray(int kind, const QString& name) const override
    {
        ZynProject* project = ActiveProject();
        if (!project)
            return nullptr;
        // An unknown name gives null and adds no entry to the map.
        return project->GetArrayMap(InventoryTypeOfKind(kind)).value(name, nullptr);
    }
    bool GetRearFacingElements(const QStringList& models, QList<bool>& flags) const override
    {
        return ZynProject::GetRearFacingElements(models, flags);
    }
};

class ProductionDataSource : public ZynRiggingDataSource
{
public:
    const ZynSpeakerPhysicalData* GetPhysicalData(const QString& model) const override
    {
        return ZynSpeakerDataStore::GetInstance()->GetPhysicalData(model);
    }
    vtkPolyData* GetMesh(const QString& model) const override
    {
        ZynSpeakerModel* record = ZynSpeakerDataStore::GetInstance()->GetModel(model);
        // Get() adds no reference, so a caller keeping the mesh longer than its record must take
        // its own.
        return record ? record->mesh.Get() : nullptr;
    }
};

} // namespace

ZynRiggingProjectAccess& ZynRiggingProjectAccess::Production()
{
    // Built on the first call and kept until program exit, so it outlives a calculator that holds
    // the reference as a local.
    static ProductionProjectAccess access;
    return access;
}

ZynRiggingDataSource& ZynRiggingDataSource::Production()
{
    static ProductionDataSource source;
    return source;
}
