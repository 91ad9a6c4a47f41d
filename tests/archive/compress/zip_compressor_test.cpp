// The ZIP compressor against the real ZIP readers: every level, stored and encrypted entries, updates of
// archives written by us and by zip, self-extractor stubs, deletions, moves, listings and comments.

#include "archive/compress/zip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "archive/core/arc_messages.h"
#include "archive/engines/deflate/deflate_channel.h"
#include "tests/archive/support/archive_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"
#include "zip_peers.h"

namespace {

namespace fs = std::filesystem;
using archive::TZip;
using archive_test::Bytes;
using archive_test::Files;

// A component set up the way a caller would, with its errors collected.
struct Compressor
{
    explicit Compressor(const std::string& archive_name)
    {
        zip.SetArchiveFile(archive_name);
        zip.StoredDirNames = archive::TStoredDirNames::sdNone;
        zip.OnError = [this](archive::TZipCommon*, const std::string&, const std::string& extended, const std::string&,
                             std::int32_t code) {
            errors.push_back(code);
            extended_messages.push_back(extended);
        };
    }
    std::int32_t Run(const std::vector<std::string>& specs)
    {
        zip.SetFileSpec(specs);
        return zip.Compress();
    }

    TZip zip;
    std::vector<std::int32_t> errors;
    std::vector<std::string> extended_messages;
};

Files SampleFiles()
{
    return {
        {"00000001.pkt", archive_test::MailText(120000, 1)},
        {"random.bin", archive_test::RandomBytes(70000, 2)},
        {"empty.pkt", {}},
        {"inner.zip", archive_test::MailText(5000, 3)},  // named like an archive: stored
        {"tool.exe", archive_test::MailText(5000, 4)},   // ".EXE" is compressed all the same
    };
}

const archive_test::EntryFields* Find(const archive_test::ArchiveFields& f, const std::string& name)
{
    for (const auto& e : f.entries) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

TEST(ZipCompressor, EveryDeflateLevelAndStoringIsReadByThePeersAndByUs)
{
    struct Case
    {
        const char* name;
        archive::TCompressMethod method;
        archive::TDeflateType type;
        unsigned level_bits;  // general-purpose flag bits 1-2 of deflated entries
    };
    const Case cases[] = {
        {"deflate_s", archive::TCompressMethod::cmDeflate, archive::TDeflateType::dtDeflateS, 6},
        {"deflate_f", archive::TCompressMethod::cmDeflate, archive::TDeflateType::dtDeflateF, 4},
        {"deflate_n", archive::TCompressMethod::cmDeflate, archive::TDeflateType::dtDeflateN, 0},
        {"deflate_x", archive::TCompressMethod::cmDeflate, archive::TDeflateType::dtDeflateX, 2},
        {"stored", archive::TCompressMethod::cmStore, archive::TDeflateType::dtDeflateN, 0},
    };
    testsupport::TempDir dir;
    const Files files = SampleFiles();
    archive_test::WriteFiles(dir / "src", files);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string zip = dir / (std::string(c.name) + ".zip");
        Compressor comp(zip);
        comp.zip.SetCompressMethod(c.method);
        comp.zip.SetDeflateType(c.type);
        EXPECT_EQ(comp.Run({dir / "src/*.*"}), 5);
        EXPECT_TRUE(comp.errors.empty());
        archive_test::ExpectPeersExtract(zip, files);
        archive_test::ExpectOursExtracts(zip, files);

        const auto fields = archive_test::ReadFields(zip);
        ASSERT_TRUE(fields.ok) << fields.error;
        ASSERT_EQ(fields.entries.size(), 5u);
        for (const auto& e : fields.entries) {
            SCOPED_TRACE(e.name);
            EXPECT_EQ(e.create_version, 20u);
            EXPECT_EQ(e.extract_version, 20u);
            EXPECT_EQ(e.external_attr, 0x20u);
            EXPECT_EQ(e.extra_length, 0u);
            EXPECT_EQ(e.volume, 0u);
            EXPECT_EQ(e.file_size, files.at(e.name).size());
        }
        const auto* text = Find(fields, "00000001.pkt");
        const auto* empty = Find(fields, "empty.pkt");
        const auto* inner = Find(fields, "inner.zip");
        const auto* exe = Find(fields, "tool.exe");
        ASSERT_TRUE(text && empty && inner && exe);
        const bool deflating = c.method == archive::TCompressMethod::cmDeflate;
        EXPECT_EQ(text->method, deflating ? 8u : 0u);
        EXPECT_EQ(exe->method, deflating ? 8u : 0u);
        EXPECT_EQ(inner->method, 0u);
        if (deflating) {
            EXPECT_EQ(text->flags & 6u, c.level_bits);
            EXPECT_EQ(text->internal_attr, 1u);  // classified as text
            EXPECT_LT(text->compress_size, text->file_size / 3);
        }
        EXPECT_EQ(empty->method, 0u);
        EXPECT_EQ(empty->crc, 0u);
        EXPECT_EQ(empty->compress_size, 0u);
    }
}

// The engine's stream of bytes at a level, made here with the bytes in memory.
Bytes EngineStream(const Bytes& data, int level)
{
    struct Channel : archive::DeflateChannel
    {
        const Bytes& in;
        std::size_t pos = 0;
        Bytes out;
        explicit Channel(const Bytes& b) : in(b) {}
        std::size_t ReadSource(std::uint8_t* buffer, std::size_t count) override
        {
            const std::size_t n = std::min(count, in.size() - pos);
            std::copy(in.begin() + static_cast<std::ptrdiff_t>(pos), in.begin() + static_cast<std::ptrdiff_t>(pos + n),
                      buffer);
            pos += n;
            return n;
        }
        void WriteArchive(const std::uint8_t* buffer, std::size_t count) override
        {
            out.insert(out.end(), buffer, buffer + count);
        }
        void ReportProgress(std::int64_t, std::int64_t) override {}
    } channel(data);
    archive::DeflateJob job;
    job.level = level;
    job.bytes_to_read = static_cast<std::int64_t>(data.size());
    (void)archive::DeflateFile(channel, job);
    return channel.out;
}

TEST(ZipCompressor, FilesDeflatedWhileOthersAreWrittenHoldTheEnginesStreams)
{
    // The files after the first are deflated by workers while the compressor writes the ones before them.
    // Each entry must hold the very stream the engine makes of its file, and a file that changes after its
    // worker has read it (while the large first file is deflated) goes in as it is at its own turn.
    testsupport::TempDir dir;
    Files files = {{"big.pkt", archive_test::MailText(2000000, 1)}};
    std::vector<std::string> specs = {dir / "src/big.pkt"};
    for (unsigned i = 0; i < 8; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%02u.pkt", i);
        files[name] = i % 4 == 3 ? archive_test::RandomBytes(3000 * i, i) : archive_test::MailText(500 + 9000 * i, i);
        specs.push_back(dir / ("src/" + std::string(name)));
    }
    archive_test::WriteFiles(dir / "src", files);
    const Bytes changed = archive_test::MailText(7000, 99);
    const std::string zip = dir / "bundle.zip";
    Compressor comp(zip);
    int begun = 0;
    comp.zip.OnBegin = [&](archive::TZipCommon*, const std::string&, std::int32_t, bool&) {
        if (++begun == 2)
            testsupport::WriteFileBytes(dir / "src/07.pkt", changed);
    };
    EXPECT_EQ(comp.Run(specs), 9);
    EXPECT_TRUE(comp.errors.empty());
    files["07.pkt"] = changed;
    archive_test::ExpectPeersExtract(zip, files);

    const auto fields = archive_test::ReadFields(zip);
    ASSERT_TRUE(fields.ok) << fields.error;
    const Bytes bytes = archivetest::ReadAll(zip);
    for (const auto& e : fields.entries) {
        SCOPED_TRACE(e.name);
        const Bytes& plain = files.at(e.name);
        const std::size_t at = e.header_offset;
        ASSERT_LE(at + 30, bytes.size());
        const std::size_t data =
            at + 30 + (bytes[at + 26] | (bytes[at + 27] << 8)) + (bytes[at + 28] | (bytes[at + 29] << 8));
        ASSERT_LE(data + e.compress_size, bytes.size());
        const Bytes stored(bytes.begin() + static_cast<std::ptrdiff_t>(data),
                           bytes.begin() + static_cast<std::ptrdiff_t>(data + e.compress_size));
        EXPECT_EQ(stored, e.method == 8 ? EngineStream(plain, 7) : plain);
    }
}

TEST(ZipCompressor, EncryptedEntriesOpenWithThePasswordOnly)
{
    testsupport::TempDir dir;
    Files files = SampleFiles();
    archive_test::WriteFiles(dir / "src", files);
    const std::string zip = dir / "secret.zip";
    Compressor comp(zip);
    comp.zip.Password = "Sesam 42";
    EXPECT_EQ(comp.Run({dir / "src/*.*"}), 5);
    archive_test::ExpectPeersExtract(zip, files, "Sesam 42");
    archive_test::ExpectOursExtracts(zip, files, "Sesam 42");

    const auto fields = archive_test::ReadFields(zip);
    ASSERT_TRUE(fields.ok) << fields.error;
    for (const auto& e : fields.entries) {
        SCOPED_TRACE(e.name);
        if (e.file_size == 0) {
            EXPECT_EQ(e.flags & 1u, 0u);  // an empty file gets no encryption header
            EXPECT_EQ(e.compress_size, 0u);
        } else {
            EXPECT_EQ(e.flags & 1u, 1u);
        }
    }
    const auto* inner = Find(fields, "inner.zip");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->compress_size, inner->file_size + 12);  // stored data behind the 12-byte header

