// The tosser's own programs, the packer table's unpackers and the pre-toss batch "toss.bat": a missing program
// and a time-out are told with their messages, a failing one with its exit code, and what they print goes to
// the tosser log, never to the station's own output.
#include "mailproc/tosser/tosser_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/packers/packer_table.h"
#include "mailproc/bundles/external_packer.h"
#include "mailproc/tosser/bundle_unpack.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "tests/mailproc/support/raw_packet.h"
#include "tests/mailproc/tosser/toss_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;

class TosserProgramsTest : public tossfix::TossTest
{
protected:
    void SetUp() override
    {
        TossTest::SetUp();
        ASSERT_TRUE(ui::InitializeUi(ui::BackendKind::Headless));
        ui::testing::Reset();
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
    }
    void TearDown() override
    {
        mailproc::SetExternalProgramTimeoutMs(mailproc::kPackerTimeoutMs);
        ui::testing::Reset();
        TossTest::TearDown();
    }
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const auto& box : ui::testing::BoxLog())
            texts.push_back(box.text);
        return texts;
    }
    std::string TosserLog() const { return testsupport::ReadFileText(m_dir / "vesktoss.log"); }
    void WriteBatch(const std::string& body) { testsupport::WriteFileText(m_dir / "toss.bat", body); }
    std::string BatchCommand() const { return "/bin/sh " + (m_dir / "toss.bat"); }
};

TEST_F(TosserProgramsTest, MissingUnpackerIsToldAndTheBundleIsSetAside)
{
    core::SetPackerEntry(0, "PKZIP\tzip -j -m %f %p\tnosuch-unpacker -o %f -d %p\t50\t4B");
    testsupport::WriteFileText(InboundFile("0000fe01.su1"), "PK\x03\x04 no real archive");
    mailproc::UnpackMailArchives();
    const std::string staging = Inbound() + "/" + mailproc::kStagingFolder;
    EXPECT_EQ(Boxes(), std::vector<std::string>{"The program of the command line nosuch-unpacker -o " +
                                                InboundFile("0000fe01.su1") + " -d " + staging + " was not found."});
    // Only the missing program is told: no exit code of a run that never was.
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(HasLine("Error unpacking 0000fe01.su1"));
    EXPECT_EQ(InboundNames(), std::vector<std::string>{"0000fe01.BAD"});
}

TEST_F(TosserProgramsTest, FailingUnpackerIsToldWithItsExitCode)
{
    core::SetPackerEntry(0, "PKZIP\tzip -j -m %f %p\tfalse %f %p\t50\t4B");
    testsupport::WriteFileText(InboundFile("0000fe01.mo0"), "PK\x03\x04 no real archive");
    mailproc::UnpackMailArchives();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(m_messages, std::vector<std::string>{"E_DEPFAULED"});
    EXPECT_EQ(InboundNames(), std::vector<std::string>{"0000fe01.BAD"});
}

TEST_F(TosserProgramsTest, WhatTheBatchPrintsGoesToTheTosserLog)
{
    WriteBatch("echo 'pretossing now'\necho 'and a warning' >&2\nexit 0\n");
    testsupport::WriteFileBytes(InboundFile("0000aa01.pkt"), rawpkt::Packet(rawpkt::Header{}, {rawpkt::Message{}}));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    mailproc::TossInbound();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find("pretossing now"), std::string::npos) << out;
    EXPECT_EQ(err.find("and a warning"), std::string::npos) << err;
    const std::string log = TosserLog();
    EXPECT_NE(log.find(" pretossing now\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" and a warning\n"), std::string::npos) << log;
    EXPECT_TRUE(HasLine("Pretossing: TOSS.BAT"));
    EXPECT_FALSE(HasLine("Error executing pretossing batch"));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Mails("NETMAIL").size(), 1u);
}

TEST_F(TosserProgramsTest, BatchThatFailsOrOutlivesItsTimeIsToldAndTheTossGoesOn)
{
    WriteBatch("exit 3\n");
    mailproc::TossInbound();
    EXPECT_TRUE(HasLine("Error executing pretossing batch ret=0 error=3"));
    EXPECT_TRUE(Boxes().empty());

    m_window.clear();
    mailproc::SetExternalProgramTimeoutMs(200);
    WriteBatch("echo 'going to sleep'\nsleep 600\n");
    testsupport::WriteFileBytes(InboundFile("0000aa01.pkt"), rawpkt::Packet(rawpkt::Header{}, {rawpkt::Message{}}));
    mailproc::TossInbound();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"The program " + BatchCommand() + " did not end in time."});
    EXPECT_TRUE(HasLine("Error executing pretossing batch ret=0 error=0"));
    EXPECT_NE(TosserLog().find(" going to sleep\n"), std::string::npos);
    EXPECT_EQ(Mails("NETMAIL").size(), 1u);
}

}  // namespace
