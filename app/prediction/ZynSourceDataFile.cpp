/*
 * Turns a speaker model name into the name of its data file and looks that file up in a list of
 * folders. FileName only builds the string; Find tests it and joins nothing but a plain name to a
 * folder.
 */
#include "prediction/ZynSourceDataFile.h"

#include "model/systems/ZynProductNames.h"

#include <QChar>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kExtension = QStringLiteral(".pol3d");

} // namespace

bool ZynSourceDataFile::IsPlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString ZynSourceDataFile::FileName(const QString& model, const QMap<QString, QString>& fileKeys)
{
    // This fixed case comes before both tables, so neither can override it.
    if (model == QLatin1String("Sorrel"))
        return QStringLiteral("sorrel") + kExtension;
    for (const auto& variants : ZynProductNames::FacingVariants()) {
        // The base name is lower-cased: "Ab" gives "ab.pol3d". Names from fileKeys and plain model
        // names keep their case.
        if (variants.second.contains(model))
            return variants.first.toLower() + kExtension;
    }
    for (auto it = fileKeys.constBegin(); it != fileKeys.constEnd(); ++it) {
        if (!it.key().isEmpty() && it.value() == model)
            return it.key() + kExtension;
    }
    return model + kExtension;
}

QString ZynSourceDataFile::Find(const QString& fileName, const QStringList& folders)
{
    if (!IsPlainName(fileName))
        return QString();
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        // A directory of that name does not count, and the search goes on with the next folder.
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}
