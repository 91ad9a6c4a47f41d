#pragma once
// A grid of character cells in the sixteen colours of the PC text screen, painted into a custom control: each
// cell is an OEM character and an attribute (foreground in bits 0 to 3, background in bits 4 to 6). Runs of
// cells of one attribute are drawn as one text in a fixed-pitch font of the OEM character set.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/ui/font_spec.h"
#include "platform/ui/geometry.h"

namespace platform::ui {

class Painter;

struct TextGridCell
{
    std::uint8_t ch = ' ';
    std::uint8_t attribute = 0x07;
};

// The colour of a PC palette index 0 to 15 (black, blue, green, cyan, red, magenta, brown, grey, then the
// bright ones).
Color PcPaletteColor(int index);

// The fixed-pitch OEM font of the grid, of the height given in pixels.
FontSpec TextGridFont(int pixel_height);
// The size of one cell in that font, as the backend measures it.
Size TextGridCellSize(const FontSpec& font);

// Paints columns x (cells / columns) cells from the top left of the painter's bounds; with a cursor, its cell is
// underlined in the cell's foreground colour.
void PaintTextGrid(Painter& painter, const FontSpec& font, Size cell, std::span<const TextGridCell> cells, int columns,
                   std::optional<Point> cursor);

}  // namespace platform::ui
