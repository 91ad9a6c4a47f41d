#include "basetool/ziplib/meter.h"

#include <utility>

#include "platform/ui/painter.h"

namespace basetool::ziplib {

namespace pu = platform::ui;

void TQbCustomMeter::Repaint()
{
    if (OnRepaint)
        OnRepaint();
}

void TQbCustomMeter::SetProgress(int value)
{
    if (value == m_progress)
        return;
    m_progress = value >= 100 || value < 0 ? 0 : value;
    Repaint();
}

void TQbCustomMeter::SetBorderStyle(TQbMeterBorderStyle value)
{
    if (value == m_border_style)
        return;
    m_border_style = value;
    Repaint();
}

void TQbCustomMeter::SetCtl3D(bool value)
{
    if (value == m_ctl3d)
        return;
    m_ctl3d = value;
    Repaint();
}

void TQbCustomMeter::SetUsedColor(pu::Color value)
{
    if (value == m_used_color)
        return;
    m_used_color = value;
    Repaint();
}

void TQbCustomMeter::SetUnusedColor(pu::Color value)
{
    if (value == m_unused_color)
        return;
    m_unused_color = value;
    Repaint();
}

void TQbCustomMeter::SetOrientation(TQbMeterOrientation value)
{
    if (value == m_orientation)
        return;
    m_orientation = value;
    if (!Loading)
        std::swap(Width, Height);
    Repaint();
}

void TQbCustomMeter::Paint(pu::Painter& painter) const
{
    const int w = Width;
    const int h = Height;
    painter.FillRect({0, 0, w, h}, m_unused_color);
    const bool horizontal = m_orientation == TQbMeterOrientation::moHorizontal;
    const int size = horizontal ? (w + 1 - 20) / 10 + 1 : (h + 1 - 11) / 10 + 1;
    for (int i = 0; i < m_progress / 10; ++i) {
        if (horizontal) {
            const int x = 2 * i + i * size + 1;
            painter.FillRect({x, 1, x + size, h - 1}, m_used_color);
        } else {
            const int bottom = h - i - i * size - 1;
            painter.FillRect({2, bottom - size, w - 2, bottom}, m_used_color);
        }
    }
    if (m_border_style == TQbMeterBorderStyle::bsNone)
        return;
    const pu::Color top_left = m_ctl3d ? pu::kButtonShadow : pu::kWindowText;
    const pu::Color bottom_right = m_ctl3d ? pu::kButtonHighlight : pu::kWindowText;
    painter.SetPen(top_left);
    painter.Line({0, h - 1}, {0, 0});
    painter.Line({0, 0}, {w - 1, 0});
    painter.SetPen(bottom_right);
    painter.Line({w - 1, 0}, {w - 1, h - 1});
    painter.Line({w - 1, h - 1}, {-1, h - 1});
}

}  // namespace basetool::ziplib
