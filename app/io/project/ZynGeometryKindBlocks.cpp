// The blocks of "geometry.xml" that only some kinds carry: the history and
// shape file of modified objects, their poly data, the outline of free-drawn
// objects, the profile and values of extrusions and the members of groups.
#include "io/project/ZynGeometryXMLParser.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "io/project/ZynGeometryXmlForms.h"
#include "io/project/ZynShapeFile.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/scene/ZynExtrusionPrimitive.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynModifiedObject.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <QDomNodeList>
#include <QFile>
#include <QFileInfo>

#include <BRepTools.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>

#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <array>
#include <exception>

using namespace ZynGeometryXmlForms;

namespace {

// The place in this table is the modifier type, so the order of the words is part of the file
// format, and the bound of 5 in modifierText() and modifierFromText() has to follow its length.
// The spelling "substract" is the one that is written and looked up.
const char* const modifierKeywords[] = { "union", "intersection", "substract", "extrude", "offset" };
const QString unknownModifier = QStringLiteral("unknown");
const QString shapeSuffix = QStringLiteral(".brep");
// Left out of a name that stands in for a missing GUID shape file.
const QString shapeNameExcluded = QStringLiteral(" /\\:*?<>|{}[];',.`~!@#$%&()_-+=^\"");

QString modifierText(int type)
{
    return type >= 0 && type < 5 ? QString::fromLatin1(modifierKeywords[type]) : unknownModifier;
}

// Gives the table index of a keyword, so "extrude" gives 3; "subtract" is accepted beside the
// table's own spelling. Text that matches nothing gives ZYN_MODIFIER_UNFILLED. A type of 7 is
// therefore written as "unknown" and comes back as unfilled, not as 7.
int modifierFromText(const QString& text)
{
    if (text == QLatin1String("subtract"))
        return ZYN_MODIFIER_SUBTRACTION;
    for (int type = 0; type < 5; ++type) {
        if (text == QLatin1String(modifierKeywords[type]))
            return type;
    }
    return ZYN_MODIFIER_UNFILLED;
}

void writePoint(QXmlStreamWriter& xml, const QString& name, const double point[3], double factor)
{
    xml.writeEmptyElement(name);
    WriteRealAttribute(xml, QStringLiteral("X"), point[0] * factor);
    WriteRealAttribute(xml, QStringLiteral("Y"), point[1] * factor);
    WriteRealAttribute(xml, QStringLiteral("Z"), point[2] * factor);
}

std::array<double, 3> readPoint(const QDomElement& element, double factor)
{
    return { ReadRealAttribute(element, QStringLiteral("X")) * factor,
        ReadRealAttribute(element, QStringLiteral("Y")) * factor,
        ReadRealAttribute(element, QStringLiteral("Z")) * factor };
}

// ExtrusionLength, ExtrusionRotation and ExtrusionAxis of a linear extrusion.
void writeLinearValues(QXmlStreamWriter& xml, const ZynExtrudeModifierProperties& p, double factor)
{
    xml.writeEmptyElement(QStringLiteral("ExtrusionLength"));
    WriteRealAttribute(xml, QStringLiteral("Length"), p.GetLength() * factor);
    xml.writeEmptyElement(QStringLiteral("ExtrusionRotation"));
    WriteRealAttribute(xml, QStringLiteral("X"), p.GetZenithalAngle());
    WriteRealAttribute(xml, QStringLiteral("Y"), p.GetAzimuthAngle());
    xml.writeEmptyElement(QStringLiteral("ExtrusionAxis"));
    xml.writeAttribute(QStringLiteral("Axis"), ZynGeometryXMLParser::AxisText(p.GetAxis()));
}

// ExtrusionRotationPoint and RotationAngle of an angular extrusion.
void writeAngularValues(QXmlStreamWriter& xml, const ZynExtrudeModifierProperties& p, double factor)
{
    writePoint(xml, QStringLiteral("ExtrusionRotationPoint"), p.rotationPoint, factor);
    xml.writeEmptyElement(QStringLiteral("RotationAngle"));
    WriteRealAttribute(xml, QStringLiteral("Angle"), p.GetAngle());
}

// Mirrors writeLinearValues(): the length goes through the distance factor, the two angles and the
// axis do not. Scaling an angle here would turn the extrusion whenever the file's unit differs
// from the project's.
void readLinearValues(const ChildIndex& parts, ZynExtrudeModifierProperties& p, double factor)
{
    p.SetLength(ReadRealAttribute(parts.Element(QStringLiteral("ExtrusionLength")), QStringLiteral("Length"))
        * factor);
    const QDomElement rotation = parts.Element(QStringLiteral("ExtrusionRotation"));
    p.SetZenithalAngle(ReadRealAttribute(rotation, QStringLiteral("X")));
    p.SetAzimuthAngle(ReadRealAttribute(rotation, QStringLiteral("Y")));
    p.SetAxis(ZynGeometryXMLParser::AxisFromText(
        parts.Element(QStringLiteral("ExtrusionAxis")).attribute(QStringLiteral("Axis"))));
}

void readAngularValues(const ChildIndex& parts, ZynExtrudeModifierProperties& p, double factor)
{
    const std::array<double, 3> point
        = readPoint(parts.Element(QStringLiteral("ExtrusionRotationPoint")), factor);
    p.SetRotationPoint(point.data());
    p.SetAngle(ReadRealAttribute(parts.Element(QStringLiteral("RotationAngle")), QStringLiteral("Angle")));
}

// "FreeDrawPoints" with IsClosed, PointsCount and one Point per x, y, z.
void writeOutline(QXmlStreamWriter& xml, bool closed, const QList<double>& values, double factor)
{
    xml.writeStartElement(QStringLiteral("FreeDrawPoints"));
    xml.writeAttribute(QStringLiteral("IsClosed"), TrueFalse(closed));
    // Whole triples only: 7 values give a count of 2, and the seventh is not written. PointsCount
    // thus agrees with the number of Point elements that follow, which readModifierEntry() relies
    // on as its upper limit.
    const int count = values.size() / 3;
    xml.writeAttribute(QStringLiteral("PointsCount"), QString::number(count));
    for (int k = 0; k < count; ++k) {
        const double point[3] = { values[3 * k], values[3 * k + 1], values[3 * k + 2] };
        writePoint(xml, QStringLiteral("Point"), point, factor);
    }
    xml.writeEndElement();
}

// The values of a multilevel visual aid: `element` with NoOfPoints and
// `prefix` + index for each value.
void writeLevels(
    QXmlStreamWriter& xml, const QString& element, const QString& prefix, const QList<double>& values)
{
    xml.writeStartElement(element);
    xml.writeAttribute(QStringLiteral("NoOfPoints"), QString::number(values.size()));
    for (int k = 0; k < values.size(); ++k)
        WriteRealAttribute(xml, prefix + QString::number(k), values[k]);
    xml.writeEndElement();
}

// The counterpart of writeLevels(): a NoOfPoints of 3 reads the attributes prefix0, prefix1 and
// prefix2 in that order. The prefix has to be the one used for writing, and it is not always the
// element's own name.
QList<double> readLevels(const QDomElement& element, const QString& prefix)
{
    QList<double> values;
    const int count = ReadBoundedCount(element, QStringLiteral("NoOfPoints"));
    for (int k = 0; k < count; ++k)
        values.append(ReadRealAttribute(element, prefix + QString::number(k)));
    return values;
}

// The primitive block of an operand, then px, py, pz and refPointId.
void writeOperand(
    QXmlStreamWriter& xml, const QString& name, const ZynModifierOperandProperties* operand, double factor)
{
    // A missing operand is written from a default one, so the element has the same children either
    // way. The reference has to bind to a named object that lives until the end of the function,
    // which is why the default is a local variable.
    const ZynModifierOperandProperties none;
    const ZynModifierOperandProperties& o = operand ? *operand : none;
    xml.writeStartElement(name);
    ZynGeometryXMLParser::WritePrimitiveParameters(xml, o.properties, factor);
    WriteRealElement(xml, QStringLiteral("px"), o.referencePosition[0] * factor);
    WriteRealElement(xml, QStringLiteral("py"), o.referencePosition[1] * factor);
    WriteRealElement(xml, QStringLiteral("pz"), o.referencePosition[2] * factor);
    xml.writeTextElement(QStringLiteral("refPointId"), QString::number(o.refPointId));
    xml.writeEndElement();
}

// The primitive values and px, py, pz are siblings inside one operand element, so the same element
// is first given to ReadPrimitiveParameters() and then indexed again here. The outline fields of
// the operand are left alone; readModifierEntry() fills them from a separate element.
void readOperand(const QDomElement& element, ZynModifierOperandProperties& operand, double factor)
{
    ZynGeometryXMLParser::ReadPrimitiveParameters(element, operand.properties, factor);
    const ChildIndex children(element);
    operand.referencePosition = { ReadReal(children.Text(QStringLiteral("px"))) * factor,
        ReadReal(children.Text(QStringLiteral("py"))) * factor,
        ReadReal(children.Text(QStringLiteral("pz"))) * factor };
    operand.refPointId = ReadInteger(children.Text(QStringLiteral("refPointId")));
}

// Writes one step of a modified object's history. An extrusion has one operand, followed by its
// outline when that operand is free-drawn and by its parameters; the other types have a second
// operand instead. readModifierEntry() finds these parts by name and does not ask for the modifier
// type to decide which of them to read.
void writeModifierEntry(QXmlStreamWriter& xml, const ZynModifiedObjectParameters& entry, double factor)
{
    xml.writeStartElement(QStringLiteral("ModifiedObjectParameters"));
    xml.writeTextElement(QStringLiteral("modifierType"), modifierText(entry.modifierType));
    const ZynModifierOperandProperties& first = entry.firstObjectProperties;
    writeOperand(xml, QStringLiteral("FirstObjectProperties"), &first, factor);
    if (entry.modifierType == ZYN_MODIFIER_EXTRUSION) {
        if (first.properties.GetType() == ZYN_FREE_DRAW)
            writeOutline(
                xml, first.isClosed.value_or(false), first.freeDrawPoints.value_or(QList<double>()), factor);
        const ZynExtrudeModifierProperties p
            = entry.extrusionParameters.value_or(ZynExtrudeModifierProperties());
        xml.writeStartElement(QStringLiteral("ExtrusionParameters"));
        xml.writeTextElement(QStringLiteral("ExtrusionType"),
            p.GetExtrusionType() != 0 ? QStringLiteral("angular") : QStringLiteral("linear"));
        // Both sets of values are written whatever the extrusion type is, and readModifierEntry()
        // reads both back, so the values of the type not in use survive a save. WriteExtrusion()
        // differs here: it writes just the set of its own type.
        writeLinearValues(xml, p, factor);
        writeAngularValues(xml, p, factor);
        xml.writeEndElement();
    } else {
        // A null pointer here still produces a SecondObjectProperties element with default values.
        // Since the reader creates the operand as soon as the element is there, an entry saved
        // without a second operand comes back with a default one.
        const ZynModifierOperandProperties* second
            = entry.secondObjectProperties ? &*entry.secondObjectProperties : nullptr;
        writeOperand(xml, QStringLiteral("SecondObjectProperties"), second, factor);
    }
    xml.writeEndElement();
}

ZynModifiedObjectParameters readModifierEntry(const QDomElement& element, double factor)
{
    ZynModifiedObjectParameters entry;
    const ChildIndex children(element);
    // An absent modifierType keeps the default of a new entry, whereas one that is present but not
    // recognised becomes unfilled.
    if (children.Has(QStringLiteral("modifierType")))
        entry.modifierType = modifierFromText(children.Text(QStringLiteral("modifierType")));
    if (children.Has(QStringLiteral("FirstObjectProperties")))
        readOperand(
            children.Element(QStringLiteral("FirstObjectProperties")), entry.firstObjectProperties, factor);
    if (children.Has(QStringLiteral("SecondObjectProperties"))) {
        entry.secondObjectProperties.emplace();
        readOperand(children.Element(QStringLiteral("SecondObjectProperties")), *entry.secondObjectProperties,
            factor);
    }
    const QDomElement outline = children.Element(QStringLiteral("FreeDrawPoints"));
    // This test needs the type of the first operand, so the operand has to be read before the
    // outline. An outline next to an operand of another type is ignored.
    if (!outline.isNull() && entry.firstObjectProperties.properties.GetType() == ZYN_FREE_DRAW) {
        // At most the Point children present, whatever PointsCount claims.
        const int declared = outline.attribute(QStringLiteral("PointsCount")).toInt();
        QList<double> values;
        int k = 0;
        // The loop stops at whichever ends first: a PointsCount of 5 with three children reads
        // three points, and a PointsCount of 2 with three children reads two. Text that is not a
        // number converts to 0 and reads none.
        for (QDomElement point = outline.firstChildElement(); !point.isNull() && k < declared;
             point = point.nextSiblingElement(), ++k) {
            const std::array<double, 3> p = readPoint(point, factor);
            values << p[0] << p[1] << p[2];
        }
        entry.firstObjectProperties.freeDrawPoints = values;
        entry.firstObjectProperties.isClosed
            = outline.attribute(QStringLiteral("IsClosed")).contains(QLatin1String("true"));
    }
    const QDomElement extrusion = children.Element(QStringLiteral("ExtrusionParameters"));
    if (!extrusion.isNull()) {
        const ChildIndex parts(extrusion);
        ZynExtrudeModifierProperties p;
        // Only the exact word "linear" gives type 0; other text is taken as angular.
        p.SetExtrusionType(parts.Text(QStringLiteral("ExtrusionType")) == QLatin1String("linear") ? 0 : 1);
        readLinearValues(parts, p, factor);
        readAngularValues(parts, p, factor);
        entry.extrusionParameters = p;
    }
    return entry;
}

// "PointIds" children for the ids of one cell.
void writeIds(QXmlStreamWriter& xml, const QString& name, vtkIdList* ids)
{
    xml.writeStartElement(name);
    for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k) {
        xml.writeEmptyElement(QStringLiteral("PointIds"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(qint32(ids->GetId(k))));
    }
    xml.writeEndElement();
}

// Every cell of `cells` by cell id.
void writeCellArray(
    QXmlStreamWriter& xml, const QString& listName, const QString& cellName, vtkCellArray* cells)
{
    xml.writeStartElement(listName);
    vtkNew<vtkIdList> ids;
    // A null array counts as no cells, so its list element is still written, but empty.
    const vtkIdType count = cells ? cells->GetNumberOfCells() : 0;
    for (vtkIdType i = 0; i < count; ++i) {
        cells->GetCellAtId(i, ids);
        writeIds(xml, cellName, ids);
    }
    xml.writeEndElement();
}

} // namespace

