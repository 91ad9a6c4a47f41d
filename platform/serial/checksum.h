#pragma once
// The checksums of the serial-line library: the 256-entry tables of the CCITT CRC-16 (0x1021, most significant
// bit first), its reflected form (0x8408) and the reflected CRC-32 (0xEDB88320), their one-byte steps, and the
// three block routines the mailer, the nodelist compiler and the bundle namer call. The tables are constant
// data, so any thread may call these at any time; core's checksum routines are built on the same steps.

#include <cstddef>
#include <cstdint>

namespace platform::serial {

// One step of each table-driven CRC.
// Reflected 0xEDB88320: crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8).
std::uint32_t Crc32Step(std::uint32_t crc, std::uint8_t byte);
// 0x1021 with the byte entering at the low end: crc = table[crc >> 8] ^ (crc << 8) ^ byte (the classic ZModem
// update, which needs two zero bytes behind the data to give the CRC of the data).
std::uint16_t Crc16AugmentedStep(std::uint16_t crc, std::uint8_t byte);
// 0x1021 as the CRC of the data itself (XMODEM, EMSI, nodelist headers): crc = (crc << 8) ^ table[(crc >> 8) ^ byte].
std::uint16_t Crc16Step(std::uint16_t crc, std::uint8_t byte);
// Reflected 0x8408: crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8).
std::uint16_t Crc16ReflectedStep(std::uint16_t crc, std::uint8_t byte);

// `Crc16Block`: the CRC-16 of the block, starting from 0 ("EMSI_REQ" gives 0xA77E).
void Crc16Block(const void* data, std::size_t length, std::uint16_t& crc);
// `Crc16Update`: one byte into a running CRC-16 kept in a 32-bit accumulator that starts at 0; the result is
// the new accumulator (its low 16 bits are the CRC).
std::uint32_t Crc16Update(std::uint32_t accumulator, std::uint8_t byte);
// `Crc32Block`: runs the block into the CRC in place; the caller starts it (0xFFFFFFFF for the usual CRC-32)
// and inverts it at the end when the format asks for that.
void Crc32Block(const void* data, std::size_t length, std::uint32_t& crc);

}  // namespace platform::serial
