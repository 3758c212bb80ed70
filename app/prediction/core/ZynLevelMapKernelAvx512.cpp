#define ZYN_BAND_KERNEL_NAME BandKernelAvx512
#include "prediction/core/ZynLevelMapKernel.inc"
