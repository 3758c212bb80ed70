// Made-up point-source rigging data in the notation of the shipped rigging
// file, under real product names so that the total-splay limits apply:
// "WF-1P" may be followed by itself, "KTW-1P" or "KTW-D1"; "KTW-1P" only by
// itself; "KTW-D1" by nothing; "KTR-1P", "KTR-2P", "KTSmini (80 x 50)" and
// "KTW-D2" each by itself. A row's offered angles are its table's angles
// under the row above, negated at or above the reference row.
#pragma once

#include <QString>

inline QString PointSourceRigFixtureText()
{
    return QString::fromUtf8(R"rig(# Point-source fixture

## Registry

| Product name | Class |
|---|---|
| "WF-1P" | `TestWfRigConstraints` |
| "KTW-1P" | `TestKtwRigConstraints` |
| "KTW-D1" | `TestKtwD1RigConstraints` |
| "KTW-D2" | `TestKtwD2RigConstraints` |
| "KTR-1P" | `TestKtr1RigConstraints` |
| "KTR-2P" | `TestKtr2RigConstraints` |
| "KTSmini (80 x 50)" | `TestKtsRigConstraints` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `TestWfRigConstraints` | "WF-1P" | P | no | — | — | 0 / 0 / 0 |
| `TestKtwRigConstraints` | "KTW-1P" | P | no | — | — | 0 / 0 / 0 |
| `TestKtwD1RigConstraints` | "KTW-D1" | P | no | — | — | 0 / 0 / 0 |
| `TestKtwD2RigConstraints` | "KTW-D2" | P | no | — | — | 0 / 0 / 0 |
| `TestKtr1RigConstraints` | "KTR-1P" | P | no | — | — | 0 / 0 / 0 |
| `TestKtr2RigConstraints` | "KTR-2P" | P | no | — | — | 0 / 0 / 0 |
| `TestKtsRigConstraints` | "KTSmini (80 x 50)" | P | no | — | — | 0 / 0 / 0 |

| Class | Kind | Products |
|---|---|---|
| `TestWfRigConstraints` | P | "WF-1P", "KTW-1P", "KTW-D1" |
| `TestKtwRigConstraints` | P | "KTW-1P" |
| `TestKtwD1RigConstraints` | P | none |
| `TestKtwD2RigConstraints` | P | "KTW-D2" |
| `TestKtr1RigConstraints` | P | "KTR-1P" |
| `TestKtr2RigConstraints` | P | "KTR-2P" |
| `TestKtsRigConstraints` | P | "KTSmini (80 x 50)" |

| Class | Kind | Neighbours | Angles |
|---|---|---|---|
| `TestWfRigConstraints` | P | "WF-1P" | 0, 5, 10, 15, 20 |
| `TestWfRigConstraints` | P | "KTW-1P" | 4, 8 |
| `TestKtwRigConstraints` | P | "WF-1P" | 2, 6 |
| `TestKtwRigConstraints` | P | "KTW-1P" | 3, 9 |
| `TestKtwD1RigConstraints` | P | "WF-1P" | 1, 7 |
| `TestKtwD2RigConstraints` | P | "KTW-D2" | 0, 40, 80 |
| `TestKtr1RigConstraints` | P | "KTR-1P" | 0, 30, 31, 60, 90 |
| `TestKtr2RigConstraints` | P | "KTR-2P" | 0, 30, 31, 60, 90 |
| `TestKtsRigConstraints` | P | "KTSmini (80 x 50)" | 0, 40, 80 |
)rig");
}
