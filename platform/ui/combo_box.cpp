#include "platform/ui/combo_box.h"

#include <algorithm>

#include "platform/ui/dialog.h"

namespace platform::ui {

namespace {

bool Valid(const ControlState& c, int index)
{
    return index >= 0 && index < static_cast<int>(c.rows.size());
}

std::string Cell0(const Row& row)
{
    return row.cells.empty() ? std::string() : row.cells[0];
}

}  // namespace

int ComboBox::AddString(std::string_view text)
{
    return InsertString(-1, text);
}

int ComboBox::InsertString(int index, std::string_view text)
{
    return m_dialog.ChangeControl(m_id, what::Items, [&](ControlState& c) {
        int at = index < 0 || index > static_cast<int>(c.rows.size()) ? static_cast<int>(c.rows.size()) : index;
        if (index < 0 && (c.style & style::Sort)) {
            auto it = std::upper_bound(c.rows.begin(), c.rows.end(), std::string(text),
                                       [](const std::string& t, const Row& r) { return t < Cell0(r); });
            at = static_cast<int>(it - c.rows.begin());
        }
        Row row;
        row.cells.emplace_back(text);
        c.rows.insert(c.rows.begin() + at, std::move(row));
        if (c.cur_sel >= at)
            ++c.cur_sel;
        return at;
    });
}

bool ComboBox::DeleteString(int index)
{
    return m_dialog.ChangeControl(m_id, what::Items | what::Selection, [&](ControlState& c) {
        if (!Valid(c, index))
            return false;
        c.rows.erase(c.rows.begin() + index);
        if (c.cur_sel == index)
            c.cur_sel = -1;
        else if (c.cur_sel > index)
            --c.cur_sel;
        return true;
    });
}

void ComboBox::ResetContent()
{
    m_dialog.ChangeControl(m_id, what::Items | what::Selection | what::Text, [](ControlState& c) {
        c.rows.clear();
        c.cur_sel = -1;
        c.text.clear();
    });
}

int ComboBox::Count() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return static_cast<int>(c.rows.size()); });
}

std::string ComboBox::Text(int index) const
{
    return m_dialog.ReadControl(
        m_id, [&](const ControlState& c) { return Valid(c, index) ? Cell0(c.rows[index]) : std::string(); });
}

void ComboBox::SetItemData(int index, std::intptr_t data)
{
    m_dialog.ChangeControl(m_id, 0, [&](ControlState& c) {
        if (Valid(c, index))
            c.rows[index].data = data;
    });
}

std::intptr_t ComboBox::ItemData(int index) const
{
    return m_dialog.ReadControl(
        m_id, [&](const ControlState& c) { return Valid(c, index) ? c.rows[index].data : std::intptr_t{0}; });
}

int ComboBox::FindStringExact(std::string_view text) const
{
    return m_dialog.ReadControl(m_id, [&](const ControlState& c) {
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            if (Cell0(c.rows[i]) == text)
                return static_cast<int>(i);
        }
        return -1;
    });
}

void ComboBox::SetCurSel(int index)
{
    m_dialog.ChangeControl(m_id, what::Selection | what::Text, [&](ControlState& c) {
        c.cur_sel = Valid(c, index) ? index : -1;
        c.text = c.cur_sel >= 0 ? Cell0(c.rows[c.cur_sel]) : std::string();
    });
}

int ComboBox::CurSel() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.cur_sel; });
}

int ComboBox::SelectString(std::string_view prefix)
{
    return m_dialog.ChangeControl(m_id, what::Selection | what::Text, [&](ControlState& c) {
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            if (Cell0(c.rows[i]).compare(0, prefix.size(), prefix) == 0) {
                c.cur_sel = static_cast<int>(i);
                c.text = Cell0(c.rows[i]);
                return c.cur_sel;
            }
        }
        return -1;
    });
}

void ComboBox::LimitText(int characters)
{
    m_dialog.ChangeControl(m_id, what::Options, [&](ControlState& c) { c.limit = characters; });
}

}  // namespace platform::ui
