// The older product's names of some loudspeaker models, ground stacks and
// rigging accessories, and the names this program uses for them.
#pragma once

#include <QPair>
#include <QString>
#include <QVector>

class ZynLegacyModelNames
{
public:
    // The fixed table, in its order.
    ZynLegacyModelNames();

    const QVector<QPair<QString, QString>>& Rows() const { return m_rows; }
    // The current name of `name`: the value of the row whose key equals it
    // exactly, else `name`; then the accessory spelling of our own files.
    QString Resolve(const QString& name) const;

private:
    QVector<QPair<QString, QString>> m_rows;
};
