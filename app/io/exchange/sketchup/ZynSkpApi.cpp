/*
 * Places nested geometry by matrix arithmetic, stands in as the backend where no SketchUp library
 * exists, and holds the process-wide choice of backend. Get returns the override from one atomic
 * slot, or else a production object made on first use. That object fails every open, and its count
 * and list queries go through noItems, so callers find nothing to walk.
 */
#include "io/exchange/sketchup/ZynSkpApi.h"

#include <atomic>

// Applies `own` first and `parent` second, so the order matters. With a parent that moves x by 10
// and an own scale of 2, x = 1 becomes 12; swapped, it would be 22.
ZynSkpTransform ZynSkpTransformMultiply(const ZynSkpTransform& parent, const ZynSkpTransform& own)
{
    ZynSkpTransform result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += parent.values[k * 4 + row] * own.values[column * 4 + k];
            result.values[column * 4 + row] = sum;
        }
    }
    return result;
}

void ZynSkpPointTransform(const ZynSkpTransform& transform, ZynSkpPoint& point)
{
    const double* m = transform.values;
    const double in[3] = { point.x, point.y, point.z };
    double out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row];
    // Divides by the fourth coordinate, so values[15] = 0.5 above a zero bottom row doubles the
    // point. A zero is replaced by 1 to avoid dividing by it.
    const double w = out[3] != 0.0 ? out[3] : 1.0;
    point.x = out[0] / w;
    point.y = out[1] / w;
    point.z = out[2] / w;
}

// --- the production backend ------------------------------------------------------------

int ZynSkpUnavailableApi::ModelCreateFromFileWithStatus(ZynSkpModelRef* model, const char*, int* status)
{
    if (model)
        *model = {};
    // Status 0 keeps the reader from reporting a newer SketchUp version.
    if (status)
        *status = 0;
    return Unavailable;
}

int ZynSkpUnavailableApi::ModelRelease(ZynSkpModelRef* model)
{
    if (model)
        *model = {};
    return Unavailable;
}

namespace {

// Zeroes the count and still reports failure, so a caller that ignores the result also sees an
// empty list.
int noItems(std::size_t* count)
{
    if (count)
        *count = 0;
    return 1;
}

} // namespace

int ZynSkpUnavailableApi::ModelGetNumLayers(ZynSkpModelRef, std::size_t* count)
{
    return noItems(count);
}
int ZynSkpUnavailableApi::ModelGetLayers(ZynSkpModelRef, std::size_t, ZynSkpLayerRef[], std::size_t* count)
{
    return noItems(count);
}
int ZynSkpUnavailableApi::EntitiesGetNumInstances(ZynSkpEntitiesRef, std::size_t* count)
{
    return noItems(count);
}
int ZynSkpUnavailableApi::EntitiesGetInstances(
    ZynSkpEntitiesRef, std::size_t, ZynSkpInstanceRef[], std::size_t* count)
{
    return noItems(count);
}
int ZynSkpUnavailableApi::EntitiesGetNumGroups(ZynSkpEntitiesRef, std::size_t* count)
{
    return noItems(count);
}
int ZynSkpUnavailableApi::EntitiesGetGroups(
    ZynSkpEntitiesRef, std::size_t, ZynSkpGroupRef[], std::size_t* count)
{
    return noItems(count);
}
int ZynSkpUnavailableApi::EntitiesGetNumFaces(ZynSkpEntitiesRef, std::size_t* count)
{
    return noItems(count);
}
int ZynSkpUnavailableApi::EntitiesGetFaces(
    ZynSkpEntitiesRef, std::size_t, ZynSkpFaceRef[], std::size_t* count)
{
    return noItems(count);
}
int ZynSkpUnavailableApi::FaceGetNumEdges(ZynSkpFaceRef, std::size_t* count)
{
    return noItems(count);
}
int ZynSkpUnavailableApi::FaceGetEdges(ZynSkpFaceRef, std::size_t, ZynSkpEdgeRef[], std::size_t* count)
{
    return noItems(count);
}
int ZynSkpUnavailableApi::EntitiesGetNumEdges(ZynSkpEntitiesRef, bool, std::size_t* count)
{
    return noItems(count);
}
int ZynSkpUnavailableApi::EntitiesGetEdges(
    ZynSkpEntitiesRef, bool, std::size_t, ZynSkpEdgeRef[], std::size_t* count)
{
    return noItems(count);
}

// --- the provider ----------------------------------------------------------------------

namespace {

std::atomic<ZynSkpApi*>& overrideSlot()
{
    static std::atomic<ZynSkpApi*> slot { nullptr };
    return slot;
}

} // namespace

ZynSkpApi& ZynSkpApiProvider::Get()
{
    // Loads the slot once, so the pointer tested is the one returned.
    if (ZynSkpApi* api = overrideSlot().load())
        return *api;
    static ZynSkpUnavailableApi production;
    return production;
}

ZynSkpApi* ZynSkpApiProvider::SetOverride(ZynSkpApi* api)
{
    // The slot does not own `api`: the caller keeps it alive while it is set.
    return overrideSlot().exchange(api);
}
