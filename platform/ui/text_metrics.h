#pragma once
// Measuring texts outside a paint (column widths, the size of a letter in a list font). Headless, every
// character is 7 pixels wide and as high as the font; the Qt backend measures the real font.

#include <string_view>

#include "platform/ui/font_spec.h"
#include "platform/ui/geometry.h"

namespace platform::ui {

constexpr int kHeadlessCharWidth = 7;

Size MeasureText(const FontSpec& font, std::string_view text);

}  // namespace platform::ui
