// Our RAR library through its exports: headers from the archive's own blocks, data from libarchive, volumes
// asked for through the callback, and files that appear only when they are whole.
#include "platform/arclibs/unrar_api.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/archive/support/rar_test_writer.h"
#include "tests/archive/support/test_bytes.h"
#include "tests/platform/arclibs/arclib_loader.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using archivetest::RarTestEntry;
using Bytes = std::vector<std::uint8_t>;

// What the callbacks saw, for the one session a test runs at a time.
struct Seen
{
    Bytes data;
    std::vector<std::pair<std::string, int>> volumes;  // name offered, mode
    std::vector<std::string> answers;                  // names to give back in turn ("" refuses)
};
Seen* g_seen = nullptr;

std::int32_t OnData(const std::uint8_t* data, std::int32_t size)
{
    g_seen->data.insert(g_seen->data.end(), data, data + size);
    return 1;
}

std::int32_t OnVolume(char* name, std::int32_t size, std::int32_t mode)
{
    g_seen->volumes.emplace_back(name, mode);
    if (g_seen->answers.empty())
        return 1;
    const std::string answer = g_seen->answers.front();
    g_seen->answers.erase(g_seen->answers.begin());
    if (answer.empty() || answer.size() >= static_cast<std::size_t>(size))
        return 0;
    std::snprintf(name, static_cast<std::size_t>(size), "%s", answer.c_str());
    return 1;
}

class UnrarLibrary : public ::testing::Test
{
protected:
    void SetUp() override { g_seen = &m_seen; }
    void TearDown() override { g_seen = nullptr; }

    // Writes the volumes under the names of their numbering; the first one's path.
    std::string Write(const std::vector<RarTestEntry>& entries, archivetest::RarTestOptions options,
                      const std::string& base = "set")
    {
        const auto volumes = archivetest::WriteTestRar(entries, options);
        const auto names = archivetest::RarTestVolumeNames(m_dir / base, volumes.size(), options.rar5);
        for (std::size_t i = 0; i < volumes.size(); ++i)
            testsupport::WriteFileBytes(names[i], volumes[i]);
        return names[0];
    }

    void* Open(const std::string& path)
    {
        VeskRarOpenRecord record;
        record.archive_name = path.c_str();
        void* h = open(&record);
        EXPECT_EQ(record.open_result, static_cast<std::uint32_t>(kRarOk));
        if (h) {
            set_data(h, OnData);
            set_volume(h, OnVolume);
        }
        return h;
    }

    arclibtest::LoadedLibrary m_lib{kUnrarLibraryName};
    RarOpenArchiveFn open = m_lib.Get<RarOpenArchiveFn>("RAROpenArchive");
    RarCloseArchiveFn close = m_lib.Get<RarCloseArchiveFn>("RARCloseArchive");
    RarReadHeaderFn read_header = m_lib.Get<RarReadHeaderFn>("RARReadHeader");
    RarProcessFileFn process = m_lib.Get<RarProcessFileFn>("RARProcessFile");
    RarSetProcessDataProcFn set_data = m_lib.Get<RarSetProcessDataProcFn>("RARSetProcessDataProc");
    RarSetChangeVolProcFn set_volume = m_lib.Get<RarSetChangeVolProcFn>("RARSetChangeVolProc");
    testsupport::TempDir m_dir;
    Seen m_seen;
};

TEST_F(UnrarLibrary, ExtractedFilesEqualWhatTheDataCallbackSawAndTestingWritesNothing)
{
    const std::vector<RarTestEntry> entries = {{"A.PKT", archivetest::TextBytes("AREA:NET\r\nhello\r\n")},
                                               {"sub\\B.BIN", archivetest::RandomBytes(70000, 1)},
                                               {"EMPTY.TXT", {}}};
    for (const bool rar5 : {false, true}) {
        SCOPED_TRACE(rar5 ? "version 5" : "version 4");
        const std::string archive = Write(entries, {rar5, 0}, rar5 ? "five" : "four");
        for (const int operation : {kRarExtract, kRarTest}) {
            const std::string out = m_dir / ("out" + std::to_string(rar5) + std::to_string(operation));
            fs::create_directories(out + "/sub");
            void* h = Open(archive);
            ASSERT_NE(h, nullptr);
            VeskRarHeaderRecord header;
            for (const RarTestEntry& e : entries) {
                ASSERT_EQ(read_header(h, &header), kRarOk);
                EXPECT_STREQ(header.file_name, e.name.c_str());
                EXPECT_EQ(header.unpacked_size, e.data.size());
                m_seen.data.clear();
                std::string target = out + "/" + e.name;
                std::replace(target.begin(), target.end(), '\\', '/');
                ASSERT_EQ(process(h, operation, nullptr, target.c_str()), kRarOk) << e.name;
                EXPECT_EQ(m_seen.data, e.data) << e.name;
                if (operation == kRarExtract)
                    EXPECT_EQ(testsupport::ReadFileBytes(target), e.data) << e.name;
                else
                    EXPECT_FALSE(fs::exists(target)) << e.name;
            }
            EXPECT_EQ(read_header(h, &header), kRarEndOfArchive);
            EXPECT_EQ(close(h), kRarOk);
            // Only the entries' own files are left: no temporary ones.
            std::size_t files = 0;
            for (const auto& f : fs::recursive_directory_iterator(out))
                files += f.is_regular_file() ? 1 : 0;
            EXPECT_EQ(files, operation == kRarExtract ? entries.size() : 0u);
        }
    }
}

