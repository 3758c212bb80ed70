// Reading of XML that comes from outside the program (project parts, the
// settings file). A stream scan runs first and refuses malformed documents and
// documents nested deeper than MaxDepth, so a DOM is only ever built from a
// document that the DOM's recursive code can hold.
#pragma once

#include "common/ZynCommonExport.h"

#include <QByteArray>
#include <QString>

class QDomDocument;

class ZYNCOMMON_EXPORT ZynXmlDocument
{
public:
    // Far above the nesting of any file the program writes.
    static constexpr int MaxDepth = 256;

    // True when `bytes` is well-formed XML nested at most MaxDepth elements
    // deep; otherwise false with the reason in `error`.
    static bool Check(const QByteArray& bytes, QString* error = nullptr);
    // Check, then build the DOM. On failure the document is left empty.
    static bool Parse(const QByteArray& bytes, QDomDocument& document, QString* error = nullptr);
    // Parse of the whole file; a file that cannot be opened reads as empty text.
    static bool ParseFile(const QString& path, QDomDocument& document, QString* error = nullptr);
    // Check of the whole file, without building a DOM.
    static bool CheckFile(const QString& path, QString* error = nullptr);
};