// --- shared pieces -------------------------------------------------------------------

QString ZynGeometryXMLParser::AxisText(int axis)
{
    return axis == 0 ? QStringLiteral("x") : axis == 1 ? QStringLiteral("y") : QStringLiteral("z");
}

// Text other than "y" or "z", an empty string included, falls back to the x axis. In the other
// direction, AxisText() writes "z" for a number other than 0 or 1.
int ZynGeometryXMLParser::AxisFromText(const QString& text)
{
    if (text == QLatin1String("y"))
        return 1;
    if (text == QLatin1String("z"))
        return 2;
    return 0;
}

QString ZynGeometryXMLParser::SanitisedShapeName(const QString& name)
{
    // Drops the excluded characters and puts nothing in their place: "Box_1 (a)" becomes "Box1a".
    // As slashes, backslashes and dots are among them, the result cannot name another folder. A
    // name made up of such characters alone gives an empty string.
    QString kept;
    for (const QChar c : name) {
        if (!shapeNameExcluded.contains(c))
            kept.append(c);
    }
    return kept;
}

QString ZynGeometryXMLParser::ShapeFileName(const QString& guid, const QString& name)
{
    // The suffix is added to whichever base name is chosen. ReadModifiedObject() builds the same
    // two names by itself, so a change to this rule has to be made there as well, or saved shapes
    // will not be found again.
    return (ZynObject::IsValidGuid(guid) ? guid : SanitisedShapeName(name)) + shapeSuffix;
}

