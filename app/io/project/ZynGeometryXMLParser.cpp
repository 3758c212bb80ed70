/*
 * Converts between the project's scene objects and an XML part holding one "Geometry" element per
 * object. Writing walks the inserted objects, puts the members of a geometry group before the
 * group, and can run into a memory buffer as well as into a file, which is how the code tests
 * whether a saved part could be opened again. Reading goes through the elements in document order,
 * turns each into a properties record with face lists, and hands these to the project's creation
 * calls. One ReadState carries identifiers, warning data and child indices from element to
 * element. Once the loop ends the DOM is released, and the checks and messages that concern the
 * whole part follow.
 */
#include "io/project/ZynGeometryXMLParser.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "common/ZynXmlDocument.h"
#include "io/project/ZynGeometryXmlForms.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "io/project/ZynShapeFile.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/scene/ZynExtrudeModifierProperties.h"
#include "model/scene/ZynFaceNames.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <QBuffer>
#include <QDomDocument>
#include <QDomNodeList>
#include <QFileInfo>
#include <QHash>
#include <QRunnable>
#include <QThreadPool>
#include <QUuid>
#include <QXmlStreamWriter>

#include <vtkActor.h>
#include <vtkMath.h>

#include <algorithm>

#include <cmath>
#include <malloc.h>
#include <utility>

using namespace ZynGeometryXmlForms;

namespace {

const QString rootName = QStringLiteral("Geometries");
const QString geometryName = QStringLiteral("Geometry");

// One table serves both directions, so a type listed here comes back as the same type when its
// name is looked up.
struct TypeName
{
    ZYN_OBJECT_TYPE type;
    const char* name;
};
// WriteGeometry compares some of these strings literally to choose the section it writes, so a
// changed name has to change there too. The type of a created object does not come from here but
// from the number in "objectType".
const TypeName typeNames[] = { { ZYN_DXF_OBJECT, "dxfObject" }, { ZYN_CUBOID, "cuboid" },
    { ZYN_CYLINDER, "cylinder" }, { ZYN_RECTANGLE, "rectangle" }, { ZYN_HALF_OCTAGON, "halfOctagon" },
    { ZYN_TRAPEZOID, "trapezoid" }, { ZYN_ELLIPSE, "ellipse" }, { ZYN_OBJECT_TYPE(17), "listeningObject" },
    { ZYN_MODIFIED_OBJECT, "modifiedObject" }, { ZYN_GROUP_OBJECT, "groupedObject" },
    { ZYN_SYSTEM_OBJECT, "systemObject" }, { ZYN_FREE_DRAW, "freeDrawObject" },
    { ZYN_SKP_OBJECT, "skpObject" }, { ZYN_SYSTEM_GROUP_OBJECT, "groupedSystemObject" },
    { ZYN_ANGULAR_EXTRUSION, "angularExtrusion" }, { ZYN_LINEAR_EXTRUSION, "linearExtrusion" } };
// Stands for a type that has no table entry. It reads back as ZYN_NONE_OBJECT, so such a type does
// not survive being written and read.
const QString unknownTypeName = QStringLiteral("unknownObject");

// Face element base names, in the order written.
const char* const faceOffsetName = "FacePredictionOffset";
// The order is shared by position with states[] in WriteFaces and lists[] in ReadFaces. Reordering
// one of the three alone would swap face states without any error.
const char* const faceStateNames[] = { "FacePredictionState", "FaceThroughState", "FaceReflectiveState",
    "PartialPredictionState", "PartialThroughState", "PartialReflectiveState" };
const char* const faceNameName = "FaceName";

// Loudspeaker systems, microphones and drawing models live in other parts.
bool isWrittenType(int type)
{
    // A system group passes this test and gets its own element, but WriteTree does not descend
    // into its members.
    return type != ZYN_SYSTEM_OBJECT && type != ZYN_DXF_OBJECT && type != ZYN_SKP_OBJECT;
}

// Centre of the main actor's bounds. An object not shown in any view yet has
// an actor without bounds: its transformed output gives the same box.
void centreOf(ZynObject* object, double centre[3])
{
    // Uninitialized bounds have their minimum above their maximum. That mark is how the test below
    // tells that the actor gave nothing usable, whether it was missing, returned no bounds or
    // returned unset ones.
    double bounds[6];
    vtkMath::UninitializeBounds(bounds);
    if (vtkActor* actor = object->GetActor()) {
        if (const double* b = actor->GetBounds())
            std::copy(b, b + 6, bounds);
    }
    // The object's own bounds are asked for only when the actor gave none. If both fail, centre
    // keeps what the caller put in it, which is zeros in WriteGeometry.
    if (!vtkMath::AreBoundsInitialized(bounds) && !object->GetBounds(bounds))
        return;
    // Bounds of 2 to 6 on an axis give 4. An axis whose result is not finite gives 0, so no "nan"
    // or "inf" reaches the file as a position.
    for (int i = 0; i < 3; ++i) {
        const double c = (bounds[2 * i] + bounds[2 * i + 1]) / 2.0;
        centre[i] = vtkMath::AreBoundsInitialized(bounds) && std::isfinite(c) ? c : 0.0;
    }
}

// Face numbers start at 0 and are appended without padding: "FaceName" and 3 give "FaceName3".
// Writer and reader both build their keys here, which keeps them in step.
QString faceKey(const char* base, int face)
{
    return QLatin1String(base) + QString::number(face);
}

// Lets go of a read part's DOM, and of the indices that refer into it, on a
// thread of the pool, and hands the freed memory back there. For a part of a
// million elements the frees, and the merging of free blocks the next large
// allocation would do, take about a second.
void releaseInBackground(QDomDocument& document, QList<QHash<QString, QDomElement>>& indices)
{
    // The captures are cheap: the document is a handle to a shared tree and the list is implicitly
    // shared. The lambda is mutable because captured copies are otherwise const and could not be
    // cleared. The indices go first, since their elements also hold on to nodes of the tree.
    QRunnable* release = QRunnable::create([document, indices]() mutable {
        indices.clear();
        document.clear();
        malloc_trim(0);
    });
    // The task holds the last references once it starts: a document left
    // referenced here would be freed on this thread by whichever lets go last.
    document.clear();
    indices.clear();
    // The pool deletes the task after running it, and nothing here waits for it.
    QThreadPool::globalInstance()->start(release);
}

} // namespace

