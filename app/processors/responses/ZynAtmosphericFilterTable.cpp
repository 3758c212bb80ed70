/*
 * Keeps one byte table behind a shared pointer and turns air conditions into two peaking sections.
 * A lookup snaps distance, humidity and temperature to grid entries, triggers the load if it has
 * not happened yet, computes the record's offset and decodes its six bytes through the code
 * vectors. The load runs once under a flag and the pointer is stored and read atomically, so
 * lookups from several threads take no lock of their own.
 */
#include "processors/responses/ZynAtmosphericFilterTable.h"

#include "common/ZynAirAttenuationTables.h"
#include "common/ZynLogWriter.h"
#include "processors/responses/ZynAtmosphericTableLayout.h"

#include <QFile>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

static void InitAtmosphericFilterResource()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stays at global scope.
    Q_INIT_RESOURCE(atmos_filter);
}

namespace {

namespace Layout = ZynAtmosphericTableLayout;

// The one table of the program: set once under the flag, read without locks.
struct TableHolder
{
    std::once_flag loaded;
    std::shared_ptr<const QByteArray> bytes;
};

TableHolder& Holder()
{
    static TableHolder holder;
    return holder;
}

std::shared_ptr<const QByteArray> MakeTable(const QByteArray& source, const QString& origin)
{
    // A wrong size, which includes the empty content of a file that did not open, is answered with
    // zeros of the full length, so the offsets computed by a lookup stay inside the table.
    if (source.size() == Layout::kTableBytes)
        return std::make_shared<const QByteArray>(source);
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
        QStringLiteral("Atmospheric filter table %1 has %2 bytes instead of %3: no correction applied")
            .arg(origin)
            .arg(source.size())
            .arg(Layout::kTableBytes));
    return std::make_shared<const QByteArray>(int(Layout::kTableBytes), '\0');
}

void Install(std::shared_ptr<const QByteArray> table)
{
    std::atomic_store(&Holder().bytes, std::move(table));
}

std::shared_ptr<const QByteArray> Table()
{
    LoadAtmosphericFilterTable();
    return std::atomic_load(&Holder().bytes);
}

} // namespace

void LoadAtmosphericFilterTable()
{
    // The flag is spent even when the resource cannot be read, so a failed load is not tried
    // again.
    std::call_once(Holder().loaded, [] {
        InitAtmosphericFilterResource();
        const QString path = QStringLiteral(":/FilterData/atmos.bin");
        QFile file(path);
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        Install(MakeTable(content, path));
    });
}

void SetAtmosphericFilterTableForTesting(const QByteArray& bytes)
{
    // Spends the flag with an empty call; otherwise the first lookup would load the resource over
    // the test table.
    std::call_once(Holder().loaded, [] {});
    Install(MakeTable(bytes, QStringLiteral("(test)")));
}

int NearestAtmosphericGridIndex(const float* grid, int count, float x)
{
    for (int i = 0; i + 1 < count; ++i) {
        if (grid[i] <= x && x <= grid[i + 1]) {
            // The grid must ascend. Between entries 10 and 20, the value 15 gives the lower index
            // and 16 the upper one.
            const float midpoint = (grid[i] + grid[i + 1]) / 2.0f;
            return x <= midpoint ? i : i + 1;
        }
    }
    return 0;
}

ZynAtmosphericFilters LookupAtmosphericFilters(
    int pressureIndex, float humidityFraction, float temperature, float distance, float gainFactor)
{
    float humidityGrid[Layout::kHumidityCount];
    for (int i = 0; i < Layout::kHumidityCount; ++i)
        humidityGrid[i] = airAtten_humidityArray[i] / 100.0f;
    const int d = NearestAtmosphericGridIndex(airAtten_distanceArray, Layout::kDistanceCount, distance);
    const int h = NearestAtmosphericGridIndex(humidityGrid, Layout::kHumidityCount, humidityFraction);
    const int t
        = NearestAtmosphericGridIndex(airAtten_temperatureArray, Layout::kTemperatureCount, temperature);

    ZynAtmosphericFilters filters;
    // The local pointer keeps these bytes alive until decoding ends, even if another table is
    // installed meanwhile.
    const std::shared_ptr<const QByteArray> table = Table();
    // Class 1 with d, h and t at 0 starts at byte 39 * 36 * 46 * 6 = 387504.
    const long long offset = Layout::RecordOffset(pressureIndex, d, h, t);
    if (pressureIndex < 0 || pressureIndex >= Layout::kPressureCount || offset < 0
        || offset + Layout::kRecordBytes > table->size()) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Atmospheric correction: no filter record for altitude class %1; none applied")
                .arg(pressureIndex));
        return filters;
    }
    // Unsigned, because codes above 127 would become negative indices where char is signed.
    const auto* record = reinterpret_cast<const unsigned char*>(table->constData() + offset);
    for (int k = 0; k < 2; ++k) {
        filters.frequencies.append(airAtten_FcVector[record[3 * k]]);
        filters.bandwidths.append(airAtten_Octave3dBVector[record[3 * k + 1]]);
        filters.gains.append(airAtten_GaindBVector[record[3 * k + 2]] * gainFactor);
    }
    return filters;
}

float AtmosphericGainFactor(const QString& text)
{
    // The cut drops the percent sign: "75%" is read as 75 and gives 0.75.
    const QString digits = text == QLatin1String("100%") ? text.left(3) : text.left(2);
    bool ok = false;
    const int percent = digits.toInt(&ok, 10);
    return ok ? float(percent) / 100.0f : 0.0f;
}
