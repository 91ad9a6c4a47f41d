// Work behind a window with the Qt backend offscreen: clicks queued as the window system delivers them reach the
// working window at the work's pumps, never the window behind it, and no window while no work window is set.
#include "platform/ui/work_window.h"

#include <gtest/gtest.h>

#include "platform/ui/box_style.h"
#include "platform/ui/dialog.h"
#include "platform/ui/testing.h"
#include "tests/support/qt_input.h"
#include "tests/support/qt_screen.h"

namespace ui = platform::ui;

namespace {

enum : int { kStop = 100, kCommand = 101 };

ui::DialogTemplate ButtonTemplate(const char* key, int button, const char* text)
{
    using namespace ui;
    return DialogTemplate{310, text, key, {0, 0, 120, 40}, {{Kind::Button, button, {30, 12, 60, 14}, text}}};
}

using WorkWindowQtTest = testsupport::QtScreenTest;

// Pumps as the work does between its steps, at most `steps` times, until `done`.
template <class F> void PumpUntil(int steps, F done)
{
    for (int i = 0; i < steps && !done(); ++i)
        ui::PumpWork();
}

}  // namespace

TEST_F(WorkWindowQtTest, TheWorkingWindowAloneTakesClicksWhileItsWorkPumps)
{
    ui::Dialog main(ButtonTemplate("IDD_QT_MAIN", kCommand, "Command"));
    int commands = 0;
    main.On(kCommand, ui::Notify::Clicked, [&] { ++commands; });
    ui::testing::ExpectDialog("IDD_QT_MAIN", [&](ui::Dialog& m) {
        ui::Dialog progress(ButtonTemplate("IDD_QT_PROGRESS", kStop, "Stop"));
        bool stop = false;
        progress.On(kStop, ui::Notify::Clicked, [&] { stop = true; });
        ASSERT_TRUE(progress.Create(&m));
        progress.ShowWindow(true);

        // No work window: the pump lets no click through.
        ASSERT_TRUE(testsupport::QueueClick(progress, kStop));
        PumpUntil(20, [&] { return stop; });
        EXPECT_FALSE(stop);
        {
            ui::WorkWindow busy(progress);
            // The click waiting since then comes in now; the window behind gets none of its own.
            ASSERT_TRUE(testsupport::QueueClick(m, kCommand));
            PumpUntil(20, [&] { return stop; });
            EXPECT_TRUE(stop);
            PumpUntil(20, [] { return false; });
            EXPECT_EQ(commands, 0);
        }
        progress.DestroyWindow();
        // Once the work is over the window behind takes clicks again; the one it was sent then was dropped.
        ASSERT_TRUE(testsupport::QueueClick(m, kCommand));
        ui::WorkWindow busy(m);
        PumpUntil(20, [&] { return commands > 0; });
        EXPECT_EQ(commands, 1);
        m.EndDialog(ui::kIdOk);
    });
    EXPECT_EQ(main.DoModal(), ui::kIdOk);
}
