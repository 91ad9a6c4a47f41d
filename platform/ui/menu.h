#pragma once
// Menus from templates: command ids, texts, check marks, greyed items and pop-ups. A menu is plain data;
// the window that shows it is told to redraw it after a change.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"

namespace platform::ui {

class Dialog;

namespace menu_flag {
constexpr unsigned Checked = 1u << 0;
constexpr unsigned Grayed = 1u << 1;
constexpr unsigned Separator = 1u << 2;
}  // namespace menu_flag

struct MenuItem
{
    int id = 0;        // command id; 0 for separators and pop-ups
    std::string text;  // ANSI; '&' marks the mnemonic, a TAB separates the shortcut text
    unsigned flags = 0;
    std::vector<MenuItem> items;  // non-empty for a pop-up
};

struct MenuTemplate
{
    int id = 0;
    std::vector<MenuItem> items;
};

class Menu
{
public:
    Menu() = default;
    explicit Menu(const MenuTemplate& t) : m_id(t.id), m_items(t.items) {}

    int Id() const { return m_id; }
    const std::vector<MenuItem>& Items() const { return m_items; }
    std::vector<MenuItem>& Items() { return m_items; }

    void Append(int id, std::string_view text, unsigned flags = 0);
    void AppendSeparator();
    void AppendPopup(std::string_view text, const Menu& popup);

    // Searched through all pop-ups; false when no item has the id.
    bool Check(int id, bool on);
    bool IsChecked(int id) const;
    bool Enable(int id, bool on);
    bool IsEnabled(int id) const;
    bool SetText(int id, std::string_view text);
    const MenuItem* Find(int id) const;

private:
    int m_id = 0;
    std::vector<MenuItem> m_items;
};

// Shows a pop-up menu at a screen point and returns the chosen command id, 0 when nothing was chosen.
// The command is not dispatched: the caller acts on the result.
int TrackPopupMenu(const Menu& menu, Point screen, Dialog* owner);

// Renders the menu as it pops up (its items in the window's font, greyed and checked ones so shown) into a PNG
// file, for a person to look at; false with a backend without windows.
bool SaveMenuImage(const Menu& menu, const std::string& png_path);

}  // namespace platform::ui
