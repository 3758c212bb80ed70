// Life cycle of the numeric prediction core and its table of open files.
//
// Core state: the initialised flag, the random generator (ZynCoreRandom.h) and 20
// file slots. It is constant-initialised or held in function-local statics, so it
// may be used during static initialisation. The file table and the generator are
// unguarded: they are used by one prediction at a time, on its worker thread and
// outside parallel regions.
#pragma once

#include "prediction/core/ZynNumericArray.h"

#include <cstdint>
#include <cstdio>

namespace ZynCore {

constexpr int kCoreFileSlots = 20;
// File ids 0, 1 and 2 name the standard streams; slot s has id s + kFirstSlotFileId.
constexpr int kFirstSlotFileId = 3;

// Empties the 20 file slots (without closing anything), seeds the random
// generator and sets the initialised flag.
void AcousticCoreInitialize();
// Clears the initialised flag only: open files and the generator stay as they are.
void AcousticCoreTerminate();
bool IsAcousticCoreInitialized();
// What every public entry of the core does first: initialises when the flag is clear.
void EnsureAcousticCoreInitialized();

// Opens the file named by a character row (1 by L) for binary reading in the
// first free slot. The name ends at its first zero byte and may be of any
// length. Returns the file id 3..22, or -1 when no slot is free or the file
// cannot be opened (no slot is then taken).
int8_t OpenCoreFile(const ZynNumericArray& fileName);

// Closes the file with the given id. Returns 0 on success; -1 for an id that is
// not a whole number, is negative, names a standard stream (never closed) or a
// free slot, and when closing reports an error. The slot is freed in that last
// case too, because the stream is gone whatever the close reported.
int CloseCoreFile(double fileId);

// The stream to read for a file id: stdin, stdout, stderr for 0, 1, 2, the slot's
// stream for 3..22; null for any other value, a free slot or a fractional id.
std::FILE* GetCoreFileStream(double fileId);

} // namespace ZynCore
