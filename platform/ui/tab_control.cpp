#include "platform/ui/tab_control.h"

#include "platform/ui/dialog.h"

namespace platform::ui {

int TabControl::Count() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return static_cast<int>(c.rows.size()); });
}

void TabControl::SetPage(int page, std::vector<int> control_ids)
{
    RunOnUiThread([&] {
        ControlState* c = m_dialog.FindControl(m_id);
        if (!c || c->kind != Kind::Tabs || page < 0 || page >= static_cast<int>(c->rows.size()))
            return;
        if (c->pages.size() < c->rows.size())
            c->pages.resize(c->rows.size());
        c->pages[static_cast<std::size_t>(page)] = std::move(control_ids);
        ShowCurrentPage(m_dialog, m_id);
    });
}

void TabControl::SetCurSel(int page)
{
    RunOnUiThread([&] {
        const ControlState* c = m_dialog.FindControl(m_id);
        if (!c || c->kind != Kind::Tabs || page < 0 || page >= static_cast<int>(c->rows.size()))
            return;
        m_dialog.ChangeControl(m_id, what::Selection, [page](ControlState& s) { s.cur_sel = page; });
        ShowCurrentPage(m_dialog, m_id);
    });
}

int TabControl::CurSel() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.cur_sel; });
}

void ShowCurrentPage(Dialog& dialog, int id)
{
    const ControlState* c = dialog.FindControl(id);
    if (!c || c->kind != Kind::Tabs)
        return;
    const std::vector<std::vector<int>> pages = c->pages;
    const int current = c->cur_sel;
    // Hidden first, so that a control on two pages stays shown on the current one.
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (static_cast<int>(page) != current) {
            for (const int member : pages[page])
                dialog.Show(member, false);
        }
    }
    if (current >= 0 && current < static_cast<int>(pages.size())) {
        for (const int member : pages[static_cast<std::size_t>(current)])
            dialog.Show(member, true);
    }
}

}  // namespace platform::ui