// ReadXMLData's parse and both checks in ReopenProblem pass this same list, so a part is judged on
// the same terms as it is later parsed.
QStringList ZynGeometryXMLParser::UnreadElements()
{
    return { QStringLiteral("Polydata") };
}

// --- type names --------------------------------------------------------------------

void ZynGeometryXMLParser::ObjectTypeToString(const ZynPrimitiveProperties& properties, QString& name)
{
    for (const TypeName& entry : typeNames) {
        if (entry.type == properties.GetType()) {
            name = QString::fromLatin1(entry.name);
            return;
        }
    }
    name = unknownTypeName;
}

// A name that is neither in the table nor the unknown name leaves the type of the properties as it
// was.
void ZynGeometryXMLParser::StringToObjectType(ZynPrimitiveProperties& properties, const QString& name)
{
    if (name == unknownTypeName) {
        properties.SetType(ZYN_NONE_OBJECT);
        return;
    }
    for (const TypeName& entry : typeNames) {
        if (name == QLatin1String(entry.name)) {
            properties.SetType(entry.type);
            return;
        }
    }
}

// --- writing -----------------------------------------------------------------------

bool ZynGeometryXMLParser::WriteXMLData(ZynProject* project, const QString& path)
{
    if (!project)
        return false;
    // Read once per run, so all elements of a part use the same unit even if the display unit
    // changes between two saves.
    m_factor = ZynUnitManager::MetresToDisplay();
    m_folder = QFileInfo(path).absolutePath();
    // Has to be true before writing starts, because the result joins it with the success of the
    // XML itself: a part written to its end still returns false if this was turned off on the way.
    m_shapesWritten = true;
    m_keptOnly = false;
    const bool written = ZynWriteXmlPart(
        path, [this, project](QXmlStreamWriter& xml) { WriteRoot(project, xml); },
        ZynXmlPartEnd::RootEndTagOnly);
    return written && m_shapesWritten;
}

