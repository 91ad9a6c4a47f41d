// Bundles in the inbound: made by zip or by our own archive library, unpacked and tossed; entries that climb
// out of the inbound never land outside it.
#include "mailproc/tosser/tosser_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/packers/packer_table.h"
#include "mailproc/bundles/archive_library.h"
#include "mailproc/bundles/pack_mail.h"
#include "mailproc/tosser/bundle_unpack.h"
#include "platform/win/file_system.h"
#include "tests/mailproc/support/raw_packet.h"
#include "tests/mailproc/tosser/toss_fixture.h"
#include "tests/support/peer.h"

namespace {

using tossfix::TossTest;

rawpkt::Message Echo(const std::string& area, const std::string& subject)
{
    rawpkt::Message m;
    m.subject = subject;
    m.text = "AREA:" + area + "\rBody of " + subject + "\r";
    return m;
}

class BundleTest : public TossTest
{
protected:
    void SetUp() override
    {
        TossTest::SetUp();
        core::LoadPackerTable(true);
        std::filesystem::create_directories(m_dir / "src");
        WriteSource();
    }
    void WriteSource()
    {
        testsupport::WriteFileBytes(m_dir / "src/0000aa01.pkt",
                                    rawpkt::Packet(rawpkt::Header{}, {Echo("ZIP.ECHO", "one")}));
        testsupport::WriteFileBytes(
            m_dir / "src/0000aa02.pkt",
            rawpkt::Packet(rawpkt::Header{}, {Echo("ZIP.ECHO", "two"), Echo("ZIP.ECHO", "three")}));
    }
    void TearDown() override
    {
        platform::win::SetFileRenameHook({});
        mailproc::FreeArchiveLibrary();
        TossTest::TearDown();
    }

    // The two packets packed into a bundle of the inbound by our own archive library.
    void PackSourceInto(const std::string& bundle)
    {
        ASSERT_TRUE(mailproc::LoadArchiveLibrary(testsupport::BinaryDir() + "/bin/libtrelbox.so"));
        WriteProfile("Tosser", "EnableBuiltinArc", "1");
        ASSERT_EQ(mailproc::PackMail(InboundFile(bundle), m_dir / "src/*.pkt", "PKZIP"), 1);
        ASSERT_FALSE(std::filesystem::exists(m_dir / "src/0000aa01.pkt"));
    }
};

TEST_F(BundleTest, ZipBundleIsUnpackedByTheExternalUnpackerAndTossed)
{
    if (!testsupport::RequirePeer("zip") || !testsupport::RequirePeer("unzip"))
        return;
    const auto r = testsupport::RunPeer(
        {"zip", "-q", "-j", InboundFile("6b30f923.su1"), m_dir / "src/0000aa01.pkt", m_dir / "src/0000aa02.pkt"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // A packet of the same name already waits in the inbound: the unpacked one must not replace it.
    testsupport::WriteFileBytes(InboundFile("0000aa01.pkt"),
                                rawpkt::Packet(rawpkt::Header{}, {Echo("ZIP.ECHO", "waiting")}));
    mailproc::TosserMain();
    EXPECT_TRUE(InboundNames().empty());
    const auto mails = Mails("ZIP.ECHO");
    ASSERT_EQ(mails.size(), 4u);
    EXPECT_TRUE(HasLine("Unpacking  6b30f923.su1 (PKZIP)"));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "IMPORT"));
}

TEST_F(BundleTest, EntriesThatClimbOutStayInTheInbound)
{
    if (!testsupport::RequirePeer("/usr/bin/python3") || !testsupport::RequirePeer("unzip"))
        return;
    // An absolute name that points into the test's folder (write() would strip the leading '/'; a ZipInfo keeps it).
    const std::string absolute = m_dir / "absolute.pkt";
    const std::string script = "import sys, zipfile\n"
                               "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                               "z.write(sys.argv[2], '../../escaped.pkt')\n"
                               "z.writestr(zipfile.ZipInfo(sys.argv[4]), open(sys.argv[2], 'rb').read())\n"
                               "z.write(sys.argv[3], 'deep/down/0000aa02.pkt')\n"
                               "z.close()\n";
    const auto r = testsupport::RunPeer({"/usr/bin/python3", "-c", script, InboundFile("00000001.we0"),
                                         m_dir / "src/0000aa01.pkt", m_dir / "src/0000aa02.pkt", absolute});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    mailproc::UnpackMailArchives();
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path().parent_path() / "escaped.pkt"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "escaped.pkt"));
    EXPECT_FALSE(std::filesystem::exists(absolute));
    for (const auto& name : InboundNames())
        EXPECT_NE(name, mailproc::kStagingFolder);
}

