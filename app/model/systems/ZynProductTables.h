// Fixed product names and data-file keys known without a catalog.
#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace ZynProductTables {
// The fixed product names, in registry order.
const QStringList& FixedProductNames();
// The fixed data-file keys with their product names, in registry order.
const QVector<QPair<QString, QString>>& FixedFileKeys();
// Keys of data files that several product names share.
const QStringList& SharedFileKeys();
} // namespace ZynProductTables
