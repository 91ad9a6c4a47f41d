// The modem and line setup dialogs driven without a screen: what each shows, refuses and writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/catalog/catalog_boxes.h"
#include "core/config/config_list.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/notices.h"
#include "core/lines/dial_break.h"
#include "core/lines/line_lists.h"
#include "core/lines/modem_settings.h"
#include "core/remote/remote_link.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/lines/line_library_service.h"
#include "mailer/setup/dial_break_dlg.h"
#include "mailer/setup/dial_timeouts_dlg.h"
#include "mailer/setup/income_times_dlg.h"
#include "mailer/setup/isdn_cfg_dlg.h"
#include "mailer/setup/line_setup_registration.h"
#include "mailer/setup/mailer_dialogs.h"
#include "mailer/setup/modem_cfg_dlg.h"
#include "mailer/setup/modem_select_dlg.h"
#include "mailer/setup/remote_cfg_dlg.h"
#include "mailer/setup/rings_dlg.h"
#include "mailer/transfer/modem_detection.h"
#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "platform/win/file_system.h"
#include "tests/support/dialog_script.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class RecordingNotices final : public core::NoticeWindows
{
public:
    void ShowNotice(std::string_view text, int milliseconds) override
    {
        shown.emplace_back(text);
        last_ms = milliseconds;
    }
    int AskTimedQuestion(std::string_view, int answer, int, std::string_view, std::string_view) override
    {
        return answer;
    }
    std::vector<std::string> shown;
    int last_ms = 0;
};

class LineSetupDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        testsupport::WriteFileText(m_dir / "vesk.ini", "[Common]\r\nBasePath=" + m_dir.Str() + "\r\n");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        m_old_dir = platform::win::GetCurrentDirectory();
        ASSERT_TRUE(platform::win::SetCurrentDirectory(m_dir.Str()));
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        core::SetNoticeWindows(&m_notices);
        core::SetHelpTopicHook([this](int topic) { m_topics.push_back(topic); });
        core::SetSharedModemSettings({});
        core::LoadLineLists();
    }
    void TearDown() override
    {
        mailer::SetInstalledModemSource(nullptr);
        core::SetHelpTopicHook(nullptr);
        core::SetNoticeWindows(nullptr);
        (void)core::ResetDialBreak();
        ui::testing::Reset();
        (void)platform::win::SetCurrentDirectory(m_old_dir);
    }
    bool Shown(std::string_view key)
    {
        std::string full_key, text;
        if (!core::BuildMessageText(key, {}, full_key, text))
            return false;
        for (const auto& box : ui::testing::BoxLog())
            if (box.text == text)
                return true;
        return false;
    }
    static core::CConfigList Loaded(const char* name)
    {
        core::CConfigList list;
        EXPECT_EQ(list.LoadList(name, 0), 1) << name;
        return list;
    }

    testsupport::TempDir m_dir;
    std::string m_old_dir;
    RecordingNotices m_notices;
    std::vector<int> m_topics;
};

std::string DatabaseRecord(const std::string& name)
{
    std::string record(mailer::kModemDatabaseRecordSize, '\0');
    record.replace(0, name.size(), name);
    return record;
}

using Modem = mailer::CModemCfgDlg;

TEST(ModemSetupRules, ComPortOfTheListText)
{
    EXPECT_EQ(mailer::ComPortOfText("COM1"), 1);
    EXPECT_EQ(mailer::ComPortOfText("COM8"), 8);
    EXPECT_EQ(mailer::ComPortOfText("COM"), std::nullopt);
    EXPECT_EQ(mailer::ComPortOfText(""), std::nullopt);
}

