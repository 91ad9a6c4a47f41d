#include "reader/commands/mail_export.h"

#include <optional>

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/logs/job_log.h"
#include "core/mail/reader_state.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/process.h"
#include "reader/commands/main_window_port.h"
#include "reader/mailops/mail_operation_dialogs.h"
#include "reader/reading/reader_switches.h"

namespace reader {

namespace pw = platform::win;
namespace ui = platform::ui;

namespace {

// The defaults the profile may still hold from the other platform: read as unset.
constexpr std::string_view kForeignDefaults[] = {"start notepad.exe /p %s", "notepad.exe /p %s"};

bool WriteFile(const std::string& path, std::string_view bytes, bool append)
{
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = append ? pw::FileDisposition::OpenAlways : pw::FileDisposition::CreateAlways;
    mode.append = append;
    if (file.Open(path, mode) != pw::FileError::None)
        return false;
    return file.Write(bytes) == pw::FileError::None;
}

// The mail in the form of saved files: no CRs, in OEM.
std::string FileText(const ShownText& shown, bool allow_selection)
{
    std::string text = WithoutCr(MailAsText(shown, allow_selection));
    return shown.shown_in_oem ? text : pw::AnsiToOem(text);
}

}  // namespace

ShownText CurrentShownText(MainWindowPort& window)
{
    ShownText shown;
    const core::AreaRecord& area = core::CurrentArea().area;
    shown.area_text = area.tag.Get() + " (" + area.description.Get() + ")";
    shown.fields = window.Fields();
    shown.lines = window.TextLines().Items();
    shown.selected = window.SelectedTextLines();
    shown.shown_in_oem = CurrentReaderSwitches().view_oem;
    return shown;
}

std::vector<std::string> PrintCommandArgs(std::string_view print_file)
{
    std::string command = core::ProfileGetString(core::ProfileSection::Print, "PrintCommand", kDefaultPrintCommand);
    for (const std::string_view foreign : kForeignDefaults)
        if (command == foreign)
            command = kDefaultPrintCommand;
    if (pw::SplitCommandLine(command).empty())
        command = kDefaultPrintCommand;
    return pw::ExpandCommandTemplate(command, {{"%s", print_file}});
}

int PrintCurrentMail(MainWindowPort& window)
{
    const ShownText shown = CurrentShownText(window);
    std::string text = MailAsText(shown, true);
    const std::string path = pw::GetCurrentDirectory() + "/" + kPrintFileName;
    (void)pw::DeleteFile(path);
    if (shown.shown_in_oem && core::ProfileGetInt(core::ProfileSection::Print, "AlwaysAnsi", 1) != 0)
        text = pw::OemToAnsi(text);
    if (!WriteFile(path, text, false)) {
        core::ShowMessage("E_COPSF");
        return 0;
    }
    // The print program runs on by itself; whether it printed is its own affair.
    const std::vector<std::string> argv = PrintCommandArgs(path);
    if (!pw::StartDetachedProcess(argv, pw::GetCurrentDirectory()))
        core::WriteLog(core::kEventsLog, "Print command could not be started: " + pw::CommandLineText(argv));
    return 1;
}

int AppendMailToFile(MainWindowPort& window, const std::string& file)
{
    if (!WriteFile(file, FileText(CurrentShownText(window), true), true)) {
        core::ShowMessage("E_COSSF", file.c_str());
        return 0;
    }
    return 1;
}

ExistingFile AskExistingFile(const std::string& path)
{
    if (!pw::IsFile(path))
        return ExistingFile::WriteNew;
    switch (MailOperationDialogs().Run(kFileExists, {0, {path}})) {
    case kFileExistsAppend: return ExistingFile::Append;
    case kFileExistsOverwrite: return ExistingFile::WriteNew;
    default: return ExistingFile::Cancel;
    }
}

std::optional<std::string> ChooseTextFile(std::string& remembered)
{
    ui::FileDialogRequest request;
    request.save = true;
    request.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    request.default_ext = "txt";
    request.file_name = remembered;
    request.overwrite_prompt = false;  // the file-exists prompt decides
    const std::string folder = pw::GetCurrentDirectory();
    std::optional<std::string> chosen = ui::RunFileDialog(request, ui::MainWindow());
    (void)pw::SetCurrentDirectory(folder);
    if (chosen)
        remembered = *chosen;
    return chosen;
}

std::optional<FileToWrite> ChooseFileToWrite(std::string& remembered)
{
    const std::optional<std::string> path = ChooseTextFile(remembered);
    if (!path)
        return std::nullopt;
    const ExistingFile existing = AskExistingFile(*path);
    if (existing == ExistingFile::Cancel)
        return std::nullopt;
    return FileToWrite{*path, existing == ExistingFile::Append};
}

void SaveMailToFile(MainWindowPort& window, bool with_selection)
{
    static std::string remembered;
    const std::optional<FileToWrite> file = ChooseFileToWrite(remembered);
    if (file && !WriteFile(file->path, FileText(CurrentShownText(window), with_selection), file->append))
        core::ShowMessage("E_COSSF", file->path.c_str());
}

void CopySelection(MainWindowPort& window)
{
    const std::string text = SelectedLinesText(CurrentShownText(window));
    if (!text.empty())
        ui::SetClipboardText(text);
}

void CopyMail(MainWindowPort& window)
{
    window.ReshowMail();
    ui::SetClipboardText(MailAsClipboardText(CurrentShownText(window)));
}

}  // namespace reader