TEST_F(BundleTest, BuiltinUnpackOfOurArchiveLibrary)
{
    if (!testsupport::RequirePeer("zip"))
        return;
    ASSERT_TRUE(mailproc::LoadArchiveLibrary(testsupport::BinaryDir() + "/bin/libtrelbox.so"));
    WriteProfile("Tosser", "EnableBuiltinArc", "1");
    const auto r = testsupport::RunPeer(
        {"zip", "-q", "-j", InboundFile("6b30f923.fr0"), m_dir / "src/0000aa01.pkt", m_dir / "src/0000aa02.pkt"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    mailproc::TosserMain();
    EXPECT_TRUE(InboundNames().empty());
    EXPECT_EQ(Mails("ZIP.ECHO").size(), 3u);
    EXPECT_TRUE(HasLine("Unpacking  6b30f923.fr0 (Trelbox)"));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(BundleTest, BundleOfOurOwnPackIsUnpackedAndTossed)
{
    struct Case
    {
        const char* builtin;  // `EnableBuiltinArc` while tossing
        const char* bundle;
        const char* line;
    };
    const Case cases[] = {{"1", "6b30f923.tu0", "Unpacking  6b30f923.tu0 (Trelbox)"},
                          {"0", "6b30f923.we0", "Unpacking  6b30f923.we0 (PKZIP)"}};
    std::size_t tossed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundle);
        WriteSource();
        PackSourceInto(c.bundle);
        WriteProfile("Tosser", "EnableBuiltinArc", c.builtin);
        if (c.builtin[0] == '0' && !testsupport::RequirePeer("unzip"))
            return;
        mailproc::TosserMain();
        EXPECT_TRUE(InboundNames().empty());
        tossed += 3;
        EXPECT_EQ(Mails("ZIP.ECHO").size(), tossed);
        EXPECT_TRUE(HasLine(c.line));
    }
}

TEST_F(BundleTest, UnpackedBundleWhosePacketsCannotAllMoveIsSetAsideWithoutAnotherUnpacker)
{
    PackSourceInto("6b30f923.th0");
    // One packet cannot leave the staging folder, once.
    int failures = 1;
    platform::win::SetFileRenameHook([&](const std::string& from, const std::string&) {
        return from.find(mailproc::kStagingFolder) != std::string::npos && from.ends_with("0000aa02.pkt") &&
                       failures-- > 0
                   ? EIO
                   : 0;
    });
    mailproc::UnpackMailArchives();
    // The packet that came out stays once; the bundle keeps both for the user.
    EXPECT_EQ(InboundNames(), (std::vector<std::string>{"0000aa01.pkt", "6b30f923.BAD"}));
    EXPECT_FALSE(HasLine("(PKZIP)"));
    EXPECT_TRUE(HasLine("Error unpacking 6b30f923.th0"));
}

TEST_F(BundleTest, BundleThatCannotBeSetAsideIsReportedSo)
{
    testsupport::WriteFileText(InboundFile("12345678.mo0"), "this is no archive at all");
    platform::win::SetFileRenameHook(
        [](const std::string&, const std::string& to) { return to.ends_with(".BAD") ? EACCES : 0; });
    mailproc::UnpackMailArchives();
    EXPECT_TRUE(HasLine("Cannot rename '" + InboundFile("12345678.mo0") + "'"));
    EXPECT_FALSE(HasLine("Archive renamed to"));
    EXPECT_EQ(InboundNames(), std::vector<std::string>{"12345678.mo0"});
}

}  // namespace
