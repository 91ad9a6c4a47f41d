// The Qt backend offscreen: dialogs become widgets that mirror their state, modal scripts run once the window
// is shown, boxes asked on worker threads come through the event loop, and any window saves as a PNG.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace ui = platform::ui;

namespace {

enum : int { kLabel = 100, kEdit = 101, kList = 102, kCheck = 103 };

ui::DialogTemplate SampleTemplate()
{
    using namespace ui;
    return DialogTemplate{300,
                          "Setup",
                          "IDD_QT_SAMPLE",
                          {0, 0, 200, 110},
                          {
                              {Kind::Static, kLabel, {8, 8, 180, 10}, "&Name:"},
                              {Kind::Edit, kEdit, {8, 20, 120, 12}},
                              {Kind::ListBox, kList, {8, 36, 120, 40}, "", style::TabStops},
                              {Kind::Check, kCheck, {136, 36, 60, 10}, "Flag"},
                              {Kind::Button, kIdOk, {136, 88, 56, 14}, "OK", style::Default},
                          }};
}

using QtBackendTest = testsupport::QtScreenTest;

}  // namespace

TEST_F(QtBackendTest, ModalScriptRunsOnTheShownWindowAndSavesItsImage)
{
    testsupport::TempDir dir;
    const std::string png = dir / "sample.png";
    ui::Dialog d(SampleTemplate());
    const std::string cyrillic = platform::win::FromUtf8("Проверка", platform::win::CodePage::Cp1251);
    ui::testing::ExpectDialog("IDD_QT_SAMPLE", [&](ui::Dialog& dlg) {
        EXPECT_TRUE(dlg.IsWindowVisible());
        dlg.SetText(kEdit, cyrillic);
        dlg.SetCaption(platform::win::FromUtf8("Настройка", platform::win::CodePage::Cp1251));
        ui::ListBox list(dlg, kList);
        list.AddString("2:5020/1\tBoss");
        list.AddString("2:5020/2\tPoint");
        list.SetCurSel(1);
        dlg.Click(kCheck);
        EXPECT_TRUE(dlg.SaveImage(png));
        dlg.Click(ui::kIdOk);
    });
    EXPECT_EQ(d.DoModal(), ui::kIdOk);
    EXPECT_EQ(d.Text(kEdit), cyrillic);
    EXPECT_EQ(d.GetCheck(kCheck), 1);
    int width = 0, height = 0;
    ASSERT_TRUE(testsupport::PngSize(png, width, height));
    EXPECT_GT(width, 250);
    EXPECT_GT(height, 150);
    // Save a copy where a person can look at it.
    const auto shots = std::filesystem::path(testsupport::BinaryDir()) / "screenshots";
    std::filesystem::create_directories(shots);
    std::filesystem::copy_file(png, shots / "qt_sample.png", std::filesystem::copy_options::overwrite_existing);
}

TEST_F(QtBackendTest, WorkerBoxIsAnsweredThroughTheEventLoop)
{
    ui::Dialog d(SampleTemplate());
    std::atomic<int> worker_answer{0};
    std::thread worker;
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    ui::testing::ExpectDialog("IDD_QT_SAMPLE", [&](ui::Dialog& dlg) {
        // The worker asks while this window runs modally; its box comes through the modal loop.
        worker = std::thread([&] {
            worker_answer = ui::ShowMessageBox("Really?", "Vesk: Question", 0x124);
            ui::PostToUiThread([&dlg] { dlg.EndDialog(ui::kIdCancel); });
        });
    });
    EXPECT_EQ(d.DoModal(), ui::kIdCancel);
    worker.join();
    EXPECT_EQ(worker_answer.load(), ui::kIdNo);
}
