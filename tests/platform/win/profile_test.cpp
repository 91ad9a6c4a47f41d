#include "platform/win/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "platform/win/file.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace pw = platform::win;

const char kSample[] = "; written by hand\r\n"
                       "[ Common ]\r\n"
                       "  BasePath =  /home/point/vesk  \r\n"
                       "Empty=\r\n"
                       "Quoted=\"  two words  \"\r\n"
                       "Single='x'\r\n"
                       "Unbalanced=\"x\r\n"
                       "Number=12 rings\r\n"
                       "Negative=-5x\r\n"
                       "Text=abc\r\n"
                       "Wrapped=4294967295\r\n"
                       "basepath=second\r\n"
                       "NoValue\r\n"
                       ";Commented=1\r\n"
                       "\r\n"
                       "[Packers]\r\n"
                       "ZIP=zip;a\r\n"
                       "[common]\r\n"
                       "Late=1\r\n";

TEST(Profile, ReadTable)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "vesk.ini", kSample);
    const std::string file = dir / "VESK.INI";
    struct Case
    {
        const char* section;
        const char* key;
        const char* want;
    };
    const Case strings[] = {
        {"Common", "BasePath", "/home/point/vesk"},  // trimmed, section name trimmed
        {"COMMON", "basepath", "/home/point/vesk"},  // without regard to case; the first key wins
        {"Common", "Empty", ""},
        {"Common", "Quoted", "  two words  "},  // one pair of quotes stripped, the blanks inside kept
        {"Common", "Single", "x"},
        {"Common", "Unbalanced", "\"x"},
        {"Common", "NoValue", ""},
        {"Common", ";Commented", "default"},  // comments are no keys
        {"Common", "Late", "default"},        // the first section of a name wins
        {"Common", "Missing", "default"},
        {"Nowhere", "BasePath", "default"},
        {"Packers", "zip", "zip;a"},
    };
    for (const auto& c : strings) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(pw::GetProfileString(file, c.section, c.key, "default"), c.want);
    }
    struct IntCase
    {
        const char* key;
        int want;
    };
    const IntCase ints[] = {
        {"Number", 12}, {"Negative", -5}, {"Text", 0}, {"Empty", 77}, {"Missing", 77}, {"Wrapped", -1},
    };
    for (const auto& c : ints) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(pw::GetProfileInt(file, "common", c.key, 77), c.want);
    }
    EXPECT_EQ(pw::GetProfileString(dir / "none.ini", "Common", "BasePath", "dflt"), "dflt");
    EXPECT_EQ(pw::GetProfileString(file, "Common", "BasePath", "", 5), "/hom");  // a buffer of 5 holds 4
}

TEST(Profile, WritesKeepTheRestOfTheFile)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "vesk.ini", "; top\n[Common]\nA=1\n\n; about packers\n[Packers]\nZIP=zip\n");
    const std::string file = dir / "vesk.ini";
    ASSERT_TRUE(pw::WriteProfileString(file, "common", "a", "2"));         // existing key keeps its spelling
    ASSERT_TRUE(pw::WriteProfileString(file, "Common", "B", "3"));         // new key after the section's last one
    ASSERT_TRUE(pw::WriteProfileString(file, "Dialogs", "IDD_X", "1 2"));  // new section at the end
    ASSERT_TRUE(pw::WriteProfileString(file, "Common", "Evil", "x\n[Bosses]\nBoss0=y"));  // stays one line
    EXPECT_EQ(testsupport::ReadFileText(dir / "vesk.ini"),
              "; top\n[Common]\nA=2\nB=3\nEvil=x [Bosses] Boss0=y\n\n; about packers\n[Packers]\nZIP=zip\n\n"
              "[Dialogs]\nIDD_X=1 2\n");
    ASSERT_TRUE(pw::DeleteProfileKey(file, "COMMON", "b"));
    ASSERT_TRUE(pw::DeleteProfileSection(file, "packers"));  // lines above its header belong to the one before
    EXPECT_EQ(testsupport::ReadFileText(dir / "vesk.ini"),
              "; top\n[Common]\nA=2\nEvil=x [Bosses] Boss0=y\n\n; about packers\n[Dialogs]\nIDD_X=1 2\n");
}

