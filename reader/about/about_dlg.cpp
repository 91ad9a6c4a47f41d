#include "reader/about/about_dlg.h"

#include <string>

#include "core/dialogs/dialog_texts.h"
#include "core/lang/version_info.h"
#include "platform/ui/images.h"
#include "platform/ui/message_box.h"
#include "platform/ui/painter.h"
#include "platform/ui/template_registry.h"

namespace reader {

namespace ui = platform::ui;

namespace {

// The About box translates its caption only.
const ui::TemplateRegistration kRegistration{&CAboutDlg::Template, {}};

constexpr ui::Size kPictureSize{420, 240};
constexpr ui::Size kEmblemSize{64, 64};

void DrawPicture(ui::Painter& p)
{
    const int w = kPictureSize.width, h = kPictureSize.height;
    for (int y = 0; y < h; ++y) {
        const int t = y * 255 / h;
        p.FillRect({0, y, w, y + 1}, ui::Rgb(12 + t / 8, 28 + t / 4, 58 + t / 3));
    }
    p.FrameRect({0, 0, w, h}, ui::Rgb(200, 220, 255));
    p.SetTextBackground(std::nullopt);
    ui::FontSpec title;
    title.height = -44;
    title.weight = ui::kFontBold;
    p.SetFont(title);
    p.SetTextColor(ui::Rgb(255, 255, 255));
    const int text_left = w / 10 + kEmblemSize.width + 20;
    p.Text(text_left, h * 14 / 100, "Vesk");
    ui::FontSpec small;
    small.height = -15;
    p.SetFont(small);
    p.SetTextColor(ui::Rgb(190, 215, 255));
    p.Text(text_left, h * 14 / 100 + 54, "FidoNet point station");
    p.Text(w / 10, h - 70, core::GetVersionText(0));
    p.SetTextColor(ui::Rgb(140, 170, 210));
    p.Text(w / 10, h - 44, "Mail, echomail, tosser, mailer and BBS");
}

// Three nodes on a ring, linked: the emblem of a station among its neighbours.
void DrawEmblem(ui::Painter& p)
{
    const int s = kEmblemSize.width;
    p.FillRect({0, 0, s, s}, ui::Rgb(20, 44, 86));
    p.FrameRect({0, 0, s, s}, ui::Rgb(200, 220, 255));
    const ui::Point a{s / 2, 10}, b{12, s - 14}, c{s - 12, s - 14};
    p.SetPen(ui::Rgb(120, 200, 255), 2);
    p.Line(a, b);
    p.Line(b, c);
    p.Line(c, a);
    for (const ui::Point n : {a, b, c})
        p.FillRect({n.x - 5, n.y - 5, n.x + 5, n.y + 5}, ui::Rgb(255, 210, 80));
}

}  // namespace

void RegisterAboutBitmaps()
{
    if (!ui::HasImage(CAboutDlg::kPictureBitmap))
        ui::RegisterDrawing(CAboutDlg::kPictureBitmap, kPictureSize, DrawPicture);
    if (!ui::HasImage(CAboutDlg::kEmblemBitmap))
        ui::RegisterDrawing(CAboutDlg::kEmblemBitmap, kEmblemSize, DrawEmblem);
}

CAboutDlg::CAboutDlg(ui::Dialog* parent) : Dialog(Template(), parent)
{
    RegisterAboutBitmaps();
}

bool CAboutDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    core::TranslateDialog(*this, kDialogKey, {});
    // The picture, and the window as large as it, centred on its former place.
    SetImage(kPicture, kPictureBitmap);
    const ui::Size picture = ui::ImageSize(kPictureBitmap).value_or(kPictureSize);
    const ui::Rect window = WindowRect();
    const ui::Rect client = ClientRect();
    const int frame_w = window.Width() - client.Width();
    const int frame_h = window.Height() - client.Height();
    const int width = picture.width + frame_w;
    const int height = picture.height + frame_h;
    const int left = window.left + (window.Width() - width) / 2;
    const int top = window.top + (window.Height() - height) / 2;
    MoveWindow({left, top, left + width, top + height});
    MoveControl(kPicture, {0, 0, picture.width, picture.height});
    // The emblem, keeping its size.
    SetImage(kEmblem, kEmblemBitmap);
    const ui::Size emblem = ui::ImageSize(kEmblemBitmap).value_or(kEmblemSize);
    const int x = picture.width / 10;
    const int y = picture.height * 14 / 100;
    MoveControl(kEmblem, {x, y, x + emblem.width, y + emblem.height});
    return true;
}

bool CAboutDlg::PreTranslateMouse(const ui::MouseEvent& event)
{
    if (event.down && event.button == ui::MouseButton::Left) {
        EndDialog(ui::kIdOk);
        return true;
    }
    return false;
}

void RunAboutBox(ui::Dialog* parent)
{
    CAboutDlg about(parent);
    (void)about.DoModal();
}

}  // namespace reader
