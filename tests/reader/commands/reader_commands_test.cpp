// The reader's commands on the main window without a screen: stepping to the next unread mail and along the
// replies, the origin line, the delivery time, the freeze, delete and keep marks, the user marks, the font
// commands, the ways into the editor, the file request and the URL scan from a mail, and UU-decoding a
// posting that uuenview split into three mails stored out of order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/catalog/message_catalog.h"
#include "core/config/config_list.h"
#include "core/dialogs/dialog_registry.h"
#include "core/lang/fido_date.h"
#include "core/lang/ui_language.h"
#include "core/mail/url_list.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "mailer/setup/mailer_dialogs.h"
#include "platform/ui/clipboard.h"
#include "platform/win/file.h"
#include "reader/commands/file_request_from_mail.h"
#include "reader/commands/font_commands.h"
#include "reader/commands/mail_flag_commands.h"
#include "reader/commands/reader_navigation.h"
#include "reader/commands/url_scan.h"
#include "reader/commands/uu_commands.h"
#include "reader/commands/writing_commands.h"
#include "reader/editor/message_editor_service.h"
#include "tests/reader/commands/reader_window_fixture.h"
#include "tests/support/peer.h"

namespace {

using namespace commands_test;

constexpr int kYes = 6;
constexpr int kNo = 7;

// The catalog's text of a key, up to its first placeholder: what a box of that key begins with.
std::string CatalogStart(const std::string& key)
{
    std::string text;
    EXPECT_TRUE(core::FindCatalogTextQuietly(key, "USA", text)) << key;
    return text.substr(0, text.find('%'));
}

bool Shown(const std::vector<std::string>& boxes, const std::string& key)
{
    const std::string start = CatalogStart(key);
    return std::any_of(boxes.begin(), boxes.end(), [&](const std::string& b) { return b.rfind(start, 0) == 0; });
}

class ReaderCommandsTest : public ReaderWindowTest
{
protected:
    void SetUp() override
    {
        ReaderWindowTest::SetUp();
        // Deleted mails stay in the list: each row is the mail of the same number.
        core::ProfileWriteInt(core::ProfileSection::Editor, "HideDeleted", 0, false);
    }
    std::uint32_t Status(int row) const
    {
        core::MailHeader h;
        EXPECT_EQ(core::DbGetHdrByIndex(2, row, h), core::AREADB_OK);
        return h.status;
    }
    static char Letter(int row) { return static_cast<char>(core::SubjectRows().Get(row) & 0x7F); }
};

TEST_F(ReaderCommandsTest, SpaceStepsToTheNextUnreadMailAndAtTheEndToTheAreaSelection)
{
    // Opening the area shows its first unread mail (b), which makes it read.
    WriteEcho({EchoMail("a"), EchoMail("b", 0), EchoMail("c"), EchoMail("d", 0), EchoMail("e", 0)},
              {"a\r", "b\r", "c\r", "d\r", "e\r"});
    core::ProfileWriteInt(core::ProfileSection::Common, "LastAreaSelection", 0, false);
    Run([&](CMainReaderDlg& w) {
        EXPECT_EQ(Row(w), 1);
        SelectRow(w, 0);
        w.KeyDown({ui::key::Space, 0, ctl::kSubjectList, true});
        EXPECT_EQ(Row(w), 3);
        EXPECT_TRUE(Status(3) & core::kMailRead);  // shown, so read
        w.KeyDown({ui::key::Space, 0, ctl::kSubjectList, true});
        EXPECT_EQ(Row(w), 4);
        w.KeyDown({ui::key::Space, 0, ctl::kSubjectList, true});  // none below, the selection off: nothing
        EXPECT_EQ(Row(w), 4);
        EXPECT_FALSE(m_log.Has("select_area 0"));
        core::ProfileWriteInt(core::ProfileSection::Common, "LastAreaSelection", 1, false);
        w.KeyDown({ui::key::Space, 0, ctl::kSubjectList, true});
        EXPECT_TRUE(m_log.Has("select_area 0"));
    });
}

TEST_F(ReaderCommandsTest, TheNumericKeysFollowTheRepliesAroundTheList)
{
    std::vector<fixture::Mail> mails;
    // 0 answers 3 and stands above it; 1 starts the thread; 2 and 4 answer it; 3 answers 2.
    const std::uint32_t serials[][2] = {{20, 13}, {10, 0}, {11, 10}, {13, 11}, {12, 10}};
    for (const auto& s : serials) {
        fixture::Mail m = EchoMail("thread");
        m.msgid = s[0];
        m.reply = s[1];
        mails.push_back(m);
    }
    WriteEcho(mails, {"0\r", "1\r", "2\r", "3\r", "4\r"});
    Run([&](CMainReaderDlg& w) {
        SelectRow(w, 3);
        w.KeyDown({ui::key::Add, 0, ctl::kSubjectList, true});  // its answer, found after wrapping
        EXPECT_EQ(Row(w), 0);
        w.KeyDown({ui::key::Subtract, 0, ctl::kSubjectList, true});  // the mail it answers, backward
        EXPECT_EQ(Row(w), 3);
        w.KeyDown({ui::key::Subtract, 0, ctl::kSubjectList, true});
        EXPECT_EQ(Row(w), 2);
        w.KeyDown({ui::key::Multiply, 0, ctl::kSubjectList, true});  // the previous answer to 10, wrapping
        EXPECT_EQ(Row(w), 4);
        SelectRow(w, 1);
        w.KeyDown({ui::key::Subtract, 0, ctl::kSubjectList, true});  // no reply serial: not found, it stays
        EXPECT_EQ(Row(w), 1);
    });
}

TEST_F(ReaderCommandsTest, TheOriginIsSavedOnceAndTheDeliveryTimeTold)
{
    fixture::Mail m = EchoMail("with origin");
    m.received = static_cast<std::int32_t>(core::ParseFtnDate("09 Dec 26  15:45:50", false));
    fixture::Mail none = EchoMail("not received");
    WriteEcho({m, none}, {Oem("Текст\r * Origin: Тестовая станция (2:5020/100)\r"), "x\r"});
    Run([&](CMainReaderDlg& w) {
        SelectRow(w, 0);
        w.KeyDown({'G', ui::mod::Alt, ctl::kSubjectList, true});
        w.KeyDown({'G', ui::mod::Alt, ctl::kSubjectList, true});
        w.SendCommand(115);
        SelectRow(w, 1);
        w.SendCommand(115);
    });
    core::CConfigList origins;
    ASSERT_EQ(origins.ReadLines((m_dir / "origins.def")), 1);
    EXPECT_EQ(origins.Items(), std::vector<std::string>{Ansi("Тестовая станция")});
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Delivery time: 2 days, 3 hours, 15 minutes.");
    EXPECT_TRUE(Shown({boxes[1]}, "E_TIMEINVAL"));
}

TEST_F(ReaderCommandsTest, FreezeIsForOwnMailsNotScannedYetAndUnfreezingMarksTheAreaForTheScan)
{
    WriteEcho({EchoMail("own", core::kMailToExport | core::kMailRead), EchoMail("foreign"),
               EchoMail("scanned", core::kMailToExport | core::kMailExported | core::kMailRead)},
              {"a\r", "b\r", "c\r"});
    Run([&](CMainReaderDlg& w) {
        SelectRow(w, 0);
        reader::ToggleFreeze(w);
        EXPECT_TRUE(Status(0) & core::kMailFrozen);
        EXPECT_EQ(Letter(0), 'F');
        EXPECT_EQ(Row(w), 1);  // and on to the next mail
        (void)core::DbSetAreaScanFlag(2, 0);
        SelectRow(w, 0);
        reader::ToggleFreeze(w);
        EXPECT_FALSE(Status(0) & core::kMailFrozen);
        EXPECT_EQ(Letter(0), 'P');
        EXPECT_EQ(core::DbGetAreaScanFlag(2), 1);
        SelectRow(w, 1);
        reader::ToggleFreeze(w);
        SelectRow(w, 2);
        reader::ToggleFreeze(w);
        EXPECT_EQ(Status(1) & core::kMailFrozen, 0u);
        EXPECT_EQ(Status(2) & core::kMailFrozen, 0u);
    });
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(Shown({boxes[0]}, "E_NOMAILFROMYOU"));
    EXPECT_TRUE(Shown({boxes[1]}, "E_MLSALRSCANNED"));
}

TEST_F(ReaderCommandsTest, TheDeleteMarkAsksOnceForKeptMailsAndAFailedWriteStops)
{
    WriteEcho({EchoMail("a"), EchoMail("kept", core::kMailKeep | core::kMailRead), EchoMail("c"),
               EchoMail("kept too", core::kMailKeep | core::kMailRead)},
              {"a\r", "b\r", "c\r", "d\r"});
    Run([&](CMainReaderDlg& w) {
        // No: the kept mails are passed over, the others marked; one question for the whole run.
        w.SetSelectedRows({0, 1, 2, 3});
        ui::testing::QueueBoxAnswer(kNo);
        w.SendCommand(133);  // "Mark Selected as Deleted"
        EXPECT_EQ(ui::testing::BoxLog().size(), 1u);
        EXPECT_TRUE(Status(0) & core::kMailDeleted);
        EXPECT_FALSE(Status(1) & core::kMailDeleted);
        EXPECT_TRUE(Status(2) & core::kMailDeleted);
        EXPECT_FALSE(Status(3) & core::kMailDeleted);
        // Yes: they lose their keep flag as they are marked; a second press toggles the others back.
        ui::testing::ClearBoxLog();
        w.SetSelectedRows({0, 1, 2, 3});
        ui::testing::QueueBoxAnswer(kYes);
        reader::ToggleDeleteMark(w);
        EXPECT_EQ(ui::testing::BoxLog().size(), 1u);
        EXPECT_EQ(Status(1) & (core::kMailDeleted | core::kMailKeep), core::kMailDeleted);
        EXPECT_FALSE(Status(0) & core::kMailDeleted);
        // A header that cannot be written stops the pass with its message.
        ui::testing::ClearBoxLog();
        w.SetSelectedRows({0, 2});
        platform::win::SetFileWriteHook([](const std::string& path) { return path.ends_with(".hdr") ? 28 : 0; });
        reader::ToggleDeleteMark(w);
        platform::win::SetFileWriteHook(nullptr);
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_TRUE(Shown(BoxTexts(), "E_DBSETHDRBYINDEX"));
        EXPECT_FALSE(Status(0) & core::kMailDeleted);
        EXPECT_FALSE(Status(2) & core::kMailDeleted);  // the pass stopped at the first mail
    });
}

TEST_F(ReaderCommandsTest, KeepMarkAllReadDeleteAllAndUserMarks)
{
    WriteEcho({EchoMail("a", core::kMailDeleted | core::kMailRead), EchoMail("b", 0), EchoMail("c", 0)},
              {"a\r", "b\r", "c\r"});
    Run([&](CMainReaderDlg& w) {
        SelectRow(w, 0);
        w.SendCommand(1167);  // never delete this message
        EXPECT_EQ(Status(0) & (core::kMailDeleted | core::kMailKeep), core::kMailKeep);
        EXPECT_EQ(Letter(0), 'A');
        EXPECT_EQ(Row(w), 1);
        // The user mark of the selected mails, switched.
        w.SetSelectedRows({1, 2});
        w.KeyDown({'M', ui::mod::Ctrl, ctl::kSubjectList, true});
        EXPECT_TRUE(Status(1) & core::kMailUserMark);
        EXPECT_TRUE(Status(2) & core::kMailUserMark);
        EXPECT_TRUE(core::SubjectRows().Get(2) & core::SubjectRowStates::kMarkBit);
        reader::MarkAllRead(w);
        EXPECT_TRUE(Status(2) & core::kMailRead);
        EXPECT_EQ(ui::ListBox(w, ctl::kSubjectList).SelectedItems(), std::vector<int>{Row(w)});
        ui::testing::QueueBoxAnswer(kNo);
        reader::DeleteAllMails(w);
        EXPECT_FALSE(Status(2) & core::kMailDeleted);
        ui::testing::QueueBoxAnswer(kYes);
        reader::DeleteAllMails(w);
        EXPECT_TRUE(Status(2) & core::kMailDeleted);
    });
}

TEST_F(ReaderCommandsTest, FontCommandsSaveTheChoiceAndRebuildOnlyWhatIsShown)
{
    WriteEcho({EchoMail("a")}, {"a\r"});
    ui::FontSpec chosen;
    chosen.face = "DejaVu Sans Mono";
    chosen.height = -17;
    Run([&](CMainReaderDlg& w) {
        const ui::FontSpec before = w.Layout().TextFont();
        ui::testing::QueueFontAnswer(chosen);
        EXPECT_EQ(reader::ChooseReaderFont(w, reader::ReaderFont::OemText), 1);  // the ANSI view is shown
        EXPECT_EQ(w.Layout().TextFont(), before);
        EXPECT_NE(core::ProfileGetString(core::ProfileSection::Fonts, "OEM", "").find("DejaVu Sans Mono"),
                  std::string::npos);
        ui::testing::QueueFontAnswer(chosen);
        EXPECT_EQ(reader::ChooseReaderFont(w, reader::ReaderFont::AnsiText), 1);
        EXPECT_EQ(w.Layout().TextFont().face, "DejaVu Sans Mono");
        ui::testing::QueueFontAnswer(std::nullopt);
        EXPECT_EQ(reader::ChooseReaderFont(w, reader::ReaderFont::Labels), 0);
        EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Fonts, "LABELS", "none"), "none");
    });
}

