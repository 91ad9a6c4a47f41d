// Bad-transfer recovery: the "BAD-XFER.LOG" lines, the partial files of the TEMP folder and what becomes of a
// receive that is offered again, completed or broken off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/settings/profile_settings.h"
#include "mailer/transfer/bad_xfer.h"
#include "mailer/transfer/bad_xfer_log.h"
#include "tests/mailer/transfer/transfer_station.h"

namespace {

namespace fs = std::filesystem;
using mailertest::TransferStation;

class BadXfer : public TransferStation
{
protected:
    std::string Log()
    {
        return fs::exists(mailer::BadXferLogPath()) ? testsupport::ReadFileText(mailer::BadXferLogPath()) : "";
    }
    void Append(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
    }
};

TEST(BadXferLine, ReadAndWritten)
{
    mailer::BadXferEntry e;
    ASSERT_TRUE(mailer::ParseBadXferLine("B2A.BIN BAD-XFER.000 200000 15314302126 0", e));
    EXPECT_EQ(e.name, "B2A.BIN");
    EXPECT_EQ(e.partial, "BAD-XFER.000");
    EXPECT_EQ(e.size, 200000);
    EXPECT_EQ(e.time, 01'5314302126);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(mailer::FormatBadXferLine(e), "B2A.BIN BAD-XFER.000 200000 15314302126 0");

    const char* const refused[] = {
        "",
        "B2A.BIN BAD-XFER.000 200000 15314302126",    // a field short
        "B2A.BIN BAD-XFER.000 20x000 15314302126 0",  // the size is decimal
        "B2A.BIN BAD-XFER.000 200000 15314302128 0",  // the time is octal
        "B2A.BIN BAD-XFER.000 -5 1 0",                // a negative size
        "B2A.BIN ../../etc/passwd 5 1 0",             // the partial file is a plain name in TEMP
        "..\\X BAD-XFER.001 5 1 0",
        "B2A.BIN BAD-XFER.000 99999999999999999999 1 0",
    };
    for (const char* line : refused) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(mailer::ParseBadXferLine(line, e));
    }
    EXPECT_TRUE(mailer::ParseBadXferLine("  X.ZIP\tBAD-XFER.002  1 7 2 trailing words", e));
    EXPECT_EQ(e.status, 2);
}

// The series: a new file takes BAD-XFER.000, the next one .001; the first offered again resumes into its partial
// file; once complete it moves into the inbound (made unique) and its line goes.
TEST_F(BadXfer, TheSeriesResumesAndFinishes)
{
    mailer::ReceiveTarget a;
    ASSERT_EQ(mailer::BadXferLookup("A.ZIP", 5000, 1700000000, a), mailer::kReceiveOffered);
    EXPECT_EQ(a.path, Temp() + "/BAD-XFER.000");
    EXPECT_TRUE(fs::exists(a.path));
    EXPECT_TRUE(a.keep_entry);
    mailer::ReceiveTarget b;
    ASSERT_EQ(mailer::BadXferLookup("B.ZIP", 7, 1700000001, b), mailer::kReceiveOffered);
    EXPECT_EQ(b.partial, "BAD-XFER.001");
    EXPECT_EQ(Log(), "A.ZIP BAD-XFER.000 5000 14524770400 0\nB.ZIP BAD-XFER.001 7 14524770401 0\n");

    Append(a.path, std::string(2000, 'a'));
    mailer::AbortBadXfer(a);  // the line stays, so does the partial file
    EXPECT_TRUE(fs::exists(a.path));

    mailer::ReceiveTarget again;
    ASSERT_EQ(mailer::BadXferLookup("a.zip", 5000, 1700000000, again), mailer::kReceiveOffered);  // any case
    EXPECT_EQ(again.path, a.path);
    EXPECT_EQ(fs::file_size(again.path), 2000u);
    mailer::ReceiveTarget other_size;
    ASSERT_EQ(mailer::BadXferLookup("A.ZIP", 5001, 1700000000, other_size), mailer::kReceiveOffered);
    EXPECT_EQ(other_size.partial, "BAD-XFER.002");  // another file of that name

    Append(again.path, std::string(3000, 'a'));
    testsupport::WriteFileText(Inbound() + "/A.ZIP", "an older A.ZIP");
    const mailer::FinishResult done = mailer::FinishBadXfer(again, false);
    EXPECT_TRUE(done.moved);
    EXPECT_EQ(done.new_name, "a.001");  // the name as it was offered this time, counted up
    EXPECT_EQ(fs::file_size(Inbound() + "/" + done.new_name), 5000u);
    EXPECT_EQ(testsupport::ReadFileText(Inbound() + "/A.ZIP"), "an older A.ZIP");
    EXPECT_FALSE(fs::exists(again.path));
    EXPECT_EQ(Log().find("BAD-XFER.000"), std::string::npos) << Log();
    EXPECT_NE(Log().find("B.ZIP BAD-XFER.001"), std::string::npos);
}

TEST_F(BadXfer, StatusesOfTheLogAndTheInboundCopy)
{
    testsupport::WriteFileText(Temp() + "/BAD-XFER.005", "part");
    testsupport::WriteFileText(Temp() + "/BAD-XFER.006", "part");
    testsupport::WriteFileText(mailer::BadXferLogPath(), "HAVE.ZIP BAD-XFER.005 10 1 1\r\n"
                                                         "SKIP.ZIP BAD-XFER.006 10 1 2\r\n"
                                                         "GONE.ZIP BAD-XFER.007 10 1 0\r\n");
    mailer::ReceiveTarget t;
    EXPECT_EQ(mailer::BadXferLookup("HAVE.ZIP", 10, 1, t), mailer::kAlreadyHave);
    EXPECT_EQ(mailer::BadXferLookup("SKIP.ZIP", 10, 1, t), mailer::kSkipOffered);
    // A line whose partial file has gone names nothing: a new partial file is made.
    EXPECT_EQ(mailer::BadXferLookup("GONE.ZIP", 10, 1, t), mailer::kReceiveOffered);
    EXPECT_EQ(t.partial, "BAD-XFER.000");

    // A file of the inbound with the same size and time is received into, at its end.
    const std::string copy = MakeFile(Inbound() + "/SAME.PKT", 300);
    fs::last_write_time(
        copy, fs::file_time_type::clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{1600000000}}));
    ASSERT_EQ(mailer::BadXferLookup("SAME.PKT", 300, 1600000000, t), mailer::kReceiveOffered);
    EXPECT_EQ(t.path, copy);
    EXPECT_TRUE(t.partial.empty());
    const mailer::FinishResult done = mailer::FinishBadXfer(t, false);  // nothing to move, and no duplicate
    EXPECT_TRUE(done.moved);
    EXPECT_TRUE(done.new_name.empty());
    mailer::AbortBadXfer(t);  // a complete file of the inbound is never deleted
    EXPECT_EQ(fs::file_size(copy), 300u);
}

