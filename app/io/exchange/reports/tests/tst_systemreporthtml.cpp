// The HTML of the loudspeaker system report from gathered values: element
// numbering, facing and shading per kind, the tilt and position texts, the
// page divisions, escaping, and the placement of grouped systems.
#include "common/ZynUnitManager.h"
#include "io/exchange/reports/ZynSystemReport.h"
#include "io/exchange/reports/ZynSystemReportHtml.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <limits>

#include <vtkNew.h>
#include <vtkTransform.h>

using namespace ZynSystemReportHtml;

namespace {

// Stands for the frame above the loudspeakers. The last field, false, marks it as no loudspeaker:
// it gets number 0 and no facing.
ZynSystemReportElement accessory(const QString& model = QStringLiteral("Generic Frame"))
{
    return { model, 0.0, QStringLiteral("P1"), QStringLiteral("Out 1"), false };
}

// The output channel differs from the frame's "Out 1", so a patch row shows which sort of element
// it came from.
ZynSystemReportElement speaker(double splay = 1.0, const QString& model = QStringLiteral("Box"))
{
    return { model, splay, QStringLiteral("P1"), QStringLiteral("Out 2"), true };
}

// The kinds used below are 0 flown, 1 ground-stacked, 2 point source, 3 N-point source, 4
// individual and 5 gradient. With the frame at index 0, elements[n] is loudspeaker n; without it,
// loudspeaker n is elements[n - 1].
ZynSystemReportData array(int kind, int loudspeakers, bool grid = true)
{
    ZynSystemReportData data;
    data.name = QStringLiteral("Main L");
    data.kind = kind;
    if (grid)
        data.elements << accessory();
    for (int i = 0; i < loudspeakers; ++i)
        data.elements << speaker();
    return data;
}

// "id:face:grey" per element.
QStringList rowTexts(const ZynSystemReportData& data)
{
    // The frame reads "0::w", as its facing is empty.
    QStringList texts;
    for (const ElementRow& row : ElementRows(data))
        texts << QStringLiteral("%1:%2:%3").arg(row.id).arg(row.face).arg(row.grey ? "g" : "w");
    return texts;
}

// The rows of a table that begins with `title`.
QStringList tableRows(const QString& html, const QString& title)
{
    // The title must occur in html: the search goes back from its first occurrence to the nearest
    // table start, which is the table that holds it.
    const int start = html.lastIndexOf(QStringLiteral("<table>"), html.indexOf(title));
    const int end = html.indexOf(QStringLiteral("</table>"), start);
    const QString table = html.mid(start, end - start);
    QStringList rows;
    // The lazy match ends at the first closing tag, so each row is found by itself. The dot does
    // not match a line break, so a row must stand on one line to be found.
    QRegularExpression row(QStringLiteral("<tr[^>]*>.*?</tr>"));
    auto it = row.globalMatch(table);
    while (it.hasNext())
        rows << it.next().captured(0);
    return rows;
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row.
class TestSystemReportHtml : public QObject
{
    Q_OBJECT
private slots:
    void elementRows_data();
    void elementRows();
    void shadedRowsCarryTheAttribute();
    void gridTilt_data();
    void gridTilt();
    void pagesAndTablesPerKind_data();
    void pagesAndTablesPerKind();
    void pointSourceRowsAndTilts();
    void insertedTextIsEscaped();
    void groupedPositionInProjectUnit();
    void documentWithoutProject();
};

void TestSystemReportHtml::elementRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("loudspeakers");
    QTest::addColumn<QStringList>("rows");
    QStringList flown { "0::w" };
    // Flown loudspeakers are shaded in fours: 1 to 4 white, 5 to 8 grey, 9 and 10 white again. The
    // frame does not count.
    for (int id = 1; id <= 10; ++id)
        flown << QStringLiteral("%1:Front:%2").arg(id).arg(id >= 5 && id <= 8 ? "g" : "w");
    QTest::newRow("flown, grid and ten") << 0 << 10 << flown;
    // Six is a multiple of three, so the middle one of each three faces rear: 2 and 5. Shading
    // also changes every three, which makes 4 to 6 grey; the next case keeps these shades although
    // its facing follows another rule.
    QTest::newRow("gradient, grid and six")
        << 5 << 6
        << QStringList { "0::w", "1:Front:w", "2:Rear:w", "3:Front:w", "4:Front:g", "5:Rear:g", "6:Front:g" };
    // Seven entries after the frame: not a multiple of three, so even numbers face rear.
    QTest::newRow("gradient, grid and seven") << 5 << 7
                                              << QStringList { "0::w", "1:Front:w", "2:Rear:w", "3:Front:w",
                                                     "4:Rear:g", "5:Front:g", "6:Rear:g", "7:Front:w" };
    // Five loudspeakers are enough here, since number 5 would be the first grey one in a flown
    // array.
    QTest::newRow("ground-stacked: no shading")
        << 1 << 5 << QStringList { "0::w", "1:Front:w", "2:Front:w", "3:Front:w", "4:Front:w", "5:Front:w" };
}

void TestSystemReportHtml::elementRows()
{
    QFETCH(int, kind);
    QFETCH(int, loudspeakers);
    QFETCH(QStringList, rows);
    QCOMPARE(rowTexts(array(kind, loudspeakers)), rows);
}

void TestSystemReportHtml::shadedRowsCarryTheAttribute()
{
    // Ten loudspeakers reach all three shading groups, and the renamed element 3 lies in the
    // first, white one.
    ZynSystemReportData data = array(0, 10);
    // Outside gradient arrays, "rear facing" in the model name faces rear.
    data.elements[3].model = QStringLiteral("420-SUBRA rear facing");
    const QString elements = ArrayElementsTable(data);
    const QStringList rows = tableRows(elements, QStringLiteral("Array Elements"));
    // Heading, empty row, tilt row, spacer, titles, then the 11 elements.
    QCOMPARE(rows.size(), 16);
    // i is the element number, with the frame as 0, and element i stands in row 5 + i after the
    // five leading rows.
    for (int i = 0; i < 11; ++i) {
        const bool grey = i >= 5 && i <= 8;
        QCOMPARE(rows.at(5 + i).startsWith(QStringLiteral("<tr bgcolor='#COCOCO'>")), grey);
    }
    QVERIFY(rows.at(5).contains(QStringLiteral("<td class='data-cell' align='center'></td>")));
    QVERIFY(rows.at(8).contains(QStringLiteral(">3</td>")));
    // Row 8 is element 3, which faces rear by its model name; the check below shows that its
    // neighbour in row 7 still faces front.
    QVERIFY(rows.at(8).contains(QStringLiteral(">Rear</td>")));
    QVERIFY(rows.at(7).contains(QStringLiteral(">Front</td>")));
    // The patch table numbers and shades the same rows.
    const QStringList patch = tableRows(ProcessingPatchTable(data), QStringLiteral("Processing Patch"));
    // Three leading rows and 11 elements. The four grey ones are loudspeakers 5 to 8, as in the
    // elements table.
    QCOMPARE(patch.size(), 14);
    QCOMPARE(patch.filter(QStringLiteral("bgcolor='#COCOCO'")).size(), 4);
    // Row 3 is the first element row, and "Out 1" belongs to the frame alone.
    QVERIFY(patch.at(3).contains(QStringLiteral(">P1</td>"))
        && patch.at(3).contains(QStringLiteral(">Out 1</td>")));
}

// A negative tilt reads "Up" and a positive one "Down". Zero has no word, but the space before it
// stays in the text.
void TestSystemReportHtml::gridTilt_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("firstTilt");
    QTest::newRow("up") << -5.0 << "Grid tilt: -5.00 Up</td>"
                        << "-5.00";
    QTest::newRow("level") << 0.0 << "Grid tilt: 0.00 </td>"
                           << "0.00";
    QTest::newRow("down") << 2.5 << "Grid tilt: 2.50 Down</td>"
                          << "2.50";
}

