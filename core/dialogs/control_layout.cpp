#include "core/dialogs/control_layout.h"

#include "platform/ui/dialog.h"
#include "platform/ui/painter.h"

namespace core {

void ComputeLayout(std::span<ControlLayout> table, int client_width, int client_height)
{
    if (table.empty())
        return;
    const int dw = client_width - table[0].first.right;
    const int dh = client_height - table[0].first.bottom;
    for (std::size_t i = 1; i < table.size(); ++i) {
        ControlLayout& e = table[i];
        e.now = e.first;
        e.moved = 0;
        if (dw > 0) {
            if (e.left_edge & kFollowWidth) {
                e.now.left = e.first.left + dw;
                e.moved = 1;
            }
            if (e.right_edge & kFollowWidth) {
                e.now.right = e.first.right + dw;
                e.moved = 1;
            }
        }
        if (dh > 0) {
            if (e.top_edge & kFollowHeight) {
                e.now.top = e.first.top + dh;
                e.moved = 1;
            }
            if (e.bottom_edge & kFollowHeight) {
                e.now.bottom = e.first.bottom + dh;
                e.moved = 1;
            }
        }
    }
}

void LayoutControls(platform::ui::Dialog& window, std::span<ControlLayout> table, int client_width, int client_height)
{
    ComputeLayout(table, client_width, client_height);
    for (std::size_t i = 1; i < table.size(); ++i) {
        const ControlLayout& e = table[i];
        if (e.id == 0 || !window.HasControl(e.id))
            continue;
        if (!(window.ControlRect(e.id) == e.now))
            window.MoveControl(e.id, e.now, false);
    }
}

void ResizeDialogLayout(platform::ui::Dialog& window, std::span<ControlLayout> table)
{
    const platform::ui::Rect client = window.ClientRect();
    LayoutControls(window, table, client.Width(), client.Height());
    window.Invalidate();
}

void DrawSizeGrip(platform::ui::Dialog& window, platform::ui::Painter& painter)
{
    const platform::ui::Rect client = window.ClientRect();
    const int w = client.right, h = client.bottom;
    for (int i = 0; i < 6; ++i)
        painter.Line({w - 7 + i, h}, {w, h - 7 + i});
    painter.Line({w - 1, h}, {w, h - 1});
}

}  // namespace core
