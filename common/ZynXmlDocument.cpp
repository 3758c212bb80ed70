#include "common/ZynXmlDocument.h"

#include <QDomDocument>
#include <QFile>
#include <QXmlStreamReader>

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString tooLargeText(qint64 size)
{
    return QStringLiteral("%1 bytes, more than the limit of %2 bytes")
        .arg(size)
        .arg(ZynXmlDocument::MaxDocumentBytes);
}

void setFlag(bool* flag, bool value)
{
    if (flag)
        *flag = value;
}

QByteArray readWholeFile(const QString& path, QString* error, bool* tooLarge)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("cannot open the file: %1").arg(file.errorString()));
        return QByteArray();
    }
    if (file.size() > ZynXmlDocument::MaxDocumentBytes) {
        setError(error, tooLargeText(file.size()));
        setFlag(tooLarge, true);
        return QByteArray();
    }
    return file.readAll();
}

// Deepest parenthesis nesting of the content models in a document type
// declaration; quoted literals and comments do not count.
int declarationDepth(const QStringRef& declaration)
{
    int depth = 0;
    int deepest = 0;
    QChar quote;
    for (int i = 0; i < declaration.size(); ++i) {
        const QChar c = declaration.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (declaration.mid(i, 4) == QLatin1String("<!--")) {
            const int end = declaration.indexOf(QLatin1String("-->"), i + 4);
            if (end < 0)
                break;
            i = end + 2;
        } else if (c == QLatin1Char('(')) {
            deepest = qMax(deepest, ++depth);
        } else if (c == QLatin1Char(')')) {
            --depth;
        }
    }
    return deepest;
}

// A character reference or one of the predefined entities, which expand to
// a single character.
bool isHarmlessReference(const QStringRef& value, int at)
{
    if (value.mid(at + 1, 1) == QLatin1String("#"))
        return true;
    static const char* const names[] = { "&lt;", "&gt;", "&amp;", "&apos;", "&quot;" };
    for (const char* name : names) {
        if (value.mid(at).startsWith(QLatin1String(name)))
            return true;
    }
    return false;
}

// Why the entity declarations of a document type declaration are refused, or
// an empty text. Character references are already replaced in the values, so
// every other '&' in a value is a reference to an entity. With no entity
// referring to another, a reference expands to at most the longest value, and
// every '&' of the document (counted in its bytes, so in any encoding) is
// taken as such a reference.
QString entityProblem(const QXmlStreamEntityDeclarations& declarations, const QByteArray& bytes)
{
    if (declarations.size() > ZynXmlDocument::MaxEntityDeclarations)
        return QStringLiteral("%1 entity declarations, more than the limit of %2")
            .arg(declarations.size())
            .arg(ZynXmlDocument::MaxEntityDeclarations);
    qint64 longest = 0;
    for (const QXmlStreamEntityDeclaration& declaration : declarations) {
        const QStringRef value = declaration.value();
        for (int at = value.indexOf(QLatin1Char('&')); at >= 0;
             at = value.indexOf(QLatin1Char('&'), at + 1)) {
            if (!isHarmlessReference(value, at))
                return QStringLiteral("the entity \"%1\" refers to another entity").arg(declaration.name());
        }
        longest = qMax<qint64>(longest, value.size());
    }
    if (longest * bytes.count('&') > ZynXmlDocument::MaxEntityExpansion)
        return QStringLiteral("entity references that may expand to more than %1 characters")
            .arg(ZynXmlDocument::MaxEntityExpansion);
    return QString();
}

} // namespace

bool ZynXmlDocument::Check(const QByteArray& bytes, QString* error, bool* tooLarge, qint64 maxDomBytes)
{
    setFlag(tooLarge, false);
    if (bytes.size() > MaxDocumentBytes) {
        setError(error, tooLargeText(bytes.size()));
        setFlag(tooLarge, true);
        return false;
    }
    QXmlStreamReader reader(bytes);
    int depth = 0;
    qint64 cost = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // The DOM keeps no text of white space alone.
        if (token == QXmlStreamReader::StartElement) {
            cost += NodeBytes + 2 * qint64(reader.qualifiedName().size());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                cost += AttributeBytes
                    + 2 * qint64(attribute.qualifiedName().size() + attribute.value().size());
            // The stream reader keeps namespace declarations apart from the
            // attributes; the DOM makes each one an attribute node as well.
            for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
                cost += AttributeBytes
                    + 2 * qint64(declaration.prefix().size() + declaration.namespaceUri().size() + 6);
        } else if ((token == QXmlStreamReader::Characters && !reader.isWhitespace())
            || token == QXmlStreamReader::Comment || token == QXmlStreamReader::ProcessingInstruction) {
            cost += NodeBytes + 2 * qint64(reader.text().size());
        }
        if (cost > maxDomBytes) {
            setError(error,
                QStringLiteral("its elements would take more than %1 MiB in memory (line %2)")
                    .arg(maxDomBytes >> 20)
                    .arg(reader.lineNumber()));
            setFlag(tooLarge, true);
            return false;
        }
        if (token == QXmlStreamReader::StartElement && ++depth > MaxDepth) {
            setError(error,
                QStringLiteral("elements nested deeper than %1 levels at line %2")
                    .arg(MaxDepth)
                    .arg(reader.lineNumber()));
            return false;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
        // The DOM parser descends into content models recursively as well.
        if (token == QXmlStreamReader::DTD && declarationDepth(reader.text()) > MaxDepth) {
            setError(error,
                QStringLiteral("a document type declaration nested deeper than %1 levels at line %2")
                    .arg(MaxDepth)
                    .arg(reader.lineNumber()));
            return false;
        }
        // Checked before the reader meets a reference: it expands each one
        // in full into its text.
        if (token == QXmlStreamReader::DTD) {
            const QString problem = entityProblem(reader.entityDeclarations(), bytes);
            if (!problem.isEmpty()) {
                setError(error,
                    QStringLiteral("a document type declaration with %1 at line %2")
                        .arg(problem)
                        .arg(reader.lineNumber()));
                return false;
            }
        }
    }
    if (reader.hasError()) {
        setError(error,
            QStringLiteral("%1 at line %2, column %3")
                .arg(reader.errorString())
                .arg(reader.lineNumber())
                .arg(reader.columnNumber()));
        return false;
    }
    return true;
}

bool ZynXmlDocument::Parse(const QByteArray& bytes, QDomDocument& document, QString* error, bool* tooLarge)
{
    document.clear();
    if (!Check(bytes, error, tooLarge))
        return false;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(bytes, &message, &line, &column)) {
        setError(error, QStringLiteral("%1 at line %2, column %3").arg(message).arg(line).arg(column));
        document.clear();
        return false;
    }
    return true;
}

bool ZynXmlDocument::ParseFile(const QString& path, QDomDocument& document, QString* error, bool* tooLarge)
{
    QString readError;
    bool refusedUnread = false;
    const QByteArray bytes = readWholeFile(path, &readError, &refusedUnread);
    const bool parsed = Parse(bytes, document, error, tooLarge);
    if (refusedUnread)
        setFlag(tooLarge, true);
    if (!parsed && !readError.isEmpty())
        setError(error, readError);
    return parsed;
}

bool ZynXmlDocument::CheckFile(const QString& path, QString* error, bool* tooLarge)
{
    QString readError;
    bool refusedUnread = false;
    const QByteArray bytes = readWholeFile(path, &readError, &refusedUnread);
    const bool checked = Check(bytes, error, tooLarge);
    if (refusedUnread)
        setFlag(tooLarge, true);
    if (!checked && !readError.isEmpty())
        setError(error, readError);
    return checked;
}
