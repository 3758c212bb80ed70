/*
 * Carries out what the undo replay asks for by passing it on to the project or to the object
 * concerned. Creation, deletion, selection and meshing go to the project, and without one they do
 * nothing or return false. Questions about groups and extrusions cast the object to the type they
 * need, so a null object or one of another type gives an empty, false or null answer.
 */
#include "model/project/ZynActionServices.h"

#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynExtrusionPrimitive.h"
#include "model/scene/ZynObjectAssembly.h"

namespace {
// Null for an object that is not an assembly and for a null pointer, so the callers below test
// only the result.
ZynObjectAssembly* asGroup(ZynObject* object)
{
    return dynamic_cast<ZynObjectAssembly*>(object);
}
} // namespace

bool ZynProjectActionServices::CreateObjectsFromProperties(ZynObjectPropertiesRecord& record)
{
    return m_project && m_project->CreateObjectsFromProperties(record, false);
}

bool ZynProjectActionServices::CreatePrimitiveFromProperties(ZynObjectPropertiesRecord& record)
{
    // Hands over the record's own profile and parameters; the record keeps ownership of the
    // parameters.
    return m_project
        && m_project->CreatePrimitiveFromProperties(
            record, record.profilePoints, record.extrudeParameters.get());
}

// `touchedResults` is left as the caller set it when there is no project, so it must be
// initialised beforehand.
void ZynProjectActionServices::DeleteObjects(const QStringList& ids, bool& touchedResults)
{
    if (m_project)
        m_project->DeleteObjects(ids, touchedResults, 0);
}

void ZynProjectActionServices::SelectObject(const QString& id)
{
    if (m_project)
        m_project->SelectObject(id);
}

void ZynProjectActionServices::WithdrawFromMeshing(ZynObject* object)
{
    if (m_project)
        m_project->RemoveObjectFromMeshing(object);
}

QList<ZynObject*> ZynProjectActionServices::GetMembers(ZynObject* group)
{
    ZynObjectAssembly* assembly = asGroup(group);
    return assembly ? assembly->GetMembers() : QList<ZynObject*>();
}

QStringList ZynProjectActionServices::GetMemberIds(ZynObject* group)
{
    QStringList ids;
    if (ZynObjectAssembly* assembly = asGroup(group)) {
        for (const QString& id : assembly->GetMemberIds())
            ids.append(id);
    }
    return ids;
}

bool ZynProjectActionServices::AnyMemberStateFlag(ZynObject* group)
{
    ZynObjectAssembly* assembly = asGroup(group);
    return assembly && assembly->AnyMemberStateFlag();
}

bool ZynProjectActionServices::ContainsSystemObject(ZynObject* group)
{
    ZynObjectAssembly* assembly = asGroup(group);
    return assembly && assembly->ContainsSystemObject();
}

void ZynProjectActionServices::BreakAssembly(ZynObject* group, bool keepMembers)
{
    if (ZynObjectAssembly* assembly = asGroup(group))
        assembly->BreakAssembly(keepMembers);
}

// The pointer belongs to the extrusion and must not be used after that object is gone.
const ZynExtrudeModifierProperties* ZynProjectActionServices::GetExtrudeParameters(ZynObject* extrusion)
{
    auto* own = dynamic_cast<ZynExtrusionPrimitive*>(extrusion);
    return own ? own->GetExtrudeProperties() : nullptr;
}

ZynFreeDraw* ZynProjectActionServices::GetExtrusionProfile(ZynObject* extrusion)
{
    auto* own = dynamic_cast<ZynExtrusionPrimitive*>(extrusion);
    return own ? own->GetBaseProfile() : nullptr;
}
