#include "basetool/tool_code_pages.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace pw = platform::win;

// For each byte: its character in CP866 as Python's codecs read it, and the same character when CP1251 holds
// it ("-" when it does not), both as hexadecimal code points.
constexpr const char* kScript = R"(
for b in range(256):
    ch = bytes([b]).decode('cp866')
    try:
        win = ch.encode('cp1251').decode('cp1251')
        print('%x %x' % (ord(ch), ord(win)))
    except UnicodeEncodeError:
        print('%x -' % ord(ch))
)";

std::string Utf8(char32_t u)
{
    std::string out;
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

TEST(ToolCodePages, BothViewsOfEveryCp866ByteAgreeWithPython)
{
    if (!testsupport::RequirePeer("python3"))
        return;
    pw::SetCodePages({pw::CodePage::Cp866, pw::CodePage::Cp1251});
    const auto r = testsupport::RunPeer({"python3", "-c", kScript});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    std::istringstream lines(r.output);
    int looked_alike = 0;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        std::string dos_hex, win_hex;
        ASSERT_TRUE(lines >> dos_hex >> win_hex);
        const auto dos = static_cast<char32_t>(std::stoul(dos_hex, nullptr, 16));
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(basetool::DosViewText(byte), Utf8(dos));
        const std::string win = basetool::WinViewText(byte);
        if (win_hex != "-") {
            EXPECT_EQ(win, Utf8(static_cast<char32_t>(std::stoul(win_hex, nullptr, 16))));
        } else {
            // What CP1251 lacks (box drawing, blocks, bullets) becomes a look-alike of plain ASCII.
            ASSERT_EQ(win.size(), 1u);
            EXPECT_NE(std::string("+-|#? ").find(win[0]), std::string::npos) << win;
            ++looked_alike;
        }
    }
    EXPECT_GT(looked_alike, 40);  // the box drawing of the upper half at least
}

TEST(ToolCodePages, TheStationsPairWhenItsProfileNamesBoth)
{
    testsupport::TempDir dir;
    const std::string profile = dir / "vesk.ini";
    const pw::CodePagePair before = pw::CurrentCodePages();
    struct Case
    {
        const char* ini;
        pw::CodePagePair want;
    };
    const Case cases[] = {
        {"[Common]\nOemCodePage=437\nAnsiCodePage=1252\n", {pw::CodePage::Cp437, pw::CodePage::Cp1252}},
        {"[Common]\nOemCodePage=437\n", {pw::CodePage::Cp866, pw::CodePage::Cp1251}},  // one alone is not a pair
        {"[Common]\nOemCodePage=850\nAnsiCodePage=1252\n", {pw::CodePage::Cp866, pw::CodePage::Cp1251}},
        {"[Common]\nLanguage=English\n", {pw::CodePage::Cp866, pw::CodePage::Cp1251}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        testsupport::WriteFileText(profile, c.ini);
        const pw::CodePagePair got = basetool::SettleToolCodePages(profile);
        EXPECT_EQ(got.oem, c.want.oem);
        EXPECT_EQ(got.ansi, c.want.ansi);
        EXPECT_EQ(pw::CurrentCodePages().ansi, c.want.ansi);
    }
    const pw::CodePagePair none = basetool::SettleToolCodePages(dir / "missing/vesk.ini");
    EXPECT_EQ(none.oem, pw::CodePage::Cp866);
    pw::SetCodePages(before);
}

}  // namespace
