#pragma once
// The splash screen: a borderless popup exactly the size of bitmap 254, centred, that destroys itself after
// 2000 ms and has the main window repainted. At most one exists; a process-wide switch enables it.

#include "platform/ui/dialog.h"

namespace reader {

class CSplashWnd : public platform::ui::Dialog
{
public:
    enum : int { kBitmap = 254, kCloseTimer = 1 };
    static constexpr int kLifetimeMs = 2000;

    // The splash window shown now, or null.
    static CSplashWnd* Current();

    bool OnInitDialog() override;
    void OnPaint(platform::ui::Painter& painter) override;

private:
    friend bool ShowSplash(platform::ui::Dialog* parent);
    explicit CSplashWnd(platform::ui::DialogTemplate tmpl);
    ~CSplashWnd() override;
    void Close();
};

void EnableSplash(bool on);
bool SplashEnabled();
// Shows the splash screen when it is enabled and none is shown; false when nothing was shown.
bool ShowSplash(platform::ui::Dialog* parent);

// Registers bitmap 254, our own drawing of the program's name and version.
void RegisterSplashBitmap();

}  // namespace reader
