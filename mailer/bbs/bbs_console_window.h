#pragma once
// The console window of a BBS session: the session's 80 x 25 console painted cell by cell, its title as the
// caption. Keys typed in it go to the session (Alt+C chat, Alt+H hang up, Up and Down a minute more or less,
// anything else as if the caller typed it); its close box ends the session. It may be built and driven from
// the session's thread: the window layer carries the calls to the user-interface thread.

#include <memory>
#include <mutex>

#include "mailer/bbs/bbs_console.h"
#include "platform/ui/dialog.h"
#include "platform/ui/font_spec.h"

namespace mailer {

// The console key of a key press in the window: the PC scan code of the key and its OEM character.
ConsoleKey ConsoleKeyOfEvent(const platform::ui::KeyEvent& event);

class CBbsConsoleWnd : public platform::ui::Dialog
{
public:
    enum : int {
        kGrid = 1000,
    };

    explicit CBbsConsoleWnd(BbsConsole& console);
    ~CBbsConsoleWnd() override;
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    bool PreTranslateKey(const platform::ui::KeyEvent& event) override;
    void OnClose() override;
    void OnCancel() override;
    void OnDestroy() override;

private:
    struct Link;  // what a queued repaint finds of the window
    void Refresh();

    BbsConsole& m_console;
    std::shared_ptr<Link> m_link;
    platform::ui::FontSpec m_font;
    platform::ui::Size m_cell;
};

}  // namespace mailer
