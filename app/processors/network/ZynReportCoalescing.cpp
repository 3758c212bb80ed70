#include "processors/network/ZynReportCoalescing.h"

#include <QSet>
#include <QVector>

#include <algorithm>

ZynCoalescedReports ZynCoalesceReportLines(const QByteArray& bytes)
{
    ZynCoalescedReports result;
    const QString text = QString::fromLocal8Bit(bytes);
    const QVector<QStringRef> all = text.splitRef(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    result.lines = all.size();
    QSet<QStringRef> seen;
    QVector<QStringRef> kept;
    // From the last line back: the first line of each key is its final value.
    // Every other line (a pong answers one ping each) is kept where it came.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        const int equals = it->lastIndexOf(QLatin1Char('='));
        if (equals >= 0 && it->startsWith(QLatin1Char('/'))) {
            const QStringRef key = it->left(equals);
            if (seen.contains(key))
                continue;
            seen.insert(key);
        }
        kept.append(*it);
    }
    std::reverse(kept.begin(), kept.end());
    result.kept = kept.size();
    QString out;
    for (const QStringRef& line : qAsConst(kept)) {
        out += line;
        out += QLatin1String("\r\n");
    }
    result.text = out;
    return result;
}
