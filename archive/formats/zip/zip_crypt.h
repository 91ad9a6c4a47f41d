#pragma once
// Traditional ZIP encryption: three 32-bit keys for the whole process, a key-stream byte per data byte and a
// 12-byte header in front of each encrypted entry. One entry is ciphered at a time in the process.

#include <cstdint>
#include <string_view>

namespace archive {

constexpr std::size_t kZipCryptHeaderSize = 12;

void ZipCryptInitKeys(std::string_view password);
void ZipCryptUpdateKeys(std::uint8_t plain);
std::uint8_t ZipCryptKeyByte();
std::uint8_t ZipCryptEncodeByte(std::uint8_t plain);
// Decrypts in place: plain = cipher XOR key byte, then the keys take the plain byte.
void ZipCryptDecodeBuffer(std::uint8_t* buffer, std::size_t count);
void ZipCryptEncodeBuffer(std::uint8_t* buffer, std::size_t count);
// A fresh header for an entry; the keys are left ready for its data.
void ZipCryptMakeHeader(std::string_view password, std::uint32_t crc32, std::uint8_t header[kZipCryptHeaderSize]);
// Checks a password against a stored header (left untouched); on success the keys are ready for the data.
bool ZipCryptCheckHeader(const std::uint8_t* buffer, std::size_t header_length, std::uint16_t flags,
                         std::string_view password, std::uint32_t dos_time, std::uint32_t crc32);

}  // namespace archive
