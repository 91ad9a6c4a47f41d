#include "basetool/base_guard.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "basetool/wwd.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/batch_journal.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/mail_batch.h"
#include "platform/win/file.h"
#include "tests/basetool/tool_test_support.h"

namespace {

using basetool::BaseGuard;
namespace fs = std::filesystem;

using BaseGuardTest = tooltest::ToolTest;

TEST_F(BaseGuardTest, TheProbeSeesAStationThatHoldsTheBase)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    EXPECT_FALSE(BaseGuard::BaseInUse(Base()));
    {
        tooltest::HeldBase station(Base());
        ASSERT_TRUE(station.Held());
        EXPECT_TRUE(BaseGuard::BaseInUse(Base()));
    }
    EXPECT_FALSE(BaseGuard::BaseInUse(Base()));
    // The station's own code holds its first area's files while it runs.
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    ASSERT_EQ(core::DbOpenAreaFiles(0), core::AREADB_OK);
    EXPECT_TRUE(BaseGuard::BaseInUse(Base()));
    core::DbCloseAreas();
    EXPECT_FALSE(BaseGuard::BaseInUse(m_dir / "no such folder"));
}

TEST_F(BaseGuardTest, ABaseInUseIsNeverChanged)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    const auto list = Bytes("areas.wwd");
    BaseGuard guard;
    guard.Open(Base(), true);
    basetool::TWWD wwd(guard);
    ASSERT_EQ(wwd.LoadFromFile(BasePath("areas.wwd")), 0);
    wwd.SetDescription("changed");
    EXPECT_EQ(wwd.SaveToFile(BasePath("areas.wwd")), basetool::TWWD::SaveResult::Failed);
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"BaseInUse"});
    EXPECT_EQ(Bytes("areas.wwd"), list);
    EXPECT_FALSE(Exists("areaswwd.bck/areas1.wwd") &&
                 testsupport::ReadFileBytes(BasePath("areaswwd.bck/areas1.wwd")) != list);
    guard.Hold();
    EXPECT_FALSE(guard.Holds());  // a base in use is not held

    // Another folder is asked about at once: free there, held here.
    const std::string other = m_dir / "other";
    fs::create_directories(other);
    EXPECT_TRUE(guard.MayChange(other + "/areas.wwd"));
    tooltest::HeldBase station(other);
    ASSERT_TRUE(station.Held());
    EXPECT_FALSE(guard.MayChange(other + "/areas.wwd"));
}

// The tool holds a free base as the station does: the station's own start-up meanwhile ends with its text.
TEST_F(BaseGuardTest, TheToolsHoldStopsAStationStartedMeanwhile)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    BaseGuard guard;
    guard.Open(Base(), BaseGuard::BaseInUse(Base()));
    EXPECT_FALSE(guard.InUse());
    guard.Hold();
    ASSERT_TRUE(guard.Holds());
    EXPECT_EQ(StationStart(), "BOX: Vesk already is running\n");
    // The files of area 0 replaced: held again on the new file.
    fs::remove(BasePath("00000000.hdr"));
    testsupport::WriteFileBytes(BasePath("00000000.hdr"), {});
    EXPECT_EQ(StationStart(), "MAIN WINDOW\n");
    guard.Hold();
    EXPECT_EQ(StationStart(), "BOX: Vesk already is running\n");
    guard.Release();
    EXPECT_EQ(StationStart(), "MAIN WINDOW\n");
}

class SettleTest : public BaseGuardTest
{
protected:
    // A commit of the station that a crash cut short: the journal says pending, and part of its mail is in the
    // files of area 2.
    void InterruptCommit()
    {
        core::areadb::BatchJournal journal;
        journal.Load(Base());
        core::areadb::JournalState state;
        state.pending = true;
        state.owner = {1, 2, 3};
        state.next_owner = {4, 5, 6};
        core::areadb::JournalArea area;
        area.base_name = "00000002";
        area.hdr_before = static_cast<std::int64_t>(fs::file_size(BasePath("00000002.hdr")));
        area.mes_before = static_cast<std::int64_t>(fs::file_size(BasePath("00000002.mes")));
        area.hdr_after = area.hdr_before + 2 * 238;
        area.mes_after = area.mes_before + 700;
        state.areas.push_back(area);
        state.tags = {"R50.SYSOP"};
        ASSERT_EQ(journal.Write(state), platform::win::FileError::None);
        journal.Close();
        m_hdr = Bytes("00000002.hdr");
        m_mes = Bytes("00000002.mes");
        auto hdr = m_hdr, mes = m_mes;
        hdr.resize(hdr.size() + 238, 0x55);  // one of the two headers
        mes.resize(mes.size() + 400, 0x66);
        testsupport::WriteFileBytes(BasePath("00000002.hdr"), hdr);
        testsupport::WriteFileBytes(BasePath("00000002.mes"), mes);
    }
    int Mails(int area)
    {
        int total = 0, read = 0;
        EXPECT_EQ(core::DbCountMails(area, total, read), core::AREADB_OK);
        return total;
    }
    std::vector<std::uint8_t> m_hdr, m_mes;
};

// Settled as the station's next load would, and left so that this load cuts nothing the tool wrote since and
// still writes the notices the commit owed.
TEST_F(SettleTest, AnInterruptedCommitIsSettledBeforeTheFirstChange)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 2);
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    const int notices = Mails(0);
    core::DbCloseAreas();
    InterruptCommit();

    BaseGuard guard;
    guard.Open(Base(), false);
    ASSERT_TRUE(guard.MayChange(BasePath("areas.wwd")));
    EXPECT_TRUE(tooltest::ShownBoxes().empty());
    EXPECT_EQ(Bytes("00000002.hdr"), m_hdr);
    EXPECT_EQ(Bytes("00000002.mes"), m_mes);
    core::areadb::BatchJournal journal;
    journal.Load(Base());
    EXPECT_TRUE(journal.Current().pending);
    EXPECT_TRUE(journal.Current().areas.empty());
    EXPECT_EQ(journal.Current().tags, std::vector<std::string>{"R50.SYSOP"});
    EXPECT_EQ(journal.Current().owner, (std::vector<std::uint8_t>{1, 2, 3}));
    journal.Close();

    // What the tool writes after it stays through the station's next load.
    auto areas = fixture::WithFixedAreas({fixture::MakeArea("R50.SYSOP", "00000002")});
    fixture::Mail added;
    added.subject = "added by the tool";
    fixture::WriteMails(Base(), areas[2], {added}, {"body"});
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    EXPECT_EQ(Mails(core::DbFindArea("R50.SYSOP")), 3);
    EXPECT_EQ(Mails(0), notices + 1);  // the notice the commit owed
    EXPECT_EQ(core::DbBatchOwnerRecord(), (std::vector<std::uint8_t>{1, 2, 3}));
    core::DbCloseAreas();
    journal.Load(Base());
    EXPECT_FALSE(journal.Current().pending);
}

TEST_F(SettleTest, ACommitThatCannotBeSettledRefusesTheChange)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    InterruptCommit();
    platform::win::SetFileWriteHook([](const std::string& path) { return path.ends_with(".jnl") ? EIO : 0; });
    BaseGuard guard;
    guard.Open(Base(), false);
    EXPECT_FALSE(guard.MayChange(BasePath("areas.wwd")));
    platform::win::SetFileWriteHook({});
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"CannotOpenFile"});
    // Asked again once the journal can be written.
    EXPECT_TRUE(guard.MayChange(BasePath("areas.wwd")));
    EXPECT_EQ(Bytes("00000002.hdr"), m_hdr);
}

}  // namespace