TEST(Profile, SeveralEntriesGoInOneReplacement)
{
    testsupport::TempDir dir;
    const std::string file = dir / "tool.ini";
    testsupport::WriteFileText(file, "[Main]\nA=1\nKeep=x\n");
    const pw::ProfileEntry entries[] = {{"main", "a", "2"}, {"Fonts", "Name", "Courier New"}, {"MAIN", "B", "3"}};
    ASSERT_TRUE(pw::WriteProfileEntries(file, entries));
    EXPECT_EQ(testsupport::ReadFileText(file), "[Main]\nA=2\nKeep=x\nB=3\n\n[Fonts]\nName=Courier New\n");
    EXPECT_EQ(pw::GetProfileString(file, "fonts", "name", ""), "Courier New");
    // Entries that change nothing leave the file alone.
    const auto before = std::filesystem::last_write_time(file);
    ASSERT_TRUE(pw::WriteProfileEntries(file, std::span(entries, 1)));
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
}

TEST(Profile, WholeSections)
{
    testsupport::TempDir dir;
    const std::string file = dir / "vesk.ini";
    using namespace std::string_literals;
    ASSERT_TRUE(pw::WriteProfileSection(file, "Packers", "RAR=rar;a\0ZIP=zip;b\0\0"s));
    ASSERT_TRUE(pw::WriteProfileString(file, "Common", "X", "1"));
    EXPECT_EQ(pw::GetProfileSection(file, "packers", 1000), "RAR=rar;a\0ZIP=zip;b\0\0"s);
    EXPECT_EQ(pw::GetProfileSection(file, "Packers", 12), "RAR=rar;a\0\0\0"s);  // cut, still two NULs at the end
    EXPECT_EQ(pw::GetProfileSection(file, "Missing", 1000), "\0"s);
    ASSERT_TRUE(pw::WriteProfileSection(file, "PACKERS", "ARJ=arj\0\0"s));  // replaces the entries
    EXPECT_EQ(pw::GetProfileSection(file, "Packers", 1000), "ARJ=arj\0\0"s);
    ASSERT_TRUE(pw::WriteProfileSection(file, "Packers", ""));  // no data: the section goes
    EXPECT_EQ(testsupport::ReadFileText(file), "[Common]\nX=1\n");
}

TEST(Profile, ChangesByOtherWritersAreSeen)
{
    testsupport::TempDir dir;
    const std::string file = dir / "vesk.ini";
    testsupport::WriteFileText(file, "[Common]\nA=1\n");
    EXPECT_EQ(pw::GetProfileInt(file, "Common", "A", 0), 1);
    testsupport::WriteFileText(file, "[Common]\nA=22\n");
    EXPECT_EQ(pw::GetProfileInt(file, "Common", "A", 0), 22);
    std::filesystem::remove(file);
    EXPECT_EQ(pw::GetProfileInt(file, "Common", "A", 0), 0);
}

// A profile that exists but cannot be read is never replaced by one holding only the written key.
TEST(Profile, UnreadableFileIsNotOverwritten)
{
    testsupport::TempDir dir;
    const std::string file = dir / "vesk.ini";
    const std::string content = "[Common]\nA=1\nB=2\n[Bosses]\nBoss0=2:5020/1\n";
    testsupport::WriteFileText(file, content);
    {
        pw::File holder;
        ASSERT_EQ(holder.Open(file, {.access = pw::FileAccess::ReadWrite, .share = pw::FileShare::None}),
                  pw::FileError::None);
        EXPECT_FALSE(pw::WriteProfileString(file, "Common", "C", "3"));
        EXPECT_FALSE(pw::DeleteProfileKey(file, "Common", "A"));
        EXPECT_FALSE(pw::WriteProfileSection(file, "Packers", std::string("ZIP=zip\0\0", 9)));
        EXPECT_EQ(pw::GetProfileString(file, "Common", "A", "default"), "default");  // reads fall back
        EXPECT_EQ(testsupport::ReadFileText(file), content);
    }
    // Once it is free again the write goes through and keeps what was there.
    ASSERT_TRUE(pw::WriteProfileString(file, "Common", "C", "3"));
    EXPECT_EQ(testsupport::ReadFileText(file), "[Common]\nA=1\nB=2\nC=3\n[Bosses]\nBoss0=2:5020/1\n");
}

