// Descriptive properties of a project: title, venue, designer and stamps.
#pragma once

#include <QString>

struct ZynProjectPropertiesRecord
{
    QString projectTitle = QStringLiteral("Unnamed");
    QString venue;
    QString designer;
    QString date;
    QString notes;
    bool templateFlag = false;
    QString creationTime;
    QString lastSaveTime;
    QString creationVersion;
    QString lastSaveVersion;
};
