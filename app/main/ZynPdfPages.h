// HTML pages printed into a PDF file: A4, 20 mm margins, 96 dpi, each HTML
// page starting on a new sheet and running over as many sheets as it needs.
#pragma once

#include <QList>
#include <QString>

namespace ZynPdfPages {

// Prints into a temporary file beside `path` and replaces `path` with it
// only after the printer finished; on any failure `path` is left as it was,
// the temporary file is removed and false is returned. No pages give a PDF
// with one empty sheet.
bool Print(const QList<QString>& pages, const QString& path);

} // namespace ZynPdfPages
