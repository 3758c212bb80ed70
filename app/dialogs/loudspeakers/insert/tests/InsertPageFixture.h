// Made-up rigging data for the flown and gradient insert pages, in the
// notation of the shipped rigging file: the grid "VRAK-Wendral" (an
// accessory) carrying "L", which carries "L", the pull-back frame
// "NYST-TAMSIN" and "BRASK-WXT"; "Q" is offered below "BRASK-WXT" but has no
// rigging data. A processor helper gives outputs labelled ch1, ch2, ...
#pragma once

#include "model/project/ZynProject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <QString>

inline QString InsertPageRigText()
{
    return QString::fromUtf8(R"(# Insert page fixture

## Registry

| Product name | Class |
|---|---|
| "VRAK-Wendral" | `TestGridRigConstraints` |
| "L" | `TestLRigConstraints` |
| "NYST-TAMSIN" | `TestFrameRigConstraints` |
| "BRASK-WXT" | `TestWxtRigConstraints` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `TestGridRigConstraints` | "VRAK-Wendral" | F | yes | — | — | 0 / 0 / 0 |
| `TestLRigConstraints` | "L" | F | no | — | — | 0 / 0 / 0 |
| `TestFrameRigConstraints` | "NYST-TAMSIN" | F | yes | — | — | 0 / 0 / 0 |
| `TestWxtRigConstraints` | "BRASK-WXT" | F | no | — | — | 0 / 0 / 0 |

| Class | Kind | Products |
|---|---|---|
| `TestGridRigConstraints` | F | "L" |
| `TestLRigConstraints` | F | "L", "NYST-TAMSIN", "BRASK-WXT" |
| `TestFrameRigConstraints` | F | "L" |
| `TestWxtRigConstraints` | F | "Q" |

| Class | Kind | Neighbours | Angles |
|---|---|---|---|
| `TestLRigConstraints` | F | "L", "VRAK-Wendral" | 0.5, 1, 2 |
| `TestWxtRigConstraints` | F | "BRASK-WXT" | 0, 5 |
)");
}

// A processor of `outputs` outputs (1 to 8) labelled ch1, ch2, ...
inline ZynDeviceConfigurationSettings* AddTestProcessor(ZynProject* project, const QString& name, int outputs)
{
    ZynDeviceConfigurationSettings* processor = project->AddSignalProcessor("Marrick 408", name);
    if (!processor)
        return nullptr;
    ZynOutputChannelMap* map = processor->GetOutputMap();
    const QMap<int, ZynOutputChannel*> all = map->GetChannels();
    QMap<int, ZynOutputChannel*> kept;
    int n = 0;
    for (auto it = all.cbegin(); it != all.cend() && n < outputs; ++it) {
        it.value()->GetSettings()->SetLabel(QStringLiteral("ch%1").arg(++n));
        kept.insert(it.key(), it.value());
    }
    map->SetChannels(kept);
    return processor;
}
