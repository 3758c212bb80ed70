// project.xml group of the saved viewpoints and of the view each of the four
// viewports shows. Standard views are not written: the view manager makes them.
#include "io/project/ZynProjectSettingsGroups.h"

#include "io/project/ZynGeometryXmlForms.h"
#include "io/project/ZynProjectXmlForms.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"

#include <QColor>
#include <QDomElement>
#include <QDomNodeList>
#include <QXmlStreamWriter>

#include <cmath>

using namespace ZynProjectXmlForms;

namespace ZynProjectSettingsGroups {

namespace {

using Leaves = ZynGeometryXmlForms::ChildIndex;

// Index i stands for the same view in the writer's ids array and in the reader's switch, so the
// order here must match both.
const char* const idOfViewKeys[] = { "IdOfView1", "IdOfView2", "IdOfView3", "IdOfView4" };

// Colours as the 32-bit ARGB value in unsigned decimal.
void writeColour(QXmlStreamWriter& xml, const char* key, const QColor& colour)
{
    // The cast keeps the value unsigned: opaque red, 0xFFFF0000, is written as 4294901760. Written
    // signed it would be -65536, which the reader's toUInt() rejects and turns into black.
    xml.writeTextElement(QLatin1String(key), QString::number(quint32(colour.rgba())));
}

// Takes both arrays by reference with a fixed size of three, so a key table or field of another
// length does not compile. Widening each float to double loses nothing.
void writeFloats(QXmlStreamWriter& xml, const char* const (&keys)[3], const float (&values)[3])
{
    for (int i = 0; i < 3; ++i)
        WriteReal(xml, QLatin1String(keys[i]), double(values[i]));
}

// A second helper is needed because an array of double cannot bind to a reference to an array of
// float.
void writeDoubles(QXmlStreamWriter& xml, const char* const (&keys)[3], const double (&values)[3])
{
    for (int i = 0; i < 3; ++i)
        WriteReal(xml, QLatin1String(keys[i]), values[i]);
}

// The key tables from here on serve both writeViewPoint and ViewPointReader, so a spelling cannot
// drift apart between saving and loading. Each is in x, y, z order, matching elements 0, 1 and 2
// of the field.
const char* const cameraKeys[] = { "cameraX", "cameraY", "cameraZ" };
const char* const cameraUpKeys[] = { "cameraUpX", "cameraUpY", "cameraUpZ" };
const char* const focalPointKeys[] = { "cameraFocalPointX", "cameraFocalPointY", "cameraFocalPointZ" };
const char* const positionKeys[] = { "cameraPositionX", "cameraPositionY", "cameraPositionZ" };
const char* const axesScaleKeys[] = { "centralAxesXScale", "centralAxesYScale", "centralAxesZScale" };
const char* const viewUpKeys[]
    = { "viewCameraViewUpVectorX", "viewCameraViewUpVectorY", "viewCameraViewUpVectorZ" };
const char* const planeOriginKeys[]
    = { "viewReferencePlaneOriginX", "viewReferencePlaneOriginY", "viewReferencePlaneOriginZ" };
const char* const planeNormalKeys[]
    = { "viewReferencePlaneNormalX", "viewReferencePlaneNormalY", "viewReferencePlaneNormalZ" };
const char* const perspectiveGridKeys[]
    = { "defaultPerspectiveGridXPos", "defaultPerspectiveGridYPos", "defaultPerspectiveGridZPos" };

// Writes one viewport as a flat list of leaves. The reader looks leaves up by key, so their order
// may change, but a key given as a literal here must be spelt the same way in ViewPointReader or
// ReadViewPoints.
void writeViewPoint(QXmlStreamWriter& xml, const ZynViewport& v)
{
    xml.writeStartElement(QStringLiteral("viewPoint"));
    WriteFlag(xml, QStringLiteral("isUnsavedView"), v.unsaved);
    writeFloats(xml, cameraKeys, v.camera);
    writeFloats(xml, cameraUpKeys, v.cameraUp);
    writeFloats(xml, focalPointKeys, v.focalPoint);
    WriteReal(xml, QStringLiteral("cameraParallelScale"), v.parallelScale);
    // The name and the view type are not read by ViewPointReader. ReadViewPoints takes them first,
    // because it needs both to create the viewport.
    xml.writeTextElement(QStringLiteral("cameraViewName"), v.name);
    WriteReal(xml, QStringLiteral("cameraViewAzimuth"), v.azimuth);
    WriteInteger(xml, QStringLiteral("cameraViewType"), v.viewType);
    xml.writeTextElement(QStringLiteral("cameraViewId"), v.id);
    WriteFlag(xml, QStringLiteral("isStandardView"), v.standard);
    WriteReal(xml, QStringLiteral("zoomRatio"), v.zoomRatio);
    writeFloats(xml, positionKeys, v.cameraPosition);
    writeColour(xml, "yAxesColor", v.yAxisColour);
    writeColour(xml, "xAxesColor", v.xAxisColour);
    writeColour(xml, "zAxesColor", v.zAxisColour);
    WriteFlag(xml, QStringLiteral("isPerspectiveView"), v.perspective);
    WriteReal(xml, QStringLiteral("viewportMinimumX"), v.viewportMinimum[0]);
    WriteReal(xml, QStringLiteral("viewportMinimumY"), v.viewportMinimum[1]);
    WriteReal(xml, QStringLiteral("viewportMaximumX"), v.viewportMaximum[0]);
    WriteReal(xml, QStringLiteral("viewportMaximumY"), v.viewportMaximum[1]);
    writeDoubles(xml, axesScaleKeys, v.centralAxesScale);
    writeFloats(xml, viewUpKeys, v.viewUp);
    writeColour(xml, "layerInactiveDefaultColor", v.inactiveLayerColour);
    writeFloats(xml, planeOriginKeys, v.referencePlaneOrigin);
    writeFloats(xml, planeNormalKeys, v.referencePlaneNormal);
    WriteReal(xml, QStringLiteral("defaultGridCellWidth"), v.gridCellWidth);
    WriteReal(xml, QStringLiteral("defaultGridCellHeight"), v.gridCellHeight);
    WriteReal(xml, QStringLiteral("defaultPrimitiveSize"), double(v.primitiveSize));
    writeColour(xml, "gridDefaultColor", v.gridColour);
    writeColour(xml, "gridYAxisColor", v.gridYAxisColour);
    writeColour(xml, "gridZAxisColor", v.gridZAxisColour);
    writeColour(xml, "gridXAxisColor", v.gridXAxisColour);
    writeDoubles(xml, perspectiveGridKeys, v.perspectiveGridPosition);
    WriteReal(xml, QStringLiteral("defaultPerspectiveGridWidth"), v.perspectiveGridWidth);
    WriteReal(xml, QStringLiteral("defaultPerspectiveGridHeight"), v.perspectiveGridHeight);
    // This spelling is the file's key and the reader asks for the same one. If it changed on one
    // side only, the height would read back as 0.
    WriteReal(xml, QStringLiteral("zAxisHieght"), v.zAxisHeight);
    WriteReal(xml, QStringLiteral("zAxisStartZ"), v.zAxisStart);
    xml.writeEndElement();
}

// Every leaf is applied: an absent one gives 0, false, an empty text or
// black. A number that is not finite keeps the viewport's value, logged.
class ViewPointReader
{
public:
    // Indexes the leaves of the element once, for the many lookups in Read(). The viewport is held
    // by reference and must outlive the reader.
    ViewPointReader(const QDomElement& element, ZynViewport& view)
        : m_leaves(element)
        , m_view(view)
    { }

