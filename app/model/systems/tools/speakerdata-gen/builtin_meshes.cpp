// Build step: writes the enciphered built-in meshes into the folder given,
// with the passphrase this build was configured with.
#include "model/systems/ZynSpeakerDataPassphrase.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().size() != 2) {
        err << "usage: zyn-builtin-meshes DIR\n";
        return 2;
    }
    QString error;
    if (!ZynSpeakerDataGen::WriteBuiltInMeshes(
            app.arguments().at(1), ZynSpeakerDataPassphrase::BuildValue(), &error)) {
        err << error << "\n";
        return 1;
    }
    return 0;
}