    const auto wrong = testsupport::RunPeer({"unzip", "-t", "-P", "wrong", zip});
    EXPECT_NE(wrong.exit_code, 0);
}

TEST(ZipCompressor, UpdatingAnArchiveOfZipKeepsItsEntriesExtraFieldsAndComment)
{
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    testsupport::TempDir dir;
    const Files old_files = {{"a.pkt", archive_test::MailText(40000, 5)}, {"b.txt", archive_test::Text("bee\n")}};
    archive_test::WriteFiles(dir / "old", old_files);
    const std::string zip = dir / "bundle.zip";
    // zip writes local and central extra fields (times, owner) and takes a comment on its input.
    auto made = testsupport::RunPeer({"zip", "-q", "-j", "-z", zip, dir / "old/a.pkt", dir / "old/b.txt"}, "",
                                     "archive comment from zip\n.\n");
    ASSERT_EQ(made.exit_code, 0) << made.output;
    const auto before = archive_test::ReadFields(zip);
    ASSERT_TRUE(before.ok) << before.error;

    const Files added = {{"c.pkt", archive_test::MailText(30000, 6)}};
    archive_test::WriteFiles(dir / "new", added);
    Compressor comp(zip);
    EXPECT_EQ(comp.Run({dir / "new/c.pkt"}), 1);
    EXPECT_TRUE(comp.errors.empty());

    Files all = old_files;
    all.insert(added.begin(), added.end());
    archive_test::ExpectPeersExtract(zip, all);
    archive_test::ExpectOursExtracts(zip, all);
    const auto after = archive_test::ReadFields(zip);
    ASSERT_TRUE(after.ok) << after.error;
    EXPECT_EQ(after.comment, before.comment);
    ASSERT_EQ(after.entries.size(), 3u);
    for (const auto& old_entry : before.entries) {
        const auto* e = Find(after, old_entry.name);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->crc, old_entry.crc);
        EXPECT_EQ(e->compress_size, old_entry.compress_size);
        EXPECT_EQ(e->external_attr, old_entry.external_attr);
        EXPECT_EQ(e->extra_length, 0u);  // the central extra field is not carried over
    }
    // The local header of a kept entry is copied with its extra field.
    const Bytes bytes = testsupport::ReadFileBytes(zip);
    const auto* a = Find(after, "a.pkt");
    ASSERT_TRUE(a);
    const unsigned local_extra = bytes[a->header_offset + 28] | (bytes[a->header_offset + 29] << 8);
    EXPECT_GT(local_extra, 0u);
}

