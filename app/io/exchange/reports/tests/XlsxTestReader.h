// A small reader of the .xlsx files the exports write, for the tests: sheet
// names, cell values as text, merged ranges and each cell's style (alignment
// and font).
#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

// One entry of the cell style table with its font already looked up. The defaults describe a cell
// without an alignment element: general and bottom.
struct XlsxCellStyle
{
    // Bits 0-2 horizontal (0 general, 1 left, 2 centre, ...), bit 3 wrap,
    // bits 4-6 vertical (0 top, 1 centre, 2 bottom, ...).
    int alignment = 0x20;
    QString font;
    double size = 0.0;
};

// Contents of one sheet, keyed by zero-based (row, column). A formatted cell without a value
// appears in `styles` but not in `cells`.
struct XlsxSheet
{
    QString name;
    QMap<QPair<int, int>, QString> cells;
    // Style index (cellXfs) of every written cell.
    QMap<QPair<int, int>, int> styles;
    // "A1:D1" references.
    QStringList merges;

    // An absent cell reads as an empty string, and as 0 through Number; use Has to tell absence
    // from a value.
    QString Cell(int row, int column) const { return cells.value({ row, column }); }
    bool Has(int row, int column) const { return cells.contains({ row, column }); }
    double Number(int row, int column) const { return Cell(row, column).toDouble(); }
    // Largest column used in a row, -1 for an empty row.
    int LastColumn(int row) const
    {
        int last = -1;
        // The map is ordered by row and then column, but a plain scan of all cells is enough for
        // test files.
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            if (it.key().first == row)
                last = qMax(last, it.key().second);
        }
        return last;
    }
};

struct XlsxBook
{
    bool ok = false;
    QList<XlsxSheet> sheets;
    QList<XlsxCellStyle> styles;

    XlsxCellStyle Style(int sheet, int row, int column) const
    {
        // Lookups fall back rather than fail: a cell that was not written has style index 0, and
        // an index past the list gives a default XlsxCellStyle.
        return styles.value(sheets.value(sheet).styles.value({ row, column }));
    }
};