    // Overwrites the viewport that CreateViewport has just made. The value each number had before
    // the call serves as its fallback, so the fields must already be initialised; flags and
    // colours have no fallback.
    void Read()
    {
        ZynViewport& v = m_view;
        v.unsaved = Contains("isUnsavedView");
        Floats(cameraKeys, v.camera);
        Floats(cameraUpKeys, v.cameraUp);
        Floats(focalPointKeys, v.focalPoint);
        Double("cameraParallelScale", v.parallelScale);
        // The angle is stored as a double but parsed in single precision, so a text of 30.1
        // arrives as about 30.1000004.
        v.azimuth = double(Float("cameraViewAzimuth", float(v.azimuth)));
        v.standard = Contains("isStandardView");
        Double("zoomRatio", v.zoomRatio);
        Floats(positionKeys, v.cameraPosition);
        v.yAxisColour = Colour("yAxesColor");
        v.xAxisColour = Colour("xAxesColor");
        v.zAxisColour = Colour("zAxesColor");
        v.perspective = Contains("isPerspectiveView");
        Double("viewportMinimumX", v.viewportMinimum[0]);
        Double("viewportMinimumY", v.viewportMinimum[1]);
        Double("viewportMaximumX", v.viewportMaximum[0]);
        Double("viewportMaximumY", v.viewportMaximum[1]);
        // Floats() takes arrays of float only, so the fields held as doubles are read element by
        // element.
        for (int i = 0; i < 3; ++i)
            Double(axesScaleKeys[i], v.centralAxesScale[i]);
        Floats(viewUpKeys, v.viewUp);
        v.inactiveLayerColour = Colour("layerInactiveDefaultColor");
        Floats(planeOriginKeys, v.referencePlaneOrigin);
        Floats(planeNormalKeys, v.referencePlaneNormal);
        Double("defaultGridCellWidth", v.gridCellWidth);
        Double("defaultGridCellHeight", v.gridCellHeight);
        v.primitiveSize = Float("defaultPrimitiveSize", v.primitiveSize);
        v.gridColour = Colour("gridDefaultColor");
        v.gridYAxisColour = Colour("gridYAxisColor");
        v.gridZAxisColour = Colour("gridZAxisColor");
        v.gridXAxisColour = Colour("gridXAxisColor");
        for (int i = 0; i < 3; ++i)
            Double(perspectiveGridKeys[i], v.perspectiveGridPosition[i]);
        Double("defaultPerspectiveGridWidth", v.perspectiveGridWidth);
        Double("defaultPerspectiveGridHeight", v.perspectiveGridHeight);
        Double("zAxisHieght", v.zAxisHeight);
        Double("zAxisStartZ", v.zAxisStart);
    }

private:
    QString Text(const char* key) const { return m_leaves.Text(QLatin1String(key)); }
    // A search inside the text, not a comparison: surrounding blanks do no harm, but the case must
    // match, so "True" reads as false.
    bool Contains(const char* key) const { return Text(key).contains(QLatin1String("true")); }
    // Catches texts that parse to an infinity or to NaN, such as "inf" or "nan". A text that does
    // not parse at all, such as "abc", gives 0 from the conversion, which is finite, so it is
    // applied without a log entry.
    template <typename T> T Checked(const char* key, T value, T current) const
    {
        if (std::isfinite(value))
            return value;
        WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("project.xml: viewpoint %1 \"%2\" is not a number; %3 is kept")
                .arg(QLatin1String(key), Text(key))
                .arg(double(current)));
        return current;
    }
    // Returns the value where Double() assigns it, which lets the azimuth, a double field, be read
    // through it as well.
    float Float(const char* key, float current) const { return Checked(key, Text(key).toFloat(), current); }
    void Double(const char* key, double& field) const { field = Checked(key, Text(key).toDouble(), field); }
    // Each component is checked by itself: if only the second one is not finite, the first and
    // third still take the values from the file.
    void Floats(const char* const (&keys)[3], float (&values)[3]) const
    {
        for (int i = 0; i < 3; ++i)
            values[i] = Float(keys[i], values[i]);
    }
    // Red, green and blue of the ARGB value; always opaque.
    QColor Colour(const char* key) const
    {
        // For example 4278190335 is 0xFF0000FF, which gives red 0, green 0 and blue 255. A text
        // that is no unsigned number gives 0 and so black. The alpha byte is parsed but not passed
        // on.
        const QRgb argb = Text(key).toUInt();
        return QColor(qRed(argb), qGreen(argb), qBlue(argb));
    }

