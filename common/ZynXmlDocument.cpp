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
