#include "mailer/status/mailer_lamps.h"

namespace mailer {

namespace {

constexpr std::array<LampControl, kLampCount> kControls{{
    {1503, 414, 417},
    {1504, 415, 418},
    {1505, 416, 267},
    {1506, 414, 417},
    {1507, 415, 418},
    {1508, 416, 267},
}};

bool IsOff(int word)
{
    return word == 0 || word == 2;
}

}  // namespace

const std::array<LampControl, kLampCount>& LampControls()
{
    return kControls;
}

LampWords ReadLampWords()
{
    LampWords words{};
    for (int i = 0; i < kLampCount; ++i)
        words[static_cast<std::size_t>(i)] = LampWord(static_cast<Lamp>(i)).load();
    return words;
}

LampBoard::Pass LampBoard::Update(const LampWords& words, bool force)
{
    Pass pass;
    bool any_blinking = false;
    for (std::size_t i = 0; i < words.size(); ++i)
        any_blinking = any_blinking || words[i] == kLampBlinking;
    if (any_blinking)
        m_blink_on = !m_blink_on;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const int word = words[i];
        if (!force && word == m_shown[i] && word != kLampBlinking)
            continue;
        const bool on = word == kLampBlinking ? m_blink_on : !IsOff(word);
        m_shown[i] = word;
        pass.bitmap[i] = on ? kControls[i].on_bitmap : kControls[i].off_bitmap;
        pass.bytes[i] = on ? 1 : 0;
        pass.redrawn = true;
    }
    return pass;
}

}  // namespace mailer