TEST(ZipCompressor, AnUnchangedFileIsKeptAndAChangedOneIsReplacedWhenTheHandlerSaysSo)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src",
                             {{"a.pkt", archive_test::Text("first")}, {"b.pkt", archive_test::Text("bee")}});
    const std::string zip = dir / "bundle.zip";
    {
        Compressor comp(zip);
        ASSERT_EQ(comp.Run({dir / "src/*.pkt"}), 2);
    }
    // Same name, other contents and size.
    archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("second version")}});
    Compressor comp(zip);
    std::vector<std::string> asked;
    comp.zip.OnReplaceFile = [&](archive::TZipCommon*, const std::string& old_name, const std::string&,
                                 archive::TDateTime, archive::TDateTime, std::uint32_t old_size, std::uint32_t new_size,
                                 std::uint32_t, std::uint32_t, bool& replace) {
        asked.push_back(old_name);
        EXPECT_EQ(old_size, 5u);
        EXPECT_EQ(new_size, 14u);
        replace = true;
    };
    EXPECT_EQ(comp.Run({dir / "src/*.pkt"}), 1);
    EXPECT_EQ(asked, std::vector<std::string>{"a.pkt"});  // b.pkt is unchanged: no question
    EXPECT_EQ(comp.zip.FilesGathered(), 2);
    EXPECT_EQ(comp.zip.FilesInArchive(), 2);
    archive_test::ExpectPeersExtract(
        zip, {{"a.pkt", archive_test::Text("second version")}, {"b.pkt", archive_test::Text("bee")}});
}