// Runs the normal writer into memory with m_keptOnly set. With a faces argument the face elements
// are only added up there and left out of the returned bytes; with null the part comes back whole.
QByteArray ZynGeometryXMLParser::KeptPart(ZynProject* project, FaceElementsBound* faces)
{
    m_factor = ZynUnitManager::MetresToDisplay();
    m_keptOnly = true;
    m_facesBound = faces;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer before the buffer's bytes are taken.
        QXmlStreamWriter xml(&buffer);
        ZynWriteXmlDocument(
            xml, [this, project](QXmlStreamWriter& out) { WriteRoot(project, out); },
            ZynXmlPartEnd::RootEndTagOnly);
    }
    // Both members must be put back. WriteXMLData does not reset m_facesBound, so a pointer left
    // here would make the next save count its faces instead of writing them, and count them into a
    // local of ReopenProblem that no longer exists.
    m_keptOnly = false;
    m_facesBound = nullptr;
    return buffer.data();
}

// Returns a reason only when the part is too large to open again. An empty string means that it
// fits, or that a check failed for something other than size.
QString ZynGeometryXMLParser::ReopenProblem(ZynProject* project)
{
    // The faces are most of a large part. The rest is checked with what
    // their elements may add at most; only when that does not keep the part
    // within the limits is it written and checked whole, which also gives
    // the reason.
    FaceElementsBound faces;
    // The faces' share is taken off both limits: with a DOM limit of 1000 and faces that cost 700,
    // the rest may cost 300. Testing faces.cost first keeps the budget handed to Check above zero.
    // The faces' share is an upper bound, so passing here is conclusive while failing is not.
    const QByteArray rest = KeptPart(project, &faces);
    const qint64 maxDomBytes = ZynXmlDocument::DefaultMaxDomBytes();
    bool tooLarge = false;
    if (faces.cost < maxDomBytes && rest.size() + faces.bytes <= ZynXmlDocument::MaxDocumentBytes
        && (ZynXmlDocument::Check(rest, nullptr, &tooLarge, maxDomBytes - faces.cost, UnreadElements())
            || !tooLarge))
        return QString();
    QString error;
    if (ZynXmlDocument::Check(KeptPart(project, nullptr), &error, &tooLarge, -1, UnreadElements())
        || !tooLarge)
        return QString();
    return error;
}

void ZynGeometryXMLParser::WriteRoot(ZynProject* project, QXmlStreamWriter& xml)
{
    xml.writeStartElement(rootName);
    const ZynLayerManager* layers = project->GetLayerManager();
    // Without a layer manager the list is empty, and the part is still written with its root
    // element.
    const QList<ZynObject*> objects = layers ? layers->GetInsertedObjects() : QList<ZynObject*>();
    for (ZynObject* object : objects) {
        // A grouped object is written with its group.
        if (object && !object->IsGrouped() && isWrittenType(object->GetObjectType()))
            WriteTree(object, xml);
    }
    xml.writeEndElement();
}

// Recurses depth first. A group A with a cuboid B and a group C that holds D is written as B, D,
// C, A. ReadXMLData follows document order, so the elements of the members are handled before that
// of their group.
void ZynGeometryXMLParser::WriteTree(ZynObject* object, QXmlStreamWriter& xml)
{
    // Members of a geometry group at any depth, each before its group; the
    // loudspeaker systems among them are in the loudspeaker part.
    if (object->GetObjectType() == ZYN_GROUP_OBJECT) {
        // An object that reports the group type but is no assembly still gets its own element,
        // only without members.
        if (auto* group = dynamic_cast<ZynObjectAssembly*>(object)) {
            for (ZynObject* member : group->GetMembers()) {
                if (member && isWrittenType(member->GetObjectType()))
                    WriteTree(member, xml);
            }
        }
    }
    WriteGeometry(object, xml);
}

