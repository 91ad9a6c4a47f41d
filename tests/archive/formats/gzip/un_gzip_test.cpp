// gzip and compress files through UnPack, against gzip -dc and uncompress, and the extractor's own rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/formats/gzip/gzip_member.h"
#include "archive/formats/gzip/un_gzip.h"
#include "tests/archive/support/archive_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archivetest;

TEST(UnGZipPeers, FilesOfGzip7zAndCompressExtractLikeTheirReaders)
{
    for (const char* p : {"gzip", "7z", "compress", "uncompress", "bsdtar", "tar"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string src = tmp / "src";
    MakeSourceTree(src);
    struct Case
    {
        const char* label;
        std::string archive_name;
        std::string make;    // shell line run in the source tree; "@" is the archive
        std::string output;  // the name UnPack writes, which the reference writes too
        const char* reader;  // the reference: "gzip -dc" or "uncompress -c"
    };
    std::vector<Case> cases = {
        {"gzip -N", "stored.gz", "gzip -9 -N -c text.txt > @", "text.txt", "gzip -dc"},
        {"gzip -n", "plain.txt.gz", "gzip -n -c text.txt > @", "plain.txt", "gzip -dc"},
        {"gzip -1 of random data", "rand.gz", "gzip -1 -c rand.bin > @", "rand.bin", "gzip -dc"},
        {"7z", "seven.gz", "7z a -tgzip -bd -bso0 @ text.txt", "text.txt", "gzip -dc"},
        {"two members", "two.gz", "(gzip -c text.txt; gzip -c rand.bin) > @", "text.txt", "gzip -dc"},
        {"tgz", "bundle.tgz", "tar -czf @ .", "bundle.tar", "gzip -dc"},
        {"tar.Z", "bundle.tar.Z", "bsdtar -Z -cf @ text.txt rand.bin sub", "bundle.tar", "uncompress -c"},
    };
    // Each width on text and on random data (which fills the table at every width). Nine bits are left out:
    // neither reader here takes what compress writes with -b9.
    for (int bits = 10; bits <= 16; ++bits) {
        const std::string b = std::to_string(bits);
        cases.push_back({"compress", "t" + b + ".Z", "compress -b" + b + " -c text.txt > @", "t" + b, "uncompress -c"});
        cases.push_back({"compress", "r" + b + ".Z", "compress -b" + b + " -c rand.bin > @", "r" + b, "uncompress -c"});
    }
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.archive_name);
        const std::string work = tmp / ("case" + std::to_string(n++));
        fs::create_directories(work);
        const std::string archive = work + "/" + c.archive_name;
        std::string make = c.make;
        make.replace(make.find('@'), 1, "'" + archive + "'");
        const auto made = testsupport::RunPeer({"sh", "-c", make}, src);
        ASSERT_EQ(made.exit_code, 0) << made.output;
        EXPECT_EQ(
            ExtractLikePeer(unpack, archive, {"sh", "-c", std::string(c.reader) + " '@' > '%/" + c.output + "'"}, work),
            "");
    }
}

