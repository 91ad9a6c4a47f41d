// The shown mail out of the reader, byte for byte: saved and appended to files, printed through a print
// command that records what it is given, and copied to the clipboard, in the OEM and in the ANSI view, from a
// mail with kludges and Cyrillic text; the file-exists prompt's three answers and its stand-in; and "Save to
// one file" over a thousand mails, counted by grep.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/dialogs/dialog_registry.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/clipboard.h"
#include "platform/win/file_system.h"
#include "reader/commands/bulk_commands.h"
#include "reader/commands/mail_export.h"
#include "reader/commands/mail_text_forms.h"
#include "reader/mailops/mail_operation_dialogs.h"
#include "tests/reader/commands/reader_window_fixture.h"
#include "tests/support/peer.h"

namespace {

using namespace commands_test;

const char* const kText = "\x01MSGID: 2:5020/100 1a2b3c4d\rПривет, All!\r\rЭто текст.\r--- Vesk\r"
                          " * Origin: Станция (2:5020/100)\r";

class MailExportTest : public ReaderWindowTest
{
protected:
    void SetUp() override
    {
        ReaderWindowTest::SetUp();
        // The MSGID line is shown: its kludge mark becomes '@'.
        core::ProfileWriteInt(core::ProfileSection::Editor, "HideTags", 0, false);
        fixture::Mail m = EchoMail(Oem("Тема письма"));
        WriteEcho({m, EchoMail("Second")}, {Oem(kText), "Second text\r"});
    }
    static void View(CMainReaderDlg& w, bool oem)
    {
        reader::ReaderSwitches switches = reader::CurrentReaderSwitches();
        switches.view_oem = oem;
        reader::SetReaderSwitches(switches);
        w.ReshowMail();
    }
    // The saved form of the first mail: OEM, LF line ends.
    static std::string SavedForm()
    {
        return Oem("AREA: RU.FIDO (Russian echo)\nFROM: Ivan Petrov  2:5020/100\nDATE: 07 Dec 26  12:30\n"
                   "TO  : All  \nSUBJ: Тема письма\n\n@MSGID: 2:5020/100 1a2b3c4d\nПривет, All!\n\nЭто текст.\n"
                   "--- Vesk\n * Origin: Станция (2:5020/100)\n");
    }
    std::string File(const std::string& name) const { return testsupport::ReadFileText(m_dir / name); }
};

TEST_F(MailExportTest, SavedAppendedAndCopiedFormsByteForByteInBothViews)
{
    Run([&](CMainReaderDlg& w) {
        SelectRow(w, 0);
        for (const bool oem : {false, true}) {
            SCOPED_TRACE(oem ? "OEM view" : "ANSI view");
            View(w, oem);
            const std::string saved = m_dir / (oem ? "oem.txt" : "ansi.txt");
            ui::testing::QueueFileAnswer(saved);
            reader::SaveMailToFile(w, false);
            EXPECT_EQ(testsupport::ReadFileText(saved), SavedForm());
            // Appending adds the same form behind.
            EXPECT_EQ(reader::AppendMailToFile(w, saved), 1);
            EXPECT_EQ(testsupport::ReadFileText(saved), SavedForm() + SavedForm());
            // The clipboard: ANSI, no date line, CR LF.
            reader::CopyMail(w);
            EXPECT_EQ(ui::ClipboardText(),
                      Ansi("AREA: RU.FIDO (Russian echo)\r\nFROM: Ivan Petrov  2:5020/100\r\nTO  : All  \r\n"
                           "SUBJ: Тема письма\r\n\r\n@MSGID: 2:5020/100 1a2b3c4d\r\nПривет, All!\r\n\r\nЭто текст.\r\n"
                           "--- Vesk\r\n * Origin: Станция (2:5020/100)"));
            // The selected lines only, in ANSI.
            ui::ListBox text(w, ctl::kTextList);
            text.SetSel(1, true);
            text.SetSel(3, true);
            reader::CopySelection(w);
            EXPECT_EQ(ui::ClipboardText(), Ansi("Привет, All!\r\nЭто текст."));
            // Saving with the selection allowed saves only those lines.
            const std::string part = m_dir / (oem ? "oem-part.txt" : "ansi-part.txt");
            ui::testing::QueueFileAnswer(part);
            reader::SaveMailToFile(w, true);
            EXPECT_EQ(testsupport::ReadFileText(part),
                      Oem("AREA: RU.FIDO (Russian echo)\nFROM: Ivan Petrov  2:5020/100\nDATE: 07 Dec 26  12:30\n"
                          "TO  : All  \nSUBJ: Тема письма\n\nПривет, All!\nЭто текст.\n"));
            text.SetSel(-1, false);
        }
        // With no line selected, saving with the selection allowed writes the whole mail.
        ui::testing::QueueFileAnswer(m_dir / "whole.txt");
        reader::SaveMailToFile(w, true);
        EXPECT_EQ(File("whole.txt"), SavedForm());
    });
    EXPECT_TRUE(ui::testing::BoxLog().empty());
}

TEST_F(MailExportTest, AnExistingFileIsAppendedOverwrittenOrLeftAsTheFileExistsPromptSays)
{
    const std::string path = m_dir / "mails.txt";
    struct Case
    {
        const char* what;
        std::optional<int> answer;  // none: the prompt's stand-in
        std::string want;
    };
    const Case cases[] = {
        {"append", reader::kFileExistsAppend, "OLD\n" + SavedForm()},
        {"overwrite", reader::kFileExistsOverwrite, SavedForm()},
        {"cancel", reader::kFileExistsCancel, "OLD\n"},
        {"the stand-in answers cancel", std::nullopt, "OLD\n"},
    };
    Run([&](CMainReaderDlg& w) {
        SelectRow(w, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            testsupport::WriteFileText(path, "OLD\n");
            std::vector<std::string> asked;
            std::optional<core::DialogRegistration> prompt;
            if (c.answer) {
                prompt.emplace(reader::MailOperationDialogs(), reader::kFileExists, [&](const core::DialogCall& call) {
                    asked.push_back(call.texts.at(0));
                    return *c.answer;
                });
            }
            ui::testing::QueueFileAnswer(path);
            reader::SaveMailToFile(w, false);
            EXPECT_EQ(File("mails.txt"), c.want);
            EXPECT_EQ(asked, c.answer ? std::vector<std::string>{path} : std::vector<std::string>{});
        }
        // The dialog starts with the name chosen last.
        std::string remembered = "start.txt";
        ui::testing::QueueFileAnswer(std::nullopt);
        EXPECT_FALSE(reader::ChooseTextFile(remembered));
        EXPECT_EQ(remembered, "start.txt");
    });
}

// The print command gets the print file's path as one argument, whatever blanks the data folder's name holds,
// and the file is in ANSI when the view is OEM and `AlwaysAnsi` is on.
TEST_F(MailExportTest, PrintingHandsThePrintFileToThePrintCommandAsOneArgument)
{
    const std::string folder = m_dir / "data folder";
    std::filesystem::create_directory(folder);
    const std::string fifo = m_dir / "printed.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string record = m_dir / "printed.prn";
    const std::string script = m_dir / "print command";
    testsupport::WriteFileText(script, "#!/bin/sh\ncp \"$1\" \"" + record +
                                           "\"\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" + fifo + "\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    core::ProfileWriteString(core::ProfileSection::Print, "PrintCommand", "\"" + script + "\" %s", false);

    // What the print command was given: its argument count and its first argument.
    const auto printed = [&]() -> std::string {
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        std::string got;
        pollfd p{fd, POLLIN, 0};
        char buffer[4096];
        while (::poll(&p, 1, 20000) > 0) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fd);
        return got;
    };
    struct Case
    {
        bool oem_view;
        int always_ansi;
        bool want_ansi;
    };
    const Case cases[] = {{true, 1, true}, {true, 0, false}, {false, 0, true}};
    Run([&](CMainReaderDlg& w) {
        SelectRow(w, 0);
        ASSERT_TRUE(platform::win::SetCurrentDirectory(folder));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.oem_view) + std::to_string(c.always_ansi));
            View(w, c.oem_view);
            core::ProfileWriteInt(core::ProfileSection::Print, "AlwaysAnsi", c.always_ansi, false);
            // The reader opens the pipe first, so the script's write finds it open.
            const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_EQ(reader::PrintCurrentMail(w), 1);
            ::close(fd);
            EXPECT_EQ(printed(), "1\n" + folder + "/veskmail.prn\n");
            const std::string form = Ansi("AREA: RU.FIDO (Russian echo)\r\nFROM: Ivan Petrov  2:5020/100\r\n"
                                          "DATE: 07 Dec 26  12:30\r\nTO  : All  \r\nSUBJ: Тема письма\r\n\r\n"
                                          "@MSGID: 2:5020/100 1a2b3c4d\r\nПривет, All!\r\n\r\nЭто текст.\r\n"
                                          "--- Vesk\r\n * Origin: Станция (2:5020/100)\r\n");
            EXPECT_EQ(testsupport::ReadFileText(record), c.want_ansi ? form : platform::win::AnsiToOem(form));
        }
        ASSERT_TRUE(platform::win::SetCurrentDirectory(m_dir.Str()));
    });
}

