#include "platform/ui/data_exchange.h"

#include <charconv>

#include "platform/ui/dialog.h"

namespace platform::ui {

void DataExchange::Fail(int id)
{
    if (m_ok)
        m_dialog.SetFocus(id);
    m_ok = false;
}

void DataExchange::Text(int id, std::string& value, int max_length)
{
    if (!m_saving) {
        m_dialog.SetText(id, value);
        return;
    }
    value = m_dialog.Text(id);
    if (max_length > 0 && static_cast<int>(value.size()) > max_length)
        value.resize(static_cast<std::size_t>(max_length));
}

void DataExchange::Int(int id, int& value)
{
    if (!m_saving) {
        m_dialog.SetInt(id, value);
        return;
    }
    std::string text = m_dialog.Text(id);
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    const char* first = text.data() + b;
    if (b < e && *first == '+')
        ++first;
    int parsed = 0;
    auto [ptr, ec] = std::from_chars(first, text.data() + e, parsed);
    if (b == e || ec != std::errc() || ptr != text.data() + e) {
        Fail(id);
        return;
    }
    value = parsed;
}

void DataExchange::Check(int id, int& value)
{
    if (m_saving)
        value = m_dialog.GetCheck(id);
    else
        m_dialog.SetCheck(id, value);
}

void DataExchange::Radio(int first_id, int& value)
{
    const auto& controls = m_dialog.Controls();
    std::size_t first = controls.size();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id == first_id) {
            first = i;
            break;
        }
    }
    if (first == controls.size())
        return;
    if (m_saving)
        value = -1;
    for (std::size_t i = first, n = 0; i < controls.size() && controls[i].kind == Kind::Radio; ++i, ++n) {
        if (i > first && (controls[i].style & style::Group))
            break;
        if (m_saving) {
            if (controls[i].check)
                value = static_cast<int>(n);
        } else {
            m_dialog.SetCheck(controls[i].id, static_cast<int>(n) == value ? 1 : 0);
        }
    }
}

void DataExchange::Index(int id, int& value)
{
    if (m_saving) {
        value = m_dialog.ReadControl(id, [](const ControlState& c) { return c.cur_sel; });
        return;
    }
    m_dialog.ChangeControl(id, what::Selection | what::Text, [&](ControlState& c) {
        c.cur_sel = value >= 0 && value < static_cast<int>(c.rows.size()) ? value : -1;
        if (c.kind == Kind::ComboBox)
            c.text = c.cur_sel >= 0 && !c.rows[c.cur_sel].cells.empty() ? c.rows[c.cur_sel].cells[0] : std::string();
        if (c.kind == Kind::ListBox || c.kind == Kind::ListView) {
            for (std::size_t i = 0; i < c.rows.size(); ++i)
                c.rows[i].selected = static_cast<int>(i) == c.cur_sel;
        }
    });
}

}  // namespace platform::ui
