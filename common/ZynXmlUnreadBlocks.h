// The contents of elements a document's reader leaves unread, found in the
// raw bytes without parsing them, and the check of those contents on their
// own. A large document is scanned as two parts at once: the contents, and
// the rest with the contents cut out (ZynXmlDocument). Both well-formed make
// the whole well-formed when nothing outside a content bears on it: no
// document type declaration (entities), no namespace declaration, UTF-8.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace ZynXmlUnreadBlocks {

struct Block
{
    // The content, between the end of the start tag and the end tag.
    qint64 begin = 0;
    qint64 end = 0;
    // The element's own depth, the root being 1.
    int depth = 0;
};

// The contents of the elements named in `unread` (not inside one another),
// in document order. False when the document is not to be split: it has a
// document type declaration, a namespace declaration outside the contents,
// an encoding other than UTF-8, no such content, or a construct left open.
bool Find(const QByteArray& bytes, const QStringList& unread, std::vector<Block>& blocks);

// The document without the blocks' contents.
QByteArray Outside(const QByteArray& bytes, const std::vector<Block>& blocks);

// Whether every block's content is well-formed content, with its elements
// nested at most `maxDepth` deep in the whole document.
bool ContentsWellFormed(const QByteArray& bytes, const std::vector<Block>& blocks, int maxDepth);

} // namespace ZynXmlUnreadBlocks
