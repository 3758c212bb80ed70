/*
 * Reads the rigging rules of product classes from pipe-delimited tables in a text and turns stored
 * safety records into reference objects. Parse works in two stages: it first converts rows into
 * typed lists, then checks the lists against each other, so the tables may come in any order. Cell
 * helpers report errors by throwing; Parse adds the line number and converts the exception into an
 * error text. Results reach the members only when both stages succeed, and FindClass reads them
 * from there.
 */
#include "model/rigging/ZynRigConstraintsData.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <limits>

namespace {

// Em dash, which marks a cell without content in the flags, safety and angles columns.
const QString kDash = QString(QChar(0x2014));
const QChar kMinusSign(0x2212);
// A series longer than this is a typing slip, not a splay table.
const qint64 kMaxSeriesEntries = 10000;

// Thrown by the cell helpers, which know the cell (counted from 1) but not the line.
struct CellError
{
    int cell;
    QString reason;
};

// Being noreturn, it lets callers use a match or an index right after their check without another
// branch.
[[noreturn]] void Fail(int cell, const QString& reason)
{
    throw CellError { cell, reason };
}

// None doubles as the state between two tables, in which the next row must be a header.
enum class TableKind { None, Registry, ClassRows, Products, SplayAngles };

struct ClassRow
{
    int line = 0;
    ZynRigClassRecord record;
    // Set when the safety cell reads "as" plus a class name. The copy waits until the class rows
    // are all read, since the source may stand further down.
    QString safetyCopyOf;
};

// First two cells of a Table B or C row.
struct KindRow
{
    int line = 0;
    QString className;
    ZynRigArrayKind kind = ZynRigArrayKind::Flown;
    // Repeats the class row's instance mark; classFor rejects it if the class itself has none.
    bool instanceMark = false;
};

struct ProductsRow : KindRow
{
    QStringList products;
    // Records what the row claims; Parse compares the list with the F list once the product rows
    // are stored.
    bool copyOfFlown = false;
};

struct SplayRow : KindRow
{
    QStringList neighbours; // empty: the row files no key
    QList<ZynSplayAngleEntry> entries;
};

QString NormaliseMinus(QString text)
{
    return text.replace(kMinusSign, QLatin1Char('-'));
}

// The letters are indexed by the numeric value of the kind, in the same order as in
// ParseKindLetter. Both lists must change together with the enum.
QString KindLetter(ZynRigArrayKind kind)
{
    static const char* letters[] = { "F", "P", "N", "G" };
    return QLatin1String(letters[static_cast<int>(kind)]);
}

// Decimal text to double, converted once; "-0" keeps its sign.
double DecimalToDouble(const QString& text)
{
    bool ok = false;
    double value = text.toDouble(&ok);
    if (value == 0.0 && text.startsWith(QLatin1Char('-')))
        value = -0.0;
    return value;
}

double ParseNumber(const QString& raw, int cell, bool allowExponent)
{
    static const QRegularExpression plain(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    static const QRegularExpression exponent(QStringLiteral("^-?\\d+(\\.\\d+)?([eE][+-]?\\d+)?$"));
    // The minus is replaced before matching, while the error message quotes the cell as it was
    // written.
    const QString text = NormaliseMinus(raw);
    // The whole text must match, so forms such as "+1", ".5" and "1." are rejected. An exponent
    // passes only where the caller allows it, as for safety values.
    if (!(allowExponent ? exponent : plain).match(text).hasMatch())
        Fail(cell, QStringLiteral("\"%1\" is not a number").arg(raw));
    return DecimalToDouble(text);
}

// The backticks are required and stripped. The pattern also keeps '/' out of class names, which
// the list keys in Parse rely on.
QString ParseClassName(const QString& text, int cell)
{
    static const QRegularExpression re(QStringLiteral("^`([A-Za-z_][A-Za-z0-9_]*)`$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        Fail(cell, QStringLiteral("\"%1\" is not a class name").arg(text));
    return m.captured(1);
}

// One or more quoted names separated by ", "; anything after the last name (after a
// space) is handed back in suffix, or rejected when suffix is null.
QStringList ParseNameList(const QString& text, int cell, QString* suffix = nullptr)
{
    QStringList names;
    int pos = 0;
    // At the start of a pass pos stands where an opening quote must be. For "A", "B" (x) the
    // passes collect A and B, and suffix receives (x).
    for (;;) {
        if (pos >= text.size() || text.at(pos) != QLatin1Char('"'))
            Fail(cell, QStringLiteral("expected a quoted name in \"%1\"").arg(text));
        const int end = text.indexOf(QLatin1Char('"'), pos + 1);
        if (end < 0)
            Fail(cell, QStringLiteral("unterminated name in \"%1\"").arg(text));
        const QString name = text.mid(pos + 1, end - pos - 1);
        // Names are later compared as exact strings, so a padded name would fail to match its
        // other mentions.
        if (name.isEmpty() || name.trimmed() != name)
            Fail(cell, QStringLiteral("bad name \"%1\"").arg(name));
        names << name;
        pos = end + 1;
        if (pos == text.size())
            return names;
        // The quote is part of the test, so a comma without a further name ends in the error
        // below.
        if (text.midRef(pos, 3) == QLatin1String(", \"")) {
            // Steps over the comma and the space and lands on the next opening quote.
            pos += 2;
            continue;
        }
        if (suffix && text.at(pos) == QLatin1Char(' ')) {
            *suffix = text.mid(pos + 1);
            return names;
        }
        Fail(cell, QStringLiteral("unexpected text after a name in \"%1\"").arg(text));
    }
}

ZynRigArrayKind ParseKindLetter(const QString& text, int cell)
{
    static const QStringList letters { QStringLiteral("F"), QStringLiteral("P"), QStringLiteral("N"),
        QStringLiteral("G") };
    const int index = letters.indexOf(text);
    if (index < 0)
        Fail(cell, QStringLiteral("unknown kind \"%1\"").arg(text));
    return static_cast<ZynRigArrayKind>(index);
}

// "K" or "K (instance)".
ZynRigArrayKind ParseKindCell(const QString& text, int cell, bool& instanceMark)
{
    static const QString instance = QStringLiteral(" (instance)");
    // "F (instance)" sets the mark and leaves "F" for the letter parser.
    instanceMark = text.endsWith(instance);
    return ParseKindLetter(instanceMark ? text.chopped(instance.size()) : text, cell);
}

void ParseKindRow(const QStringList& cells, int line, KindRow& row)
{
    row.line = line;
    row.className = ParseClassName(cells.at(0), 1);
    row.kind = ParseKindCell(cells.at(1), 2, row.instanceMark);
}

void ParseKinds(const QString& text, int cell, ZynRigClassRecord& record)
{
    static const QString instance = QStringLiteral(" (instance)");
    QString body = text;
    // The mark stands at the end of the cell and applies to the class as a whole: "F, P
    // (instance)" serves F and P and sets instanceData once.
    if (body.endsWith(instance)) {
        record.instanceData = true;
        body.chop(instance.size());
    }
    for (const QString& token : body.split(QStringLiteral(", "))) {
        const ZynRigArrayKind kind
            = token == QLatin1String("F (empty)") ? ZynRigArrayKind::Flown : ParseKindLetter(token, cell);
        // A reference into the record, so the same slot serves the duplicate test and the store.
        // "F, F (empty)" fails here because both tokens mean the flown kind.
        bool& served = record.servesKind[static_cast<int>(kind)];
        if (served)
            Fail(cell, QStringLiteral("kind %1 listed twice").arg(KindLetter(kind)));
        served = true;
    }
}

bool ParseYesNo(const QString& text, int cell)
{
    if (text == QLatin1String("yes"))
        return true;
    if (text == QLatin1String("no"))
        return false;
    // Fail does not return, so no value is needed on this path.
    Fail(cell, QStringLiteral("expected yes or no, not \"%1\"").arg(text));
}

void ParseFlags(const QString& text, int cell, ZynRigClassRecord& record)
{
    // Leaves the flags as the record was created; the loop below sets flags but does not clear
    // them.
    if (text == kDash)
        return;
    QSet<QString> seen;
    for (const QString& flag : text.split(QStringLiteral(", "))) {
        if (seen.contains(flag))
            Fail(cell, QStringLiteral("flag \"%1\" listed twice").arg(flag));
        seen.insert(flag);
        if (flag == QLatin1String("rear hinge"))
            record.rearHinge = true;
        else if (flag == QLatin1String("rear link"))
            record.rearLink = true;
        else if (flag == QLatin1String("link plate"))
            record.linkPlate = true;
        else if (flag == QLatin1String("grid option 1"))
            record.gridOption1 = true;
        else if (flag == QLatin1String("grid option 2"))
            record.gridOption2 = true;
        else
            Fail(cell, QStringLiteral("unknown rigging flag \"%1\"").arg(flag));
    }
}

// "pivot p" / "links l" items, pivot first, each at most once.
void ParsePivotLinks(const QStringList& items, int cell, ZynRigSafetyRecord& safety)
{
    static const QRegularExpression re(QStringLiteral("^(pivot|links) ([01])$"));
    bool pivotSeen = false, linksSeen = false;
    for (const QString& item : items) {
        const QRegularExpressionMatch m = re.match(item);
        if (!m.hasMatch())
            Fail(cell, QStringLiteral("unknown item \"%1\"").arg(item));
        // The pattern admits just 0 or 1, so the conversion cannot fail.
        const int value = m.captured(2).toInt();
        if (m.captured(1) == QLatin1String("pivot")) {
            // Testing linksSeen as well enforces the order: "links 1, pivot 0" is rejected at the
            // pivot item. An item that is left out keeps the value the caller stored before.
            if (pivotSeen || linksSeen)
                Fail(cell, QStringLiteral("misplaced \"%1\"").arg(item));
            pivotSeen = true;
            safety.pivotForm = value;
        } else {
            if (linksSeen)
                Fail(cell, QStringLiteral("misplaced \"%1\"").arg(item));
            linksSeen = true;
            safety.linksExtendFrom = value;
        }
    }
}

void ParseSafety(const QString& text, int cell, ClassRow& row)
{
    ZynRigSafetyRecord& safety = row.record.safety;
    if (text == kDash) {
        safety.form = ZynRigSafetyRecord::None;
        return;
    }
    if (text == QLatin1String("default")) {
        safety.form = ZynRigSafetyRecord::Default;
        // Create ignores these numbers for the default form; NaN keeps them from passing as rated
        // loads.
        safety.values.fill(std::numeric_limits<double>::quiet_NaN());
        safety.pivotForm = 1;
        safety.linksExtendFrom = 0;
        return;
    }
    static const QRegularExpression copyOf(QStringLiteral("^as (`.*`)$"));
    const QRegularExpressionMatch copy = copyOf.match(text);
    if (copy.hasMatch()) {
        // The form is left alone here, because Parse overwrites the whole safety record with that
        // of the named class.
        row.safetyCopyOf = ParseClassName(copy.captured(1), cell);
        return;
    }

    safety.form = ZynRigSafetyRecord::Values;
    // Positions the cell does not mention stay 0. "1=2.5, 3=4e3; pivot 1, links 0" sets values[0]
    // to 2.5 and values[2] to 4000, with pivotForm 1 and linksExtendFrom 0.
    safety.values.fill(0.0);
    safety.pivotForm = 0;
    safety.linksExtendFrom = 0;
    const int semicolon = text.indexOf(QStringLiteral("; "));
    const QString main = semicolon < 0 ? text : text.left(semicolon);
    const QStringList items = main.split(QStringLiteral(", "));
    static const QRegularExpression pair(QStringLiteral("^(\\d+)=(\\S+)$"));
    QSet<int> seen;
    int i = 0;
    // Stops at the first item that is not position=value; i then counts the pairs and marks where
    // the pivot and links items may begin.
    for (; i < items.size(); ++i) {
        const QRegularExpressionMatch m = pair.match(items.at(i));
        if (!m.hasMatch())
            break;
        const int position = m.captured(1).toInt();
        // Positions count from 1 and the array from 0. A number too large for int converts to 0
        // and fails the range test too.
        if (position < 1 || position > 17 || seen.contains(position))
            Fail(cell, QStringLiteral("bad or repeated position in \"%1\"").arg(items.at(i)));
        seen.insert(position);
        safety.values[position - 1] = ParseNumber(m.captured(2), cell, true);
    }
    if (i == 0)
        Fail(cell, QStringLiteral("unknown safety references \"%1\"").arg(text));
    // With a semicolon, the part before it must consist of pairs alone. Without one, pivot and
    // links items may follow the pairs directly after a comma.
    if (semicolon >= 0) {
        if (i != items.size())
            Fail(cell, QStringLiteral("unknown item \"%1\"").arg(items.at(i)));
        ParsePivotLinks(text.mid(semicolon + 2).split(QStringLiteral(", ")), cell, safety);
    } else {
        ParsePivotLinks(items.mid(i), cell, safety);
    }
}

void ParseCurrentDraw(const QString& text, int cell, ZynRigClassRecord& record)
{
    const QStringList parts = text.split(QStringLiteral(" / "));
    if (parts.size() != 3)
        Fail(cell, QStringLiteral("expected three currents \"a / b / c\", not \"%1\"").arg(text));
    // The order of the three parts is the order of the currentDraw slots; exponents are refused
    // here.
    for (int i = 0; i < 3; ++i)
        record.currentDraw[i] = ParseNumber(parts.at(i), cell, false);
}

struct ScaledDecimal
{
    qint64 value = 0; // scaled by 10^decimals
    QString text;
};

// "a to b step s" in exact decimals: the values land exactly on b.
void AppendSeries(
    const QString& aText, const QString& bText, const QString& sText, int cell, QList<double>& values)
{
    static const QRegularExpression re(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d+))?$"));
    const QString texts[3] = { aText, bText, sText };
    QRegularExpressionMatch matches[3];
    // The longest fraction among the three texts sets the common scale. "0 to 1.5 step 0.25" has 2
    // decimals and scale 100, so it becomes 0, 150 and 25, which makes 6 steps and 7 values.
    int decimals = 0;
    for (int i = 0; i < 3; ++i) {
        matches[i] = re.match(texts[i]);
        if (!matches[i].hasMatch())
            Fail(cell, QStringLiteral("\"%1\" is not a number").arg(texts[i]));
        // Nine whole digits and six decimals keep each scaled number below 10^15, so the
        // differences and products below fit in qint64.
        if (matches[i].captured(2).size() > 9)
            Fail(cell, QStringLiteral("\"%1\" has too many digits").arg(texts[i]));
        decimals = std::max(decimals, static_cast<int>(matches[i].captured(3).size()));
    }
    if (decimals > 6)
        Fail(cell, QStringLiteral("too many decimals in a series"));
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    qint64 scaled[3];
    for (int i = 0; i < 3; ++i) {
        // Pads on the right, because the digits are a fraction: with 2 decimals "5" becomes "50",
        // not "05".
        const QString fraction = matches[i].captured(3).leftJustified(decimals, QLatin1Char('0'));
        const qint64 magnitude
            = matches[i].captured(2).toLongLong() * scale + (decimals ? fraction.toLongLong() : 0);
        // The sign is applied to the finished magnitude; taken from the whole part alone, it would
        // be lost for "-0.5".
        scaled[i] = matches[i].captured(1).isEmpty() ? magnitude : -magnitude;
    }
    const qint64 a = scaled[0], b = scaled[1], s = scaled[2];
    // Must come before the remainder, since an integer division by zero is undefined.
    if (s == 0)
        Fail(cell, QStringLiteral("series \"%1 to %2 step %3\" has step 0").arg(aText, bText, sText));
    if ((b - a) % s != 0)
        Fail(
            cell, QStringLiteral("series \"%1 to %2 step %3\" does not land on %2").arg(aText, bText, sText));
    const qint64 steps = (b - a) / s;
    // A negative count means the step points away from the end, as in "0 to 5 step -1". "0 to -5
    // step -1" gives 5 steps, and equal ends give a single value.
    if (steps < 0)
        Fail(
            cell, QStringLiteral("series \"%1 to %2 step %3\" steps the wrong way").arg(aText, bText, sText));
    if (steps + 1 > kMaxSeriesEntries)
        Fail(cell, QStringLiteral("series \"%1 to %2 step %3\" is too long").arg(aText, bText, sText));
    // The first value is converted from its own text, so a written "-0" keeps its sign.
    values << DecimalToDouble(aText);
    for (qint64 i = 1; i <= steps; ++i) {
        // Computed from a in integers instead of by repeated addition, so no rounding error builds
        // up along the series.
        const qint64 v = a + i * s;
        // The sign is split off because / and % of a negative number would both give negative
        // parts. The rebuilt text, such as "0.75" for 75 at scale 100, then yields the same double
        // as that number typed in a cell.
        const qint64 magnitude = v < 0 ? -v : v;
        QString text = QString::number(magnitude / scale);
        if (decimals)
            text += QLatin1Char('.')
                + QString::number(magnitude % scale).rightJustified(decimals, QLatin1Char('0'));
        if (v < 0)
            text.prepend(QLatin1Char('-'));
        values << DecimalToDouble(text);
    }
}

// Angles cell of a splay row; returns false when the row files no key.
bool ParseAngles(const QString& raw, int cell, QList<ZynSplayAngleEntry>& entries)
{
    // A dash means that no key is filed, while the two phrases below return true with an empty
    // list: the neighbour is then known but has no angles.
    if (raw == kDash || raw == QLatin1String("-"))
        return false;
    if (raw == QLatin1String("no entries (the key has an empty list)")
        || raw == QLatin1String("none (an empty entry list)"))
        return true;

    QString text = NormaliseMinus(raw);
    int marker = 1;
    static const QString zeroZero = QStringLiteral(" (0, 0)");
    // This suffix is cut before the count because both are looked for at the end of the text. A
    // cell with both reads "0, 1, 2 (3 entries) (0, 0)".
    if (text.endsWith(zeroZero)) {
        marker = 0;
        text.chop(zeroZero.size());
    }
    // -1 stands for a cell that states no count, so a written "(0 entries)" is still compared.
    int expected = -1;
    static const QRegularExpression count(QStringLiteral(" \\((\\d+) entries\\)$"));
    const QRegularExpressionMatch countMatch = count.match(text);
    if (countMatch.hasMatch()) {
        expected = countMatch.captured(1).toInt();
        text.chop(countMatch.capturedLength(0));
    }

    static const QRegularExpression series(QStringLiteral("^(\\S+) to (\\S+) step (\\S+)$"));
    QList<double> values;
    // Single numbers and series can be mixed: "0, 1 to 2 step 0.5" gives 0, 1, 1.5 and 2.
    for (const QString& item : text.split(QStringLiteral(", "))) {
        const QRegularExpressionMatch m = series.match(item);
        if (m.hasMatch())
            AppendSeries(m.captured(1), m.captured(2), m.captured(3), cell, values);
        else
            values << ParseNumber(item, cell, false);
    }
    // The stated count guards against slips in a long list or series; "0 to 2 step 0.5 (5
    // entries)" passes.
    if (expected >= 0 && expected != values.size())
        Fail(cell, QStringLiteral("%1 entries written, %2 counted").arg(values.size()).arg(expected));
    // The marker fills both remaining arguments, so an entry gets either (1, 1) or (0, 0). Entries
    // are added after the count check, so a failed cell adds none.
    for (double value : values)
        entries << ZynSplayAngleEntry(value, marker, marker);
    return true;
}

TableKind HeaderKind(const QStringList& cells)
{
    // Headers must match exactly in text and order, because Parse reads cells by position. The two
    // splay headers share one layout and differ in wording only.
    static const QList<QPair<QStringList, TableKind>> headers {
        { { "Product name", "Class" }, TableKind::Registry },
        { { "Class", "Product name", "Kinds", "Grid", "Rigging flags", "Safety references", "Current draw" },
            TableKind::ClassRows },
        { { "Class", "Kind", "Products" }, TableKind::Products },
        { { "Class", "Kind", "Neighbour", "Entries" }, TableKind::SplayAngles },
        { { "Class", "Kind", "Neighbours", "Angles" }, TableKind::SplayAngles },
    };
    for (const auto& header : headers) {
        if (header.first == cells)
            return header.second;
    }
    return TableKind::None;
}

bool IsSeparator(const QStringList& cells)
{
    // Three or more hyphens per cell; alignment colons are not accepted.
    static const QRegularExpression re(QStringLiteral("^-{3,}$"));
    for (const QString& cell : cells) {
        if (!re.match(cell).hasMatch())
            return false;
    }
    return true;
}

// A cell error with its line, both counted from 1; cell 0 means that the line as a whole is at
// fault.
struct ParseFailure
{
    int line;
    CellError error;
};

[[noreturn]] void FailAt(int line, int cell, const QString& reason)
{
    throw ParseFailure { line, CellError { cell, reason } };
}

} // namespace

