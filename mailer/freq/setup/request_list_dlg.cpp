#include "mailer/freq/setup/request_list_dlg.h"

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/text/text_trim.h"
#include "mailer/bbs/setup/bbs_setup_lists.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"

namespace mailer {

namespace {

namespace ui = platform::ui;

// The lines sorted by their first field as text without regard to case, as the list's own sort does it.
std::vector<std::string> Sorted(const std::vector<std::string>& lines)
{
    core::CConfigList list;
    list.Assign(lines);
    list.SortByColumn(0, false);
    return list.Items();
}

}  // namespace

std::string RequestListLine(const std::vector<std::string>& fields)
{
    std::string line;
    for (const std::string& field : fields)
        line.append(field).push_back('\t');
    return line;
}

std::optional<std::string> RequestListLineToAdd(std::vector<std::string> fields, std::size_t required)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i] = core::Trimmed(fields[i]);
        if (i < required && fields[i].empty())
            return std::nullopt;
    }
    return RequestListLine(fields);
}

RequestListDlg::RequestListDlg(const platform::ui::DialogTemplate& t, Layout layout)
    : Dialog(t), m_layout(std::move(layout))
{
    On(kList, ui::Notify::SelChange, [this] { ShowLine(ui::ListBox(*this, kList).CurSel()); });
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kSet, ui::Notify::Clicked, [this] { OnSet(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    core::WireHelp(*this, kHelp, kHelpTopic);
}

bool RequestListDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), m_layout.translated);
    ui::ListBox list(*this, kList);
    list.SetTabStops(m_layout.tab_stops);
    list.SetHorizontalExtent(kHorizontalExtent);
    Fill(Sorted(ReloadRequestList(m_layout.list)), 0);
    return true;
}

void RequestListDlg::OnOK()
{
    (void)SaveRequestList(m_layout.list, Lines());
    EndDialog(ui::kIdOk);
}

void RequestListDlg::OnCancel()
{
    (void)ReloadRequestList(m_layout.list);
    EndDialog(ui::kIdCancel);
}

std::vector<std::string> RequestListDlg::Lines()
{
    return ListLines(*this, kList);
}

void RequestListDlg::Fill(const std::vector<std::string>& lines, int select)
{
    ShowLine(RefillList(*this, kList, lines, select));
}

void RequestListDlg::ShowLine(int index)
{
    const std::string line = index < 0 ? std::string() : ui::ListBox(*this, kList).Text(index);
    for (std::size_t i = 0; i < m_layout.edits.size(); ++i) {
        std::string field;
        (void)core::GetField(line, static_cast<int>(i), field);
        SetText(m_layout.edits[i], field);
    }
}

std::vector<std::string> RequestListDlg::EditFields()
{
    std::vector<std::string> fields;
    for (const int id : m_layout.edits)
        fields.push_back(Text(id));
    return fields;
}

void RequestListDlg::OnAdd()
{
    const std::optional<std::string> line = RequestListLineToAdd(EditFields(), m_layout.required);
    if (!line) {
        if (m_layout.beep_when_missing)
            ui::MessageBeep();
        return;
    }
    std::vector<std::string> lines = Lines();
    lines.push_back(*line);
    Fill(lines, static_cast<int>(lines.size()) - 1);
    SetFocus(m_layout.edits.front());
}

void RequestListDlg::OnSet()
{
    const int index = ui::ListBox(*this, kList).CurSel();
    if (index < 0)
        return;
    std::vector<std::string> lines = Lines();
    lines[static_cast<std::size_t>(index)] = RequestListLine(EditFields());
    Fill(lines, index);
}

void RequestListDlg::OnDelete()
{
    const int index = ui::ListBox(*this, kList).CurSel();
    if (index < 0)
        return;
    std::vector<std::string> lines = Lines();
    lines.erase(lines.begin() + index);
    Fill(lines, index);
}

}  // namespace mailer
