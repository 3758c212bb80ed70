#define ZYN_CHUNK_KERNEL_NAME ChunkKernelAvx2
#include "prediction/core/ZynLevelMapKernel.inc"
