#include "core/config/config_list_ui.h"

#include <cstdlib>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/lang/ui_language.h"
#include "core/ui_helpers/list_helpers.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"

namespace core {

namespace {

constexpr int kEnglishField = 0;
constexpr int kGermanField = 1;
constexpr int kRussianField = 2;
constexpr int kIdField = 3;
constexpr int kFlagsField = 4;
constexpr int kShiftPixels = 10;

// An unsigned decimal field as "%u" reads it; 0 when it holds no number.
unsigned UnsignedField(const std::string& row, int n)
{
    std::string field;
    GetField(row, n, field);
    return static_cast<unsigned>(std::strtoul(field.c_str(), nullptr, 10));
}

int TextField(int ui_language)
{
    switch (ui_language) {
    case kLangGerman: return kGermanField;
    case kLangRussian: return kRussianField;
    default: return kEnglishField;
    }
}

}  // namespace

void FillListBox(const CConfigList& list, platform::ui::ListBox& box)
{
    if (list.IsEmpty()) {
        box.ResetContent();
        return;
    }
    box.SetRedraw(false);
    box.ResetContent();
    for (const std::string& item : list)
        box.AddString(item);
    box.SetRedraw(true);
}

void FillListView(const CConfigList& list, platform::ui::ListView& view)
{
    view.DeleteAllItems();
    for (const std::string& item : list)
        AppendListRow(view, item);
}

platform::ui::Menu BuildPopupMenu(const CConfigList& list, int ui_language)
{
    namespace flag = platform::ui::menu_flag;
    const int text_field = TextField(ui_language);
    platform::ui::Menu menu;
    std::string text;
    for (const std::string& row : list) {
        GetField(row, text_field, text);
        if (text == "SEPARATOR") {
            menu.Append(0, "dummy", flag::Separator | flag::Grayed);
            continue;
        }
        unsigned flags = UnsignedField(row, kFlagsField);
        if (list.INT3 == kPopupMenuGreyed)
            flags |= flag::Grayed;
        menu.Append(static_cast<int>(UnsignedField(row, kIdField)), text, flags);
    }
    return menu;
}

platform::ui::Point PopupMenuPoint(const CConfigList& list, int x, int y)
{
    if (list.INT1 == kPopupMenuShifted)
        return {x - kShiftPixels, y - kShiftPixels};
    return {x, y};
}

int ShowPopupMenu(const CConfigList& list, int x, int y, platform::ui::Dialog* owner)
{
    const platform::ui::Menu menu = BuildPopupMenu(list, UiLanguage());
    // The pop-up follows either mouse button, so a menu opened by a right press is picked with the right one.
    const int command = platform::ui::TrackPopupMenu(menu, PopupMenuPoint(list, x, y), owner);
    // Id 0 (legend rows) and greyed items give no command.
    if (command != 0 && owner != nullptr && menu.IsEnabled(command))
        owner->SendCommand(command);
    return 1;
}

}  // namespace core