TEST(ZipCompressor, WithoutAReplaceHandlerAChangedFileStaysOutAndIsCounted)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("first")}});
    const std::string zip = dir / "bundle.zip";
    {
        Compressor comp(zip);
        ASSERT_EQ(comp.Run({dir / "src/a.pkt"}), 1);
    }
    archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("second")}});
    Compressor comp(zip);
    EXPECT_EQ(comp.Run({dir / "src/a.pkt"}), 0);
    EXPECT_EQ(comp.errors, std::vector<std::int32_t>{25270});
    EXPECT_EQ(comp.extended_messages, std::vector<std::string>{"OnReplaceFile"});
    EXPECT_EQ(comp.zip.FilesGathered(), 1);
    EXPECT_EQ(comp.zip.FilesInArchive(), 0);
    archive_test::ExpectPeersExtract(zip, {{"a.pkt", archive_test::Text("first")}});
}

TEST(ZipCompressor, AnEntryOfTheSameNameSizeAndTimeIsTheFileUnlessContentsAreCompared)
{
    constexpr std::time_t kEven = 1767268800;  // this second and the next have one DOS time
    for (const bool compare : {false, true}) {
        SCOPED_TRACE(compare);
        testsupport::TempDir dir;
        const std::string zip = dir / "bundle.zip";
        archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("first")}});
        archive_test::SetModified(dir / "src/a.pkt", kEven);
        {
            Compressor comp(zip);
            ASSERT_EQ(comp.Run({dir / "src/a.pkt"}), 1);
        }
        archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("other")}});
        archive_test::SetModified(dir / "src/a.pkt", kEven + 1);
        Compressor comp(zip);
        comp.zip.CompareCrcOfUnchanged = compare;
        int asked = 0;
        comp.zip.OnReplaceFile = [&](archive::TZipCommon*, const std::string&, const std::string&, archive::TDateTime,
                                     archive::TDateTime, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                     bool& replace) {
            ++asked;
            replace = true;
        };
        // Without the comparison the old entry stands for the file, as an unchanged one does.
        EXPECT_EQ(comp.Run({dir / "src/a.pkt"}), compare ? 1 : 0);
        EXPECT_EQ(asked, compare ? 1 : 0);
        EXPECT_EQ(comp.zip.FilesInArchive(), 1);
        archive_test::ExpectPeersExtract(zip, {{"a.pkt", archive_test::Text(compare ? "other" : "first")}});
    }
}

