#include "reader/multimedia/dib.h"

#include <bit>

namespace reader {

namespace {

namespace ui = platform::ui;

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

std::uint32_t Little(std::string_view bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// A channel of a bit-field pixel scaled to 8 bits.
int Channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int width = std::popcount(mask >> shift);
    const std::uint32_t value = (pixel & mask) >> shift;
    if (width >= 8)
        return static_cast<int>(value >> (width - 8));
    // Repeat the high bits into the low ones, so that the full value gives 255.
    std::uint32_t out = 0;
    for (int filled = 0; filled < 8; filled += width)
        out = (out << width) | value;
    const int extra = ((8 + width - 1) / width) * width - 8;
    return static_cast<int>(out >> extra) & 0xFF;
}

// Masks are contiguous runs of bits.
bool ContiguousMask(std::uint32_t mask)
{
    if (mask == 0)
        return true;
    const std::uint32_t shifted = mask >> std::countr_zero(mask);
    return (shifted & (shifted + 1)) == 0;
}

std::uint32_t ToArgb(ui::Color c)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(ui::RedOf(c)) << 16) |
           (static_cast<std::uint32_t>(ui::GreenOf(c)) << 8) | static_cast<std::uint32_t>(ui::BlueOf(c));
}

}  // namespace

std::optional<Dib> Dib::FromFile(std::string_view bytes)
{
    if (bytes.size() < kFileHeader + kCoreHeader || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    Dib dib;
    dib.m_block.assign(bytes.substr(kFileHeader));
    const std::string_view block = dib.m_block;
    const std::uint32_t header = Little(block, 0, 4);
    if (header == kCoreHeader) {
        dib.m_core = true;
        dib.m_width = static_cast<std::int16_t>(Little(block, 4, 2));
        dib.m_height = static_cast<std::int16_t>(Little(block, 6, 2));
        if (Little(block, 8, 2) != 1)
            return std::nullopt;
        dib.m_bits_per_pixel = static_cast<int>(Little(block, 10, 2));
    } else if (header == kInfoHeader && block.size() >= kInfoHeader) {
        dib.m_width = static_cast<std::int32_t>(Little(block, 4, 4));
        dib.m_height = static_cast<std::int32_t>(Little(block, 8, 4));
        if (Little(block, 12, 2) != 1)
            return std::nullopt;
        dib.m_bits_per_pixel = static_cast<int>(Little(block, 14, 2));
        dib.m_compression = Little(block, 16, 4);
        const std::uint32_t used = Little(block, 32, 4);
        if (used > static_cast<std::uint32_t>(kMaxColors))
            return std::nullopt;
        dib.m_colors = static_cast<int>(used);
    } else {
        return std::nullopt;
    }
    if (dib.m_width < 1 || dib.m_width > kMaxSide || dib.m_height < 1 || dib.m_height > kMaxSide)
        return std::nullopt;
    const int bpp = dib.m_bits_per_pixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return std::nullopt;
    if (dib.m_colors == 0 && bpp <= 8)
        dib.m_colors = 1 << bpp;
    if (dib.m_compression == kBitFields) {
        if (dib.m_core || (bpp != 16 && bpp != 32))
            return std::nullopt;
        // Some writers leave the masks out and let the bits follow the colour table: the file header's offset
        // tells, and the standard masks of the depth stand.
        const std::uint32_t bits_at = Little(bytes, 10, 4);
        if (bits_at != kFileHeader + dib.BitsOffset())
            dib.m_mask_bytes = 12;
    } else if (dib.m_compression != kRgb) {
        return std::nullopt;
    }
    if (dib.BitsOffset() > block.size())
        return std::nullopt;
    if (dib.m_mask_bytes != 0) {
        for (int i = 0; i < 3; ++i) {
            dib.m_masks[i] = Little(block, kInfoHeader + static_cast<std::size_t>(i) * 4, 4);
            if (!ContiguousMask(dib.m_masks[i]))
                return std::nullopt;
        }
    } else if (bpp == 16) {
        // 5 bits for each colour.
        dib.m_masks[0] = 0x7C00;
        dib.m_masks[1] = 0x03E0;
        dib.m_masks[2] = 0x001F;
    } else if (bpp == 32) {
        dib.m_masks[0] = 0xFF0000;
        dib.m_masks[1] = 0x00FF00;
        dib.m_masks[2] = 0x0000FF;
    }
    const std::uint64_t stride =
        ((static_cast<std::uint64_t>(dib.m_width) * static_cast<std::uint64_t>(bpp) + 31) / 32) * 4;
    if (dib.BitsOffset() + stride * static_cast<std::uint64_t>(dib.m_height) > block.size())
        return std::nullopt;
    return dib;
}

std::size_t Dib::ColorTableSize() const
{
    return static_cast<std::size_t>(m_colors) * (m_core ? 3 : 4);
}

std::size_t Dib::BitsOffset() const
{
    const std::size_t header = m_core ? kCoreHeader : kInfoHeader;
    return header + ColorTableSize() + m_mask_bytes;
}

std::vector<ui::Color> Dib::Palette() const
{
    const std::size_t entries = m_colors == 0 ? 256 : static_cast<std::size_t>(m_colors);
    const std::size_t entry_size = m_core ? 3 : 4;
    const std::size_t table = m_core ? kCoreHeader : kInfoHeader;
    std::vector<ui::Color> palette(entries, ui::Rgb(0, 0, 0));
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t at = table + i * entry_size;
        if (at + 3 > m_block.size())
            break;
        const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(m_block[at + k]); };
        palette[i] = ui::Rgb(byte(2), byte(1), byte(0));
    }
    return palette;
}

