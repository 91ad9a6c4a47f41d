// Control state by id: texts, checks, enabling, showing, places, fonts and focus, and the user's actions on
// controls (clicks, typing, selecting) as the backend and the tests perform them.
#include <cstdio>

#include "platform/ui/backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/tab_control.h"

namespace platform::ui {

ControlState* Dialog::FindControl(int id)
{
    auto it = m_index.find(id);
    return it == m_index.end() ? nullptr : &m_controls[it->second];
}

const ControlState* Dialog::FindControl(int id) const
{
    auto it = m_index.find(id);
    return it == m_index.end() ? nullptr : &m_controls[it->second];
}

ControlState& Dialog::ControlOrDummy(int id)
{
    if (ControlState* c = FindControl(id))
        return *c;
    m_dummy = ControlState{};
    return m_dummy;
}

const ControlState& Dialog::ControlOrDummy(int id) const
{
    if (const ControlState* c = FindControl(id))
        return *c;
    m_dummy = ControlState{};
    return m_dummy;
}

bool Dialog::HasControl(int id) const
{
    return RunOnUiThread([&] { return FindControl(id) != nullptr; });
}

std::vector<int> Dialog::ControlIds() const
{
    return RunOnUiThread([&] {
        std::vector<int> ids;
        for (const auto& c : m_controls)
            ids.push_back(c.id);
        return ids;
    });
}

Kind Dialog::ControlKind(int id) const
{
    return ReadControl(id, [](const ControlState& c) { return c.kind; });
}

void Dialog::SetText(int id, std::string_view text)
{
    ChangeControl(id, what::Text, [&](ControlState& c) {
        std::string value(text);
        if (c.kind == Kind::Edit && c.limit > 0 && static_cast<int>(value.size()) > c.limit)
            value.resize(static_cast<std::size_t>(c.limit));
        c.text = std::move(value);
        if (c.kind == Kind::Edit) {
            c.sel_start = c.sel_end = 0;
            c.modified = false;
        }
        if (c.kind == Kind::ComboBox) {
            c.cur_sel = -1;
            for (std::size_t i = 0; i < c.rows.size(); ++i) {
                if (!c.rows[i].cells.empty() && c.rows[i].cells[0] == c.text) {
                    c.cur_sel = static_cast<int>(i);
                    break;
                }
            }
        }
    });
}

std::string Dialog::Text(int id) const
{
    return ReadControl(id, [](const ControlState& c) {
        if (c.kind == Kind::ComboBox && (c.style & style::DropList)) {
            if (c.cur_sel >= 0 && c.cur_sel < static_cast<int>(c.rows.size()) && !c.rows[c.cur_sel].cells.empty())
                return c.rows[c.cur_sel].cells[0];
            return std::string();
        }
        if (c.kind == Kind::ListBox) {
            if (c.cur_sel >= 0 && c.cur_sel < static_cast<int>(c.rows.size()) && !c.rows[c.cur_sel].cells.empty())
                return c.rows[c.cur_sel].cells[0];
            return std::string();
        }
        return c.text;
    });
}

void Dialog::SetInt(int id, int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    SetText(id, buf);
}

void Dialog::SetCheck(int id, int state)
{
    ChangeControl(id, what::Check, [&](ControlState& c) { c.check = state; });
}

int Dialog::GetCheck(int id) const
{
    return ReadControl(id, [](const ControlState& c) { return c.check; });
}

void Dialog::Enable(int id, bool on)
{
    ChangeControl(id, what::Enabled, [&](ControlState& c) { c.enabled = on; });
}

bool Dialog::IsEnabled(int id) const
{
    return ReadControl(id, [](const ControlState& c) { return c.enabled; });
}

void Dialog::Show(int id, bool on)
{
    ChangeControl(id, what::Visible, [&](ControlState& c) { c.visible = on; });
}

bool Dialog::IsVisible(int id) const
{
    return ReadControl(id, [](const ControlState& c) { return c.visible; });
}

Rect Dialog::ControlRect(int id) const
{
    return ReadControl(id, [](const ControlState& c) { return c.rect; });
}

void Dialog::MoveControl(int id, const Rect& rect, bool repaint)
{
    ChangeControl(id, what::Rect | (repaint ? what::Repaint : 0u), [&](ControlState& c) { c.rect = rect; });
}

void Dialog::SetFont(int id, const FontSpec& font)
{
    ChangeControl(id, what::Font, [&](ControlState& c) {
        c.font = font;
        c.has_font = true;
    });
}

void Dialog::SetImage(int id, int image_id)
{
    ChangeControl(id, what::Options | what::Repaint, [&](ControlState& c) { c.image_id = image_id; });
}

void Dialog::SetFocus(int id)
{
    RunOnUiThread([&] {
        if (!FindControl(id))
            return;
        const int old = m_focus;
        m_focus = id;
        MirrorWindow(window_what::Focus);
        // A window's widgets report their own focus changes.
        if (!m_peer && old != id && old != 0)
            SendNotify(old, Notify::KillFocus);
    });
}

int Dialog::Focus() const
{
    return RunOnUiThread([&] { return m_focus; });
}

void Dialog::SetDefaultButton(int id)
{
    RunOnUiThread([&] {
        m_default_button = id;
        MirrorWindow(window_what::DefaultButton);
    });
}

int Dialog::DefaultButton() const
{
    return RunOnUiThread([&] { return m_default_button; });
}

void Dialog::SetRadioInGroup(int id)
{
    // A group runs from a radio button marked as a group start (or the first radio) to the next start.
    std::size_t at = m_index.at(id);
    std::size_t first = at;
    while (first > 0 && !(m_controls[first].style & style::Group) && m_controls[first - 1].kind == Kind::Radio)
        --first;
    for (std::size_t i = first; i < m_controls.size() && m_controls[i].kind == Kind::Radio; ++i) {
        if (i > first && (m_controls[i].style & style::Group))
            break;
        const int want = i == at ? 1 : 0;
        if (m_controls[i].check != want) {
            m_controls[i].check = want;
            Mirror(m_controls[i].id, what::Check);
        }
    }
}

void Dialog::Click(int id)
{
    RunOnUiThread([&] {
        ControlState* c = FindControl(id);
        if (c) {
            if (!c->enabled || !c->visible)
                return;
            if (c->kind == Kind::Check) {
                c->check = c->check ? 0 : 1;
                Mirror(id, what::Check);
            } else if (c->kind == Kind::Radio) {
                SetRadioInGroup(id);
            }
            if (m_focus != id && c->kind != Kind::Static)
                SetFocus(id);
        }
        SendNotify(id, Notify::Clicked);
    });
}

void Dialog::TypeText(int id, std::string_view text)
{
    RunOnUiThread([&] {
        ControlState* c = FindControl(id);
        if (!c || !c->enabled || c->read_only)
            return;
        SetText(id, text);
        c->modified = true;
        c->sel_start = c->sel_end = static_cast<int>(c->text.size());
        SendNotify(id, Notify::Changed);
    });
}

void Dialog::SelectItem(int id, int index)
{
    RunOnUiThread([&] {
        ControlState* c = FindControl(id);
        if (!c || !c->enabled || index < 0 || index >= static_cast<int>(c->rows.size()))
            return;
        c->cur_sel = index;
        c->caret_index = index;
        // A plain click: this row alone is selected, in single- and multi-selection lists alike.
        for (std::size_t i = 0; i < c->rows.size(); ++i)
            c->rows[i].selected = static_cast<int>(i) == index;
        if (c->kind == Kind::ComboBox && !c->rows[index].cells.empty())
            c->text = c->rows[index].cells[0];
        Mirror(id, what::Selection | what::Text);
        if (c->kind == Kind::Tabs)
            ShowCurrentPage(*this, id);
        SendNotify(id, Notify::SelChange);
    });
}

}  // namespace platform::ui
