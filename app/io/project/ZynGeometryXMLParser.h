// Writer and reader of "geometry.xml": the geometric scene objects of a
// project (primitives, free-drawn outlines, extrusions, modified objects,
// geometry groups and groups of loudspeaker systems), one "Geometry" element
// each, with the shape of every modified object in a "<GUID>.brep" file
// beside the part. The blocks that only some kinds carry (modified-object
// history, poly data, outlines, extrusions, group members) are in
// ZynGeometryKindBlocks.cpp.
//
// Lengths are written in the current distance unit and read times the load
// data's distance factor; angles, face offsets and multilevel values as held.
// The file comes from outside: every count in it is bounded by what the
// element really holds, and GUID texts that are not braced UUIDs never name
// a file and never reach an object.
#pragma once

#include "io/project/ZynProjectLoadData.h"
#include "model/project/ZynProject.h"

#include <QDomElement>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace ZynGeometryXmlForms {
class ChildIndex;
}
class QDomElement;
class QXmlStreamWriter;
class ZynObject;
class ZynPrimitiveProperties;
class ZynProject;
class vtkPolyData;

class ZynGeometryXMLParser
{
public:
    // Replaces the file and writes the shape files beside it. False when the
    // file cannot be opened, a write fails (a full disk included) or a shape
    // file cannot be written; the save then stops before its zip phase.
    bool WriteXMLData(ZynProject* project, const QString& path);
    // Creates the objects of the file in the project; a file that cannot be
    // read or parsed is logged and changes nothing.
    // A part whose shapes have more faces than it lists is refused
    // (ZynPartRefused) when the part the next save writes could not be opened.
    void ReadXMLData(ZynProject* project, const QString& path, const ZynProjectLoadData& load);
    // Why the part a save of `project` writes could not be opened again for
    // its size or memory; empty when it could. Writes no file: the unread
    // blocks are written empty, since the open passes over their content.
    QString ReopenProblem(ZynProject* project);

    // Elements of the part whose content the reader does not read: the
    // "Polydata" blocks, kept for other readers of the file (the shape file
    // holds the shape). The open's checks leave their content out of the
    // memory a part may take, and the read builds them empty.
    static QStringList UnreadElements();

    // The type-name table: "unknownObject" for types without a name of their own.
    static void ObjectTypeToString(const ZynPrimitiveProperties& properties, QString& name);
    // "unknownObject" gives 29; a text outside the table leaves the type.
    static void StringToObjectType(ZynPrimitiveProperties& properties, const QString& name);

    // --- kind blocks (ZynGeometryKindBlocks.cpp) -------------------------------
    // rotX, rotY, rotZ, the six dimensions (lengths) and totalAngle of a record.
    static void WriteRotationsAndSizes(
        QXmlStreamWriter& xml, const ZynPrimitiveProperties& properties, double factor);
    // primitiveType, x, y, z, rotations, dimensions, totalAngle of one record.
    static void WritePrimitiveParameters(
        QXmlStreamWriter& xml, const ZynPrimitiveProperties& properties, double factor);
    // Reads the children of `element` into a fresh default record.
    static void ReadPrimitiveParameters(
        const QDomElement& element, ZynPrimitiveProperties& properties, double factor);
    // The "Polydata" block; nothing for null. Written without indentation: a
    // shape of many faces has millions of its elements.
    static void WritePolyData(QXmlStreamWriter& xml, vtkPolyData* data, double factor);

