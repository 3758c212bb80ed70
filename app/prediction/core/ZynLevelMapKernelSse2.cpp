#define ZYN_BAND_KERNEL_NAME BandKernelSse2
#include "prediction/core/ZynLevelMapKernel.inc"
