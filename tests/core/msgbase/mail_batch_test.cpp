// Mail batches: a commit stores what appending one by one stores, byte for byte; a commit that fails at any write
// or sync, or that a crash cuts short at any write, leaves the base and the owner's record as they were before it
// or as the whole commit makes them; only the files written since are synced.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/mail_batch.h"
#include "core/settings/profile_settings.h"
#include "platform/win/file.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace pw = platform::win;

// The area files of the base by name, and the mails of each area as subject and text.
using Files = std::map<std::string, std::vector<std::uint8_t>>;

class Batch : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        core::ProfileWriteInt(core::ProfileSection::Common, "NoInfoNewArea", 1, false);
        MakeBase();
    }
    void TearDown() override
    {
        pw::SetFileWriteHook({});
        pw::SetFileSyncHook({});
        fixture::MsgBaseTest::TearDown();
    }

    // NETMAIL, LOCALMAIL and ECHO.ONE (base 00000002) holding two mails, loaded.
    void MakeBase()
    {
        core::DbCloseAreas();
        fs::remove_all(Base());
        fs::create_directories(Base());
        fixture::Area echo = fixture::MakeArea("ECHO.ONE", "00000002");
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({echo}));
        fixture::Mail m;
        m.subject = "old";
        m.date = "01 Jan 26  10:00:00";
        fixture::WriteMails(Base(), echo, {m, m}, {"first old text\r", "second\r"});
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    }

    static core::MailHeader Header(const std::string& subject)
    {
        core::MailHeader h;
        h.subject.Set(subject);
        h.from.Set("Sender");
        h.to.Set("All");
        h.date.Set("07 Dec 26  12:30:00");
        h.reception_time = 1700000000;
        return h;
    }

    // The mails every test stores: into ECHO.ONE, NETMAIL and the new area NEW.ECHO.
    struct Planned
    {
        std::string tag;
        std::string subject;
        std::string text;
    };
    // Enough of them that the batch holds an area's texts in several pieces, and one larger than a piece.
    static std::vector<Planned> Plan()
    {
        std::vector<Planned> plan = {{"ECHO.ONE", "one", "Text one\r"},
                                     {"NETMAIL", "net", "A netmail\r"},
                                     {"NEW.ECHO", "new", std::string(3000, 'x') + "\r"},
                                     {"ECHO.ONE", "two", ""},
                                     {"ECHO.ONE", "big", std::string(100000, 'b')}};
        for (int i = 0; i < 60; ++i)
            plan.push_back({"ECHO.ONE", "more " + std::to_string(i), std::string(3000 + i, 'm')});
        return plan;
    }

    Files AreaFiles() const
    {
        Files files;
        for (const auto& e : fs::directory_iterator(Base())) {
            const std::string ext = e.path().extension().string();
            if (ext == ".hdr" || ext == ".mes")
                files[e.path().filename().string()] = testsupport::ReadFileBytes(e.path().string());
        }
        return files;
    }

    // Subjects and texts of an area in file order; empty when the area is not in the list.
    static std::vector<std::string> Mails(const std::string& tag)
    {
        std::vector<std::string> out;
        const int index = core::DbFindArea(tag);
        core::MailHeader h;
        for (auto r = core::DbReadFirstHeader(index, h); index >= 0 && r == core::AREADB_OK;
             r = core::DbReadNextHeader(index, h)) {
            std::string text;
            EXPECT_EQ(core::DbGetMailText(index, h, text), core::AREADB_OK);
            out.push_back(h.subject.Get() + "|" + text);
        }
        return out;
    }

    static core::AreaDbResult CommitPlan(const std::vector<std::uint8_t>& owner)
    {
        core::MailBatch batch;
        for (const Planned& p : Plan()) {
            int index = -1;
            if (const auto r = batch.AreaHandle(p.tag, index, nullptr); r != core::AREADB_OK)
                return r;
            if (const auto r = batch.Add(index, Header(p.subject), p.text); r != core::AREADB_OK)
                return r;
        }
        return batch.Commit(owner);
    }

    static const std::vector<std::uint8_t>& Owner()
    {
        static const std::vector<std::uint8_t> owner = {'p', 'a', 'c', 'k', 'e', 't'};
        return owner;
    }
};

