#pragma once
// CRC-32 by folding with carry-less multiplication, where the processor has it: the same register steps as the
// table-driven update, sixteen bytes at a time.

#include <cstddef>
#include <cstdint>

namespace archive {

// True when Crc32Fold may be called on this machine.
bool Crc32FoldAvailable();

// The CRC-32 register after length bytes (a multiple of 16, at least 64), without inversion.
std::uint32_t Crc32Fold(std::uint32_t crc, const std::uint8_t* buffer, std::size_t length);

}  // namespace archive