TEST(ZipCompressor, ASelfExtractorKeepsItsStubInFront)
{
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    testsupport::TempDir dir;
    const Files old_files = {{"a.txt", archive_test::MailText(3000, 7)}};
    archive_test::WriteFiles(dir / "old", old_files);
    const std::string plain = dir / "plain.zip";
    ASSERT_EQ(testsupport::RunPeer({"zip", "-q", "-j", plain, dir / "old/a.txt"}).exit_code, 0);
    // A stub in front, and the offsets adjusted to it (zip -A), as a self-extractor has them.
    const Bytes stub = archive_test::RandomBytes(3000, 8);
    Bytes sfx = stub;
    const Bytes body = testsupport::ReadFileBytes(plain);
    sfx.insert(sfx.end(), body.begin(), body.end());
    const std::string exe = dir / "bundle.exe";
    testsupport::WriteFileBytes(exe, sfx);
    ASSERT_EQ(testsupport::RunPeer({"zip", "-q", "-A", exe}).exit_code, 0);

    const Files added = {{"b.txt", archive_test::Text("added")}};
    archive_test::WriteFiles(dir / "new", added);
    Compressor comp(exe);
    EXPECT_EQ(comp.Run({dir / "new/b.txt"}), 1);
    const Bytes after = testsupport::ReadFileBytes(exe);
    ASSERT_GE(after.size(), stub.size());
    EXPECT_TRUE(std::equal(stub.begin(), stub.end(), after.begin()));
    Files all = old_files;
    all.insert(added.begin(), added.end());
    archive_test::ExpectPeersExtract(exe, all);
}

TEST(ZipCompressor, AnEmptyArchiveTakesNewEntries)
{
    testsupport::TempDir dir;
    const std::string zip = dir / "empty.zip";
    Bytes end_only(22, 0);
    end_only[0] = 0x50;
    end_only[1] = 0x4B;
    end_only[2] = 0x05;
    end_only[3] = 0x06;
    testsupport::WriteFileBytes(zip, end_only);
    archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("one")}});
    Compressor comp(zip);
    EXPECT_EQ(comp.Run({dir / "src/a.pkt"}), 1);
    EXPECT_TRUE(comp.errors.empty());
    archive_test::ExpectPeersExtract(zip, {{"a.pkt", archive_test::Text("one")}});
}

TEST(ZipCompressor, AFileThatIsNoReadableArchiveIsNeverReplaced)
{
    testsupport::TempDir dir;
    const std::string zip = dir / "bundle.zip";
    const Bytes garbage = archive_test::RandomBytes(5000, 9);
    testsupport::WriteFileBytes(zip, garbage);
    archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("one")}});
    Compressor comp(zip);
    EXPECT_EQ(comp.Run({dir / "src/a.pkt"}), 0);
    EXPECT_EQ(comp.errors, std::vector<std::int32_t>{25259});
    EXPECT_TRUE(testsupport::ReadFileBytes(zip) == garbage);
    EXPECT_EQ(archive_test::ReadTree(dir.Str()).size(), 2u);  // no temporary file left behind
}

TEST(ZipCompressor, AFileThatCannotBeOpenedIsSkippedAndTheOthersGoIn)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("one")}, {"b.pkt", archive_test::Text("two")}});
    const std::string zip = dir / "bundle.zip";
    Compressor comp(zip);
    // The file vanishes between gathering and packing.
    comp.zip.OnBegin = [&](archive::TZipCommon*, const std::string&, std::int32_t, bool&) {
        fs::remove(dir / "src/b.pkt");
    };
    EXPECT_EQ(comp.Run({dir / "src/*.pkt"}), 1);
    EXPECT_EQ(comp.errors, std::vector<std::int32_t>{25235});
    EXPECT_EQ(comp.zip.FilesGathered(), 2);
    EXPECT_EQ(comp.zip.FilesInArchive(), 1);
    archive_test::ExpectPeersExtract(zip, {{"a.pkt", archive_test::Text("one")}});
}

