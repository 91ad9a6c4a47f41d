#include "platform/win/path_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "tests/support/temp_dir.h"

namespace {

namespace pw = platform::win;

std::string UpperAscii(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return s;
}

TEST(PathNames, FileCreatedInUpperCaseIsFoundInAnyCase)
{
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.Path() / "MsgBase");
    testsupport::WriteFileText(dir / "MsgBase/AREAS.WWD", "x");

    for (const std::string& spelling :
         {dir / "MsgBase/areas.wwd", dir / "msgbase\\Areas.Wwd", UpperAscii(dir / "MsgBase/areas.wwd")}) {
        SCOPED_TRACE(spelling);
        pw::File f;
        ASSERT_EQ(f.Open(spelling, {.access = pw::FileAccess::Read}), pw::FileError::None);
        EXPECT_EQ(f.SystemName(), dir / "MsgBase/AREAS.WWD");
    }
}

TEST(PathNames, ExactNameWinsAndCreatorKeepsCase)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "Areas.wwd", "mixed");
    testsupport::WriteFileText(dir / "AREAS.WWD", "upper");
    EXPECT_EQ(pw::SystemPath(dir / "AREAS.WWD"), dir / "AREAS.WWD");
    EXPECT_EQ(pw::SystemPath(dir / "Areas.wwd"), dir / "Areas.wwd");
    // No exact name: the smallest of the matches, whatever the folder's order.
    EXPECT_EQ(pw::SystemPath(dir / "areas.wwd"), dir / "AREAS.WWD");

    // A new file keeps the creator's spelling; a second creator in another case opens the same file.
    pw::File f;
    ASSERT_EQ(
        f.Open(dir / "NewFile.Txt", {.access = pw::FileAccess::Write, .disposition = pw::FileDisposition::CreateNew}),
        pw::FileError::None);
    f.Close();
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "NewFile.Txt"));
    EXPECT_EQ(
        f.Open(dir / "NEWFILE.TXT", {.access = pw::FileAccess::Write, .disposition = pw::FileDisposition::CreateNew}),
        pw::FileError::AlreadyExists);
    // Missing folders keep the given case from the first missing component on.
    EXPECT_EQ(pw::SystemPath(dir / "newfile.txt/Sub\\Leaf"), dir / "NewFile.Txt/Sub/Leaf");
}

TEST(PathNames, AnsiNamesReachTheDiskAsUtf8)
{
    pw::SetCodePages({pw::CodePage::Cp866, pw::CodePage::Cp1251});
    testsupport::TempDir dir;
    // "Почта" in CP1251, created through the file layer, is the UTF-8 name on the disk, found in lower case too.
    const std::string ansi = "\xCF\xEE\xF7\xF2\xE0";
    ASSERT_EQ(pw::CreateDirectory(dir / ansi), pw::FileError::None);
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "\xD0\x9F\xD0\xBE\xD1\x87\xD1\x82\xD0\xB0"));
    EXPECT_TRUE(pw::IsDirectory(dir / "\xEF\xEE\xF7\xF2\xE0"));
}

// A folder name must keep all its characters in the ANSI page, and none may be a wildcard of the masks.
TEST(PathNames, FolderNamesThePageCanSpell)
{
    struct Case
    {
        const char* system_name;  // UTF-8
        pw::CodePage page;
        bool spelt;
    };
    const Case cases[] = {
        {"/home/ivan/fido", pw::CodePage::Cp1252, true},
        {"/home/ivan/\xD0\x9F\xD0\xBE\xD1\x87\xD1\x82\xD0\xB0", pw::CodePage::Cp1252, false},  // "Почта"
        {"/home/ivan/\xD0\x9F\xD0\xBE\xD1\x87\xD1\x82\xD0\xB0", pw::CodePage::Cp1251, true},
        {"/home/ivan/\xC3\x9C"
         "bung",
         pw::CodePage::Cp1251, false},  // "Übung"
        {"/home/ivan/\xC3\x9C"
         "bung",
         pw::CodePage::Cp1252, true},
        {"/home/ivan/what?", pw::CodePage::Cp1252, false},
        {"/home/ivan/*", pw::CodePage::Cp1251, false},
        {"/home/ivan/\xC2\x81", pw::CodePage::Cp1252, false},  // a byte CP1252 leaves undefined
        {"/home/ivan/a\tb", pw::CodePage::Cp1252, false},
        {"/home/ivan/\xFF\xFE", pw::CodePage::Cp1252, false},  // no UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system_name);
        EXPECT_EQ(pw::CanSpellSystemName(c.system_name, c.page), c.spelt);
    }
    EXPECT_TRUE(pw::IsSpelledFolderName("C:\\FIDO\\\xCF\xEE\xF7\xF2\xE0", pw::CodePage::Cp1251));
    EXPECT_FALSE(pw::IsSpelledFolderName("/home/ivan/?????", pw::CodePage::Cp1251));
}

TEST(PathNames, JoinAndSplit)
{
    EXPECT_EQ(pw::JoinPath("c:\\in", "x.pkt"), "c:\\in/x.pkt");
    EXPECT_EQ(pw::JoinPath("c:\\in\\", "x.pkt"), "c:\\in\\x.pkt");
    EXPECT_EQ(pw::JoinPath("", "x.pkt"), "x.pkt");
    EXPECT_EQ(pw::PathLeaf("a\\b/c.txt"), "c.txt");
    EXPECT_EQ(pw::PathFolder("a\\b/c.txt"), "a\\b");
    EXPECT_EQ(pw::PathFolder("c.txt"), "");
}

TEST(PathNames, StrangersNamesStayInTheirFolder)
{
    std::string out;
    EXPECT_TRUE(pw::MakeChildPath("/in", "file.pkt", out));
    EXPECT_EQ(out, "/in/file.pkt");
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(pw::MakeChildPath("/in", bad, out));
    }
    EXPECT_FALSE(pw::MakeChildPath("/in", std::string("a\0b", 3), out));
}

}  // namespace
