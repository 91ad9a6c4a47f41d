#include "platform/win/folder_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace pw = platform::win;
namespace fs = std::filesystem;

void Touch(const std::string& path)
{
    testsupport::WriteFileText(path, "x");
}

// A Western station's pages; with or without the kernel's notices.
class FolderIndexBase
{
protected:
    void Start(bool notices)
    {
        m_pages = pw::CurrentCodePages();
        pw::SetCodePages({pw::CodePage::Cp437, pw::CodePage::Cp1252});
        pw::SetFolderNoticesForTests(notices);
    }
    void Stop()
    {
        pw::SetFolderNoticesForTests(true);
        pw::SetCodePages(m_pages);
    }

    // Changes the folder from another process, as a user's shell or another program would.
    static void InAnotherProcess(const std::string& folder, const std::string& script)
    {
        const auto r = testsupport::RunPeer({"sh", "-c", script}, folder);
        ASSERT_EQ(r.exit_code, 0) << r.output;
    }

    testsupport::TempDir m_dir;
    pw::CodePagePair m_pages{};
};

class FolderIndex : public FolderIndexBase, public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { Start(Notices()); }
    void TearDown() override { Stop(); }
    static bool Notices() { return GetParam(); }
};

class FolderIndexWithNotices : public FolderIndexBase, public ::testing::Test
{
protected:
    void SetUp() override { Start(true); }
    void TearDown() override { Stop(); }
};

class FolderIndexWithoutNotices : public FolderIndexBase, public ::testing::Test
{
protected:
    void SetUp() override { Start(false); }
    void TearDown() override { Stop(); }
};

// Another program creates, renames and deletes names of other case right after the index was made: each change
// is seen at once, within the same time stamp as the index.
TEST_P(FolderIndex, ChangesByAnotherProcessAreSeenAtOnce)
{
    Touch(m_dir / "Old.Txt");
    Touch(m_dir / "gone.txt");
    // The first look for a name of other case makes the index.
    EXPECT_EQ(pw::SystemPath(m_dir / "OLD.TXT"), m_dir / "Old.Txt");
    EXPECT_EQ(pw::SystemPath(m_dir / "abc.txt"), m_dir / "abc.txt");
    const std::size_t reads = pw::FolderIndexReads();

    InAnotherProcess(m_dir.Str(), "touch ABC.TXT && mv Old.Txt NEW.TXT && rm gone.txt && mkdir SubDir");
    struct Case
    {
        const char* asked;
        const char* system;
    };
    const Case cases[] = {
        {"abc.txt", "ABC.TXT"},  // created
        {"new.txt", "NEW.TXT"},  // renamed to
        {"old.txt", "old.txt"},  // renamed from: no longer there, the asker's spelling stays
        {"GONE.TXT", "GONE.TXT"}, {"subdir", "SubDir"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(pw::SystemPath(m_dir / c.asked), m_dir / c.system);
    }
    if (Notices()) {
        // The kernel's notices told the index; the folder was not read again.
        EXPECT_EQ(pw::FolderIndexReads(), reads);
    }
}

// Without notices, a folder whose time stamps are still recent cannot show a later change of the same tick, so
// it is read again at every look until its stamps lie in the past.
TEST_F(FolderIndexWithoutNotices, RecentFolderIsReadAgain)
{
    EXPECT_EQ(pw::SystemPath(m_dir / "a.txt"), m_dir / "a.txt");
    const std::size_t reads = pw::FolderIndexReads();
    EXPECT_EQ(pw::SystemPath(m_dir / "b.txt"), m_dir / "b.txt");
    EXPECT_GT(pw::FolderIndexReads(), reads);
}

// Our own creates, renames and deletes keep the index without reading the folder again, however many names it
// gets: one reading of each folder for the whole run.
TEST_F(FolderIndexWithNotices, OwnChangesKeepTheIndexWithoutReadingAgain)
{
    constexpr int kFiles = 300;
    const std::size_t before = pw::FolderIndexReads();
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = "Pkt" + std::to_string(i) + ".Pkt";
        // Looked for in upper case first, as callers spell names, then created in the creator's spelling.
        const std::string upper = pw::UpperAnsi(name);
        ASSERT_EQ(pw::SystemPath(m_dir / upper), m_dir / upper);
        pw::File f;
        ASSERT_EQ(
            f.Open(m_dir / name, {.access = pw::FileAccess::Write, .disposition = pw::FileDisposition::CreateNew}),
            pw::FileError::None);
    }
    ASSERT_EQ(pw::RenameFile(m_dir / "PKT7.PKT", m_dir / "Seven.Pkt", pw::RenameMode::FailIfExists),
              pw::FileError::None);
    ASSERT_EQ(pw::DeleteFile(m_dir / "pkt8.pkt"), pw::FileError::None);
    ASSERT_EQ(pw::CreateDirectory(m_dir / "Bad"), pw::FileError::None);
    EXPECT_EQ(pw::SystemPath(m_dir / "PKT299.PKT"), m_dir / "Pkt299.Pkt");
    EXPECT_EQ(pw::SystemPath(m_dir / "seven.PKT"), m_dir / "Seven.Pkt");
    EXPECT_EQ(pw::SystemPath(m_dir / "PKT7.PKT"), m_dir / "PKT7.PKT");
    EXPECT_EQ(pw::SystemPath(m_dir / "PKT8.PKT"), m_dir / "PKT8.PKT");
    EXPECT_EQ(pw::FolderIndexReads(), before + 1);
    // The new folder is read once when a name is first looked for in it.
    EXPECT_EQ(pw::SystemPath(m_dir / "BAD/x.pkt"), m_dir / "Bad/x.pkt");
    EXPECT_EQ(pw::SystemPath(m_dir / "BAD/y.pkt"), m_dir / "Bad/y.pkt");
    EXPECT_EQ(pw::FolderIndexReads(), before + 2);
}