TEST_F(LineSetupDialogs, ModemWithoutAFileShowsTheDefaultsAndSavesTheRecordThatAPythonWriterMakes)
{
    testsupport::WriteFileText(m_dir / "modems.ini", DatabaseRecord("Zeta 28800") + DatabaseRecord("Alpha 56k"));
    Modem dialog(0);
    const int result = testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(Modem::kInit1), "ATZ");
        EXPECT_EQ(d.Text(Modem::kInit2), "");
        EXPECT_EQ(d.Text(Modem::kDial), "ATDP");
        EXPECT_EQ(d.Text(Modem::kAnswer), "ATA");
        EXPECT_EQ(ui::ComboBox(d, Modem::kComPort).CurSel(), 0);
        EXPECT_EQ(d.Text(Modem::kSpeed), "57600");
        for (const int on : {Modem::kRtsCts, Modem::kData8, Modem::kParityNone, Modem::kStop1})
            EXPECT_EQ(d.GetCheck(on), 1) << on;
        for (const int off : {Modem::kXonXoff, Modem::kData7, Modem::kParityOdd, Modem::kParityEven, Modem::kStop2})
            EXPECT_EQ(d.GetCheck(off), 0) << off;
        ui::ComboBox names(d, Modem::kName);
        EXPECT_FALSE(d.IsVisible(Modem::kName));
        ASSERT_EQ(names.Count(), 2);
        EXPECT_EQ(names.Text(0), "Alpha 56k");  // kept sorted
        EXPECT_EQ(names.CurSel(), -1);
        d.SelectItem(Modem::kName, 0);
        d.TypeText(Modem::kInit2, "AT&C1&D2");
        d.TypeText(Modem::kDial, "ATDT");
        d.TypeText(Modem::kAnswer, "ATS0=0A");
        d.SelectItem(Modem::kComPort, 2);
        d.SelectItem(Modem::kSpeed, 7);
        for (const int id : {Modem::kXonXoff, Modem::kData7, Modem::kParityEven, Modem::kStop2})
            d.Click(id);
        d.TypeText(Modem::kCommand1, "ATX4");
        d.TypeText(Modem::kCommand3, std::string(120, 'M'));  // cut to 99 characters
        d.Click(Modem::kSave);
    });
    EXPECT_EQ(result, Modem::kSave);
    const std::string expected = m_dir / "expected.cfg";
    const auto r = testsupport::RunPeer(
        {"python3", "-c",
         "import struct, sys\n"
         "def text(s): return s.encode().ljust(100, b'\\0')[:99] + b'\\0'\n"
         "record = b''.join(text(s) for s in ('Alpha 56k', 'ATS0=0A', 'ATDT', 'ATZ', 'AT&C1&D2', ''))\n"
         "record += struct.pack('<11i', 3, 0, 1, 115200, 0, 1, 0, 0, 1, 0, 1) + bytes(24)\n"
         "record += b''.join(text(s) for s in ('ATX4', '', 'M' * 120))\n"
         "assert len(record) == 968\n"
         "open(sys.argv[1], 'wb').write(record)\n",
         expected});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(testsupport::ReadFileBytes(m_dir / "modem.cfg"), testsupport::ReadFileBytes(expected));
    // The shared record is the first modem's, as saved.
    EXPECT_EQ(core::SharedModemSettings().speed, 115200);
    EXPECT_EQ(core::SharedModemSettings().name, "Alpha 56k");
}

TEST_F(LineSetupDialogs, SecondModemWorksOnItsOwnFileAndLeavesTheFirstModemsRecordShared)
{
    core::ModemSettings first = core::DefaultModemSettings();
    first.name = "Not in the database";
    first.speed = 9600;
    ASSERT_EQ(core::SaveModemConfig(0, first), core::ModemSaveResult::Saved);
    ASSERT_EQ(core::LoadModemConfig(0, nullptr), 1);

    Modem second(1);
    testsupport::RunScripted(second, [&](ui::Dialog& d) {
        EXPECT_EQ(core::SharedModemSettings().speed, 57600);  // the second modem's defaults while it is open
        d.SelectItem(Modem::kComPort, 1);
        d.Click(Modem::kSave);
    });
    core::ModemSettings saved;
    ASSERT_EQ(core::LoadModemConfig(1, &saved), 1);
    EXPECT_EQ(saved.comPort, 2);
    EXPECT_EQ(core::SharedModemSettings().speed, 9600);

    // A speed the list does not hold selects none; a name not in the database is saved empty.
    Modem again(0);
    testsupport::RunScripted(again, [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(Modem::kSpeed), "9600");
        EXPECT_EQ(ui::ComboBox(d, Modem::kName).CurSel(), -1);
        d.TypeText(Modem::kSpeed, "300");
        d.Click(Modem::kSave);
    });
    ASSERT_EQ(core::LoadModemConfig(0, &saved), 1);
    EXPECT_EQ(saved.name, "");
    EXPECT_EQ(saved.speed, 300);
    first.speed = 300;
    ASSERT_EQ(core::SaveModemConfig(0, first), core::ModemSaveResult::Saved);
    Modem odd(0);
    testsupport::RunScripted(odd, [&](ui::Dialog& d) {
        EXPECT_EQ(ui::ComboBox(d, Modem::kSpeed).CurSel(), -1);
        // Cancel puts the first modem's record back into the shared one.
        core::SetSharedModemSettings({});
        d.Click(Modem::kCancel);
    });
    EXPECT_EQ(core::SharedModemSettings().speed, 300);
}

