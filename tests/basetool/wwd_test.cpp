#include "basetool/wwd.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>

#include "basetool/base_guard.h"
#include "basetool/tool_text.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_purge.h"
#include "core/msgbase/mail_access.h"
#include "platform/ui/testing.h"
#include "tests/basetool/tool_test_support.h"

namespace {

using basetool::TWWD;
namespace fs = std::filesystem;

class WwdTest : public tooltest::ToolTest
{
protected:
    std::string ListFile() const { return BasePath("areas.wwd"); }

    // A list of the fixture's writer with the given areas, each with an empty pair of files unless told not to.
    void WriteList(const std::vector<fixture::Area>& areas, bool with_files = true)
    {
        fixture::WriteAreaList(Base(), areas);
        if (with_files)
            for (const auto& a : areas)
                for (const char* extension : {".hdr", ".mes"})
                    testsupport::WriteFileBytes(BasePath(a.base_name + extension), {});
    }

    // Changes the bytes of one record of the list file.
    void PatchRecord(int index, std::size_t at, const std::vector<std::uint8_t>& bytes)
    {
        auto list = Bytes("areas.wwd");
        std::copy(bytes.begin(), bytes.end(), list.begin() + index * 562 + static_cast<std::ptrdiff_t>(at));
        testsupport::WriteFileBytes(ListFile(), list);
    }

    basetool::BaseGuard m_guard;
};

// A base the station wrote with its own operations: areas added and edited, mails added, one replaced, an area
// sorted, one purged. The tool reads every record field by field as the station left it.
TEST_F(WwdTest, ABaseOfTheStationReadsFieldByField)
{
    ASSERT_EQ(core::DbLoadAreas(true), core::AREADB_OK);
    ASSERT_EQ(core::DbCreateDefaultAreas(), core::AREADB_OK);
    for (const char* tag : {"R50.SYSOP", "RU.TEST", "SU.GENERAL.A.VERY.LONG.ECHO.TAG"}) {
        int index = -1;
        ASSERT_EQ(core::DbGetAreaHandle(tag, index, true, "2:5020/1"), core::AREADB_OK);
        for (int n = 0; n < 6; ++n) {
            core::MailHeader h;
            h.subject.Set("Subject " + std::to_string(n));
            h.date.Set(fixture::FidoDate(1700000000 - n * 86400));
            h.status = n % 3 == 0 ? std::uint32_t{core::kMailRead} : 0u;
            h.reception_time = static_cast<std::int32_t>(std::time(nullptr));
            ASSERT_EQ(core::DbAddMail(index, h, "Text " + std::to_string(n)), core::AREADB_OK);
        }
    }
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(3, r), core::AREADB_OK);
    r.description.Set("Тестовая область");
    r.aka.Set("2:5020/1.42");
    r.group.Set("RUSSIAN");
    r.mail_limit = 4;
    r.mail_limit_rule = 1;
    r.creation_age_limit = 30;
    r.reception_age_rule = 1;
    r.reception_age_limit = 3650;
    r.extra_days_unread = 14;
    r.carbon_copy = 1;
    ASSERT_EQ(core::DbUpdateArea(r), core::AREADB_OK);
    core::MailHeader replaced;
    ASSERT_EQ(core::DbGetHdrByIndex(2, 1, replaced), core::AREADB_OK);
    ASSERT_EQ(core::DbReplaceMail(2, 1, replaced, "A replaced text"), core::AREADB_OK);
    core::SetMailSortKey(17);
    core::DbSortMails(2, 2);
    ASSERT_EQ(core::DbPurgeArea(3), core::AREADB_OK);
    ASSERT_EQ(core::DbUpdateAllReadInfo(), core::AREADB_OK);
    int count = 0;
    ASSERT_EQ(core::DbGetAreaCount(count), core::AREADB_OK);
    std::vector<core::AreaRecord> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(core::DbGetAreaByIndex(i, records[static_cast<std::size_t>(i)]), core::AREADB_OK);
    core::DbCloseAreas();

