// Snapshot of one scene object: the operand of undo actions and the input of
// object creation from project files. Complete enough to re-create the
// object, a loudspeaker system with a copy of its array record. Owns its
// array copy, shape and extrusion parameters.
#pragma once

#include "model/project/ZynListedPlace.h"
#include "model/scene/ZynObjectTypes.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <array>
#include <memory>

class TopoDS_Shape;
class ZynExtrudeModifierProperties;
class ZynSystemLoudSpeakerArray;

struct ZynObjectPropertiesRecord
{
    // Slots of the array copies (fields 24 to 30), one per array kind.
    enum ArrayCopy {
        FlownCopy,
        GroundStackedCopy,
        PointSourceCopy,
        NPointSourceCopy,
        IndividualCopy,
        ColumnCopy,
        GradientCopy,
        ArrayCopyCount
    };

    ZynObjectPropertiesRecord();
    ~ZynObjectPropertiesRecord();

    ZynObjectPropertiesRecord(const ZynObjectPropertiesRecord&) = delete;
    ZynObjectPropertiesRecord& operator=(const ZynObjectPropertiesRecord&) = delete;

    // The array copy of a slot, or null.
    ZynSystemLoudSpeakerArray* GetArrayCopy(ArrayCopy slot) const { return arrayCopies[size_t(slot)].get(); }
    // Takes the copy; a previous copy in that slot is freed.
    void SetArrayCopy(ArrayCopy slot, std::unique_ptr<ZynSystemLoudSpeakerArray> copy);
    // The one array copy the record holds, or null.
    ZynSystemLoudSpeakerArray* GetAnyArrayCopy() const;

    // 1 to 3
    QString id; // object GUID
    QString name;
    vtkSmartPointer<vtkTransform> transform; // deep copy; a Transform operand holds the previous one
    // 4 to 9, metres
    double length = 0.0;
    double width = 0.0;
    double height = 0.0;
    double rearWidth = 0.0;
    double radius = 0.0; // files only
    double depth = 0.0;
    // 10 to 13
    QString layerId; // GUID of the object's layer
    ZynListedPlace listedPlace; // where it stood in the order objects are listed
    QString previousLayerId; // layer change: the layer the object left
    QString newLayerId; // layer change: the layer the object went to
    QString layerName; // files only
    // 14 to 16
    vtkSmartPointer<vtkPolyData> outputData; // transformed output; none for type 20
    std::unique_ptr<TopoDS_Shape> shape; // modified objects (18, 26, 27) only
    qint64 referencePointId = -1;
    // 17: rotZ of a multilevel visual aid (also read as the group rotation about z).
    double multilevelRotationZ = 0.0;
    // 18: the drawn points of a free draw (the outline points).
    vtkSmartPointer<vtkPoints> freeDrawPoints;
    // 19: when present, restored as they are by the undo of an unfinished
    // drawing (the points before an edit of the outline's points).
    vtkSmartPointer<vtkPoints> previousFreeDrawPoints;
    // 20 to 23: the profile of an extrusion, flat x, y, z in model
    // coordinates, with the profile's rotX, rotY (21) and rotZ (22) (together
    // the profile "with a rotation point").
    QList<double> profilePoints;
    double profileRotation[2] = { 0.0, 0.0 };
    double profileRotationZ = 0.0;
    bool profileStored = false;
    // 24 to 30: see ArrayCopy.
    std::array<std::unique_ptr<ZynSystemLoudSpeakerArray>, ArrayCopyCount> arrayCopies;
    // 31: extrusions (26, 27) only.
    std::unique_ptr<ZynExtrudeModifierProperties> extrudeParameters;
    // 32 to 36, one entry per element.
    QList<QString> elementModels;
    QList<double> elementSplayAngles;
    QList<bool> elementCentreLines;
    QList<QString> elementProcessors;
    QList<QString> elementOutputChannels;
    // 37, 38
    double centreOfGravity[3] = { 0.0, 0.0, 0.0 };
    QList<QList<double>> splayOptions;
    // 39 to 41, files only.
    QString texts[4];
    qint64 spareValue = 0;
    QString text;
    // 42 to 45: per face at recording time.
    QVector<int> facePredictionStates;
    QVector<int> faceThroughStates;
    QVector<int> faceReflectiveStates;
    QVector<double> facePredictionOffsets;
    // 46 to 49: a prediction-surface change's states before the change; the
    // reflective states are never filled.
    QVector<int> previousPredictionStates;
    QVector<int> previousThroughStates;
    QVector<int> previousReflectiveStates;
    QVector<double> previousPredictionOffsets;
    // 50 to 53
    QList<double> multilevelPoints;
    double rotation[3] = { 0.0, 0.0, 0.0 }; // rotX, rotY, rotZ
    QList<QString> memberIds; // groups (19, 25)
    // Undo only: rotX, rotY, rotZ of each member of memberIds as its record
    // held them, so that members an ungroup turned get their angles back.
    QVector<double> memberRotations;
    // A group made of listed objects: where each member stood before, by id.
    QMap<QString, ZynListedPlace> memberListedPlaces;
    QList<double> referencePosition; // the fixed reference position of a multilevel visual aid
    // 54 to 58
    int pointSourceSplitIndex = 0;
    int nPointSplitIndex = 0;
    int systemKind = 0; // 0 flown .. 5 gradient
    int anchorPoint = 0;
    int faceCount = 0;
    // 59: the object's centre from its reference (its position x, y, z).
    float centre[3] = { 0.0f, 0.0f, 0.0f };
    // 60 to 70
    ZYN_OBJECT_TYPE objectType = ZYN_NONE_OBJECT;
    bool offsetObject = false;
    bool grouped = false;
    int multilevelValue = 0;
    bool freeDrawClosed = false; // the outline is closed
    bool freeDrawFinished = true; // the outline is valid (finished); false while it is drawn
    bool keepExtraRow = false; // a rubber-band point follows the pointer
    bool column = false;
    // Object type 20: a loudspeaker system when set, a microphone when clear.
    bool loudSpeaker = false;
    bool anchorCentreLine = false;
    bool multilevelVisualAid = false;
    // Undo only: the GUID of the loudspeaker system whose section plane the
    // object was, so that its re-creation links it again.
    QString sectionPlaneSystemId;
};
