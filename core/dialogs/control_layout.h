#pragma once
// The growth of a resizable dialog's controls: a table with one entry per control (entry 0 the client area)
// holding its first rectangle, its new one, four edge words and a moved flag. Edge word 1 in the left or
// right word makes that edge follow the growth in width, 2 in the top or bottom word the growth in height.
// The layout always starts from the first rectangles, so shrinking back restores them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/ui/geometry.h"

namespace platform::ui {
class Dialog;
class Painter;
}  // namespace platform::ui

namespace core {

struct ControlLayout
{
    int id = 0;                // 0 in entry 0
    platform::ui::Rect first;  // client coordinates; entry 0: the first client rectangle
    platform::ui::Rect now;
    int top_edge = 0;
    int left_edge = 0;
    int right_edge = 0;
    int bottom_edge = 0;
    int moved = 0;
};

// One control's edge words, as a dialog lists them.
struct ControlRule
{
    int id, top, left, right, bottom;
};

// A table of N entries from the rules: entry 0 for the client area, then one entry per rule in their order (at
// most N - 1 rules).
template <std::size_t N> std::array<ControlLayout, N> LayoutTable(std::span<const ControlRule> rules)
{
    std::array<ControlLayout, N> table{};
    for (std::size_t i = 0; i < rules.size() && i + 1 < N; ++i) {
        const ControlRule& r = rules[i];
        table[i + 1] = {r.id, {}, {}, r.top, r.left, r.right, r.bottom, 0};
    }
    return table;
}

constexpr std::size_t kControlLayoutBytes = 56;  // the size of one entry as the tables are counted

constexpr int kFollowWidth = 1;
constexpr int kFollowHeight = 2;

// Computes the new rectangles for a client size (no window involved).
void ComputeLayout(std::span<ControlLayout> table, int client_width, int client_height);
// Computes and applies them: every control whose place differs from its new rectangle is moved.
void LayoutControls(platform::ui::Dialog& window, std::span<ControlLayout> table, int client_width, int client_height);
// For the dialog's size handler: lays out for the current client size (entries = table bytes / 56) and
// repaints the client area.
void ResizeDialogLayout(platform::ui::Dialog& window, std::span<ControlLayout> table);
// For the paint handler: the grip lines in the bottom-right corner, with the painter's pen.
void DrawSizeGrip(platform::ui::Dialog& window, platform::ui::Painter& painter);

}  // namespace core