// The factor applies to sizes and not to the angles rotX, rotY, rotZ and totalAngle. With a factor
// of 0.001, a length of 2500 is written as 2.5 while a rotX of 90 stays 90.
// ReadPrimitiveParameters() makes the same distinction and has to be kept in step.
void ZynGeometryXMLParser::WriteRotationsAndSizes(
    QXmlStreamWriter& xml, const ZynPrimitiveProperties& p, double factor)
{
    WriteRealElement(xml, QStringLiteral("rotX"), p.rotX);
    WriteRealElement(xml, QStringLiteral("rotY"), p.rotY);
    WriteRealElement(xml, QStringLiteral("rotZ"), p.rotZ);
    WriteRealElement(xml, QStringLiteral("length"), p.length * factor);
    WriteRealElement(xml, QStringLiteral("width"), p.width * factor);
    WriteRealElement(xml, QStringLiteral("height"), p.height * factor);
    WriteRealElement(xml, QStringLiteral("depth"), p.depth * factor);
    WriteRealElement(xml, QStringLiteral("radius"), p.radius * factor);
    WriteRealElement(xml, QStringLiteral("rearWidth"), p.rearWidth * factor);
    WriteRealElement(xml, QStringLiteral("totalAngle"), p.totalAngle);
}

void ZynGeometryXMLParser::WritePrimitiveParameters(
    QXmlStreamWriter& xml, const ZynPrimitiveProperties& p, double factor)
{
    QString typeName;
    ObjectTypeToString(p, typeName);
    xml.writeTextElement(QStringLiteral("primitiveType"), typeName);
    WriteRealElement(xml, QStringLiteral("x"), p.x * factor);
    WriteRealElement(xml, QStringLiteral("y"), p.y * factor);
    WriteRealElement(xml, QStringLiteral("z"), p.z * factor);
    WriteRotationsAndSizes(xml, p, factor);
}

