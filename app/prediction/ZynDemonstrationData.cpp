// Directivity files of the synthetic demonstration set, written when a
// prediction first needs them: the set ships without them (each is about
// 133 MB), so disk use grows only with the products that are predicted. A
// file that an earlier version of the generator wrote is written again.
#include "model/results/ZynSplPredictionTypes.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynSourceDataFile.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"

#include <QSet>

bool ZynPredictionDataManager::PrepareDemonstrationData(
    const QVector<ZynSplSourceRecord>& sources, ZynPredictionProgressCallback progress, QString* error)
{
    const QString appData = ZynUISettings::GetInstance()->getAppDataLocalDir();
    const QString developmentFolder = developmentSpeakerDataDir.absolutePath();
    QSet<QString> seen;
    for (const ZynSplSourceRecord& source : sources) {
        if (IsCancelRequested())
            return false;
        const QString& name = source.polarFileName;
        if (source.responseIndex == -1 || seen.contains(name))
            continue;
        seen.insert(name);
        // Development data takes precedence and is the user's own.
        if (!ZynSourceDataFile::Find(name, { developmentFolder }).isEmpty())
            continue;
        const QString folder = ZynSpeakerDataGen::DemonstrationFolder(appData, name);
        if (folder.isEmpty())
            continue; // not demonstration data: the driver reports a missing file
        const QString key = name.chopped(int(qstrlen(".pol3d")));
        // Present and current, or not written by the generator: left as it is.
        if (!ZynSpeakerDataGen::DirectivityNeedsWriting(folder, key))
            continue;
        if (progress) {
            int percentage = 0;
            QString text = QStringLiteral("Preparing demonstration data for %1...")
                               .arg(ZynSpeakerDataGen::CatalogName(key));
            progress(&percentage, &text);
        }
        QString reason;
        if (!ZynSpeakerDataGen::WriteDemonstrationDirectivity(folder, key, &reason)) {
            ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR, reason);
            if (error)
                error->append(QStringLiteral("The demonstration data for %1 could not be written: %2")
                                  .arg(name, reason));
            return false;
        }
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL,
            QStringLiteral("Demonstration directivity data written: ") + folder + '/' + name);
    }
    return !IsCancelRequested();
}
