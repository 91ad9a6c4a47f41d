// The Pack export of libtrelbox.so, loaded by name as the station loads it: bundles of packets that unzip
// unpacks, updates that replace the bundle in one step, and a result that is non-zero only when every
// gathered file is in the bundle.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "archive/compress/pack_call.h"
#include "platform/win/code_page.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"
#include "zip_peers.h"

namespace {

namespace fs = std::filesystem;
using archive_test::Bytes;
using archive_test::Files;

using PackFn = std::int32_t (*)(const char*, const char*, const char*, const char*, const char*);

PackFn LoadPack()
{
    static void* library = dlopen(TRELBOX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        ADD_FAILURE() << dlerror();
        return nullptr;
    }
    return reinterpret_cast<PackFn>(dlsym(library, "Pack"));
}

std::int32_t CallPack(const std::string& archive, const char* password, const char* list_file, const char* file_list)
{
    const PackFn pack = LoadPack();
    return pack ? pack(archive.c_str(), password, "atZip", list_file, file_list) : -1;
}

std::int32_t CallPack(const std::string& archive, const std::string& file_list)
{
    return CallPack(archive, nullptr, nullptr, file_list.c_str());
}

Files Packets()
{
    return {
        {"0000ab01.pkt", archive_test::MailText(30000, 21)},
        {"0000ab02.pkt", archive_test::MailText(12000, 22)},
        {"0000ab03.pkt", archive_test::MailText(200, 23)},
    };
}

ino_t Inode(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(PackExport, ABundleOfPacketsIsUnpackedByUnzipAndByUs)
{
    testsupport::TempDir dir;
    const Files packets = Packets();
    archive_test::WriteFiles(dir / "outbound", packets);
    archive_test::WriteFiles(dir / "outbound", {{"other.txt", archive_test::Text("not a packet")}});
    const std::string bundle = dir / "out/0000fe01.su0";
    EXPECT_EQ(CallPack(bundle, dir / "outbound/*.PKT"), 3);  // the mask matches without regard to case

    ASSERT_TRUE(testsupport::RequirePeer("unzip"));
    const auto r = testsupport::RunPeer({"unzip", "-q", "-o", bundle, "-d", dir / "inbound"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(archive_test::ReadTree(dir / "inbound"), packets);  // stored without folders
    archive_test::ExpectPeersExtract(bundle, packets);
    archive_test::ExpectOursExtracts(bundle, packets);
}

TEST(PackExport, ListFileAndFileListBothNameFiles)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "outbound", Packets());
    testsupport::WriteFileText(dir / "list.txt",
                               (dir / "outbound/0000ab01.pkt") + "\r\n" + (dir / "outbound/0000ab02.pkt") + "\r\n");
    const std::string list = dir / "list.txt";
    // Pieces of FileList are cut at character 1 and trimmed; the text is used whole, however long.
    const std::string padding(300, ' ');
    const std::string file_list = padding + (dir / "outbound/0000ab03.pkt") + "\x01 \x01";
    const std::string bundle = dir / "bundle.zip";
    EXPECT_EQ(CallPack(bundle, nullptr, list.c_str(), file_list.c_str()), 3);
    archive_test::ExpectPeersExtract(bundle, Packets());
}

TEST(PackExport, NothingToPackIsZeroAndWritesNothing)
{
    testsupport::TempDir dir;
    const std::string bundle = dir / "bundle.zip";
    EXPECT_EQ(CallPack(bundle, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(CallPack(bundle, dir / "outbound/*.pkt"), 0);
    EXPECT_EQ(CallPack("", dir / "outbound/*.pkt"), 0);
    const std::string missing_list = dir / "missing.lst";
    EXPECT_EQ(CallPack(bundle, nullptr, missing_list.c_str(), nullptr), 0);
    EXPECT_FALSE(fs::exists(bundle));
}

TEST(PackExport, AnUpdateReplacesTheBundleInOneStepAndKeepsItsPackets)
{
    testsupport::TempDir dir;
    const Files first = {{"0000ab01.pkt", archive_test::MailText(30000, 31)}};
    archive_test::WriteFiles(dir / "outbound", first);
    const std::string bundle = dir / "out/bundle.mo0";
    ASSERT_EQ(CallPack(bundle, dir / "outbound/*.pkt"), 1);
    fs::remove(dir / "outbound/0000ab01.pkt");  // the caller deletes what was packed
    const ino_t before = Inode(bundle);

    const Files second = {{"0000ab02.pkt", archive_test::MailText(20000, 32)}};
    archive_test::WriteFiles(dir / "outbound", second);
    EXPECT_EQ(CallPack(bundle, dir / "outbound/*.pkt"), 1);
    EXPECT_NE(Inode(bundle), before);                           // a new file took the old one's name
    EXPECT_EQ(archive_test::ReadTree(dir / "out").size(), 1u);  // nothing but the bundle in its folder
    Files all = first;
    all.insert(second.begin(), second.end());
    archive_test::ExpectPeersExtract(bundle, all);
}

TEST(PackExport, FilesThatAreInTheBundleAlreadyCountAsPacked)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "outbound", Packets());
    const std::string bundle = dir / "bundle.zip";
    ASSERT_EQ(CallPack(bundle, dir / "outbound/*.pkt"), 3);
    const Bytes bytes = testsupport::ReadFileBytes(bundle);
    const ino_t inode = Inode(bundle);
    EXPECT_EQ(CallPack(bundle, dir / "outbound/*.pkt"), 3);
    EXPECT_EQ(Inode(bundle), inode);  // nothing new: the bundle stays as it is
    EXPECT_TRUE(testsupport::ReadFileBytes(bundle) == bytes);
}

TEST(PackExport, APacketWhoseNameIsInTheBundleWithOtherContentsGoesInBesideIt)
{
    testsupport::TempDir dir;
    const Bytes old_packet = archive_test::MailText(5000, 41);
    const Bytes new_packet = archive_test::MailText(7000, 42);
    archive_test::WriteFiles(dir / "outbound", {{"0000ab01.pkt", old_packet}});
    const std::string bundle = dir / "bundle.zip";
    ASSERT_EQ(CallPack(bundle, dir / "outbound/*.pkt"), 1);
    archive_test::WriteFiles(dir / "outbound", {{"0000ab01.pkt", new_packet}});
    EXPECT_EQ(CallPack(bundle, dir / "outbound/*.pkt"), 1);
    archive_test::ExpectPeersExtract(bundle, {{"0000ab01.pkt", new_packet}, {"0000ab01000.pkt", old_packet}});
}

TEST(PackExport, AnEntryOfTheSameNameSizeAndTimeStandsForAFileOnlyWithItsContents)
{
    // A DOS time counts in steps of 2 seconds: a packet written in the next second has its namesake's time.
    constexpr std::time_t kEven = 1767268800;
    const Bytes first = archive_test::MailText(5000, 61);
    struct Case
    {
        const char* name;
        Bytes second;
        Files bundle_after;  // what the bundle holds after the second call
    };
    const Bytes other = archive_test::MailText(5000, 62);
    ASSERT_EQ(other.size(), first.size());
    ASSERT_NE(other, first);
    const Case cases[] = {
        // The old packet moves to a free name beside it, as any namesake with other contents does.
        {"other bytes", other, {{"0000ab01.pkt", other}, {"0000ab01000.pkt", first}}},
        {"the same bytes", first, {{"0000ab01.pkt", first}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const std::string packet = dir / "outbound/0000ab01.pkt";
        const std::string bundle = dir / "bundle.zip";
        archive_test::WriteFiles(dir / "outbound", {{"0000ab01.pkt", first}});
        archive_test::SetModified(packet, kEven);
        ASSERT_EQ(CallPack(bundle, dir / "outbound/*.pkt"), 1);
        fs::remove(packet);  // the caller deletes what was packed
        const Bytes before = testsupport::ReadFileBytes(bundle);

        archive_test::WriteFiles(dir / "outbound", {{"0000ab01.pkt", c.second}});
        archive_test::SetModified(packet, kEven + 1);
        EXPECT_EQ(CallPack(bundle, dir / "outbound/*.pkt"), 1);  // counted: the caller may delete it
        archive_test::ExpectPeersExtract(bundle, c.bundle_after);
        if (c.second == first) {
            EXPECT_TRUE(testsupport::ReadFileBytes(bundle) == before);  // not added a second time
        }
    }
}

TEST(PackExport, AFileThatCannotBePackedLeavesTheBundleAsItWas)
{
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "into an existing bundle" : "into a new bundle");
        testsupport::TempDir dir;
        const std::string bundle = dir / "out/bundle.zip";
        Bytes before;
        if (existing) {
            archive_test::WriteFiles(dir / "old", Packets());
            ASSERT_EQ(CallPack(bundle, dir / "old/*.pkt"), 3);
            before = testsupport::ReadFileBytes(bundle);
        }
        archive_test::WriteFiles(dir / "outbound", {{"0000ab11.pkt", archive_test::Text("small packet")}});
        {
            // 4.5 GiB (sparse): beyond what a ZIP entry of this library takes.
            std::ofstream big(dir / "outbound/0000ab12.pkt", std::ios::binary);
        }
        fs::resize_file(dir / "outbound/0000ab12.pkt", 9ull << 29);
        EXPECT_EQ(CallPack(bundle, dir / "outbound/*.pkt"), 0);
        // The bundle is the one before the call, byte for byte, or there is none; no temporary file is left.
        if (existing) {
            EXPECT_TRUE(testsupport::ReadFileBytes(bundle) == before);
            EXPECT_EQ(archive_test::ReadTree(dir / "out").size(), 1u);
        } else {
            EXPECT_FALSE(fs::exists(bundle));
            EXPECT_TRUE(archive_test::ReadTree(dir / "out").empty());
        }
    }
}

TEST(PackExport, ABundleInANewFolderBelowTheCurrentOneGetsItsFolder)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "outbound", Packets());
    const std::string packets = dir / "outbound/*.pkt";
    const fs::path saved = fs::current_path();
    fs::current_path(dir.Path());
    // A folder of one part, and one of two letters.
    const std::int32_t one_part = CallPack("newdir/b.zip", packets);
    const std::int32_t two_letters = CallPack("ab/c.zip", packets);
    fs::current_path(saved);
    EXPECT_EQ(one_part, 3);
    EXPECT_EQ(two_letters, 3);
    archive_test::ExpectPeersExtract(dir / "newdir/b.zip", Packets());
    archive_test::ExpectPeersExtract(dir / "ab/c.zip", Packets());
}