TEST(ZipCompressor, AFilePutInPlaceOfAnotherWhileOthersArePackedGoesInAsItIsNow)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("one")},
                                           {"b.pkt", archive_test::Text("two, the first")},
                                           {"c.pkt", archive_test::Text("three")}});
    const std::string zip = dir / "bundle.zip";
    Compressor comp(zip);
    // While the first file is packed, the next ones may be deflated ahead; the second is then replaced.
    comp.zip.OnBegin = [&](archive::TZipCommon*, const std::string& name, std::int32_t, bool&) {
        if (name.find("a.pkt") != std::string::npos) {
            archive_test::WriteFiles(dir / "new", {{"b.pkt", archive_test::Text("two, the other")}});
            fs::rename(dir / "new/b.pkt", dir / "src/b.pkt");
        }
    };
    EXPECT_EQ(comp.Run({dir / "src/*.pkt"}), 3);
    EXPECT_TRUE(comp.errors.empty());
    archive_test::ExpectPeersExtract(zip, {{"a.pkt", archive_test::Text("one")},
                                           {"b.pkt", archive_test::Text("two, the other")},
                                           {"c.pkt", archive_test::Text("three")}});
}

TEST(ZipCompressor, AFileOfTwoGigabytesIsSkippedWithItsOwnMessage)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("one")}, {"huge.pkt", {}}});
    fs::resize_file(dir / "src/huge.pkt", 0x80000000u);  // sparse: no data blocks are written
    const std::string zip = dir / "bundle.zip";
    Compressor comp(zip);
    EXPECT_EQ(comp.Run({dir / "src/*.pkt"}), 1);
    ASSERT_EQ(comp.errors, std::vector<std::int32_t>{25174});
    EXPECT_STREQ(archive::ArcMessageText(comp.errors[0]), "FileSize exceeds OS's support");
    archive_test::ExpectPeersExtract(zip, {{"a.pkt", archive_test::Text("one")}});
}

TEST(ZipCompressor, CancellingInAFileLeavesTheArchiveWithoutIt)
{
    testsupport::TempDir dir;
    const Files files = {{"a.pkt", archive_test::Text("small one")}, {"b.pkt", archive_test::MailText(3000000, 10)}};
    archive_test::WriteFiles(dir / "src", files);
    const std::string zip = dir / "bundle.zip";
    Compressor comp(zip);
    comp.zip.OnProgress = [&](archive::TZipCommon* sender, std::uint8_t by_file, std::uint8_t) {
        if (by_file > 10 && by_file < 100)  // inside the large file, whose reads come in 64 KB steps
            sender->SetCancel(true);
    };
    comp.zip.OnEnd = [](archive::TZipCommon*, const std::string&, bool) {};
    (void)comp.Run({dir / "src/*.pkt"});
    archive_test::ExpectPeersExtract(zip, {{"a.pkt", archive_test::Text("small one")}});
}

TEST(ZipCompressor, ACancelledUpdateLeavesTheArchiveAsItWas)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("first")}});
    const std::string zip = dir / "bundle.zip";
    {
        Compressor comp(zip);
        ASSERT_EQ(comp.Run({dir / "src/a.pkt"}), 1);
    }
    const Bytes before = testsupport::ReadFileBytes(zip);
    archive_test::WriteFiles(dir / "src",
                             {{"b.pkt", archive_test::Text("small")}, {"c.pkt", archive_test::MailText(3000000, 11)}});
    Compressor comp(zip);
    comp.zip.OnProgress = [&](archive::TZipCommon* sender, std::uint8_t by_file, std::uint8_t) {
        if (by_file > 10 && by_file < 100)
            sender->SetCancel(true);
    };
    EXPECT_EQ(comp.Run({dir / "src/*.pkt"}), 0);
    EXPECT_TRUE(testsupport::ReadFileBytes(zip) == before);
    EXPECT_EQ(archive_test::ReadTree(dir.Str()).size(), 4u);  // the bundle and the three sources, no leftover
}

TEST(ZipCompressor, TheArchiveAndItsTemporaryCopyAreNeverPackedIntoIt)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir.Str(), {{"a.pkt", archive_test::Text("a")}});
    const std::string zip = dir / "bundle.zip";
    for (const char* second : {"b.pkt", "c.pkt"}) {
        archive_test::WriteFiles(dir.Str(), {{second, archive_test::Text(second)}});
        Compressor comp(zip);
        (void)comp.Run({dir / "*.*"});
        EXPECT_EQ(comp.zip.FilesGathered(), comp.zip.FilesInArchive());
    }
    archive_test::ExpectPeersExtract(zip, {{"a.pkt", archive_test::Text("a")},
                                           {"b.pkt", archive_test::Text("b.pkt")},
                                           {"c.pkt", archive_test::Text("c.pkt")}});
}

