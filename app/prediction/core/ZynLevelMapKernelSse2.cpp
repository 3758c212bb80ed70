#define ZYN_CHUNK_KERNEL_NAME ChunkKernelSse2
#include "prediction/core/ZynLevelMapKernel.inc"
