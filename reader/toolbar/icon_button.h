#pragma once
// CIconButton: a push button drawn by the program as a flat face with an image and a caption: the border shows
// only while the pointer is over it or it is down, the image is grey while the pointer is elsewhere, and in
// toggle mode a click flips its checked state. The pointer's hover comes from the toolkit. While a worker runs,
// its button can play a busy animation in a child control that covers the face; those calls may come from any
// thread and reach the child through the window layer.

#include <string>

#include "platform/ui/dialog.h"

namespace platform::ui {
class Painter;
}

namespace reader {

class CIconButton
{
public:
    enum class ImageKind { Icon, Bitmap };
    static constexpr int kImageLeft = 3;
    static constexpr platform::ui::Color kHotTextColour = platform::ui::Rgb(0, 0, 255);
    static constexpr platform::ui::Size kAnimationSize{37, 26};

    // Makes the control owner-drawn by this object (which must outlive the dialog's drawing). The animation
    // child is the dialog's animation control of that id (0: the button has none).
    void Attach(platform::ui::Dialog& dialog, int control_id, int animation_id = 0);

    // 1 when the images were taken (image id 0: none held); 0 when the image or its grey form is missing.
    int SetImage(int image_id, int grey_image_id, bool make_grey, ImageKind kind);
    void SetBorderStyle(int style) { m_border = style; }
    void SetFlat(bool on) { m_flat = on; }
    void SetHotText(bool on) { m_hot_text = on; }
    void SetDrawFocus(bool on) { m_draw_focus = on; }
    void SetToggle(bool on);
    bool GetChecked() const { return m_checked; }
    void SetChecked(bool on);
    // A left-button press: flips the checked state in toggle mode.
    void Pressed();
    void SetImagePlacement(int placement) { m_placement = placement; }

    // Draws the face as the item asks (the item's hot flag: the pointer is over it).
    void Draw(platform::ui::Painter& painter, const platform::ui::DrawItemInfo& item, const std::string& caption) const;

    // The busy animation. OpenAnimation places the child at the button's origin, 37 x 26 pixels, and opens the
    // clip of that resource id in it; false without a child or clip. The others do nothing until it is open:
    // PlayAnimation shows the child and plays frames from..to (to -1: the last), repeat times (-1: endlessly);
    // SeekAnimation shows that one frame, StopAnimation hides the child and stops it (each 0 when not open).
    bool OpenAnimation(int clip_id);
    void PlayAnimation(int from, int to, int repeat);
    int SeekAnimation(int frame);
    int StopAnimation();
    bool AnimationPlaying() const;

    int ImageWidth() const { return m_width; }
    int ImageHeight() const { return m_height; }

private:
    void PlaceAnimation();

    platform::ui::Dialog* m_dialog = nullptr;
    int m_id = 0;
    int m_animation = 0;  // the child's control id
    bool m_checked = false;
    int m_border = 1;  // 0 none, 1 thin 3D rectangle, other: a soft edge
    bool m_flat = true;
    bool m_toggle = false;
    bool m_draw_focus = false;
    bool m_hot_text = false;
    int m_image = 0;
    int m_grey_image = 0;  // a resource of its own, or m_image drawn grey
    bool m_grey_computed = false;
    ImageKind m_kind = ImageKind::Icon;
    int m_placement = kImageLeft;
    int m_height = 0;
    int m_width = 0;
};

}  // namespace reader