std::uint32_t Dib::Field(std::size_t at, int size) const
{
    return Little(m_block, at, size);
}

std::uint32_t Dib::Pixel(std::size_t row_start, int x) const
{
    const auto ux = static_cast<std::size_t>(x);
    switch (m_bits_per_pixel) {
    case 1: return (Field(row_start + ux / 8, 1) >> (7 - ux % 8)) & 1;
    case 4: return (Field(row_start + ux / 2, 1) >> (ux % 2 == 0 ? 4 : 0)) & 0xF;
    case 8: return Field(row_start + ux, 1);
    case 16: return Field(row_start + ux * 2, 2);
    case 24: return Field(row_start + ux * 3, 3);
    default: return Field(row_start + ux * 4, 4);
    }
}

ui::Image Dib::Pixels() const
{
    ui::Image image;
    image.width = m_width;
    image.height = m_height;
    image.pixels.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
    const std::vector<ui::Color> palette = m_bits_per_pixel <= 8 ? Palette() : std::vector<ui::Color>{};
    const std::size_t stride =
        ((static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_bits_per_pixel) + 31) / 32) * 4;
    for (int y = 0; y < m_height; ++y) {
        // Rows are stored bottom-up.
        const std::size_t row_start = BitsOffset() + static_cast<std::size_t>(m_height - 1 - y) * stride;
        std::uint32_t* out = &image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width)];
        for (int x = 0; x < m_width; ++x) {
            const std::uint32_t value = Pixel(row_start, x);
            std::uint32_t argb = 0xFF000000u;
            if (m_bits_per_pixel <= 8) {
                if (value < palette.size())
                    argb = ToArgb(palette[value]);
            } else if (m_bits_per_pixel == 24) {
                argb |= value & 0xFFFFFF;
            } else {
                argb |= (static_cast<std::uint32_t>(Channel(value, m_masks[0])) << 16) |
                        (static_cast<std::uint32_t>(Channel(value, m_masks[1])) << 8) |
                        static_cast<std::uint32_t>(Channel(value, m_masks[2]));
            }
            out[x] = argb;
        }
    }
    return image;
}

ui::Image StretchImage(const ui::Image& image, ui::Size size)
{
    ui::Image out;
    if (size.width < 1 || size.height < 1 || image.width < 1 || image.height < 1)
        return out;
    out.width = size.width;
    out.height = size.height;
    out.pixels.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    for (int y = 0; y < size.height; ++y) {
        const auto sy = static_cast<std::size_t>(static_cast<std::int64_t>(y) * image.height / size.height);
        for (int x = 0; x < size.width; ++x) {
            const auto sx = static_cast<std::size_t>(static_cast<std::int64_t>(x) * image.width / size.width);
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
                       static_cast<std::size_t>(x)] = image.pixels[sy * static_cast<std::size_t>(image.width) + sx];
        }
    }
    return out;
}

}  // namespace reader
