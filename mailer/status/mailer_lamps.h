#pragma once
// The six lamps of the mailer window: which picture each shows for its lamp word, the blinking of the lamps
// whose word is 99 (all in one phase), and the six bytes the remote monitor gets for them.

#include <array>
#include <cstdint>

#include "mailer/status/session_status.h"

namespace mailer {

using LampWords = std::array<int, kLampCount>;

// The control, its picture when on and its picture when off, in the order of the lamps.
struct LampControl
{
    int control;
    int on_bitmap;
    int off_bitmap;
};
const std::array<LampControl, kLampCount>& LampControls();

// The lamp words as they stand now.
LampWords ReadLampWords();

class LampBoard
{
public:
    struct Pass
    {
        // The picture each lamp shows from now on; 0 for a lamp not redrawn in this pass.
        std::array<int, kLampCount> bitmap{};
        // 1 for a lamp redrawn with its on picture, else 0.
        std::array<std::uint8_t, kLampCount> bytes{};
        bool redrawn = false;
    };

    // Redraws each lamp whose word changed, each blinking lamp, and every lamp when forced.
    Pass Update(const LampWords& words, bool force);

private:
    LampWords m_shown{};  // the words last shown; the lamps start off
    bool m_blink_on = false;
};

}  // namespace mailer
