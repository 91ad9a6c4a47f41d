#include "mailer/answer/incoming_file.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "platform/win/file_system.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace zl = platform::zmodemlib;

// A local time as the offer names it.
zl::ZModemFileInfo Offer(const std::string& name, std::uint32_t size, std::time_t when)
{
    std::tm t{};
    localtime_r(&when, &t);
    zl::ZModemFileInfo info;
    info.name = name;
    info.size = size;
    info.year = t.tm_year + 1900;
    info.month = t.tm_mon + 1;
    info.day = t.tm_mday;
    info.hour = t.tm_hour;
    info.minute = t.tm_min;
    info.second = t.tm_sec;
    return info;
}

class IncomingFile : public testing::Test
{
protected:
    std::string Make(const std::string& name, std::size_t size, std::time_t when)
    {
        const std::string path = m_dir / name;
        testsupport::WriteFileText(path, std::string(size, 'x'));
        EXPECT_EQ(platform::win::SetFileTimes(path, when, when), platform::win::FileError::None);
        return path;
    }

    testsupport::TempDir m_dir;
    const std::time_t m_when = 1700000000;  // a whole minute plus 20 seconds
};

TEST_F(IncomingFile, TheOfferAgainstTheFileThatIsThere)
{
    Make("A.PKT", 100, m_when);
    struct Case
    {
        const char* what;
        const char* name;
        std::uint32_t size;
        std::time_t when;
        bool renaming;
        int result;
        std::int64_t offset;
    };
    const Case cases[] = {
        {"no such file", "B.PKT", 100, m_when, false, mailer::kIncomingReceive, 0},
        {"the same file", "A.PKT", 100, m_when, false, mailer::kIncomingSkip, 0},
        {"a larger offer resumes", "A.PKT", 150, m_when, false, mailer::kIncomingResume, 100},
        {"a smaller offer is received anew", "A.PKT", 50, m_when, false, mailer::kIncomingReceive, 0},
        {"the hour is not compared", "A.PKT", 100, m_when + 3600, false, mailer::kIncomingSkip, 0},
        {"another second is another file", "A.PKT", 100, m_when + 1, false, mailer::kIncomingDateDiffers, 0},
        {"another day is another file", "A.PKT", 100, m_when + 86400, false, mailer::kIncomingDateDiffers, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zl::ZModemFileInfo offer = Offer(c.name, c.size, c.when);
        std::int64_t offset = -1;
        EXPECT_EQ(mailer::CheckIncomingFile(m_dir.Str(), offset, offer, c.renaming), c.result);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(offer.name, c.name);
    }
}

TEST_F(IncomingFile, ADifferingDateWithRenamingAllowedGivesTheOfferAFreeName)
{
    Make("0000ABCD.MO0", 10, m_when);
    Make("0000ABCD.MO1", 10, m_when);
    zl::ZModemFileInfo offer = Offer("0000abcd.mo0", 10, m_when + 7);
    std::int64_t offset = -1;
    EXPECT_EQ(mailer::CheckIncomingFile(m_dir.Str(), offset, offer, true), mailer::kIncomingReceive);
    EXPECT_EQ(offer.name, "0000abcd.mo2");
    EXPECT_EQ(offset, 0);
}

TEST_F(IncomingFile, UniqueNames)
{
    const std::string dir = m_dir.Str();
    EXPECT_EQ(mailer::MakeUniqueName(dir + "/FREE.ZIP"), dir + "/FREE.ZIP");

    // Packets take the first free "%08X.PKT" of the folder, whatever their own name was.
    Make("1234ABCD.PKT", 1, m_when);
    Make("00000000.PKT", 1, m_when);
    EXPECT_EQ(mailer::MakeUniqueName(dir + "/1234ABCD.PKT"), dir + "/00000001.PKT");

    // Other names count their last character through 0-9 and A-Z, then the one before it.
    Make("FILE.ZIP", 1, m_when);
    EXPECT_EQ(mailer::MakeUniqueName(dir + "/FILE.ZIP"), dir + "/FILE.ZI0");
    for (const char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        Make(std::string("FILE.ZI") + c, 1, m_when);
    EXPECT_EQ(mailer::MakeUniqueName(dir + "/FILE.ZIP"), dir + "/FILE.Z0Z");
}

}  // namespace
