#include "style/ZynStyle.h"

#include <QStyleFactory>

ZynStyle::ZynStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{ }
