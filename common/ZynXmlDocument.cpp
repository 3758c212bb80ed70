#include "common/ZynXmlDocument.h"

#include "common/ZynXmlUnreadBlocks.h"

#include <QDomDocument>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::atomic<qint64> g_maxDomBytesForTesting { 0 };
std::atomic<qint64> g_splitScanBytesForTesting { 0 };
std::atomic<int> g_splitScans { 0 };

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString tooLargeText(qint64 size, qint64 limit)
{
    return QStringLiteral("%1 bytes, more than the limit of %2 bytes").arg(size).arg(limit);
}

void setFlag(bool* flag, bool value)
{
    if (flag)
        *flag = value;
}

// How often `c` occurs in the file at `path`, read in pieces.
qint64 countInFile(const QString& path, char c)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 count = 0;
    QByteArray piece;
    while (!(piece = file.read(qint64(1) << 20)).isEmpty())
        count += piece.count(c);
    return count;
}

// Counts the attributes of each start tag in the raw bytes, before the stream
// reader sees them: its duplicate check takes time with the square of their
// number. An attribute is an '=' of a start tag outside its quoted values;
// comments, character data sections, processing instructions and
// declarations are passed over. ASCII bytes stand for themselves in UTF-8 and the ISO
// encodings. Bytes may come in pieces.
class AttributeCounter
{
public:
    // False once a start tag has more than MaxAttributes.
    bool Feed(const char* data, qint64 size)
    {
        for (qint64 i = 0; i < size; ++i) {
            if (!step(data[i])) {
                m_at = m_offset + i;
                return false;
            }
        }
        m_offset += size;
        return true;
    }
    QString Problem() const
    {
        return QStringLiteral("an element with more than %1 attributes at byte %2")
            .arg(ZynXmlDocument::MaxAttributes)
            .arg(m_at);
    }

private:
    enum class State { Text, Open, Bang, BangDash, Comment, CData, Instruction, Declaration, Tag, EndTag };

    bool step(char c)
    {
        switch (m_state) {
        case State::Text:
            if (c == '<')
                m_state = State::Open;
            break;
        case State::Open:
            m_state = c == '!' ? State::Bang
                : c == '?'     ? State::Instruction
                : c == '/'     ? State::EndTag
                               : State::Tag;
            m_count = 0;
            m_quote = 0;
            m_run = 0;
            break;
        case State::Bang:
            m_state = c == '-' ? State::BangDash : c == '[' ? State::CData : State::Declaration;
            break;
        case State::BangDash:
            m_state = c == '-' ? State::Comment : State::Declaration;
            break;
        case State::Comment: // "-->"
            if (c == '>' && m_run >= 2)
                m_state = State::Text;
            m_run = c == '-' ? m_run + 1 : 0;
            break;
        case State::CData: // "]]>"
            if (c == '>' && m_run >= 2)
                m_state = State::Text;
            m_run = c == ']' ? m_run + 1 : 0;
            break;
        case State::Instruction: // "?>"
            if (c == '>' && m_run >= 1)
                m_state = State::Text;
            m_run = c == '?' ? 1 : 0;
            break;
        case State::Declaration:
            // Ends at its first '>', quoted or not: a stray quote in a
            // declaration must not hide the tags after it.
            if (c == '>')
                m_state = State::Text;
            break;
        case State::Tag:
            if (m_quote) {
                if (c == m_quote)
                    m_quote = 0;
            } else if (c == '"' || c == '\'') {
                m_quote = c;
            } else if (c == '>') {
                m_state = State::Text;
            } else if (c == '=' && ++m_count > ZynXmlDocument::MaxAttributes) {
                return false;
            }
            break;
        case State::EndTag:
            if (c == '>')
                m_state = State::Text;
            break;
        }
        return true;
    }

    State m_state = State::Text;
    int m_count = 0;
    int m_run = 0;
    char m_quote = 0;
    qint64 m_offset = 0;
    qint64 m_at = -1;
};