void ZynGeometryXMLParser::WriteGeometry(ZynObject* object, QXmlStreamWriter& xml)
{
    // Positions are multiplied by f here and by load.distanceFactor in ReadGeometry. They return
    // unchanged only if the two are inverse: 2 written with a factor of 10 stands as 20 and needs
    // 0.1 on reading.
    const double f = m_factor;
    xml.writeStartElement(geometryName);
    xml.writeTextElement(QStringLiteral("gUID"), object->GetGUID());
    xml.writeTextElement(QStringLiteral("objectName"), object->GetName());
    // An object without a layer gets an empty name and colour index 0. ReadGeometry replaces the
    // empty name with load.nameForObjectsWithoutLayer.
    const ZynLayer* layer = object->GetLayer();
    xml.writeTextElement(
        QStringLiteral("layerName"), layer ? QString::fromStdString(layer->GetName()) : QString());
    xml.writeTextElement(QStringLiteral("isOffset"), TrueFalse(object->IsOffsetObject()));
    xml.writeTextElement(QStringLiteral("isGrouped"), TrueFalse(object->IsGrouped()));
    xml.writeTextElement(QStringLiteral("isMultiLevelVA"), TrueFalse(object->IsMultilevelVisualAid()));
    const int type = object->GetObjectType();
    xml.writeTextElement(QStringLiteral("objectType"), QString::number(type));
    xml.writeTextElement(QStringLiteral("colorIndex"), QString::number(layer ? layer->GetColourIndex() : 0));
    // Default properties stand in for an object that has none, so the type, rotation and size
    // elements can be written without a null test for each.
    const ZynPrimitiveProperties defaults;
    const ZynPrimitiveProperties& p = object->GetProperties() ? *object->GetProperties() : defaults;
    QString typeName;
    ObjectTypeToString(p, typeName);
    xml.writeTextElement(QStringLiteral("primitiveType"), typeName);
    xml.writeTextElement(
        QStringLiteral("dimension"), object->IsFlat() ? QStringLiteral("2D") : QStringLiteral("3D"));
    double centre[3] = { 0.0, 0.0, 0.0 };
    centreOf(object, centre);
    WriteRealElement(xml, QStringLiteral("x"), centre[0] * f);
    WriteRealElement(xml, QStringLiteral("y"), centre[1] * f);
    WriteRealElement(xml, QStringLiteral("z"), centre[2] * f);
    WriteRotationsAndSizes(xml, p, f);
    double reference[3] = { 0.0, 0.0, 0.0 };
    object->GetReferencePosition(reference);
    WriteRealElement(xml, QStringLiteral("px"), reference[0] * f);
    WriteRealElement(xml, QStringLiteral("py"), reference[1] * f);
    WriteRealElement(xml, QStringLiteral("pz"), reference[2] * f);
    xml.writeTextElement(QStringLiteral("refPointId"), QString::number(object->GetReferencePointId()));

    // The section follows the type in the properties, whereas the reader chooses its branch by
    // "objectType", which comes from the object. The two have to agree for a section to be read
    // back. Types without a section, such as a cuboid, go straight on to the counts.
    if (typeName == QLatin1String("modifiedObject"))
        WriteModifiedObject(object, xml);
    else if (typeName == QLatin1String("angularExtrusion") || typeName == QLatin1String("linearExtrusion"))
        WriteExtrusion(object, xml, typeName == QLatin1String("angularExtrusion"));
    else if (typeName == QLatin1String("groupedObject") || typeName == QLatin1String("groupedSystemObject"))
        WriteGroup(object, xml);
    else if (typeName == QLatin1String("freeDrawObject"))
        WriteFreeDraw(object, xml);

    xml.writeTextElement(
        QStringLiteral("numberoftriangles"), QString::number(object->GetMeshTriangleCount()));
    // ReadFaces takes its number of rounds from this value, so it has to be the same count that
    // WriteFaces loops over.
    xml.writeTextElement(QStringLiteral("numberoffaces"), QString::number(object->GetFaceCount()));
    // Extrusions are marked as unmeshed whatever their state, which matches ReadGeometry creating
    // them with meshing off.
    const bool extrusion = type == ZYN_ANGULAR_EXTRUSION || type == ZYN_LINEAR_EXTRUSION;
    xml.writeTextElement(QStringLiteral("isMeshed"),
        object->IsMeshed() && !extrusion ? QStringLiteral("1") : QStringLiteral("0"));
    WriteFaces(object, xml);
    xml.writeEndElement();
}

