// Bundle names and packing: the CRC and weekday of a name, an old bundle used again, the built-in ZIP way and
// the external packer, and packets kept when a packer did not take every one of them.
#include "mailproc/bundles/bundle_name.h"
#include "mailproc/bundles/pack_mail.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>

#include "core/packers/packer_table.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/bundles/archive_library.h"
#include "mailproc/bundles/external_packer.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The running CRC-32 of a text, bit by bit: reflected 0xEDB88320, started at all ones, not inverted.
std::uint32_t RunningCrc32(const std::string& text)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char c : text) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc;
}

std::string Hex8(std::uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(v));
    return text;
}

TEST(BundleName, HexDigitsAreTheRunningCrcOfTheFolderText)
{
    EXPECT_EQ(mailproc::BundleCrcText("123456789"), "340BC6D9");  // the CRC-32 check value, not inverted
    for (const std::string folder : {"/home/point/outbound/2_5020_1", "Outbound\\2_5020_1", "OUTBOUND\\2_5020_1"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(mailproc::BundleCrcText(folder), Hex8(RunningCrc32(folder)));
    }
}

TEST(BundleName, NewNameForTheDayOrAnOldBundleOfAnyDay)
{
    testsupport::TempDir dir;
    const std::string outbound = dir / "2_5020_1";  // the call creates it
    const std::string digits = Hex8(RunningCrc32(outbound));
    std::string name;
    EXPECT_EQ(mailproc::MakeBundleName(outbound, name, 4), 0);
    EXPECT_EQ(name, outbound + "/" + digits + ".Th0");
    EXPECT_TRUE(fs::is_directory(outbound));
    EXPECT_FALSE(fs::exists(name));
    EXPECT_EQ(mailproc::MakeBundleName(outbound, name, 0), 0);
    EXPECT_EQ(name, outbound + "/" + digits + ".Su0");  // the same folder, the same digits

    // A folder named like a bundle is passed over; a Monday bundle is used again on a Thursday.
    fs::create_directories(outbound + "/00000000.SU0");
    testsupport::WriteFileText(outbound + "/1234ABCD.mo3", "bundle");
    EXPECT_EQ(mailproc::MakeBundleName(outbound, name, 4), 1);
    EXPECT_EQ(name, outbound + "/1234ABCD.mo3");
}

class PackMailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(Outbound());
        // "ZIP" packs with a command that always fails, so only the built-in way can pack.
        WriteProfile("1");
        core::LoadBasePaths(m_dir.Str());
        WritePackets();
    }
    void TearDown() override
    {
        mailproc::FreeArchiveLibrary();
        unsetenv("VESK_FAKE_PACK_RESULT");
    }

    void WriteProfile(const std::string& builtin, const std::string& pack_command = "false %f %p")
    {
        testsupport::WriteFileText(m_dir / "vesk.ini", "[Tosser]\r\nEnableBuiltinArc=" + builtin +
                                                           "\r\n[Common]\r\nHideCmdWin=1\r\n[Packers]\r\n"
                                                           "ZIP=ZIP;" +
                                                           pack_command + ";unzip -o -j %f -d %p;50;4B;;;;;;;;\r\n");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadPackerTable(false);
    }
    void WritePackets(char fill = 'a', std::size_t size = 60)
    {
        testsupport::WriteFileText(Outbound() + "/0000aa01.pkt", std::string(size, fill));
        testsupport::WriteFileText(Outbound() + "/0000aa02.pkt", std::string(size + 20, fill));
    }
    std::string Outbound() const { return m_dir / "out"; }
    std::string Bundle() const { return Outbound() + "/00000001.mo0"; }
    std::string Mask() const { return Outbound() + "/*.pkt"; }
    bool PacketsThere() const
    {
        return fs::exists(Outbound() + "/0000aa01.pkt") && fs::exists(Outbound() + "/0000aa02.pkt");
    }

    testsupport::TempDir m_dir;
};

TEST_F(PackMailTest, ZipPackerTakesTheBuiltinWayWhileItIsOpen)
{
    ASSERT_TRUE(mailproc::LoadArchiveLibrary(testsupport::BinaryDir() + "/bin/libtrelbox.so"));
    EXPECT_EQ(mailproc::PackMail(Bundle(), Mask(), "zip"), 1);
    EXPECT_FALSE(fs::exists(Outbound() + "/0000aa01.pkt"));
    EXPECT_FALSE(fs::exists(Outbound() + "/0000aa02.pkt"));
    if (!testsupport::RequirePeer("unzip"))
        return;
    const auto listed = testsupport::RunPeer({"unzip", "-Z1", Bundle()});
    ASSERT_EQ(listed.exit_code, 0) << listed.output;
    EXPECT_EQ(listed.output, "0000aa01.pkt\n0000aa02.pkt\n");

    // Packets of the same names go into the same bundle beside the first ones.
    WritePackets('b', 70);
    EXPECT_EQ(mailproc::PackMail(Bundle(), Mask(), "ZIP"), 1);
    EXPECT_FALSE(fs::exists(Outbound() + "/0000aa01.pkt"));
    const auto again = testsupport::RunPeer({"unzip", "-Z1", Bundle()});
    EXPECT_EQ(std::count(again.output.begin(), again.output.end(), '\n'), 4) << again.output;
    const auto all = testsupport::RunPeer({"unzip", "-p", Bundle()});
    EXPECT_EQ(all.output.size(), 60u + 80u + 70u + 90u);
}

