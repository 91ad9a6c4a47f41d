// File areas and lists of the BBS: the list formats, sizes and wrapping, the names a caller may ask for and
// the names an upload gets, the level and group tests and the daily time of a level, and menu lines.
#include "mailer/bbs/files_bbs.h"

#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_file_list.h"
#include "mailer/bbs/bbs_menu.h"
#include "mailer/bbs/bbs_session_state.h"
#include "mailer/bbs/bbs_transfer_hook.h"
#include "mailer/bbs/bbs_transfers.h"
#include "tests/mailer/bbs/bbs_station.h"

namespace {

TEST(BbsFileTexts, SizesAreCutNotRounded)
{
    struct Case
    {
        std::uint64_t size;
        const char* number;
        const char* unit;
    };
    const Case cases[] = {
        {1022976, " 1.0", "M"}, {1022975, " 998", "k"}, {998, " 998", "b"}, {999, "   1", "k"}, {0, "   0", "b"},
    };
    for (const Case& c : cases) {
        const std::string text = mailer::BbsSizeText(c.size);
        EXPECT_EQ(text, std::string(c.number) + "^[F3" + c.unit) << c.size;
    }
}

TEST(BbsFileTexts, DescriptionsWrapAtTheLastBlankOrAfter49Characters)
{
    const std::vector<std::string> long_word = mailer::WrapBbsDescription(std::string(120, 'x'));
    ASSERT_EQ(long_word.size(), 3u);
    EXPECT_EQ(long_word[0].size(), 49u);
    EXPECT_EQ(long_word[1].size(), 49u);
    EXPECT_EQ(long_word[2].size(), 22u);
    const std::string words = std::string(40, 'a') + " " + std::string(30, 'b');
    EXPECT_EQ(mailer::WrapBbsDescription(words),
              (std::vector<std::string>{std::string(40, 'a'), std::string(30, 'b')}));
    EXPECT_EQ(mailer::WrapBbsDescription("short"), std::vector<std::string>{"short"});
}

TEST(BbsFileTexts, ListLinesAndAppendedEntries)
{
    using L = mailer::FilesBbsLine;
    EXPECT_EQ(mailer::ClassifyFilesBbsLine("FILE.ZIP  a file"), L::Entry);
    EXPECT_EQ(mailer::ClassifyFilesBbsLine("   +more"), L::Continuation);
    EXPECT_EQ(mailer::ClassifyFilesBbsLine("\t+more"), L::Continuation);
    EXPECT_EQ(mailer::ClassifyFilesBbsLine(" -- a comment --"), L::Comment);
    EXPECT_EQ(mailer::ClassifyFilesBbsLine(""), L::Empty);
    std::string name, description;
    mailer::SplitFilesBbsEntry("FILE.ZIP   a file  of mine", name, description);
    EXPECT_EQ(name, "FILE.ZIP");
    EXPECT_EQ(description, "a file  of mine");
    EXPECT_EQ(mailer::FilesBbsContinuation("  +more text"), "more text");
    EXPECT_EQ(mailer::FormatFilesBbsEntry("new.zip", {"first line", "second"}),
              "NEW.ZIP      first line\r\n +second\r\n");
    EXPECT_EQ(mailer::FormatAutoAddedEntry("ODD.TXT"), "ODD.TXT       Autoadded file\r\n");
}

TEST(BbsFileTexts, TheMarkCharactersStayPrintable)
{
    ASSERT_EQ(mailer::kBbsMarkCharacters.size(), mailer::kBbsMarkSlots);
    for (char c : mailer::kBbsMarkCharacters)
        EXPECT_GE(static_cast<unsigned char>(c), 0x20u);
    EXPECT_EQ(mailer::BbsMarkSlot('A'), 0);
    EXPECT_EQ(mailer::BbsMarkSlot('C'), 2);
    EXPECT_EQ(mailer::BbsMarkSlot('@'), 39);
    EXPECT_EQ(mailer::BbsMarkSlot('\x15'), -1);
    EXPECT_EQ(mailer::BbsMarkSlot('a'), -1);
}

TEST(BbsFileNames, WhatACallerMayAskForAndWhatAnUploadIsCalled)
{
    struct Case
    {
        const char* name;
        bool plain;
    };
    const Case requests[] = {
        {"FILE.ZIP", true}, {"*.ZIP", true},    {"file?.*", true}, {"..\\*.*", false}, {"../x", false},
        {"a/b", false},     {"c:x.zip", false}, {"..", false},     {"x..y", false},
    };
    for (const Case& c : requests)
        EXPECT_EQ(mailer::IsPlainRequestName(c.name), c.plain) << c.name;
    EXPECT_TRUE(mailer::IsFileListName("files.bbs"));
    EXPECT_TRUE(mailer::IsFileListName("Files.Bak"));
    EXPECT_FALSE(mailer::IsFileListName("files.zip"));

    struct Offer
    {
        const char* offered;
        bool taken;
        const char* name;
    };
    const Offer offers[] = {
        {"C:\\up\\x.zip", true, "x.zip"},
        {"../../etc/passwd", true, "passwd"},
        {"a\x01"
         "b.txt",
         true, "a_b.txt"},
        {"..", false, ""},
        {"dir/", false, ""},
        {"", false, ""},
    };
    for (const Offer& o : offers) {
        std::string name;
        EXPECT_EQ(mailer::CleanOfferedName(o.offered, name), o.taken) << o.offered;
        if (o.taken) {
            EXPECT_EQ(name, o.name) << o.offered;
        }
    }
}

class BbsAreaFiles : public bbstest::BbsStation
{
};

TEST_F(BbsAreaFiles, AnUploadNeverReplacesAFileInAnyCase)
{
    std::filesystem::create_directories(m_dir.Path() / "up");
    WriteBase("up/FILE.ZIP", "old");
    WriteBase("up/fil0.zip", "old");
    EXPECT_EQ(mailer::MakeFreeName(Base("up"), "new.zip"), "new.zip");
    EXPECT_EQ(mailer::MakeFreeName(Base("up"), "file.zip"), "fil1.zip");
    EXPECT_EQ(mailer::MakeFreeName(Base("up"), "File.Zip"), "Fil1.Zip");
}

TEST_F(BbsAreaFiles, DownloadsMatchOnlyPlainNamesInTheAreasTheUserMayEnter)
{
    std::filesystem::create_directories(m_dir.Path() / "open");
    std::filesystem::create_directories(m_dir.Path() / "closed");
    for (const char* f : {"open/ONE.ZIP", "open/TWO.TXT", "open/FILES.BBS", "closed/THREE.ZIP", "secret.txt"})
        WriteBase(f, "x");
    core::CConfigList areas;
    areas.AddTail(Base("open") + "\tOpen area\t0\t\t\t\t\t\t\t\t\t\t");
    areas.AddTail(Base("closed") + "\tClosed area\t50\tS\t\t\t\t\t\t\t\t\t");
    ASSERT_EQ(areas.SaveList(mailer::kBbsAreaFile, 0), 1);
    mailer::BbsConsole console;
    mailer::BbsSessionState state;
    state.user.level = 10;
    bbstest::ManualClock clock;
    mailer::BbsTerminal t(mailer::kBbsLocalPort, console, state, clock);

    const auto names = [&](const std::vector<std::string>& asked) {
        std::vector<std::string> out;
        for (const std::string& path : mailer::CollectDownloadFiles(t, asked))
            out.push_back(path.substr(m_dir.Str().size() + 1));
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names({"one.zip"}), std::vector<std::string>{"open/ONE.ZIP"});
    // The list itself is never offered; a mask finds the rest.
    EXPECT_EQ(names({"*.*"}), (std::vector<std::string>{"open/ONE.ZIP", "open/TWO.TXT"}));
    EXPECT_EQ(names({"..\\*.*", "../secret.txt", "/etc/passwd", "c:*.*", "THREE.ZIP"}), std::vector<std::string>{});
    state.user.level = 50;
    state.user.groups = "ST";
    EXPECT_EQ(names({"three.zip"}), std::vector<std::string>{"closed/THREE.ZIP"});
}

TEST_F(BbsAreaFiles, AListShowsEachFileWithItsMarkAndThePromptMarksThem)
{
    std::filesystem::create_directories(m_dir.Path() / "area");
    WriteBase("area/ONE.ZIP", std::string(2048, 'x'));
    WriteBase("area/THREE.ZIP", "x");
    WriteBase("area/FILES.BBS", "ONE.ZIP   The first\r\n   +and more\r\n -- a comment --\r\nGONE.ZIP  Not here\r\n"
                                "THREE.ZIP The third\r\n");
    mailer::BbsConsole console;
    mailer::BbsSessionState state;
    state.language = "ENGLISH";
    state.user.lines_per_page = 24;
    state.user.seconds_left = 600;
    // The caller marks A and C (the first and the third file), then a character no file holds, and stops.
    ScriptCaller({{"[M]ark files", "m"}, {"The characters of the files to mark:", "acz\r"}, {"[M]ark files", "n"}},
                 false);
    mailer::PortClock clock(kPort, console);
    mailer::BbsTerminal t(kPort, console, state, clock);
    std::vector<std::string> marked;
    mailer::BbsListFiles(t, Base("area/FILES.BBS"), marked);
    EXPECT_EQ(StepsLeft(), 0u) << Heard();
    EXPECT_EQ(marked, (std::vector<std::string>{"ONE.ZIP", "THREE.ZIP"}));
    const std::string heard = Heard();
    EXPECT_NE(heard.find("A ONE.ZIP        2k"), std::string::npos) << heard;
    EXPECT_NE(heard.find("B GONE.ZIP          >OFFLINE< Not here"), std::string::npos) << heard;
    EXPECT_NE(heard.find(" -- a comment --"), std::string::npos);
    EXPECT_NE(heard.find(std::string(30, ' ') + "and more"), std::string::npos);
    EXPECT_NE(heard.find(mailer::BbsFileDateText(std::time(nullptr))), std::string::npos);
}

TEST(BbsAccess, GroupMasksAndDailyMinutesOfTheLevels)
{
    struct Mask
    {
        const char* mask;
        const char* groups;
        bool match;
    };
    const Mask masks[] = {
        {"", "", true},     {"*", "", true},     {"A*", "", true},  {"A", "A", true},
        {"AB", "A", false}, {"AB", "BCA", true}, {"B", "a", false},
    };
    for (const Mask& m : masks)
        EXPECT_EQ(mailer::BbsGroupsMatch(m.mask, m.groups), m.match) << m.mask << " / " << m.groups;

    core::CConfigList levels;
    levels.AddTail("100\t60");
    levels.AddTail("10\t20");
    levels.AddTail("20\t30");
    const int cases[][2] = {{5, 777}, {10, 1200}, {19, 1200}, {20, 1800}, {50, 1800}, {100, 3600}, {150, 3600}};
    for (const auto& c : cases)
        EXPECT_EQ(mailer::BbsDailySeconds(levels, c[0], 777), c[1]) << c[0];

    mailer::BbsSessionUser user;
    user.level = 20;
    user.groups = "A";
    EXPECT_TRUE(mailer::BbsAreaAllowed("/files\tFiles\t20\t\t", user));
    EXPECT_FALSE(mailer::BbsAreaAllowed("/files\tFiles\t21\t\t", user));
    EXPECT_FALSE(mailer::BbsAreaAllowed("/files\tFiles\t10\tAB\t", user));
}

TEST(BbsMenuLines, DirectivesLevelsMasksAndQuotes)
{
    mailer::ParsedMenuLine line;
    ASSERT_TRUE(mailer::ParseBbsMenuLine("addcommand\t20 AB Dd DOWNLOAD one two", line));
    EXPECT_EQ(line.directive, mailer::BbsMenuDirective::AddCommand);
    EXPECT_EQ(line.level, 20);
    EXPECT_EQ(line.mask, "AB");
    EXPECT_EQ(line.entry.keys, "Dd");
    EXPECT_EQ(line.entry.command, "DOWNLOAD");
    EXPECT_EQ(line.entry.arguments[0], "one");
    EXPECT_EQ(line.entry.arguments[1], "two");
    ASSERT_TRUE(mailer::ParseBbsMenuLine("OUTPUT 0 * \"^[FE  Main menu\" trailing", line));
    EXPECT_EQ(line.directive, mailer::BbsMenuDirective::Output);
    EXPECT_EQ(line.text, "^[FE  Main menu");
    ASSERT_TRUE(mailer::ParseBbsMenuLine("DISPLAYFILE 5 * NEWS", line));
    EXPECT_EQ(line.file, "NEWS");
    EXPECT_FALSE(mailer::ParseBbsMenuLine("; a comment", line));
    EXPECT_FALSE(mailer::ParseBbsMenuLine("   ", line));
    EXPECT_EQ(mailer::SplitBbsMenuFile("one\r\ntwo\n\nthree"), (std::vector<std::string>{"one", "two", "", "three"}));
}

}  // namespace
