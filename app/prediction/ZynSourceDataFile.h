// Directivity data file of a prediction source: the file name chosen by the
// model name, and its lookup in the speaker-data folders. Names come from
// project files and the catalog, so only a plain file name is accepted.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class ZynSourceDataFile
{
public:
    // A plain file name: not "", "." or "..", and no "/", "\" or NUL.
    static bool IsPlainName(const QString& name);
    // "<data name>.pol3d": facing variants share their base product's file;
    // else the first non-empty key of fileKeys (map order) whose value is the
    // model; else the model name. Exact, case-sensitive comparisons.
    static QString FileName(const QString& model, const QMap<QString, QString>& fileKeys);
    // The path of fileName in the first folder that holds it; empty when the
    // name is not plain or no folder holds it.
    static QString Find(const QString& fileName, const QStringList& folders);
};
