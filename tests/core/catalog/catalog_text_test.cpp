// Looking keys up in catalog texts, and the shipped catalog itself.
#include "core/catalog/catalog_text.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string_view>

#include "tests/support/temp_dir.h"

namespace {

// Written here by hand, apart from the reader: sections, comments, indentation, joins and breaks.
// The printf conversions of a text, in order, each followed by a space: '%', flags, width, precision and the
// conversion letter ("%%" counts too).
std::string Placeholders(std::string_view text)
{
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        std::size_t j = i + 1;
        while (j < text.size() && std::string_view("-+ #0").find(text[j]) != std::string_view::npos)
            ++j;
        while (j < text.size() && digit(text[j]))
            ++j;
        if (j + 1 < text.size() && text[j] == '.' && digit(text[j + 1])) {
            j += 2;
            while (j < text.size() && digit(text[j]))
                ++j;
        }
        if (j < text.size() && (letter(text[j]) || text[j] == '%')) {
            out.append(text.substr(i, j + 1 - i)).push_back(' ');
            i = j;
        }
    }
    return out;
}

TEST(Placeholders, Cases)
{
    struct Case
    {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"no conversions", ""},
        {"%s and %d", "%s %d "},
        {"%-10s|%08lX|%5.2f|%+d", "%-10s %08l %5.2f %+d "},  // a length letter ends the conversion
        {"100%% done", "%% "},
        {"%.x %. %5", ""},  // a precision needs a digit; a width alone is no conversion
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Placeholders(c.text), c.want);
    }
}

const char* const kCatalog = "; a comment line with E_SHORT \"not this\"\r\n"
                             "SECTION GERMANY\r\n"
                             "E_SHORT \"deutsch\"\r\n"
                             "SECTION USA\r\n"
                             "E_SHORTER \"longer key first\"\r\n"
                             "E_SHORT \"short key\"\r\n"
                             "    W_FOUR \"four blanks\"\r\n"
                             "     W_FIVE \"five blanks\"\r\n"
                             "DY_JOIN \"first \"+\r\n"
                             "   some words before \"second\"+ \"third\"\r\n"
                             "M_BREAK \"one\\two\"\r\n"
                             "E_BROKEN \"no closing quote\r\n"
                             "E_EMPTY \"\"\r\n"
                             "SECTION usa\r\n"
                             "E_CASE \"wrong section case\"\r\n";

}  // namespace

TEST(CatalogText, Lookups)
{
    struct Case
    {
        const char* section;
        const char* key;
        core::CatalogStatus status;
        const char* full_key;
        const char* text;
    };
    const Case cases[] = {
        {"USA", "E_SHORT", core::CatalogStatus::Found, "E_SHORTER",
         "longer key first"},  // the earlier, longer key wins
        {"USA", "E_SHORTER", core::CatalogStatus::Found, "E_SHORTER", "longer key first"},
        {"GERMANY", "E_SHORT", core::CatalogStatus::Found, "E_SHORT", "deutsch"},
        {"USA", "W_FOUR", core::CatalogStatus::Found, "W_FOUR", "four blanks"},
        {"USA", "W_FIVE", core::CatalogStatus::KeyNotFound, "W_FIVE", ""},  // starts at the sixth character
        {"USA", "DY_JOIN", core::CatalogStatus::Found, "DY_JOIN", "first secondthird"},
        {"USA", "M_BREAK", core::CatalogStatus::Found, "M_BREAK", "one\ntwo"},
        {"USA", "E_BROKEN", core::CatalogStatus::BadLine, "E_BROKEN", ""},
        {"USA", "E_EMPTY", core::CatalogStatus::Found, "E_EMPTY", ""},
        {"USA", "E_CASE", core::CatalogStatus::KeyNotFound, "E_CASE", ""},  // "usa" is another section
        {"RUSSIAN", "E_SHORT", core::CatalogStatus::KeyNotFound, "E_SHORT", ""},
        {"USA", "E_MISSING", core::CatalogStatus::KeyNotFound, "E_MISSING", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.key);
        const core::CatalogEntry e = core::FindCatalogEntry(kCatalog, c.section, c.key);
        EXPECT_EQ(e.status, c.status);
        EXPECT_EQ(e.key, c.full_key);
        EXPECT_EQ(e.text, c.text);
    }
}

TEST(CatalogText, LongLinesAreReadInPiecesAndTextsAreCut)
{
    // The closing quote stands after character 298: the piece holding the key has only one quote.
    const std::string long_line = "SECTION USA\nE_LONG \"" + std::string(300, 'x') + "\"\n";
    EXPECT_EQ(core::FindCatalogEntry(long_line, "USA", "E_LONG").status, core::CatalogStatus::BadLine);
    // Joined pieces are cut to 299 characters.
    std::string joined = "SECTION USA\nE_JOIN \"" + std::string(200, 'a') + "\"+\n\"" + std::string(200, 'b') + "\"\n";
    const core::CatalogEntry e = core::FindCatalogEntry(joined, "USA", "E_JOIN");
    ASSERT_EQ(e.status, core::CatalogStatus::Found);
    EXPECT_EQ(e.text.size(), core::kMaxCatalogText);
    EXPECT_EQ(e.text.substr(198, 4), "aabb");
}

TEST(ShippedCatalog, EveryKeyFindsItsOwnLineWithTheSamePlaceholdersInEachLanguage)
{
    const std::string bytes = testsupport::ReadFileText(testsupport::SourceDir() + "/data/VeskMsg.def");
    ASSERT_FALSE(bytes.empty());
    // The keys of each section, read line by line here.
    std::map<std::string, std::set<std::string>> keys;
    std::string section;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("SECTION ", 0) == 0)
            section = line.substr(8);
        else if (!line.empty() && line[0] != ';')
            keys[section].insert(line.substr(0, line.find(' ')));
    }
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys["USA"], keys["GERMANY"]);
    EXPECT_EQ(keys["USA"], keys["RUSSIAN"]);
    EXPECT_GE(keys["USA"].size(), 240u);
    for (const auto& key : keys["USA"]) {
        SCOPED_TRACE(key);
        std::string english;
        for (const char* s : {"USA", "GERMANY", "RUSSIAN"}) {
            const core::CatalogEntry e = core::FindCatalogEntry(bytes, s, key);
            ASSERT_EQ(e.status, core::CatalogStatus::Found) << s;
            EXPECT_EQ(e.key, key) << s;
            EXPECT_FALSE(e.text.empty()) << s;
            if (std::string(s) == "USA")
                english = Placeholders(e.text);
            else
                EXPECT_EQ(Placeholders(e.text), english) << s;
        }
    }
}