TEST_F(PackMailTest, PacketsOfOneNameAndSizeWrittenInOneSecondAreBothSent)
{
    ASSERT_TRUE(mailproc::LoadArchiveLibrary(testsupport::BinaryDir() + "/bin/libtrelbox.so"));
    // The two scans write their packets in one second: both get the same DOS time (2-second steps).
    constexpr std::time_t kEven = 1767268800;
    const auto stamp = [&](std::time_t when) {
        for (const char* name : {"/0000aa01.pkt", "/0000aa02.pkt"}) {
            const utimbuf times{when, when};
            ASSERT_EQ(::utime((Outbound() + name).c_str(), &times), 0);
        }
    };
    stamp(kEven);
    ASSERT_EQ(mailproc::PackMail(Bundle(), Mask(), "zip"), 1);
    ASSERT_FALSE(PacketsThere());
    WritePackets('b');  // the same names and sizes, other mail
    stamp(kEven + 1);
    EXPECT_EQ(mailproc::PackMail(Bundle(), Mask(), "zip"), 1);
    EXPECT_FALSE(PacketsThere());

    if (!testsupport::RequirePeer("unzip"))
        return;
    const auto listed = testsupport::RunPeer({"unzip", "-Z1", Bundle()});
    ASSERT_EQ(listed.exit_code, 0) << listed.output;
    std::multiset<std::string> contents;
    std::string name;
    for (const char c : listed.output) {
        if (c != '\n') {
            name += c;
            continue;
        }
        const auto entry = testsupport::RunPeer({"unzip", "-p", Bundle(), name});
        EXPECT_EQ(entry.exit_code, 0) << name;
        contents.insert(entry.output);
        name.clear();
    }
    const std::multiset<std::string> sent = {std::string(60, 'a'), std::string(80, 'a'), std::string(60, 'b'),
                                             std::string(80, 'b')};
    EXPECT_EQ(contents, sent) << listed.output;
}

TEST_F(PackMailTest, ExternalPackerWhileTheBuiltinWayIsClosed)
{
    ASSERT_TRUE(mailproc::LoadArchiveLibrary(testsupport::BinaryDir() + "/bin/libtrelbox.so"));
    WriteProfile("0");
    EXPECT_EQ(mailproc::PackMail(Bundle(), Mask(), "ZIP"), 0);  // the external command fails
    EXPECT_TRUE(PacketsThere());
    EXPECT_FALSE(fs::exists(Bundle()));
    EXPECT_EQ(mailproc::PackMail(Bundle(), Mask(), "NOSUCH"), 0);
    EXPECT_EQ(mailproc::PackMail(Bundle(), Outbound() + "/*.xyz", "ZIP"), 1);  // nothing to pack
}

TEST_F(PackMailTest, MissingPackerIsToldAndThePacketsStay)
{
    ASSERT_TRUE(platform::ui::InitializeUi(platform::ui::BackendKind::Headless));
    platform::ui::testing::Reset();
    fs::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
    WriteProfile("0", "nosuch-packer -m %f %p");
    EXPECT_EQ(mailproc::PackMail(Bundle(), Mask(), "ZIP"), 0);
    EXPECT_TRUE(PacketsThere());
    const auto boxes = platform::ui::testing::BoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The program of the command line nosuch-packer -m " + Bundle() + " " + Outbound() +
                                 "/0000aa01.pkt " + Outbound() + "/0000aa02.pkt was not found.");
    platform::ui::testing::Reset();
}

TEST_F(PackMailTest, ExternalZipGetsEveryPacketTheMaskNames)
{
    for (const char* p : {"zip", "unzip"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    // The packer row as the station ships it for PKZIP; nothing expands "*.pkt" for it but the station.
    WriteProfile("0", "zip -j -m %f %p");
    testsupport::WriteFileText(Outbound() + "/0000aa03.tic", "not a packet");
    EXPECT_EQ(mailproc::PackMail(Bundle(), Mask(), "ZIP"), 1);
    EXPECT_FALSE(fs::exists(Outbound() + "/0000aa01.pkt"));
    EXPECT_FALSE(fs::exists(Outbound() + "/0000aa02.pkt"));
    EXPECT_TRUE(fs::exists(Outbound() + "/0000aa03.tic"));
    const auto listed = testsupport::RunPeer({"unzip", "-Z1", Bundle()});
    ASSERT_EQ(listed.exit_code, 0) << listed.output;
    EXPECT_EQ(listed.output, "0000aa01.pkt\n0000aa02.pkt\n");
}

TEST_F(PackMailTest, PackThatDidNotTakeEveryPacketKeepsThem)
{
    ASSERT_TRUE(mailproc::LoadArchiveLibrary(testsupport::BinaryDir() + "/bin/libvesk_fake_archive_library.so"));
    struct Case
    {
        const char* result;  // what Pack reports for the two packets
        int want;
        bool packets_kept;
    };
    const Case cases[] = {{"1", 0, true}, {"0", 0, true}, {"2", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        WritePackets();
        setenv("VESK_FAKE_PACK_RESULT", c.result, 1);
        EXPECT_EQ(mailproc::PackMail(Bundle(), Mask(), "PKZIP"), c.want);
        EXPECT_EQ(PacketsThere(), c.packets_kept);
    }
}

TEST_F(PackMailTest, FindPackCommandByNameInAnyCase)
{
    std::string command = "x";
    EXPECT_EQ(mailproc::FindPackCommand("zip", command), 1);
    EXPECT_EQ(command, "false %f %p");
    EXPECT_EQ(mailproc::FindPackCommand("ZIPX", command), 0);
}

}  // namespace
