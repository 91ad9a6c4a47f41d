#include "reader/toolbar/icon_button.h"

#include "platform/ui/animation.h"
#include "platform/ui/images.h"
#include "platform/ui/painter.h"

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr int kGap = 3;

}  // namespace

void CIconButton::Attach(ui::Dialog& dialog, int control_id, int animation_id)
{
    m_dialog = &dialog;
    m_id = control_id;
    m_animation = animation_id;
    dialog.SetDrawItem(control_id, [this, &dialog, control_id](ui::Painter& p, const ui::DrawItemInfo& item) {
        Draw(p, item, dialog.Text(control_id));
    });
}

int CIconButton::SetImage(int image_id, int grey_image_id, bool make_grey, ImageKind kind)
{
    m_image = m_grey_image = 0;
    m_grey_computed = false;
    m_width = m_height = 0;
    if (image_id == 0)
        return 1;
    const std::optional<ui::Size> size = ui::ImageSize(image_id);
    if (!size)
        return 0;
    m_image = image_id;
    m_kind = kind;
    if (make_grey) {
        if (grey_image_id != 0) {
            if (!ui::HasImage(grey_image_id))
                return 0;
            m_grey_image = grey_image_id;
        } else {
            m_grey_image = image_id;
            m_grey_computed = true;
        }
    }
    m_width = size->width;
    m_height = size->height;
    if (m_dialog)
        m_dialog->Invalidate(m_id);
    return 1;
}

void CIconButton::SetToggle(bool on)
{
    m_toggle = on;
    m_checked = false;
    if (m_dialog)
        m_dialog->Invalidate(m_id);
}

void CIconButton::SetChecked(bool on)
{
    if (m_checked == on)
        return;
    m_checked = on;
    if (m_dialog)
        m_dialog->Invalidate(m_id);
}

void CIconButton::Pressed()
{
    if (m_toggle)
        SetChecked(!m_checked);
}

bool CIconButton::OpenAnimation(int clip_id)
{
    if (!m_dialog || m_animation == 0 || !m_dialog->HasControl(m_animation))
        return false;
    PlaceAnimation();
    return ui::Animation(*m_dialog, m_animation).OpenClip(clip_id);
}

void CIconButton::PlaceAnimation()
{
    const ui::Rect button = m_dialog->ControlRect(m_id);
    m_dialog->MoveControl(
        m_animation, {button.left, button.top, button.left + kAnimationSize.width, button.top + kAnimationSize.height});
}

void CIconButton::PlayAnimation(int from, int to, int repeat)
{
    if (!m_dialog || m_animation == 0)
        return;
    // The child stays at the button's origin wherever the button was laid out since.
    PlaceAnimation();
    ui::Animation(*m_dialog, m_animation).Play(from, to, repeat);
    // The child shows only with its button.
    if (!m_dialog->IsVisible(m_id))
        m_dialog->Show(m_animation, false);
}

int CIconButton::SeekAnimation(int frame)
{
    if (!m_dialog || m_animation == 0)
        return 0;
    return ui::Animation(*m_dialog, m_animation).Seek(frame) ? 1 : 0;
}

int CIconButton::StopAnimation()
{
    if (!m_dialog || m_animation == 0)
        return 0;
    return ui::Animation(*m_dialog, m_animation).Stop() ? 1 : 0;
}

bool CIconButton::AnimationPlaying() const
{
    return m_dialog && m_animation != 0 && ui::Animation(*m_dialog, m_animation).Playing();
}

void CIconButton::Draw(ui::Painter& p, const ui::DrawItemInfo& item, const std::string& caption) const
{
    const ui::Rect& r = item.rect;
    const bool down = item.selected || m_checked;
    const bool hot = item.hot && !item.disabled;
    const int shift = down ? 1 : 0;
    if (m_toggle && down && !item.hot)
        p.FillHalftone(r, ui::kButtonHighlight, ui::kButtonFace);
    else
        p.FillRect(r, ui::kButtonFace);

    const ui::Size text = caption.empty() ? ui::Size{0, 0} : p.TextExtent(caption);
    int image_x = 0, image_y = 0, text_x = 0, text_y = 0;
    if (m_image == 0) {
        text_x = r.left + (r.Width() - text.width) / 2;
        text_y = r.top + (r.Height() - text.height) / 2;
    } else if (caption.empty()) {
        image_x = r.left + (r.Width() - m_width) / 2;
        image_y = r.top + (r.Height() - m_height) / 2;
    } else if (m_placement == kImageLeft) {
        const int group = m_width + kGap + text.width;
        image_x = r.left + (r.Width() - group) / 2;
        image_y = r.top + (r.Height() - m_height) / 2;
        text_x = image_x + m_width + kGap;
        text_y = r.top + (r.Height() - text.height) / 2;
    } else {
        const int group = m_height + text.height;
        image_x = r.left + (r.Width() - m_width) / 2;
        image_y = r.top + (r.Height() - group) / 2;
        text_x = r.left + (r.Width() - text.width) / 2;
        text_y = image_y + m_height;
    }
    if (!caption.empty()) {
        p.SetTextBackground(std::nullopt);
        p.SetTextColor(m_hot_text && hot ? kHotTextColour : (item.disabled ? ui::kButtonShadow : ui::kWindowText));
        p.Text(text_x + shift, text_y + shift, caption);
    }
    if (m_image != 0) {
        const bool grey = !item.hot && m_grey_image != 0 && !(m_toggle && down);
        if (grey && !m_grey_computed)
            p.DrawImage(m_grey_image, image_x + shift, image_y + shift, item.disabled);
        else
            p.DrawImage(m_image, image_x + shift, image_y + shift, item.disabled || grey);
    }
    if (m_draw_focus && item.focused && !item.disabled)
        p.FrameRect({r.left + 3, r.top + 3, r.right - 3, r.bottom - 3}, ui::kButtonShadow);
    if (m_border != 0 && (!m_flat || down || hot))
        p.Edge(r, down, m_border == 1);
}

}  // namespace reader
