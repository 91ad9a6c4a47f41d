// The UnPack call: masks, the keep-the-old-file modes, the target folder, list files and the result codes.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "archive/export/guarded.h"
#include "archive/export/unpack_call.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"

#include "tests/archive/support/archive_fixtures.h"
#include "tests/archive/support/legacy_zip_writer.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archivetest;

namespace {

std::string MakeZip(const std::string& path, const std::vector<std::string>& names, const std::string& tag = "")
{
    std::vector<ZipTestEntry> entries;
    for (const auto& n : names) {
        ZipTestEntry e;
        e.name = n;
        const std::string body = "content of " + n + tag;
        e.plain = std::vector<std::uint8_t>(body.begin(), body.end());
        e.packed = e.plain;
        entries.push_back(e);
    }
    WriteAll(path, WriteTestZip(entries));
    return path;
}

}  // namespace

TEST(UnPackCall, MasksSelectEntries)
{
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string zip = MakeZip(tmp / "m.zip", {"A.PKT", "B.TXT", "C.pkt", "docs/a.txt", "docs/sub/b.txt"});
    struct Case
    {
        const char* mask;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {nullptr, {"A.PKT", "B.TXT", "C.pkt", "docs/a.txt", "docs/sub/b.txt"}},
        {"*", {"A.PKT", "B.TXT", "C.pkt", "docs/a.txt", "docs/sub/b.txt"}},
        {"*.PKT", {"A.PKT", "C.pkt"}},
        {"B.*", {"B.TXT", "docs/sub/b.txt"}},               // a mask without a folder matches in every folder
        {"docs\\*.txt", {"docs/a.txt", "docs/sub/b.txt"}},  // a mask with a folder applies in its subfolders too
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask ? c.mask : "(null)");
        const std::string out = tmp / ('o' + std::to_string(n++));
        EXPECT_EQ(unpack(zip.c_str(), out.c_str(), nullptr, nullptr, c.mask, "O"), 0);
        EXPECT_EQ(ListFiles(out), c.want);
    }
}

TEST(UnPackCall, ARelativeTargetLiesBelowTheCurrentFolder)
{
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string zip = MakeZip(tmp / "r.zip", {"A.PKT", "sub/B.PKT"});
    const std::string cwd = tmp / "cwd";
    fs::create_directories(cwd);
    const std::string rel = "inbound-" + std::to_string(getpid());
    const fs::path saved = fs::current_path();
    fs::current_path(cwd);
    const std::int32_t result = unpack(zip.c_str(), rel.c_str(), nullptr, nullptr, "*", "O");
    fs::current_path(saved);
    std::error_code ec;
    const bool at_root = fs::exists("/" + rel, ec);
    fs::remove_all("/" + rel, ec);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(at_root);
    EXPECT_EQ(ListFiles(cwd + "/" + rel), (std::vector<std::string>{"A.PKT", "sub/B.PKT"}));
}

TEST(UnPackCall, ExistsModesKeepTheOldFile)
{
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string zip = MakeZip(tmp / "e.zip", {"ABC.PKT", "README"}, " new");
    struct Case
    {
        const char* mode;
        std::vector<std::string> before;
        std::vector<std::string> want;
        std::string kept;  // the name the old ABC.PKT is kept under ("" when it is overwritten)
    };
    const Case cases[] = {
        {"N", {"ABC.PKT", "ABC000.PKT"}, {"ABC.PKT", "ABC000.PKT", "ABC001.PKT", "README"}, "ABC001.PKT"},
        {"n", {"ABC.PKT"}, {"ABC.PKT", "ABC000.PKT", "README"}, "ABC000.PKT"},
        {"E", {"ABC.PKT"}, {"ABC.PKT", "ABC.PKT000", "README"}, "ABC.PKT000"},
        {"N", {"README"}, {"ABC.PKT", "README", "README000"}, ""},
        {"Nx", {"ABC.PKT"}, {"ABC.PKT", "README"}, ""},
        {"O", {"ABC.PKT"}, {"ABC.PKT", "README"}, ""},
        {nullptr, {"ABC.PKT"}, {"ABC.PKT", "README"}, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode ? c.mode : "(null)") + " #" + std::to_string(n));
        const std::string out = tmp / ('x' + std::to_string(n++));
        fs::create_directories(out);
        for (const auto& f : c.before)
            testsupport::WriteFileText(out + "/" + f, "old " + f);
        EXPECT_EQ(unpack(zip.c_str(), out.c_str(), nullptr, nullptr, "*", c.mode), 0);
        EXPECT_EQ(ListFiles(out), c.want);
        EXPECT_EQ(testsupport::ReadFileText(out + "/ABC.PKT"), "content of ABC.PKT new");
        if (!c.kept.empty()) {
            EXPECT_EQ(testsupport::ReadFileText(out + "/" + c.kept), "old ABC.PKT");
        }
    }
}

