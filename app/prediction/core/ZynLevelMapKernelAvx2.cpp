#define ZYN_BAND_KERNEL_NAME BandKernelAvx2
#include "prediction/core/ZynLevelMapKernel.inc"
