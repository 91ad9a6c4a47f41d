#include "reader/mailops/delayed_mail_dlg.h"

#include <cstdio>
#include <cstdlib>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lang/ui_language.h"
#include "core/mail/delayed_mail.h"
#include "core/util/path_helpers.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_view.h"
#include "platform/ui/template_registry.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace reader {

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using D = CDelayedMailDlg;

constexpr int kTranslated[] = {D::kListLabel, D::kImportNow, D::kDelete, D::kHelp, D::kExit};
const ui::TemplateRegistration kRegistration{&CDelayedMailDlg::Template, kTranslated};
constexpr std::int64_t kDay = 86400;
constexpr std::uint32_t kFirstPastName = 11;
constexpr int kFileColumn = 5;

std::array<core::ControlLayout, 7> Layout()
{
    using core::kFollowHeight;
    using core::kFollowWidth;
    constexpr core::ControlRule kRules[] = {
        {D::kListLabel, 0, 0, kFollowWidth, 0},
        {D::kList, 0, 0, kFollowWidth, kFollowHeight},
        {D::kImportNow, kFollowHeight, 0, 0, kFollowHeight},
        {D::kDelete, kFollowHeight, 0, 0, kFollowHeight},
        {D::kHelp, kFollowHeight, kFollowWidth, kFollowWidth, kFollowHeight},
        {D::kExit, kFollowHeight, kFollowWidth, kFollowWidth, kFollowHeight},
    };
    return core::LayoutTable<7>(kRules);
}

bool HexName(const std::string& name, std::uint32_t& value)
{
    if (name.empty() || name.size() > 8)
        return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(name.c_str(), &end, 16);
    if (*end != '\0')
        return false;
    value = static_cast<std::uint32_t>(v);
    return true;
}

}  // namespace

std::string DelayedMailRow(std::uint32_t when, std::int64_t now, const std::string& tag, const std::string& from,
                           const std::string& to, const std::string& subject)
{
    const auto days = static_cast<long long>((static_cast<std::int64_t>(when) - now) / kDay + 1);
    char head[64];
    std::snprintf(head, sizeof head, core::LangText2("%lld days", "%lld дней").c_str(), days);
    char file[16];
    std::snprintf(file, sizeof file, "%x", when);
    return std::string(head) + "\t" + tag + "\t" + from + "\t" + to + "\t" + subject + "\t" + file;
}

CDelayedMailDlg::CDelayedMailDlg(std::function<void()> update_display)
    : Dialog(Template()), m_layout(Layout()), m_update_display(std::move(update_display))
{
    On(kImportNow, ui::Notify::Clicked, [this] { ImportNow(); });
    On(kDelete, ui::Notify::Clicked, [this] { DeleteSelected(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CDelayedMailDlg::OnInitDialog()
{
    core::RestoreDialogLayout(Key(), *this, m_layout);
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListView list(*this, kList);
    list.SetExtendedStyle(true, false);
    list.InsertColumn(0, core::LangText2("Period", "Период"), 70);
    list.InsertColumn(1, core::LangText2("Area", "Область"), 180);
    list.InsertColumn(2, core::LangText2("From", "От кого"), 120);
    list.InsertColumn(3, core::LangText2("To", "Кому"), 120);
    list.InsertColumn(4, core::LangText2("Subject", "Тема"), 250);
    list.InsertColumn(5, "file", -1);
    Fill();
    return true;
}

void CDelayedMailDlg::Fill()
{
    ui::ListView list(*this, kList);
    list.DeleteAllItems();
    const std::string folder = core::DelayedMailFolder();
    (void)pw::CreateDirectoryPath(folder);
    const std::int64_t now = pw::NowSeconds();
    for (const pw::FoundFile& found : pw::FindFiles(core::MakePath(folder, "*."))) {
        std::uint32_t when = 0;
        core::DelayedMail mail;
        if (!found.is_file || !HexName(found.name, when) ||
            !core::ReadDelayedMail(core::MakePath(folder, found.name), mail, false))
            continue;
        const std::string row =
            DelayedMailRow(when, now, mail.tag, pw::OemToAnsi(mail.header.from.Get()),
                           pw::OemToAnsi(mail.header.to.Get()), pw::OemToAnsi(mail.header.subject.Get()));
        int item = -1;
        std::size_t at = 0;
        for (int column = 0; column <= kFileColumn; ++column) {
            const std::size_t tab = row.find('\t', at);
            const std::string cell = row.substr(at, tab == std::string::npos ? std::string::npos : tab - at);
            if (column == 0)
                item = list.InsertItem(-1, cell);
            else
                list.SetItemText(item, column, cell);
            at = tab == std::string::npos ? row.size() : tab + 1;
        }
    }
}

std::string CDelayedMailDlg::SelectedFile() const
{
    ui::ListView list(const_cast<CDelayedMailDlg&>(*this), kList);
    const int row = list.NextSelected(-1);
    return row < 0 ? std::string() : list.ItemText(row, kFileColumn);
}

void CDelayedMailDlg::ImportNow()
{
    const std::string file = SelectedFile();
    if (file.empty())
        return;
    // A name of a time long past makes the mail due now.
    const std::string folder = core::DelayedMailFolder();
    for (std::uint32_t n = kFirstPastName; n < 0x10000; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%x", n);
        const std::string target = core::MakePath(folder, name);
        if (pw::PathExists(target))
            continue;
        (void)pw::RenameFile(core::MakePath(folder, file), target, pw::RenameMode::FailIfExists);
        break;
    }
    (void)core::PresentDelayedMails();
    Fill();
    if (m_update_display)
        m_update_display();
}

void CDelayedMailDlg::DeleteSelected()
{
    const std::string file = SelectedFile();
    if (file.empty() || core::ShowMessage("DN_DYRWDTM") != ui::kIdYes)
        return;
    (void)pw::DeleteFile(core::MakePath(core::DelayedMailFolder(), file));
    Fill();
}

void CDelayedMailDlg::OnOK()
{
    core::SaveDialogPos(Key(), this);
    EndDialog(ui::kIdOk);
}

void CDelayedMailDlg::OnCancel()
{
    OnOK();
}

void CDelayedMailDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CDelayedMailDlg::OnPaint(ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

}  // namespace reader
