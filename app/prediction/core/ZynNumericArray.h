// N-dimensional array record through which the numeric prediction core passes
// every variable-sized quantity, and the operations that create, size and free it.
//
// Storage is column-major (the first index varies fastest). The record carries no
// element kind: the routine that creates or fills an array fixes it as one of
// double, ZynComplexValue, one byte (flags and characters) or int32_t.
//
// Ownership: whoever creates an array destroys it. Core entries resize and fill the
// output arrays they are given but never free them.
//
// Memory: element counts are computed in 64 bits. A count above INT32_MAX, or an
// allocation the system refuses, throws std::bad_alloc; no short block is ever
// returned. Code running inside an OpenMP parallel region must not let that
// exception leave the region (that terminates the program): it catches it inside
// the region through ZynParallelFailureFlag (ZynParallelFailure.h) and the entry
// reports the failure to its caller once the region has ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ZynCore {

// A complex element: real part first, imaginary part second.
struct ZynComplexValue
{
    double re;
    double im;
};

struct ZynNumericArray
{
    void* data = nullptr; // element block; absent while nothing was allocated
    int32_t* extents = nullptr; // `rank` extents, owned by the record
    int32_t capacity = 0; // elements the block at `data` holds
    int32_t rank = 0;
    bool ownsData = true; // false when `data` points into storage owned elsewhere
};

// Largest capacity the doubling rule produces.
constexpr int32_t kMaxArrayCapacity = 2147483647;

// Doubling rule shared by every element kind: the capacity an array of
// `capacity` elements grows to so that it holds `count` elements. Returns
// `capacity` unchanged when it already holds `count`. Otherwise starts at
// max(capacity, 16) and doubles until `count` fits; a capacity above 2^30 - 1
// becomes kMaxArrayCapacity. Throws std::bad_alloc for a count above INT32_MAX.
int32_t GrowCapacity(int32_t capacity, int64_t count);

// Product of the extents of `array` (1 for rank 0). Throws std::bad_alloc when
// the product exceeds INT32_MAX in magnitude.
int64_t ElementCount(const ZynNumericArray& array);

// Length of a vector as the kit reads it: the first extent (0 for rank 0).
inline int32_t VectorLength(const ZynNumericArray& array)
{
    return array.rank > 0 ? array.extents[0] : 0;
}

template <typename T> inline T* ArrayData(const ZynNumericArray& array)
{
    return static_cast<T*>(array.data);
}

// Stores in `handle` a new record of rank `rank` (negative counts as 0): every
// extent 0, no block, capacity 0, ownsData true. The previous handle is not freed.
void InitArray(ZynNumericArray*& handle, int32_t rank);
// InitArray with rank 1.
void InitVector(ZynNumericArray*& handle);

// New record with the given extents and a zero-filled block of exactly the
// element count (capacity = count, no rounding up).
ZynNumericArray* CreateDoubleArray(int32_t rank, const int32_t* extents);
ZynNumericArray* CreateComplexArray(int32_t rank, const int32_t* extents);
ZynNumericArray* CreateBoolArray(int32_t rank, const int32_t* extents);

// A character row 1 by L holding the bytes of `text` (no closing zero byte), the
// form in which file names reach the core.
ZynNumericArray* CreateCharRow(std::string_view text);

// Row `row` (0-based) of a character matrix rows x width, all `width` bytes
// (zero padding included); empty for a matrix of rank below 2.
std::string CharMatrixRow(const ZynNumericArray& matrix, int32_t row);

// Frees the block when owned, the extents and the record, and clears the
// handle. A null handle is ignored.
void DestroyArray(ZynNumericArray*& handle);

// Capacity operations: make the block hold the element count of the current
// extents by the doubling rule. `oldCount` is the element count before the
// extents were changed (negative counts as 0); that many elements are kept when
// the block is replaced, the rest of the new block is zero. A count that already
// fits changes nothing (the block is never shrunk or cleared). After a
// std::bad_alloc the elements are unspecified but the array can still be destroyed.
void EnsureCapacityDouble(ZynNumericArray& array, int64_t oldCount);
void EnsureCapacityComplex(ZynNumericArray& array, int64_t oldCount);
void EnsureCapacityInt(ZynNumericArray& array, int64_t oldCount);
void EnsureCapacityBool(ZynNumericArray& array, int64_t oldCount);

// When the capacity is below 512, gives a double array a zero-filled block of
// exactly 512 elements holding its current elements; ownsData becomes true.
// This is not the doubling rule.
void ReserveGridCapacity(ZynNumericArray& array);

// Replaces the extents of `array` by `extents` (its rank becomes `rank`) and
// applies the capacity rule for elements of `elementSize` bytes, keeping the
// elements of the previous count.
void ResizeArray(ZynNumericArray& array, int32_t rank, const int32_t* extents, std::size_t elementSize);
// ResizeArray to the rank-1 extents [n].
void ResizeVector(ZynNumericArray& array, int32_t n, std::size_t elementSize);

struct ZynArrayDeleter
{
    void operator()(ZynNumericArray* array) const { DestroyArray(array); }
};
// Owning handle for arrays created by the driver or by a core routine's temporaries.
using ZynArrayPtr = std::unique_ptr<ZynNumericArray, ZynArrayDeleter>;

} // namespace ZynCore