TEST_F(Batch, CommitStoresWhatAppendingOneByOneStores)
{
    for (const Planned& p : Plan()) {
        int index = -1;
        ASSERT_EQ(core::DbGetAreaHandle(p.tag, index, true, nullptr), core::AREADB_OK);
        core::MailHeader h = Header(p.subject);
        ASSERT_EQ(core::DbAddMail(index, h, p.text), core::AREADB_OK);
    }
    const Files one_by_one = AreaFiles();
    MakeBase();
    EXPECT_TRUE(core::DbBatchOwnerRecord().empty());
    ASSERT_EQ(CommitPlan(Owner()), core::AREADB_OK);
    EXPECT_EQ(AreaFiles(), one_by_one);
    EXPECT_EQ(core::DbBatchOwnerRecord(), Owner());
    // The new area is in the saved list, and the record outlives the run.
    core::DbCloseAreas();
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    EXPECT_EQ(Mails("NEW.ECHO"), std::vector<std::string>{"new|" + std::string(3000, 'x') + "\r"});
    EXPECT_EQ(core::DbBatchOwnerRecord(), Owner());
    EXPECT_EQ(AreaFiles(), one_by_one);
}

TEST_F(Batch, MailsGoToTheirAreasWhenTheListIsSortedBetweenThem)
{
    // After a sort an index names another area: each mail goes to the area its index names when it is added.
    core::MailBatch batch;
    int zed = -1, alpha = -1;
    ASSERT_EQ(batch.AreaHandle("ZED.ECHO", zed, nullptr), core::AREADB_OK);
    ASSERT_EQ(batch.AreaHandle("ALPHA.ECHO", alpha, nullptr), core::AREADB_OK);
    ASSERT_EQ(batch.Add(zed, Header("z1"), "zed\r"), core::AREADB_OK);
    ASSERT_EQ(batch.Add(alpha, Header("a1"), "alpha\r"), core::AREADB_OK);
    core::DbSortAreas();
    const int zed_now = core::DbFindArea("ZED.ECHO"), alpha_now = core::DbFindArea("ALPHA.ECHO");
    ASSERT_TRUE(zed_now != zed && alpha_now != alpha) << "the sort should move both";
    ASSERT_EQ(batch.Add(zed_now, Header("z2"), "zed again\r"), core::AREADB_OK);
    ASSERT_EQ(batch.Add(alpha_now, Header("a2"), "alpha again\r"), core::AREADB_OK);
    ASSERT_EQ(batch.Commit({}), core::AREADB_OK);
    EXPECT_EQ(Mails("ZED.ECHO"), (std::vector<std::string>{"z1|zed\r", "z2|zed again\r"}));
    EXPECT_EQ(Mails("ALPHA.ECHO"), (std::vector<std::string>{"a1|alpha\r", "a2|alpha again\r"}));
}

TEST_F(Batch, FailedWriteOrSyncLeavesTheBaseAsItWas)
{
    // Every write and then every sync of the commit fails once in turn (a full disk): the area files and the
    // record stay as they were, also after a new load; once there is room, the same commit goes through whole.
    ASSERT_EQ(CommitPlan(Owner()), core::AREADB_OK);
    const Files whole = AreaFiles();
    for (const bool syncs : {false, true}) {
        for (int fail_at = 1;; ++fail_at) {
            SCOPED_TRACE((syncs ? "sync " : "write ") + std::to_string(fail_at));
            MakeBase();
            const Files before = AreaFiles();
            int calls = 0;
            auto hook = [&](const std::string&) { return ++calls == fail_at ? ENOSPC : 0; };
            if (syncs)
                pw::SetFileSyncHook(hook);
            else
                pw::SetFileWriteHook(hook);
            const core::AreaDbResult r = CommitPlan(Owner());
            pw::SetFileWriteHook({});
            pw::SetFileSyncHook({});
            if (r == core::AREADB_OK) {
                // Only a failed backup copy of the list lets the commit go on; past the last call it went through.
                EXPECT_EQ(AreaFiles(), whole);
                if (calls < fail_at)
                    break;
                continue;
            }
            Files after = AreaFiles();
            // The new area may be in the list with empty files; nothing else changed.
            std::erase_if(after, [](const auto& f) { return f.second.empty() && !f.first.starts_with("0000000"); });
            std::erase_if(after, [&](const auto& f) { return f.second.empty() && !before.count(f.first); });
            EXPECT_EQ(after, before);
            EXPECT_TRUE(core::DbBatchOwnerRecord().empty());
            core::DbCloseAreas();
            ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
            EXPECT_EQ(Mails("ECHO.ONE").size(), 2u);
            EXPECT_TRUE(core::DbBatchOwnerRecord().empty());
            ASSERT_EQ(CommitPlan(Owner()), core::AREADB_OK);
            EXPECT_EQ(AreaFiles(), whole);
        }
    }
}

