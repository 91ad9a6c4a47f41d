#include "core/ui_helpers/font_helpers.h"

#include <cstdio>

#include "core/settings/profile_settings.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/painter.h"

namespace core {

namespace {

// Pitch values of the stock fonts (low bits of pitch and family).
constexpr int kVariablePitch = 2;
// The face field holds at most this many characters, as the font description does.
constexpr std::size_t kFaceMax = 31;

ListFonts g_list_fonts;

}  // namespace

std::string FormatFontSetting(const platform::ui::FontSpec& f)
{
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,", f.height, f.width, f.weight, f.italic,
                  f.underline, f.charset, f.out_precision, f.clip_precision, f.quality, f.pitch_family);
    return numbers + f.face;
}

bool ParseFontSetting(std::string_view text, platform::ui::FontSpec& font)
{
    platform::ui::FontSpec f;
    int* const fields[] = {&f.height,  &f.width,         &f.weight,         &f.italic,  &f.underline,
                           &f.charset, &f.out_precision, &f.clip_precision, &f.quality, &f.pitch_family};
    std::size_t pos = 0;
    for (int* field : fields) {
        const std::size_t comma = text.find(',', pos);
        if (comma == std::string_view::npos)
            return false;
        const std::string number(text.substr(pos, comma - pos));
        char* end = nullptr;
        const long value = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || end == number.c_str())
            return false;
        *field = static_cast<int>(value);
        pos = comma + 1;
    }
    // The face is the rest of the text: face names hold blanks ("Courier New").
    f.face = std::string(text.substr(pos, kFaceMax));
    if (f.face.empty())
        return false;
    font = f;
    return true;
}

void LoadFontSetting(platform::ui::FontSpec& out, std::string_view key, bool fixed_pitch)
{
    out = platform::ui::FontSpec{};
    out.height = -13;
    out.pitch_family = fixed_pitch ? platform::ui::kFixedPitch : kVariablePitch;
    const std::string value = ProfileGetString(ProfileSection::Fonts, key, "");
    if (!value.empty())
        (void)ParseFontSetting(value, out);
}

void SaveFontSetting(const platform::ui::FontSpec& font, std::string_view key)
{
    ProfileWriteString(ProfileSection::Fonts, key, FormatFontSetting(font), false);
}

int ChooseFontSetting(platform::ui::FontSpec* font, std::string_view key)
{
    platform::ui::FontSpec choice;
    LoadFontSetting(choice, key, false);
    if (!platform::ui::ChooseFontDialog(choice, nullptr))
        return 0;
    SaveFontSetting(choice, key);
    if (font)
        *font = choice;
    return 1;
}

void CreateListFonts(const platform::ui::FontSpec& font)
{
    g_list_fonts.normal = font;
    g_list_fonts.italic = font;
    g_list_fonts.italic.italic = 1;
    g_list_fonts.italic_underlined = g_list_fonts.italic;
    g_list_fonts.italic_underlined.underline = 1;
    g_list_fonts.underlined = font;
    g_list_fonts.underlined.underline = 1;
}

const ListFonts& GetListFonts()
{
    return g_list_fonts;
}

platform::ui::Size GetCharCellSize(const platform::ui::FontSpec& font, platform::ui::Painter& painter)
{
    painter.SetFont(font);
    return painter.TextExtent("W");
}

int FitTextToWidth(std::string& text, int width, platform::ui::Painter& painter)
{
    if (width <= 0 || text.empty()) {
        text.clear();
        return 0;
    }
    std::size_t len = text.size();
    int extent = painter.TextExtent(text).width;
    while (extent > width && len > 0) {
        extent = painter.TextExtent(std::string_view(text).substr(0, len)).width;
        --len;
    }
    if (extent > width)
        len = 0;
    else if (len == text.size())
        return static_cast<int>(len);
    text.resize(len);
    return static_cast<int>(len);
}

}  // namespace core