TEST(PrintCommand, DefaultsOfTheOtherPlatformAndAnUnsetKeyBecomeLpr)
{
    testsupport::TempDir dir;
    core::SetProfileFileName(dir / "vesk.ini");
    struct Case
    {
        const char* setting;  // nullptr: unset
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {nullptr, {"lpr", "/a b/veskmail.prn"}},
        {"start notepad.exe /p %s", {"lpr", "/a b/veskmail.prn"}},
        {"notepad.exe /p %s", {"lpr", "/a b/veskmail.prn"}},
        {"   ", {"lpr", "/a b/veskmail.prn"}},
        {"a2ps -P office %s", {"a2ps", "-P", "office", "/a b/veskmail.prn"}},
        {"prn --file=%s;rm", {"prn", "--file=/a b/veskmail.prn;rm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        core::ProfileDeleteKey(core::ProfileSection::Print, "PrintCommand");
        if (c.setting)
            core::ProfileWriteString(core::ProfileSection::Print, "PrintCommand", c.setting, false);
        EXPECT_EQ(reader::PrintCommandArgs("/a b/veskmail.prn"), c.want);
    }
}

TEST(MailTextForms, TheForwardBlockAndTheClipboardLimit)
{
    reader::ForwardFields f;
    f.user_name = "Sysop Name";
    f.own_address = "2:5020/1.5";
    f.area_tag = "RU.FIDO";
    f.area_description = "Russian echo";
    f.fields.sender = "Ivan Petrov";
    f.fields.sender_address = "2:5020/100";
    f.fields.date = "07 Dec 26  12:30";
    f.fields.recipient = "All";
    f.fields.subject = "Hello";
    EXPECT_EQ(reader::ForwardBlock(f), "====================<Forward Summary>==========================\r\n"
                                       "| FORWARDED BY Sysop Name (2:5020/1.5)\r\n"
                                       "| AREA: RU.FIDO (Russian echo)\r\n"
                                       "| FROM: Ivan Petrov, 2:5020/100 (07 Dec 26  12:30)\r\n"
                                       "| TO  : All\r\n"
                                       "| SUBJ: Hello\r\n"
                                       "=====================<Begin Forward>===========================\r\n\r\n");
    // Only the clipboard form is cut; the file form of the same long mail keeps every line.
    reader::ShownText shown;
    shown.area_text = "A (B)";
    shown.lines.assign(4000, std::string(79, 'x'));
    EXPECT_EQ(reader::MailAsClipboardText(shown).size(), reader::kClipboardTextLimit);
    EXPECT_GT(reader::MailAsText(shown, false).size(), 4000u * 80u);
}

TEST_F(MailExportTest, SaveToOneFileWritesEveryMailOfTheWalk)
{
    std::vector<fixture::Mail> mails;
    std::vector<std::string> texts;
    for (int i = 0; i < 1000; ++i) {
        mails.push_back(EchoMail("Mail " + std::to_string(i), 0));
        texts.push_back("Text of mail " + std::to_string(i) + "\r");
    }
    WriteEcho(mails, texts);
    const std::string path = m_dir / "all.txt";
    testsupport::WriteFileText(path, "KEPT\n");
    const core::DialogRegistration prompt(reader::MailOperationDialogs(), reader::kFileExists,
                                          [](const core::DialogCall&) { return reader::kFileExistsAppend; });
    Run([&](CMainReaderDlg& w) {
        std::vector<int> all(1000);
        for (int i = 0; i < 1000; ++i)
            all[static_cast<std::size_t>(i)] = i;
        w.SetSelectedRows(all);
        ui::testing::QueueFileAnswer(path);
        reader::RunBulkCommand(w, reader::BulkAction::SaveToOneFile);
        int total = 0, read = 0;
        ASSERT_EQ(core::DbCountMails(2, total, read), core::AREADB_OK);
        EXPECT_EQ(read, 1000);  // the walk shows each mail, which marks it read
    });
    ASSERT_TRUE(testsupport::RequirePeer("grep"));
    EXPECT_EQ(testsupport::RunPeer({"grep", "-c", "^AREA: ", path}).output, "1000\n");
    const std::string text = File("all.txt");
    EXPECT_EQ(text.rfind("KEPT\n", 0), 0u);  // an existing file chosen with "append" keeps its content
    EXPECT_LT(text.find("Text of mail 0\n"), text.find("Text of mail 999\n"));  // in the walk's order
}

}  // namespace
