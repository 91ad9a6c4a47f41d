#include "platform/ui/text_grid.h"

#include <string>

#include "platform/ui/painter.h"
#include "platform/ui/text_metrics.h"

namespace platform::ui {

Color PcPaletteColor(int index)
{
    static constexpr Color kPalette[16] = {
        Rgb(0, 0, 0),     Rgb(0, 0, 170),    Rgb(0, 170, 0),    Rgb(0, 170, 170),
        Rgb(170, 0, 0),   Rgb(170, 0, 170),  Rgb(170, 85, 0),   Rgb(170, 170, 170),
        Rgb(85, 85, 85),  Rgb(85, 85, 255),  Rgb(85, 255, 85),  Rgb(85, 255, 255),
        Rgb(255, 85, 85), Rgb(255, 85, 255), Rgb(255, 255, 85), Rgb(255, 255, 255),
    };
    return kPalette[index & 15];
}

FontSpec TextGridFont(int pixel_height)
{
    FontSpec font;
    font.height = -pixel_height;
    font.charset = kOemCharset;
    font.pitch_family = kFixedPitch;
    return font;
}

Size TextGridCellSize(const FontSpec& font)
{
    const std::string sample(16, 'M');
    const Size s = MeasureText(font, sample);
    return {s.width > 0 ? (s.width + 15) / 16 : 8, s.height > 0 ? s.height : 16};
}

void PaintTextGrid(Painter& painter, const FontSpec& font, Size cell, std::span<const TextGridCell> cells, int columns,
                   std::optional<Point> cursor)
{
    if (columns <= 0)
        return;
    painter.SetFont(font);
    painter.SetTextBackground(std::nullopt);
    const int rows = static_cast<int>(cells.size()) / columns;
    const auto at = [&](int column, int row) -> const TextGridCell& {
        return cells[static_cast<std::size_t>(row * columns + column)];
    };
    for (int row = 0; row < rows; ++row) {
        // The background in runs of one colour, then each glyph in its own cell, whatever the font's advance.
        for (int column = 0; column < columns;) {
            const int background = (at(column, row).attribute >> 4) & 7;
            int end = column + 1;
            while (end < columns && ((at(end, row).attribute >> 4) & 7) == background)
                ++end;
            painter.FillRect({column * cell.width, row * cell.height, end * cell.width, (row + 1) * cell.height},
                             PcPaletteColor(background));
            column = end;
        }
        for (int column = 0; column < columns; ++column) {
            const TextGridCell& c = at(column, row);
            if (c.ch <= 0x20)
                continue;
            painter.SetTextColor(PcPaletteColor(c.attribute & 15));
            const char glyph = static_cast<char>(c.ch);
            painter.Text(column * cell.width, row * cell.height, std::string_view(&glyph, 1));
        }
    }
    if (cursor && cursor->x >= 0 && cursor->x < columns && cursor->y >= 0 && cursor->y < rows) {
        const std::uint8_t attribute = cells[static_cast<std::size_t>(cursor->y * columns + cursor->x)].attribute;
        const int x = cursor->x * cell.width, y = (cursor->y + 1) * cell.height;
        painter.FillRect({x, y - 2, x + cell.width, y}, PcPaletteColor(attribute & 15));
    }
}

}  // namespace platform::ui
