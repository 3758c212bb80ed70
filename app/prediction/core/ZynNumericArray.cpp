/*
 * Manages numeric arrays whose extents, data block and capacity are separate allocations or counts
 * in one record. Creation and resizing derive the element count from the extents, refuse counts
 * above the int32_t range with std::bad_alloc, and take zero-filled blocks from calloc. Blocks
 * grow but do not shrink, and a block the array does not own is replaced without being freed. Data
 * blocks are released with free and extents with delete[], so the two must not be mixed.
 */
#include "prediction/core/ZynNumericArray.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace ZynCore {

namespace {

constexpr int64_t kInt32Max = 2147483647;

int64_t ProductOfExtents(int32_t rank, const int32_t* extents)
{
    // Zeros are looked for first, so that extents 70000, 70000, 0 give 0 instead of an overflow
    // error.
    for (int32_t d = 0; d < rank; ++d) {
        if (extents[d] == 0)
            return 0;
    }
    int64_t count = 1;
    for (int32_t d = 0; d < rank; ++d) {
        count *= extents[d];
        // Checked after each factor: a count within this limit times an int32_t still fits
        // int64_t. An empty list of extents gives 1.
        if (count > kInt32Max || count < -kInt32Max)
            throw std::bad_alloc();
    }
    return count;
}

// Zero-filled block of `count` elements; never returns null for count > 0.
void* AllocateZeroed(int64_t count, std::size_t elementSize)
{
    if (count <= 0)
        return nullptr;
    void* block = std::calloc(static_cast<std::size_t>(count), elementSize);
    if (!block)
        throw std::bad_alloc();
    return block;
}

std::unique_ptr<ZynNumericArray> NewRecord(int32_t rank)
{
    rank = std::max<int32_t>(rank, 0);
    auto record = std::make_unique<ZynNumericArray>();
    // One spare element keeps the allocation non-empty for rank 0.
    record->extents = new int32_t[static_cast<std::size_t>(rank) + 1]();
    record->rank = rank;
    return record;
}

ZynNumericArray* CreateArray(int32_t rank, const int32_t* extents, std::size_t elementSize)
{
    auto record = NewRecord(rank);
    // Frees the extents if the count is refused or the block cannot be allocated. It is declared
    // after the record and so runs while the record still exists.
    struct ExtentsGuard
    {
        ZynNumericArray* r;
        ~ExtentsGuard()
        {
            if (r)
                delete[] r->extents;
        }
    } guard { record.get() };
    std::copy(extents, extents + record->rank, record->extents);
    const int64_t count = std::max<int64_t>(ProductOfExtents(record->rank, record->extents), 0);
    record->data = AllocateZeroed(count, elementSize);
    record->capacity = static_cast<int32_t>(count);
    guard.r = nullptr;
    return record.release();
}

// Expects the new extents to be set already, so oldCount must be the count from before the change.
// Added elements are zero only when a new block is taken; within the existing capacity, old
// contents reappear.
void EnsureCapacity(ZynNumericArray& array, int64_t oldCount, std::size_t elementSize)
{
    const int64_t count = ElementCount(array);
    if (count <= array.capacity)
        return;
    const int32_t newCapacity = GrowCapacity(array.capacity, count);
    void* block = AllocateZeroed(newCapacity, elementSize);
    if (array.data) {
        const int64_t keep = std::min<int64_t>(std::max<int64_t>(oldCount, 0), array.capacity);
        if (keep > 0)
            std::memcpy(block, array.data, static_cast<std::size_t>(keep) * elementSize);
        if (array.ownsData)
            std::free(array.data);
    }
    array.data = block;
    array.capacity = newCapacity;
    array.ownsData = true;
}

} // namespace

int32_t GrowCapacity(int32_t capacity, int64_t count)
{
    if (count > kInt32Max)
        throw std::bad_alloc();
    if (count <= capacity)
        return capacity;
    // Starts at 16 or the present capacity and doubles: capacity 0 with count 20 gives 32,
    // capacity 100 with count 250 gives 400.
    int64_t grown = std::max<int32_t>(capacity, 16);
    while (grown < count) {
        // Doubling 2^30 would no longer fit int32_t.
        if (grown > (int64_t(1) << 30) - 1)
            grown = kMaxArrayCapacity;
        else
            grown *= 2;
    }
    return static_cast<int32_t>(grown);
}

int64_t ElementCount(const ZynNumericArray& array)
{
    return ProductOfExtents(array.rank, array.extents);
}

void InitArray(ZynNumericArray*& handle, int32_t rank)
{
    handle = NewRecord(rank).release();
}

