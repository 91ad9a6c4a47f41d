#pragma once
// The checksums of the file-transfer protocols: a 32-bit CRC and two 16-bit CRCs over a byte buffer, each
// from a constant 256-entry table, so any thread may call them at any time.

#include <cstddef>
#include <cstdint>

namespace core {

// Reflected polynomial 0xEDB88320, start 0xFFFFFFFF, no final inversion ("abc" gives 0xCADBBE3D).
std::uint32_t Crc32(const void* data, std::size_t length);
// CCITT polynomial 0x1021 most significant bit first, start 0, the byte entering at the low end as in the
// classic ZModem update ("abc" gives 0x1EE4).
std::uint16_t Crc16(const void* data, std::size_t length);
// Reflected CCITT polynomial 0x8408, start 0xFFFF, no final inversion ("abc" gives 0x61DA).
std::uint16_t Crc16Reflected(const void* data, std::size_t length);

// One step of each, for callers that run a CRC across frame pieces.
std::uint32_t Crc32Update(std::uint32_t crc, std::uint8_t byte);
std::uint16_t Crc16Update(std::uint16_t crc, std::uint8_t byte);
std::uint16_t Crc16ReflectedUpdate(std::uint16_t crc, std::uint8_t byte);

}  // namespace core
