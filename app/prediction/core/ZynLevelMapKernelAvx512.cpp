#define ZYN_CHUNK_KERNEL_NAME ChunkKernelAvx512
#include "prediction/core/ZynLevelMapKernel.inc"