TEST_F(BadXfer, TheSkipNewFileSetting)
{
    const struct
    {
        const char* value;
        int answer;
    } cases[] = {{"0", mailer::kReceiveOffered},
                 {"1", mailer::kAlreadyHave},
                 {"2", mailer::kSkipOffered},
                 {"7", mailer::kReceiveOffered}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        core::ProfileWriteString(core::ProfileSection::Common, "SkipNewFile", c.value, false);
        mailer::ReceiveTarget t;
        EXPECT_EQ(mailer::BadXferLookup(std::string("NEW") + c.value + ".ZIP", 10, 1, t), c.answer);
    }
    // Only the file that is received gets a partial file and a line.
    EXPECT_EQ(Log(), "NEW0.ZIP BAD-XFER.000 10 1 0\nNEW7.ZIP BAD-XFER.001 10 1 0\n");
}

TEST_F(BadXfer, RemovalAndTheRemoveRequest)
{
    mailer::ReceiveTarget t;
    ASSERT_EQ(mailer::BadXferLookup("X.ZIP", 10, 1, t), mailer::kReceiveOffered);
    Append(mailer::BadXferLogPath(), "a line of another program\n");
    t.keep_entry = false;  // the operator asked to remove the file
    mailer::AbortBadXfer(t);
    EXPECT_FALSE(fs::exists(t.path));
    EXPECT_EQ(Log(), "a line of another program\n");  // lines that are no entries are left as they stand
    EXPECT_NE(SessionLog().find("-HRECV: Bad xfer - file deleted"), std::string::npos);

    // A removal asked for at the end deletes the completed file too.
    ASSERT_EQ(mailer::BadXferLookup("Y.ZIP", 3, 1, t), mailer::kReceiveOffered);
    Append(t.path, "yyy");
    const mailer::FinishResult done = mailer::FinishBadXfer(t, true);
    EXPECT_TRUE(done.moved);
    EXPECT_FALSE(fs::exists(Inbound() + "/Y.ZIP"));

    // The last entry leaving removes the log.
    ASSERT_EQ(mailer::BadXferLookup("Z.ZIP", 3, 1, t), mailer::kReceiveOffered);
    fs::remove(mailer::BadXferLogPath());
    ASSERT_TRUE(mailer::AppendBadXferEntry({"Z.ZIP", t.partial, 3, 1, 0}));
    ASSERT_TRUE(mailer::RemoveBadXferEntry(t.partial));
    EXPECT_FALSE(fs::exists(mailer::BadXferLogPath()));
    EXPECT_FALSE(fs::exists(m_dir / "BAD-XFER.$$$"));
}

}  // namespace
