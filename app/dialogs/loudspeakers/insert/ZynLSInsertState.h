// State shared by the insert dialog and its pages for one use of the dialog:
// per system kind, whether the page's Apply has already inserted a system
// (later Apply, Insert and Revert then work on that system), and the names
// of the individual page's last insertions. GUI thread only.
#pragma once

#include <QString>

extern bool flownLSApplied;
extern bool groundStackedLSApplied;
extern bool gradientLSApplied;
extern bool pointSourceLSApplied;
extern bool nPointSourceLSApplied;
extern bool individualLSApplied;
extern bool uncoupledArrayApplied;
extern bool veskLSApplied;

extern QString lastIndividualLSName;
extern QString lastUncoupledArrayName;

// Clears the eight applied flags; the names stay.
void ClearLSAppliedFlags();
// Clears the flags and empties both names.
void ResetLSInsertStateForTesting();
