// "External program" of the file request dialog: the list of file lists written for the tool, the tool started
// from an argument vector, the bounded wait for its marks and the requests it answers added one by one.
#include <string>
#include <vector>

#include "core/catalog/show_message.h"
#include "core/config/tab_fields.h"
#include "core/logs/mailer_log.h"
#include "core/util/file_helpers.h"
#include "core/util/path_helpers.h"
#include "mailer/freqdlg/external_freq_tool.h"
#include "mailer/freqdlg/file_request_dlg.h"
#include "mailer/freqdlg/tool_wait_dlg.h"
#include "platform/ui/list_box.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr std::size_t kAnswerLimit = 4 * 1024 * 1024;
constexpr int kReadySeconds = CToolWaitDlg::kReadyLooks * CToolWaitDlg::kPollMs / 1000;

// The short names given to the file lists, in the order of the lists (the map's second field, its name part).
std::vector<std::string> ShortNames(const std::vector<std::string>& map_lines)
{
    std::vector<std::string> names;
    for (const std::string& line : map_lines) {
        std::string path;
        (void)core::GetField(line, 1, path);
        const std::size_t slash = path.find_last_of("/\\");
        names.push_back(slash == std::string::npos ? path : path.substr(slash + 1));
    }
    return names;
}

}  // namespace

void CFileRequestDlg::RunExternalFreqTool()
{
    const ExternalToolConfig config = LoadExternalToolConfig();
    if (!config.configured) {
        (void)core::ShowMessage("E_NOEXTCY");
        return;
    }
    const std::vector<std::string> argv = ExternalToolArguments(config.command, m_util);
    for (const char* name : {kToolOutName, kToolAnswerName, kToolReadyName, kToolStartName})
        if (core::DeleteConfigFile(core::MakePath(m_util, name)) == 0)
            return;
    std::vector<std::string> short_names;
    if (config.sixteen_bit) {
        std::vector<std::string> names;
        for (const std::string& item : m_file_lists) {
            std::string name;
            (void)core::GetField(item, 0, name);
            names.push_back(name);
        }
        std::vector<std::string> map_lines;
        if (core::ShortenFileNames(m_util, names, map_lines) == 0)
            return;
        short_names = ShortNames(map_lines);
    }
    const std::string out_path = core::MakePath(m_util, kToolOutName);
    const int selected = platform::ui::ListBox(*this, kFileLists).CurSel();
    if (pw::WriteFileAtomically(out_path, ToolRequestListText(m_file_lists, selected, short_names), false) !=
        pw::FileError::None) {
        (void)core::ShowMessage("E_EWWTFX", out_path);
        (void)core::RestoreLongFileNames(m_util);
        return;
    }
    m_tool = std::make_unique<pw::RunningProcess>();
    if (argv.empty() || !m_tool->Start({.argv = argv, .working_directory = m_util})) {
        const int code = argv.empty() ? 2 : StartFailureCode(argv[0]);
        (void)core::ShowMessage("E_WNEXECF", StartFailureReason(code));
        (void)core::RestoreLongFileNames(m_util);
        return;
    }
    core::MailerLogLine("External request tool started: " + pw::CommandLineText(argv));
    CToolWaitDlg wait(core::MakePath(m_util, kToolStartName), core::MakePath(m_util, kToolReadyName));
    (void)wait.DoModal();
    (void)core::RestoreLongFileNames(m_util);
    switch (wait.Result()) {
    case ToolWaitResult::Ready: AddToolAnswers(core::MakePath(m_util, kToolAnswerName)); return;
    case ToolWaitResult::NotStarted:
        m_tool.reset();
        (void)core::ShowMessage("E_EXSTRFD");
        return;
    case ToolWaitResult::TimedOut:
        m_tool.reset();
        (void)core::ShowMessage("E_EXNORDY", kReadySeconds);
        return;
    case ToolWaitResult::Cancelled: m_tool.reset(); return;
    }
}

void CFileRequestDlg::AddToolAnswers(const std::string& answer_path)
{
    std::string text;
    if (pw::ReadWholeFile(answer_path, text, kAnswerLimit) != pw::FileError::None)
        return;
    for (const ToolAnswer& answer : ParseToolAnswers(text)) {
        SetText(kAddress, answer.address);
        SetText(kNames, answer.names);
        UpdateAddressInfo();
        (void)OnAdd();
    }
}

}  // namespace mailer
