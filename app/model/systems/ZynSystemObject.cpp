/*
 * Ties a loudspeaker system or microphone in the scene to its inventory record, its geometry and
 * its actors. The record is looked up by name in the active project on first use and owned from
 * then on, while a preview object carries a record of its own. SetInput must supply the geometry
 * before Update can build the actors; visibility flags set earlier are kept and applied there. A
 * visibility flag takes effect together with its layer flag. Position and angles live in the
 * properties and are copied to the record by the Sync methods.
 */
#include "model/systems/ZynSystemObject.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynInventoryRecorder.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynSectionPlane.h"
#include "model/scene/vtk/ZynCrosshairGlyph.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"

#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkTransformFilter.h>
#include <vtkUnstructuredGrid.h>

#include <exception>

namespace {
ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}
} // namespace

// Column matters for Individual alone, as that kind covers both a single loudspeaker and a column.
// A kind outside the switch gives ZYN_INVENTORY_NONE.
int ZynSystemObject::InventoryTypeOfKind(int kind, bool column)
{
    switch (kind) {
    case Flown:
        return ZYN_INVENTORY_FLOWN_ARRAY;
    case GroundStacked:
        return ZYN_INVENTORY_GROUND_STACKED_ARRAY;
    case PointSource:
        return ZYN_INVENTORY_POINT_SOURCE_ARRAY;
    case NPointSource:
        return ZYN_INVENTORY_N_POINT_SOURCE_ARRAY;
    case Individual:
        return column ? ZYN_INVENTORY_COLUMN_ARRAY : ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER;
    case Gradient:
        return ZYN_INVENTORY_GRADIENT_ARRAY;
    default:
        return ZYN_INVENTORY_NONE;
    }
}

ZynSystemObject::ZynSystemObject()
{
    m_objectType = ZYN_SYSTEM_OBJECT;
    m_hasLabel = true;
    SetPropertiesRecords(ZynPrimitiveProperties::CreateDefault(ZYN_SYSTEM_OBJECT),
        ZynPrimitiveProperties::CreateDefault(ZYN_SYSTEM_OBJECT));
    for (auto& marker : m_markers) {
        marker = std::make_unique<ZynCrosshairGlyph>();
        marker->SetVisibility(false);
    }
    // The line data exist from the start because Update binds mappers to these very objects; later
    // content has to be written into them, not put in new objects.
    m_centerLineData = vtkSmartPointer<vtkPolyData>::New();
    m_cogLineData = vtkSmartPointer<vtkPolyData>::New();
    for (auto& data : m_columnLineData)
        data = vtkSmartPointer<vtkPolyData>::New();
    for (auto& data : m_beamLineData)
        data = vtkSmartPointer<vtkPolyData>::New();
}

ZynSystemObject::~ZynSystemObject()
{
    // Owned once linked or created for a preview. The project's maps hold bare pointers to the
    // same records, so an entry must not be used after this.
    delete m_array;
    delete m_microphone;
}

// --- inventory record ---------------------------------------------------------

ZynSystemLoudSpeakerArray* ZynSystemObject::GetLoudSpeakerArray()
{
    // A cached record, a microphone or a preview ends the lookup here. A preview must not link to
    // a project record, since its destructor would delete that record.
    if (m_array || !m_loudspeaker || m_preview)
        return m_array;
    ZynProject* project = ActiveProject();
    if (!project || !project->GetInventoryRecorder())
        return nullptr;
    const int type = project->GetInventoryRecorder()->GetInventoryType(GetName());
    // Range test over the array types; it relies on their constants lying between these two with
    // no other type among them.
    if (type < ZYN_INVENTORY_FLOWN_ARRAY || type > ZYN_INVENTORY_N_POINT_SOURCE_ARRAY)
        return nullptr;
    ZynSystemLoudSpeakerArray* array = project->GetArrayMap(type).value(GetName(), nullptr);
    if (array) {
        // Links both ways; from here on this object owns the record. A name that is not found is
        // looked up again on the next call.
        m_array = array;
        array->SetSystemObject(this);
    }
    return m_array;
}

