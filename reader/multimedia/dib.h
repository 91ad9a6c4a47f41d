#pragma once
// Device-independent bitmaps as ".BMP" files hold them: the block after the 14-byte file header (the info
// header, the colour table and the bits). Headers of 40 bytes (Windows) and 12 bytes (the older core header)
// are read. Every field is checked against the file before it is used: sides 1 to 16384, at most 256 colours,
// the colour table and the bits inside the block; anything else is not a bitmap.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/images.h"

namespace reader {

class Dib
{
public:
    static constexpr int kMaxSide = 16384;
    static constexpr int kMaxColors = 256;

    // The bitmap of a whole ".BMP" file; nullopt when it is not one or its fields reach outside it.
    static std::optional<Dib> FromFile(std::string_view bytes);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitCount() const { return m_bits_per_pixel; }
    // The used-colours field when not 0, else 2, 16 or 256 for 1, 4 or 8 bits per pixel, 0 for more.
    int ColorCount() const { return m_colors; }
    // ColorCount() * 4 for the Windows header, * 3 for the core header.
    std::size_t ColorTableSize() const;
    // Offset of the bits in the block: header size, colour table size and, for bit-field bitmaps, their masks.
    std::size_t BitsOffset() const;
    const std::string& Block() const { return m_block; }

    // The palette made from the colour table: ColorCount() entries, or 256 when it is 0; entries the block does
    // not hold are black.
    std::vector<platform::ui::Color> Palette() const;
    // The pixels top row first; palette indices past the table are black.
    platform::ui::Image Pixels() const;

private:
    Dib() = default;
    std::uint32_t Field(std::size_t at, int size) const;
    std::uint32_t Pixel(std::size_t row_start, int x) const;

    std::string m_block;
    bool m_core = false;
    int m_width = 0;
    int m_height = 0;
    int m_bits_per_pixel = 0;
    int m_colors = 0;
    std::uint32_t m_compression = 0;
    std::size_t m_mask_bytes = 0;  // bit-field masks behind the header
    std::uint32_t m_masks[3] = {};
};

// The pixels of an image stretched to a size by deleting or repeating pixels (no blending); a size below one
// pixel gives an empty image.
platform::ui::Image StretchImage(const platform::ui::Image& image, platform::ui::Size size);

}  // namespace reader