// Handles eight elements per face: the offset, six states and the name. With m_facesBound set it
// only adds up an upper bound of their size and writes nothing.
void ZynGeometryXMLParser::WriteFaces(ZynObject* object, QXmlStreamWriter& xml)
{
    // Looked up once for the whole object. A face missing from the map gives an empty string, so
    // its name element is still written.
    const QHash<int, QString> names = ZynFaceNamesById(*object);
    if (m_facesBound) {
        // Per element the check counts a node for it and one for its text;
        // its bytes are the two tags, the text escaped (at most 8 bytes a
        // character) and its line's indentation.
        const auto add = [this](const char* base, int face, qint64 textSize) {
            // For "FaceName", face 12 and a text of 5 characters the name is 8 + 2 = 10 long. That
            // adds two nodes plus 2 * (10 + 5) = 30 to the cost, and 2 * 10 + 8 * 5 + 64 = 124 to
            // the bytes.
            const qint64 name = qint64(qstrlen(base)) + QString::number(face).size();
            m_facesBound->cost += 2 * ZynXmlDocument::NodeBytes + 2 * (name + textSize);
            m_facesBound->bytes += 2 * name + 8 * textSize + 64;
        };
        for (int i = 0; i < object->GetFaceCount(); ++i) {
            add(faceOffsetName, i, RealText(object->GetFacePredictionOffset(i)).size());
            // A state is written as an int, and the longest one, "-2147483648", has 11 characters.
            // The bound therefore holds without asking for the states.
            for (int k = 0; k < 6; ++k)
                add(faceStateNames[k], i, 11);
            add(faceNameName, i, names.value(i).size());
        }
        return;
    }
    for (int i = 0; i < object->GetFaceCount(); ++i) {
        WriteRealElement(xml, faceKey(faceOffsetName, i), object->GetFacePredictionOffset(i));
        const int states[] = { object->GetFacePredictionState(i), object->GetFaceThroughState(i),
            object->GetFaceReflectiveState(i), object->GetPartialPredictionState(i),
            object->GetPartialThroughState(i), object->GetPartialReflectiveState(i) };
        for (int k = 0; k < 6; ++k)
            xml.writeTextElement(faceKey(faceStateNames[k], i), QString::number(states[k]));
        xml.writeTextElement(faceKey(faceNameName, i), names.value(i));
    }
}

// --- reading -----------------------------------------------------------------------

void ZynGeometryXMLParser::ReadXMLData(
    ZynProject* project, const QString& path, const ZynProjectLoadData& load)
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> ZynGeometryXMLParser:ReadXMLData"));
    QDomDocument document;
    QString error;
    bool parsed = false;
    if (project && load.checkedDocument) {
        // Takes over the tree by its handle, without copying it. Clearing the caller's handle
        // drops a reference that would otherwise keep the tree alive past the background release.
        document = *load.checkedDocument;
        load.checkedDocument->clear();
        parsed = !document.isNull();
    } else if (project) {
        parsed = ZynXmlDocument::ParseFile(path, document, &error, nullptr, UnreadElements());
    }
    // A null project ends up here too, as does an already checked document that is null; in both
    // cases the logged error text is empty.
    if (!parsed) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Error: Cannot read file") + error);
        return;
    }
    ReadState state;
    state.project = project;
    state.load = &load;
    state.folder = QFileInfo(path).absolutePath();
    {
        // The inner scope ends the node list, which refers to the document, before the document is
        // given away.
        const QDomNodeList elements = document.elementsByTagName(geometryName);
        for (int i = 0; i < elements.size(); ++i)
            ReadGeometry(state, elements.at(i).toElement());
    }
    // From here on no element or index may be used. The steps below need only the flags, counts
    // and names kept in the state.
    releaseInBackground(document, state.indices);
    // A save writes the states of every face. A part that lists fewer than
    // its shapes have passed the open's bounds, but what its save writes may
    // not: such a project is refused now rather than never saved again.
    if (state.unlistedFaces && !load.importMark) {
        // Runs the writer over the project as loaded, so it has to come after all elements are
        // read. When this throws, the objects are already in the project and the messages below
        // are not shown.
        const QString problem = ReopenProblem(project);
        if (!problem.isEmpty()) {
            ZynLog(ZYN_LOG_ERROR, QStringLiteral("Error: the faces of geometry.xml: ") + problem);
            throw ZynPartRefused { QStringLiteral("the part \"geometry.xml\" cannot be read: its shapes "
                                                  "have more faces than it lists, and with them the part a "
                                                  "save writes could not be opened again: ")
                + problem };
        }
    }
    // One message for the whole part; the name and GUID of each refused object were logged by
    // ReadGeometry.
    if (state.takenGuids > 0) {
        if (ZynMessageHandler* handler = ZynMessageHandler::instance())
            handler->ShowMessage(ZYN_MESSAGE_WARNING,
                QStringLiteral("%1 object(s) of the project file were not loaded: their identifier is used "
                               "by another object.")
                    .arg(state.takenGuids),
                QString(), -1);
    }
    ReportShapelessObjects(state.shapeless);
    // One warning for the entries left out, also those the creation calls dropped.
    project->ReportDroppedGeometryEntries();
    project->ReportCutNames();
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- ZynGeometryXMLParser:ReadXMLData"));
}