void ZynSystemObject::SetLoudSpeakerArray(ZynSystemLoudSpeakerArray* array)
{
    if (array)
        m_array = array;
}

ZynMicrophone* ZynSystemObject::GetMicrophone()
{
    if (m_microphone || m_preview)
        return m_microphone;
    ZynProject* project = ActiveProject();
    if (!project)
        return nullptr;
    if (ZynMicrophone* microphone = project->GetMicrophoneMap().value(GetName(), nullptr)) {
        m_microphone = microphone;
        microphone->SetSystemObject(this);
    }
    return m_microphone;
}

void ZynSystemObject::SetMicrophone(ZynMicrophone* microphone)
{
    if (microphone)
        m_microphone = microphone;
}

void ZynSystemObject::SetToeAngle(double toe)
{
    // Toe is the rotation about z, stored as float. The height is unchanged, so the section plane
    // is updated with a dz of 0.
    m_properties->SetRotationZ(float(toe));
    UpdateSectionPlane(0.0);
}

void ZynSystemObject::UpdateSectionPlane(double dz)
{
    ZynProject* project = ActiveProject();
    if (m_sectionPlane.isEmpty() || !project || !m_properties)
        return;
    double position[3];
    GetPosition(position);
    PlaceSectionPlane(project, m_sectionPlane, position, m_properties->rotZ, dz, true);
}

// --- ZynObject overrides --------------------------------------------------------

void ZynSystemObject::GetReferencePosition(double position[3])
{
    // A fixed reference overrides the anchor point. Otherwise the anchor's current choice decides,
    // and a microphone or a system without a record reports the origin.
    if (m_fixedReferenceSet) {
        ZynObject::GetReferencePosition(position);
        return;
    }
    position[0] = position[1] = position[2] = 0.0;
    if (ZynSystemLoudSpeakerArray* array = GetLoudSpeakerArray())
        GetAnchorPointPosition(array->GetAnchor()->GetAnchorPoint(), position);
}

void ZynSystemObject::RefreshFaceActors(bool shown)
{
    if (!m_loudspeaker)
        return;
    // Hiding parks the CoG line flag and showing brings it back, so calls have to alternate: each
    // hide saves the flag as it stands. The marker follows the line both ways through
    // SetCogLineVisibility.
    if (!shown) {
        m_savedCogLine = m_showCogLine;
        SetCogLineVisibility(false);
    } else {
        SetCogLineVisibility(m_savedCogLine);
    }
}

void ZynSystemObject::SetPosition(double x, double y, double z)
{
    // Read before the base class stores the new position, because the section plane needs the
    // difference. Moving z from 2 to 5 gives a dz of 3.
    const double oldZ = m_properties ? m_properties->z : 0.0;
    ZynObject::SetPosition(x, y, z);
    UpdateSectionPlane((m_properties ? m_properties->z : 0.0) - oldZ);
}

// m_systemData stays in the system's own frame; the transform is applied to a copy. Without
// geometry the result is empty, not null, so callers need no null test.
vtkSmartPointer<vtkPolyData> ZynSystemObject::GetTransformedOutput()
{
    auto result = vtkSmartPointer<vtkPolyData>::New();
    if (!m_systemData)
        return result;
    vtkNew<vtkTransformFilter> filter;
    filter->SetInputData(m_systemData);
    filter->SetTransform(m_transform);
    filter->Update();
    result->DeepCopy(filter->GetOutput());
    return result;
}

vtkDataSet* ZynSystemObject::GetOutputData()
{
    return m_systemData;
}

void ZynSystemObject::GetCenter(double center[3])
{
    center[0] = center[1] = center[2] = 0.0;
}

