#pragma once
// A font as the program describes it: the fields of its font settings (height negative for a character
// height in pixels), the face name and the character set. Texts drawn in a font with the OEM character set
// are OEM bytes; in any other font they are ANSI bytes.

#include <string>

namespace platform::ui {

constexpr int kOemCharset = 255;
constexpr int kFixedPitch = 1;  // low bits of pitch_family
constexpr int kFontNormal = 400;
constexpr int kFontBold = 700;

struct FontSpec
{
    int height = -13;
    int width = 0;
    int weight = kFontNormal;
    int italic = 0;
    int underline = 0;
    int charset = 0;
    int out_precision = 0;
    int clip_precision = 0;
    int quality = 0;
    int pitch_family = 0;
    std::string face;  // empty: the layer's default face (fixed-pitch when pitch_family says so)

    bool operator==(const FontSpec&) const = default;
};

}  // namespace platform::ui
