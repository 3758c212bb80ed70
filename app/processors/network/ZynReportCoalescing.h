// Coalescing of the report lines a networked processor sends: of the report
// lines (a path, '=' and a value) that set the same key (the text before the
// last '='), only the last one counts, so a flood of reports shrinks to one
// line per key.
#pragma once

#include <QByteArray>
#include <QString>

struct ZynCoalescedReports
{
    QString text; // the kept lines in the order of their last report, each with its CR LF
    int lines = 0; // complete lines read
    int kept = 0; // lines in `text`
};

// `bytes` holds complete CR LF framed lines in the local 8-bit code page.
// Every other line (pongs, answers) is kept, each where it came.
ZynCoalescedReports ZynCoalesceReportLines(const QByteArray& bytes);