TEST_F(LineSetupDialogs, ModemRefusesNoPortAndAFileItCannotCreate)
{
    fs::create_directory(m_dir / "modem.cfg");  // no file can be made there
    Modem dialog(0);
    const int result = testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        ui::ComboBox(d, Modem::kComPort).SetCurSel(-1);
        d.Click(Modem::kSave);
        EXPECT_TRUE(Shown("E_NOCOMSEL"));
        EXPECT_FALSE(Shown("E_CANTSAVMOD"));
        d.SelectItem(Modem::kComPort, 0);
        d.Click(Modem::kSave);
        EXPECT_TRUE(Shown("E_CANTSAVMOD"));
        d.Click(Modem::kCancel);  // still open after both
    });
    EXPECT_EQ(result, Modem::kCancel);
}

core::ModemKey Keys(std::string name, std::map<std::string, std::string> strings, std::vector<core::ModemKey> keys = {})
{
    core::ModemKey key;
    key.name = std::move(name);
    key.strings = std::move(strings);
    key.keys = std::move(keys);
    return key;
}

TEST_F(LineSetupDialogs, RetrievalTakesTheChosenInstalledModemsSettings)
{
    core::ModemKey fast = Keys("0001", {{"ResponsesKeyName", "Fast 56k"}},
                               {Keys("Settings", {{"AttachedTo", "COM3"}, {"Compression_On", "%C1"}}),
                                Keys("Init", {{"1", "ATZ<cr>"}, {"2", "AT&F<cr>"}, {"3", "ATE1<cr>"}}),
                                Keys("Answer", {{"1", "ATA<cr>"}})});
    fast.binaries["DCB"] = {28, 0, 0, 0, 0x00, 0x96, 0, 0};  // 38400
    core::ModemKey modems = Keys("{modem class}", {{"Class", "Modem"}});
    modems.keys = {Keys("0000", {{"ResponsesKeyName", "Slow 2400"}, {"AttachedTo", "COM9"}}), fast};
    core::ModemKey root;
    root.keys.push_back(modems);
    int trees = 0;
    mailer::SetInstalledModemSource([&] {
        ++trees;
        return root;
    });
    Modem dialog(0);
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        // Cancel in the choice changes nothing.
        ui::testing::ExpectDialog(mailer::CModemSelectDlg::kDialogKey, [](ui::Dialog& s) {
            EXPECT_EQ(testsupport::ListItems(s, mailer::CModemSelectDlg::kModems).size(), 2u);
            s.Click(mailer::CModemSelectDlg::kCancel);
        });
        d.Click(Modem::kRetrieve);
        EXPECT_EQ(d.Text(Modem::kInit1), "ATZ");
        EXPECT_EQ(mailer::DetectedModemList().GetCount(), 2);
        // COM9: the port stays; no line settings: the speed stays.
        ui::testing::ExpectDialog(mailer::CModemSelectDlg::kDialogKey,
                                  [](ui::Dialog& s) { s.Click(mailer::CModemSelectDlg::kUse); });
        d.Click(Modem::kRetrieve);
        EXPECT_EQ(ui::ComboBox(d, Modem::kComPort).CurSel(), 0);
        EXPECT_EQ(d.Text(Modem::kSpeed), "57600");
        EXPECT_EQ(d.Text(Modem::kInit1), "ATZ");
        ui::testing::ExpectDialog(mailer::CModemSelectDlg::kDialogKey, [](ui::Dialog& s) {
            testsupport::SelectItem(s, mailer::CModemSelectDlg::kModems, 1);
            s.Click(mailer::CModemSelectDlg::kUse);
        });
        d.Click(Modem::kRetrieve);
        EXPECT_EQ(ui::ComboBox(d, Modem::kComPort).CurSel(), 2);
        EXPECT_EQ(d.Text(Modem::kSpeed), "38400");
        EXPECT_EQ(d.Text(Modem::kInit1), "ATZ %C1");
        EXPECT_EQ(d.Text(Modem::kInit2), "AT&F");
        EXPECT_EQ(d.Text(Modem::kInit3), "ATE1");
        EXPECT_EQ(d.Text(Modem::kAnswer), "ATA");
        EXPECT_TRUE(ui::testing::BoxLog().empty());
        EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
        d.Click(Modem::kCancel);
    });
    EXPECT_EQ(trees, 3);
    EXPECT_FALSE(fs::exists(m_dir / "modem.cfg"));  // nothing saved

    // No modem class, and a failing retrieval.
    Modem none(0);
    testsupport::RunScripted(none, [&](ui::Dialog& d) {
        mailer::SetInstalledModemSource([] { return core::ModemKey{}; });
        d.Click(Modem::kRetrieve);
        EXPECT_TRUE(Shown("E_NOTAPIFOUND"));
        mailer::SetInstalledModemSource([]() -> core::ModemKey { throw std::runtime_error("no devices"); });
        d.Click(Modem::kRetrieve);
        EXPECT_TRUE(Shown("E_MODDETFAILU"));
        d.Click(Modem::kCancel);
    });
}