bool ZynSystemObject::CreateGeometry()
{
    if (!m_systemData)
        return true;
    // VTK orders bounds as x min, x max, y min, y max, z min, z max, so depth runs along x, width
    // along y and height along z. Bounds of -0.5, 0, -0.6, 0.6, 0, 0.3 give depth 0.5, width 1.2
    // and height 0.3.
    double b[6];
    m_systemData->GetBounds(b);
    for (ZynPrimitiveProperties* record : { m_properties.get(), m_initialProperties.get() }) {
        if (!record)
            continue;
        record->SetDepth(float(b[1] - b[0]));
        record->SetHeight(float(b[5] - b[4]));
        record->SetWidth(float(b[3] - b[2]));
    }
    return true;
}

void ZynSystemObject::SetInput(vtkDataSet* data)
{
    // The first accepted data set stays; later calls are ignored, as are types other than the two
    // below. The deep copy detaches the system from the caller's data.
    if (m_systemData || !data)
        return;
    if (data->GetDataObjectType() == VTK_POLY_DATA) {
        auto copy = vtkSmartPointer<vtkPolyData>::New();
        copy->DeepCopy(data);
        m_systemData = copy;
    } else if (data->GetDataObjectType() == VTK_UNSTRUCTURED_GRID) {
        auto copy = vtkSmartPointer<vtkUnstructuredGrid>::New();
        copy->DeepCopy(data);
        m_systemData = copy;
    }
}

vtkActor* ZynSystemObject::GetActor()
{
    return m_mainActor;
}

ZynObject* ZynSystemObject::Clone(bool keepOwnGuid)
{
    // Carries over type, transform and geometry; inventory record, visibility flags and placements
    // are not copied. With keepOwnGuid false the clone takes this object's GUID, so two objects
    // then share it.
    auto* clone = new ZynSystemObject();
    clone->SetObjectType(m_objectType);
    clone->ApplyTransform(m_transform, true);
    clone->SetInput(m_systemData);
    if (!keepOwnGuid)
        clone->SetGUID(GetGUID());
    return clone;
}

vtkSmartPointer<vtkPolyData> ZynSystemObject::CopyOutputData()
{
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    if (m_systemData)
        copy->DeepCopy(m_systemData);
    return copy;
}

// Writes the scene's placement back to the anchor: rotation about z is toe, about y tilt, about x
// roll. Rigging results already held are not reset.
void ZynSystemObject::SyncAnchorFromProperties()
{
    if (!m_loudspeaker || !m_properties)
        return;
    ZynSystemLoudSpeakerArray* array = GetLoudSpeakerArray();
    if (!array)
        return;
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    anchor->SetX(m_properties->x);
    anchor->SetY(m_properties->y);
    anchor->SetZ(m_properties->z);
    anchor->SetToe(m_properties->rotZ);
    anchor->SetTilt(m_properties->rotY);
    anchor->SetRoll(m_properties->rotX);
}

void ZynSystemObject::SyncMicrophoneFromProperties()
{
    if (m_loudspeaker || !m_properties)
        return;
    if (ZynMicrophone* microphone = GetMicrophone()) {
        microphone->x = m_properties->x;
        microphone->y = m_properties->y;
        microphone->z = m_properties->z;
    }
}

void ZynSystemObject::ApplyScaleToTransform(vtkTransform* transform)
{
    if (transform)
        transform->Scale(1.0, 1.0, 1.0);
}

void ZynSystemObject::UpdateMapper()
{
    for (int view = 0; view < ViewCount; ++view) {
        ZynActor* actor = GetMainActor(view);
        if (!actor || !actor->GetMapper())
            continue;
        actor->GetMapper()->SetInputDataObject(m_systemData);
        actor->GetMapper()->Update();
        actor->Modified();
    }
}

// --- display ------------------------------------------------------------------

bool ZynSystemObject::MarkerHiddenForKind(Marker marker) const
{
    // These range tests depend on the order of the kind enumerators: the base marker is hidden
    // from GroundStacked to Individual, the other markers from PointSource to Individual. Adding
    // or moving a kind can change the answer.
    const int kind = GetSubType();
    if (marker == BaseMarker)
        return kind >= GroundStacked && kind <= Individual;
    return kind >= PointSource && kind <= Individual;
}