    TWWD wwd(m_guard);
    ASSERT_EQ(wwd.LoadFromFile(ListFile()), 0);
    EXPECT_TRUE(wwd.Loaded());
    EXPECT_TRUE(wwd.Saved());
    EXPECT_EQ(wwd.GetFileName(), ListFile());
    EXPECT_EQ(wwd.GetDirectory(), Base() + "/");
    ASSERT_EQ(wwd.GetCount(), count);
    for (int i = 0; i < count; ++i) {
        const core::AreaRecord& want = records[static_cast<std::size_t>(i)];
        SCOPED_TRACE(want.tag.Get());
        wwd.SelectRecord(i);
        EXPECT_EQ(wwd.GetCurrentIndex(), i);
        EXPECT_EQ(wwd.GetIndex(), i);
        EXPECT_EQ(wwd.GetEchoTag(), want.tag.Get());
        EXPECT_EQ(wwd.GetDescription(), want.description.Get());
        EXPECT_EQ(wwd.GetBaseName(), want.base_name.Get());
        EXPECT_EQ(wwd.GetAka(), want.aka.Get());
        EXPECT_EQ(wwd.GetUplink(), want.uplink.Get());
        EXPECT_EQ(wwd.GetGroup(), want.group.Get());
        EXPECT_EQ(wwd.GetDaysCreate(), want.creation_age_limit);
        EXPECT_EQ(wwd.GetDaysRecv(), want.reception_age_limit);
        EXPECT_EQ(wwd.GetMaxMsg(), want.mail_limit);
        EXPECT_EQ(wwd.GetCheckCreate(), want.CreationAgeRuleOn());
        EXPECT_EQ(wwd.GetCheckRecv(), want.ReceptionAgeRuleOn());
        EXPECT_EQ(wwd.GetCheckMax(), want.MailLimitRuleOn());
        EXPECT_EQ(wwd.GetMessageCount(), want.total_mails);
        EXPECT_EQ(wwd.GetUnreadCount(), want.total_mails - want.read_mails);
        EXPECT_EQ(wwd.GetLocalMail(), want.IsCarbonCopy());
        EXPECT_EQ(wwd.GetAddDays(), want.extra_days_unread);
        EXPECT_EQ(wwd.GetCreationTime(), want.creation_time);
        EXPECT_EQ(wwd.GetHdrFileName(), BasePath(want.base_name.Get() + ".hdr"));
        if (want.total_mails > 0) {
            EXPECT_EQ(wwd.GetMesAreaName(), want.tag.Get().substr(0, 19));
            EXPECT_EQ(wwd.CheckArea(), "");
        }
    }
    wwd.SelectRecord(3);
    EXPECT_EQ(wwd.GetMessageCount(), 4);  // what the purge left
}

// The tool's save: a list the station loads again, every byte outside the edited fields as it was, and the list
// before it the first of the station's four backups.
TEST_F(WwdTest, ASavedListLoadsInTheStationWithEveryOtherByteUnchanged)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST"}, 3);
    const std::vector<std::uint8_t> before = Bytes("areas.wwd");
    TWWD wwd(m_guard);
    ASSERT_EQ(wwd.LoadFromFile(ListFile()), 0);
    wwd.SelectRecord(3);
    const std::string tag = wwd.GetEchoTag();
    wwd.SetDescription("Edited description");
    wwd.SetGroup("NEWGROUP");
    wwd.SetCheckCreate(true);
    wwd.SetDaysCreate(45);
    wwd.SetLocalMail(true);
    EXPECT_FALSE(wwd.Saved());
    ASSERT_EQ(wwd.SaveToFile(ListFile()), TWWD::SaveResult::Saved);
    EXPECT_TRUE(wwd.Saved());
    EXPECT_TRUE(tooltest::ShownBoxes().empty());

    const std::vector<std::uint8_t> after = Bytes("areas.wwd");
    ASSERT_EQ(after.size(), before.size());
    struct Field
    {
        std::size_t from, to;
    };
    const Field edited[] = {{12, 141}, {434, 445}, {450, 454}, {462, 466}, {482, 486}};
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::size_t record = i / 562, at = i % 562;
        const bool in_edit = record == 3 && std::any_of(std::begin(edited), std::end(edited),
                                                        [&](const Field& f) { return at >= f.from && at < f.to; });
        if (!in_edit) {
            ASSERT_EQ(after[i], before[i]) << "record " << record << " offset " << at;
        }
    }
    EXPECT_EQ(fixture::I32At(after, 3 * 562 + 462), 0x0FFFFFFE);
    EXPECT_EQ(fixture::I32At(after, 3 * 562 + 482), 0x0FFFFFFF);
    EXPECT_EQ(testsupport::ReadFileBytes(BasePath("areaswwd.bck/areas1.wwd")), before);

    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    core::AreaRecord r;
    const int index = core::DbFindArea(tag, &r);
    ASSERT_GE(index, 0);
    EXPECT_EQ(r.description.Get(), "Edited description");
    EXPECT_EQ(r.group.Get(), "NEWGROUP");
    EXPECT_TRUE(r.CreationAgeRuleOn());
    EXPECT_EQ(r.creation_age_limit, 45);
    EXPECT_TRUE(r.IsCarbonCopy());
    int total = 0, read = 0;
    ASSERT_EQ(core::DbCountMails(index, total, read), core::AREADB_OK);
    EXPECT_EQ(total, 3);
    core::MailHeader first;
    std::string text;
    ASSERT_EQ(core::DbGetHdrByIndex(index, 0, first), core::AREADB_OK);
    ASSERT_EQ(core::DbGetMailText(index, first, text), core::AREADB_OK);
    EXPECT_EQ(text, "Text " + tag + " 0");
}

