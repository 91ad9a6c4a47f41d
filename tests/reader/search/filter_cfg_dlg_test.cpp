// The display filter dialog: a rule chosen clears the others and enables its edit, "->" copies the shown mail's
// field, "Use" makes the record the filter in use, Cancel leaves it, and "Default" writes exactly the 296 bytes
// python3's struct packs for the same fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/box_style.h"
#include "platform/ui/testing.h"
#include "reader/search/filter_cfg_dlg.h"
#include "reader/search/search_host.h"
#include "tests/reader/search/fake_reader.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
using D = reader::CFilterCfgDlg;

class FilterDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        core::SetProfileFileName(m_dir / "vesk.ini");
        char cwd[4096];
        m_old = getcwd(cwd, sizeof cwd) ? cwd : ".";
        ASSERT_EQ(chdir(m_dir.Str().c_str()), 0);
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        core::LoadBasePaths(m_dir.Str());
        reader::SetSearchHost(&m_reader);
    }
    void TearDown() override
    {
        reader::SetSearchHost(nullptr);
        ui::testing::Reset();
        (void)chdir(m_old.c_str());
    }
    testsupport::TempDir m_dir;
    std::string m_old;
    testsearch::FakeReader m_reader;
};

TEST_F(FilterDialog, ARuleClearsTheOthersAndUseMakesItTheFilter)
{
    D dialog;
    ui::testing::ExpectDialog(D::kDialogKey, [](ui::Dialog& d) {
        EXPECT_EQ(d.GetCheck(D::kNoFilter), 1);
        EXPECT_FALSE(d.IsEnabled(D::kFromText));
        EXPECT_FALSE(d.IsEnabled(D::kCountText));
        d.Click(D::kFrom);
        EXPECT_TRUE(d.IsEnabled(D::kFromText));
        EXPECT_TRUE(d.IsEnabled(D::kFromCopy));
        d.Click(D::kFromCopy);
        EXPECT_EQ(d.Text(D::kFromText), "Ivan Petrov");
        d.Click(D::kUnread);
        EXPECT_EQ(d.GetCheck(D::kFrom), 0);
        EXPECT_FALSE(d.IsEnabled(D::kFromText));
        d.Click(D::kInverse);
        d.Click(D::kShowLast);
        EXPECT_TRUE(d.IsEnabled(D::kCountText));
        d.SetText(D::kCountText, "30");
        d.Click(D::kUse);
    });
    EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
    EXPECT_EQ(m_reader.filter_set, 1);
    const reader::DisplayFilter& f = m_reader.filter;
    EXPECT_EQ(f.unread, 1);
    EXPECT_EQ(f.sender_contains, 0);
    EXPECT_EQ(f.no_filter, 0);
    EXPECT_EQ(f.inverse, 1);
    EXPECT_EQ(f.sender_text.Get(), "Ivan Petrov");  // the edits are kept whatever the rule
    EXPECT_EQ(f.LastMailsLimit(), 30);

    D again;
    ui::testing::ExpectDialog(D::kDialogKey, [](ui::Dialog& d) {
        EXPECT_EQ(d.GetCheck(D::kUnread), 1);
        d.Click(D::kNoFilter);
        d.Click(D::kCancel);
    });
    EXPECT_EQ(again.DoModal(), ui::kIdCancel);
    EXPECT_EQ(m_reader.filter_set, 1);
    EXPECT_EQ(m_reader.filter.unread, 1);
}

TEST_F(FilterDialog, DefaultWritesTheRecordAsStructPacksIt)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    D dialog;
    ui::testing::ExpectDialog(D::kDialogKey, [](ui::Dialog& d) {
        d.Click(D::kFrom);
        d.SetText(D::kFromText, "Petrov");
        d.Click(D::kInverse);  // not stored by Default: it goes as it stood at opening
        d.Click(D::kShowLast);
        d.SetText(D::kCountText, "25");
        ui::testing::QueueBoxAnswer(ui::kIdNo);
        d.Click(D::kDefault);
        EXPECT_FALSE(std::filesystem::exists("mfilter.cfg"));
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        d.Click(D::kDefault);
        EXPECT_TRUE(d.HasWindow());
        d.Click(D::kCancel);
    });
    EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);
    EXPECT_EQ(m_reader.filter_set, 0);  // the filter in use changes only with Use
    const testsupport::RunResult packed = testsupport::RunPeer(
        {"python3", "-c",
         "import struct, sys\n"
         "sys.stdout.buffer.write(struct.pack('<10i40s40s40s40s3i40si40s', 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, b'', b'',"
         " b'Petrov', b'', 0, 0, 0, b'', 1, b'25'))\n"});
    ASSERT_EQ(packed.exit_code, 0) << packed.output;
    ASSERT_EQ(packed.output.size(), 296u);
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "mfilter.cfg"), packed.output);
}

}  // namespace
