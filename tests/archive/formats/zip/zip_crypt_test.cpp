#include <gtest/gtest.h>

#include "archive/formats/zip/zip_crypt.h"

using namespace archive;

TEST(ZipCrypt, HeaderRoundTripAndCheckByte)
{
    std::uint8_t header[kZipCryptHeaderSize];
    const std::uint32_t crc = 0xA1B2C3D4u;
    ZipCryptMakeHeader("secret", crc, header);
    EXPECT_TRUE(ZipCryptCheckHeader(header, kZipCryptHeaderSize, 0, "secret", 0, crc));
    EXPECT_FALSE(ZipCryptCheckHeader(header, kZipCryptHeaderSize, 0, "", 0, crc));
    // With a data descriptor the check byte is the high byte of the time, not of the CRC.
    EXPECT_FALSE(ZipCryptCheckHeader(header, kZipCryptHeaderSize, 8, "secret", 0x1200, crc));
    EXPECT_TRUE(ZipCryptCheckHeader(header, kZipCryptHeaderSize, 8, "secret", 0xA100, crc));
    // Data after the header decodes with the keys the check left.
    std::uint8_t data[] = {'p', 'k', 't'};
    ZipCryptMakeHeader("pw", 0x11000000u, header);
    ZipCryptEncodeBuffer(data, 3);
    ASSERT_TRUE(ZipCryptCheckHeader(header, kZipCryptHeaderSize, 0, "pw", 0, 0x11000000u));
    ZipCryptDecodeBuffer(data, 3);
    EXPECT_EQ(std::string(data, data + 3), "pkt");
}
