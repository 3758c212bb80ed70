// Sets the Avx2 suffix before including the shared geometry source.
#define ZYN_GEOMETRY_SUFFIX Avx2
#include "prediction/core/ZynLevelMapGeometry.inc"
