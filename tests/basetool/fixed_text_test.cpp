#include "basetool/fixed_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using basetool::FixedToStr;
using basetool::StrToFixed;

std::vector<std::uint8_t> Bytes(std::string_view text, std::size_t size, std::uint8_t fill = 0xEE)
{
    std::vector<std::uint8_t> b(size, fill);
    std::copy(text.begin(), text.end(), b.begin());
    return b;
}

TEST(FixedText, ReadsUpToTheFirstNulWithControlBytesAsMarks)
{
    struct Case
    {
        std::vector<std::uint8_t> field;
        std::size_t n;
        std::string want;
    };
    const Case cases[] = {
        {Bytes(std::string_view("abc\0xyz", 7), 8), 7, "abc"},  // what follows the NUL is not text
        {Bytes("a\tb\x01\x1f"
               "c",
               7, 0),
         6, "a!b!!c"},                                             // bytes below 32 read as '!'
        {Bytes("\x80\xAF\xE0\xFF", 5, 0), 4, "\x80\xAF\xE0\xFF"},  // the upper half stays (Cyrillic of CP866)
        {Bytes("12345678", 8), 7, ""},                             // no NUL in the n + 1 bytes: empty
        {Bytes("1234567", 8, 0), 7, "1234567"},                    // n characters and the NUL
        {Bytes("", 4, 0), 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(FixedToStr(c.field, 0, c.n), c.want);
    }
    // Only the field's n + 1 bytes are looked at, from its offset.
    const auto record = Bytes(std::string_view("xxAB\0", 5), 10);
    EXPECT_EQ(FixedToStr(record, 2, 2), "AB");
    EXPECT_EQ(FixedToStr(record, 2, 1), "");
}

TEST(FixedText, WritesAtMostNCharactersAndZeroesTheWholeField)
{
    std::vector<std::uint8_t> record(4 + 129 + 4, 0xEE);
    StrToFixed(record, 4, 128, std::string(130, 'd'));
    EXPECT_EQ(std::count(record.begin() + 4, record.begin() + 4 + 128, 'd'), 128);
    EXPECT_EQ(record[4 + 128], 0);
    EXPECT_EQ(record[3], 0xEE);  // the bytes around the field are left alone
    EXPECT_EQ(record[4 + 129], 0xEE);

    StrToFixed(record, 4, 128, "short");
    EXPECT_EQ(FixedToStr(record, 4, 128), "short");
    EXPECT_TRUE(std::all_of(record.begin() + 4 + 5, record.begin() + 4 + 129, [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