TEST(UnPackCall, NoFreeNumberLeavesTheOldFileAndFails)
{
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string zip = MakeZip(tmp / "f.zip", {"ABC.PKT"});
    const std::string out = tmp / "full";
    fs::create_directories(out);
    testsupport::WriteFileText(out + "/ABC.PKT", "old");
    for (int i = 0; i < 1000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "ABC%03d.PKT", i);
        testsupport::WriteFileText(out + "/" + name, "x");
    }
    EXPECT_NE(unpack(zip.c_str(), out.c_str(), nullptr, nullptr, "*", "N"), 0);
    EXPECT_EQ(testsupport::ReadFileText(out + "/ABC.PKT"), "old");
}

TEST(UnPackCall, TargetFolderListFileAndCodes)
{
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string zip = MakeZip(tmp / "l.zip", {"A.PKT", "B.TXT", "sub/C.PKT"});

    // A target without a trailing separator, several levels deep and missing, is created.
    const std::string deep = tmp / "in/a/b";
    EXPECT_EQ(unpack(zip.c_str(), deep.c_str(), nullptr, nullptr, "*", "O"), 0);
    EXPECT_EQ(ListFiles(deep), (std::vector<std::string>{"A.PKT", "B.TXT", "sub/C.PKT"}));

    // A list file gets the matching names, CR LF after each; nothing is extracted.
    const std::string list = tmp / "list.txt";
    const std::string none = tmp / "none";
    EXPECT_EQ(unpack(zip.c_str(), none.c_str(), nullptr, list.c_str(), "*.PKT", "O"), 0);
    EXPECT_EQ(testsupport::ReadFileText(list), "A.PKT\r\nsub\\C.PKT\r\n");
    EXPECT_TRUE(ListFiles(none).empty());

    // Result codes.
    testsupport::WriteFileText(tmp / "text.txt", "just some words, no archive at all");
    WriteAll(tmp / "a.pak", {0x1A, 0x0A, 'A', '.', 'P', 'K', 'T', 0, 0, 0, 0, 0, 0, 0, 0, 0,
                             0,    0,    0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0});
    struct Case
    {
        const char* label;
        std::string archive;
        std::string dest;
        std::int32_t want;
    };
    const Case cases[] = {
        {"missing archive", tmp / "missing.zip", tmp / "o1", 22},
        {"empty name", "", tmp / "o2", 22},
        {"text file", tmp / "text.txt", tmp / "o3", 25327},
        {"pak", tmp / "a.pak", tmp / "o4", 14},
        {"empty target", zip, "", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(unpack(c.archive.c_str(), c.dest.c_str(), nullptr, nullptr, "*", "O"), c.want);
    }
    EXPECT_EQ(unpack(nullptr, (tmp / "o6").c_str(), nullptr, nullptr, nullptr, nullptr), 22);
}

TEST(UnPackCall, NamesFlaggedUtf8AreReadAsUtf8)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    namespace pw = platform::win;
    testsupport::TempDir tmp;
    struct Case
    {
        const char* label;
        pw::CodePagePair pair;
        const char* utf8;  // the name as the archive stores it, with bit 11 set
        const char* ansi;  // the name in the ANSI code page, as the list file gets it
    };
    const Case cases[] = {
        {"western", {pw::CodePage::Cp437, pw::CodePage::Cp1252}, "caf\xC3\xA9.txt", "caf\xE9.txt"},
        {"cyrillic",
         {pw::CodePage::Cp866, pw::CodePage::Cp1251},
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.txt",
         "\xCF\xF0\xE8\xE2\xE5\xF2.txt"},
    };
    const pw::CodePagePair saved = pw::CurrentCodePages();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // python's zipfile stores a name that is not ASCII as UTF-8 and sets bit 11 for it.
        const std::string zip = tmp / ("utf8-" + std::to_string(n) + ".zip");
        std::string hex;
        for (const char* p = c.utf8; *p; ++p) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(*p));
            hex += two;
        }
        const std::string script = "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n"
                                   "z.writestr(bytes.fromhex(sys.argv[2]).decode('utf-8'),'text')\nz.close()\n";
        ASSERT_EQ(testsupport::RunPeer({"python3", "-c", script, zip, hex}).exit_code, 0);
        const std::string out = tmp / ("out-" + std::to_string(n));
        const std::string list = tmp / ("list-" + std::to_string(n++) + ".txt");
        pw::SetCodePages(c.pair);
        auto& state = archive::ExportState::Instance();
        const std::int32_t extracted =
            archive::Guarded([&] { return state.UnPack(zip.c_str(), out.c_str(), nullptr, nullptr, "*", "O"); });
        const std::int32_t listed =
            archive::Guarded([&] { return state.UnPack(zip.c_str(), out.c_str(), nullptr, list.c_str(), "*", "O"); });
        pw::SetCodePages(saved);
        EXPECT_EQ(extracted, 0);
        EXPECT_EQ(ListFiles(out), std::vector<std::string>{c.utf8});  // the file system's names are UTF-8
        EXPECT_EQ(listed, 0);
        EXPECT_EQ(testsupport::ReadFileText(list), std::string(c.ansi) + "\r\n");
    }
}