void ZynGeometryXMLParser::ReadPrimitiveParameters(
    const QDomElement& element, ZynPrimitiveProperties& p, double factor)
{
    // Starts from fresh properties so that nothing of the earlier content remains. The type is set
    // after this reset, since resetting later would wipe it.
    p = ZynPrimitiveProperties();
    const ChildIndex children(element);
    StringToObjectType(p, children.Text(QStringLiteral("primitiveType")));
    // Values are read and scaled in double precision and narrowed to float once, after the
    // multiplication.
    auto real = [&children](const char* name) { return ReadReal(children.Text(QLatin1String(name))); };
    p.x = float(real("x") * factor);
    p.y = float(real("y") * factor);
    p.z = float(real("z") * factor);
    p.rotX = float(real("rotX"));
    p.rotY = float(real("rotY"));
    p.rotZ = float(real("rotZ"));
    p.length = float(real("length") * factor);
    p.width = float(real("width") * factor);
    p.height = float(real("height") * factor);
    p.depth = float(real("depth") * factor);
    p.radius = float(real("radius") * factor);
    p.rearWidth = float(real("rearWidth") * factor);
    p.totalAngle = float(real("totalAngle"));
}

// --- poly data -----------------------------------------------------------------------

void ZynGeometryXMLParser::WritePolyData(QXmlStreamWriter& xml, vtkPolyData* data, double factor)
{
    if (!data)
        return;
    // Indentation would be a third of the block's text.
    const bool indented = xml.autoFormatting();
    xml.writeStartElement(QStringLiteral("Polydata"));
    // Turned off after the Polydata tag has been started, so that this tag is still indented like
    // its neighbours, and set back to the caller's value once the block is closed. A return added
    // in between would leave the rest of the document without indentation.
    xml.setAutoFormatting(false);
    xml.writeStartElement(QStringLiteral("Points"));
    if (vtkPoints* points = data->GetPoints()) {
        for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
            double point[3];
            points->GetPoint(i, point);
            writePoint(xml, QStringLiteral("Point"), point, factor);
        }
    }
    xml.writeEndElement();
    vtkPointData* pointData = data->GetPointData();
    // Four PointData elements are written in all cases, numbered from 1 while the arrays count
    // from 0: array 0 goes to PointData1. One without an array stays empty, so the number in the
    // name keeps telling which array it was.
    for (int e = 0; e < 4; ++e) {
        xml.writeStartElement(QStringLiteral("PointData") + QString::number(e + 1));
        vtkDataArray* array = pointData ? pointData->GetArray(e) : nullptr;
        if (array) {
            const int components = array->GetNumberOfComponents();
            // Name and NumOfComponents belong to the PointData tag, so they have to be written
            // before the first Tuple closes it for attributes. An array without a name gets an
            // empty one.
            xml.writeAttribute(
                QStringLiteral("Name"), array->GetName() ? QString::fromUtf8(array->GetName()) : QString());
            xml.writeAttribute(QStringLiteral("NumOfComponents"), QString::number(components));
            for (vtkIdType t = 0; t < array->GetNumberOfTuples(); ++t) {
                xml.writeEmptyElement(QStringLiteral("Tuple"));
                for (int j = 0; j < components; ++j)
                    WriteRealAttribute(
                        xml, QStringLiteral("Component") + QString::number(j + 1), array->GetComponent(t, j));
            }
        }
        xml.writeEndElement();
    }
    xml.writeStartElement(QStringLiteral("Cells"));
    vtkNew<vtkIdList> ids;
    // The cell ids of a vtkPolyData run over its vertices, lines, polygons and strips together.
    // This list therefore holds the cells of all four sorts, and the three lists after it repeat
    // the lines, strips and vertices by themselves.
    for (vtkIdType i = 0; i < data->GetNumberOfCells(); ++i) {
        data->GetCellPoints(i, ids);
        writeIds(xml, QStringLiteral("Cell"), ids);
    }
    xml.writeEndElement();
    writeCellArray(xml, QStringLiteral("LineCells"), QStringLiteral("LineCell"), data->GetLines());
    writeCellArray(xml, QStringLiteral("StripCells"), QStringLiteral("StripCell"), data->GetStrips());
    writeCellArray(xml, QStringLiteral("VertsCells"), QStringLiteral("VertsCell"), data->GetVerts());
    xml.writeEndElement();
    xml.setAutoFormatting(indented);
}