TEST(ZipCompressor, DeleteRemovesTheMatchingEntries)
{
    testsupport::TempDir dir;
    const Files files = {
        {"a.pkt", archive_test::Text("a")}, {"b.pkt", archive_test::Text("b")}, {"c.txt", archive_test::Text("c")}};
    archive_test::WriteFiles(dir / "src", files);
    const std::string zip = dir / "bundle.zip";
    {
        Compressor comp(zip);
        ASSERT_EQ(comp.Run({dir / "src/*.*"}), 3);
    }
    Compressor comp(zip);
    comp.zip.Switch = archive::TSwitch::swDelete;
    EXPECT_EQ(comp.Run({"*.pkt"}), 2);
    archive_test::ExpectPeersExtract(zip, {{"c.txt", archive_test::Text("c")}});

    Compressor missing(dir / "none.zip");
    missing.zip.Switch = archive::TSwitch::swDelete;
    EXPECT_EQ(missing.Run({"*.pkt"}), 0);
    EXPECT_EQ(missing.errors, std::vector<std::int32_t>{26859});
}

TEST(ZipCompressor, MoveDeletesTheSourcesOnlyAfterTheArchiveIsInPlace)
{
    testsupport::TempDir dir;
    const Files files = {{"a.pkt", archive_test::Text("a")}, {"b.pkt", archive_test::Text("b")}};
    archive_test::WriteFiles(dir / "src", files);
    const std::string zip = dir / "bundle.zip";
    Compressor comp(zip);
    comp.zip.Switch = archive::TSwitch::swMove;
    comp.zip.DeleteOptions = archive::TDeleteOptions::doFinal;
    std::vector<std::string> deleted;
    comp.zip.OnDeleteFile = [&](archive::TZipCommon*, const std::string& name, std::int32_t, std::int32_t count) {
        EXPECT_TRUE(fs::exists(zip));
        EXPECT_EQ(count, 2);
        deleted.push_back(name.substr(name.rfind('\\') + 1));
    };
    EXPECT_EQ(comp.Run({dir / "src/*.pkt"}), 2);
    EXPECT_EQ(deleted, (std::vector<std::string>{"a.pkt", "b.pkt"}));
    EXPECT_TRUE(archive_test::ReadTree(dir / "src").empty());
    archive_test::ExpectPeersExtract(zip, files);
}

TEST(ZipCompressor, MoveWithUndoPutsTheSourcesIntoTheTrash)
{
    testsupport::TempDir dir;
    const Files files = {{"a.pkt", archive_test::Text("a")}};
    archive_test::WriteFiles(dir / "src", files);
    const char* old_data = std::getenv("XDG_DATA_HOME");
    const std::string saved = old_data ? old_data : "";
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    Compressor comp(dir / "bundle.zip");
    comp.zip.Switch = archive::TSwitch::swMove;
    comp.zip.DeleteOptions = archive::TDeleteOptions::doAllowUndo;
    EXPECT_EQ(comp.Run({dir / "src/a.pkt"}), 1);
    if (old_data)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(fs::exists(dir / "src/a.pkt"));
    EXPECT_EQ(testsupport::ReadFileText(dir / "data/Trash/files/a.pkt"), "a");
    const std::string info = testsupport::ReadFileText(dir / "data/Trash/info/a.pkt.trashinfo");
    EXPECT_NE(info.find("[Trash Info]\nPath=" + fs::canonical(dir / "src").string() + "/a.pkt\n"), std::string::npos)
        << info;
    EXPECT_NE(info.find("DeletionDate="), std::string::npos);
}

TEST(ZipCompressor, AnArchiveCommentStaysWithItsArchive)
{
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("a")}, {"b.pkt", archive_test::Text("b")}});
    const std::string commented = dir / "commented.zip";
    ASSERT_EQ(
        testsupport::RunPeer({"zip", "-q", "-j", "-z", commented, dir / "src/a.pkt"}, "", "kept here\n.\n").exit_code,
        0);
    Compressor comp(commented);
    EXPECT_EQ(comp.Run({dir / "src/b.pkt"}), 1);
    EXPECT_EQ(archive_test::ReadFields(commented).comment, "kept here");
    // The same component on a new archive: no comment of the old one comes along.
    const std::string fresh = dir / "fresh.zip";
    comp.zip.SetArchiveFile(fresh);
    EXPECT_EQ(comp.Run({dir / "src/b.pkt"}), 1);
    const auto fields = archive_test::ReadFields(fresh);
    ASSERT_TRUE(fields.ok) << fields.error;
    EXPECT_EQ(fields.comment, "");
}

