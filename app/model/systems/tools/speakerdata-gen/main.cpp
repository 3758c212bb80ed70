// zyn-speakerdata-gen --out DIR [--plain] [--pol3d none|omni|directional] [--pol3d-keys K,...|all]
// The passphrase comes from the speaker-data passphrase setting, never from
// the command line.
#include "model/systems/ZynSpeakerDataPassphrase.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Returns 0 when the data set is written, 1 when Generate fails and 2 for a command line it
// rejects. Every option is checked before Generate runs, so a mistyped mode or key leaves the
// folder untouched.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // A default-constructed QSettings finds its store through these two names, so they are set
    // before the passphrase is read further down. Changing either would point such a lookup at
    // another store.
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvek"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvek 3D"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a synthetic loudspeaker data set."));
    parser.addHelpOption();
    const QCommandLineOption out(
        QStringLiteral("out"), QStringLiteral("Application-data folder to fill."), QStringLiteral("DIR"));
    const QCommandLineOption plain(
        QStringLiteral("plain"), QStringLiteral("Write plain files to \"Development Speaker Data\"."));
    const QCommandLineOption pol3d(QStringLiteral("pol3d"),
        QStringLiteral("Directivity: none, omni or directional."), QStringLiteral("MODE"),
        QStringLiteral("none"));
    const QCommandLineOption pol3dKeys(QStringLiteral("pol3d-keys"),
        QStringLiteral("Keys to write directivity for, comma-separated, or all."), QStringLiteral("KEYS"));
    parser.addOptions({ out, plain, pol3d, pol3dKeys });
    // Ends the process itself for --help or an option it does not know, so the code below sees
    // only options that parsed.
    parser.process(app);

    QTextStream err(stderr);
    if (!parser.isSet(out)) {
        err << "--out DIR is required\n";
        return 2;
    }
    ZynSpeakerDataGen::Options options;
    options.outDir = parser.value(out);
    options.plain = parser.isSet(plain);
    const QString mode = parser.value(pol3d);
    if (mode == QLatin1String("omni"))
        options.pol3d = ZynSpeakerDataGen::Pol3dMode::Omni;
    else if (mode == QLatin1String("directional"))
        options.pol3d = ZynSpeakerDataGen::Pol3dMode::Directional;
    else if (mode != QLatin1String("none")) {
        err << "--pol3d takes none, omni or directional\n";
        return 2;
    }
    if (parser.isSet(pol3dKeys)) {
        const QString keys = parser.value(pol3dKeys);
        // Empty parts are dropped but blanks are kept: "A,,B" gives A and B, while "A, B" gives A
        // and " B", which the check below rejects. A list that ends up empty, such as ",", makes
        // the generator use its default keys.
        options.pol3dKeys = keys == QLatin1String("all") ? ZynSpeakerDataGen::LoudspeakerKeys()
                                                         : keys.split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QStringList known = ZynSpeakerDataGen::GeneratedKeys();
        for (const QString& key : options.pol3dKeys) {
            if (!known.contains(key)) {
                err << "Unknown key: " << key << "\n";
                return 2;
            }
        }
    }
    options.passphrase = ZynSpeakerDataPassphrase::Current();

    QString error;
    if (!ZynSpeakerDataGen::Generate(options, &error)) {
        err << error << "\n";
        return 1;
    }
    return 0;
}
