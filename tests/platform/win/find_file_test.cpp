#include "platform/win/find_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

namespace pw = platform::win;

TEST(DosMask, Cases)
{
    struct Case
    {
        const char* name;
        const char* mask;
        bool match;
    };
    const Case cases[] = {
        {"readme", "*.*", true},  // "*.*" also takes names without a dot
        {"a.b.c", "*.*", true},
        {"readme", "*.", true},  // "*." only names without a dot
        {"read.me", "*.", false},
        {"00000001", "00000001.*", true},  // "NAME.*" takes NAME alone
        {"00000001.HDR", "00000001.*", true},
        {"00000001.mes", "00000001.*", true},
        {"000000012.mes", "00000001.*", false},
        {"ABCD1234.PKT", "*.pkt", true},  // without regard to case
        {"abcd1234.pkt.bak", "*.pkt", false},
        {"x.pkt", "?.PKT", true},
        {"xy.pkt", "?.pkt", false},
        {"ab.pkt", "????????.pkt", true},  // '?' matches nothing before the dot
        {"abcdefghi.pkt", "????????.pkt", false},
        {"1234abcd.su0", "*.su?", true},
        {"1234abcd.su", "*.su?", true},
        {"nodelist.123", "nodelist.???", true},
        {"NODELIST", "nodelist", true},
        {"nodelist.a", "nodelist", false},
        {"ab.c", "*?.c", true},  // the '*' gives back what '?' needs
        {"abcabd.txt", "*abd.*", true},
        {"x.y.z", "*.z", true},
        {"aaa", "*a*a*a*a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.mask);
        EXPECT_EQ(pw::MatchesDosMask(c.name, c.mask), c.match);
    }
}

// Masks come from peers (file requests): many stars against a long name must not take exponential time.
TEST(DosMask, ManyStarsAgainstALongName)
{
    const std::string mask = "*a*a*a*a*a*a*a*b";
    EXPECT_FALSE(pw::MatchesDosMask(std::string(60, 'a'), mask));
    EXPECT_TRUE(pw::MatchesDosMask(std::string(60, 'a') + "b", mask));
    EXPECT_FALSE(pw::MatchesDosMask(std::string(200, 'a'), "*a*a*a*a*a*a*a*a*a*a*a*a*b"));
}

TEST(FileFinder, ListsMatchesOfACaseInsensitiveFolder)
{
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.Path() / "Inbound");
    std::filesystem::create_directory(dir.Path() / "Inbound/sub.pkt");
    testsupport::WriteFileText(dir / "Inbound/A.PKT", "12345");
    testsupport::WriteFileText(dir / "Inbound/b.pkt", "");
    testsupport::WriteFileText(dir / "Inbound/c.txt", "");

    std::vector<std::string> names;
    for (const auto& f : pw::FindFiles(dir / "INBOUND\\*.pkt")) {
        names.push_back(f.name + (f.is_directory ? "/" : ""));
        if (f.name == "A.PKT") {
            EXPECT_EQ(f.size, 5u);
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.PKT", "b.pkt", "sub.pkt/"}));

    EXPECT_EQ(pw::FindFiles(dir / "Inbound/*.*").size(), 4u);  // "." and ".." are never reported
    EXPECT_TRUE(pw::AnyFileMatches(dir / "inbound/C.TXT"));
    EXPECT_FALSE(pw::AnyFileMatches(dir / "inbound/*.zip"));
    EXPECT_FALSE(pw::AnyFileMatches(dir / "missing/*.*"));
}

TEST(FileFinder, ANameWithoutWildcardsFindsEverySpellingOfItAndFollowsTheFolder)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "Mail.PKT", "1");
    testsupport::WriteFileText(dir / "MAIL.pkt", "22");
    testsupport::WriteFileText(dir / "mail.pk", "");
    const auto names = [&](const std::string& mask) {
        std::vector<std::string> out;
        for (const auto& f : pw::FindFiles(dir / mask))
            out.push_back(f.name + ":" + std::to_string(f.size));
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names("mail.pkt"), (std::vector<std::string>{"MAIL.pkt:2", "Mail.PKT:1"}));
    EXPECT_EQ(names("MAIL.PK"), (std::vector<std::string>{"mail.pk:0"}));
    EXPECT_TRUE(names("mail").empty());
    EXPECT_TRUE(names("mail.pkt.").empty());  // a trailing '.' asks for a name without an extension

    // Names made and removed past the platform layer after the first look are seen at the next.
    std::filesystem::remove(dir.Path() / "MAIL.pkt");
    testsupport::WriteFileText(dir / "mAiL", "3");
    EXPECT_EQ(names("mail.pkt"), (std::vector<std::string>{"Mail.PKT:1"}));
    EXPECT_EQ(names("MAIL"), (std::vector<std::string>{"mAiL:1"}));
}

}  // namespace
