// The instruction-set variant the level-map kernels run: the fastest the
// processor supports, unless the environment variable TARVEK_KERNEL_VARIANT
// names another one it supports ("sse2", "avx2" or "avx512"), read at first
// use. Tests and benchmarks switch variants with UseKernelVariant between
// level-map calls, never during one.
#pragma once

#include <vector>

namespace ZynCore {

enum class ZynKernelVariant { Sse2, Avx2, Avx512 };

// "SSE2", "AVX2" or "AVX-512".
const char* KernelVariantName(ZynKernelVariant variant);

// The variant of the key "sse2", "avx2" or "avx512"; false for any other text.
bool KernelVariantFromKey(const char* key, ZynKernelVariant& variant);

// The variants this processor runs, slowest first (SSE2 always).
std::vector<ZynKernelVariant> AvailableKernelVariants();

ZynKernelVariant ActiveKernelVariant();

// Makes `variant` the active one; false (and nothing changed) when the
// processor does not run it.
bool UseKernelVariant(ZynKernelVariant variant);

} // namespace ZynCore
