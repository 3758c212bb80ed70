/*
 * Walks a large XML document as raw bytes to cut out the contents of elements whose text the
 * caller does not read, so that those contents and the remainder can be checked separately. Find
 * records each content as a byte range with its element's depth, and Outside and
 * ContentsWellFormed then work from that list. Both need the same bytes Find was given, since a
 * block holds only offsets. Find does not validate: it gives up with false when in doubt, and what
 * it misjudges is left to the checks of the two parts.
 */
#include "common/ZynXmlUnreadBlocks.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The length test comes first because a negative distance turned into size_t would become a huge
// search range.
const char* find(const char* from, const char* end, const char* text)
{
    const size_t length = std::strlen(text);
    if (end - from < qint64(length))
        return nullptr;
    return static_cast<const char*>(memmem(from, size_t(end - from), text, length));
}

bool startsWith(const char* at, const char* end, const char* text)
{
    const size_t length = std::strlen(text);
    return end - at >= qint64(length) && std::memcmp(at, text, length) == 0;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// No declaration, or one that names UTF-8 or no encoding.
bool utf8(QByteArray bytes)
{
    // Only the first 256 bytes after the mark are kept, enough for the declaration test below
    // without copying a large document.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.mid(3, 256);
    if (!bytes.startsWith("<?xml"))
        return !bytes.startsWith("\xFE\xFF") && !bytes.startsWith("\xFF\xFE");
    const int close = bytes.left(256).indexOf("?>");
    if (close < 0)
        return false;
    const QByteArray declaration = bytes.left(close).toLower();
    const int at = declaration.indexOf("encoding");
    if (at < 0)
        return true;
    // For encoding = "UTF-8" the value is = "utf-8" here; dropping the equals sign, the space and
    // then the quote leaves text that starts with utf-8. Either kind of quote passes.
    const QByteArray value = declaration.mid(at + 8).trimmed();
    return value.startsWith("=") && value.mid(1).trimmed().mid(1).startsWith("utf-8");
}

} // namespace

// One forward pass from one '<' to the next, keeping the current depth. In <p><x>ab</x></p> with x
// unread, the content "ab" gives the block begin 6, end 8, depth 2. On false, `blocks` may already
// hold entries and must not be used.
bool ZynXmlUnreadBlocks::Find(const QByteArray& bytes, const QStringList& unread, std::vector<Block>& blocks)
{
    blocks.clear();
    // A document type declaration stops the walk below; a namespace
    // declaration is looked for in what lies outside the contents.
    if (unread.isEmpty() || !utf8(bytes))
        return false;
    std::vector<QByteArray> names;
    for (const QString& name : unread)
        names.push_back(name.toUtf8());
    const char* const data = bytes.constData();
    const char* const end = data + bytes.size();
    const char* at = data;
    int depth = 0;
    while ((at = static_cast<const char*>(std::memchr(at, '<', size_t(end - at))))) {
        if (end - at < 2)
            return false;
        const char* close = nullptr;
        // Comments and CDATA sections are tested before the general "<!" case, which would
        // otherwise refuse them, and are skipped whole because a '<' inside them opens no tag.
        if (startsWith(at, end, "<!--")) {
            close = find(at + 4, end, "-->");
            if (!close)
                return false;
            at = close + 3;
        } else if (startsWith(at, end, "<![CDATA[")) {
            close = find(at + 9, end, "]]>");
            if (!close)
                return false;
            at = close + 3;
        } else if (at[1] == '!') {
            // A declaration: not in a document to split.
            return false;
        } else if (at[1] == '?') {
            close = find(at + 2, end, "?>");
            if (!close)
                return false;
            at = close + 2;
        } else if (at[1] == '/') {
            close = static_cast<const char*>(std::memchr(at, '>', size_t(end - at)));
            if (!close)
                return false;
            --depth;
            at = close + 1;
        } else {
            const char* const name = at + 1;
            const char* nameEnd = name;
            while (nameEnd < end && !isSpace(*nameEnd) && *nameEnd != '/' && *nameEnd != '>')
                ++nameEnd;
            // The end of the tag, past its quoted values.
            char quote = 0;
            // A '>' may stand inside a quoted value, as in <a b="x>y">, so only one outside quotes
            // ends the tag.
            for (close = nameEnd; close < end; ++close) {
                if (quote) {
                    if (*close == quote)
                        quote = 0;
                } else if (*close == '"' || *close == '\'') {
                    quote = *close;
                } else if (*close == '>') {
                    break;
                }
            }
            if (close >= end)
                return false;
            at = close + 1;
            // An empty-element tag has no content and no end tag, so it must not raise the depth.
            if (close[-1] == '/')
                continue;
            ++depth;
            // This only points into `bytes`; no copy of the name is made for each tag.
            const QByteArray tag = QByteArray::fromRawData(name, int(nameEnd - name));
            if (std::find(names.begin(), names.end(), tag) == names.end())
                continue;
            // Its end tag as written: any other choice only fails the check
            // of the parts, and the whole is scanned as one.
            const QByteArray endTag = "</" + tag + ">";
            const char* const contentEnd = find(at, end, endTag.constData());
            if (!contentEnd)
                return false;
            if (contentEnd > at)
                blocks.push_back({ at - data, contentEnd - data, depth });
            // The walk goes on at the end tag itself, which brings the depth back down; jumping
            // past it would leave every later block one level too deep.
            at = contentEnd;
        }
    }
    if (blocks.empty())
        return false;
    // Declarations in scope at a content: in the tags outside the contents.
    qint64 from = 0;
    // A prefix declared outside would be unknown to a reader given the content alone. The search
    // is for plain bytes, so even "xmlns" in a comment or text prevents the split. Each stretch
    // reaches to the block's begin and so includes the element's own start tag.
    for (const Block& block : blocks) {
        if (find(data + from, data + block.begin, "xmlns"))
            return false;
        from = block.end;
    }
    return !find(data + from, end, "xmlns");
}

