#include "archive/formats/zip/zip_crypt.h"

#include <random>

#include "archive/engines/crc/crc_tables.h"

namespace archive {

namespace {

// Process-wide, as every component shares one cipher state; the export layer lets one call in at a time.
std::uint32_t g_keys[3];

}  // namespace

void ZipCryptUpdateKeys(std::uint8_t plain)
{
    g_keys[0] = Crc32Byte(plain, g_keys[0]);
    g_keys[1] = (g_keys[1] + (g_keys[0] & 0xFF)) * 134775813u + 1;
    g_keys[2] = Crc32Byte(static_cast<std::uint8_t>(g_keys[1] >> 24), g_keys[2]);
}

void ZipCryptInitKeys(std::string_view password)
{
    g_keys[0] = 0x12345678u;
    g_keys[1] = 0x23456789u;
    g_keys[2] = 0x34567890u;
    for (char c : password)
        ZipCryptUpdateKeys(static_cast<std::uint8_t>(c));
}

std::uint8_t ZipCryptKeyByte()
{
    const std::uint32_t t = (g_keys[2] | 2) & 0xFFFF;
    return static_cast<std::uint8_t>((t * (t ^ 1)) >> 8);
}

std::uint8_t ZipCryptEncodeByte(std::uint8_t plain)
{
    const std::uint8_t k = ZipCryptKeyByte();
    ZipCryptUpdateKeys(plain);
    return static_cast<std::uint8_t>(plain ^ k);
}

void ZipCryptDecodeBuffer(std::uint8_t* buffer, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t p = static_cast<std::uint8_t>(buffer[i] ^ ZipCryptKeyByte());
        ZipCryptUpdateKeys(p);
        buffer[i] = p;
    }
}

void ZipCryptEncodeBuffer(std::uint8_t* buffer, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        buffer[i] = ZipCryptEncodeByte(buffer[i]);
}

void ZipCryptMakeHeader(std::string_view password, std::uint32_t crc32, std::uint8_t header[kZipCryptHeaderSize])
{
    ZipCryptInitKeys(password);
    std::random_device rd;
    for (std::size_t i = 0; i < 10; ++i)
        header[i] = ZipCryptEncodeByte(static_cast<std::uint8_t>(rd() & 0xFF));
    header[10] = ZipCryptEncodeByte(static_cast<std::uint8_t>(crc32 >> 16));
    header[11] = ZipCryptEncodeByte(static_cast<std::uint8_t>(crc32 >> 24));
}

bool ZipCryptCheckHeader(const std::uint8_t* buffer, std::size_t header_length, std::uint16_t flags,
                         std::string_view password, std::uint32_t dos_time, std::uint32_t crc32)
{
    if (password.empty() || header_length != kZipCryptHeaderSize)
        return false;
    ZipCryptInitKeys(password);
    std::uint8_t copy[kZipCryptHeaderSize];
    for (std::size_t i = 0; i < kZipCryptHeaderSize; ++i)
        copy[i] = buffer[i];
    ZipCryptDecodeBuffer(copy, kZipCryptHeaderSize);
    const std::uint8_t expected =
        (flags & 0x0008) ? static_cast<std::uint8_t>((dos_time >> 8) & 0xFF) : static_cast<std::uint8_t>(crc32 >> 24);
    return copy[kZipCryptHeaderSize - 1] == expected;
}

}  // namespace archive