// An editor that records how it is opened.
class RecordingEditor final : public reader::MessageEditorService
{
public:
    bool IsOpen() override { return open; }
    void Open(const reader::EditorRequest& request) override { requests.push_back(request); }
    bool open = false;
    std::vector<reader::EditorRequest> requests;
};

TEST_F(ReaderCommandsTest, WritingChoosesTheAreaAndRefusesWhatTheMailDoesNotAllow)
{
    RecordingEditor editor;
    reader::SetMessageEditorService(&editor);
    // The areas stand in the order of their tags: RU.FIDO 2, SU.GENERAL 3, TEST.COPIES 4 (a local area).
    fixture::Area local = fixture::MakeArea("TEST.COPIES", "00000004");
    local.carbon_copy = 1;
    WriteEcho({EchoMail("foreign"), EchoMail("own", core::kMailToExport | core::kMailExported | core::kMailRead)},
              {"a\r", "b\r"}, {fixture::MakeArea("SU.GENERAL", "00000003"), local});
    fixture::WriteMails(Base(), local, {EchoMail("copy"), EchoMail("lost copy")},
                        {"CarbonCopy from area SU.GENERAL\rtext\r", "CarbonCopy from area GONE.AREA\rtext\r"});
    using Mode = reader::EditorRequest::Mode;
    Run([&](CMainReaderDlg& w) {
        SelectRow(w, 0);
        w.KeyDown({ui::key::Insert, 0, ctl::kSubjectList, true});              // a new mail in this area
        w.KeyDown({ui::key::Return, ui::mod::Ctrl, ctl::kSubjectList, true});  // a foreign mail is answered
        SelectRow(w, 1);
        ui::testing::QueueBoxAnswer(kNo);
        w.KeyDown({ui::key::Return, ui::mod::Ctrl, ctl::kSubjectList, true});  // one's own: No to the question
        ui::testing::QueueBoxAnswer(kYes);
        reader::ChangeCurrentMail(w);  // Yes: changed, its exported and read flags cleared in the copy
        EXPECT_EQ(core::CurrentArea().header.status & (core::kMailExported | core::kMailRead), 0u);
        reader::ForwardMail(w);  // the reply area is chosen: none here
        m_choose_area = 3;
        reader::ForwardMail(w);
        editor.open = true;
        reader::AnswerAsQuote(w);  // the editor is open: nothing
        editor.open = false;
        // In a local area: no new mail, and an answer goes to the area the copy came from.
        w.SelectAreaByIndex(4);
        SelectRow(w, 0);
        reader::CreateNewMail(w);
        reader::AnswerAsQuote(w);
        SelectRow(w, 1);
        reader::AnswerAsQuote(w);
        EXPECT_EQ(core::CurrentArea().area_index, 4);
    });
    reader::SetMessageEditorService(nullptr);
    ASSERT_EQ(editor.requests.size(), 5u);
    EXPECT_EQ(editor.requests[0].mode, Mode::NewMail);
    EXPECT_EQ(editor.requests[0].target_area, 2);
    EXPECT_EQ(editor.requests[1].mode, Mode::Answer);
    EXPECT_EQ(editor.requests[1].target_area, 2);
    EXPECT_EQ(editor.requests[2].mode, Mode::Change);
    EXPECT_EQ(editor.requests[3].mode, Mode::Answer);
    EXPECT_EQ(editor.requests[3].target_area, 3);
    EXPECT_EQ(editor.requests[3].forward_text.rfind("====================<Forward Summary>", 0), 0u);
    EXPECT_NE(editor.requests[3].forward_text.find("| FORWARDED BY Sysop Name (2:5020/1.5)\r\n"), std::string::npos);
    EXPECT_EQ(editor.requests[4].target_area, 3);  // the copy's source area
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_TRUE(Shown({boxes[0]}, "DY_MAILALRSCANNED"));
    EXPECT_TRUE(Shown({boxes[1]}, "DY_MAILALRSCANNED"));
    EXPECT_TRUE(Shown({boxes[2]}, "E_NOREASON"));
    EXPECT_EQ(boxes[3], "Cannot find the area <GONE.AREA>, from which the carbon copy came.");
    EXPECT_TRUE(m_log.Has("select_area 2"));
}