// Copies the stretches between the blocks, which must be in document order and must not overlap.
// The tags around each content stay: <p><x>ab</x></p> becomes <p><x></x></p>.
QByteArray ZynXmlUnreadBlocks::Outside(const QByteArray& bytes, const std::vector<Block>& blocks)
{
    qint64 cut = 0;
    for (const Block& block : blocks)
        cut += block.end - block.begin;
    QByteArray outside;
    outside.reserve(int(bytes.size() - cut));
    qint64 from = 0;
    for (const Block& block : blocks) {
        outside.append(bytes.constData() + from, int(block.begin - from));
        from = block.end;
    }
    outside.append(bytes.constData() + from, int(bytes.size() - from));
    return outside;
}

bool ZynXmlUnreadBlocks::ContentsWellFormed(
    const QByteArray& bytes, const std::vector<Block>& blocks, int maxDepth)
{
    // Fed in pieces: the reader holds what it was given.
    constexpr qint64 piece = qint64(4) << 20;
    try {
        for (const Block& block : blocks) {
            QXmlStreamReader reader;
            // A content may be bare text or several sibling elements, which a reader accepts only
            // inside a single root.
            reader.addData(QByteArray("<r>"));
            qint64 at = block.begin;
            bool closed = false;
            int depth = 0;
            for (;;) {
                const QXmlStreamReader::TokenType token = reader.readNext();
                if (token == QXmlStreamReader::Invalid) {
                    // A premature end only means that the reader wants more data, so the next
                    // piece is added and reading resumes. Once the wrapper's end tag has been fed,
                    // it means that something in the content was left open.
                    if (reader.error() != QXmlStreamReader::PrematureEndOfDocumentError || closed)
                        return false;
                    if (at < block.end) {
                        const qint64 size = std::min(piece, block.end - at);
                        reader.addData(QByteArray(bytes.constData() + at, int(size)));
                        at += size;
                    } else {
                        reader.addData(QByteArray("</r>"));
                        closed = true;
                    }
                    continue;
                }
                // The wrapper stands at the element's own depth.
                if (token == QXmlStreamReader::StartElement && block.depth + depth++ > maxDepth)
                    return false;
                // Only the wrapper's own end, after the whole content, ends it:
                // a content that closes it is not content.
                if (token == QXmlStreamReader::EndElement && --depth == 0 && !closed)
                    return false;
                if (token == QXmlStreamReader::EndDocument)
                    break;
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
