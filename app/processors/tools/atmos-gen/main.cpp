// zyn-atmos-gen OUTPUT: writes the air-absorption filter table to OUTPUT
// (through a temporary file and a rename).
#include "processors/tools/atmos-gen/ZynAtmosphericTableGenerator.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zyn-atmos-gen OUTPUT\n");
        return 2;
    }
    const std::vector<uint8_t> table = ZynAtmosphericTableGen::GenerateTable();
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(table.data()), qint64(table.size()))
            != qint64(table.size())
        || !file.commit()) {
        std::fprintf(stderr, "zyn-atmos-gen: cannot write %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