TEST_F(ReaderCommandsTest, AFileRequestAndTheBrowserTakeWhatTheMailNames)
{
    WriteEcho({EchoMail("files"), EchoMail("nothing")},
              {"Request NODELIST.ZIP and FILES from 2:5020/7.\rSee http://Fido.Org/Index.HTML or www.x.org\r",
               "just words\r"});
    std::vector<core::DialogCall> selections;
    int requests = 0;
    std::vector<std::vector<std::string>> browsed;
    const core::DialogRegistration select(mailer::MailerDialogs(), mailer::kFileRequestSelect,
                                          [&](const core::DialogCall& call) {
                                              selections.push_back(call);
                                              return selections.size() == 1 ? 1 : 2;
                                          });
    const core::DialogRegistration request(mailer::MailerDialogs(), mailer::kFileRequest, [&](const core::DialogCall&) {
        ++requests;
        return 1;
    });
    const core::DialogRegistration browser(mailer::MailerDialogs(), mailer::kExternalBrowser,
                                           [&](const core::DialogCall&) {
                                               browsed.push_back(core::UrlList().Items());
                                               return 1;
                                           });
    Run([&](CMainReaderDlg& w) {
        SelectRow(w, 0);
        w.SendCommand(ctl::kFileRequest);  // OK goes on to the file request dialog
        reader::FileRequestFromMail(w);    // Cancel does not
        reader::StartBrowser(w);
        ui::ListBox(w, ctl::kTextList).SetSel(0, true);  // only the selected line
        reader::StartBrowser(w);
        SelectRow(w, 1);
        reader::FileRequestFromMail(w);  // no file named: a notice, no dialog
    });
    ASSERT_EQ(selections.size(), 2u);
    // "2:5020/7." is made of address characters only, so the rule takes it as an address.
    EXPECT_EQ(selections[0].texts, (std::vector<std::string>{"2:5020/100", "2:5020/7.", "", "NODELIST.ZIP", "FILES"}));
    EXPECT_EQ(requests, 1);
    ASSERT_EQ(browsed.size(), 2u);
    EXPECT_EQ(browsed[0], (std::vector<std::string>{"http://Fido.Org/Index.HTML", "www.x.org"}));
    EXPECT_TRUE(browsed[1].empty());
}

