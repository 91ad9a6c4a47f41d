#include "platform/ui/range_controls.h"

#include <algorithm>

#include "platform/ui/dialog.h"

namespace platform::ui {

namespace {

void SetRangeOf(Dialog& d, int id, int low, int high)
{
    d.ChangeControl(id, what::Range, [&](ControlState& c) {
        c.range_min = low;
        c.range_max = high;
        c.pos = std::clamp(c.pos, std::min(low, high), std::max(low, high));
    });
}

void SetPosOf(Dialog& d, int id, int pos)
{
    d.ChangeControl(id, what::Range, [&](ControlState& c) {
        c.pos = std::clamp(pos, std::min(c.range_min, c.range_max), std::max(c.range_min, c.range_max));
    });
}

}  // namespace

void ProgressBar::SetRange(int low, int high)
{
    SetRangeOf(m_dialog, m_id, low, high);
}
void ProgressBar::SetPos(int pos)
{
    SetPosOf(m_dialog, m_id, pos);
}
int ProgressBar::Pos() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.pos; });
}
int ProgressBar::Low() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.range_min; });
}
int ProgressBar::High() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.range_max; });
}

void TrackBar::SetRange(int low, int high)
{
    SetRangeOf(m_dialog, m_id, low, high);
}
void TrackBar::SetPos(int pos)
{
    SetPosOf(m_dialog, m_id, pos);
}
int TrackBar::Pos() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.pos; });
}
int TrackBar::Low() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.range_min; });
}
int TrackBar::High() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.range_max; });
}

void TrackBar::Drag(int pos)
{
    SetPos(pos);
    m_dialog.SendNotify(m_id, Notify::Scroll);
}

}  // namespace platform::ui