TEST_F(UnrarLibrary, SetsAskForEachFurtherVolumeAndARefusalBreaksTheChain)
{
    const Bytes big = archivetest::RandomBytes(12000, 2);  // goes on in the next three volumes
    // libarchive reads the last volume of a version 5 set only when it holds more than a few hundred bytes.
    const std::vector<RarTestEntry> entries = {{"FIRST.TXT", archivetest::TextBytes("before the split")},
                                               {"BIG.BIN", big},
                                               {"LAST.TXT", archivetest::TextBytes(std::string(2000, 'z'))}};
    for (const bool rar5 : {false, true}) {
        SCOPED_TRACE(rar5 ? "version 5" : "version 4");
        const std::string first = Write(entries, {rar5, 4000}, rar5 ? "five" : "four");
        const auto names = archivetest::RarTestVolumeNames(m_dir / (rar5 ? "five" : "four"), 4, rar5);
        ASSERT_TRUE(fs::exists(names[3]));

        // Every volume is asked for when the entry that goes on in it comes up; the set reads whole.
        m_seen = Seen{};
        void* h = Open(first);
        ASSERT_NE(h, nullptr);
        VeskRarHeaderRecord header;
        ASSERT_EQ(read_header(h, &header), kRarOk);
        EXPECT_TRUE(m_seen.volumes.empty());
        ASSERT_EQ(process(h, kRarTest, nullptr, nullptr), kRarOk);
        m_seen.data.clear();
        ASSERT_EQ(read_header(h, &header), kRarOk);
        EXPECT_STREQ(header.file_name, "BIG.BIN");
        EXPECT_EQ(header.flags & (kRarHeaderFromPrevious | kRarHeaderToNext), 0u);
        ASSERT_EQ(process(h, kRarTest, nullptr, nullptr), kRarOk);
        EXPECT_EQ(m_seen.data, big);
        const std::vector<std::pair<std::string, int>> asked = {
            {names[1], kRarVolumeNotify}, {names[2], kRarVolumeNotify}, {names[3], kRarVolumeNotify}};
        EXPECT_EQ(m_seen.volumes, asked);
        ASSERT_EQ(read_header(h, &header), kRarOk);
        EXPECT_STREQ(header.file_name, "LAST.TXT");
        (void)close(h);

        // A refusal ends the read at the entry that needs the volume; what came before it was read.
        m_seen = Seen{};
        m_seen.answers = {names[1], ""};
        h = Open(first);
        ASSERT_EQ(read_header(h, &header), kRarOk);
        EXPECT_EQ(read_header(h, &header), kRarBrokenChain);
        (void)close(h);

        // A volume that is not where the numbering puts it is asked for, and taken from where the callback says.
        const std::string moved = m_dir / (rar5 ? "elsewhere5" : "elsewhere4");
        fs::rename(names[2], moved);
        m_seen = Seen{};
        m_seen.answers = {names[1], moved, names[3]};
        h = Open(first);
        ASSERT_EQ(read_header(h, &header), kRarOk);
        ASSERT_EQ(read_header(h, &header), kRarOk);
        m_seen.data.clear();
        ASSERT_EQ(process(h, kRarTest, nullptr, nullptr), kRarOk);
        EXPECT_EQ(m_seen.data, big);
        ASSERT_EQ(m_seen.volumes.size(), 3u);
        EXPECT_EQ(m_seen.volumes[1], (std::pair<std::string, int>{names[2], kRarVolumeAsk}));
        (void)close(h);
    }
}