void TestSystemReportHtml::gridTilt()
{
    QFETCH(double, tilt);
    QFETCH(QString, text);
    QFETCH(QString, firstTilt);
    ZynSystemReportData data = array(0, 3);
    data.tilt = tilt;
    // Loudspeaker 1 keeps the default splay of 1.0 and the frame has 0, so the total is 1.0 + 2.0
    // + 4.5 = 7.50.
    data.elements[2].splayAngle = 2.0;
    data.elements[3].splayAngle = 4.5;
    const QString html = ArrayElementsTable(data);
    QVERIFY2(html.contains(text), qPrintable(html));
    // Total splay, then the running element tilt t + splays so far.
    QVERIFY(html.contains(QStringLiteral("Total splay: 7.50</td>")));
    const QStringList rows = tableRows(html, QStringLiteral("Array Elements"));
    // The frame's row shows the grid tilt itself, since no splay has been added yet.
    QVERIFY(rows.at(5).contains(QStringLiteral(">") + firstTilt + QStringLiteral("</td>")));
    // Row 8 is the last loudspeaker, where the whole splay has been added: -5.00 becomes 2.50,
    // 0.00 becomes 7.50 and 2.50 becomes 10.00.
    QVERIFY(rows.at(8).contains(QStringLiteral(">") + Number(tilt + 7.5) + QStringLiteral("</td>")));
}

