// The editor window drawn by the Qt backend offscreen in English, German and Russian: a new netmail, an answer in
// an echo area and a change, each kept as a PNG in the build's screenshots folder, with no text cut.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "core/setup/station_identity.h"
#include "platform/win/code_page.h"
#include "reader/editor/message_editor_dlg.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
using E = reader::CMessageEditorDlg;
using Mode = reader::EditorRequest::Mode;
using platform::win::CodePage;

class EditorScreens : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        testsupport::PrepareQtScreen();
        ASSERT_TRUE(testsupport::QtScreenStarted());
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        fixture::Area echo = fixture::MakeArea("RU.FIDO", "00000002");
        echo.aka = "2:5020/1.7";
        echo.uplink = "2:5020/1";
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({echo}));
        fixture::Mail mail;
        mail.subject = "Beer tonight";
        mail.from = "Ivan Petrov";
        mail.to = "All";
        mail.date = "07 Dec 26  12:30:45";
        mail.orig[0] = 2, mail.orig[1] = 5020, mail.orig[2] = 3;
        mail.status = 0x28;
        fixture::WriteMails(Base(), echo, {mail},
                            {"\x01MSGID: 2:5020/3 1234\rLet us meet at seven\rat the old place.\r--- old\r"});
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        core::CConfigList bosses;
        bosses.AddTail("Boss\t2:5020/1\t\t\t2:5020/1.7");
        core::SetBossList(bosses);
        core::SetUserNames("Sysop", "Name");
        m_headers.AddTail("Hello, %n!");
        m_headers.AddTail("%s wrote on %D:");
        m_footers.AddTail("Bye/n-- %A");
        core::CurrentAreaState& c = core::CurrentArea();
        c.area_index = 2;
        ASSERT_EQ(core::DbGetAreaByIndex(2, c.area), core::AREADB_OK);
        ASSERT_EQ(core::DbGetHdrByIndex(2, 0, c.header), core::AREADB_OK);
        c.header_number = 0;
        c.mail_shown = true;
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        testsupport::ClearQtScreen();
        fixture::MsgBaseTest::TearDown();
    }
    void Shoot(Mode mode, int target, const std::string& name)
    {
        const struct
        {
            int number;
            const char* tag;
            platform::win::CodePagePair pages;
        } languages[] = {
            {core::kLangEnglish, "en", {CodePage::Cp437, CodePage::Cp1252}},
            {core::kLangGerman, "de", {CodePage::Cp437, CodePage::Cp1252}},
            {core::kLangRussian, "ru", {CodePage::Cp866, CodePage::Cp1251}},
        };
        const std::string table = testsupport::ReadFileText(testsupport::SourceDir() + "/data/lang.def");
        for (const auto& language : languages) {
            SCOPED_TRACE(name + " " + language.tag);
            platform::win::SetCodePages(language.pages);
            core::SetUiLanguage(language.number);
            core::SetLanguageTable(language.number == core::kLangEnglish
                                       ? std::vector<std::string>{}
                                       : core::ParseLanguageSection(table, language.number).entries);
            E editor({nullptr, &m_receivers, &m_book, &m_headers, &m_footers, &m_origins, {}});
            reader::EditorRequest request;
            request.mode = mode;
            request.target_area = target;
            ASSERT_TRUE(editor.Open(request));
            if (mode == Mode::NewMail) {
                editor.TypeText(E::kTo, "Anna Sidorova");
                editor.TypeText(E::kAddress, "2:5020/2");
                editor.TypeText(E::kSubject, "Meeting");
                editor.SetText(E::kText, "See you at seven.\r\n");
            }
            for (const ui::ClippedText& clip : editor.ClippedTexts())
                ADD_FAILURE() << "control " << clip.control_id << " \"" << clip.text << "\" is cut";
            const auto file = testsupport::ScreenshotsDir() / ("editor_" + name + "_" + language.tag + ".png");
            EXPECT_TRUE(editor.SaveImage(file.string()));
            editor.DestroyWindow();
        }
    }

    core::CConfigList m_receivers, m_book, m_headers, m_footers, m_origins;
};

TEST_F(EditorScreens, NewNetmailEchoAnswerAndChange)
{
    Shoot(Mode::NewMail, 0, "new_netmail");
    Shoot(Mode::Answer, 2, "echo_reply");
    Shoot(Mode::Change, 2, "change");
}

}  // namespace
