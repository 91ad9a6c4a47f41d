#include "mailer/transfer/bad_xfer_dlg.h"

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/lang/ui_language.h"
#include "core/text/text_trim.h"
#include "mailer/transfer/text_format.h"
#include "platform/ui/list_view.h"
#include "platform/ui/template_registry.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CBadXferDlg;

constexpr int kTranslated[] = {D::kRealNameLabel, D::kBadNameLabel, D::kSizeLabel, D::kTimeLabel,
                               D::kStatusLabel,   D::kSet,          D::kDelete,    D::kClose};
const ui::TemplateRegistration kRegistration{&CBadXferDlg::Template, kTranslated};

struct Column
{
    const char* german;
    const char* english;
    const char* russian;
    int width;
};
constexpr Column kColumns[] = {
    {"Name", "Real Name", "Имя", 110},      {"Teildatei", "Bad Name", "Частичный файл", 110},
    {"Groesse", "File Size", "Размер", 80}, {"Zeit", "File Time", "Время", 100},
    {"Status", "Status", "Статус", 80},
};

}  // namespace

std::string BadXferRowText(const BadXferEntry& e)
{
    return TextF("%s\t%s\t%lld\t%llo\t%lld", e.name.c_str(), e.partial.c_str(), static_cast<long long>(e.size),
                 static_cast<unsigned long long>(e.time), static_cast<long long>(e.status));
}

bool BadXferEntryFromFields(const std::string& name, const std::string& partial, const std::string& size,
                            const std::string& time, const std::string& status, BadXferEntry& out)
{
    const std::string fields[] = {core::Trimmed(name), core::Trimmed(partial), core::Trimmed(size), core::Trimmed(time),
                                  core::Trimmed(status)};
    std::string line;
    for (const std::string& f : fields) {
        if (f.empty() || f.find_first_of(" \t") != std::string::npos)
            return false;
        line += (line.empty() ? "" : " ") + f;
    }
    return ParseBadXferLine(line, out);
}

CBadXferDlg::CBadXferDlg() : Dialog(Template())
{
    On(kList, ui::Notify::SelChange, [this] { OnSelect(); });
    On(kSet, ui::Notify::Clicked, [this] { OnSet(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
}

bool CBadXferDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListView list(*this, kList);
    list.SetExtendedStyle(true, true);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        const Column& c = kColumns[i];
        list.InsertColumn(i, core::LangText3(c.german, c.english, c.russian), c.width);
    }
    Fill(0);
    return true;
}

void CBadXferDlg::Fill(int select)
{
    m_entries = ReadBadXferLog();
    ui::ListView list(*this, kList);
    list.DeleteAllItems();
    for (const BadXferEntry& e : m_entries) {
        const std::string row = BadXferRowText(e);
        const int at = list.InsertItem(-1, "");
        std::size_t start = 0;
        for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
            const std::size_t tab = row.find('\t', start);
            (void)list.SetItemText(at, column, row.substr(start, tab - start));
            start = tab == std::string::npos ? row.size() : tab + 1;
        }
    }
    if (!m_entries.empty()) {
        select = std::min(select, static_cast<int>(m_entries.size()) - 1);
        list.SetSelected(select, true);
        list.SetFocused(select);
    }
    OnSelect();
}

void CBadXferDlg::OnSelect()
{
    const int row = ui::ListView(*this, kList).NextSelected();
    const bool chosen = row >= 0 && row < static_cast<int>(m_entries.size());
    const BadXferEntry e = chosen ? m_entries[static_cast<std::size_t>(row)] : BadXferEntry{};
    SetText(kRealName, chosen ? e.name : "");
    SetText(kBadName, chosen ? e.partial : "");
    SetText(kSize, chosen ? TextF("%lld", static_cast<long long>(e.size)) : "");
    SetText(kTime, chosen ? TextF("%llo", static_cast<unsigned long long>(e.time)) : "");
    SetText(kStatus, chosen ? TextF("%lld", static_cast<long long>(e.status)) : "");
    Enable(kSet, chosen);
    Enable(kDelete, chosen);
}

void CBadXferDlg::OnSet()
{
    const int row = ui::ListView(*this, kList).NextSelected();
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return;
    BadXferEntry edited;
    if (!BadXferEntryFromFields(Text(kRealName), Text(kBadName), Text(kSize), Text(kTime), Text(kStatus), edited)) {
        (void)core::ShowMessage("E_BADXFERVALUES");
        return;
    }
    std::vector<BadXferEntry> entries = m_entries;
    entries[static_cast<std::size_t>(row)] = edited;
    if (!RewriteBadXferLog(entries))
        (void)core::ShowMessage("E_CANTCREATEDUMMY", BadXferLogPath());
    Fill(row);
}

void CBadXferDlg::OnDelete()
{
    const int row = ui::ListView(*this, kList).NextSelected();
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return;
    (void)RemoveBadXferEntry(m_entries[static_cast<std::size_t>(row)].partial);
    Fill(row);
}

}  // namespace mailer