TEST_F(Batch, CommitCutShortByACrashIsAllOrNothing)
{
    // A child commits and dies before its n-th write, for every n; the next load finds the base and the record
    // as before the commit, or as after it. The notice of the new area is in NETMAIL exactly when the area is.
    core::ProfileWriteInt(core::ProfileSection::Common, "NoInfoNewArea", 0, false);
    for (int die_at = 1;; ++die_at) {
        SCOPED_TRACE(die_at);
        MakeBase();
        const Files before = AreaFiles();
        core::DbCloseAreas();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int writes = 0;
            pw::SetFileWriteHook([&](const std::string&) {
                if (++writes == die_at)
                    _exit(9);
                return 0;
            });
            if (core::DbLoadAreas(false) != core::AREADB_OK || CommitPlan(Owner()) != core::AREADB_OK)
                _exit(1);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const bool died = WEXITSTATUS(status) == 9;
        ASSERT_TRUE(died || WEXITSTATUS(status) == 0);

        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        const auto echo = Mails("ECHO.ONE");
        const bool committed = echo.size() == 2 + 63;
        EXPECT_TRUE(committed || echo.size() == 2) << echo.size();
        EXPECT_EQ(Mails("NEW.ECHO").size(), committed ? 1u : 0u);
        EXPECT_EQ(core::DbBatchOwnerRecord(), committed ? Owner() : std::vector<std::uint8_t>{});
        std::size_t notices = 0, netmails = 0;
        for (const std::string& m : Mails("NETMAIL")) {
            notices += m.find("_NEW.ECHO_") != std::string::npos;
            netmails += m.starts_with("net|");
        }
        EXPECT_EQ(netmails, committed ? 1u : 0u);
        EXPECT_EQ(notices, core::DbFindArea("NEW.ECHO") >= 0 ? 1u : 0u);
        if (!committed) {
            Files after = AreaFiles();
            std::erase_if(after, [&](const auto& f) {
                return !before.count(f.first) || f.first == "00000000.hdr" || f.first == "00000000.mes";
            });
            Files kept = before;
            std::erase_if(kept, [&](const auto& f) { return f.first == "00000000.hdr" || f.first == "00000000.mes"; });
            EXPECT_EQ(after, kept);
        }
        if (!died)
            break;
    }
}

TEST_F(Batch, OnlyFilesWrittenSinceTheLastFlushAreSynced)
{
    std::multiset<std::string> synced;
    pw::SetFileSyncHook([&](const std::string& path) {
        synced.insert(fs::path(path).filename().string());
        return 0;
    });
    auto add = [](const char* tag) {
        core::MailBatch batch;
        int index = -1;
        ASSERT_EQ(batch.AreaHandle(tag, index, nullptr), core::AREADB_OK);
        ASSERT_EQ(batch.Add(index, Header(tag), "text\r"), core::AREADB_OK);
        ASSERT_EQ(batch.Commit({}), core::AREADB_OK);
    };
    auto synced_area_files = [&] {
        std::multiset<std::string> files;
        for (const auto& f : synced)
            if (f.ends_with(".hdr") || f.ends_with(".mes"))
                files.insert(f);
        return files;
    };
    add("LOCALMAIL");  // the journal's slot files are made now
    synced.clear();
    add("ECHO.ONE");
    EXPECT_EQ(synced_area_files(), (std::multiset<std::string>{"00000002.hdr", "00000002.mes"}));
    EXPECT_EQ(synced.count("MsgBase"), 0u);  // its files were there before
    synced.clear();
    add("NEW.ECHO");  // a new area: its files and the saved list make the folder entries be synced once
    EXPECT_EQ(synced_area_files(), (std::multiset<std::string>{"00000003.hdr", "00000003.mes"}));
    EXPECT_EQ(synced.count("MsgBase"), 1u);
    synced.clear();
    add("NEW.ECHO");
    EXPECT_EQ(synced_area_files(), (std::multiset<std::string>{"00000003.hdr", "00000003.mes"}));
    EXPECT_EQ(synced.count("MsgBase"), 0u);

    // A flush syncs what was written since the last one and nothing else.
    synced.clear();
    core::DbFlushFiles();
    EXPECT_TRUE(synced_area_files().empty());
    core::MailHeader h = Header("direct");
    ASSERT_EQ(core::DbAddMail(core::DbFindArea("ECHO.ONE"), h, "x"), core::AREADB_OK);
    core::DbFlushFiles();
    EXPECT_EQ(synced_area_files(), (std::multiset<std::string>{"00000002.hdr", "00000002.mes"}));
    synced.clear();
    core::DbFlushFiles();
    EXPECT_TRUE(synced_area_files().empty());
}

}  // namespace