TEST(Profile, ConcurrentWritersLoseNothing)
{
    testsupport::TempDir dir;
    const std::string file = dir / "vesk.ini";
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&file, t] {
            for (int i = 0; i < 25; ++i)
                ASSERT_TRUE(pw::WriteProfileString(file, 'S' + std::to_string(t), 'K' + std::to_string(i), "v"));
        });
    }
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(pw::GetProfileString(file, 'S' + std::to_string(t), 'K' + std::to_string(i), "-"), "v");
}

TEST(Profile, OwnerOnlyFiles)
{
    testsupport::TempDir dir;
    const std::string file = dir / "vesk.ini";
    pw::SetProfileOwnerOnly(file);
    ASSERT_TRUE(pw::WriteProfileString(file, "Bosses", "Boss0", "2:5020/1;secret"));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// crudini, an independent INI reader and writer, reads what we write and we read what it writes.
TEST(Profile, RoundTripWithCrudini)
{
    if (!testsupport::RequirePeer("crudini"))
        return;
    testsupport::TempDir dir;
    const std::string file = dir / "vesk.ini";
    ASSERT_TRUE(pw::WriteProfileString(file, "Common", "MsgBasePath", "/home/point/msg base"));
    ASSERT_TRUE(pw::WriteProfileString(file, "Common", "Language", "Russian"));
    ASSERT_TRUE(pw::WriteProfileString(file, "Bosses", "Boss0", "2:5020/1;Boss station;pass"));
    ASSERT_TRUE(pw::WriteProfileString(file, "common", "language", "German"));
    auto get = [&](const char* section, const char* key) {
        auto r = testsupport::RunPeer({"crudini", "--get", file, section, key});
        return r.exit_code == 0 ? r.output : "<exit " + std::to_string(r.exit_code) + ">";
    };
    EXPECT_EQ(get("Common", "MsgBasePath"), "/home/point/msg base\n");
    EXPECT_EQ(get("Common", "Language"), "German\n");
    EXPECT_EQ(get("Bosses", "Boss0"), "2:5020/1;Boss station;pass\n");

    ASSERT_EQ(testsupport::RunPeer({"crudini", "--set", file, "Common", "OutboundPath", "/var/out"}).exit_code, 0);
    ASSERT_EQ(testsupport::RunPeer({"crudini", "--set", file, "Tosser", "EnableBuiltinArc", "1"}).exit_code, 0);
    ASSERT_EQ(testsupport::RunPeer({"crudini", "--del", file, "Common", "Language"}).exit_code, 0);
    EXPECT_EQ(pw::GetProfileString(file, "COMMON", "outboundpath", ""), "/var/out");
    EXPECT_EQ(pw::GetProfileInt(file, "Tosser", "EnableBuiltinArc", 0), 1);
    EXPECT_EQ(pw::GetProfileString(file, "Common", "Language", "gone"), "gone");
    EXPECT_EQ(pw::GetProfileString(file, "Common", "MsgBasePath", ""), "/home/point/msg base");

    // And our rewrite of crudini's file is still crudini's to read.
    ASSERT_TRUE(pw::WriteProfileString(file, "Tosser", "EnableBuiltinArc", "0"));
    EXPECT_EQ(get("Tosser", "EnableBuiltinArc"), "0\n");
    EXPECT_EQ(get("Common", "OutboundPath"), "/var/out\n");
}

}  // namespace
