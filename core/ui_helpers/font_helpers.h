#pragma once
// Font settings of profile section Fonts ("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s": height, width, weight, italic,
// underline, character set, output precision, clip precision, quality, pitch and family, face name), the
// reader's four list fonts, and text measuring.

#include <string>
#include <string_view>

#include "platform/ui/font_spec.h"
#include "platform/ui/geometry.h"

namespace platform::ui {
class Painter;
}

namespace core {

// The stock font (variable pitch, or fixed pitch when asked) with height -13, then the eleven fields of the
// key when it has a value.
void LoadFontSetting(platform::ui::FontSpec& out, std::string_view key, bool fixed_pitch);
void SaveFontSetting(const platform::ui::FontSpec& font, std::string_view key);
// The setting's text and back; false when the text does not hold the ten numbers and a face.
std::string FormatFontSetting(const platform::ui::FontSpec& font);
bool ParseFontSetting(std::string_view text, platform::ui::FontSpec& font);

// The font dialog, preset from the key (variable pitch); OK saves the choice and, when a font is given,
// sets it to the choice. 1 on OK, 0 on Cancel.
int ChooseFontSetting(platform::ui::FontSpec* font, std::string_view key);

struct ListFonts
{
    platform::ui::FontSpec normal;
    platform::ui::FontSpec italic;
    platform::ui::FontSpec italic_underlined;
    platform::ui::FontSpec underlined;
};
// Re-creates the four list fonts from the font; read by the reader's lists on the UI thread.
void CreateListFonts(const platform::ui::FontSpec& font);
const ListFonts& GetListFonts();

// Width and height of the letter "W" in the font.
platform::ui::Size GetCharCellSize(const platform::ui::FontSpec& font, platform::ui::Painter& painter);

// Shortens the text until it fits the width in pixels in the painter's font: measures the first len
// characters and takes one off while the last measure is too wide, so a shortened text is one character
// shorter than the longest beginning that fits. A width of 0 or less or an empty text empties it. Returns
// the new length.
int FitTextToWidth(std::string& text, int width, platform::ui::Painter& painter);

}  // namespace core
