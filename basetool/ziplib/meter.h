#pragma once
// The progress meter: up to nine blocks, one per full ten per cent, drawn through the window layer's painter.
// A change of the progress repaints at once through the owner's hook, which also lets waiting window messages
// run, so that a window stays responsive during long work.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/geometry.h"

namespace platform::ui {
class Painter;
}

namespace basetool::ziplib {

enum class TQbMeterOrientation : std::uint8_t { moHorizontal, moVertical };
enum class TQbMeterBorderStyle : std::uint8_t { bsNone, bsSingle };

class TQbCustomMeter
{
public:
    virtual ~TQbCustomMeter() = default;

    // 100 or more is kept as 0; the value it has already changes nothing.
    void SetProgress(int value);
    int Progress() const { return m_progress; }
    void Reset() { SetProgress(0); }

    void SetBorderStyle(TQbMeterBorderStyle value);
    void SetCtl3D(bool value);
    void SetUsedColor(platform::ui::Color value);
    void SetUnusedColor(platform::ui::Color value);
    // Swaps width and height (not while the control is being loaded).
    void SetOrientation(TQbMeterOrientation value);
    TQbMeterBorderStyle BorderStyle() const { return m_border_style; }
    bool Ctl3D() const { return m_ctl3d; }
    platform::ui::Color UsedColor() const { return m_used_color; }
    platform::ui::Color UnusedColor() const { return m_unused_color; }
    TQbMeterOrientation Orientation() const { return m_orientation; }
    std::string Version() const { return "2.04"; }

    // Client width and height in pixels.
    int Width = 150;
    int Height = 16;
    bool Loading = false;
    // Repaints the control now and runs waiting window messages.
    std::function<void()> OnRepaint;

    void Paint(platform::ui::Painter& painter) const;

private:
    void Repaint();

    int m_progress = 0;
    TQbMeterBorderStyle m_border_style = TQbMeterBorderStyle::bsSingle;
    bool m_ctl3d = true;
    TQbMeterOrientation m_orientation = TQbMeterOrientation::moHorizontal;
    platform::ui::Color m_used_color = 0x800000;    // navy
    platform::ui::Color m_unused_color = 0xC0C0C0;  // the button face
};

class TQbMeter : public TQbCustomMeter
{
};

}  // namespace basetool::ziplib