// The longest single text or tag of a file read as a stream: the stream
// reader holds a token whole, and every copy of it counts, so one token must
// stay far below what the file may hold. No part the program writes holds a
// text or tag of more than a few kilobytes.
constexpr qint64 MaxStreamedTokenBytes = qint64(16) << 20;

// A file handed to the stream reader in pieces: the reader holds a token
// whole before it returns it, so the file ends for it once it has read
// `limit` bytes past the end of the last token.
class TokenBoundedFile : public QIODevice
{
public:
    TokenBoundedFile(QFile& file, qint64 limit)
        : m_file(file)
        , m_limit(limit)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    // The reader has returned a token: the next may take `limit` again.
    void TokenRead() { m_mark = m_file.pos(); }
    bool Stopped() const { return m_stopped; }
    qint64 Limit() const { return m_limit; }
    // Why the file ended early for the reader besides the token bound, or empty.
    QString Problem() const { return m_problem; }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        const qint64 room = m_mark + m_limit - m_file.pos();
        if (room <= 0) {
            m_stopped = !m_file.atEnd();
            return -1;
        }
        if (!m_problem.isEmpty())
            return -1;
        const qint64 read = m_file.read(data, qMin(size, room));
        if (read > 0 && !m_attributes.Feed(data, read)) {
            m_problem = m_attributes.Problem();
            return -1;
        }
        return read;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile& m_file;
    const qint64 m_limit;
    qint64 m_mark = 0;
    bool m_stopped = false;
    AttributeCounter m_attributes;
    QString m_problem;
};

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
QString entityProblem(
    const QXmlStreamEntityDeclarations& declarations, const std::function<qint64()>& ampersands)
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
    if (declarations.isEmpty())
        return QString();
    if (longest * ampersands() > ZynXmlDocument::MaxEntityExpansion)
        return QStringLiteral("entity references that may expand to more than %1 characters")
            .arg(ZynXmlDocument::MaxEntityExpansion);
    return QString();
}

// What the DOM makes of the reader's current token. It keeps no text of
// white space alone.
qint64 nodeCost(const QXmlStreamReader& reader)
{
    using Limits = ZynXmlDocument;
    const QXmlStreamReader::TokenType token = reader.tokenType();
    qint64 cost = 0;
    if (token == QXmlStreamReader::StartElement) {
        cost += Limits::NodeBytes + 2 * qint64(reader.qualifiedName().size());
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            cost += Limits::AttributeBytes
                + 2 * qint64(attribute.qualifiedName().size() + attribute.value().size());
        // The stream reader keeps namespace declarations apart from the
        // attributes; the DOM makes each one an attribute node as well.
        for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
            cost += Limits::AttributeBytes
                + 2 * qint64(declaration.prefix().size() + declaration.namespaceUri().size() + 6);
    } else if ((token == QXmlStreamReader::Characters && !reader.isWhitespace())
        || token == QXmlStreamReader::Comment || token == QXmlStreamReader::ProcessingInstruction) {
        cost += Limits::NodeBytes + 2 * qint64(reader.text().size());
    }
    return cost;
}

// The reader's current token written as read: names as qualified in the
// text and namespace declarations as attributes, which is how the DOM parser
// (without namespace processing) takes them.
void writeToken(const QXmlStreamReader& reader, QXmlStreamWriter& writer)
{
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartDocument:
        writer.writeStartDocument();
        break;
    case QXmlStreamReader::EndDocument:
        writer.writeEndDocument();
        break;
    case QXmlStreamReader::StartElement:
        writer.writeStartElement(reader.qualifiedName().toString());
        for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
            writer.writeAttribute(declaration.prefix().isEmpty()
                    ? QStringLiteral("xmlns")
                    : QStringLiteral("xmlns:") + declaration.prefix(),
                declaration.namespaceUri().toString());
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            // Defaults of the document type declaration are the DOM parser's to add.
            if (!attribute.isDefault())
                writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        }
        break;
    case QXmlStreamReader::EndElement:
        writer.writeEndElement();
        break;
    case QXmlStreamReader::Characters:
        if (reader.isCDATA())
            writer.writeCDATA(reader.text().toString());
        else
            writer.writeCharacters(reader.text().toString());
        break;
    case QXmlStreamReader::Comment:
        writer.writeComment(reader.text().toString());
        break;
    case QXmlStreamReader::DTD:
        writer.writeDTD(reader.text().toString());
        break;
    case QXmlStreamReader::EntityReference:
        writer.writeEntityReference(reader.name().toString());
        break;
    case QXmlStreamReader::ProcessingInstruction:
        writer.writeProcessingInstruction(
            reader.processingInstructionTarget().toString(), reader.processingInstructionData().toString());
        break;
    default:
        break;
    }
}

