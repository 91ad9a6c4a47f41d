#pragma once
// Bitmaps and icons by resource id. The program has no resource file: each image is either a pixel buffer or a
// drawing of our own that the backend renders when it is first needed.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/geometry.h"

namespace platform::ui {

class Painter;

struct Image
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row by row, 0xAARRGGBB
};

using Drawing = std::function<void(Painter&)>;

void RegisterImage(int resource_id, Image image);
void RegisterDrawing(int resource_id, Size size, Drawing drawing);
bool HasImage(int resource_id);
// Size of the image; nullopt when no image has that id.
std::optional<Size> ImageSize(int resource_id);
// The pixel buffer of a registered image (nullopt for drawings and unknown ids).
std::optional<Image> ImagePixels(int resource_id);
// The drawing of a registered drawing (empty for buffers and unknown ids).
Drawing ImageDrawing(int resource_id);

// The grey variant of an image: each colour becomes (green*59 + red*30 + blue*11) / 100 in all three channels;
// black pixels and the alpha channel stay.
Image GreyImage(const Image& image);

}  // namespace platform::ui
