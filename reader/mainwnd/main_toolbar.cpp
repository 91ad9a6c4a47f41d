#include "reader/mainwnd/main_toolbar.h"

#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/images.h"
#include "platform/ui/painter.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/mainwnd/toolbar_images.h"
#include "reader/toolbar/reader_tooltips.h"

namespace reader {

namespace ui = platform::ui;

namespace {

// The toolbar's picture buttons besides the job buttons (the two-state buttons A, H and D carry letters).
const int kToolbarButtons[] = {ctl::kAutoSave, ctl::kPreviousMail,   ctl::kNextMail,      ctl::kSearch,
                               ctl::kAnswer,   ctl::kAnswerOriginal, ctl::kAreaSelection, ctl::kFileRequest,
                               ctl::kUser1,    ctl::kUser2,          ctl::kUser3,         ctl::kUser4,
                               ctl::kUser5,    ctl::kExit,           ctl::kStopScript,    ctl::kFilter};

struct JobButtonPlace
{
    int button;
    int animation;
};
constexpr JobButtonPlace kJobButtons[] = {
    {ctl::kMailerJob, ctl::kMailerBusy},
    {ctl::kTosserJob, ctl::kTosserBusy},
    {ctl::kPurgerJob, ctl::kPurgerBusy},
};

// A flat button face with its picture in the middle (or its text, while it has one), sunken while pushed or
// checked.
void DrawIconButton(ui::Painter& p, const ui::DrawItemInfo& item, int bitmap, const std::string& text)
{
    const ui::Rect& r = item.rect;
    p.FillRect(r, ui::kButtonFace);
    if (item.selected)
        p.FillHalftone({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, ui::kButtonHighlight, ui::kButtonFace);
    p.Edge(r, item.selected, true);
    if (!text.empty()) {
        p.SetTextBackground(std::nullopt);
        p.SetTextColor(ui::kWindowText);
        const ui::Size size = p.TextExtent(text);
        p.Text(r.left + (r.Width() - size.width) / 2, r.top + (r.Height() - size.height) / 2, text);
    } else if (const auto size = ui::ImageSize(bitmap)) {
        const int shift = item.selected ? 1 : 0;
        p.DrawImage(bitmap, r.left + (r.Width() - size->width) / 2 + shift,
                    r.top + (r.Height() - size->height) / 2 + shift, item.disabled);
    }
}

}  // namespace

void MainToolbar::Bind(ui::Dialog& window)
{
    // The job buttons keep their edge at all times, like the others.
    for (std::size_t n = 0; n < m_jobs.size(); ++n) {
        CIconButton& button = m_jobs[n];
        const JobButtonPlace& place = kJobButtons[n];
        window.SetImage(place.button, ToolbarBitmap(place.button));
        button.Attach(window, place.button, place.animation);
        (void)button.SetImage(ToolbarBitmap(place.button), 0, false, CIconButton::ImageKind::Bitmap);
        button.SetFlat(false);
        (void)button.OpenAnimation(kBusyClip);
    }
    for (const int id : kToolbarButtons) {
        const int bitmap = ToolbarBitmap(id);
        window.SetImage(id, bitmap);
        window.SetDrawItem(id, [&window, id, bitmap](ui::Painter& p, const ui::DrawItemInfo& item) {
            DrawIconButton(p, item, bitmap, window.Text(id));
        });
    }
    window.SetToolTipProvider(
        [&window](int id) { return GetReaderToolTip(id, [&window](int field) { return window.Text(field); }); });
}

CIconButton* MainToolbar::JobButton(int control_id)
{
    for (std::size_t n = 0; n < m_jobs.size(); ++n)
        if (kJobButtons[n].button == control_id)
            return &m_jobs[n];
    return nullptr;
}

}  // namespace reader