// A marker shows when its own flag, its layer and the system's kind all allow it. Microphones
// return early and keep the hidden state set in the constructor.
void ZynSystemObject::ApplyMarkerVisibility(Marker marker)
{
    if (!m_loudspeaker)
        return;
    bool shown = false;
    switch (marker) {
    case FrontMarker:
        shown = m_showFront && m_frontLayer;
        break;
    case RearMarker:
        shown = m_showRear && m_rearLayer;
        break;
    case CogMarker:
        shown = m_showCogMarker && m_cogMarkerLayer;
        break;
    case BaseMarker:
        shown = m_showBase && m_baseLayer;
        break;
    }
    m_markers[size_t(marker)]->SetVisibility(shown && !MarkerHiddenForKind(marker));
}

void ZynSystemObject::ApplyCogLineVisibility()
{
    if (!m_loudspeaker)
        return;
    const bool shown = m_showCogLine && m_cogLineLayer && !MarkerHiddenForKind(CogMarker);
    for (const auto& actor : qAsConst(m_cogLineActors))
        actor->SetVisibility(shown);
}

void ZynSystemObject::SetCenterLineActorsVisibility(bool flag)
{
    if (!m_loudspeaker)
        return;
    if (!m_column) {
        for (const auto& actor : qAsConst(m_centerLineActors))
            actor->SetVisibility(flag);
        return;
    }
    for (const auto& actor : qAsConst(m_columnLineActors))
        actor->SetVisibility(flag);
    // Upper and lower beams (any beam type but 0) add the processor-dependent lines.
    const ZynProject* project = ActiveProject();
    const ZynDeviceConfigurationSettings* processor
        = project ? project->GetSignalProcessor(GetName()) : nullptr;
    if (processor && processor->GetBeamSettings() && processor->GetBeamSettings()->GetBeamControlType() != 0)
        for (const auto& actor : qAsConst(m_columnProcessorLineActors))
            actor->SetVisibility(flag);
}

void ZynSystemObject::SetCenterLineVisibility(bool flag)
{
    // Stored before the loudspeaker test, and possibly before the actors exist; Update applies it
    // again later.
    m_showCenterLines = flag;
    if (!m_loudspeaker)
        return;
    // RefreshCenterLines writes the same anchor setting to the records it reaches, so the first
    // one speaks for the rest; with no records the line is allowed.
    const bool anchorFlag = m_elementPlacements.isEmpty() || m_elementPlacements.first().anchorCentreLine;
    SetCenterLineActorsVisibility(flag && m_centerLineLayer && anchorFlag);
}

void ZynSystemObject::SetCenterLineLayerVisibility(bool flag)
{
    m_centerLineLayer = flag;
    // Passing the stored flag back recombines both without altering it, so switching the layer off
    // and on restores the former state.
    SetCenterLineVisibility(m_showCenterLines);
}

void ZynSystemObject::SetBaseRPMarkerVisibility(bool flag)
{
    m_showBase = flag;
    ApplyMarkerVisibility(BaseMarker);
}

void ZynSystemObject::SetFrontRPMarkerVisibility(bool flag)
{
    m_showFront = flag;
    ApplyMarkerVisibility(FrontMarker);
}

void ZynSystemObject::SetRearRPMarkerVisibility(bool flag)
{
    m_showRear = flag;
    ApplyMarkerVisibility(RearMarker);
}

void ZynSystemObject::SetCogMarkerVisibility(bool flag)
{
    m_showCogMarker = flag;
    ApplyMarkerVisibility(CogMarker);
}

// Line and marker switch together here, whereas SetCogMarkerVisibility changes the marker alone.
// With the flag on but the line's layer off, the line stays hidden.
void ZynSystemObject::SetCogLineVisibility(bool flag)
{
    m_showCogLine = flag;
    SetCogMarkerVisibility(flag);
    ApplyCogLineVisibility();
}

