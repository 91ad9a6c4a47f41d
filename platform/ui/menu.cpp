#include "platform/ui/menu.h"

#include "platform/ui/backend.h"
#include "platform/ui/scripts.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui {

namespace {

MenuItem* FindIn(std::vector<MenuItem>& items, int id)
{
    for (auto& item : items) {
        if (!item.items.empty()) {
            if (auto* found = FindIn(item.items, id))
                return found;
        } else if (item.id == id && !(item.flags & menu_flag::Separator)) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

void Menu::Append(int id, std::string_view text, unsigned flags)
{
    m_items.push_back(MenuItem{id, std::string(text), flags, {}});
}

void Menu::AppendSeparator()
{
    m_items.push_back(MenuItem{0, {}, menu_flag::Separator, {}});
}

void Menu::AppendPopup(std::string_view text, const Menu& popup)
{
    m_items.push_back(MenuItem{0, std::string(text), 0, popup.Items()});
}

bool Menu::Check(int id, bool on)
{
    MenuItem* item = FindIn(m_items, id);
    if (!item)
        return false;
    item->flags = on ? (item->flags | menu_flag::Checked) : (item->flags & ~menu_flag::Checked);
    return true;
}

bool Menu::IsChecked(int id) const
{
    const MenuItem* item = Find(id);
    return item && (item->flags & menu_flag::Checked);
}

bool Menu::Enable(int id, bool on)
{
    MenuItem* item = FindIn(m_items, id);
    if (!item)
        return false;
    item->flags = on ? (item->flags & ~menu_flag::Grayed) : (item->flags | menu_flag::Grayed);
    return true;
}

bool Menu::IsEnabled(int id) const
{
    const MenuItem* item = Find(id);
    return item && !(item->flags & menu_flag::Grayed);
}

bool Menu::SetText(int id, std::string_view text)
{
    MenuItem* item = FindIn(m_items, id);
    if (!item)
        return false;
    item->text = std::string(text);
    return true;
}

const MenuItem* Menu::Find(int id) const
{
    return FindIn(const_cast<std::vector<MenuItem>&>(m_items), id);
}

int TrackPopupMenu(const Menu& menu, Point screen, Dialog* owner)
{
    return RunOnUiThread([&] {
        int answer = 0;
        if (scripts::TakeMenuAnswer(answer))
            return answer;
        return CurrentBackend().TrackPopupMenu(menu, screen, owner);
    });
}

bool SaveMenuImage(const Menu& menu, const std::string& png_path)
{
    return RunOnUiThread([&] { return CurrentBackend().SaveMenuImage(menu, png_path); });
}

}  // namespace platform::ui