TEST(ZipCompressor, ReadListsTheEntries)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("a")}, {"b.pkt", archive_test::Text("b")}});
    const std::string zip = dir / "bundle.zip";
    {
        Compressor comp(zip);
        ASSERT_EQ(comp.Run({dir / "src/*.pkt"}), 2);
    }
    Compressor comp(zip);
    comp.zip.Switch = archive::TSwitch::swRead;
    std::vector<std::int32_t> numbers;
    comp.zip.OnRead = [&](archive::TZipCommon*, std::int32_t, std::int32_t n) { numbers.push_back(n); };
    EXPECT_EQ(comp.Run({}), 0);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2}));
}

TEST(ZipCompressor, FoldersAreStoredRelativeAndEmptyOnesGetAnEntry)
{
    testsupport::TempDir dir;
    const Files files = {{"top.txt", archive_test::Text("top")}, {"sub/inner.txt", archive_test::Text("inner")}};
    archive_test::WriteFiles(dir / "src", files);
    fs::create_directories(dir / "src/empty");
    const std::string zip = dir / "tree.zip";
    Compressor comp(zip);
    comp.zip.StoredDirNames = archive::TStoredDirNames::sdRelative;
    comp.zip.RecurseDirs = true;
    comp.zip.StoreEmptySubDirs = true;
    comp.zip.FileAttribute.SetFlag(archive::TarxFileAttr::Flag::Directory, true);
    EXPECT_EQ(comp.Run({dir / "src/*.*"}), 3);
    archive_test::ExpectPeersExtract(zip, files);
    const auto fields = archive_test::ReadFields(zip);
    ASSERT_TRUE(fields.ok) << fields.error;
    const auto* folder = Find(fields, "empty/");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->external_attr, 0x30u);
    EXPECT_EQ(folder->file_size, 0u);
    EXPECT_TRUE(Find(fields, "sub/inner.txt"));
    EXPECT_FALSE(Find(fields, "sub/"));  // a folder with files is stored through their names
}

TEST(ZipCompressor, CommentsAreReadChangedAndSavedWhole)
{
    testsupport::TempDir dir;
    archive_test::WriteFiles(dir / "src", {{"a.pkt", archive_test::Text("a")}, {"b.pkt", archive_test::Text("b")}});
    const std::string zip = dir / "bundle.zip";
    {
        Compressor comp(zip);
        ASSERT_EQ(comp.Run({dir / "src/*.pkt"}), 2);
    }
    for (const char* archive_comment : {"a rather long archive comment, written first", "short"}) {
        Compressor comp(zip);
        ASSERT_EQ(comp.zip.ReadComments(), 2);
        comp.zip.SetArchiveComment(archive_comment);
        comp.zip.SetFileComment(1, "about b");
        comp.zip.SaveComments();
        EXPECT_TRUE(comp.errors.empty());
        const auto fields = archive_test::ReadFields(zip);
        ASSERT_TRUE(fields.ok) << fields.error;
        EXPECT_EQ(fields.comment, archive_comment);
        ASSERT_EQ(fields.entries.size(), 2u);
        EXPECT_EQ(fields.entries[1].comment, "about b");
        std::string text;
        EXPECT_EQ(comp.zip.GetArchiveComment(text), static_cast<std::int32_t>(std::string(archive_comment).size()));
    }
    // The shorter comment replaced the longer one without leaving its tail behind.
    archive_test::ExpectPeersExtract(zip, {{"a.pkt", archive_test::Text("a")}, {"b.pkt", archive_test::Text("b")}});
    const Bytes bytes = testsupport::ReadFileBytes(zip);
    EXPECT_EQ(std::string(bytes.end() - 5, bytes.end()), "short");
}

}  // namespace