namespace XlsxTestReader {

// Unpacks one entry of the archive. A missing or unreadable entry gives empty data, from which the
// XML readers simply collect nothing.
inline QByteArray Entry(QuaZip& zip, const QString& name)
{
    if (!zip.setCurrentFile(name))
        return QByteArray();
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Zero-based (row, column) of a reference such as "AB12".
inline QPair<int, int> CellPosition(const QString& reference)
{
    // Letters count in base 26 with A as 1, not 0: "AB12" gives 1, then 1 * 26 + 2 = 28, so column
    // 27, and row 12 - 1 = 11.
    int column = 0;
    int i = 0;
    while (i < reference.size() && reference[i].isLetter())
        column = column * 26 + (reference[i++].toUpper().unicode() - 'A' + 1);
    return { reference.mid(i).toInt() - 1, column - 1 };
}

// The cell styles of xl/styles.xml, alignment as the bits of XlsxCellStyle.
inline QList<XlsxCellStyle> ReadStyles(const QByteArray& styles)
{
    // The position in each list is the number stored in the alignment bits, so the order must not
    // change: "center" is 2 horizontally but 1 vertically.
    const QStringList horizontal { "general", "left", "center", "right", "fill", "justify",
        "centerContinuous", "distributed" };
    const QStringList vertical { "top", "center", "bottom", "justify", "distributed" };
    QList<QPair<QString, double>> fonts;
    QList<XlsxCellStyle> result;
    // The enclosing table decides what an element means. `xf` occurs in both cellStyleXfs and
    // cellXfs, and only the latter is what a cell's style index counts through.
    QString section;
    QXmlStreamReader xml(styles);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringRef name = xml.name();
        if (name == QLatin1String("fonts") || name == QLatin1String("cellXfs")
            || name == QLatin1String("cellStyleXfs"))
            section = name.toString();
        else if (name == QLatin1String("font") && section == QLatin1String("fonts"))
            fonts.append(QPair<QString, double>());
        else if (name == QLatin1String("sz") && section == QLatin1String("fonts") && !fonts.isEmpty())
            fonts.last().second = attributes.value(QLatin1String("val")).toDouble();
        else if (name == QLatin1String("name") && section == QLatin1String("fonts") && !fonts.isEmpty())
            fonts.last().first = attributes.value(QLatin1String("val")).toString();
        else if (name == QLatin1String("xf") && section == QLatin1String("cellXfs")) {
            // Works in a single pass because the fonts table comes before cellXfs in the styles
            // part.
            const auto font = fonts.value(attributes.value(QLatin1String("fontId")).toInt());
            // Assumes general and bottom until an alignment child, which follows its `xf`,
            // replaces the value through last().
            result.append({ 0x20, font.first, font.second });
        } else if (name == QLatin1String("alignment") && section == QLatin1String("cellXfs")
            && !result.isEmpty()) {
            const QString h = attributes.value(QLatin1String("horizontal")).toString();
            const QString v = attributes.value(QLatin1String("vertical")).toString();
            // A missing horizontal is not found in the list, and qMax turns that -1 into 0,
            // general. A missing vertical means bottom. So "center" with "top" gives 0x02, and
            // "center" alone gives 0x22.
            result.last().alignment = qMax(0, horizontal.indexOf(h))
                | (v.isEmpty() ? 0x20 : vertical.indexOf(v) << 4)
                | (attributes.value(QLatin1String("wrapText")) == QLatin1String("1") ? 0x08 : 0);
        }
    }
    return result;
}

// Reads shared strings first, then sheet names, then cells, since cells refer to strings by index.
// `ok` stays false when the archive does not open or names no sheet.
inline XlsxBook Read(const QString& path)
{
    XlsxBook book;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return book;
    QStringList shared;
    QXmlStreamReader strings(Entry(zip, QStringLiteral("xl/sharedStrings.xml")));
    // One `si` may hold several `t` runs; they are joined and stored at its end tag, so list
    // positions match the string indexes.
    QString current;
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QLatin1String("si"))
            current.clear();
        else if (strings.isStartElement() && strings.name() == QLatin1String("t"))
            current += strings.readElementText();
        else if (strings.isEndElement() && strings.name() == QLatin1String("si"))
            shared << current;
    }
    QXmlStreamReader workbook(Entry(zip, QStringLiteral("xl/workbook.xml")));
    while (!workbook.atEnd()) {
        workbook.readNext();
        if (workbook.isStartElement() && workbook.name() == QLatin1String("sheet")) {
            XlsxSheet sheet;
            sheet.name = workbook.attributes().value(QLatin1String("name")).toString();
            book.sheets << sheet;
        }
    }
    // Takes sheet s to be stored as sheet(s + 1).xml in workbook order instead of following the
    // relationship entries.
    for (int s = 0; s < book.sheets.size(); ++s) {
        QXmlStreamReader xml(Entry(zip, QStringLiteral("xl/worksheets/sheet%1.xml").arg(s + 1)));
        XlsxSheet& sheet = book.sheets[s];
        // Set by a `c` element and used by the `v` inside it, which arrives in a later turn of the
        // loop.
        QPair<int, int> position;
        QString type;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("c")) {
                position = CellPosition(xml.attributes().value(QLatin1String("r")).toString());
                type = xml.attributes().value(QLatin1String("t")).toString();
                sheet.styles[position] = xml.attributes().value(QLatin1String("s")).toInt();
            } else if (xml.name() == QLatin1String("v")) {
                const QString value = xml.readElementText();
                // Type "s" makes the value an index into the shared strings. Anything else keeps
                // the text exactly as stored, so a test can see how many digits of a number were
                // written.
                sheet.cells[position] = type == QLatin1String("s") ? shared.value(value.toInt()) : value;
            } else if (xml.name() == QLatin1String("mergeCell")) {
                sheet.merges << xml.attributes().value(QLatin1String("ref")).toString();
            }
        }
    }
    book.styles = ReadStyles(Entry(zip, QStringLiteral("xl/styles.xml")));
    book.ok = !book.sheets.isEmpty();
    return book;
}

} // namespace XlsxTestReader