TEST_F(LineSetupDialogs, IsdnKeepsTheStringsTheSwitchesAndTheMsn)
{
    using D = mailer::CIsdnCfgDlg;
    D dialog;
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        d.TypeText(D::kString, "   ");
        d.Click(D::kAdd);
        EXPECT_TRUE(Shown("E_EMPTSANA"));
        for (const char* s : {" ISDN ", "X75", "V110"}) {
            d.TypeText(D::kString, s);
            d.Click(D::kAdd);
            EXPECT_EQ(d.Text(D::kString), "");
            EXPECT_EQ(d.Focus(), D::kString);
        }
        testsupport::SelectItem(d, D::kStrings, 1);
        d.Click(D::kDelete);
        d.Click(D::kDetection);
        d.Click(D::kSecondModem);
        d.TypeText(D::kMsn, " 1234567 ");
        d.Click(D::kSave);
    });
    EXPECT_TRUE(Shown("W_NSMCY"));  // the second modem has no settings
    const core::CConfigList strings = Loaded("isdn.cfg");
    EXPECT_EQ(strings.Items(), (std::vector<std::string>{"ISDN", "V110"}));
    EXPECT_EQ(strings.INT1, 1);
    EXPECT_EQ(strings.INT2, 1);
    EXPECT_EQ(Loaded("isdnacc.cfg").Items(), std::vector<std::string>{"1234567"});
    EXPECT_EQ(core::IsdnAcceptListCopy().GetAt(0), "1234567");

    // Opening shows what was saved; Cancel forgets the changes.
    ui::testing::ClearBoxLog();
    ASSERT_EQ(core::SaveModemConfig(1, core::DefaultModemSettings()), core::ModemSaveResult::Saved);
    D again;
    testsupport::RunScripted(again, [&](ui::Dialog& d) {
        EXPECT_EQ(testsupport::ListItems(d, D::kStrings), (std::vector<std::string>{"ISDN", "V110"}));
        EXPECT_EQ(d.GetCheck(D::kDetection), 1);
        EXPECT_EQ(d.GetCheck(D::kSecondModem), 1);
        EXPECT_EQ(d.Text(D::kMsn), "1234567");
        d.Click(D::kSave);  // now with a second modem: no warning
        EXPECT_FALSE(Shown("W_NSMCY"));
    });
}

