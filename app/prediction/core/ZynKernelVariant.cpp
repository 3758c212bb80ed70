/*
 * Keeps one process-wide choice of kernel variant in an atomic that is filled on first access from
 * the environment or the processor's features. Both the initial choice and later switches pass the
 * same processor check, so the stored variant is one the processor reports as supported. Readers
 * load it afresh on each call.
 */
#include "prediction/core/ZynKernelVariant.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace ZynCore {

namespace {

bool Supported(ZynKernelVariant variant)
{
    __builtin_cpu_init();
    switch (variant) {
    case ZynKernelVariant::Sse2:
        return true;
    case ZynKernelVariant::Avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case ZynKernelVariant::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
    }
    return false;
}

ZynKernelVariant InitialVariant()
{
    const std::vector<ZynKernelVariant> available = AvailableKernelVariants();
    ZynKernelVariant wanted;
    const char* key = std::getenv("TARVEK_KERNEL_VARIANT");
    // The order matters: wanted is set only when the key matches. An unset, unknown or unsupported
    // key falls through to the fastest variant.
    if (key && KernelVariantFromKey(key, wanted) && Supported(wanted))
        return wanted;
    // Relies on the slowest-first order; SSE2 is always listed, so back() has an element.
    return available.back();
}

std::atomic<ZynKernelVariant>& Active()
{
    static std::atomic<ZynKernelVariant> active(InitialVariant());
    return active;
}

} // namespace

const char* KernelVariantName(ZynKernelVariant variant)
{
    switch (variant) {
    case ZynKernelVariant::Sse2:
        return "SSE2";
    case ZynKernelVariant::Avx2:
        return "AVX2";
    case ZynKernelVariant::Avx512:
        return "AVX-512";
    }
    return "?";
}

bool KernelVariantFromKey(const char* key, ZynKernelVariant& variant)
{
    const struct
    {
        const char* key;
        ZynKernelVariant variant;
    } keys[] = { { "sse2", ZynKernelVariant::Sse2 }, { "avx2", ZynKernelVariant::Avx2 },
        { "avx512", ZynKernelVariant::Avx512 } };
    for (const auto& k : keys) {
        // Exact, case-sensitive match: "avx2" is found, "AVX2" is not, and variant then stays
        // untouched. key must not be null.
        if (std::strcmp(key, k.key) == 0) {
            variant = k.variant;
            return true;
        }
    }
    return false;
}

std::vector<ZynKernelVariant> AvailableKernelVariants()
{
    std::vector<ZynKernelVariant> variants;
    for (ZynKernelVariant v : { ZynKernelVariant::Sse2, ZynKernelVariant::Avx2, ZynKernelVariant::Avx512 })
        if (Supported(v))
            variants.push_back(v);
    return variants;
}

ZynKernelVariant ActiveKernelVariant()
{
    return Active().load();
}

bool UseKernelVariant(ZynKernelVariant variant)
{
    if (!Supported(variant))
        return false;
    Active().store(variant);
    return true;
}

} // namespace ZynCore