std::unique_ptr<ZynFactorOfSafetyReferences> ZynRigSafetyRecord::Create() const
{
    switch (form) {
    case None:
        // Null tells callers that the class has no rated loads, as opposed to loads of 0.
        return nullptr;
    case Default:
        return std::make_unique<ZynFactorOfSafetyReferences>();
    case Values:
        break;
    }
    // Position p in the table is argument p of the constructor, stored at v[p - 1]. A reordering
    // of the constructor's parameters would silently shift the loads.
    const auto& v = values;
    return std::make_unique<ZynFactorOfSafetyReferences>(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8],
        v[9], v[10], v[11], v[12], v[13], v[14], v[15], v[16], static_cast<ZynPivotForm>(pivotForm),
        static_cast<ZynLinksExtendFrom>(linksExtendFrom));
}

// The pointer leads into m_classes, so the next Parse makes it invalid; an unknown class gives
// null.
const ZynRigClassRecord* ZynRigConstraintsData::FindClass(const QString& className) const
{
    const auto it = m_classes.constFind(className);
    return it == m_classes.constEnd() ? nullptr : &it.value();
}

bool ZynRigConstraintsData::Parse(const QString& text)
{
    // Cleared before the work starts, so after a failed call the data of an earlier success is
    // gone as well.
    m_registry.clear();
    m_classes.clear();
    m_error.clear();

    QList<ZynRigRegistryRow> registry;
    QList<ClassRow> classRows;
    QList<ProductsRow> productRows;
    QList<SplayRow> splayRows;

    try {
        const QStringList lines = text.split(QLatin1Char('\n'));
        TableKind table = TableKind::None;
        int columns = 0;
        bool separatorSeen = false;
        for (int index = 0; index < lines.size(); ++index) {
            const int line = index + 1;
            const QString trimmed = lines.at(index).trimmed();
            // A line that does not start with '|' closes the table and is otherwise ignored, so
            // prose may stand between tables. Two tables need at least one such line between them,
            // or the second header is read as a data row.
            if (!trimmed.startsWith(QLatin1Char('|'))) {
                if (table != TableKind::None && !separatorSeen)
                    FailAt(line, 0, QStringLiteral("table header without a separator row"));
                table = TableKind::None;
                continue;
            }
            // The length test covers a lone "|", which would pass as both the opening and the
            // closing bar.
            if (trimmed.size() < 2 || !trimmed.endsWith(QLatin1Char('|')))
                FailAt(line, 0, QStringLiteral("table row does not end with '|'"));
            QStringList cells = trimmed.mid(1, trimmed.size() - 2).split(QLatin1Char('|'));
            for (QString& cell : cells)
                cell = cell.trimmed();

            if (table == TableKind::None) {
                table = HeaderKind(cells);
                if (table == TableKind::None)
                    FailAt(line, 0, QStringLiteral("unknown table header"));
                columns = cells.size();
                separatorSeen = false;
                continue;
            }
            // This check makes the fixed cell positions used below safe to read.
            if (cells.size() != columns)
                FailAt(line, 0, QStringLiteral("%1 cells, the table has %2").arg(cells.size()).arg(columns));
            if (!separatorSeen) {
                if (!IsSeparator(cells))
                    FailAt(line, 0, QStringLiteral("expected the separator row"));
                separatorSeen = true;
                continue;
            }

            // The helpers throw without a line; the handler below adds it, so that the outer catch
            // deals with one exception type.
            try {
                switch (table) {
                case TableKind::Registry: {
                    // No suffix is passed, so text after the name is an error here.
                    const QStringList names = ParseNameList(cells.at(0), 1);
                    if (names.size() != 1)
                        Fail(1, QStringLiteral("one product name per registry row"));
                    registry << ZynRigRegistryRow { names.first(), ParseClassName(cells.at(1), 2), line };
                    break;
                }
                case TableKind::ClassRows: {
                    ClassRow row;
                    row.line = line;
                    ZynRigClassRecord& r = row.record;
                    r.className = ParseClassName(cells.at(0), 1);
                    r.productNames = ParseNameList(cells.at(1), 2);
                    ParseKinds(cells.at(2), 3, r);
                    r.grid = ParseYesNo(cells.at(3), 4);
                    ParseFlags(cells.at(4), 5, r);
                    ParseSafety(cells.at(5), 6, row);
                    ParseCurrentDraw(cells.at(6), 7, r);
                    classRows << row;
                    break;
                }
                case TableKind::Products: {
                    ProductsRow row;
                    ParseKindRow(cells, line, row);
                    const QString& products = cells.at(2);
                    // Either phrase still files a row with an empty list, which counts as a list
                    // when duplicates are checked.
                    if (products != QLatin1String("none") && products != QLatin1String("none (empty list)")) {
                        QString suffix;
                        row.products = ParseNameList(products, 3, &suffix);
                        if (suffix == QLatin1String("(a copy of the F list)"))
                            row.copyOfFlown = true;
                        else if (!suffix.isEmpty())
                            Fail(3, QStringLiteral("unknown text \"%1\"").arg(suffix));
                    }
                    productRows << row;
                    break;
                }
                case TableKind::SplayAngles: {
                    SplayRow row;
                    ParseKindRow(cells, line, row);
                    const bool noTable = cells.at(2) == QLatin1String("none (empty table)");
                    if (!noTable)
                        row.neighbours = ParseNameList(cells.at(2), 3);
                    const bool filesKey = ParseAngles(cells.at(3), 4, row.entries);
                    // Two pairings are valid: neighbours with angles (or an empty list), and "none
                    // (empty table)" with a dash. In both the flags differ, so equal flags are an
                    // error, reported at the cell that contradicts.
                    if (filesKey == noTable)
                        Fail(noTable ? 4 : 3,
                            QStringLiteral("an empty table has no angles and a key has some"));
                    splayRows << row;
                    break;
                }
                case TableKind::None:
                    break;
                }
            } catch (const CellError& error) {
                throw ParseFailure { line, error };
            }
        }
        // The check inside the loop needs a following line; this one catches a header on the last
        // line of the text.
        if (table != TableKind::None && !separatorSeen)
            FailAt(lines.size(), 0, QStringLiteral("table header without a separator row"));

        // Registry: one class per product name.
        QHash<QString, QString> classOfProduct;
        QSet<QString> knownClasses;
        for (const ZynRigRegistryRow& row : registry) {
            // A product belongs to one class, while several products may share a class.
            if (classOfProduct.contains(row.productName))
                FailAt(row.line, 1, QStringLiteral("product \"%1\" filed twice").arg(row.productName));
            classOfProduct.insert(row.productName, row.className);
            knownClasses.insert(row.className);
        }

        QHash<QString, ZynRigClassRecord> classes;
        for (const ClassRow& row : classRows) {
            const QString& name = row.record.className;
            if (!knownClasses.contains(name))
                FailAt(row.line, 1, QStringLiteral("unknown class %1").arg(name));
            if (classes.contains(name))
                FailAt(row.line, 1, QStringLiteral("class %1 has two rows").arg(name));
            for (const QString& product : row.record.productNames) {
                // An unfiled product yields an empty string here, which cannot equal a class name,
                // so it fails the same test.
                if (classOfProduct.value(product) != name)
                    FailAt(row.line, 2,
                        QStringLiteral("the registry does not file \"%1\" as %2").arg(product, name));
            }
            classes.insert(name, row.record);
        }
        // Runs after the first loop so that a class can copy from a row further down.
        for (const ClassRow& row : classRows) {
            if (row.safetyCopyOf.isEmpty())
                continue;
            const auto source = std::find_if(classRows.cbegin(), classRows.cend(),
                [&](const ClassRow& other) { return other.record.className == row.safetyCopyOf; });
            if (source == classRows.cend())
                FailAt(row.line, 6, QStringLiteral("unknown class %1").arg(row.safetyCopyOf));
            // Copies are one level deep. This also rules out a class that names itself and two
            // classes that name each other.
            if (!source->safetyCopyOf.isEmpty())
                FailAt(row.line, 6, QStringLiteral("%1 copies its references itself").arg(row.safetyCopyOf));
            classes[row.record.className].safety = source->record.safety;
        }
        // The reverse of the check above: each registry row needs a class row that names its
        // product. Together they make the two tables agree in both directions.
        for (const ZynRigRegistryRow& row : registry) {
            const auto it = classes.constFind(row.className);
            if (it == classes.constEnd())
                FailAt(row.line, 2, QStringLiteral("class %1 has no class row").arg(row.className));
            if (!it->productNames.contains(row.productName))
                FailAt(row.line, 1,
                    QStringLiteral("class %1 does not name \"%2\"").arg(row.className, row.productName));
        }

        // Checks a Table B or C row against its class's Table A row.
        auto classFor = [&](int line, const QString& name, ZynRigArrayKind kind,
                            bool instanceMark) -> ZynRigClassRecord& {
            // The returned reference points into classes, so callers write straight into the
            // record; nothing is inserted into classes after this point.
            const auto it = classes.find(name);
            if (it == classes.end())
                FailAt(line, 1, QStringLiteral("unknown class %1").arg(name));
            if (!it->servesKind[static_cast<int>(kind)])
                FailAt(line, 2, QStringLiteral("class %1 does not list kind %2").arg(name, KindLetter(kind)));
            if (instanceMark && !it->instanceData)
                FailAt(line, 2, QStringLiteral("class %1 keeps no instance data").arg(name));
            return *it;
        };

        // Remembers which lists were filed, since an empty list in the record looks the same as
        // one that was not given.
        QSet<QString> listed;
        for (const ProductsRow& row : productRows) {
            ZynRigClassRecord& record = classFor(row.line, row.className, row.kind, row.instanceMark);
            const QString key = row.className + QLatin1Char('/') + KindLetter(row.kind);
            if (listed.contains(key))
                FailAt(row.line, 2, QStringLiteral("a second list for %1").arg(key));
            listed.insert(key);
            record.compatibleProducts[static_cast<int>(row.kind)] = row.products;
        }
        // A second pass, because the F row may stand below the row that claims to copy it.
        for (const ProductsRow& row : productRows) {
            if (!row.copyOfFlown)
                continue;
            const QString flownKey = row.className + QLatin1String("/F");
            // The comparison includes the order of the names, so the same products in another
            // order are refused.
            if (!listed.contains(flownKey)
                || classes.value(row.className).compatibleProducts[0] != row.products)
                FailAt(row.line, 3, QStringLiteral("the list differs from the F list"));
        }

        for (const SplayRow& row : splayRows) {
            ZynRigClassRecord& record = classFor(row.line, row.className, row.kind, row.instanceMark);
            ZynSplayAngleTable& table = record.splayAngles[static_cast<int>(row.kind)];
            for (const QString& neighbour : row.neighbours) {
                // Several rows may fill one table with different neighbours, but a repeated key
                // would silently replace the earlier angles on insert.
                if (table.contains(neighbour))
                    FailAt(row.line, 3, QStringLiteral("key \"%1\" filed twice").arg(neighbour));
                table.insert(neighbour, row.entries);
            }
        }

        // Reached only when no check has thrown, so the members do not hold a partly checked set.
        m_registry = registry;
        m_classes = classes;
        return true;
    } catch (const ParseFailure& failure) {
        // Cell 0 is left out of the message, which then names the line alone.
        m_error = failure.error.cell > 0
            ? QStringLiteral("line %1, cell %2: %3")
                  .arg(failure.line)
                  .arg(failure.error.cell)
                  .arg(failure.error.reason)
            : QStringLiteral("line %1: %2").arg(failure.line).arg(failure.error.reason);
        return false;
    }
}