TEST(UnPackCall, ANameWithALineFeedIsRefusedInTheListFileAsInExtraction)
{
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    const std::string zip = MakeZip(tmp / "lf.zip", {"ok.pkt", "two\nlines.pkt"});
    const std::string list = tmp / "list.txt";
    EXPECT_EQ(unpack(zip.c_str(), (tmp / "none").c_str(), nullptr, list.c_str(), "*", "O"), 22);
    EXPECT_EQ(testsupport::ReadFileText(list), "ok.pkt\r\n");
    const std::string out = tmp / "out";
    EXPECT_EQ(unpack(zip.c_str(), out.c_str(), nullptr, nullptr, "*", "O"), 22);
    EXPECT_EQ(ListFiles(out), std::vector<std::string>{"ok.pkt"});
}

TEST(UnPackCall, AFullDiskFailsTheCall)
{
    testsupport::TempDir tmp;
    const std::string zip = MakeZip(tmp / "d.zip", {"A.PKT", "B.PKT"});
    // The library's own state, in this process, with the file layer's write hook.
    platform::win::SetFileWriteHook(
        [](const std::string& path) { return path.find("/full/") != std::string::npos ? ENOSPC : 0; });
    const std::string out = tmp / "full";
    const std::int32_t result = archive::Guarded(
        [&] { return archive::ExportState::Instance().UnPack(zip.c_str(), out.c_str(), nullptr, nullptr, "*", "O"); });
    platform::win::SetFileWriteHook(nullptr);
    EXPECT_EQ(result, 19);
}

TEST(UnPackCall, AListFileOfATypeThatIsNeverExtractedIsRefused)
{
    UnPackFn unpack = LoadUnPack();
    ASSERT_NE(unpack, nullptr);
    testsupport::TempDir tmp;
    // Of the types no extractor takes, only HA archives are listed.
    WriteAll(tmp / "a.msg", {0x13, 0x5D, 0x65, 0x8C, 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x',
                             'x',  'x',  'x',  'x',  'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'});
    const std::string list = tmp / "list.txt";
    EXPECT_EQ(unpack((tmp / "a.msg").c_str(), (tmp / "o").c_str(), nullptr, list.c_str(), "*", "O"), 14);
    EXPECT_FALSE(fs::exists(list));
}

TEST(UnPackCall, TheLibraryExportsOnlyPackAndUnPack)
{
    ASSERT_TRUE(testsupport::RequirePeer("nm"));
    const std::string lib = fs::read_symlink("/proc/self/exe").parent_path().string() + "/libtrelbox.so";
    const auto r = testsupport::RunPeer({"nm", "-D", "--defined-only", "--format=posix", lib});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    std::istringstream lines(r.output);
    std::string name;
    std::string line;
    int unpack = 0;
    while (std::getline(lines, line)) {
        name = line.substr(0, line.find(' '));
        EXPECT_TRUE(name == "UnPack" || name == "Pack") << line;
        unpack += name == "UnPack";
    }
    EXPECT_EQ(unpack, 1);
}