TEST(PackExport, AnEntryNamedInUtf8IsMatchedAndMovedAsideUnderItsName)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    namespace pw = platform::win;
    testsupport::TempDir dir;
    // python's zipfile stores "caf\u00e9.pkt" as UTF-8 with bit 11 set.
    const std::string bundle = dir / "bundle.zip";
    const std::string script = "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n"
                               "z.writestr('caf\\u00e9.pkt','the old packet')\nz.close()\n";
    ASSERT_EQ(testsupport::RunPeer({"python3", "-c", script, bundle}).exit_code, 0);
    // A new packet of that name with other contents: the old one moves to a free name beside it.
    archive_test::WriteFiles(dir / "outbound", {{"caf\xC3\xA9.pkt", archive_test::Text("the new packet")}});
    const pw::CodePagePair saved = pw::CurrentCodePages();
    pw::SetCodePages({pw::CodePage::Cp437, pw::CodePage::Cp1252});
    const std::string list = dir / "outbound/*.pkt";
    const std::int32_t packed = archive::PackExport(bundle.c_str(), nullptr, "atZip", nullptr, list.c_str());
    pw::SetCodePages(saved);
    EXPECT_EQ(packed, 1);
    const auto fields = archive_test::ReadFields(bundle);
    ASSERT_TRUE(fields.ok) << fields.error;
    ASSERT_EQ(fields.entries.size(), 2u);
    // python names them in CP437: the old entry keeps its UTF-8 flag, the new one is OEM as we write it.
    EXPECT_EQ(fields.entries[0].name, "caf\x82"
                                      "000.pkt");
    EXPECT_EQ(fields.entries[0].flags & 0x800, 0x800u);
    EXPECT_EQ(fields.entries[1].name, "caf\x82.pkt");
    EXPECT_EQ(fields.entries[1].flags & 0x800, 0u);
}

TEST(PackExport, AFileThatIsNoBundleIsLeftAsItIs)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "outbound", Packets());
    const std::string bundle = dir / "bundle.zip";
    const Bytes garbage = archive_test::RandomBytes(4000, 51);
    testsupport::WriteFileBytes(bundle, garbage);
    EXPECT_EQ(CallPack(bundle, dir / "outbound/*.pkt"), 0);
    EXPECT_TRUE(testsupport::ReadFileBytes(bundle) == garbage);
}

TEST(PackExport, APasswordEncryptsTheBundle)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "outbound", Packets());
    const std::string bundle = dir / "bundle.zip";
    EXPECT_EQ(CallPack(bundle, "TopSecret", nullptr, (dir / "outbound/*.pkt").c_str()), 3);
    archive_test::ExpectPeersExtract(bundle, Packets(), "TopSecret");
    archive_test::ExpectOursExtracts(bundle, Packets(), "TopSecret");
    EXPECT_NE(testsupport::RunPeer({"unzip", "-t", "-P", "other", bundle}).exit_code, 0);
}

}  // namespace