// Fills a record from one element, then creates the object by the route its type needs. The tests
// that refuse an element come first, before its layer is created or its reflective faces are
// passed to the project.
void ZynGeometryXMLParser::ReadGeometry(ReadState& state, const QDomElement& element)
{
    if (element.isNull())
        return;
    ZynProject& project = *state.project;
    const ZynProjectLoadData& load = *state.load;
    const double f = load.distanceFactor;
    ChildIndex children(element);
    const double centre[3] = { ReadReal(children.Text(QStringLiteral("x"))) * f,
        ReadReal(children.Text(QStringLiteral("y"))) * f, ReadReal(children.Text(QStringLiteral("z"))) * f };
    ElementExtras extras;
    // An imported object arrives unmeshed even if the file says 1.
    extras.meshed = ReadInteger(children.Text(QStringLiteral("isMeshed"))) == 1 && !load.importMark;
    // Only the centre is tested, after scaling, so an object may reach beyond the limits with its
    // edges. Testing before MapGuid means that a dropped entry uses up no new GUID.
    if (!ZynModelViewAxisLimits::GetInstance()->IsPointInsideLimits(centre[0], centre[1], centre[2])) {
        project.NoteDroppedGeometryEntry();
        return;
    }
    const int type = ReadInteger(children.Text(QStringLiteral("objectType")));
    // Left out without being counted as dropped, so no warning mentions it.
    if (load.importMark && type == ZYN_SYSTEM_GROUP_OBJECT)
        return;

    ZynObjectPropertiesRecord record;
    record.objectType = ZYN_OBJECT_TYPE(type);
    const QString storedGuid = children.Text(QStringLiteral("gUID"));
    // In an import, two elements with the same stored GUID map to the same new one, so the
    // duplicate test below catches the second just as it does in an open.
    record.id = MapGuid(state, storedGuid);
    // A damaged file may repeat a GUID: the first object keeps it.
    if (state.createdIds.contains(record.id) || project.GetObject(record.id)) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Geometry \"%1\" not loaded: its GUID %2 is taken")
                .arg(children.Text(QStringLiteral("objectName")).left(ZynProject::MaxNameLength), record.id));
        ++state.takenGuids;
        return;
    }
    record.layerName = project.BoundedName(children.Text(QStringLiteral("layerName")));
    if (record.layerName.isEmpty())
        record.layerName = load.nameForObjectsWithoutLayer;
    // Has to come before the creation calls, since the record names its layer only by text.
    EnsureLayer(state, record.layerName);
    // Kept apart from record.name, which an import may change; ReadModifiedObject is given the
    // name as stored.
    const QString storedName = project.BoundedName(children.Text(QStringLiteral("objectName")));
    record.name = load.importMark ? UniqueName(state, storedName) : storedName;
    record.offsetObject = children.Text(QStringLiteral("isOffset")) == QLatin1String("true");
    // Set only if the element is present, so a file without it keeps the record's default.
    if (children.Has(QStringLiteral("isGrouped")))
        record.grouped = children.Text(QStringLiteral("isGrouped")) == QLatin1String("true");
    for (int i = 0; i < 3; ++i)
        record.centre[i] = float(centre[i]);
    // An angle keeps its value within a turn either way (300 stays 300); one of
    // many turns, or not a number, would stall the shape's construction.
    const auto readAngle = [&children](const QString& key) {
        // The remainder keeps the sign: 750 becomes 30 and -450 becomes -90.
        const double angle = ReadReal(children.Text(key));
        return std::isfinite(angle) ? std::fmod(angle, 360.0) : 0.0;
    };
    record.rotation[0] = readAngle(QStringLiteral("rotX"));
    record.rotation[1] = readAngle(QStringLiteral("rotY"));
    record.rotation[2] = readAngle(QStringLiteral("rotZ"));
    record.multilevelRotationZ = record.rotation[2];
    record.width = ReadReal(children.Text(QStringLiteral("width"))) * f;
    record.height = ReadReal(children.Text(QStringLiteral("height"))) * f;
    record.length = ReadReal(children.Text(QStringLiteral("length"))) * f;
    record.depth = ReadReal(children.Text(QStringLiteral("depth"))) * f;
    record.rearWidth = ReadReal(children.Text(QStringLiteral("rearWidth"))) * f;
    record.radius = ReadReal(children.Text(QStringLiteral("radius"))) * f;
    record.referencePosition = { ReadReal(children.Text(QStringLiteral("px"))) * f,
        ReadReal(children.Text(QStringLiteral("py"))) * f,
        ReadReal(children.Text(QStringLiteral("pz"))) * f };
    record.referencePointId = ReadInteger(children.Text(QStringLiteral("refPointId")));

    if (type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT)
        ReadGroup(state, children, record);
    extras.triangleCount = ReadInteger(children.Text(QStringLiteral("numberoftriangles")));
    // Runs before the object exists, because the creation calls take the face lists as an
    // argument. Reflective faces go to the project under record.id, the GUID after mapping.
    ReadFaces(state, children, record.id, type, extras);

    bool created = false;
    if (type == ZYN_ANGULAR_EXTRUSION || type == ZYN_LINEAR_EXTRUSION) {
        QList<double> outline;
        ZynExtrudeModifierProperties parameters;
        ReadExtrusion(state, children, type == ZYN_ANGULAR_EXTRUSION, outline, record, parameters);
        // Extrusions are rebuilt unmeshed.
        created
            = project.CreatePrimitiveFromProperties(record, outline, &parameters, true, extras.faces, false);
    } else if (type == ZYN_FREE_DRAW) {
        // The creation call is reached only if the free drawing was read. This is the one branch
        // that uses the stored triangle count.
        created = ReadFreeDraw(state, children, record)
            && project.CreateFreeDrawFromProperties(
                record, true, extras.faces, extras.meshed, extras.triangleCount);
    } else {
        // Stays empty for all types but the modified object.
        QList<ZynModifiedObjectParameters> history;
        if (type == ZYN_MODIFIED_OBJECT)
            history = ReadModifiedObject(state, element, storedGuid, storedName, record);
        // A modified object whose shape could not be read is still created; its name goes into the
        // list reported at the end.
        bool shapeless = type == ZYN_MODIFIED_OBJECT && !record.shape;
        created = project.CreateObjectsFromProperties(record, true, extras.faces, extras.meshed, history);
        // The object adopts the shape as read, and the next save writes the
        // object's shape: it is held to the checks of the next open once it
        // is the object's (a face edge that reached no curve of the file
        // passed as read, and the saved project lost the shape at its next
        // open). It is checked as placed: a placement by location shares the
        // geometry, a copy is checked as made.
        if (created && !shapeless && type == ZYN_MODIFIED_OBJECT) {
            ZynObject* object = project.GetObject(record.id);
            const QString problem = object && object->HasOccShape()
                ? ZynShapeFile::Problem(object->GetPlacedOccShape())
                : QString();
            if (!problem.isEmpty()) {
                ZynLog(ZYN_LOG_ERROR,
                    QStringLiteral("Error: The shape of %1 is not kept: %2").arg(record.name, problem));
                // Only the shape is given up. The object stays in the project, counts as created
                // and is reported with those that have no shape.
                object->ReleaseOccShape();
                shapeless = true;
            }
        }
        if (created && shapeless)
            state.shapeless.append(record.name);
    }
    if (created) {
        // Recorded only after success, so an element that failed does not block a later one with
        // the same GUID.
        state.createdIds.insert(record.id);
        // ReadFaces adds one offset per listed face, so the sizes compare directly: an object
        // rebuilt with 6 faces from an element that lists 4 sets the flag. One such object is
        // enough to have the whole part tested in ReadXMLData.
        const ZynObject* object = project.GetObject(record.id);
        if (object && object->GetFaceCount() > extras.faces.offsets.size())
            state.unlistedFaces = true;
    }
    // Handing the index over moves its freeing to the background task; the early returns above
    // free theirs on this thread.
    state.indices.append(children.Take());
}

