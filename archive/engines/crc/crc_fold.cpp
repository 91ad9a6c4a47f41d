#include "archive/engines/crc/crc_fold.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace archive {

#if defined(__x86_64__)

namespace {

// Folding constants of the reflected polynomial 0xEDB88320: x^(k) mod P for the distances folded over
// (4 x 128 bits, 128 bits, 64 bits), then P and the Barrett quotient for the last step.
constexpr std::uint64_t kFold512Low = 0x154442bd4;
constexpr std::uint64_t kFold512High = 0x1c6e41596;
constexpr std::uint64_t kFold128Low = 0x1751997d0;
constexpr std::uint64_t kFold128High = 0x0ccaa009e;
constexpr std::uint64_t kFold64 = 0x163cd6124;
constexpr std::uint64_t kPoly = 0x1db710641;
constexpr std::uint64_t kBarrett = 0x1f7011641;

__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i x, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i Load(const std::uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

}  // namespace

bool Crc32FoldAvailable()
{
    static const bool available = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return available;
}

__attribute__((target("pclmul,sse4.1"))) std::uint32_t Crc32Fold(std::uint32_t crc, const std::uint8_t* buffer,
                                                                 std::size_t length)
{
    const __m128i k512 = _mm_set_epi64x(static_cast<long long>(kFold512High), static_cast<long long>(kFold512Low));
    const __m128i k128 = _mm_set_epi64x(static_cast<long long>(kFold128High), static_cast<long long>(kFold128Low));
    __m128i x0 = _mm_xor_si128(Load(buffer), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x1 = Load(buffer + 16);
    __m128i x2 = Load(buffer + 32);
    __m128i x3 = Load(buffer + 48);
    buffer += 64;
    length -= 64;
    for (; length >= 64; length -= 64, buffer += 64) {
        x0 = Fold(x0, k512, Load(buffer));
        x1 = Fold(x1, k512, Load(buffer + 16));
        x2 = Fold(x2, k512, Load(buffer + 32));
        x3 = Fold(x3, k512, Load(buffer + 48));
    }
    __m128i x = Fold(x0, k128, x1);
    x = Fold(x, k128, x2);
    x = Fold(x, k128, x3);
    for (; length >= 16; length -= 16, buffer += 16)
        x = Fold(x, k128, Load(buffer));

    // 128 bits to 64, 64 to 32, then the Barrett reduction to the register.
    const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);
    x = _mm_xor_si128(_mm_clmulepi64_si128(x, k128, 0x10), _mm_srli_si128(x, 8));
    x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, mask32), _mm_cvtsi64_si128(kFold64), 0x00),
                      _mm_srli_si128(x, 4));
    const __m128i reduce = _mm_set_epi64x(static_cast<long long>(kBarrett), static_cast<long long>(kPoly));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, mask32), reduce, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), reduce, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

#else

bool Crc32FoldAvailable()
{
    return false;
}

std::uint32_t Crc32Fold(std::uint32_t crc, const std::uint8_t*, std::size_t)
{
    return crc;
}

#endif

}  // namespace archive