    Leaves m_leaves;
    // Refers to the caller's viewport; the reader does not own it.
    ZynViewport& m_view;
};

} // namespace

// Without a view manager the group is still written, with empty names and ids, a false flag and no
// viewpoints, so its fixed keys are present in either case.
void WriteViewPoints(const WriteContext& c)
{
    const ZynViewManager* views = c.project->GetViewManager();
    QXmlStreamWriter& xml = c.xml;
    xml.writeStartElement(QStringLiteral("viewPoints"));
    xml.writeTextElement(
        QStringLiteral("currentViewPort"), views ? views->GetCurrentViewportName() : QString());
    WriteFlag(xml, QStringLiteral("isMultipleView"), views && views->IsMultipleView());
    const QString ids[4]
        = { views ? views->GetIdOfView1() : QString(), views ? views->GetIdOfView2() : QString(),
              views ? views->GetIdOfView3() : QString(), views ? views->GetIdOfView4() : QString() };
    for (int i = 0; i < 4; ++i)
        xml.writeTextElement(QLatin1String(idOfViewKeys[i]), ids[i]);
    if (views) {
        // Null entries in the list are skipped, as are the standard views.
        for (const ZynViewport* view : views->GetViewportList()) {
            if (view && !view->standard)
                writeViewPoint(xml, *view);
        }
    }
    xml.writeEndElement();
}

