// Seeds of the targets that read a processor's lines: the lines the program
// sends for a whole configuration (the device publishes on the same paths)
// and the pong.
#pragma once

#include "FuzzSeeds.h"

#include "model/project/ZynProject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/network/ZynProtocolLines.h"

#include <memory>

namespace ZynFuzz {

inline void WriteProtocolSeeds(ZynProject& project)
{
    for (const char* type : { "ALDREN 408", "ALDREN 816" }) {
        std::unique_ptr<ZynDeviceConfigurationSettings> processor
            = project.CreateSignalProcessor(QString::fromLatin1(type), QStringLiteral("P"));
        if (!processor)
            continue;
        // The set lines become the device's published lines.
        QString lines = ZynProtocolLines::CompletePush(processor.get()).join(QString());
        lines.replace(QStringLiteral("set "), QString());
        WriteSeed(QStringLiteral("push-%1.txt").arg(QString::fromLatin1(type).right(3)), lines.toUtf8());
    }
    WriteSeed("ping.txt", ZynProtocolLines::Ping().toUtf8());
}

} // namespace ZynFuzz
