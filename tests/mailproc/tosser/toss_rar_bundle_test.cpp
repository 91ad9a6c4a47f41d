// A RAR bundle in the inbound: unpacked by the archive library through our RAR library when it is there,
// by the packer table's external row (unrar-free) when the archive library finds no RAR library beside it.
#include "mailproc/tosser/tosser_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/packers/packer_table.h"
#include "mailproc/bundles/archive_library.h"
#include "tests/archive/support/rar_test_writer.h"
#include "tests/mailproc/support/raw_packet.h"
#include "tests/mailproc/tosser/toss_fixture.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;

rawpkt::Message Echo(const std::string& subject)
{
    rawpkt::Message m;
    m.subject = subject;
    m.text = "AREA:RAR.ECHO\rBody of " + subject + "\r";
    return m;
}

class RarBundleTest : public tossfix::TossTest
{
protected:
    void SetUp() override
    {
        TossTest::SetUp();
        core::LoadPackerTable(true);
    }
    void TearDown() override
    {
        mailproc::FreeArchiveLibrary();
        TossTest::TearDown();
    }
    void WriteBundle(const std::string& name)
    {
        const auto one = rawpkt::Packet(rawpkt::Header{}, {Echo("one")});
        const auto two = rawpkt::Packet(rawpkt::Header{}, {Echo("two"), Echo("three")});
        testsupport::WriteFileBytes(InboundFile(name),
                                    archivetest::WriteTestRar({{"0000AA01.PKT", one}, {"0000AA02.PKT", two}}).front());
    }
};

TEST_F(RarBundleTest, UnpackedByTheArchiveLibraryOrByTheExternalRowWithoutTheRarLibrary)
{
    ASSERT_TRUE(testsupport::RequirePeer("unrar-free"));
    const std::string built = testsupport::BinaryDir() + "/bin/libtrelbox.so";
    // A copy of the archive library alone in a folder finds no RAR library beside it.
    const std::string alone = m_dir / "alone";
    fs::create_directories(alone);
    fs::copy_file(built, alone + "/libtrelbox.so");
    struct Case
    {
        std::string library;
        const char* bundle;
        const char* line;  // how it was unpacked
        bool builtin_failed;
    };
    const Case cases[] = {{built, "6b30f923.we0", "Unpacking  6b30f923.we0 (Trelbox)", false},
                          {alone + "/libtrelbox.so", "6b30f923.we1", "Unpacking  6b30f923.we1 (RAR)", true}};
    std::size_t tossed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        mailproc::FreeArchiveLibrary();
        ASSERT_TRUE(mailproc::LoadArchiveLibrary(c.library));
        WriteProfile("Tosser", "EnableBuiltinArc", "1");
        m_messages.clear();
        WriteBundle(c.bundle);
        mailproc::TosserMain();
        EXPECT_TRUE(InboundNames().empty());
        tossed += 3;
        EXPECT_EQ(Mails("RAR.ECHO").size(), tossed);
        EXPECT_TRUE(HasLine(c.line));
        // The archive library's failure (24, the missing library) is reported before the external row runs.
        EXPECT_EQ(!m_messages.empty(), c.builtin_failed);
    }
}

}  // namespace