// --- writing the kind blocks ----------------------------------------------------------

void ZynGeometryXMLParser::WriteModifiedObject(ZynObject* object, QXmlStreamWriter& xml)
{
    // The history comes first and does not depend on a result: an object without output still has
    // its modifier steps written, though neither poly data nor a shape file.
    if (auto* modified = dynamic_cast<ZynModifiedObject*>(object)) {
        for (const ZynModifiedObjectParameters& entry : modified->GetModifiedObjectParameters())
            writeModifierEntry(xml, entry, m_factor);
    }
    // In this mode an empty Polydata element stands for the whole block. That is enough for
    // ReadModifiedObject(), which looks at whether the element exists and not at its content. No
    // shape file is written on this path.
    if (m_keptOnly) {
        if (object->GetOutputData())
            xml.writeEmptyElement(QStringLiteral("Polydata"));
        return;
    }
    // The poly data is taken from the transformed output, while the shape below is written as
    // GetOccShape() gives it. Without an output the method ends here and leaves m_shapesWritten as
    // it was.
    const vtkSmartPointer<vtkPolyData> output = object->GetTransformedOutput();
    if (!output)
        return;
    WritePolyData(xml, output, m_factor);
    if (!object->HasOccShape())
        return;
    const QString path = m_folder + QLatin1Char('/') + ShapeFileName(object->GetGUID(), object->GetName());
    // Stays false when the writer reports failure and also when it throws, so each of these cases
    // reaches the message below that names the path. An exception is logged with its own text
    // first and does not stop the writing of the document.
    bool written = false;
    try {
        written = BRepTools::Write(object->GetOccShape(), QFile::encodeName(path).constData());
    } catch (const Standard_Failure& failure) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("OpenCASCADE failure: %1").arg(failure.GetMessageString()));
    } catch (const std::exception& failure) {
        ZynLog(ZYN_LOG_ERROR, QString::fromLocal8Bit(failure.what()));
    }
    if (!written) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Error: Cannot write the shape file %1").arg(path));
        // This method only ever clears the flag, so one failed shape is not hidden by later ones
        // that succeed.
        m_shapesWritten = false;
    }
}

