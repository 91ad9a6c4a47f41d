#pragma once
// Notifications, keys and mouse events as the dialogs see them. Key codes carry the values the program's
// accelerator tables are written with (function keys, arrows, letters as their upper-case codes).

#include <cstdint>

#include "platform/ui/geometry.h"

namespace platform::ui {

enum class Notify {
    Clicked,  // button click or menu/accelerator command with this id
    DoubleClicked,
    RightClicked,
    SelChange,  // list, combo or list-view selection changed
    KillFocus,
    SetFocus,
    Changed,  // the text of an edit or of a combo's edit part changed
    Scroll,   // a track bar moved
    MouseEnter,
    MouseLeave,
};

namespace key {
constexpr int Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Alt = 0x12, Escape = 0x1B,
              Space = 0x20, PageUp = 0x21, PageDown = 0x22, End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26,
              Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E, Numpad0 = 0x60, Multiply = 0x6A, Add = 0x6B,
              Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F, F1 = 0x70, F2 = 0x71, F3 = 0x72, F4 = 0x73, F5 = 0x74,
              F6 = 0x75, F7 = 0x76, F8 = 0x77, F9 = 0x78, F10 = 0x79, F11 = 0x7A, F12 = 0x7B, ScrollLock = 0x91;
// Letters and digits use their character codes: 'A' .. 'Z', '0' .. '9'.
}  // namespace key

namespace mod {
constexpr unsigned Shift = 1u << 0;
constexpr unsigned Ctrl = 1u << 1;
constexpr unsigned Alt = 1u << 2;
}  // namespace mod

struct KeyEvent
{
    int key = 0;         // key code (namespace key, or a letter or digit)
    unsigned mods = 0;   // mod flags held
    int control_id = 0;  // control that has the focus, 0 for the window itself
    bool down = true;    // key press; false for the release
    int text = 0;        // the character the key types, as an ANSI byte (1 to 255); 0 for none
};

enum class MouseButton { Left, Right, Middle };

struct MouseEvent
{
    MouseButton button = MouseButton::Left;
    bool down = true;
    Point client;  // in the dialog's client coordinates
    Point screen;
    int control_id = 0;  // control under the pointer, 0 for the window background
};

}  // namespace platform::ui
