// The files of the extended search byte for byte: query files with their copy-to list, result files in OEM, the
// result format "resudisp.cfg" with the checks of its dialog, and the rows the format makes.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/msgbase/mail_header.h"
#include "core/settings/base_paths.h"
#include "platform/win/code_page.h"
#include "reader/search/query_files.h"
#include "reader/search/result_format.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace win = platform::win;

class SearchFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pages = win::CurrentCodePages();
        win::SetCodePages({win::CodePage::Cp866, win::CodePage::Cp1251});
        core::LoadBasePaths(m_dir.Str());
    }
    void TearDown() override { win::SetCodePages(m_pages); }
    static std::string Ansi(const char* utf8) { return win::FromUtf8(utf8, win::CodePage::Cp1251); }
    static std::string Oem(const char* utf8) { return win::FromUtf8(utf8, win::CodePage::Cp866); }

    testsupport::TempDir m_dir;
    win::CodePagePair m_pages{};
};

TEST_F(SearchFiles, QueryRoundTripKeepsCommasAndCyrillic)
{
    const std::vector<std::string> lines = {
        "FROM\t\tCONTAINS\t\tSmith, John",
        Ansi("ТЕКСТ\t-\tСОДЕРЖИТ\t+\tПривет, мир"),
        "LASTCALL\t\t\t\t",
    };
    const std::string path = m_dir / "mine.qry";
    ASSERT_TRUE(reader::SaveQueryFile(path, lines, "  RESULTS  "));
    std::string want;
    for (const std::string& l : lines)
        want += l + "\n";
    EXPECT_EQ(testsupport::ReadFileText(path), want);  // no code-page conversion
    ASSERT_TRUE(fs::exists(m_dir / "mine.sda"));

    std::vector<std::string> back;
    std::string copy_to = "OLD";
    ASSERT_TRUE(reader::LoadQueryFile(path, back, copy_to));
    EXPECT_EQ(back, lines);
    EXPECT_EQ(copy_to, "RESULTS");

    // A tag of one character after trimming: the old ".sda" goes and none comes; loading keeps the field.
    ASSERT_TRUE(reader::SaveQueryFile(path, lines, " X "));
    EXPECT_FALSE(fs::exists(m_dir / "mine.sda"));
    copy_to = "KEPT";
    ASSERT_TRUE(reader::LoadQueryFile(path, back, copy_to));
    EXPECT_EQ(copy_to, "KEPT");
    EXPECT_FALSE(reader::LoadQueryFile(m_dir / "missing.qry", back, copy_to));
}

TEST_F(SearchFiles, HandWrittenQueryLinesSplitAtCommas)
{
    testsupport::WriteFileText(m_dir / "hand.qry", "FROM,,CONTAINS,,Ivan\r\nSUBJECT\t-\tBEGINS\t\ta,b\r\n\r\n");
    std::vector<std::string> lines;
    std::string copy_to;
    ASSERT_TRUE(reader::LoadQueryFile(m_dir / "hand.qry", lines, copy_to));
    EXPECT_EQ(lines, (std::vector<std::string>{"FROM\t\tCONTAINS\t\tIvan", "SUBJECT\t-\tBEGINS\t\ta,b"}));
    EXPECT_EQ(reader::CopyToFileOf("/a.b/query"), "/a.b/query.sda");
    EXPECT_EQ(reader::CopyToFileOf("/a/q.qry"), "/a/q.sda");
}

TEST_F(SearchFiles, ResultFileIsOemOnDisk)
{
    const std::vector<std::string> rows = {
        Ansi("FIDO.RU\tИван Петров\tПривет\t3\t1700000000"),
        "NETMAIL\tJohn\tHi\t0\t-5",
    };
    const std::string path = m_dir / "found.qre";
    ASSERT_TRUE(reader::SaveResultFile(path, rows));
    EXPECT_EQ(testsupport::ReadFileText(path),
              Oem("FIDO.RU\tИван Петров\tПривет\t3\t1700000000\n") + "NETMAIL\tJohn\tHi\t0\t-5\n");
    std::vector<std::string> back;
    ASSERT_TRUE(reader::LoadResultFile(path, back));
    EXPECT_EQ(back, rows);
}