// Writes the values of one extrusion type and then the profile nested as BaseObject. An object
// that is no extrusion, or has no properties or profile, gets default values and an open outline
// without points, so the structure ReadExtrusion() expects is there in each case.
void ZynGeometryXMLParser::WriteExtrusion(ZynObject* object, QXmlStreamWriter& xml, bool angular)
{
    auto* extrusion = dynamic_cast<ZynExtrusionPrimitive*>(object);
    const ZynExtrudeModifierProperties defaults;
    const ZynExtrudeModifierProperties& p
        = extrusion && extrusion->GetExtrudeProperties() ? *extrusion->GetExtrudeProperties() : defaults;
    xml.writeStartElement(QStringLiteral("ExtrusionParameters"));
    if (angular)
        writeAngularValues(xml, p, m_factor);
    else
        writeLinearValues(xml, p, m_factor);
    const ZynFreeDraw* base = extrusion ? extrusion->GetBaseProfile() : nullptr;
    xml.writeStartElement(QStringLiteral("BaseObject"));
    xml.writeTextElement(
        QStringLiteral("objectType"), QString::number(base ? base->GetObjectType() : ZYN_FREE_DRAW));
    xml.writeTextElement(QStringLiteral("primitiveType"), QStringLiteral("freeDrawObject"));
    writeOutline(xml, base && base->IsClosed(), base ? base->GetFreeDrawPoints() : QList<double>(), m_factor);
    const ZynPrimitiveProperties* rotation = base ? base->GetProperties() : nullptr;
    const double angles[3] = { rotation ? rotation->rotX : 0.0, rotation ? rotation->rotY : 0.0,
        rotation ? rotation->rotZ : 0.0 };
    // The profile's rotation shares its element name with the angle of an angular extrusion, but
    // sits one level deeper and has X, Y and Z in place of Angle. The factor is 1.0 because these
    // are angles.
    writePoint(xml, QStringLiteral("RotationAngle"), angles, 1.0);
    xml.writeEndElement();
    xml.writeEndElement();
}

void ZynGeometryXMLParser::WriteFreeDraw(ZynObject* object, QXmlStreamWriter& xml)
{
    QList<double> values;
    // An object that is not a free drawing leaves the list empty, which gives an outline with a
    // PointsCount of 0. The closed flag is asked of the object itself and so does not depend on
    // this cast.
    if (const auto* drawing = dynamic_cast<const ZynFreeDraw*>(object)) {
        // The drawn points are kept at single precision.
        for (const ZynFreeDraw::Point& point : drawing->GetModelPointList())
            values << float(point[0]) << float(point[1]) << float(point[2]);
    }
    writeOutline(xml, object->IsClosed(), values, m_factor);
    if (object->IsMultilevelVisualAid())
        writeLevels(xml, QStringLiteral("MLVAidFDPoints"), QStringLiteral("MLVAidFDPoints"),
            object->GetMultilevelVisualAidPoints());
}

void ZynGeometryXMLParser::WriteGroup(ZynObject* object, QXmlStreamWriter& xml)
{
    const auto* group = dynamic_cast<const ZynObjectAssembly*>(object);
    const QList<ZynObject*> members = group ? group->GetMembers() : QList<ZynObject*>();
    xml.writeStartElement(QStringLiteral("assemblyList"));
    xml.writeAttribute(QStringLiteral("NoOfIds"), QString::number(members.size()));
    // A null member is written with an empty GUID instead of being skipped, which keeps the
    // indices without gaps: NoOfIds 3 goes with gUID0, gUID1 and gUID2, the names ReadGroup() asks
    // for.
    for (int k = 0; k < members.size(); ++k)
        xml.writeAttribute(
            QStringLiteral("gUID") + QString::number(k), members[k] ? members[k]->GetGUID() : QString());
    xml.writeEndElement();
    if (object->IsMultilevelVisualAid())
        writeLevels(xml, QStringLiteral("MLVAidPoints"), QStringLiteral("MLVAidPoint"),
            object->GetMultilevelVisualAidPoints());
}

// --- reading the kind blocks ----------------------------------------------------------

