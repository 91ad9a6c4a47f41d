#pragma once
// The floating toolbar's buttons and their places: the names of "iconord.cfg" (English or Russian, any case)
// walked into rows of 37 x 26 pixel places, as many a row as the bar's width holds.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"

namespace reader {

inline constexpr int kFloatingButtonWidth = 37;
inline constexpr int kFloatingButtonHeight = 26;

struct FloatingButton
{
    const char* english;
    const char* russian;  // UTF-8
    int control_id;       // 0: EMPTY, an empty place
    int icon;
};

// The 13 buttons, then EMPTY.
const std::vector<FloatingButton>& FloatingButtons();
// The button of a name (either language, any case; ANSI); nothing for an unknown name.
std::optional<FloatingButton> FindFloatingButton(std::string_view name);
// The name in the UI language (ANSI).
std::string FloatingButtonName(const FloatingButton& button);

// Buttons a row: width / 37 - 1, or width / 37 when the rest is above 18; at least one.
int FloatingButtonsPerRow(int client_width);

struct FloatingPlace
{
    int control_id;
    platform::ui::Rect rect;  // empty: hidden
};

// Every button's place for the order (empty: the built-in one); a button not placed gets an empty rectangle.
std::vector<FloatingPlace> LayoutFloatingButtons(const std::vector<std::string>& order, int client_width);

}  // namespace reader