void ZynGeometryXMLParser::ReadFaces(
    ReadState& state, const ChildIndex& children, const QString& id, int objectType, ElementExtras& extras)
{
    // Never more faces than the element has children.
    const int count = qMin(ReadInteger(children.Text(QStringLiteral("numberoffaces"))), children.Count());
    ZynProject::FileFaceStates& faces = extras.faces;
    QList<int>* lists[] = { &faces.prediction, &faces.through, &faces.reflective, &faces.partialPrediction,
        &faces.partialThrough, &faces.partialReflective };
    // A count of 1000000 in an element with 40 children gives 40 rounds, and a negative one gives
    // none. Each round appends one entry to all eight lists, even for elements that are missing,
    // so the same index means the same face in each.
    for (int i = 0; i < count; ++i) {
        faces.offsets.append(ReadReal(children.Text(faceKey(faceOffsetName, i))));
        // Only the exact text "1" counts as set. Any other text gives 0, including "2".
        for (int k = 0; k < 6; ++k)
            lists[k]->append(children.Text(faceKey(faceStateNames[k], i)) == QLatin1String("1") ? 1 : 0);
        faces.names.append(children.Text(faceKey(faceNameName, i)));
        if (objectType != ZYN_SYSTEM_OBJECT && faces.reflective.last() == 1)
            state.project->SetReflectiveFace(id, i);
    }
}

