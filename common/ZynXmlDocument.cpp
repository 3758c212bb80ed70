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

QByteArray readWholeFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("cannot open the file: %1").arg(file.errorString()));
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

} // namespace

bool ZynXmlDocument::Check(const QByteArray& bytes, QString* error)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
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

bool ZynXmlDocument::Parse(const QByteArray& bytes, QDomDocument& document, QString* error)
{
    document.clear();
    if (!Check(bytes, error))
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

bool ZynXmlDocument::ParseFile(const QString& path, QDomDocument& document, QString* error)
{
    QString readError;
    const QByteArray bytes = readWholeFile(path, &readError);
    const bool parsed = Parse(bytes, document, error);
    if (!parsed && !readError.isEmpty())
        setError(error, readError);
    return parsed;
}

bool ZynXmlDocument::CheckFile(const QString& path, QString* error)
{
    QString readError;
    const QByteArray bytes = readWholeFile(path, &readError);
    const bool checked = Check(bytes, error);
    if (!checked && !readError.isEmpty())
        setError(error, readError);
    return checked;
}
