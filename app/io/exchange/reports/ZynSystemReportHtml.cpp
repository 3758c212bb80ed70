/*
 * Turns a filled ZynSystemReportData into HTML by joining strings; nothing here reads the project
 * or converts units. StyleHead opens the document and defines the classes that the cell helpers
 * refer to, TitleBlock follows it, and SystemPages arranges the tables of one system into pages.
 * The cell helpers insert their content as it is, so names, notes and other free text pass through
 * Text first. ElementRows works out IDs, faces and shading for both the element table and the
 * patch table, which keeps the two in step.
 */
#include "io/exchange/reports/ZynSystemReportHtml.h"

#include <cmath>

namespace ZynSystemReportHtml {

namespace {

const QString kGrey = QStringLiteral(" bgcolor='#COCOCO'");

QString SpacerDiv()
{
    return QStringLiteral("<div class='spacer'><br /></div>");
}

// `span` has to be the column count of the table the row stands in: 6, 3 or 12 here.
QString SpacerRow(int span)
{
    return QStringLiteral("<tr><td colspan='") + QString::number(span)
        + QStringLiteral("' class='spacer-cell'></td></tr>");
}

QString SpacerCell(int span = 1)
{
    return span == 1 ? QStringLiteral("<td class='spacer-cell'></td>")
                     : QStringLiteral("<td colspan='") + QString::number(span)
            + QStringLiteral("' class='spacer-cell'></td>");
}

// A data cell; `content` is markup already escaped.
QString Cell(const QString& content, int span = 1, bool centred = true, const QString& width = QString())
{
    QString cell = QStringLiteral("<td class='data-cell'");
    if (span > 1)
        cell += QStringLiteral(" colspan='") + QString::number(span) + QLatin1Char('\'');
    if (centred)
        cell += QStringLiteral(" align='center'");
    if (!width.isEmpty())
        cell += QStringLiteral(" width='") + width + QLatin1Char('\'');
    return cell + QLatin1Char('>') + content + QStringLiteral("</td>");
}

// `attribute` is placed directly after "<tr", so it must bring its own leading space.
QString Row(const QString& cells, const QString& attribute = QString())
{
    return QStringLiteral("<tr") + attribute + QLatin1Char('>') + cells + QStringLiteral("</tr>");
}

QString Triple(const double values[3])
{
    return Cell(Number(values[0])) + Cell(Number(values[1])) + Cell(Number(values[2]));
}

// Only adds the label; the value must already be in that unit. The unit is escaped here, so it has
// to be passed unescaped.
QString WithUnit(double value, const QString& unit)
{
    return Number(value) + QLatin1Char(' ') + Text(unit);
}

// A rigging load, or "N/A" as the rigging panels show it when the array gives
// none (no span between its pick-up points).
QString Load(double value, const QString& unit)
{
    return std::isfinite(value) ? WithUnit(value, unit) : QStringLiteral("N/A");
}

// The heading row of the element and patch tables.
QString SystemHeading(const QString& title, const QString& name)
{
    // The spans 4 and 8 add up to the 12 columns of both tables. `title` is inserted as markup,
    // while the name is escaped.
    return QStringLiteral("<tr style='font-weight:bold'><th colspan='4' align='left'>") + title
        + QStringLiteral("</th><th colspan='8' class='data-cell'>") + Text(name)
        + QStringLiteral("</th></tr>");
}

} // namespace

// The result is meant to stand between tags: toHtmlEscaped leaves single quotes as they are, and
// the attributes here are single-quoted.
QString Text(const QString& text)
{
    return text.toHtmlEscaped();
}

// Two decimals with a decimal point in any locale, so 3.14159 gives "3.14". A value that is not
// finite would come out as a word such as "nan", which is why loads go through Load.
QString Number(double value)
{
    return QString::number(value, 'f', 2);
}

// Leaves the body element open, so the tables can be appended directly. In print, the "page" class
// puts a page break after each block that SystemPages marks with it.
QString StyleHead()
{
    return QStringLiteral(
        "<html><head>    <style type='text/css'>        table,        th,        td {"
        "            border-collapse: collapse;        }        tr {            font-size: 11px;"
        "            height: 15px;        }        table {            border:2px black solid;"
        "             width:100%;        }        body {            margin: 0;        }"
        "        .data-cell {            border:1px black solid;        }        .spacer-cell {"
        "            border: none;            border-collapse: separate;            border: transparent;"
        "        }        .spacer {            height: 15;        }        @media print {"
        "            .page, .page-break { break-after: page; }        }    </style>"
        "</head> <body>");
}

QString TitleBlock(const QString& title, const QString& filePath, const QString& date)
{
    return QStringLiteral(
               "<table><tr style='font-weight:bold'><th colspan='2' align='left'>Tarvek 3D</th></tr>")
        + Row(QStringLiteral("<td>") + Text(title) + QStringLiteral("</td><td>") + Text(filePath)
            + QStringLiteral("</td>"))
        + Row(QStringLiteral("<td colspan='2'>") + Text(date) + QStringLiteral("</td>"))
        + QStringLiteral("</table><div class='spacer'></div>");
}

QString SystemNameTable(const ZynSystemReportData& data)
{
    QString html = QStringLiteral("<table>")
        + Row(Cell(QStringLiteral("Loudspeaker System Name:"), 1, false) + Cell(Text(data.name), 1, false));
    // The group row appears only for a system gathered with its group.
    if (!data.groupName.isEmpty())
        html += Row(Cell(QStringLiteral("Group"), 1, false) + Cell(Text(data.groupName), 1, false));
    return html + QStringLiteral("</table>");
}

QString PositionAndWeightTable(const ZynSystemReportData& data)
{
    // Escaped once for the headings, which put it straight into a cell. WithUnit gets
    // data.distanceUnit instead, as it would escape this string a second time.
    const QString unit = Text(data.distanceUnit);
    const QString weight = WithUnit(data.totalWeight, data.weightUnit);
    const QString sixteen = QStringLiteral("16%");
    QString html = SpacerDiv() + QStringLiteral("<table>")
        + QStringLiteral(
            "<tr style='font-weight:bold'><th colspan='6' align='left'>Position and weight</th></tr>")
        + SpacerRow(6);
    // Both layouts share a grid of six columns: the spans in each row, spacers included, add up to
    // 6, for example 3 + 1 + 2 in the reference point row.
    if (data.kind == 4) {
        html += Row(Cell(QStringLiteral("Position (") + unit + QLatin1Char(')'), 3)
            + Cell(QStringLiteral("Rotation (°)"), 3));
        QString titles;
        for (const char* title : { "X", "Y", "Z", "x (Roll)", "y (Tilt)", "z (Pan)" })
            titles += Cell(QString::fromUtf8(title), 1, true, sixteen);
        html += Row(titles);
        html += Row(Triple(data.position) + Cell(Number(data.roll)) + Cell(Number(data.tilt))
            + Cell(Number(data.toe)));
        html += SpacerRow(6);
        html += Row(Cell(QStringLiteral("Reference point:"), 3, false) + SpacerCell()
            + Cell(QStringLiteral("Total Weight: "), 2, false));
        html += Row(Cell(Text(data.referencePoint), 3, false) + SpacerCell() + Cell(weight, 2));
    } else {
        html += Row(Cell(QStringLiteral("Rear Point (") + unit + QLatin1Char(')'), 3)
            + Cell(QStringLiteral("Front Point (") + unit + QLatin1Char(')'), 3));
        QString titles;
        for (const char* title : { "X", "Y", "Z", "X", "Y", "Z" })
            titles += Cell(QString::fromUtf8(title), 1, true, sixteen);
        html += Row(titles);
        html += Row(Triple(data.rearPoint) + Triple(data.frontPoint));
        html += SpacerRow(6);
        // The same kinds for which Gather computes loads. Another kind let in here would print its
        // default load of 0.00.
        if (data.kind == 0 || data.kind == 1 || data.kind == 5) {
            html += Row(Cell(QStringLiteral("Rear Load: ") + Load(data.rearLoad, data.weightUnit), 3)
                + Cell(QStringLiteral("Front Load: ") + Load(data.frontLoad, data.weightUnit), 3));
            html += SpacerRow(6);
        }
        html += Row(Cell(QStringLiteral("Rotation (°)"), 3) + SpacerCell(3));
        html += Row(Cell(QStringLiteral("x (Roll)")) + Cell(QStringLiteral("y (Tilt)"))
            + Cell(QStringLiteral("z (Pan)")) + SpacerCell()
            + Cell(QStringLiteral("Total Weight: "), 2, false));
        html += Row(Cell(Number(data.roll)) + Cell(Number(data.tilt)) + Cell(Number(data.toe)) + SpacerCell()
            + Cell(weight, 2));
        // The distance to the base is printed for kinds 0 and 5 but not for kind 1, although kind
        // 1 does show loads.
        if (data.kind == 0 || data.kind == 5) {
            html += SpacerRow(6);
            html += Row(Cell(QStringLiteral("Distance to Base (Lowest point):"), 4, false)
                + Cell(WithUnit(data.distanceToBase, data.distanceUnit), 2));
        }
        // The index is printed as stored, so a system without an anchor shows -1.
        if (data.kind == 2) {
            html += SpacerRow(6);
            html += Row(Cell(QStringLiteral("Array Reference Loudspeaker Position:"), 5, false)
                + Cell(QString::number(data.referenceIndex)));
        }
    }
    html += QStringLiteral("</table>");
    if (data.kind != 4) {
        html += SpacerDiv() + QStringLiteral("<table>")
            + QStringLiteral(
                "<tr style='font-size:11px; font-weight:bold' height='15px'><th colspan='3' align='left'>"
                "Array Dimensions (Bounding Box)</th></tr>")
            + SpacerRow(3)
            + Row(Cell(QStringLiteral("Array depth")) + Cell(QStringLiteral("Array width"))
                + Cell(QStringLiteral("Array height")))
            + Row(Cell(WithUnit(data.depth, data.distanceUnit))
                + Cell(WithUnit(data.width, data.distanceUnit))
                + Cell(WithUnit(data.height, data.distanceUnit)))
            + QStringLiteral("</table>");
    }
    return html;
}

QString NotesTable(const ZynSystemReportData& data)
{
    // Escaping has to come before the line breaks are replaced; the other way round the inserted
    // tags would be escaped and shown as text.
    QString notes = Text(data.notes);
    notes.replace(QLatin1Char('\n'), QStringLiteral("<br />"));
    return SpacerDiv()
        + QStringLiteral("<table><tr style='font-size:11px; font-weight:bold' height='15px'><th "
                         "align='left'>Notes</th></tr>"
                         "<tr style='height:75px'><td>")
        + notes + QStringLiteral("</td></tr></table>");
}

// Returns exactly one row per element in the same order, because both tables look rows up by
// element index.
QVector<ElementRow> ElementRows(const ZynSystemReportData& data)
{
    QVector<ElementRow> rows;
    const int entries = data.elements.size();
    // `entries` counts all elements, also those that are not loudspeakers, while the IDs below
    // count loudspeakers only. Seven entries give 6 % 3 == 0, so loudspeakers 2, 5, 8 and so on
    // face the rear; with six entries it is the even ones.
    const bool gradientEveryThird = data.kind == 5 && (entries - 1) % 3 == 0;
    int id = 0;
    for (const ZynSystemReportElement& element : data.elements) {
        ElementRow row;
        // Other elements get no number and no face, and they do not advance the count: the
        // loudspeaker after them takes the next ID.
        if (element.loudspeaker) {
            row.id = ++id;
            bool rear = false;
            if (data.kind == 5)
                rear = gradientEveryThird ? row.id % 3 == 2 : row.id % 2 == 0;
            else
                rear = element.model.contains(QLatin1String("rear facing"));
            row.face = rear ? QStringLiteral("Rear") : QStringLiteral("Front");
        }
        // c: the latest loudspeaker's number minus one, -1 before the first;
        // integer division rounds toward zero.
        const int c = id - 1;
        // Shades alternate blocks: for kind 0, loudspeakers 1 to 4 are plain, 5 to 8 grey and 9 to
        // 12 plain; for kind 5 the blocks hold three. An element before the first loudspeaker has
        // -1 / 4 = 0 and stays plain, and a later one without an ID takes the shade of the
        // loudspeaker before it.
        if (data.kind == 0)
            row.grey = (c / 4) % 2 != 0;
        else if (data.kind == 5)
            row.grey = (c / 3) % 2 != 0;
        rows.append(row);
    }
    return rows;
}

QString ArrayElementsTable(const ZynSystemReportData& data)
{
    // The number keeps its sign and the word is added to it: -2 reads "-2.00 Up", and a tilt of 0
    // has no word.
    QString direction;
    if (data.tilt < 0.0)
        direction = QStringLiteral("Up");
    else if (data.tilt > 0.0)
        direction = QStringLiteral("Down");
    // Sums the splay of all elements, whether or not they count as loudspeakers.
    double totalSplay = 0.0;
    for (const ZynSystemReportElement& element : data.elements)
        totalSplay += element.splayAngle;

    QString html = QStringLiteral("<table>") + SystemHeading(QStringLiteral("Array Elements"), data.name)
        + QStringLiteral("<tr><td colspan='12'></td></tr>")
        + Row(Cell(QStringLiteral("Grid tilt: ") + Number(data.tilt) + QLatin1Char(' ') + direction, 7)
            + Cell(QStringLiteral("Total splay: ") + Number(totalSplay), 5))
        + SpacerRow(12)
        + Row(Cell(QStringLiteral("ID"), 1, true, QStringLiteral("8%")) + Cell(QStringLiteral("Model"), 4)
            + Cell(QStringLiteral("Splay Angle"), 2, true, QStringLiteral("16%"))
            + Cell(QStringLiteral("Element Tilt"), 2, true, QStringLiteral("16%"))
            + Cell(QStringLiteral("Element Face"), 3, true, QStringLiteral("24%")));
    const QVector<ElementRow> rows = ElementRows(data);
    // Kinds 2 and 3 leave the tilt column empty, though the sum below still runs.
    const bool tilts = data.kind != 2 && data.kind != 3;
    double runningTilt = data.tilt;
    for (int i = 0; i < data.elements.size(); ++i) {
        const ZynSystemReportElement& element = data.elements.at(i);
        const ElementRow& row = rows.at(i);
        // Added before the row is written, so the tilt shown includes the element's own splay: a
        // tilt of 2 with splays of 1 and 3 gives 3 and then 6.
        runningTilt += element.splayAngle;
        html += Row(Cell(row.id > 0 ? QString::number(row.id) : QString()) + Cell(Text(element.model), 4)
                + Cell(Number(element.splayAngle), 2) + Cell(tilts ? Number(runningTilt) : QString(), 2)
                + Cell(row.face, 3),
            row.grey ? kGrey : QString());
    }
    return html + QStringLiteral("</table>");
}

QString ProcessingPatchTable(const ZynSystemReportData& data)
{
    QString html = SpacerDiv() + QStringLiteral("<table>")
        + SystemHeading(QStringLiteral("Processing Patch"), data.name) + SpacerRow(12)
        + Row(Cell(QStringLiteral("ID"), 1, true, QStringLiteral("8%")) + Cell(QStringLiteral("Model"), 4)
            + Cell(QStringLiteral("Processor Name"), 3, true, QStringLiteral("28%"))
            + Cell(QStringLiteral("Output Channel"), 4, true, QStringLiteral("28%")));
    // Computed again from the same data, so an element has the same ID and shade here as in the
    // element table.
    const QVector<ElementRow> rows = ElementRows(data);
    for (int i = 0; i < data.elements.size(); ++i) {
        const ZynSystemReportElement& element = data.elements.at(i);
        const ElementRow& row = rows.at(i);
        html += Row(Cell(row.id > 0 ? QString::number(row.id) : QString()) + Cell(Text(element.model), 4)
                + Cell(Text(element.processorName), 3) + Cell(Text(element.outputChannel), 4),
            row.grey ? kGrey : QString());
    }
    return html + QStringLiteral("</table>");
}

QString SystemPages(const ZynSystemReportData& data)
{
    QString html = QStringLiteral("<div class='page'>") + SystemNameTable(data) + PositionAndWeightTable(data)
        + NotesTable(data);
    // Closes the first page and opens a second one for the element and patch tables. Kind 4 has no
    // element table and keeps its patch table on the first page; the closing tag below ends
    // whichever page is open.
    if (data.kind != 4)
        html += QStringLiteral("</div><div class='page'>") + ArrayElementsTable(data);
    return html + ProcessingPatchTable(data) + QStringLiteral("</div>");
}

} // namespace ZynSystemReportHtml