TEST_F(WwdTest, AListOfAPartialRecordIsRefusedAndTheOldOneKept)
{
    WriteList(fixture::WithFixedAreas({fixture::MakeArea("R50.SYSOP", "00000002")}));
    TWWD wwd(m_guard);
    ASSERT_EQ(wwd.LoadFromFile(ListFile()), 0);
    testsupport::WriteFileBytes(m_dir / "other.wwd", std::vector<std::uint8_t>(563, 0));
    EXPECT_EQ(wwd.LoadFromFile(m_dir / "other.wwd"), 1);
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"AreaListDamaged"});
    EXPECT_EQ(wwd.GetCount(), 3);
    EXPECT_EQ(wwd.GetFileName(), ListFile());
    EXPECT_TRUE(wwd.Loaded());
    // A list that is not there: not loaded, no box.
    platform::ui::testing::ClearBoxLog();
    EXPECT_EQ(wwd.LoadFromFile(m_dir / "missing.wwd"), 1);
    EXPECT_FALSE(wwd.Loaded());
    EXPECT_TRUE(tooltest::ShownBoxes().empty());
    EXPECT_EQ(wwd.GetCount(), 3);
}

// Root ignores a folder's write bits: the child gives up what lets it do so.
void DropFileCapabilities()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[cap / 32].effective &= ~(1u << (cap % 32));
        data[cap / 32].permitted &= ~(1u << (cap % 32));
    }
    (void)::syscall(SYS_capset, &header, data);
}