TEST_F(LineSetupDialogs, IncomingTimesBuildsChecksAndSavesTheSchedule)
{
    using D = mailer::CIncomeTimesDlg;
    const auto fill = [](ui::Dialog& d, const char* from, const char* to) {
        d.TypeText(D::kFrom, from);
        d.TypeText(D::kTo, to);
        for (const int id : {D::kModem1, D::kEmsi, D::kMonday, D::kSunday})
            d.SetCheck(id, 1);
    };
    D dialog;
    const int result = testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        fill(d, "22:00", "06:00");
        d.SetCheck(D::kEmsi, 0);
        d.SetCheck(D::kVoice, 1);  // voice alone is no service
        d.Click(D::kAdd);
        EXPECT_TRUE(Shown("E_NOTACSV"));
        EXPECT_TRUE(testsupport::ListItems(d, D::kEntries).empty());
        EXPECT_FALSE(d.IsEnabled(D::kVoice));
        d.SetCheck(D::kVoice, 0);
        fill(d, "22:00", "06:00");
        d.Click(D::kAdd);
        fill(d, "08:00", "12:00");
        d.SetCheck(D::kFax, 1);
        d.Click(D::kAdd);
        EXPECT_EQ(ui::ListBox(d, D::kEntries).CurSel(), 1);
        // Selecting shows a line; Set replaces it.
        testsupport::SelectItem(d, D::kEntries, 0);
        EXPECT_EQ(d.Text(D::kFrom), "22:00");
        EXPECT_EQ(d.GetCheck(D::kFax), 0);
        d.TypeText(D::kTo, "bad");
        d.Click(D::kSet);
        EXPECT_TRUE(Shown("E_WFITF"));
        d.TypeText(D::kTo, "07:30");
        d.Click(D::kSet);
        EXPECT_EQ(testsupport::ListItems(d, D::kEntries)[0].substr(0, 12), "22:00\t07:30\t");
        // Deleting the last line selects the first.
        testsupport::SelectItem(d, D::kEntries, 1);
        d.Click(D::kDelete);
        EXPECT_EQ(ui::ListBox(d, D::kEntries).CurSel(), 0);
        fill(d, "08:00", "12:00");
        d.Click(D::kAdd);
        // A line splitter with the interval 5 to 3 keeps the dialog open, unsaved.
        d.Click(D::kSplitterModem2);
        d.TypeText(D::kSplitterLower, "5");
        d.TypeText(D::kSplitterUpper, "3");
        d.Click(D::kSave);
        EXPECT_TRUE(Shown("E_WFSPCA"));
        EXPECT_FALSE(fs::exists(m_dir / "incomet.cfg"));
        d.TypeText(D::kSplitterUpper, "9");
        d.Click(D::kDisableAll);
        d.Click(D::kSave);
    });
    EXPECT_EQ(result, D::kSave);
    const core::CConfigList saved = Loaded("incomet.cfg");
    EXPECT_EQ(saved.Items(), (std::vector<std::string>{"22:00\t07:30\t1\t0\t0\t0\t1\t1\t0\t0\t0\t0\t0\t1\t0\t0",
                                                       "08:00\t12:00\t1\t0\t0\t0\t1\t1\t0\t0\t0\t0\t0\t1\t0\t0"}));
    EXPECT_EQ(saved.INT1, 1);
    EXPECT_EQ(saved.INT3, 2);
    EXPECT_EQ(saved.INT4, 5);
    EXPECT_EQ(saved.INT5, 9);
    EXPECT_EQ(core::IncomingTimesListCopy().Items(), saved.Items());
    EXPECT_TRUE(core::TakeIncomingTimesChanged());
    EXPECT_FALSE(core::TakeIncomingTimesChanged());

    // Opening shows the header; Cancel puts the file's schedule back.
    core::CConfigList changed = saved;
    changed.RemoveAll();
    core::SetIncomingTimesList(changed);
    D again;
    testsupport::RunScripted(again, [&](ui::Dialog& d) {
        EXPECT_EQ(d.GetCheck(D::kDisableAll), 1);
        EXPECT_EQ(d.GetCheck(D::kSplitterModem1), 0);
        EXPECT_EQ(d.GetCheck(D::kSplitterModem2), 1);
        EXPECT_EQ(d.Text(D::kSplitterLower), "5");
        d.Click(D::kCancel);
    });
    EXPECT_EQ(core::IncomingTimesListCopy().GetCount(), 2);
}