void ZynGeometryXMLParser::ReadGroup(
    ReadState& state, const ChildIndex& children, ZynObjectPropertiesRecord& record)
{
    const QDomElement members = children.Element(QStringLiteral("assemblyList"));
    if (!members.isNull()) {
        const int count = ReadBoundedCount(members, QStringLiteral("NoOfIds"));
        // Each stored GUID goes through MapGuid() with the state of this read. The record holds
        // ids and no objects, so the members need not exist yet at this point.
        for (int k = 0; k < count; ++k)
            record.memberIds.append(
                MapGuid(state, members.attribute(QStringLiteral("gUID") + QString::number(k))));
    }
    const QDomElement levels = children.Element(QStringLiteral("MLVAidPoints"));
    // The presence of the element is what marks the group as a multilevel visual aid, even when it
    // lists no values. WriteGroup() accordingly leaves it out for other groups.
    if (!levels.isNull()) {
        record.multilevelVisualAid = true;
        record.multilevelPoints = readLevels(levels, QStringLiteral("MLVAidPoint"));
    }
}

// Returns false as soon as a point equals the one before it, with the record then only partly
// filled, so a caller must not use it. Just neighbours are compared: A, B, B is refused at the
// third point, while A, B, A passes, and so does a last point equal to the first. The comparison
// is made on values already multiplied by the distance factor.
bool ZynGeometryXMLParser::ReadFreeDraw(
    ReadState& state, const ChildIndex& children, ZynObjectPropertiesRecord& record)
{
    const double f = state.load->distanceFactor;
    const QDomElement outline = children.Element(QStringLiteral("FreeDrawPoints"));
    record.freeDrawClosed = outline.attribute(QStringLiteral("IsClosed")).contains(QLatin1String("true"));
    record.freeDrawPoints = vtkSmartPointer<vtkPoints>::New();
    std::array<double, 3> previous {};
    int count = 0;
    for (QDomElement point = outline.firstChildElement(); !point.isNull();
         point = point.nextSiblingElement()) {
        const std::array<double, 3> p = readPoint(point, f);
        // The count guards the first point: previous starts as 0, 0, 0, and without this check an
        // outline beginning at the origin would be refused as a duplicate.
        if (count > 0 && ZynCommonUtils::IsEqual(p[0], previous[0])
            && ZynCommonUtils::IsEqual(p[1], previous[1]) && ZynCommonUtils::IsEqual(p[2], previous[2])) {
            // The flag lives in the state of the read, so several refused drawings lead to one
            // message. It is set before the handler is looked up, and hence also when there is
            // none.
            if (!state.duplicatePointWarningShown) {
                state.duplicatePointWarningShown = true;
                if (ZynMessageHandler* handler = ZynMessageHandler::instance())
                    handler->ShowMessage(ZYN_MESSAGE_WARNING,
                        QStringLiteral(
                            "Geometry with duplicate sequential points is invalid and will not be loaded "),
                        QString(), -1);
            }
            return false;
        }
        record.freeDrawPoints->InsertNextPoint(p.data());
        previous = p;
        ++count;
    }
    // For free drawings the attribute prefix is the element's own name, unlike the group's
    // MLVAidPoints with its MLVAidPoint prefix. WriteFreeDraw() uses the same pair.
    const QDomElement levels = children.Element(QStringLiteral("MLVAidFDPoints"));
    if (!levels.isNull()) {
        record.multilevelVisualAid = true;
        record.multilevelPoints = readLevels(levels, QStringLiteral("MLVAidFDPoints"));
    }
    // Two points enclose nothing, so a closed outline of fewer than three is loaded as an open
    // one. This has to wait until the points have been counted.
    if (record.freeDrawClosed && count < 3)
        record.freeDrawClosed = false;
    return true;
}

// The parameters are replaced, while the profile points are appended to the list passed in, so the
// caller should hand over an empty one. The type comes from the angular argument and not from the
// file, because WriteExtrusion() writes no ExtrusionType.
void ZynGeometryXMLParser::ReadExtrusion(const ReadState& state, const ChildIndex& children, bool angular,
    QList<double>& points, ZynObjectPropertiesRecord& record, ZynExtrudeModifierProperties& parameters)
{
    const double f = state.load->distanceFactor;
    parameters = ZynExtrudeModifierProperties();
    parameters.SetExtrusionType(angular ? 1 : 0);
    const QDomElement block = children.Element(QStringLiteral("ExtrusionParameters"));
    // Without the block, the parameters keep their defaults with the type set above, and neither
    // the points nor the profile rotation in the record are touched.
    if (block.isNull())
        return;
    const ChildIndex parts(block);
    if (angular)
        readAngularValues(parts, parameters, f);
    else
        readLinearValues(parts, parameters, f);
    const QDomElement base = parts.Element(QStringLiteral("BaseObject"));
    // Looking for a child of a null QDomElement gives another null element, so a missing
    // BaseObject simply adds no points and needs no test of its own.
    const QDomElement outline = base.firstChildElement(QStringLiteral("FreeDrawPoints"));
    for (QDomElement point = outline.firstChildElement(); !point.isNull();
         point = point.nextSiblingElement()) {
        const std::array<double, 3> p = readPoint(point, f);
        points << p[0] << p[1] << p[2];
    }
    // Looked up below the base and not in parts, where the same name means the angle of an angular
    // extrusion. The third angle goes to a field of its own in the record.
    const std::array<double, 3> rotation
        = readPoint(base.firstChildElement(QStringLiteral("RotationAngle")), 1.0);
    record.profileRotation[0] = rotation[0];
    record.profileRotation[1] = rotation[1];
    record.profileRotationZ = rotation[2];
}

