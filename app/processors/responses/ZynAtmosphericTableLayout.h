// Layout of the air-absorption filter table ("atmos.bin"): one 6-byte record
// per pressure, distance, humidity and temperature index, pressure slowest,
// temperature fastest, no header. Each record holds two peaking sections as
// (centre-frequency code, bandwidth code, gain code) into airAtten_FcVector,
// airAtten_Octave3dBVector and airAtten_GaindBVector.
#pragma once

namespace ZynAtmosphericTableLayout {

constexpr int kPressureCount = 3;
constexpr int kDistanceCount = 39;
constexpr int kHumidityCount = 36;
constexpr int kTemperatureCount = 46;
constexpr int kRecordBytes = 6;
constexpr int kCodeCount = 256;
constexpr long long kTableBytes
    = 1LL * kPressureCount * kDistanceCount * kHumidityCount * kTemperatureCount * kRecordBytes;
static_assert(kTableBytes == 1162512, "atmos.bin is 1,162,512 bytes");

// Byte offset of record (p, d, h, t); may lie outside the table for indices
// outside their grids.
constexpr long long RecordOffset(int p, int d, int h, int t)
{
    return 1LL * kRecordBytes
        * (((1LL * p * kDistanceCount + d) * kHumidityCount + h) * kTemperatureCount + t);
}

} // namespace ZynAtmosphericTableLayout
