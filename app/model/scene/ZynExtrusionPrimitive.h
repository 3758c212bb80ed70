// Base of the objects that sweep an open free-draw profile: it owns the
// profile and the extrusion record. A profile of n points gives n - 1 faces,
// face i being the sweep of segment i to i + 1; no closing segment is added.
// The sweep is built in model coordinates from the profile's model points.
#pragma once

#include "model/scene/ZynExtrudeModifierProperties.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynModifiedObject.h"

#include <functional>
#include <memory>
#include <vector>

class ZynExtrusionPrimitive : public ZynModifiedObject
{
public:
    ~ZynExtrusionPrimitive() override;

    // A new extrusion of the same type, mirrored in the plane through the
    // origin normal to `axis` (0 x, 1 y, 2 z); with `reflect` the profile,
    // sweep angle, rotation point and two rotations are mirrored too. Not
    // added to a layer.
    ZynObject* GetMirroredOutput(int axis, bool reflect) override;
    bool BuildSweptShape(TopoDS_Shape& shape) override = 0;
    void GetFacePlaneCells(double meshSize, int faceIndex) override = 0;
    void BuildTransformPipeline(int faceIndex) override = 0;

    // Copies the record and the drawing's outline and placement; the face
    // pipeline gets one empty entry per profile segment.
    void SetBaseProfile(ZynFreeDraw& profile, const ZynExtrudeModifierProperties& record);
    // The same from stored data: the profile's points (x, y, z each, model
    // coordinates) and its rotation about x, y and z (degrees).
    void SetBaseProfileFromRecord(
        const QList<double>& points, const double rotation[3], const ZynExtrudeModifierProperties& record);
    ZynFreeDraw* GetBaseProfile() const { return baseObject.get(); }
    const ZynExtrudeModifierProperties* GetExtrudeProperties() const { return extrudeProperties.get(); }

protected:
    ZynExtrusionPrimitive(ZYN_OBJECT_TYPE type, int extrusionType, const char* className);

    // The profile's points in model coordinates.
    std::vector<ZynPoint3> ProfilePoints() const;
    // The open wire through the profile's points; null when it cannot be built.
    TopoDS_Shape ProfileWire() const;
    // Sweeps the profile's wire with `sweep` (a null shape when it fails) and
    // gives the swept shape to `shape`, its polydata (edges sampled at `step`)
    // to SetInput and a copy to the object's shape. False, nothing changed,
    // when the wire or the sweep fails; an OpenCASCADE failure is logged.
    bool SweepProfile(
        const std::function<TopoDS_Shape(const TopoDS_Shape& wire)>& sweep, double step, TopoDS_Shape& shape);
    // The face's transform filter: a translation by `shift` (when given), the
    // object transform, then the face normal times the face's prediction offset.
    void PlaceFace(int faceIndex, const double* shift);

    std::unique_ptr<ZynFreeDraw> baseObject;
    std::unique_ptr<ZynExtrudeModifierProperties> extrudeProperties;

private:
    void ResetFacePipeline(int faceCount);
};
