#include "platform/ui/splitter.h"

#include <algorithm>

#include "platform/ui/dialog.h"

namespace platform::ui {
namespace {

// Lays the panes and the bar out from the top of the pane above to the bottom of the pane below, the pane above
// `height` pixels high (kept within the minimums), the gaps between them as they were.
void Layout(Dialog& dialog, const ControlState& bar, int height, int grow_width = 0, int grow_height = 0)
{
    const ControlState* above = dialog.FindControl(bar.split_above);
    const ControlState* below = dialog.FindControl(bar.split_below);
    if (!above || !below)
        return;
    Rect a = above->rect;
    Rect b = bar.rect;
    Rect c = below->rect;
    a.right += grow_width;
    b.right += grow_width;
    c.right += grow_width;
    c.bottom += grow_height;
    const int gap_above = b.top - a.bottom;
    const int gap_below = c.top - b.bottom;
    const int room = std::max(0, c.bottom - a.top - b.Height() - gap_above - gap_below);
    const int least = bar.split_min;
    height = room < 2 * least ? room / 2 : std::clamp(height, least, room - least);
    const int bar_height = b.Height();
    a.bottom = a.top + height;
    b.top = a.bottom + gap_above;
    b.bottom = b.top + bar_height;
    c.top = b.bottom + gap_below;
    const int ids[] = {above->id, bar.id, below->id};
    const Rect rects[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        if (!(dialog.ControlRect(ids[i]) == rects[i]))
            dialog.MoveControl(ids[i], rects[i]);
    }
}

const ControlState* Bar(const Dialog& dialog, int id)
{
    const ControlState* c = dialog.FindControl(id);
    return c && c->kind == Kind::Splitter ? c : nullptr;
}

}  // namespace

int Splitter::Position() const
{
    return RunOnUiThread([&] {
        const ControlState* bar = Bar(m_dialog, m_id);
        const ControlState* above = bar ? m_dialog.FindControl(bar->split_above) : nullptr;
        return above ? above->rect.Height() : 0;
    });
}

void Splitter::SetPosition(int height)
{
    RunOnUiThread([&] {
        if (const ControlState* bar = Bar(m_dialog, m_id))
            Layout(m_dialog, *bar, height);
    });
}

void Splitter::SetMinimum(int pixels)
{
    RunOnUiThread([&] {
        if (!Bar(m_dialog, m_id))
            return;
        m_dialog.FindControl(m_id)->split_min = std::max(0, pixels);
        SetPosition(Position());
    });
}

int Splitter::Minimum() const
{
    return RunOnUiThread([&] {
        const ControlState* bar = Bar(m_dialog, m_id);
        return bar ? bar->split_min : 0;
    });
}

void FitSplitters(Dialog& dialog, Size old_client, Size client)
{
    std::vector<int> bars;
    for (const ControlState& c : dialog.Controls()) {
        if (c.kind == Kind::Splitter)
            bars.push_back(c.id);
    }
    for (const int id : bars) {
        const ControlState bar = *dialog.FindControl(id);
        const ControlState* above = dialog.FindControl(bar.split_above);
        if (above)
            Layout(dialog, bar, above->rect.Height(), client.width - old_client.width,
                   client.height - old_client.height);
    }
}

}  // namespace platform::ui