void TestSystemReportHtml::pagesAndTablesPerKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("dimensions");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("base");
    // Loads appear for the flown, ground-stacked and gradient kinds. The distance to base is left
    // out for a ground-stacked array, though it does have loads.
    QTest::newRow("flown") << 0 << 2 << true << true << true;
    QTest::newRow("ground-stacked") << 1 << 2 << true << true << false;
    QTest::newRow("point source") << 2 << 2 << true << false << false;
    QTest::newRow("N-point source") << 3 << 2 << true << false << false;
    // An individual loudspeaker has no elements table and no dimensions, and fits on one page.
    QTest::newRow("individual") << 4 << 1 << false << false << false;
    QTest::newRow("gradient") << 5 << 2 << true << true << true;
}

void TestSystemReportHtml::pagesAndTablesPerKind()
{
    QFETCH(int, kind);
    QFETCH(int, pages);
    QFETCH(bool, dimensions);
    QFETCH(bool, loads);
    QFETCH(bool, base);
    ZynSystemReportData data = array(kind, 2);
    data.referencePoint = QStringLiteral("Rear of Loudspeaker");
    data.totalWeight = 81.256;
    // The units are just labels here. Values are printed as they stand, rounded to two decimals,
    // so the caller must have converted them: 36.0889 reads 36.09.
    data.distanceUnit = QStringLiteral("ft");
    data.weightUnit = QStringLiteral("lb");
    data.position[0] = 36.0889;
    data.depth = 1.5;
    const QString html = SystemPages(data);
    QCOMPARE(html.count(QStringLiteral("<div class='page'>")), pages);
    QVERIFY(html.startsWith(QStringLiteral("<div class='page'><table>"))
        && html.endsWith(QStringLiteral("</div>")));
    QCOMPARE(html.contains(QStringLiteral("Array Dimensions (Bounding Box)")), dimensions);
    QCOMPARE(html.contains(QStringLiteral("1.50 ft")), dimensions);
    // rearLoad has not been set yet, so this also shows that a load of zero is printed as a number
    // and not as N/A.
    QCOMPARE(html.contains(QStringLiteral("Rear Load: 0.00 lb")), loads);
    QCOMPARE(html.contains(QStringLiteral("Distance to Base (Lowest point):")), base);
    QCOMPARE(html.contains(QStringLiteral("Array Elements")), kind != 4);
    QVERIFY(html.contains(QStringLiteral("Processing Patch")));
    QVERIFY(html.contains(QStringLiteral("81.26 lb")));
    QVERIFY(html.contains(QStringLiteral(">Notes</th>")));
    // Individual loudspeakers: position and reference point; others: rear and front points.
    QCOMPARE(html.contains(QStringLiteral("Position (ft)")), kind == 4);
    QCOMPARE(html.contains(QStringLiteral(">Rear of Loudspeaker</td>")), kind == 4);
    QCOMPARE(html.contains(QStringLiteral(">36.09</td>")), kind == 4);
    QCOMPARE(html.contains(QStringLiteral("Rear Point (ft)")), kind != 4);

    // Loads the rigging cannot split (no span between the pick-up points)
    // read as the rigging panels show them.
    data.rearLoad = std::nan("");
    // NaN and infinity stand for the two ways a load can fail to be a finite number; both must
    // read N/A.
    data.frontLoad = std::numeric_limits<double>::infinity();
    const QString unsplit = SystemPages(data);
    QCOMPARE(unsplit.contains(QStringLiteral("Rear Load: N/A")), loads);
    QCOMPARE(unsplit.contains(QStringLiteral("Front Load: N/A")), loads);
    QVERIFY(!unsplit.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    // The space after "inf" is the one between a value and its unit, so words that merely begin
    // with these letters do not match.
    QVERIFY(!unsplit.contains(QStringLiteral("inf "), Qt::CaseInsensitive));
}

void TestSystemReportHtml::pointSourceRowsAndTilts()
{
    // Without a frame the first element row is already a loudspeaker, so five leading rows and
    // three loudspeakers give the eight rows checked below.
    ZynSystemReportData data = array(2, 3, false);
    data.referenceIndex = 2;
    // A tilt other than zero is set so that the empty tilt cells below mean something: the splay
    // of 1.00 is shown, the running tilt is not.
    data.tilt = 3.0;
    const QString html = SystemPages(data);
    QVERIFY(html.contains(QStringLiteral(
        "Array Reference Loudspeaker Position:</td><td class='data-cell' align='center'>2</td>")));
    const QStringList rows = tableRows(ArrayElementsTable(data), QStringLiteral("Array Elements"));
    QCOMPARE(rows.size(), 8);
    for (int i = 5; i < 8; ++i)
        QVERIFY(
            rows.at(i).contains(QStringLiteral("<td class='data-cell' colspan='2' align='center'>1.00</td>"
                                               "<td class='data-cell' colspan='2' align='center'></td>")));
}

void TestSystemReportHtml::insertedTextIsEscaped()
{
    ZynSystemReportData data = array(0, 1);
    const QString attack = QStringLiteral("<img src=x onerror=alert(1)>");
    data.name = attack;
    data.groupName = QStringLiteral("G'<b>");
    // The line break must come out as a br tag, so it has to be put in after the escaping;
    // otherwise the tag itself would be escaped.
    data.notes = QStringLiteral("<script>alert('x')</script>\nline 2 & more");
    data.elements[1].model = QStringLiteral("<iframe src='file:///etc/passwd'>");
    data.elements[1].processorName = QStringLiteral("P\"1");
    // Looks like the place markers of QString::arg(). If the row were filled by chained arg()
    // calls, a later call would replace these markers inside text already inserted.
    data.elements[1].outputChannel = QStringLiteral("%1 %2");
    data.distanceUnit = QStringLiteral("<u>");
    const QString html = SystemPages(data)
        + TitleBlock(QStringLiteral("<title>"), QStringLiteral("/tmp/a<b>.tarvek"), QStringLiteral("x"));
    // The templates themselves use none of these tags, so finding one means that inserted text
    // came through unescaped.
    for (const char* raw : { "<img", "<script", "<iframe", "<b>", "<u>", "<title>" })
        QVERIFY2(!html.contains(QLatin1String(raw)), raw);
    QVERIFY(html.contains(QStringLiteral("&lt;img src=x onerror=alert(1)&gt;")));
    QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert('x')&lt;/script&gt;<br />line 2 &amp; more")));
    QVERIFY(html.contains(QStringLiteral(">P&quot;1</td>")));
    // Inserted text is not formatted again.
    QVERIFY(html.contains(QStringLiteral(">%1 %2</td>")));
    // Attributes hold only the templates' own values.
    // Escaped text holds no angle brackets, so every tag is the templates'.
    QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    // Escaping changes a double quote but leaves a single one, and the templates quote attributes
    // with single quotes. Inserted text therefore belongs in cell content, and this pattern
    // collects the attribute values to check that.
    QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    QSet<QString> values;
    auto tags = tag.globalMatch(html);
    while (tags.hasNext()) {
        auto it = quoted.globalMatch(tags.next().captured(0));
        while (it.hasNext())
            values.insert(it.next().captured(1));
    }
    // The values the templates may use; a new width, style or span in a template must be added
    // here.
    const QSet<QString> allowed { "page", "spacer", "data-cell", "spacer-cell", "center", "left",
        "font-weight:bold", "font-size:11px; font-weight:bold", "height:75px", "15px", "16%", "8%", "24%",
        "28%", "#COCOCO", "2", "3", "4", "5", "6", "7", "8", "12" };
    // subtract() changes the set in place, so the failure message lists just the values that are
    // not allowed.
    QVERIFY2(values.subtract(allowed).isEmpty(), qPrintable(QStringList(values.values()).join(" | ")));
}

void TestSystemReportHtml::groupedPositionInProjectUnit()
{
    // A group moved by 10 m along x, a member at local x 1 m, a feet project:
    // the group's placement is applied in metres, then the unit factor.
    vtkNew<vtkTransform> group;
    group->Translate(10, 0, 0);
    const double local[3] = { 1.0, 2.0, 0.0 };
    // The member ends at x = 10 + 1 = 11 m, which is 36.09 ft. Applying the factor first would
    // give 3.28 + 10 = 13.28. y is not moved, so 2 m reads 6.56.
    const double feet = ZynUnitManager::GetUnitFactor(ZYN_METERS, ZYN_FEET, ZYN_UNIT_DISTANCE);
    double shown[3];
    ZynSystemReport::ToDisplay(local, group, feet, shown);
    QCOMPARE(Number(shown[0]), QStringLiteral("36.09"));
    QCOMPARE(Number(shown[1]), QStringLiteral("6.56"));
    // Without a group the local position is the final one, and a factor of 1 leaves it exactly as
    // it was.
    ZynSystemReport::ToDisplay(local, nullptr, 1.0, shown);
    QCOMPARE(shown[0], 1.0);

    ZynSystemReportData member = array(4, 1, false);
    member.groupName = QStringLiteral("Delays");
    QVERIFY(SystemNameTable(member).contains(
        QStringLiteral("<td class='data-cell'>Group</td><td class='data-cell'>Delays</td>")));
    member.groupName.clear();
    // With an empty group name the whole row goes, label included.
    QVERIFY(!SystemNameTable(member).contains(QStringLiteral("Group")));
}

void TestSystemReportHtml::documentWithoutProject()
{
    // The style text is one long line: its line breaks are gone but the indentation is kept, which
    // explains the runs of spaces in these checks.
    const QString head = StyleHead();
    QVERIFY(
        head.startsWith(QStringLiteral("<html><head>    <style type='text/css'>        table,        th,")));
    QVERIFY(
        head.contains(QStringLiteral("@media print {            .page, .page-break { break-after: page; }")));
    QVERIFY(head.endsWith(QStringLiteral("    </style></head> <body>")));
    // Pins the exact length, so any edit to the style text, even to a space, needs a new number
    // here.
    QCOMPARE(head.size(), 674);
    // Without a project the system name cannot be looked up, so the document stops after the
    // opening body tag. The other builders return something empty for null.
    QCOMPARE(ZynSystemReport::BuildDocument(nullptr, { "Main L" }), head);
    QVERIFY(ZynSystemReport::BuildTitleBlock(nullptr).isEmpty());
    QVERIFY(ZynSystemReport::BuildReportHtml(nullptr, nullptr).isEmpty());
    QVERIFY(ZynSystemReport::BuildArrayElementsTable(nullptr).isEmpty());
    QVERIFY(ZynSystemReport::ListRows(nullptr).isEmpty());
}

QTEST_GUILESS_MAIN(TestSystemReportHtml)
#include "tst_systemreporthtml.moc"
