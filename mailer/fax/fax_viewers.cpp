#include "mailer/fax/fax_viewers.h"

#include <algorithm>
#include <cctype>

#include "core/catalog/show_message.h"
#include "core/lang/ui_language.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/mail_access.h"
#include "mailer/fax/fax_settings.h"
#include "mailer/fax/fax_tiff.h"
#include "platform/win/code_page.h"
#include "platform/win/file_status.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "platform/win/process.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr int kDocumentViewerLine = 0;
constexpr int kPageViewerLine = 4;
constexpr std::string_view kPlaceholder = "%1";
constexpr std::string_view kPageMark = ".fax";

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsPageName(std::string_view name)
{
    if (name.size() != 12 || Lower(name.substr(0, 4)) != "page" || Lower(name.substr(8)) != kPageMark)
        return false;
    return std::all_of(name.begin() + 4, name.begin() + 8, [](unsigned char c) { return std::isxdigit(c); });
}

// Starts the viewer on the path, or says why not.
int StartViewer(std::string_view command, const std::string& path)
{
    const std::vector<std::string> argv = FaxViewerArguments(command, path);
    if (pw::StartDetachedProcess(argv, {}))
        return 1;
    const std::string reason = pw::FindProgram(argv.front()).empty() ? "File not found" : "";
    (void)core::ShowMessage("E_EXFAXV", path, reason);
    return 0;
}

// The path the line names, when it may be opened; else the message and empty.
std::string CheckedPath(std::string_view line, std::string_view mark)
{
    const std::string path = FaxPathInLine(line, mark);
    if (path.empty())
        return {};
    if (!IsReceivedFaxFile(path, FaxBaseFolder(FaxSettingsCopy()))) {
        (void)core::ShowMessage("E_EXFAXV", path, pw::IsFile(path) ? "" : "File not found");
        return {};
    }
    return path;
}

}  // namespace

std::string FaxPathInLine(std::string_view line, std::string_view end_mark)
{
    const std::string lower = Lower(line);
    // The last mark: a folder on the way may hold the same letters (".fax/").
    const std::size_t at = lower.rfind(Lower(end_mark));
    if (at == std::string::npos)
        return {};
    const std::size_t end = at + end_mark.size();
    const std::string_view before = line.substr(0, at);
    std::size_t start = before.rfind('*');
    if (start == std::string_view::npos)
        start = before.rfind(' ');
    start = start == std::string_view::npos ? 0 : start + 1;
    return std::string(line.substr(start, end - start));
}

bool IsReceivedFaxFile(const std::string& path, const std::string& base_folder)
{
    const std::string_view leaf = pw::PathLeaf(path);
    if (Lower(leaf) != kFaxDocumentName && !IsPageName(leaf))
        return false;
    if (!pw::IsFile(path) || pw::IsSymbolicLink(path))
        return false;
    const std::string real = pw::RealSystemPath(path);
    std::string base = pw::RealSystemPath(base_folder);
    if (real.empty() || base.empty())
        return false;
    if (base.back() != '/')
        base += '/';
    return real.size() > base.size() && real.compare(0, base.size(), base) == 0;
}

std::vector<std::string> FaxViewerArguments(std::string_view command, const std::string& path)
{
    const std::string_view used =
        command.find_first_not_of(" \t") == std::string_view::npos ? std::string_view(kDefaultFaxViewer) : command;
    std::vector<std::string> argv = pw::ExpandCommandTemplate(used, {{kPlaceholder, path}});
    if (used.find(kPlaceholder) == std::string_view::npos)
        argv.push_back(path);
    return argv;
}

bool ShownMailIsFaxNotice()
{
    const core::CurrentAreaState& shown = core::CurrentArea();
    if (shown.area_index != 0 || !shown.mail_shown)
        return false;
    const std::string from = shown.header.from.Get();
    return from == "FAX-manager" || from == core::AnsiText("Факс-менеджер");
}

int ViewReceivedFax(std::string_view text)
{
    if (!ShownMailIsFaxNotice())
        return 0;
    std::string line(text);
    // The hint names the document on the line above it: the notice's own line with the document is taken.
    if (FaxPathInLine(line, kFaxDocumentName).empty()) {
        std::string mail;
        const core::CurrentAreaState& shown = core::CurrentArea();
        if (core::DbGetMailText(shown.area_index, shown.header, mail) != core::AREADB_OK)
            return 0;
        line = pw::OemToAnsi(mail);  // stored in OEM, the paths are ANSI
        const std::size_t at = Lower(line).find(kFaxDocumentName);
        if (at == std::string::npos)
            return 0;
        const std::size_t line_start = line.find_last_of("\r\n", at);
        line = line.substr(line_start == std::string::npos ? 0 : line_start + 1);
    }
    const std::string path = CheckedPath(line, kFaxDocumentName);
    if (path.empty())
        return 0;
    return StartViewer(FaxSettingsCopy().GetAt(kDocumentViewerLine), path);
}

int ViewFaxPage(std::string_view text)
{
    if (!ShownMailIsFaxNotice())
        return 0;
    const std::string command = FaxSettingsCopy().GetAt(kPageViewerLine);
    if (command.find_first_not_of(" \t") == std::string::npos) {
        (void)core::ShowMessage("E_NODFAXVCONV");
        return 0;
    }
    if (command.find(kPlaceholder) == std::string::npos) {
        (void)core::ShowMessage("E_PARAM1FA");
        return 0;
    }
    const std::string path = CheckedPath(text, kPageMark);
    if (path.empty())
        return 0;
    return StartViewer(command, path);
}

}  // namespace mailer