TEST_F(WwdTest, AFailingSaveLeavesTheListWhole)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST", "RU.OTHER"}, 1);
    const std::vector<std::uint8_t> before = Bytes("areas.wwd");
    enum class Failure { ReadOnlyFolder, FileSizeLimit };
    for (const Failure failure : {Failure::ReadOnlyFolder, Failure::FileSizeLimit}) {
        SCOPED_TRACE(failure == Failure::ReadOnlyFolder ? "read-only folder" : "file size limit");
        TWWD wwd(m_guard);
        ASSERT_EQ(wwd.LoadFromFile(ListFile()), 0);
        wwd.SelectRecord(2);
        wwd.SetDescription("never stored");
        if (failure == Failure::ReadOnlyFolder) {
            ASSERT_EQ(::chmod(Base().c_str(), 0555), 0);
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (failure == Failure::ReadOnlyFolder) {
                DropFileCapabilities();
            } else {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{1000, 1000};  // less than the list
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            const bool failed = wwd.SaveToFile(ListFile()) == TWWD::SaveResult::Failed && !wwd.Saved();
            ::_exit(failed ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(::chmod(Base().c_str(), 0755), 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(Bytes("areas.wwd"), before);
        for (const auto& entry : fs::directory_iterator(Base()))
            EXPECT_FALSE(entry.path().filename().string().starts_with("areas.wwd.")) << entry.path();
    }
}

TEST_F(WwdTest, IndexAndCountFollowThePositionAndTheHeaderFile)
{
    auto areas = fixture::WithFixedAreas(
        {fixture::MakeArea("R50.SYSOP", "00000002"), fixture::MakeArea("ESCAPE", "../outside")});
    for (auto& a : areas) {
        a.index = 77;
        a.total = 55;
    }
    WriteList(areas, false);
    fixture::WriteMails(Base(), areas[2], std::vector<fixture::Mail>(3), {"a", "b", "c"});
    testsupport::WriteFileBytes(m_dir / "outside.hdr", std::vector<std::uint8_t>(238 * 4, 0));
    TWWD wwd(m_guard);
    ASSERT_EQ(wwd.LoadFromFile(ListFile()), 0);
    const int counts[] = {0, 0, 3, 0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        wwd.SelectRecord(i);
        EXPECT_EQ(wwd.GetIndex(), i);
        EXPECT_EQ(wwd.GetMessageCount(), counts[i]);
    }
    // A base name that would lead out of the list's folder names no file.
    EXPECT_EQ(wwd.GetHdrFileName(), "");
    EXPECT_EQ(wwd.GetMesFileName(), "");
}

TEST_F(WwdTest, FilesOfADeletedAreaGoWithTheSaveOfTheListWithoutIt)
{
    auto areas = fixture::WithFixedAreas({fixture::MakeArea("GONE", "00000002"), fixture::MakeArea("KEPT", "00000003"),
                                          fixture::MakeArea("TWIN", "00000003"), fixture::MakeArea("ODD", "notdigit")});
    WriteList(areas);
    TWWD wwd(m_guard);
    ASSERT_EQ(wwd.LoadFromFile(ListFile()), 0);
    wwd.DeleteRecord(5, true);  // ODD: not a name the station gives
    wwd.DeleteRecord(4, true);  // TWIN: its files are KEPT's too
    wwd.DeleteRecord(2, true);  // GONE
    EXPECT_EQ(wwd.GetCount(), 3);
    EXPECT_FALSE(wwd.Saved());
    EXPECT_TRUE(Exists("00000002.hdr") && Exists("00000002.mes"));  // nothing before the save

    // A copy of the list elsewhere leaves this base's files alone.
    ASSERT_EQ(wwd.SaveToFile(m_dir / "copy.wwd"), TWWD::SaveResult::Saved);
    EXPECT_TRUE(Exists("00000002.hdr") && Exists("00000002.mes"));
    ASSERT_EQ(wwd.SaveToFile(ListFile()), TWWD::SaveResult::Saved);
    EXPECT_FALSE(Exists("00000002.hdr") || Exists("00000002.mes"));
    EXPECT_TRUE(Exists("00000003.hdr") && Exists("00000003.mes"));
    EXPECT_TRUE(Exists("notdigit.hdr") && Exists("notdigit.mes"));
    EXPECT_EQ(Bytes("areas.wwd").size(), 3u * 562);
    // An index outside the list removes nothing and still marks the list changed.
    ASSERT_EQ(wwd.LoadFromFile(ListFile()), 0);
    wwd.DeleteRecord(3, true);
    EXPECT_EQ(wwd.GetCount(), 3);
    EXPECT_FALSE(wwd.Saved());
}

TEST_F(WwdTest, NavigationAndFieldsAtTheEdges)
{
    WriteList({});
    TWWD wwd(m_guard);
    ASSERT_EQ(wwd.LoadFromFile(ListFile()), 0);
    EXPECT_EQ(wwd.GetCount(), 0);
    wwd.RecountMessages();
    wwd.SelectRecord(5);
    EXPECT_EQ(wwd.GetCurrentIndex(), 0);

    std::vector<fixture::Area> hundred;
    for (int i = 0; i < 100; ++i)
        hundred.push_back(fixture::MakeArea("AREA" + std::to_string(i), "0000" + std::to_string(1000 + i)));
    fixture::WriteAreaList(Base(), hundred);
    ASSERT_EQ(wwd.LoadFromFile(ListFile()), 0);
    hundred.resize(50);
    fixture::WriteAreaList(Base(), hundred);
    ASSERT_EQ(wwd.LoadFromFile(ListFile()), 0);
    EXPECT_EQ(wwd.GetCount(), 50);

    wwd.SelectRecord(-1);
    EXPECT_EQ(wwd.GetEchoTag(), "AREA0");
    wwd.SelectRecord(7);
    EXPECT_EQ(wwd.GetEchoTag(), "AREA7");
    wwd.SelectRecord(50);  // past the end: the last record read stays in the buffer
    EXPECT_EQ(wwd.GetCurrentIndex(), 50);
    EXPECT_EQ(wwd.GetEchoTag(), "AREA7");
    wwd.SetEchoTag("NOWHERE");  // changes no record, and adds none
    EXPECT_EQ(wwd.GetCount(), 50);
    wwd.SelectRecord(7);
    EXPECT_EQ(wwd.GetEchoTag(), "AREA7");

    wwd.SetDescription(std::string(130, 'd'));
    EXPECT_EQ(wwd.GetDescription(), std::string(128, 'd'));
    wwd.SetEchoTag("TAB\tTAG");
    EXPECT_EQ(wwd.GetEchoTag(), "TAB!TAG");
    wwd.SetCheckRecv(true);
    wwd.SetCheckMax(false);
    auto record = wwd.ReadRecord();
    EXPECT_EQ(fixture::I32At({record.begin(), record.end()}, 466), 0x0FFFFFFE);
    EXPECT_EQ(fixture::I32At({record.begin(), record.end()}, 470), 0);

    // Replacing keeps the saved flag; appending and truncating clear it.
    ASSERT_EQ(wwd.LoadFromFile(ListFile()), 0);
    wwd.SelectRecord(1);
    record = wwd.ReadRecord();
    wwd.SelectRecord(0);
    wwd.ReplaceRecord(record);
    EXPECT_TRUE(wwd.Saved());
    EXPECT_EQ(wwd.GetEchoTag(), "AREA1");
    EXPECT_EQ(wwd.GetIndex(), 0);  // recounted
    wwd.AppendRecord(wwd.SpareRecord());
    EXPECT_FALSE(wwd.Saved());
    EXPECT_EQ(wwd.GetCount(), 51);
    EXPECT_EQ(wwd.GetCurrentIndex(), 50);
    EXPECT_EQ(wwd.GetIndex(), 50);
    wwd.Truncate(2);
    EXPECT_EQ(wwd.GetCount(), 2);
    EXPECT_EQ(wwd.GetCurrentIndex(), 2);
}

TEST_F(WwdTest, AreaNameOfTheTextFileAndTheConsistencyReport)
{
    tooltest::WriteCoreBase({"R50.SYSOP"}, 1);
    TWWD wwd(m_guard);
    ASSERT_EQ(wwd.LoadFromFile(ListFile()), 0);
    wwd.SelectRecord(2);
    EXPECT_EQ(wwd.GetMesAreaName(), "R50.SYSOP");
    EXPECT_EQ(wwd.CheckArea(), "");

    // Held by a running station (here the station's code in this process).
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    ASSERT_EQ(core::DbOpenAreaFiles(2), core::AREADB_OK);
    const std::string held = wwd.GetMesAreaName();
    EXPECT_EQ(held, "\r\r\"" + basetool::ToolText("Ошибка!!! База недоступна. Скорее всего, запущена VESK") + "\"");
    core::DbCloseAreas();

    // A text file too short for a prefix: the record's own tag.
    testsupport::WriteFileBytes(BasePath("00000002.mes"), std::vector<std::uint8_t>(15, 0));
    EXPECT_EQ(wwd.GetMesAreaName(), "R50.SYSOP");

    // Every finding, in order.
    testsupport::WriteFileBytes(BasePath("00000002.mes"), fixture::TextRecordBytes("OTHER.AREA", fixture::Mail{}, "x"));
    fs::remove(BasePath("00000002.hdr"));
    PatchRecord(2, 546, {0, 0});
    PatchRecord(2, 4, {0x10, 0x02, 0, 0});
    ASSERT_EQ(wwd.LoadFromFile(ListFile()), 0);
    wwd.SelectRecord(2);
    using basetool::ToolText;
    EXPECT_EQ(wwd.CheckArea(),
              "\r" + ToolText("Не совпадает сигнатура MagicID") + "\r" + ToolText("Не совпадает размер структуры") +
                  "\r" + ToolText("Не найден файл заголовков ") + BasePath("00000002.hdr") + "\r" +
                  ToolText("Несовпадения названия области ") + "R50.SYSOP" + ToolText(" и ") + "OTHER.AREA");
    fs::remove(BasePath("00000002.mes"));
    EXPECT_NE(wwd.CheckArea().find("\r" + ToolText("Не найден файл базы писем") + BasePath("00000002.mes")),
              std::string::npos);
    EXPECT_EQ(wwd.GetMesAreaName(), "");
}

}  // namespace
