// Reading of XML that comes from outside the program (project parts, the
// settings file). A stream scan runs first and refuses malformed documents,
// documents nested deeper than MaxDepth, elements of more than MaxAttributes
// attributes, documents whose entity declarations
// could make the DOM parser's expansion slow or huge and documents whose DOM
// would take more than MaxDomBytes of memory, so a DOM is only ever built
// from a document that the DOM's code can hold in reasonable time and space.
#pragma once

#include "common/ZynCommonExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QDomDocument;

class ZYNCOMMON_EXPORT ZynXmlDocument
{
public:
    // Far above the nesting of any file the program writes.
    static constexpr int MaxDepth = 256;
    // Attributes (namespace declarations included) of one element: the stream
    // reader's time grows with the square of their number. Far above any
    // element the program writes.
    static constexpr int MaxAttributes = 1024;
    // The program writes no entity declarations; a few are tolerated, none
    // may refer to another entity, and their references together may expand
    // to at most MaxEntityExpansion characters.
    static constexpr int MaxEntityDeclarations = 32;
    static constexpr qint64 MaxEntityExpansion = 1 << 20;
    // Largest document read: far above any part the program writes, far below
    // what a QString of its text can hold.
    static constexpr qint64 MaxDocumentBytes = qint64(256) << 20;
    // Largest file read with elements left unread (see Check): one larger
    // than MaxDocumentBytes is scanned from the file and only what is read
    // of it is held, which must keep MaxDocumentBytes.
    static constexpr qint64 MaxFileBytesWithUnread = qint64(2) << 30;
    // What a DOM costs: each node (element, text, comment, processing
    // instruction) about NodeBytes, each attribute (namespace declarations
    // included) about AttributeBytes with its entry in the element's map and
    // the parser's copy, each character of a name or text two bytes. A
    // document of tiny elements costs some 60 times its size, so the byte
    // limit alone does not bound the memory.
    static constexpr qint64 NodeBytes = 256;
    static constexpr qint64 AttributeBytes = 512;
    static constexpr qint64 MaxDomBytes = qint64(1) << 30;

    // True when `bytes` is at most MaxDocumentBytes of well-formed XML nested at most MaxDepth elements
    // deep whose entities keep the limits above and whose DOM would take at
    // most `maxDomBytes`; otherwise false with the reason in `error`.
    // `tooLarge`, when given, tells a document refused for its size or its
    // memory (a sound document, too large to read) from a malformed one.
    // A negative `maxDomBytes` stands for DefaultMaxDomBytes(). Elements
    // named in `unread` hold content the caller does not read (a block kept
    // in the file for other readers): it is checked as the rest is, but not
    // counted, and Parse builds each such element empty, with its attributes.
    static bool Check(const QByteArray& bytes, QString* error = nullptr, bool* tooLarge = nullptr,
        qint64 maxDomBytes = -1, const QStringList& unread = {});
    // Check, then build the DOM. On failure the document is left empty.
    static bool Parse(const QByteArray& bytes, QDomDocument& document, QString* error = nullptr,
        bool* tooLarge = nullptr, const QStringList& unread = {});
    // The largest file ParseFile and CheckFile read with these elements unread.
    static qint64 MaxFileBytes(const QStringList& unread);
    // Parse of the whole file; a file that cannot be opened is refused, as is
    // one larger than MaxFileBytes(unread), unread.
    static bool ParseFile(const QString& path, QDomDocument& document, QString* error = nullptr,
        bool* tooLarge = nullptr, const QStringList& unread = {});
    // Check of the whole file, without building a DOM.
    static bool CheckFile(const QString& path, QString* error = nullptr, bool* tooLarge = nullptr,
        const QStringList& unread = {});

    // Test seam: a smaller memory bound in place of MaxDomBytes for every
    // check and parse that uses the default, so a test can reach it with a
    // small document; 0 restores MaxDomBytes.
    static void SetMaxDomBytesForTesting(qint64 bytes);
    static qint64 DefaultMaxDomBytes();
    // A document held in memory, with elements left unread, of at least
    // SplitScanBytes is scanned as its unread contents and the rest at once
    // where it can be; the result is that of the whole scanned as one.
    static constexpr qint64 SplitScanBytes = qint64(16) << 20;
    // Test seams: a smaller size to split from (0 restores SplitScanBytes),
    // and how many scans were split.
    static void SetSplitScanBytesForTesting(qint64 bytes);
    static int SplitScansForTesting();
};
