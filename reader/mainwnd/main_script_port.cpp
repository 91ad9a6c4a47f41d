#include "reader/mainwnd/main_script_port.h"

#include <string>

#include "mailer/status/mailer_status_service.h"
#include "mailproc/jobs/job_status_window.h"
#include "mailproc/scripts/script_window_port.h"
#include "platform/ui/ui_thread.h"
#include "reader/mainwnd/main_reader_dlg.h"

namespace reader {

namespace {

// Script words that run a command of the window's menus, by its command id.
struct MenuWord
{
    const char* word;
    int command;
};
constexpr MenuWord kMenuWords[] = {
    {"SORT_SENDER_INC", 32948},
    {"SORT_SENDER_DEC", 32949},
    {"SORT_RECIPIENT_INC", 32950},
    {"SORT_RECIPIENT_DEC", 32951},
    {"SORT_SUBJECT_INC", 32952},
    {"SORT_SUBJECT_DEC", 32953},
    {"SORT_RECIEVEDATE_INC", 32954},
    {"SORT_RECIEVEDATE_DEC", 32955},
    {"SORT_CREATIONDATE_INC", 32956},
    {"SORT_CREATIONDATE_DEC", 32957},
    {"SORT_MAILSTATUS_INC", 32958},
    {"SORT_MAILSTATUS_DEC", 32959},
    {"CHECKDUPESFORCURRENTAREA", 32887},
    {"CHECKDUPESFORALLAREAS", 32886},
    {"MARKALLASREAD", 32839},
    {"MARKALLASDELETED", 33017},
    {"MARKALLMESSINALLAREASREAD", 32941},
    {"ACCEPTCALLMODEM1", 33020},
    {"ACCEPTCALLMODEM2", 33021},
    {"OPENFILEREQUESTDIALOG", 32812},
    {"OUTBOUNDVIEW", 32847},
    {"FINDCARBON", 32926},
};

class MainScriptPort final : public mailproc::ScriptWindowPort
{
public:
    explicit MainScriptPort(CMainReaderDlg& window) : m_window(window) {}

    platform::ui::Dialog* Window(mailproc::ScriptWindow window) override
    {
        if (window == mailproc::ScriptWindow::Tosser)
            return m_window.TosserStatus().Window();
        return nullptr;
    }
    void StatusText(const std::string& text) override
    {
        platform::ui::RunOnUiThread([&] { m_window.Status().Show(text); });
    }
    int ReaderCommand(const std::string& word, const std::string&) override
    {
        return platform::ui::RunOnUiThread([&]() -> int {
            if (word == "UPDATEDISPLAY")
                m_window.UpdateDisplay();
            else if (word == "NEXTAREA")
                m_window.NextArea();
            else if (word == "PREVIOUSAREA")
                m_window.PreviousArea();
            else if (word == "AUTOSAVE")
                (void)m_window.AutoSave();
            else if (word == "REMOVEUSERMARKFORALL")
                m_window.RemoveAllUserMarks();
            else if (word == "TOOLTIPSON" || word == "TOOLTIPSOFF")
                mailer::EnableWindowToolTips(&m_window, word == "TOOLTIPSON");
            else
                return RunMenuWord(word);
            return 1;
        });
    }
    void StartSearch() override {}
    bool SearchRunning() override { return false; }

private:
    // The menu command of the word, when the window has one that is built; -1 otherwise.
    int RunMenuWord(const std::string& word)
    {
        for (const MenuWord& m : kMenuWords) {
            if (word != m.word)
                continue;
            if (!m_window.Commands().Has(m.command) || !m_window.Commands().Available(m.command))
                return -1;
            (void)m_window.Commands().Run(m.command);
            return 1;
        }
        return -1;
    }

    CMainReaderDlg& m_window;
};

}  // namespace

std::unique_ptr<mailproc::ScriptWindowPort> MakeMainScriptPort(CMainReaderDlg& window)
{
    return std::make_unique<MainScriptPort>(window);
}

}  // namespace reader
