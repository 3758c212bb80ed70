// Keyed details of a project: a name, two three-string records and a record of
// project-properties strings.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

struct ZynProjectDetails
{
    QString name;
    QStringList first { QString(), QString(), QString() };
    QStringList second { QString(), QString(), QString() };
    QMap<QString, QString> properties;
};