TEST_F(LineSetupDialogs, RingsNeedEverySixFields)
{
    using D = mailer::CRingsDlg;
    core::ProfileWriteString(core::ProfileSection::Incoming, "Modem2", "5,20", false);
    D dialog;
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(D::kModem1Rings), "3");
        EXPECT_EQ(d.Text(D::kModem1Seconds), "10");
        EXPECT_EQ(d.Text(D::kModem2Rings), "5");
        EXPECT_EQ(d.Text(D::kModem2Seconds), "20");
        d.TypeText(D::kIsdnSeconds, "");
        d.Click(D::kSave);
        EXPECT_TRUE(Shown("E_PFUAE"));
        d.TypeText(D::kIsdnRings, "1");
        d.TypeText(D::kIsdnSeconds, "4");
        d.Click(D::kSave);
    });
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Incoming, "Modem1", ""), "3,10");
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Incoming, "ISDN", ""), "1,4");
}

TEST_F(LineSetupDialogs, RemoteMonitorSwitchesTheLink)
{
    using D = mailer::CRemoteCfgDlg;
    core::ProfileWriteString(core::ProfileSection::Common, core::kRemoteMonitorsKey, "", false);
    core::LoadRemoteLinkSettings();
    D on;
    testsupport::RunScripted(on, [&](ui::Dialog& d) {
        EXPECT_EQ(d.GetCheck(D::kEnable), 0);
        d.Click(D::kEnable);
        d.Click(D::kSave);
    });
    core::CConfigList saved = Loaded("remote.cfg");
    EXPECT_EQ(saved.Items(), std::vector<std::string>{"dummy"});
    EXPECT_EQ(saved.INT1, 1);
    EXPECT_TRUE(core::TheRemoteLink().IsEnabled());
    EXPECT_FALSE(core::TheRemoteLink().IsUp());
    EXPECT_EQ(ui::testing::BoxLog().size(), 1u);  // no monitor to reach: the start-up failure is shown

    D off;
    testsupport::RunScripted(off, [&](ui::Dialog& d) {
        EXPECT_EQ(d.GetCheck(D::kEnable), 1);
        d.Click(D::kEnable);
        d.Click(D::kSave);
    });
    EXPECT_EQ(Loaded("remote.cfg").INT1, 0);
    EXPECT_FALSE(core::TheRemoteLink().IsEnabled());
}