    // "x", "y", "z" for axis 0, 1 and any other value; reading is exact-case,
    // any other text gives 0.
    static QString AxisText(int axis);
    static int AxisFromText(const QString& text);
    // The shape file of a modified object: "<GUID>.brep" for a braced-UUID
    // GUID, else the object's name without the characters that file names
    // must not hold.
    static QString ShapeFileName(const QString& guid, const QString& name);
    // The name without the characters that shape file names leave out.
    static QString SanitisedShapeName(const QString& name);

private:
    // What one read keeps.
    struct ReadState
    {
        ZynProject* project = nullptr;
        const ZynProjectLoadData* load = nullptr;
        QString folder;
        // GUID text as read -> GUID given (imports: every text; opens: texts
        // that are not braced UUIDs).
        QHash<QString, QString> guids;
        // GUIDs of the objects this read created (group members leave their layer).
        QSet<QString> createdIds;
        // Elements left out because their GUID was taken.
        int takenGuids = 0;
        // Names of the modified objects created without a shape (shape file
        // missing or unreadable); reported once at the end of the read.
        QStringList shapeless;
        bool duplicatePointWarningShown = false;
        // An object has more faces than the part lists states for.
        bool unlistedFaces = false;
        // The child indices of the elements read, let go with the document.
        QList<QHash<QString, QDomElement>> indices;
    };
    // Per element: the face lists, meshed flag and triangle count.
    struct ElementExtras
    {
        ZynProject::FileFaceStates faces;
        bool meshed = false;
        int triangleCount = 0;
    };

    void WriteRoot(ZynProject* project, QXmlStreamWriter& xml);
    void WriteTree(ZynObject* object, QXmlStreamWriter& xml);
    void WriteGeometry(ZynObject* object, QXmlStreamWriter& xml);
    void WriteFaces(ZynObject* object, QXmlStreamWriter& xml);
    void WriteModifiedObject(ZynObject* object, QXmlStreamWriter& xml);
    void WriteExtrusion(ZynObject* object, QXmlStreamWriter& xml, bool angular);
    void WriteFreeDraw(ZynObject* object, QXmlStreamWriter& xml);
    void WriteGroup(ZynObject* object, QXmlStreamWriter& xml);

    void ReadGeometry(ReadState& state, const QDomElement& element);
    static bool EnsureLayer(ReadState& state, const QString& name);
    static QString MapGuid(ReadState& state, const QString& text);
    static QString UniqueName(const ReadState& state, const QString& name);
    using ChildIndex = ZynGeometryXmlForms::ChildIndex;
    static void ReadFaces(ReadState& state, const ChildIndex& children, const QString& id, int objectType,
        ElementExtras& extras);
    static void ReadGroup(ReadState& state, const ChildIndex& children, ZynObjectPropertiesRecord& record);
    // False when the outline repeats a point (the element is dropped).
    static bool ReadFreeDraw(ReadState& state, const ChildIndex& children, ZynObjectPropertiesRecord& record);
    static void ReadExtrusion(const ReadState& state, const ChildIndex& children, bool angular,
        QList<double>& points, ZynObjectPropertiesRecord& record, ZynExtrudeModifierProperties& parameters);
    // The history of a modified object and its shape, from the file of the
    // GUID as stored, else the one of the name as stored (not the unique name
    // an import gives). The record's shape stays null when no file could be read.
    static QList<ZynModifiedObjectParameters> ReadModifiedObject(const ReadState& state,
        const QDomElement& element, const QString& storedGuid, const QString& storedName,
        ZynObjectPropertiesRecord& record);
    // Reads the shape file into the record's shape; false (shape null) when
    // the file is missing, unreadable or holds no shape.
    // `started`, when given, may hold a read of `path` started ahead.
    static bool ReadShapeFile(const QString& path, ZynObjectPropertiesRecord& record,
        ZynShapeFile::StartedReads* started = nullptr);
    static void ReportShapelessObjects(const QStringList& names);

    // One save.
    double m_factor = 1.0;
    QString m_folder;
    bool m_shapesWritten = true;
    // Only what an open keeps: unread blocks empty, no shape files.
    bool m_keptOnly = false;
    // When set, the face elements are not written: what they would add to
    // the open's checks is summed here instead.
    struct FaceElementsBound
    {
        qint64 cost = 0;
        qint64 bytes = 0;
    };
    FaceElementsBound* m_facesBound = nullptr;
    // The part a save of `project` writes, as an open keeps it; with
    // `faces`, without the face elements, whose bound is summed there.
    QByteArray KeptPart(ZynProject* project, FaceElementsBound* faces);
};
