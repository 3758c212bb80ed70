// Sets the Avx512 suffix before including the shared geometry source.
#define ZYN_GEOMETRY_SUFFIX Avx512
#include "prediction/core/ZynLevelMapGeometry.inc"