TEST_F(SearchFiles, RowsOfTheFormatLetters)
{
    core::MailHeader h;
    h.from.Set(Oem("Иван Петров"));
    h.to.Set("All");
    h.subject.Set("Hello");
    h.index = 17;
    h.msgid_serial = 0x9ABCDEF0;  // printed as a signed number
    h.reception_time = 1700000000;
    h.origin = {2, 5020, 100, 0};
    h.destination = {2, 5020, 1, 42};
    const std::string date = fixture::FidoDate(1700000000);
    const std::string stamp_date = fixture::FidoDate(0x9ABCDEF0);
    struct Case
    {
        const char* format;
        std::string want;
    };
    const Case cases[] = {
        {"ATSTI", Ansi("FIDO.RU\tИван Петров\tHello\t17\t-1698898192")},
        {"A S-E:IDKXYZ",
         Ansi("FIDO.RU Иван ПетровAllHello") + date + stamp_date + "2:5020/1002:5020/1.42\t17\t-1698898192"},
        {"", "\t17\t-1698898192"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(reader::FormatResultRow(c.format, h, "FIDO.RU"), c.want);
    }
}

TEST_F(SearchFiles, ResultRowsOpenByFirstAndLastTwoFields)
{
    reader::ResultKey key;
    ASSERT_TRUE(reader::ParseResultRow("FIDO.RU\tIvan\tHello\t17\t-1698898192", key));
    EXPECT_EQ(key.tag, "FIDO.RU");
    EXPECT_EQ(key.header_number, 17);
    EXPECT_EQ(key.stamp, 0x9ABCDEF0u);
    ASSERT_TRUE(reader::ParseResultRow("Ivan\t2:5020/100\tX\tY\t4\t99", key));  // a format without 'A' first
    EXPECT_EQ(key.tag, "Ivan");
    EXPECT_EQ(key.header_number, 4);
    EXPECT_EQ(key.stamp, 99u);
    for (const char* bad : {"", "TAG", "TAG\t1", "TAG\tx\t2", "TAG\t1\ty", "TAG\t-1\t2"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(reader::ParseResultRow(bad, key));
    }
}

TEST_F(SearchFiles, FormatChecksInTheirOrder)
{
    struct Case
    {
        const char* format;
        const char* tabs;
        const char* key;
        const char* character;
    };
    const Case cases[] = {
        {"ATSTI", "72,154", "", ""},
        {"ATST", "72,154", "E_LASCHAMNBT", ""},
        {"ATSTI", "72", "E_COUNTBDNM", ""},
        {"ATSI", "72,154", "E_COUNTBDNM", ""},
        {"AS", "", "", ""},
        {"ATSQI", "72", "E_ILLRCCIS", "Q"},
        {"ATSI", "7x", "E_ILLRSCCIS", "x"},
        {"ATTTTTTTTTTTTTTTTI", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "E_COUNTBDNM", ""},  // at most 15 read
        {"ATTTTTTTTTTTTTTTI", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const reader::FormatCheck check = reader::CheckResultFormat(c.format, c.tabs);
        EXPECT_EQ(check.key, c.key);
        EXPECT_EQ(check.character, c.character);
    }
    EXPECT_EQ(reader::CheckResultTabs("1, 2").key, "E_ILLRSCCIS");
}

TEST_F(SearchFiles, EmptyFormatFileGetsTheDefault)
{
    reader::LoadResultFormat();
    EXPECT_EQ(reader::CurrentResultFormat().format, "ATSTI");
    EXPECT_EQ(reader::CurrentResultFormat().tabs, "72,154");
    ASSERT_TRUE(reader::StoreResultFormat({"A I", ""}));
    reader::LoadResultFormat();
    EXPECT_EQ(reader::CurrentResultFormat().format, "A I");
    EXPECT_TRUE(fs::exists(m_dir / "resudisp.cfg"));
}

}  // namespace
