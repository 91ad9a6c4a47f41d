#include "platform/ui/images.h"

#include <map>
#include <mutex>

namespace platform::ui {

namespace {

struct Entry
{
    Size size;
    std::optional<Image> image;
    Drawing drawing;
};

std::mutex g_lock;
std::map<int, Entry>& Table()
{
    static std::map<int, Entry> table;
    return table;
}

}  // namespace

void RegisterImage(int resource_id, Image image)
{
    std::lock_guard lock(g_lock);
    Size size{image.width, image.height};
    Table()[resource_id] = Entry{size, std::move(image), {}};
}

void RegisterDrawing(int resource_id, Size size, Drawing drawing)
{
    std::lock_guard lock(g_lock);
    Table()[resource_id] = Entry{size, std::nullopt, std::move(drawing)};
}

bool HasImage(int resource_id)
{
    std::lock_guard lock(g_lock);
    return Table().count(resource_id) != 0;
}

std::optional<Size> ImageSize(int resource_id)
{
    std::lock_guard lock(g_lock);
    auto it = Table().find(resource_id);
    if (it == Table().end())
        return std::nullopt;
    return it->second.size;
}

std::optional<Image> ImagePixels(int resource_id)
{
    std::lock_guard lock(g_lock);
    auto it = Table().find(resource_id);
    if (it == Table().end())
        return std::nullopt;
    return it->second.image;
}

Drawing ImageDrawing(int resource_id)
{
    std::lock_guard lock(g_lock);
    auto it = Table().find(resource_id);
    if (it == Table().end())
        return {};
    return it->second.drawing;
}

Image GreyImage(const Image& image)
{
    Image out = image;
    for (auto& px : out.pixels) {
        const std::uint32_t alpha = px & 0xFF000000u;
        const std::uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
        if (r == 0 && g == 0 && b == 0)
            continue;
        const std::uint32_t grey = (g * 59 + r * 30 + b * 11) / 100;
        px = alpha | (grey << 16) | (grey << 8) | grey;
    }
    return out;
}

}  // namespace platform::ui
