// The lamps: which picture a word gives, which lamps a pass redraws, the one phase of the blinking lamps, and
// the bytes the remote monitor gets.
#include "mailer/status/mailer_lamps.h"

#include <gtest/gtest.h>

namespace {

using mailer::LampBoard;
using mailer::LampWords;

TEST(MailerLamps, WordsGivePicturesAndOnlyChangedOrBlinkingLampsAreRedrawn)
{
    LampBoard board;
    struct Pass
    {
        const char* what;
        LampWords words;
        bool force;
        std::array<int, 6> bitmaps;  // 0: not redrawn
        std::array<std::uint8_t, 6> bytes;
    };
    const Pass passes[] = {
        {"forced, all off", {0, 0, 0, 0, 0, 0}, true, {417, 418, 267, 417, 418, 267}, {0, 0, 0, 0, 0, 0}},
        {"nothing changed", {0, 0, 0, 0, 0, 0}, false, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"on, and 2 is off", {1, 0, 0, 2, 5, 0}, false, {414, 0, 0, 417, 415, 0}, {1, 0, 0, 0, 1, 0}},
        {"two blink in one phase", {1, 99, 0, 2, 5, 99}, false, {0, 415, 0, 0, 0, 416}, {0, 1, 0, 0, 0, 1}},
        {"and go dark together", {1, 99, 0, 2, 5, 99}, false, {0, 418, 0, 0, 0, 267}, {0, 0, 0, 0, 0, 0}},
        {"forced while blinking", {1, 99, 0, 2, 5, 99}, true, {414, 415, 267, 417, 415, 416}, {1, 1, 0, 0, 1, 1}},
        {"blinking stops", {1, 3, 0, 2, 5, 0}, false, {0, 415, 0, 0, 0, 267}, {0, 1, 0, 0, 0, 0}},
    };
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.what);
        const LampBoard::Pass got = board.Update(p.words, p.force);
        EXPECT_EQ(got.bitmap, p.bitmaps);
        EXPECT_EQ(got.bytes, p.bytes);
        EXPECT_EQ(got.redrawn, (p.bitmaps != std::array<int, 6>{}));
    }
}

}  // namespace