TEST(GzipOutputName, Cases)
{
    struct Case
    {
        const char* entry;
        const char* archive;
        bool text;
        bool fat32;
        const char* want;
    };
    const Case cases[] = {
        {"backup.tgz", "backup.tgz", false, true, "backup.tar"},
        {"my.data.tgz", "x.tgz", false, false, "my_data.tar"},
        {"notes.txt", "notes.txt.gz", false, true, "notes.txt"},
        {"notes.txt.gz", "notes.txt.gz", false, true, "notes.txt"},  // no stored name: the archive's own
        {"notes.txt.gz", "notes.txt.gz", true, true, "notes.txt.txt"},
        {"notes.txt.gz", "notes.txt.gz", true, false, "notes_txt.txt"},
        {"archive.tar.Z", "archive.tar.Z", false, false, "archive.tar"},
        {"old.TAR", "old.TAR", true, false, "old.TAR"},
        {"README", "readme.gz", false, false, "README"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(archive::GzipOutputName(c.entry, c.archive, c.text, c.fat32), c.want);
    }
}

TEST(UnGZip, DamageAndRefusedFormsFailTheCall)
{
    for (const char* p : {"gzip", "compress"})
        ASSERT_TRUE(testsupport::RequirePeer(p));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    testsupport::WriteFileText(tmp / "mail.txt", MailLikeText(40000));
    ASSERT_EQ(testsupport::RunPeer({"sh", "-c",
                                    "gzip -c mail.txt > one.gz; (gzip -c mail.txt; gzip -c mail.txt) > "
                                    "two.gz; compress -c mail.txt > one.Z"},
                                   tmp.Str())
                  .exit_code,
              0);
    const auto gz = ReadAll(tmp / "one.gz");
    const auto two = ReadAll(tmp / "two.gz");
    const auto z = ReadAll(tmp / "one.Z");
    struct Case
    {
        const char* label;
        std::vector<std::uint8_t> data;
        const char* ext;
        std::int32_t want;  // 0: any failure
    };
    auto with = [](std::vector<std::uint8_t> d, std::size_t at, std::uint8_t v) {
        d[at] = v;
        return d;
    };
    auto flipped = [](std::vector<std::uint8_t> d, std::size_t at) {
        d[at] ^= 0x10;
        return d;
    };
    const Case cases[] = {
        {"cut in the data", {gz.begin(), gz.begin() + gz.size() / 2}, ".gz", 0},
        {"cut in the trailer", {gz.begin(), gz.end() - 3}, ".gz", 0},
        {"a bad trailer CRC", flipped(gz, gz.size() - 6), ".gz", 13},
        {"a bad trailer size", flipped(gz, gz.size() - 2), ".gz", 13},
        {"a flipped byte in the data", flipped(gz, gz.size() / 2), ".gz", 0},
        {"the second member cut", {two.begin(), two.end() - 20}, ".gz", 0},
        {"garbage behind the member",
         [&] {
             auto d = gz;
             d.insert(d.end(), {'j', 'u', 'n', 'k', '!', '!', '!', '!', '!', '!'});
             return d;
         }(),
         ".gz", 13},
        {"multi-part flag", with(gz, 3, gz[3] | 0x02), ".gz", 22},
        {"encrypted flag", with(gz, 3, gz[3] | 0x20), ".gz", 23},
        {"not deflate", with(gz, 2, 7), ".gz", 25326},
        {"compress reserved flags", with(z, 2, z[2] | 0x60), ".Z", 12},
        {"compress of 17 bits", with(z, 2, static_cast<std::uint8_t>((z[2] & 0xE0) | 17)), ".Z", 12},
        {"compress whose first code is no byte", with(z, 4, z[4] | 0x01), ".Z", 25139},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string box = tmp / ("box" + std::to_string(n++));
        fs::create_directories(box + "/in");
        const std::string archive = box + "/mail" + c.ext;
        WriteAll(archive, c.data);
        const std::int32_t r = unpack(archive.c_str(), (box + "/in").c_str(), nullptr, nullptr, "*", "O");
        if (c.want != 0)
            EXPECT_EQ(r, c.want);
        else
            EXPECT_NE(r, 0);
        for (const auto& f : ListFiles(box))
            EXPECT_TRUE(f == "mail" + std::string(c.ext) || f.rfind("in/", 0) == 0) << f;
    }
}

TEST(UnGZip, AStoredNameGivesItsLastPartOnly)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    struct Case
    {
        const char* stored;
        std::int32_t want;
        const char* written;
    };
    const Case cases[] = {
        {"../../evil.pkt", 0, "evil.pkt"},
        {"/etc/passwd", 0, "passwd"},
        {"C:\\\\dos\\\\a.pkt", 0, "a.pkt"},
        {"..", 22, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string box = tmp / ("box" + std::to_string(n++));
        fs::create_directories(box);
        const std::string archive = box + "/named.gz";
        const std::string script = "import gzip,sys\nf=open(sys.argv[1],'wb')\n"
                                   "g=gzip.GzipFile(filename=sys.argv[2],mode='wb',fileobj=f)\n"
                                   "g.write(b'packet data '*50)\ng.close()\nf.close()\n";
        ASSERT_EQ(testsupport::RunPeer({"python3", "-c", script, archive, c.stored}).exit_code, 0);
        EXPECT_EQ(unpack(archive.c_str(), (box + "/in").c_str(), nullptr, nullptr, "*", "O"), c.want);
        std::vector<std::string> want;
        if (c.written)
            want.push_back(std::string("in/") + c.written);
        want.push_back("named.gz");
        EXPECT_EQ(ListFiles(box), want);
    }
}

TEST(UnGZip, ANestedTarIsHandedOnWhenTheEventAsksForIt)
{
    ASSERT_TRUE(testsupport::RequirePeer("tar"));
    testsupport::TempDir tmp;
    const std::string src = tmp / "src";
    MakeSourceTree(src);
    const std::string archive = tmp / "bundle.tgz";
    ASSERT_EQ(testsupport::RunPeer({"tar", "-czf", archive, "text.txt", "sub"}, src).exit_code, 0);
    for (const bool untar : {false, true}) {
        SCOPED_TRACE(untar);
        const std::string out = tmp / (untar ? "untarred" : "tarred");
        archive::TUnGZip gz;
        int ends = 0;
        int errors = 0;
        gz.OnEnd = [&](archive::TZipCommon*, const std::string&, bool pass) { ends += pass ? 1 : 100; };
        gz.OnError = [&](archive::TZipCommon*, const std::string&, const std::string&, const std::string&,
                         std::int32_t) { ++errors; };
        gz.ConfirmOverwrites = false;
        if (untar)
            gz.OnNestedTarFile = [](archive::TZipCommon*, const std::string&, bool& yes) { yes = true; };
        gz.SetArchiveFile(archive);
        gz.SetExtractDir(out);
        gz.SetFileSpec({"*.*"});
        fs::create_directories(out);
        EXPECT_EQ(gz.Extract(), untar ? 3 : 1);
        EXPECT_EQ(errors, 0);
        // The tar's entries report instead of the tar itself; it is put in the target flat and not kept.
        EXPECT_EQ(ends, untar ? 3 : 1);
        const std::vector<std::string> want = untar ? std::vector<std::string>{"0000ABCD.PKT", "small.txt", "text.txt"}
                                                    : std::vector<std::string>{"bundle.tar"};
        EXPECT_EQ(ListFiles(out), want);
    }
}
