#include "mailer/status/mailer_lamp_pictures.h"

#include "platform/ui/images.h"
#include "platform/ui/painter.h"

namespace mailer {

namespace {

namespace ui = platform::ui;

constexpr ui::Size kLampSize{14, 14};

struct LampPicture
{
    int id;
    ui::Color face;
};

const LampPicture kPictures[] = {
    {414, ui::Rgb(40, 220, 60)}, {415, ui::Rgb(250, 210, 40)}, {416, ui::Rgb(235, 50, 40)},
    {417, ui::Rgb(20, 80, 30)},  {418, ui::Rgb(100, 85, 20)},  {267, ui::Rgb(90, 25, 20)},
};

// A round lamp: rows of the circle filled, a darker rim.
void DrawLamp(ui::Painter& p, ui::Color face)
{
    const int s = kLampSize.width;
    p.FillRect({0, 0, s, s}, ui::kButtonFace);
    const int half = s / 2;
    for (int y = 1; y < s - 1; ++y) {
        const int dy = y - half;
        int dx = 0;
        while ((dx + 1) * (dx + 1) + dy * dy <= (half - 1) * (half - 1))
            ++dx;
        p.FillRect({half - dx - 1, y, half + dx + 1, y + 1}, ui::kButtonShadow);
        if (dx > 0)
            p.FillRect({half - dx, y, half + dx, y + 1}, face);
    }
}

}  // namespace

void RegisterLampPictures()
{
    for (const LampPicture& picture : kPictures) {
        if (!ui::HasImage(picture.id)) {
            const ui::Color face = picture.face;
            ui::RegisterDrawing(picture.id, kLampSize, [face](ui::Painter& p) { DrawLamp(p, face); });
        }
    }
}

}  // namespace mailer
