// Where the rigging calculator finds the project's arrays and the products'
// physical data and meshes. Production binds them to the project manager and
// the speaker-data store; tests hand in their own.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ZynSystemLoudSpeakerArray;
struct ZynSpeakerPhysicalData;
class vtkPolyData;

class ZynRiggingProjectAccess
{
public:
    virtual ~ZynRiggingProjectAccess() = default;
    virtual bool HasActiveProject() const = 0;
    // System kinds: 0 flown, 1 ground-stacked, 5 gradient. Null when absent.
    virtual ZynSystemLoudSpeakerArray* GetCurrentArray(int kind) const = 0;
    virtual ZynSystemLoudSpeakerArray* GetArray(int kind, const QString& name) const = 0;
    // One flag per model appended for each rear-facing group; true when any model faces rearwards.
    virtual bool GetRearFacingElements(const QStringList& models, QList<bool>& flags) const = 0;

    // The project manager's active project.
    static ZynRiggingProjectAccess& Production();
};

class ZynRiggingDataSource
{
public:
    virtual ~ZynRiggingDataSource() = default;
    virtual const ZynSpeakerPhysicalData* GetPhysicalData(const QString& model) const = 0;
    virtual vtkPolyData* GetMesh(const QString& model) const = 0;

    // The speaker-data store.
    static ZynRiggingDataSource& Production();
};