void InitVector(ZynNumericArray*& handle)
{
    InitArray(handle, 1);
}

ZynNumericArray* CreateDoubleArray(int32_t rank, const int32_t* extents)
{
    return CreateArray(rank, extents, sizeof(double));
}

ZynNumericArray* CreateComplexArray(int32_t rank, const int32_t* extents)
{
    return CreateArray(rank, extents, sizeof(ZynComplexValue));
}

ZynNumericArray* CreateBoolArray(int32_t rank, const int32_t* extents)
{
    return CreateArray(rank, extents, 1);
}

ZynNumericArray* CreateCharRow(std::string_view text)
{
    if (text.size() > static_cast<std::size_t>(kInt32Max))
        throw std::bad_alloc();
    const int32_t extents[2] = { 1, static_cast<int32_t>(text.size()) };
    // Characters share the one-byte layout of bool arrays. No terminating zero is added, and empty
    // text leaves no block to copy into.
    ZynNumericArray* row = CreateBoolArray(2, extents);
    if (!text.empty())
        std::memcpy(row->data, text.data(), text.size());
    return row;
}

std::string CharMatrixRow(const ZynNumericArray& matrix, int32_t row)
{
    if (matrix.rank < 2)
        return std::string();
    const int32_t rows = matrix.extents[0];
    const int32_t width = matrix.extents[1];
    const char* chars = ArrayData<const char>(matrix);
    std::string text(static_cast<std::size_t>(width), '\0');
    // Elements are stored column by column, so neighbours in a row are `rows` apart: "ab" over
    // "cd" is held as "acbd", and row 1 reads indices 1 and 3. The row is zero-based and must be
    // below extents[0].
    for (int32_t w = 0; w < width; ++w)
        text[static_cast<std::size_t>(w)] = chars[row + static_cast<int64_t>(rows) * w];
    return text;
}

void DestroyArray(ZynNumericArray*& handle)
{
    if (!handle)
        return;
    if (handle->ownsData)
        std::free(handle->data);
    delete[] handle->extents;
    delete handle;
    // Makes a second call with the same handle do nothing.
    handle = nullptr;
}

void EnsureCapacityDouble(ZynNumericArray& array, int64_t oldCount)
{
    EnsureCapacity(array, oldCount, sizeof(double));
}

void EnsureCapacityComplex(ZynNumericArray& array, int64_t oldCount)
{
    EnsureCapacity(array, oldCount, sizeof(ZynComplexValue));
}

void EnsureCapacityInt(ZynNumericArray& array, int64_t oldCount)
{
    EnsureCapacity(array, oldCount, sizeof(int32_t));
}

void EnsureCapacityBool(ZynNumericArray& array, int64_t oldCount)
{
    EnsureCapacity(array, oldCount, 1);
}

// Raises the capacity to 512 doubles without touching the extents; an array that already has as
// much keeps its block.
void ReserveGridCapacity(ZynNumericArray& array)
{
    constexpr int32_t kGridCapacity = 512;
    if (array.capacity >= kGridCapacity)
        return;
    void* block = AllocateZeroed(kGridCapacity, sizeof(double));
    if (array.data) {
        const int64_t keep = std::min<int64_t>(std::max<int64_t>(ElementCount(array), 0), array.capacity);
        if (keep > 0)
            std::memcpy(block, array.data, static_cast<std::size_t>(keep) * sizeof(double));
        if (array.ownsData)
            std::free(array.data);
    }
    array.data = block;
    array.capacity = kGridCapacity;
    array.ownsData = true;
}

void ResizeArray(ZynNumericArray& array, int32_t rank, const int32_t* extents, std::size_t elementSize)
{
    // Must be taken before the extents change, as it tells EnsureCapacity how many elements to
    // keep.
    const int64_t oldCount = ElementCount(array);
    rank = std::max<int32_t>(rank, 0);
    ProductOfExtents(rank, extents); // refuse an oversized count before changing anything
    if (rank != array.rank) {
        // Allocated before the old extents are deleted, so a failure leaves the array unchanged.
        // When the rank changes, `extents` must not point into the array's own extents, which are
        // gone before the copy below.
        int32_t* replaced = new int32_t[static_cast<std::size_t>(rank) + 1]();
        delete[] array.extents;
        array.extents = replaced;
        array.rank = rank;
    }
    std::copy(extents, extents + rank, array.extents);
    EnsureCapacity(array, oldCount, elementSize);
}

void ResizeVector(ZynNumericArray& array, int32_t n, std::size_t elementSize)
{
    ResizeArray(array, 1, &n, elementSize);
}

} // namespace ZynCore