void ZynSystemObject::SetBaseRPMarkerLayerVisibility(bool flag)
{
    m_baseLayer = flag;
    ApplyMarkerVisibility(BaseMarker);
}

void ZynSystemObject::SetFrontRPMarkerLayerVisibility(bool flag)
{
    m_frontLayer = flag;
    ApplyMarkerVisibility(FrontMarker);
}

void ZynSystemObject::SetRearRPMarkerLayerVisibility(bool flag)
{
    m_rearLayer = flag;
    ApplyMarkerVisibility(RearMarker);
}

void ZynSystemObject::SetCogMarkerLayerVisibility(bool flag)
{
    m_cogMarkerLayer = flag;
    ApplyMarkerVisibility(CogMarker);
}

void ZynSystemObject::SetCogLineLayerVisibility(bool flag)
{
    m_cogLineLayer = flag;
    SetCogMarkerLayerVisibility(flag);
    ApplyCogLineVisibility();
}

void ZynSystemObject::Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly)
{
    // Without geometry nothing is built, so a later call, after SetInput, can still do the work.
    if (m_actorsCreated || !m_systemData)
        return;
    try {
        m_mainMapper = vtkSmartPointer<vtkDataSetMapper>::New();
        m_mainMapper->SetInputData(m_systemData);

        vtkNew<vtkPolyDataMapper> lineMapper;
        lineMapper->SetInputData(m_centerLineData);
        // New returns an object with one reference, which Take adopts; a plain assignment would
        // add a second and leak the actor.
        auto centerLine = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
        centerLine->SetActorKind(1);
        centerLine->SetOwner(this);
        centerLine->SetMapper(lineMapper);
        m_centerLineActors = { centerLine };

        vtkNew<vtkPolyDataMapper> cogMapper;
        cogMapper->SetInputData(m_cogLineData);
        auto cogLine = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
        cogLine->SetActorKind(3);
        cogLine->SetPickable(false);
        cogLine->SetMapper(cogMapper);
        cogLine->GetProperty()->SetColor(0.0, 0.8, 0.9);
        cogLine->GetProperty()->SetLineWidth(3.0f);
        m_cogLineActors = { cogLine };

        for (auto& marker : m_markers)
            marker->SetPickable(false);

        if (m_column) {
            // Lists and m_columnLineData are matched by position: entry 0 feeds the column lines,
            // entry 1 the processor-dependent ones. Changing the order here would swap their
            // contents.
            int dataIndex = 0;
            for (QList<vtkSmartPointer<vtkActor>>* list :
                { &m_columnLineActors, &m_columnProcessorLineActors }) {
                vtkNew<vtkPolyDataMapper> mapper;
                mapper->SetInputData(m_columnLineData[size_t(dataIndex++)]);
                auto line = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
                line->SetActorKind(4);
                line->SetPickable(false);
                line->SetMapper(mapper);
                line->GetProperty()->SetColor(0.8, 0.8, 0.8);
                line->GetProperty()->SetLineStipplePattern(0xCCCC);
                *list = { line };
            }
            m_columnProcessorLineActors.first()->SetVisibility(false);
            for (size_t beam = 0; beam < m_beamLineData.size(); ++beam) {
                vtkNew<vtkPolyDataMapper> mapper;
                mapper->SetInputData(m_beamLineData[beam]);
                auto line = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
                line->SetPickable(false);
                line->SetMapper(mapper);
                m_beamLineActors[beam] = { line };
            }
            // The processor-dependent beams (lists 2 and 3) start hidden.
            const ZynProject* project = ActiveProject();
            const bool beams = project && project->GetSettings() && project->GetSettings()->beamLinesVisible;
            for (size_t beam = 0; beam < m_beamLineActors.size(); ++beam)
                for (const auto& actor : qAsConst(m_beamLineActors[beam]))
                    actor->SetVisibility(beam < 2 && beams);
        }

        BuildViewActors(interactors, previewOnly, m_mainMapper);
        m_mainActor = GetMainActor(0);

        // Flags set before this point found no line actors to act on, so they are applied again
        // now.
        SetCenterLineVisibility(m_showCenterLines);
        for (int marker = FrontMarker; marker <= BaseMarker; ++marker)
            ApplyMarkerVisibility(Marker(marker));
        ApplyCogLineVisibility();
    } catch (const std::exception& error) {
        // An exception ends here: it is logged and the caller is not told, so actors may be partly
        // built.
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_ERROR, QStringLiteral("Exception during update: ") + QString::fromUtf8(error.what()));
    }
}

