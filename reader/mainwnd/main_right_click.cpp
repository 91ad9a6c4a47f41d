#include "reader/mainwnd/main_right_click.h"

#include <algorithm>

#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "reader/mainwnd/main_window_commands.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/menus/context_menus.h"

namespace reader {

namespace ui = platform::ui;

namespace {

ui::Rect Span(const ui::Rect& a, const ui::Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool Inside(const ui::Rect& r, ui::Point p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

int OnMainWindowRightClick(ui::Dialog& window, const ui::MouseEvent& press, MainWindowCommands& commands)
{
    if (!press.down || press.button != ui::MouseButton::Right)
        return 0;
    const auto available = [&commands](int id) { return commands.Available(id); };
    const auto show = [&](ContextMenu menu) { return ShowContextMenu(menu, press.screen, &window, available); };
    // 1., 2. The two lists.
    if (press.control_id == ctl::kSubjectList)
        return show(ContextMenu::SubjectList);
    if (press.control_id == ctl::kTextList)
        return show(ContextMenu::MailText);
    // 3. The header fields: from the "From:" label's top-left corner to the last field's bottom-right corner.
    const ui::Rect header = Span(window.ControlRect(ctl::kFromLabel), window.ControlRect(ctl::kLocation));
    if (Inside(header, press.client))
        return show(ContextMenu::HeaderFields);
    // 4. The status letters.
    if (press.control_id == ctl::kSideList)
        return show(ContextMenu::StatusLegend);
    // 5. The area fields above the lists.
    const ui::Rect area = Span(window.ControlRect(ctl::kAreaCaption), window.ControlRect(ctl::kMailCounter));
    if (Inside(area, press.client)) {
        (void)commands.Run(kAreaSetupCommand);
        return 1;
    }
    // 6. The buttons answer with their own right-click entries; anything else is declined.
    return 0;
}

}  // namespace reader