// The scan of Check. With `kept`, the document is also written there as the
// DOM parser is to read it: the elements named in `unread` without their
// content, everything else token by token as read (qualified names and
// namespace declarations as written, so the DOM parser sees the same names).
// `reader` reads the document, from its bytes or from a file; `ampersands`
// counts the '&' of the document's bytes, asked only when it declares
// entities. What is kept may take at most `maxKeptBytes` (none: negative).
// `source`, when the reader reads from one, bounds each token.
bool scan(QXmlStreamReader& reader, const std::function<qint64()>& ampersands, QString* error, bool* tooLarge,
    qint64 maxDomBytes, const QStringList& unread, QByteArray* kept, qint64 maxKeptBytes = -1,
    TokenBoundedFile* source = nullptr)
{
    using Limits = ZynXmlDocument;
    if (maxDomBytes < 0)
        maxDomBytes = Limits::DefaultMaxDomBytes();
    setFlag(tooLarge, false);
    std::unique_ptr<QXmlStreamWriter> writer;
    if (kept)
        writer = std::make_unique<QXmlStreamWriter>(kept);
    int depth = 0;
    // The level of the unread element whose content is passed over, or 0.
    int unreadLevel = 0;
    qint64 cost = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (source)
            source->TokenRead();
        const bool passedOver
            = unreadLevel > 0 && (token != QXmlStreamReader::EndElement || depth > unreadLevel);
        if (!passedOver) {
            cost += nodeCost(reader);
            if (writer && !reader.hasError())
                writeToken(reader, *writer);
        }
        if (token == QXmlStreamReader::StartElement && unreadLevel == 0 && !unread.isEmpty()
            && unread.contains(reader.qualifiedName().toString()))
            unreadLevel = depth + 1;
        else if (token == QXmlStreamReader::EndElement && unreadLevel > 0 && depth == unreadLevel)
            unreadLevel = 0;
        if (kept && maxKeptBytes >= 0 && kept->size() > maxKeptBytes) {
            setError(error,
                QStringLiteral("what is read of it would take more than %1 bytes (line %2)")
                    .arg(maxKeptBytes)
                    .arg(reader.lineNumber()));
            setFlag(tooLarge, true);
            return false;
        }
        if (cost > maxDomBytes) {
            setError(error,
                QStringLiteral("its elements would take more than %1 MiB in memory (line %2)")
                    .arg(maxDomBytes >> 20)
                    .arg(reader.lineNumber()));
            setFlag(tooLarge, true);
            return false;
        }
        if (token == QXmlStreamReader::StartElement && ++depth > Limits::MaxDepth) {
            setError(error,
                QStringLiteral("elements nested deeper than %1 levels at line %2")
                    .arg(Limits::MaxDepth)
                    .arg(reader.lineNumber()));
            return false;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
        // The DOM parser descends into content models recursively as well.
        if (token == QXmlStreamReader::DTD && declarationDepth(reader.text()) > Limits::MaxDepth) {
            setError(error,
                QStringLiteral("a document type declaration nested deeper than %1 levels at line %2")
                    .arg(Limits::MaxDepth)
                    .arg(reader.lineNumber()));
            return false;
        }
        // Checked before the reader meets a reference: it expands each one
        // in full into its text.
        if (token == QXmlStreamReader::DTD) {
            const QString problem = entityProblem(reader.entityDeclarations(), ampersands);
            if (!problem.isEmpty()) {
                setError(error,
                    QStringLiteral("a document type declaration with %1 at line %2")
                        .arg(problem)
                        .arg(reader.lineNumber()));
                return false;
            }
        }
    }
    if (reader.hasError() && source && !source->Problem().isEmpty()) {
        setError(error, source->Problem());
        return false;
    }
    if (reader.hasError() && source && source->Stopped()) {
        setError(error,
            QStringLiteral("a text or tag of more than %1 bytes at line %2")
                .arg(source->Limit())
                .arg(reader.lineNumber()));
        setFlag(tooLarge, true);
        return false;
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

qint64 splitScanBytes()
{
    const qint64 bytes = g_splitScanBytesForTesting;
    return bytes > 0 ? bytes : ZynXmlDocument::SplitScanBytes;
}

bool buildDom(const QByteArray& bytes, QDomDocument& document, QString* error);

// A large document with elements left unread is scanned as two parts at
// once where it can be: the contents of those elements (which the DOM does
// not hold) on a thread of their own, and the rest of the document, which
// gives what is kept and what the DOM will cost. True when both are sound;
// otherwise the document is scanned as one, which gives the message. With
// `document`, the DOM is built from what the scan of the rest kept (the
// same text the whole scan keeps) while the contents are checked; `built`
// tells whether it was.
bool scanSplit(const QByteArray& bytes, bool* tooLarge, qint64 maxDomBytes, const QStringList& unread,
    QByteArray* kept, QDomDocument* document, bool* built)
{
    std::vector<ZynXmlUnreadBlocks::Block> blocks;
    // Many small contents are checked faster with the rest.
    constexpr size_t maxBlocks = 4096;
    if (!ZynXmlUnreadBlocks::Find(bytes, unread, blocks) || blocks.size() > maxBlocks)
        return false;
    bool contentsSound = false;
    std::thread contents;
    try {
        contents = std::thread([&] {
            contentsSound = ZynXmlUnreadBlocks::ContentsWellFormed(bytes, blocks, ZynXmlDocument::MaxDepth);
        });
    } catch (const std::system_error&) {
        return false;
    }
    bool restSound = false;
    bool domBuilt = false;
    try {
        QByteArray rest;
        {
            const QByteArray outside = ZynXmlUnreadBlocks::Outside(bytes, blocks);
            QXmlStreamReader reader(outside);
            // No document type declaration: no entity to count references for.
            restSound = scan(
                reader, [] { return qint64(0); }, nullptr, tooLarge, maxDomBytes, unread,
                kept || document ? &rest : nullptr);
        }
        if (restSound && document)
            domBuilt = buildDom(rest, *document, nullptr);
        if (restSound && kept)
            *kept = std::move(rest);
    } catch (const std::bad_alloc&) {
        restSound = false;
    }
    contents.join();
    if (!restSound || !contentsSound) {
        if (document)
            document->clear();
        return false;
    }
    if (built)
        *built = domBuilt;
    ++g_splitScans;
    return true;
}

// The scan of a document held in memory.
bool scanBytes(const QByteArray& bytes, QString* error, bool* tooLarge, qint64 maxDomBytes,
    const QStringList& unread, QByteArray* kept, QDomDocument* document = nullptr, bool* built = nullptr)
{
    setFlag(built, false);
    if (bytes.size() > ZynXmlDocument::MaxDocumentBytes) {
        setError(error, tooLargeText(bytes.size(), ZynXmlDocument::MaxDocumentBytes));
        setFlag(tooLarge, true);
        return false;
    }
    setFlag(tooLarge, false);
    AttributeCounter attributes;
    if (!attributes.Feed(bytes.constData(), bytes.size())) {
        setError(error, attributes.Problem());
        return false;
    }
    if (bytes.size() >= splitScanBytes()
        && scanSplit(bytes, tooLarge, maxDomBytes, unread, kept, document, built))
        return true;
    if (kept)
        kept->clear();
    QXmlStreamReader reader(bytes);
    return scan(
        reader, [&bytes] { return qint64(bytes.count('&')); }, error, tooLarge, maxDomBytes, unread, kept);
}

bool buildDom(const QByteArray& bytes, QDomDocument& document, QString* error)
{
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

// Check, then the DOM. With elements left unread the DOM parser reads the
// document as the scan kept it, without their content; the text read is
// let go first.
bool parseChecked(
    QByteArray bytes, QDomDocument& document, QString* error, bool* tooLarge, const QStringList& unread)
{
    document.clear();
    QByteArray kept;
    bool built = false;
    if (!scanBytes(bytes, error, tooLarge, -1, unread, unread.isEmpty() ? nullptr : &kept,
            unread.isEmpty() ? nullptr : &document, &built))
        return false;
    if (built)
        return true;
    if (!unread.isEmpty())
        bytes = std::move(kept);
    return buildDom(bytes, document, error);
}

// A file is opened and its size bounded; a file of elements left unread
// larger than a document held in memory is scanned from the file into
// `kept` (`streamed`), any other file is read whole into `bytes`.
bool readFile(const QString& path, const QStringList& unread, QString* error, bool* tooLarge,
    QByteArray& bytes, QByteArray& kept, bool& streamed)
{
    setFlag(tooLarge, false);
    streamed = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("cannot open the file: %1").arg(file.errorString()));
        return false;
    }
    const qint64 limit = ZynXmlDocument::MaxFileBytes(unread);
    if (file.size() > limit) {
        setError(error, tooLargeText(file.size(), limit));
        setFlag(tooLarge, true);
        return false;
    }
    if (file.size() <= ZynXmlDocument::MaxDocumentBytes) {
        bytes = file.readAll();
        return true;
    }
    streamed = true;
    TokenBoundedFile source(file, MaxStreamedTokenBytes);
    QXmlStreamReader reader(&source);
    return scan(
        reader, [&path] { return countInFile(path, '&'); }, error, tooLarge, -1, unread, &kept,
        ZynXmlDocument::MaxDocumentBytes, &source);
}

} // namespace

