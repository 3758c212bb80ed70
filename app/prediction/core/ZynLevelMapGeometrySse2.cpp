// Sets the Sse2 suffix before including the shared geometry source.
#define ZYN_GEOMETRY_SUFFIX Sse2
#include "prediction/core/ZynLevelMapGeometry.inc"