// --- anchor placement -------------------------------------------------------------

void ZynSystemObject::GetElementReferencePoint(int elementIndex, int point, double position[3])
{
    // An element without a placement record, or a point other than those handled below, yields the
    // origin.
    position[0] = position[1] = position[2] = 0.0;
    for (const ZynElementPlacement& record : qAsConst(m_elementPlacements)) {
        if (record.elementIndex != elementIndex)
            continue;
        double a[3], b[3];
        record.transform->TransformPoint(record.frontPoint, a);
        record.transform->TransformPoint(record.rearPoint, b);
        if (point == ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER || point == ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER_ALT) {
            position[0] = a[0] / 2.0;
            position[1] = a[1] / 2.0;
        } else if (point == ZYN_ANCHOR_REAR_OF_LOUDSPEAKER || point == ZYN_ANCHOR_REAR_OF_LOUDSPEAKER_ALT) {
            position[0] = b[0];
            position[1] = b[1];
        }
        return;
    }
}

void ZynSystemObject::GetAnchorPointPosition(int point, double position[3])
{
    // The origin is also the answer when no record, element or product data is found, so callers
    // cannot tell that case from a point at the origin.
    position[0] = position[1] = position[2] = 0.0;
    if (!m_loudspeaker)
        return;
    ZynSystemLoudSpeakerArray* array = GetLoudSpeakerArray();
    if (!array)
        return;
    // The default index of -1 stands for the first element.
    int c = std::max(0, array->GetAnchor()->GetReferenceIndex());
    const int kind = GetSubType();
    if (kind == NPointSource)
        c = 2 * c - 1;
    const auto& elements = array->GetElements();
    if (c < 0 || c >= int(elements.size()))
        return;
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    // Taken before the lookup and held to the end, because data points into the store.
    const ZynSpeakerDataStore::ReadGuard guard(store);
    const ZynSpeakerPhysicalData* data = store->GetPhysicalData(elements[size_t(c)].GetModel());
    if (!data)
        return;
    // In a ground stack the bottom centre points are served by the loudspeaker's front and rear
    // points: a request for ZYN_ANCHOR_REAR_CENTER_BOTTOM reads ZYN_ANCHOR_REAR_OF_LOUDSPEAKER.
    if (kind == GroundStacked) {
        if (point == ZYN_ANCHOR_FRONT_CENTER_BOTTOM)
            point = ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER;
        else if (point == ZYN_ANCHOR_REAR_CENTER_BOTTOM)
            point = ZYN_ANCHOR_REAR_OF_LOUDSPEAKER;
    }
    // Midpoint between the rear points of the reference element and the next one. Points (-0.5,
    // 0.2, 0) and (-0.5, -0.2, 0) give (-0.5, 0, 0).
    if (kind == PointSource && point == ZYN_ANCHOR_REAR_OF_LOUDSPEAKER_ALT) {
        double a[3], b[3];
        GetElementReferencePoint(c, point, a);
        GetElementReferencePoint(c + 1, point, b);
        for (int j = 0; j < 3; ++j)
            position[j] = (a[j] + b[j]) / 2.0;
        return;
    }
    if (kind == PointSource && point == ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER_ALT) {
        GetElementReferencePoint(c + 1, point, position);
        return;
    }
    const ZynPoint3 p = data->GetAnchorPoint(ZynAnchorPoints(point));
    // Product data are in millimetres, scene positions in metres: -450 becomes -0.45.
    for (int j = 0; j < 3; ++j)
        position[j] = p[size_t(j)] * 0.001;
}

