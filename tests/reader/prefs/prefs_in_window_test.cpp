// The colours dialog over a running main window: the window's lists take the line distances while the sliders
// move, and Cancel gives them back with "vesk.ini" untouched.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/msgbase/area_database.h"
#include "mailproc/scanner/scan_worker.h"
#include "platform/ui/application.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/testing.h"
#include "platform/ui/ui_thread.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/prefs/color_cfg_dlg.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/reader/mainwnd/fake_services.h"

namespace {

namespace ui = platform::ui;
namespace ctl = reader::ctl;
using reader::CMainReaderDlg;

class PrefsInWindow : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        ui::testing::SetManualTimers(true);
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas());
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    }
    void TearDown() override
    {
        mailproc::WaitForOutboundScan();
        ui::ProcessPendingCalls();
        ui::testing::Reset();
        fixture::MsgBaseTest::TearDown();
    }
    mainwnd_test::FakeServiceSet m_fakes;
};

TEST_F(PrefsInWindow, LineDistancesFollowTheSlidersAndCancelRestoresThem)
{
    CMainReaderDlg window({"nosplash"}, m_fakes.Services());
    ui::testing::ExpectDialog(CMainReaderDlg::kDialogKey, [&](ui::Dialog& d) {
        auto& w = static_cast<CMainReaderDlg&>(d);
        const auto height = [&w](int id) { return ui::ListBox(w, id).ItemHeight(); };
        EXPECT_EQ(height(ctl::kTextList), 14);
        EXPECT_EQ(height(ctl::kSubjectList), 14);
        const std::string ini = testsupport::ReadFileText(m_dir / "vesk.ini");
        using D = reader::CColorCfgDlg;
        D colours;
        ui::testing::ExpectDialog(colours.Key(), [&](ui::Dialog&) {
            ui::TrackBar(colours, D::kTextSlider).Drag(25);
            ui::TrackBar(colours, D::kSubjSlider).Drag(20);
            colours.FireTimer(D::kTimer);
            EXPECT_EQ(height(ctl::kTextList), 25);
            EXPECT_EQ(height(ctl::kSubjectList), 20);
            EXPECT_EQ(height(ctl::kSideList), 20);
            colours.Click(D::kCancel);
        });
        EXPECT_EQ(colours.DoModal(), ui::kIdCancel);
        EXPECT_EQ(height(ctl::kTextList), 14);
        EXPECT_EQ(height(ctl::kSubjectList), 14);
        EXPECT_EQ(testsupport::ReadFileText(m_dir / "vesk.ini"), ini);
        w.SendCommand(ctl::kExit);
    });
    window.DoModal();
}

}  // namespace
