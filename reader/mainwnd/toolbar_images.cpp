#include "reader/mainwnd/toolbar_images.h"

#include <string>
#include <utility>

#include "platform/ui/animation.h"
#include "platform/ui/images.h"
#include "platform/ui/painter.h"
#include "reader/mainwnd/reader_layout.h"

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr ui::Size kButtonImage{32, 20};
constexpr ui::Size kArrowImage{20, 20};
constexpr ui::Size kBusyFrameSize{37, 26};  // the job button's face

struct Picture
{
    int control;
    int bitmap;
    const char* label;  // drawn on a coloured plate; nullptr for the arrows
    ui::Color plate;
};

constexpr Picture kPictures[] = {
    {ctl::kStopScript, 510, "Stop", ui::Rgb(176, 32, 32)},
    {ctl::kAutoSave, 511, "Save", ui::Rgb(32, 96, 160)},
    {ctl::kExit, 512, "Exit", ui::Rgb(128, 32, 32)},
    {ctl::kFilter, 513, "Filt", ui::Rgb(96, 96, 32)},
    {ctl::kSearch, 515, "Find", ui::Rgb(32, 112, 112)},
    {ctl::kFileRequest, 516, "FREQ", ui::Rgb(96, 64, 32)},
    {ctl::kUser1, 517, "1", ui::Rgb(64, 64, 96)},
    {ctl::kUser2, 518, "2", ui::Rgb(64, 64, 96)},
    {ctl::kUser3, 519, "3", ui::Rgb(64, 64, 96)},
    {ctl::kUser4, 520, "4", ui::Rgb(64, 64, 96)},
    {ctl::kUser5, 521, "5", ui::Rgb(64, 64, 96)},
    {ctl::kAnswer, 522, "New", ui::Rgb(32, 128, 48)},
    {ctl::kNextMail, 523, nullptr, 0},
    {ctl::kPreviousMail, 524, nullptr, 0},
    {ctl::kAnswerOriginal, 525, "Re", ui::Rgb(32, 128, 48)},
    {ctl::kAreaSelection, 526, "ReAr", ui::Rgb(80, 48, 128)},
    {ctl::kMailerJob, 530, "Mail", ui::Rgb(32, 64, 128)},
    {ctl::kPurgerJob, 540, "Purg", ui::Rgb(128, 80, 32)},
    {ctl::kTosserJob, 550, "Toss", ui::Rgb(32, 112, 64)},
};

void DrawPlate(ui::Painter& p, const char* label, ui::Color plate)
{
    p.FillRect({1, 1, kButtonImage.width - 1, kButtonImage.height - 1}, plate);
    p.FrameRect({0, 0, kButtonImage.width, kButtonImage.height}, ui::Rgb(24, 24, 24));
    ui::FontSpec font;
    font.height = -11;
    font.weight = ui::kFontBold;
    p.SetFont(font);
    p.SetTextBackground(std::nullopt);
    p.SetTextColor(ui::Rgb(255, 255, 255));
    const ui::Size size = p.TextExtent(label);
    p.Text((kButtonImage.width - size.width) / 2, (kButtonImage.height - size.height) / 2, label);
}

// A solid triangle pointing up or down.
void DrawArrow(ui::Painter& p, bool up)
{
    p.SetPen(ui::Rgb(16, 48, 112), 1);
    for (int row = 0; row < 8; ++row) {
        const int y = up ? 6 + row : 13 - row;
        p.Line({10 - row, y}, {11 + row, y});
    }
}

// A frame of the busy animation, drawn over the button's face (transparent elsewhere): a light block that
// runs along a dark track at the foot of the picture, wrapping round at its end.
constexpr int kTrackLeft = 3, kTrackRight = 34, kTrackTop = 19, kTrackBottom = 25, kBlockWidth = 10;

void DrawBusyFrame(ui::Painter& p, int frame)
{
    p.FillRect({kTrackLeft, kTrackTop, kTrackRight, kTrackBottom}, ui::Rgb(24, 24, 24));
    const int track = kTrackRight - kTrackLeft - 2;
    const int start = frame * track / kBusyFrameCount;
    for (int x = start; x < start + kBlockWidth; ++x) {
        const int at = kTrackLeft + 1 + x % track;
        p.FillRect({at, kTrackTop + 1, at + 1, kTrackBottom - 1}, ui::Rgb(255, 208, 32));
    }
}

void DrawIcon(ui::Painter& p)
{
    p.FillRect({0, 0, 32, 32}, ui::Rgb(16, 48, 96));
    p.FrameRect({0, 0, 32, 32}, ui::Rgb(200, 220, 255));
    ui::FontSpec font;
    font.height = -22;
    font.weight = ui::kFontBold;
    p.SetFont(font);
    p.SetTextBackground(std::nullopt);
    p.SetTextColor(ui::Rgb(255, 255, 255));
    const ui::Size size = p.TextExtent("V");
    p.Text((32 - size.width) / 2, (32 - size.height) / 2, "V");
}

}  // namespace

int ToolbarBitmap(int control_id)
{
    for (const Picture& picture : kPictures) {
        if (picture.control == control_id)
            return picture.bitmap;
    }
    return 0;
}

void RegisterToolbarImages()
{
    for (const Picture& picture : kPictures) {
        if (ui::HasImage(picture.bitmap))
            continue;
        if (picture.label) {
            const std::string label = picture.label;
            const ui::Color plate = picture.plate;
            ui::RegisterDrawing(picture.bitmap, kButtonImage,
                                [label, plate](ui::Painter& p) { DrawPlate(p, label.c_str(), plate); });
        } else {
            const bool up = picture.control == ctl::kPreviousMail;
            ui::RegisterDrawing(picture.bitmap, kArrowImage, [up](ui::Painter& p) { DrawArrow(p, up); });
        }
    }
    if (!ui::FindAnimationClip(kBusyClip)) {
        ui::AnimationClip clip;
        for (int frame = 0; frame < kBusyFrameCount; ++frame) {
            const int id = kBusyClip + 1 + frame;
            ui::RegisterDrawing(id, kBusyFrameSize, [frame](ui::Painter& p) { DrawBusyFrame(p, frame); });
            clip.frames.push_back(id);
        }
        ui::RegisterAnimationClip(kBusyClip, std::move(clip));
    }
    if (!ui::HasImage(kMainWindowIcon))
        ui::RegisterDrawing(kMainWindowIcon, {32, 32}, DrawIcon);
}

}  // namespace reader