void ZynSystemObject::RefreshCenterLines()
{
    // Held until the method returns, so the placement flags and the line update happen under one
    // lock.
    const GeometryLock lock = LockGeometry();
    ZynSystemLoudSpeakerArray* array = GetLoudSpeakerArray();
    if (!m_loudspeaker && !array)
        return;
    if (array) {
        const auto& elements = array->GetElements();
        // Records beyond the elements (or elements beyond the records) are left alone.
        const int count = std::min(m_elementPlacements.size(), int(elements.size()));
        for (int k = 0; k < count; ++k) {
            m_elementPlacements[k].elementCentreLine = elements[size_t(k)].IsCenterLine();
            m_elementPlacements[k].anchorCentreLine = array->GetAnchor()->IsCenterLine();
        }
    }
    UpdateCenteralLines();
}

void ZynSystemObject::CopyForPreview(ZynSystemObject* source)
{
    if (!source || source == this)
        return;
    // Set first so that no lookup on this object links to a project record, which the destructor
    // would then delete.
    m_preview = true;
    m_baseLayer = source->m_baseLayer;
    m_frontLayer = source->m_frontLayer;
    m_rearLayer = source->m_rearLayer;
    m_cogMarkerLayer = source->m_cogMarkerLayer;
    m_cogLineLayer = source->m_cogLineLayer;
    m_centerLineLayer = source->m_centerLineLayer;
    m_showCenterLines = source->m_showCenterLines;
    m_showFront = source->m_showFront;
    m_showRear = source->m_showRear;
    m_showBase = source->m_showBase;
    m_showCogMarker = source->m_showCogMarker;
    m_showCogLine = source->m_showCogLine;
    m_representation = source->m_representation;
    for (int k = 0; k < 3; ++k)
        m_cog[k] = source->m_cog[k];
    m_modelDirty = source->m_modelDirty;
    // The properties receive the angles alone; the position goes into the record below.
    if (m_properties && source->m_properties) {
        m_properties->rotX = source->m_properties->rotX;
        m_properties->rotY = source->m_properties->rotY;
        m_properties->rotZ = source->m_properties->rotZ;
    }
    m_subType = source->GetSubType();
    m_loudspeaker = source->m_loudspeaker;
    m_elementTransformsAbsolute = source->m_elementTransformsAbsolute;

    if (m_loudspeaker) {
        ZynSystemLoudSpeakerArray* sourceArray = source->GetLoudSpeakerArray();
        if (!sourceArray)
            return;
        const ZynSystemLoudSpeakerAnchor* from = sourceArray->GetAnchor();
        // The preview gets a fresh anchor under its own name, with centre line and solo on and the
        // factor of safety and pick-up point indices at 0. Current draws and rigging results stay
        // at their defaults.
        auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(QStringLiteral("Preview"),
            QStringLiteral("LoudSpeaker"), from->GetX(), from->GetY(), from->GetZ(), from->GetTilt(),
            from->GetToe(), from->GetRoll(), true, true, 0, 0);
        anchor->SetAnchorPoint(from->GetAnchorPoint());
        // A copy, because the source keeps its elements; this copy is then moved into the new
        // record.
        std::vector<ZynLoudSpeakerElement> elements = sourceArray->GetElements();
        delete m_array;
        m_array = new ZynSystemLoudSpeakerArray(std::move(anchor), std::move(elements), {});
        return;
    }
    auto* microphone = new ZynMicrophone(QStringLiteral("Preview"));
    if (source->m_properties) {
        microphone->x = source->m_properties->x;
        microphone->y = source->m_properties->y;
        microphone->z = source->m_properties->z;
    }
    microphone->kind = 2;
    if (const ZynMicrophone* sourceMicrophone = source->GetMicrophone())
        microphone->microphoneName = sourceMicrophone->GetName();
    // Frees the record of an earlier call, so the same preview can be filled repeatedly.
    delete m_microphone;
    m_microphone = microphone;
}