// Returns true if the layer exists already or could be created. An existing layer is left as it
// is, also in an import.
bool ZynGeometryXMLParser::EnsureLayer(ReadState& state, const QString& name)
{
    ZynLayerManager* layers = state.project->GetLayerManager();
    // No layer can be named empty: an object without a name has no layer.
    if (!layers || name.isEmpty())
        return false;
    const std::string layerName = name.toStdString();
    if (layers->GetLayerByName(layerName))
        return true;
    // An open creates the layer from its name alone. An import takes over the first layer spec
    // with that name, if there is one.
    ZynLayerDescription description;
    description.name = layerName;
    if (state.load->importMark) {
        for (const ZynLayerDescription& spec : state.load->layerSpecs) {
            if (spec.name == layerName) {
                description = spec;
                // These two changes have to follow the copy, which overwrites the whole
                // description. The new layer thus does not carry the GUID from the spec and is
                // visible whatever the spec says.
                description.guid.clear();
                description.visible = true;
                break;
            }
        }
    }
    return layers->CreateLayer(description, std::string()) != nullptr;
}

QString ZynGeometryXMLParser::MapGuid(ReadState& state, const QString& text)
{
    // An open keeps valid GUIDs; an import renews every one, the same text
    // always giving the same new GUID.
    if (!state.load->importMark && ZynObject::IsValidGuid(text))
        return text;
    // The map makes repeated texts agree, and it also means that an invalid GUID is logged only
    // the first time it turns up.
    const auto known = state.guids.constFind(text);
    if (known != state.guids.constEnd())
        return known.value();
    const QString fresh = QUuid::createUuid().toString(QUuid::WithBraces);
    if (!state.load->importMark)
        ZynLog(
            ZYN_LOG_ERROR, QStringLiteral("Geometry GUID \"%1\" is not valid; %2 is used").arg(text, fresh));
    state.guids.insert(text, fresh);
    return fresh;
}

// With "Wall" and "Wall(1)" taken the result is "Wall(2)". Only names in the project are compared,
// which is enough because ReadGeometry creates each object before the next element is read.
QString ZynGeometryXMLParser::UniqueName(const ReadState& state, const QString& name)
{
    const ZynProject& project = *state.project;
    if (!project.HasGeometryName(name))
        return name;
    for (int counter = 1;; ++counter) {
        // Passing both values in one arg call replaces them in a single pass, so a name that
        // itself contains "%2" stays intact.
        const QString candidate = QStringLiteral("%1(%2)").arg(name, QString::number(counter));
        if (!project.HasGeometryName(candidate))
            return candidate;
    }
}
