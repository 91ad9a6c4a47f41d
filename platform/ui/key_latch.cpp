#include "platform/ui/key_latch.h"

#include <atomic>

#include "platform/ui/input.h"

namespace platform::ui {

namespace {

// Bit 0: Escape pressed; bit 1: Shift held with it.
std::atomic<int> g_escape{0};

}  // namespace

void NoteKeyPress(const KeyEvent& event)
{
    if (event.down && event.key == key::Escape)
        g_escape.fetch_or((event.mods & mod::Shift) ? 3 : 1);
}

bool TakeEscapePress(bool* shift)
{
    const int latched = g_escape.exchange(0);
    if (shift)
        *shift = (latched & 2) != 0;
    return (latched & 1) != 0;
}

}  // namespace platform::ui