QList<ZynModifiedObjectParameters> ZynGeometryXMLParser::ReadModifiedObject(const ReadState& state,
    const QDomElement& element, const QString& storedGuid, const QString& storedName,
    ZynObjectPropertiesRecord& record)
{
    // The content of the block is for other readers: the shape file holds the shape.
    if (!element.firstChildElement(QStringLiteral("Polydata")).isNull())
        record.outputData = vtkSmartPointer<vtkPolyData>::New();

    // The file of the GUID as stored (before an import renews it), else the
    // one of the name as stored; never a path from text that is not a GUID.
    QString path;
    // The GUID's file is preferred, and the one named after the object is tried when the GUID is
    // not valid or has no file. If neither exists, the path of the name is the one that
    // ReadShapeFile() reports as missing.
    if (ZynObject::IsValidGuid(storedGuid))
        path = state.folder + QLatin1Char('/') + storedGuid + shapeSuffix;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        path = state.folder + QLatin1Char('/') + SanitisedShapeName(storedName) + shapeSuffix;
    // The result is not checked here: a failure shows as a null shape in the record, and the
    // history below is read all the same.
    ReadShapeFile(path, record, state.load->shapeReads);

    QList<ZynModifiedObjectParameters> history;
    // This searches all descendants and returns them in document order, which is the order
    // WriteModifiedObject() wrote the steps in, so the history keeps its sequence.
    const QDomNodeList entries = element.elementsByTagName(QStringLiteral("ModifiedObjectParameters"));
    for (int i = 0; i < entries.size(); ++i)
        history.append(readModifierEntry(entries.at(i).toElement(), state.load->distanceFactor));
    return history;
}

bool ZynGeometryXMLParser::ReadShapeFile(
    const QString& path, ZynObjectPropertiesRecord& record, ZynShapeFile::StartedReads* started)
{
    // A null shape tells the creation call that nothing was read: the object
    // then carries no shape, and no save writes one for it (a damaged file
    // stays as it is in the working folder).
    record.shape.reset();
    if (!QFileInfo(path).isFile()) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Error: The shape file %1 is missing").arg(path));
        return false;
    }
    auto shape = std::make_unique<TopoDS_Shape>();
    QString failure;
    // A read of this path that was started earlier is taken over and finished here; without one,
    // the file is read on the spot. Both ways fill the same shape and failure text, so the
    // handling after them does not differ.
    const std::unique_ptr<ZynShapeFile::PendingRead> ahead = started ? started->Take(path) : nullptr;
    const bool read = ahead ? ahead->Finish(*shape, &failure) : ZynShapeFile::Read(path, *shape, &failure);
    if (!read) {
        // Path and failure are put in by one call, so a percent sign with a digit in the path is
        // not mistaken for the place of the failure text.
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Error: Cannot read the shape file %1: %2").arg(path, failure));
        return false;
    }
    // Handed over only after a successful read, so a shape that was filled halfway never gets into
    // the record.
    record.shape = std::move(shape);
    return true;
}

// Shows nothing for an empty list. With 12 names, the first ten are listed, followed by "and 2
// more", while the count in the message still says 12.
void ZynGeometryXMLParser::ReportShapelessObjects(const QStringList& names)
{
    if (names.isEmpty())
        return;
    // One message for the whole read; a long list is cut short.
    constexpr int listed = 10;
    QString list = names.mid(0, listed).join(QStringLiteral(", "));
    if (names.size() > listed)
        list += QStringLiteral(" and %1 more").arg(names.size() - listed);
    // The names are filled in last, after the count, so text in a name that looks like a place
    // marker is not replaced.
    if (ZynMessageHandler* handler = ZynMessageHandler::instance())
        handler->ShowMessage(ZYN_MESSAGE_WARNING,
            QStringLiteral("The shape of %1 modified object(s) could not be read (its shape file is missing "
                           "or damaged); they were loaded without a shape: %2")
                .arg(names.size())
                .arg(list),
            QString(), -1);
}
