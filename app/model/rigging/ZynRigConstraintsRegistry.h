// Process-wide table from product name to its rigging rules. Built once on the
// GUI thread; its instances live until the program ends.
#pragma once

#include "model/rigging/ZynRigConstraints.h"

#include <QString>

class ZynRigConstraintsRegistry
{
public:
    // Builds the table from the rigging data file; later calls do nothing. A file
    // that does not read leaves the table empty (logged as an error).
    static void Initialize();

    // Exact, case-sensitive lookup; null when absent or before Initialize.
    static ZynRigConstraints* GetRigConstraints(const QString& productName);

    // Tests only: empties the table and makes the next Initialize read text in
    // place of the built-in data file. Earlier instances stay alive.
    static void ResetForTesting(const QString& text);

    // Reads the built-in rigging data file; false when it cannot be read.
    static bool ReadDataFile(QString& text);
};
