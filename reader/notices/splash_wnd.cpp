#include "reader/notices/splash_wnd.h"

#include <atomic>

#include "core/lang/version_info.h"
#include "platform/ui/application.h"
#include "platform/ui/images.h"
#include "platform/ui/painter.h"

namespace reader {

namespace ui = platform::ui;

namespace {

std::atomic<bool> g_enabled{false};
std::atomic<CSplashWnd*> g_current{nullptr};

constexpr ui::Size kBitmapSize{400, 220};

void DrawSplash(ui::Painter& p)
{
    const int w = kBitmapSize.width, h = kBitmapSize.height;
    // A night-blue field fading to teal, a frame, the name and the build.
    for (int y = 0; y < h; ++y) {
        const int t = y * 255 / h;
        p.FillRect({0, y, w, y + 1}, ui::Rgb(16, 32 + t / 3, 64 + t / 2));
    }
    p.FrameRect({0, 0, w, h}, ui::Rgb(200, 220, 255));
    p.FrameRect({3, 3, w - 3, h - 3}, ui::Rgb(90, 120, 170));
    ui::FontSpec title;
    title.height = -54;
    title.weight = ui::kFontBold;
    p.SetFont(title);
    p.SetTextBackground(std::nullopt);
    p.SetTextColor(ui::Rgb(255, 255, 255));
    const std::string name = "Vesk";
    const ui::Size name_size = p.TextExtent(name);
    p.Text((w - name_size.width) / 2, 40, name);
    ui::FontSpec small;
    small.height = -16;
    p.SetFont(small);
    p.SetTextColor(ui::Rgb(190, 215, 255));
    const std::string line1 = "FidoNet point station";
    const std::string line2 = core::GetVersionText(0);
    p.Text((w - p.TextExtent(line1).width) / 2, 120, line1);
    p.Text((w - p.TextExtent(line2).width) / 2, 146, line2);
}

}  // namespace

void RegisterSplashBitmap()
{
    if (!ui::HasImage(CSplashWnd::kBitmap))
        ui::RegisterDrawing(CSplashWnd::kBitmap, kBitmapSize, DrawSplash);
}

void EnableSplash(bool on)
{
    g_enabled = on;
}
bool SplashEnabled()
{
    return g_enabled;
}

CSplashWnd* CSplashWnd::Current()
{
    return g_current;
}

CSplashWnd::CSplashWnd(ui::DialogTemplate tmpl) : Dialog(std::move(tmpl))
{
    OnTimer(kCloseTimer, [this] { Close(); });
}

CSplashWnd::~CSplashWnd()
{
    CSplashWnd* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

bool CSplashWnd::OnInitDialog()
{
    CenterWindow();
    SetTimer(kCloseTimer, kLifetimeMs);
    return false;
}

void CSplashWnd::OnPaint(ui::Painter& painter)
{
    painter.DrawImage(kBitmap, 0, 0);
}

void CSplashWnd::Close()
{
    KillTimer(kCloseTimer);
    DestroyWindow();
    g_current = nullptr;
    if (ui::Dialog* main = ui::MainWindow())
        main->Invalidate();
    // Deleted once the timer's call has returned.
    ui::PostToUiThread([this] { delete this; });
}

bool ShowSplash(ui::Dialog* parent)
{
    return ui::RunOnUiThread([parent] {
        if (!g_enabled || g_current)
            return false;
        RegisterSplashBitmap();
        const auto size = ui::ImageSize(CSplashWnd::kBitmap);
        if (!size)
            return false;
        // The popup is sized in pixels: the template gives no controls and the client is the bitmap.
        ui::DialogTemplate t{0, "", "", {0, 0, 0, 0}, {}, ui::dialog_style::Popup | ui::dialog_style::Visible};
        auto* splash = new CSplashWnd(std::move(t));
        g_current = splash;
        if (!splash->Create(parent)) {
            g_current = nullptr;
            delete splash;
            return false;
        }
        const ui::Rect at = splash->WindowRect();
        splash->MoveWindow({at.left, at.top, at.left + size->width, at.top + size->height});
        splash->CenterWindow();
        return true;
    });
}

}  // namespace reader