// A folder removed and made again under the same name is a new folder: nothing of the old index is used.
TEST_P(FolderIndex, FolderMadeAgainIsReadAfresh)
{
    const std::string folder = m_dir / "Inbound";
    fs::create_directory(folder);
    Touch(folder + "/Old.Pkt");
    EXPECT_EQ(pw::SystemPath(m_dir / "Inbound/OLD.PKT"), folder + "/Old.Pkt");
    InAnotherProcess(m_dir.Str(), "rm -r Inbound && mkdir Inbound && touch Inbound/New.Pkt");
    EXPECT_EQ(pw::SystemPath(m_dir / "Inbound/OLD.PKT"), folder + "/OLD.PKT");
    EXPECT_EQ(pw::SystemPath(m_dir / "Inbound/NEW.PKT"), folder + "/New.Pkt");
}

// Names are folded in the ANSI page in use, and a name the page cannot spell matches no text of it: the lost
// characters of "?????" stand for no folder, so two such names never share one.
TEST_P(FolderIndex, NamesFoldInThePageInUse)
{
    const std::string post = "\xD0\x9F\xD0\xBE\xD1\x87\xD1\x82\xD0\xB0";  // "Почта" in UTF-8
    fs::create_directory(m_dir.Path() / post);
    fs::create_directory(m_dir.Path() / "\xC3\x9C"
                                        "bung");  // "Übung"
    EXPECT_EQ(pw::SystemPath(m_dir / "?????"), m_dir / "?????");
    EXPECT_EQ(pw::SystemPath(m_dir / "\xFC"
                                     "BUNG"),
              m_dir / "\xC3\x9C"
                      "bung");  // "üBUNG" in CP1252

    pw::SetCodePages({pw::CodePage::Cp866, pw::CodePage::Cp1251});
    EXPECT_EQ(pw::SystemPath(m_dir / "\xEF\xEE\xF7\xF2\xE0"), m_dir / post);  // "почта" in CP1251
    EXPECT_EQ(pw::SystemPath(m_dir / "?????"), m_dir / "?????");
}

// The tosser, the mailer and the user-interface thread look names up and create files in one folder at once.
TEST_P(FolderIndex, ThreadsLookUpAndCreateTogether)
{
    constexpr int kThreads = 4;
    constexpr int kFilesEach = 50;
    std::vector<std::thread> threads;
    std::vector<int> wrong(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kFilesEach; ++i) {
                const std::string name = 'T' + std::to_string(t) + "f" + std::to_string(i) + ".msg";
                pw::File f;
                if (f.Open(m_dir / name, {.access = pw::FileAccess::Write,
                                          .disposition = pw::FileDisposition::CreateNew}) != pw::FileError::None)
                    ++wrong[t];
                f.Close();
                if (pw::SystemPath(m_dir / pw::UpperAnsi(name)) != m_dir / name)
                    ++wrong[t];
            }
        });
    }
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kFilesEach; ++i) {
            const std::string name = 'T' + std::to_string(t) + "f" + std::to_string(i) + ".msg";
            ASSERT_EQ(pw::SystemPath(m_dir / pw::UpperAnsi(name)), m_dir / name);
        }
}

INSTANTIATE_TEST_SUITE_P(Notices, FolderIndex, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "WithNotices" : "WithoutNotices"; });

}  // namespace
