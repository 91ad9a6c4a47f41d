#include "mailer/setup/external_browser_dlg.h"

#include <algorithm>
#include <cctype>

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lang/ui_language.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/process.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CExternalBrowserDlg;

constexpr int kTranslated[] = {D::kProgramLabel, D::kStartLabel, D::kBrowse, D::kSave,
                               D::kExecute,      D::kCancel,     D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CExternalBrowserDlg::Template, kTranslated};

constexpr std::size_t kMaxProgram = 999;
constexpr std::string_view kPlaceholder = "%1";

std::string Upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

std::string_view EffectiveProgram(std::string_view program)
{
    return program.empty() ? std::string_view(kDefaultBrowser) : program;
}

}  // namespace

std::string BrowserStartLine(std::string_view program, std::string_view resource)
{
    std::string line(EffectiveProgram(program).substr(0, kMaxProgram));
    if (const std::size_t at = line.find(kPlaceholder); at != std::string::npos)
        line.replace(at, kPlaceholder.size(), resource);
    return line;
}

bool BrowsableResource(std::string_view resource)
{
    const std::string lower = [&] {
        std::string out(resource);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    }();
    for (const std::string_view allowed : {"http://", "https://", "ftp://", "mailto:", "www.", "ftp."})
        if (lower.size() > allowed.size() && lower.compare(0, allowed.size(), allowed) == 0)
            return true;
    return false;
}

std::vector<std::string> BrowserArguments(std::string_view program, std::string_view resource)
{
    const std::string text(EffectiveProgram(program).substr(0, kMaxProgram));
    return platform::win::ExpandCommandTemplate(text, {{kPlaceholder, resource}});
}

CExternalBrowserDlg::CExternalBrowserDlg(std::vector<std::string> resources)
    : Dialog(Template()), m_resources(std::move(resources))
{
    On(kResources, ui::Notify::SelChange, [this] { OnSelect(); });
    On(kResources, ui::Notify::DoubleClicked, [this] {
        OnSelect();
        OnOK();
    });
    On(kProgram, ui::Notify::Changed, [this] { OnSelect(); });
    On(kBrowse, ui::Notify::Clicked, [this] { OnBrowse(); });
    On(kSave, ui::Notify::Clicked, [this] { OnSave(); });
    OnTimer(kNoticeTimer, [this] {
        KillTimer(kNoticeTimer);
        SetText(kNotice, "");
    });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CExternalBrowserDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    core::CConfigList file;
    (void)file.LoadList(kBrowserFile, 0);
    const std::string program = file.GetAt(0);
    SetText(kProgram, program);
    ui::ListBox list(*this, kResources);
    for (const std::string& resource : m_resources)
        list.AddString(resource);
    SetText(kStart, BrowserStartLine(program, "  "));
    return true;
}

std::string CExternalBrowserDlg::SelectedResource() const
{
    const int index = ui::ListBox(const_cast<CExternalBrowserDlg&>(*this), kResources).CurSel();
    return index < 0 || index >= static_cast<int>(m_resources.size()) ? std::string()
                                                                      : m_resources[static_cast<std::size_t>(index)];
}

void CExternalBrowserDlg::OnSelect()
{
    const std::string resource = SelectedResource();
    SetText(kStart, BrowserStartLine(Text(kProgram), resource.empty() ? std::string("  ") : resource));
}

void CExternalBrowserDlg::OnBrowse()
{
    ui::FileDialogRequest request;
    request.filter = "All Files (*.*)|*.*||";
    if (const auto path = ui::RunFileDialog(request, this)) {
        SetText(kProgram, *path);
        OnSelect();
    }
}

void CExternalBrowserDlg::OnSave()
{
    const std::string program = Text(kProgram);
    if (program.size() <= 1) {
        (void)core::ShowMessage("E_YEBSIE");
        return;
    }
    if (program.find(kPlaceholder) == std::string::npos)
        (void)core::ShowMessage("W_NOPOSP");
    core::CConfigList file;
    file.AddTail(program);
    (void)file.SaveList(kBrowserFile, 0);
    SetText(kNotice, core::LangText2("Saved", "Сохранено"));
    SetTimer(kNoticeTimer, kNoticeMs);
}

void CExternalBrowserDlg::OnOK()
{
    const std::string start = Text(kStart);
    const std::string resource = SelectedResource();
    if (start.size() <= 1 || resource.empty()) {
        ui::MessageBeep();
        return;
    }
    if (start.find('-') != std::string::npos && Upper(start).find("NETSCAP") != std::string::npos)
        (void)core::ShowMessage("W_NETSPP");
    // Only resources a browser opens as pages or mail go out; a local file or a script is refused.
    if (!BrowsableResource(resource) ||
        !platform::win::StartDetachedProcess(BrowserArguments(Text(kProgram), resource), {})) {
        (void)core::ShowMessage("E_STEBFA");
        return;
    }
    EndDialog(kExecute);
}

}  // namespace mailer
