// Operations of the project and of the scene objects that the undo execution
// relies on: re-creating objects from their records, deleting, picking,
// withdrawing from meshing, groups and extrusion profiles. The project's
// implementation forwards to ZynProject and the scene classes; tests replace
// it with a recording one (ZynActionExecution::SetServices).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ZynExtrudeModifierProperties;
class ZynFreeDraw;
class ZynObject;
class ZynProject;
struct ZynObjectPropertiesRecord;

class ZynActionServices
{
public:
    virtual ~ZynActionServices() = default;

    // Re-creates the object of a record (replay, not from a file); true when built.
    virtual bool CreateObjectsFromProperties(ZynObjectPropertiesRecord& record) = 0;
    // Re-creates an extrusion from its stored profile and parameters.
    virtual bool CreatePrimitiveFromProperties(ZynObjectPropertiesRecord& record) = 0;
    // Deletes the objects without recording; `touchedResults` is set when a
    // deleted object had a prediction face or was a loudspeaker system.
    virtual void DeleteObjects(const QStringList& ids, bool& touchedResults) = 0;
    // Adds an object to the picked objects and highlights it.
    virtual void SelectObject(const QString& id) = 0;
    // Takes an object out of the prediction meshing and waits for a running
    // mesh of it to stop; call it without holding the object's geometry lock.
    virtual void WithdrawFromMeshing(ZynObject* object) = 0;

    // Groups (object types 19 and 25).
    virtual QList<ZynObject*> GetMembers(ZynObject* group) = 0;
    // GUIDs of the members whose pressure maps belong to the group.
    virtual QStringList GetMemberIds(ZynObject* group) = 0;
    virtual bool AnyMemberStateFlag(ZynObject* group) = 0;
    virtual bool ContainsSystemObject(ZynObject* group) = 0;
    virtual void BreakAssembly(ZynObject* group, bool keepMembers) = 0;

    // Extrusions (object types 26 and 27): their parameters and profile, or null.
    virtual const ZynExtrudeModifierProperties* GetExtrudeParameters(ZynObject* extrusion) = 0;
    virtual ZynFreeDraw* GetExtrusionProfile(ZynObject* extrusion) = 0;
};

// The services of one project.
class ZynProjectActionServices : public ZynActionServices
{
public:
    explicit ZynProjectActionServices(ZynProject* project)
        : m_project(project)
    { }

    bool CreateObjectsFromProperties(ZynObjectPropertiesRecord& record) override;
    bool CreatePrimitiveFromProperties(ZynObjectPropertiesRecord& record) override;
    void DeleteObjects(const QStringList& ids, bool& touchedResults) override;
    void SelectObject(const QString& id) override;
    void WithdrawFromMeshing(ZynObject* object) override;
    QList<ZynObject*> GetMembers(ZynObject* group) override;
    QStringList GetMemberIds(ZynObject* group) override;
    bool AnyMemberStateFlag(ZynObject* group) override;
    bool ContainsSystemObject(ZynObject* group) override;
    void BreakAssembly(ZynObject* group, bool keepMembers) override;
    const ZynExtrudeModifierProperties* GetExtrudeParameters(ZynObject* extrusion) override;
    ZynFreeDraw* GetExtrusionProfile(ZynObject* extrusion) override;

private:
    ZynProject* m_project;
};