TEST_F(LineSetupDialogs, TimeoutsAndTheDialBreak)
{
    using T = mailer::CDialTimeoutsDlg;
    using B = mailer::CDialBreakDlg;
    core::CConfigList two;
    two.AddTail("3");
    two.AddTail("60");
    two.INT1 = 1;
    ASSERT_EQ(two.SaveList("dialbrk.cfg", 0), 1);
    core::LoadLineLists();
    T dialog;
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(T::kTries), "999");
        EXPECT_EQ(d.Text(T::kWait), "3");
        EXPECT_EQ(d.Text(T::kLoops), "100");
        d.TypeText(T::kTries, "5");
        d.TypeText(T::kWait, "30");
        // A dial-break file of two lines opens with empty fields.
        ui::testing::ExpectDialog(B::kDialogKey, [](ui::Dialog& b) {
            EXPECT_EQ(b.Text(B::kMaxDials), "");
            EXPECT_EQ(b.GetCheck(B::kEnable), 0);
            b.TypeText(B::kMaxDials, " 1 ");
            b.TypeText(B::kWindow, "600");
            b.TypeText(B::kDelay, "30 ");
            b.Click(B::kEnable);
            b.Click(B::kSave);
        });
        d.Click(T::kDialBreak);
        EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
        d.Click(T::kSave);
    });
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Timeouts, "TryCounter", ""), "5");
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Timeouts, "WaitTime", ""), "30");
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Timeouts, "LoopCounter", ""), "100");
    EXPECT_EQ(core::RedialListCopy().Items(), (std::vector<std::string>{"5", "30", "100"}));
    const core::CConfigList saved = Loaded("dialbrk.cfg");
    EXPECT_EQ(saved.Items(), (std::vector<std::string>{"1", "600", "30"}));
    EXPECT_EQ(saved.INT1, 1);
    EXPECT_EQ(core::DialBreakListCopy().Items(), saved.Items());

    // The saved break latches after one dial; Reset Counter frees it.
    ASSERT_EQ(core::RecordDialAttempt(), 1);
    ASSERT_EQ(core::RecordDialAttempt(), 1);
    ASSERT_EQ(core::DialBreakAllows(), 0);
    B reset;
    testsupport::RunScripted(reset, [&](ui::Dialog& b) {
        EXPECT_EQ(b.Text(B::kMaxDials), "1");
        EXPECT_EQ(b.GetCheck(B::kEnable), 1);
        b.Click(B::kReset);
        b.TypeText(B::kWindow, "5");
        b.Click(B::kCancel);
    });
    EXPECT_EQ(m_notices.shown, std::vector<std::string>{"Resetting"});
    EXPECT_EQ(m_notices.last_ms, 400);
    EXPECT_EQ(core::DialBreakListCopy().GetAt(1), "600");
    core::CConfigList off = saved;
    off.INT1 = 0;
    core::SetDialBreakList(off);
    EXPECT_EQ(core::DialBreakAllows(), 1);
}

TEST_F(LineSetupDialogs, MenusOpenEachDialogAndHelpOpensItsTopic)
{
    mailer::RegisterLineSetupDialogs();
    struct Case
    {
        const char* key;
        const char* template_key;
        int number;
        int topic;
    };
    const Case cases[] = {
        {mailer::kModemSetup, Modem::kDialogKey, 0, 26},
        {mailer::kModemSetup, Modem::kDialogKey, 1, 26},
        {mailer::kIsdnSetup, mailer::CIsdnCfgDlg::kDialogKey, 0, 59},
        {mailer::kIncomingTimes, mailer::CIncomeTimesDlg::kDialogKey, 0, 70},
        {mailer::kRingCount, mailer::CRingsDlg::kDialogKey, 0, 70},
        {mailer::kRemoteSetup, mailer::CRemoteCfgDlg::kDialogKey, 0, 74},
        {mailer::kDialTimeouts, mailer::CDialTimeoutsDlg::kDialogKey, 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(mailer::MailerDialogs().Offers(c.key));
        m_topics.clear();
        ui::testing::ExpectDialog(c.template_key, [](ui::Dialog& d) {
            d.Click(9);
            d.Click(2);
        });
        EXPECT_EQ(mailer::MailerDialogs().Run(c.key, {c.number, {}}), 2);
        EXPECT_EQ(m_topics, std::vector<int>{c.topic});
    }
    // The second modem's setup saves its own file.
    ui::testing::ExpectDialog(Modem::kDialogKey, [](ui::Dialog& d) { d.Click(Modem::kSave); });
    EXPECT_EQ(mailer::MailerDialogs().Run(mailer::kModemSetup, {1, {}}), 1);
    EXPECT_TRUE(fs::exists(m_dir / "modem2.cfg"));
    EXPECT_FALSE(fs::exists(m_dir / "modem.cfg"));
    // The dial-break's Help, inside the time-outs.
    m_topics.clear();
    mailer::CDialBreakDlg dial_break;
    testsupport::RunScripted(dial_break, [](ui::Dialog& d) {
        d.Click(9);
        d.Click(2);
    });
    EXPECT_EQ(m_topics, std::vector<int>{61});
}

}  // namespace
