/*
 * Defines the process-wide flags and names that the insert dialog and its pages share, and the
 * functions that reset them.
 */
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"

bool flownLSApplied = false;
bool groundStackedLSApplied = false;
bool gradientLSApplied = false;
bool pointSourceLSApplied = false;
bool nPointSourceLSApplied = false;
bool individualLSApplied = false;
bool uncoupledArrayApplied = false;
bool veskLSApplied = false;

QString lastIndividualLSName;
QString lastUncoupledArrayName;

// A flag added above needs its line here too, or it stays set into the next use.
void ClearLSAppliedFlags()
{
    flownLSApplied = false;
    groundStackedLSApplied = false;
    gradientLSApplied = false;
    pointSourceLSApplied = false;
    nPointSourceLSApplied = false;
    individualLSApplied = false;
    uncoupledArrayApplied = false;
    veskLSApplied = false;
}

void ResetLSInsertStateForTesting()
{
    ClearLSAppliedFlags();
    lastIndividualLSName.clear();
    lastUncoupledArrayName.clear();
}
