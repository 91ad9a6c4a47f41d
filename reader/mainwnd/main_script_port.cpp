#include "reader/mainwnd/main_script_port.h"

#include <optional>
#include <string>

#include "core/mail/uu_collection.h"
#include "core/settings/settings_loaders.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/jobs/job_status_window.h"
#include "mailproc/scripts/script_window_port.h"
#include "platform/ui/list_box.h"
#include "platform/ui/ui_thread.h"
#include "reader/commands/mail_export.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/search/search_service.h"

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
    {"TOGGLEUSERMARKFORMAIL", 1612},
    {"NEXTMAIL", ctl::kNextMail},
    {"PREVIOUSMAIL", ctl::kPreviousMail},
};

// Script words that run an operation of the extended search window.
struct SearchWord
{
    const char* word;
    SearchOperation operation;
};
constexpr SearchWord kSearchWords[] = {
    {"SEARCHDISPLAYFIRST", SearchOperation::ShowFirstResult},
    {"SEARCHDISPLAYNEXT", SearchOperation::ShowNextResult},
    {"SEARCHCLEARQUERY", SearchOperation::ClearQuery},
    {"SEARCHCLEARRESULTS", SearchOperation::ClearResults},
    {"SEARCHLOADQUERY", SearchOperation::LoadQuery},
    {"SEARCHLOADRESULTS", SearchOperation::LoadResults},
    {"SEARCHSAVERESULTS", SearchOperation::SaveResults},
    {"SEARCHAREASELECTALL", SearchOperation::SelectAllAreas},
    {"SEARCHAREASELECTNONE", SearchOperation::DeselectAllAreas},
    {"SELECTAREA", SearchOperation::SelectArea},
    {"DESELECTAREA", SearchOperation::DeselectArea},
};

std::optional<SearchOperation> SearchOperationOf(const std::string& word)
{
    for (const SearchWord& s : kSearchWords)
        if (word == s.word)
            return s.operation;
    return std::nullopt;
}

// EDITORSETTING's "NAME ON|OFF" (the runner checked both words): the reader's display switch for this run, not
// saved; the selected mail shown again with it. 0 for a name or value of no switch.
int SetEditorSwitch(CMainReaderDlg& window, const std::string& argument)
{
    const std::size_t blank = argument.find(' ');
    const std::string name = argument.substr(0, blank);
    const std::string value = blank == std::string::npos ? std::string() : argument.substr(blank + 1);
    if (value != "ON" && value != "OFF")
        return 0;
    const bool hide = value == "ON";
    core::EditorSettings editor = core::CurrentEditorSettings();
    if (name == "HIDETAGLINES")
        editor.show_kludges = hide ? 0 : 1;
    else if (name == "HIDESEENBY")
        editor.show_seen_by = hide ? 0 : 1;
    else if (name == "HIDEEMPTY")
        editor.hide_leading = hide ? 1 : 0;
    else
        return 0;
    core::SetEditorSettings(editor);
    (void)window.ShowSelectedMail();
    window.SetFocus(ctl::kSubjectList);
    return 1;
}

// DISABLEUPDATE and ENABLEUPDATE: the redrawing of the subject list and the mail text.
void SetListsRedraw(CMainReaderDlg& window, bool on)
{
    for (const int id : {ctl::kSubjectList, ctl::kTextList})
        platform::ui::ListBox(window, id).SetRedraw(on);
}

class MainScriptPort final : public mailproc::ScriptWindowPort
{
public:
    explicit MainScriptPort(CMainReaderDlg& window) : m_window(window) {}

    platform::ui::Dialog* Window(mailproc::ScriptWindow window) override
    {
        mailproc::JobStatusWindow* job = nullptr;
        switch (window) {
        case mailproc::ScriptWindow::Search: {
            ReaderWindow* search = m_window.Services().extended_search_window;
            return search ? search->OwnWindow() : nullptr;
        }
        case mailproc::ScriptWindow::Floating: {
            ReaderWindow* bar = m_window.Services().floating_toolbar;
            return bar ? bar->OwnWindow() : nullptr;
        }
        case mailproc::ScriptWindow::Tosser: job = m_window.Services().tosser_window; break;
        case mailproc::ScriptWindow::Purger: job = m_window.Services().purge_window; break;
        case mailproc::ScriptWindow::NlComp: job = m_window.Services().nodelist_window; break;
        default: break;
        }
        return job ? job->Window() : nullptr;
    }
    bool ShowSearch(bool show) override
    {
        return platform::ui::RunOnUiThread(
            [show] { return Search().RunSearchOperation(show ? SearchOperation::Show : SearchOperation::Hide, {}); });
    }
    void StatusText(const std::string& text) override
    {
        platform::ui::RunOnUiThread([&] { m_window.Status().Show(text); });
    }
    int ReaderCommand(const std::string& word, const std::string& argument) override
    {
        return platform::ui::RunOnUiThread([&]() -> int {
            // A failed search operation (a file not read, no area of the text) does not stop the script.
            if (const std::optional<SearchOperation> operation = SearchOperationOf(word))
                (void)Search().RunSearchOperation(*operation, argument);
            else if (word == "UPDATEDISPLAY")
                m_window.UpdateDisplay();
            else if (word == "NEXTAREA")
                m_window.NextArea();
            else if (word == "PREVIOUSAREA")
                m_window.PreviousArea();
            else if (word == "AUTOSAVE")
                (void)m_window.AutoSave();
            else if (word == "REMOVEUSERMARKFORALL")
                m_window.RemoveAllUserMarks();
            else if (word == "PRINTCURRENTMAIL")
                return PrintCurrentMail(m_window);
            else if (word == "APPENDTOSAVEFILE")
                return AppendMailToFile(m_window, argument);
            else if (word == "UUDECODE")
                core::UUDecodeCollection();
            else if (word == "EDITORSETTING")
                return SetEditorSwitch(m_window, argument);
            else if (word == "DISABLEUPDATE" || word == "ENABLEUPDATE")
                SetListsRedraw(m_window, word == "ENABLEUPDATE");
            else if (word == "TOOLTIPSON" || word == "TOOLTIPSOFF")
                mailer::EnableWindowToolTips(&m_window, word == "TOOLTIPSON");
            else
                return RunMenuWord(word);
            return 1;
        });
    }
    void StartSearch() override
    {
        platform::ui::RunOnUiThread([] { (void)Search().RunSearchOperation(SearchOperation::Start, {}); });
    }
    bool SearchRunning() override { return Search().ExtendedSearchRunning(); }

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