qint64 ZynXmlDocument::MaxFileBytes(const QStringList& unread)
{
    return unread.isEmpty() ? MaxDocumentBytes : MaxFileBytesWithUnread;
}

bool ZynXmlDocument::Check(
    const QByteArray& bytes, QString* error, bool* tooLarge, qint64 maxDomBytes, const QStringList& unread)
{
    return scanBytes(bytes, error, tooLarge, maxDomBytes, unread, nullptr);
}

void ZynXmlDocument::SetMaxDomBytesForTesting(qint64 bytes)
{
    g_maxDomBytesForTesting = bytes;
}

void ZynXmlDocument::SetSplitScanBytesForTesting(qint64 bytes)
{
    g_splitScanBytesForTesting = bytes;
}

int ZynXmlDocument::SplitScansForTesting()
{
    return g_splitScans;
}

qint64 ZynXmlDocument::DefaultMaxDomBytes()
{
    const qint64 bound = g_maxDomBytesForTesting;
    return bound > 0 ? bound : MaxDomBytes;
}

bool ZynXmlDocument::Parse(const QByteArray& bytes, QDomDocument& document, QString* error, bool* tooLarge,
    const QStringList& unread)
{
    return parseChecked(bytes, document, error, tooLarge, unread);
}

bool ZynXmlDocument::ParseFile(
    const QString& path, QDomDocument& document, QString* error, bool* tooLarge, const QStringList& unread)
{
    document.clear();
    QByteArray bytes;
    QByteArray kept;
    bool streamed = false;
    if (!readFile(path, unread, error, tooLarge, bytes, kept, streamed))
        return false;
    if (streamed)
        return buildDom(kept, document, error);
    return parseChecked(std::move(bytes), document, error, tooLarge, unread);
}

bool ZynXmlDocument::CheckFile(const QString& path, QString* error, bool* tooLarge, const QStringList& unread)
{
    QByteArray bytes;
    QByteArray kept;
    bool streamed = false;
    if (!readFile(path, unread, error, tooLarge, bytes, kept, streamed))
        return false;
    return streamed || Check(bytes, error, tooLarge, -1, unread);
}
