#include "reader/mainwnd/main_script_port.h"

#include <string>

#include "mailer/status/mailer_status_service.h"
#include "mailproc/jobs/job_status_window.h"
#include "mailproc/scripts/script_window_port.h"
#include "platform/ui/ui_thread.h"
#include "reader/mainwnd/main_reader_dlg.h"

namespace reader {

namespace {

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
            else if (word == "MARKALLASREAD")
                m_window.MarkCurrentAreaRead();
            else if (word == "REMOVEUSERMARKFORALL")
                m_window.RemoveAllUserMarks();
            else if (word == "TOOLTIPSON" || word == "TOOLTIPSOFF")
                mailer::EnableWindowToolTips(&m_window, word == "TOOLTIPSON");
            else
                return -1;
            return 1;
        });
    }
    void StartSearch() override {}
    bool SearchRunning() override { return false; }

private:
    CMainReaderDlg& m_window;
};

}  // namespace

std::unique_ptr<mailproc::ScriptWindowPort> MakeMainScriptPort(CMainReaderDlg& window)
{
    return std::make_unique<MainScriptPort>(window);
}

}  // namespace reader
