// The console window without a screen: the keys typed in it reach the session as PC scan codes and OEM
// characters, and its close box is the end of the session.
#include "mailer/bbs/bbs_console_window.h"

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/testing.h"
#include "platform/ui/ui_thread.h"
#include "platform/win/code_page.h"

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;

TEST(BbsConsoleKeys, TheSysopsKeysCarryThePcScanCodes)
{
    const pw::CodePagePair saved = pw::CurrentCodePages();
    pw::SetCodePages({pw::CodePage::Cp437, pw::CodePage::Cp1252});
    struct Case
    {
        int key;
        unsigned mods;
        int text;
        int scan;
        std::uint8_t ch;
        bool alt;
    };
    const Case cases[] = {
        {'C', ui::mod::Alt, 0, mailer::kScanC, 'c', true},
        {'H', ui::mod::Alt, 0, mailer::kScanH, 'h', true},
        {ui::key::Up, 0, 0, mailer::kScanUp, 0, false},
        {ui::key::Down, 0, 0, mailer::kScanDown, 0, false},
        {'A', 0, 'a', 0x1E, 'a', false},
        {ui::key::Return, 0, '\r', 0x1C, '\r', false},
        {ui::key::Escape, 0, 27, 0x01, 27, false},
        // A character typed on a key without a code of its own, in the OEM page of the console.
        {0, 0, 0xE4, 0x39, 0x84, false},
        {ui::key::Shift, ui::mod::Shift, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        ui::KeyEvent event;
        event.key = c.key;
        event.mods = c.mods;
        event.text = c.text;
        const mailer::ConsoleKey key = mailer::ConsoleKeyOfEvent(event);
        EXPECT_EQ(key.scan, c.scan) << c.key;
        EXPECT_EQ(key.ch, c.ch) << c.key;
        EXPECT_EQ(key.alt, c.alt) << c.key;
    }
    pw::SetCodePages(saved);
}

TEST(BbsConsoleWindow, KeysGoToTheSessionAndTheCloseBoxEndsIt)
{
    ui::InitializeUi(ui::BackendKind::Headless);
    ui::testing::Reset();
    mailer::BbsConsole console;
    console.SetTitle("Ann Tester, Berlin, level:10, left:20 min");
    mailer::CBbsConsoleWnd window(console);
    ASSERT_TRUE(window.Create(nullptr));
    EXPECT_EQ(window.Caption(), "Ann Tester, Berlin, level:10, left:20 min");
    ui::KeyEvent up;
    up.key = ui::key::Up;
    EXPECT_TRUE(window.KeyDown(up));
    // Escape is the caller's key here, never the end of the window.
    ui::KeyEvent escape;
    escape.key = ui::key::Escape;
    escape.text = 27;
    EXPECT_TRUE(window.KeyDown(escape));
    mailer::ConsoleKey key;
    ASSERT_TRUE(console.WaitKey(key, 0));
    EXPECT_EQ(key.scan, mailer::kScanUp);
    ASSERT_TRUE(console.WaitKey(key, 0));
    EXPECT_EQ(key.ch, 27);
    EXPECT_FALSE(console.Closed());
    window.OnClose();
    EXPECT_TRUE(console.Closed());
    window.DestroyWindow();
    (void)ui::ProcessPendingCalls();
}

}  // namespace
