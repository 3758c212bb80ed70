// Small rigging data file in the notation of the shipped one, shared by the rigging tests.
#pragma once

#include <QString>

// Returns a registry followed by family tables that write the same sort of fact in several ways:
// one class for two products, a safety cell that refers to another class, 1e11 beside
// 100000000000, and angle tables headed either "Entries" or "Angles". The stated counts agree with
// the ranges: 0 to -5 step -1.25 gives five values, and -0 and 2 make the "7 entries" of the
// "Z-YK" row.
inline QString RigFixtureText()
{
    // fromUtf8 is needed because the text holds non-ASCII characters: the dash of empty cells, and
    // the typographic minus in "−0 to −5 step −1.25", which differs from the ASCII hyphen of the
    // later table. The raw string ends at the first closing parenthesis followed directly by a
    // double quote, so no product name in here may end in a parenthesis.
    return QString::fromUtf8(R"(# Fixture

## Registry

| Product name | Class |
|---|---|
| "310-SUBRA" | `Zyn310SUBRARigConstraints` |
| "Wendral-L" | `ZynWendralRigConstraints` |
| "Wendral-W" | `ZynWendralRigConstraints` |
| "HARL-Sorrel forward" | `HarlSorrelForwardRigConstraints` |
| "HARL-Sorrel rearward" | `HarlSorrelRearwardRigConstraints` |
| "Z-YK" | `ZynZYKRigConstraints` |
| "KT-6XP" | `ZynKt6xpRigConstraints` |
| "CADDO" | `ZynCaddoRigConstraints` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `Zyn310SUBRARigConstraints` | "310-SUBRA" | F, G | no | — | default | 4.2 / 3.9 / 2 |
| `ZynWendralRigConstraints` | "Wendral-L", "Wendral-W" | F (instance) | no | — | — | 0 / 0 / 0 |
| `HarlSorrelForwardRigConstraints` | "HARL-Sorrel forward" | F | yes | grid option 1, grid option 2 | 1=33.5, 3=20.8684, 12=14726, 13=1e11, 14=14726, 15=100000000000, 16=10910, 17=2; pivot 1, links 1 | 0 / 0 / 0 |
| `HarlSorrelRearwardRigConstraints` | "HARL-Sorrel rearward" | F | yes | — | as `HarlSorrelForwardRigConstraints` | 0 / 0 / 0 |
| `ZynZYKRigConstraints` | "Z-YK" | F | no | rear hinge, rear link | 12=100, 13=200, 14=300, 15=400, 16=500 | 3.7 / 3.2 / 1.6 |
| `ZynKt6xpRigConstraints` | "KT-6XP" | F, P | no | link plate | 12=1, 16=5, pivot 1, links 1 | 1 / 2 / 3 |
| `ZynCaddoRigConstraints` | "CADDO" | F, G | no | — | default | 0 / 0 / 0 |

Compatible products.

| Class | Kind | Products |
|---|---|---|
| `Zyn310SUBRARigConstraints` | F | "310-SUBRA" |
| `Zyn310SUBRARigConstraints` | G | "310-SUBRA", "CADDO" |
| `ZynWendralRigConstraints` | F (instance) | "Wendral-L", "Wendral-W" |
| `ZynZYKRigConstraints` | F | none |
| `ZynCaddoRigConstraints` | F | "CADDO", "310-SUBRA" |
| `ZynCaddoRigConstraints` | G | "CADDO", "310-SUBRA" (a copy of the F list) |

| Class | Kind | Neighbour | Entries |
|---|---|---|---|
| `Zyn310SUBRARigConstraints` | F | "310-SUBRA" | 0 to 4.8 step 1.6 |
| `Zyn310SUBRARigConstraints` | G | "310-SUBRA", "CADDO" | −0 to −5 step −1.25 |

| Class | Kind | Neighbours | Angles |
|---|---|---|---|
| `ZynZYKRigConstraints` | F | "Z-YK" | 0 to -5 step -1.25, -0, 2 (7 entries) |
| `ZynKt6xpRigConstraints` | F | "KT-6XP" | no entries (the key has an empty list) |
| `ZynKt6xpRigConstraints` | P | none (empty table) | — |
| `ZynCaddoRigConstraints` | F | "CADDO" | -2.5 to 12.5 step 2.5 (7 entries) (0, 0) |
| `ZynWendralRigConstraints` | F (instance) | "Wendral-L", "Wendral-W" | 0.5, 1, 1.5 |
| `HarlSorrelForwardRigConstraints` | F | "Z-YK" | -0 to -5 step -1.25 |
)");
}