// Creates one viewport for each saved viewpoint, then restores which views are shown. Without a
// view manager the whole group is ignored.
void ReadViewPoints(const ReadContext& c)
{
    ZynViewManager* views = c.project->GetViewManager();
    if (!views)
        return;
    const QDomElement group = c.root.firstChildElement(QStringLiteral("viewPoints"));
    // This matches the exact tag name at any depth below the group. If the group is missing the
    // list is empty and no viewport is created.
    const QDomNodeList points = group.elementsByTagName(QStringLiteral("viewPoint"));
    for (int i = 0; i < points.count(); ++i) {
        const QDomElement element = points.at(i).toElement();
        const Leaves leaves(element);
        ZynViewport* view = views->CreateViewport(leaves.Text(QStringLiteral("cameraViewType")).toInt(),
            leaves.Text(QStringLiteral("cameraViewName")), true, false);
        // A viewpoint for which no viewport could be made is left out; the remaining ones are
        // still read.
        if (!view)
            continue;
        // The fields are filled before the viewport is registered, so the project is handed one
        // that already carries its saved values.
        ViewPointReader(element, *view).Read();
        c.project->RegisterViewport(view);
    }
    // Set after the loop, when the saved viewports that the name and the ids may refer to have
    // been created.
    views->SetCurrentViewportName(KeyText(group, QStringLiteral("currentViewPort")));
    views->SetMultipleView(ReadFlag(group, QStringLiteral("isMultipleView")));
    // A switch, not a table of member-function pointers: GCC's sanitizer
    // instrumentation miscompiles indexing such a table.
    for (int i = 0; i < 4; ++i) {
        const QString key = QLatin1String(idOfViewKeys[i]);
        // A missing key leaves that view's id as the manager has it, instead of replacing it with
        // an empty text.
        if (!HasKey(group, key))
            continue;
        const QString id = KeyText(group, key);
        switch (i) {
        case 0:
            views->SetIdOfView1(id);
            break;
        case 1:
            views->SetIdOfView2(id);
            break;
        case 2:
            views->SetIdOfView3(id);
            break;
        // Reached for i equal to 3 only, the fourth key.
        default:
            views->SetIdOfView4(id);
            break;
        }
    }
}

} // namespace ZynProjectSettingsGroups