TEST_F(UnrarLibrary, FailedEntriesLeaveNoFileAndTheNextOneStillComes)
{
    std::vector<RarTestEntry> entries = {{"LOCKED.TXT", archivetest::TextBytes("secret text"), false, false, true},
                                         {"BAD.TXT", archivetest::TextBytes("a damaged entry")},
                                         {"GOOD.TXT", archivetest::TextBytes("fine")}};
    for (const bool rar5 : {false, true}) {
        SCOPED_TRACE(rar5 ? "version 5" : "version 4");
        const std::string archive = Write(entries, {rar5, 0}, rar5 ? "five" : "four");
        // One byte of BAD.TXT's data flipped: its checksum fails.
        Bytes bytes = testsupport::ReadFileBytes(archive);
        const std::string needle = "a damaged entry";
        auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
        ASSERT_NE(at, bytes.end());
        *at ^= 1;
        testsupport::WriteFileBytes(archive, bytes);

        const std::string out = m_dir / (rar5 ? "out5" : "out4");
        fs::create_directories(out);
        void* h = Open(archive);
        ASSERT_NE(h, nullptr);
        VeskRarHeaderRecord header;
        ASSERT_EQ(read_header(h, &header), kRarOk);
        EXPECT_NE(header.flags & kRarHeaderEncrypted, 0u);
        // Nothing here decrypts: every attempt says so.
        EXPECT_EQ(process(h, kRarExtract, nullptr, (out + "/LOCKED.TXT").c_str()), kRarPasswordFailed);
        EXPECT_EQ(process(h, kRarExtract, nullptr, (out + "/LOCKED.TXT").c_str()), kRarPasswordFailed);
        ASSERT_EQ(read_header(h, &header), kRarOk);
        EXPECT_EQ(process(h, kRarExtract, nullptr, (out + "/BAD.TXT").c_str()), kRarBadData);
        ASSERT_EQ(read_header(h, &header), kRarOk);
        EXPECT_EQ(process(h, kRarExtract, nullptr, (out + "/GOOD.TXT").c_str()), kRarOk);
        (void)close(h);
        std::vector<std::string> left;
        for (const auto& f : fs::directory_iterator(out))
            left.push_back(f.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"GOOD.TXT"});
    }
}

TEST_F(UnrarLibrary, NamesThatDoNotFitTheRecordAreFlaggedNotCut)
{
    const std::string long_name(300, 'n');
    const std::string archive =
        Write({{long_name, archivetest::TextBytes("x")}, {"SHORT.TXT", archivetest::TextBytes("y")}}, {true, 0});
    void* h = Open(archive);
    ASSERT_NE(h, nullptr);
    VeskRarHeaderRecord header;
    ASSERT_EQ(read_header(h, &header), kRarOk);
    EXPECT_EQ(header.name_encoding, kRarNameTooLong);
    EXPECT_STREQ(header.file_name, "");
    ASSERT_EQ(read_header(h, &header), kRarOk);
    EXPECT_EQ(header.name_encoding, kRarNameUtf8);
    EXPECT_STREQ(header.file_name, "SHORT.TXT");
    (void)close(h);
}

TEST_F(UnrarLibrary, NamesComeAsTheArchiveStoresThem)
{
    // Version 4 stores OEM bytes (here CP866 "Privet" in Cyrillic), version 5 UTF-8.
    const std::string oem = "\x8F\xE0\xA8\xA2\xA5\xE2\\A.TXT";
    const std::string utf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82/A.TXT";
    const struct
    {
        bool rar5;
        std::string stored;
        std::string want;
        std::uint32_t encoding;
    } cases[] = {{false, oem, oem, kRarNameOem},
                 {true, utf8, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\\A.TXT", kRarNameUtf8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rar5 ? "version 5" : "version 4");
        const std::string archive = Write({{c.stored, archivetest::TextBytes("x")}}, {c.rar5, 0}, c.rar5 ? "n5" : "n4");
        void* h = Open(archive);
        ASSERT_NE(h, nullptr);
        VeskRarHeaderRecord header;
        ASSERT_EQ(read_header(h, &header), kRarOk);
        EXPECT_EQ(std::string(header.file_name), c.want);
        EXPECT_EQ(header.name_encoding, c.encoding);
        (void)close(h);
    }
}

TEST_F(UnrarLibrary, ArchivesThatDoNotOpenSaySo)
{
    testsupport::WriteFileText(m_dir / "text.rar", "no archive at all");
    const struct
    {
        std::string path;
        std::uint32_t want;
    } cases[] = {{m_dir / "missing.rar", kRarOpenError}, {m_dir / "text.rar", kRarBadArchive}};
    for (const auto& c : cases) {
        VeskRarOpenRecord record;
        record.archive_name = c.path.c_str();
        EXPECT_EQ(open(&record), nullptr);
        EXPECT_EQ(record.open_result, c.want) << c.path;
    }
}

}  // namespace
