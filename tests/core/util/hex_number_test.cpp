#include "core/util/hex_number.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ScanHex, ReadsLikePercentX)
{
    struct Case
    {
        const char* text;
        bool found;
        std::uint32_t want;
    };
    const Case cases[] = {
        {"1a2B", true, 0x1A2B},
        {" \t0x7f rest", true, 0x7F},  // blanks and a "0x" before the digits
        {"0XfF", true, 0xFF},
        {"12g4", true, 0x12},             // stops at the first non-digit
        {"123456789", true, 0x23456789},  // the low 32 bits of a longer number
        {"", false, 0},
        {"0x", false, 0},
        {"zz", false, 0},
        {"- 1", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::uint32_t out = 0xDEADBEEFu;
        EXPECT_EQ(core::ScanHex(c.text, out), c.found);
        EXPECT_EQ(out, c.found ? c.want : 0xDEADBEEFu);  // a failed scan leaves the value alone
    }
}

// Checked against the C library's own reading of a one-digit number.
TEST(HexDigitValue, AgreesWithStrtolForEveryByte)
{
    for (int b = 1; b < 256; ++b) {
        const char text[2] = {static_cast<char>(b), '\0'};
        char* end = nullptr;
        const long value = std::strtol(text, &end, 16);
        const int want = end == text + 1 ? static_cast<int>(value) : -1;
        EXPECT_EQ(core::HexDigitValue(text[0]), want) << b;
    }
}

}  // namespace
