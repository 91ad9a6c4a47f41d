// Remembered window places through the Qt backend offscreen, whose windows have a frame: each start gives back
// the frame that the last one saved, in the dialogs' five-number form and in the main window's eleven-number
// placement (a maximised window maximised again, over its normal frame), and a place that does not fit the
// screen comes back on it.
#include "core/dialogs/dialog_position.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui_thread.h"
#include "platform/ui/window_placement.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace platform::ui {
void PrintTo(const Rect& r, std::ostream* out)
{
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace platform::ui

namespace {

namespace ui = platform::ui;

ui::DialogTemplate Window(unsigned style)
{
    using namespace ui;
    return DialogTemplate{900,
                          "Places",
                          "IDD_PLACES",
                          {0, 0, 240, 150},
                          {
                              {Kind::ListBox, 100, {6, 6, 228, 116}},
                              {Kind::Button, kIdOk, {184, 130, 50, 14}, "OK", style::Default},
                          },
                          style};
}

// One way of remembering a place: what the program writes at the end and reads at the next start.
struct Form
{
    const char* name;
    std::function<void(ui::Dialog&)> save;
    std::function<void(ui::Dialog&)> restore;
};

const Form kForms[] = {
    {"dialog position", [](ui::Dialog& d) { core::SaveDialogPos("IDD_PLACES", &d); },
     [](ui::Dialog& d) { core::RestoreDialogLayout("IDD_PLACES", d, {}); }},
    {"window placement",
     [](ui::Dialog& d) {
         core::ProfileWriteString(core::ProfileSection::Dialogs, "IDD_PLACES",
                                  ui::FormatPlacement(d.GetWindowPlacement()), false);
     },
     [](ui::Dialog& d) {
         ui::WindowPlacement p;
         if (ui::ParsePlacement(core::ProfileGetString(core::ProfileSection::Dialogs, "IDD_PLACES", ""), p))
             d.SetWindowPlacement(p);
     }},
};

class DialogPositionQt : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        core::SetProfileFileName(m_dir / "vesk.ini");
    }

    // A start of the program: the window is made, put where it was, shown, and (when given) moved and sized
    // by the user; at the end its place is saved. Returns the frame and the client area it had.
    std::pair<ui::Rect, ui::Rect> Run(const Form& form, unsigned style, const ui::Rect* user_frame = nullptr)
    {
        ui::Dialog d(Window(style));
        d.Create();
        form.restore(d);
        d.ShowWindow(true);
        ui::ProcessUiEvents();
        if (user_frame) {
            d.MoveWindow(*user_frame);
            ui::ProcessUiEvents();
        }
        const std::pair<ui::Rect, ui::Rect> seen{d.WindowRect(), d.ClientRect()};
        form.save(d);
        d.DestroyWindow();
        return seen;
    }

    testsupport::TempDir m_dir;
};

TEST_F(DialogPositionQt, EveryStartGivesBackTheSavedFrame)
{
    const ui::Rect desk = ui::DesktopRect();
    for (const Form& form : kForms) {
        for (const unsigned style : {ui::dialog_style::Resizable, 0u}) {
            SCOPED_TRACE(std::string(form.name) + (style ? ", resizable" : ", fixed size"));
            core::ProfileWriteString(core::ProfileSection::Dialogs, "IDD_PLACES", "", false);
            // The first start sizes the window (a fixed one is only moved) and ends with it there.
            const auto [first_frame, first_client] = Run(form, style);
            ASSERT_GT(first_frame.Width(), first_client.Width()) << "the offscreen windows have no frame";
            ui::Rect user = first_frame.Offset(desk.left + 40 - first_frame.left, desk.top + 30 - first_frame.top);
            if (style) {
                user.right = user.left + first_frame.Width() + 90;
                user.bottom = user.top + first_frame.Height() + 60;
            }
            const auto [frame, client] = Run(form, style, &user);
            EXPECT_EQ(frame, user);
            const std::string saved = core::ProfileGetString(core::ProfileSection::Dialogs, "IDD_PLACES", "");
            for (int start = 1; start <= 5; ++start) {
                SCOPED_TRACE(start);
                const auto [again_frame, again_client] = Run(form, style);
                EXPECT_EQ(again_frame, frame);
                EXPECT_EQ(again_client, client);
                EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Dialogs, "IDD_PLACES", ""), saved);
            }
        }
    }
}

TEST_F(DialogPositionQt, APlaceBeyondTheScreenComesBackOnIt)
{
    const ui::Rect desk = ui::DesktopRect();
    // Saved as the program saves it: a window put there, then its place written.
    const auto save_at = [](const Form& form, unsigned style, auto frame_of) {
        ui::Dialog d(Window(style));
        d.Create();
        d.MoveWindow(frame_of(d.WindowRect()));
        form.save(d);
        d.DestroyWindow();
    };
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        // From a larger screen: below and to the right of this one, and larger than it.
        save_at(form, ui::dialog_style::Resizable, [&](const ui::Rect&) {
            return ui::Rect{desk.right + 600, desk.bottom + 400, desk.right + 1200 + desk.Width(),
                            desk.bottom + 500 + desk.Height()};
        });
        const auto [frame, client] = Run(form, ui::dialog_style::Resizable);
        EXPECT_EQ(frame, desk);
        EXPECT_GT(client.Width(), 0);
        // A window that may not be sized, partly beyond the top left corner: moved on, its size kept.
        save_at(form, 0, [&](const ui::Rect& r) { return r.Offset(desk.left - 150 - r.left, desk.top - 90 - r.top); });
        ui::Dialog fixed(Window(0));
        fixed.Create();
        const ui::Rect size = fixed.WindowRect();
        fixed.DestroyWindow();
        const auto [fixed_frame, fixed_client] = Run(form, 0);
        EXPECT_EQ(fixed_frame, size.Offset(desk.left - size.left, desk.top - size.top));
    }
}

TEST_F(DialogPositionQt, AMaximizedWindowComesBackMaximizedOverItsNormalFrame)
{
    const ui::Rect desk = ui::DesktopRect();
    ui::WindowPlacement placement;
    placement.show_cmd = ui::kShowMaximized;
    placement.normal = {desk.left + 50, desk.top + 40, desk.left + 450, desk.top + 340};
    std::string saved = ui::FormatPlacement(placement);
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE(start);
        ui::Dialog d(Window(ui::dialog_style::Resizable | ui::dialog_style::MaximizeBox));
        d.Create();
        ui::WindowPlacement p;
        ASSERT_TRUE(ui::ParsePlacement(saved, p));
        d.SetWindowPlacement(p);
        d.ShowWindow(true);
        ui::ProcessUiEvents();
        EXPECT_TRUE(d.IsZoomed());
        EXPECT_GT(d.WindowRect().Width(), placement.normal.Width());  // it fills the screen
        EXPECT_EQ(d.GetWindowPlacement(), placement);
        saved = ui::FormatPlacement(d.GetWindowPlacement());
        d.DestroyWindow();
    }
}

}  // namespace