TEST_F(ReaderCommandsTest, ThePartsOfAPostingDecodeInPartOrderWhereverTheyStand)
{
    ASSERT_TRUE(testsupport::RequirePeer("uuenview"));
    ASSERT_TRUE(testsupport::RequirePeer("cmp"));
    std::filesystem::create_directories(m_dir / "parts");
    std::vector<std::uint8_t> bytes(30000);
    std::mt19937 random(29);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    testsupport::WriteFileBytes(m_dir / "posting.bin", bytes);
    const auto run =
        testsupport::RunPeer({"uuenview", "-u", "-300", "-od", m_dir / "parts", "posting.bin"}, m_dir.Str());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // Stored in the order 3, 1, 2, each behind a line of the poster.
    std::vector<fixture::Mail> mails;
    std::vector<std::string> texts;
    for (const int part : {3, 1, 2}) {
        mails.push_back(EchoMail("posting.bin (" + std::to_string(part) + "/3)", 0));
        std::string text = "Here is part " + std::to_string(part) + "\r";
        core::CConfigList lines;
        ASSERT_EQ(lines.ReadLines(m_dir / ("parts/posting.00" + std::to_string(part))), 1);
        for (const std::string& line : lines)
            text += line + "\r";
        texts.push_back(text);
    }
    WriteEcho(mails, texts);
    std::filesystem::create_directories(m_dir / "out");
    Run([&](CMainReaderDlg& w) {
        // Two of three selected: the count differs, and No ends it.
        w.SetSelectedRows({0, 1});
        ui::testing::QueueBoxAnswer(kNo);
        reader::DecodeSelectedMails(w);
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_TRUE(Shown(BoxTexts(), "DY_UUEDIFFERNUM"));
        // All three: decoded in part order into the file chosen.
        ui::testing::ClearBoxLog();
        w.SetSelectedRows({0, 1, 2});
        ui::testing::QueueFileAnswer(m_dir / "out/posting.bin");
        reader::DecodeSelectedMails(w);
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_TRUE(Status(0) & core::kMailRead);  // read now, as every mail decoded
    });
    EXPECT_EQ(testsupport::RunPeer({"cmp", m_dir / "posting.bin", m_dir / "out/posting.bin"}).exit_code, 0);
}

}  // namespace
