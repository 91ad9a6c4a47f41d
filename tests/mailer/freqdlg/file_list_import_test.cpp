// The file-list import: a zipped list unpacked into the work folder and stored over an existing list of the
// address, a list not packed taken from its path, and the entries refused.
#include "mailer/freqdlg/file_list_import_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/packers/packer_table.h"
#include "core/settings/base_paths.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "platform/win/process.h"
#include "tests/mailer/freqdlg/freq_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using I = mailer::CFilelistImportDlg;

class FileListImport : public freqfix::FreqTest
{
protected:
    void SetUp() override
    {
        FreqTest::SetUp();
        ASSERT_TRUE(testsupport::RequirePeer("zip"));
        core::LoadPackerTable(true);
        fs::create_directories(core::InboundPath());
    }
};

TEST_F(FileListImport, AZippedListReplacesTheStoredOneOfTheAddress)
{
    const std::string list = "NODELIST.ZIP  120K  The weekly nodelist\r\nPOINTS.ZIP  40K\r\n";
    testsupport::WriteFileText(m_dir / "files.lst", list);
    platform::win::ProcessOptions zip;
    zip.argv = {"zip", "-q", "-j", core::InboundPath() + "/5020LIST.ZIP", m_dir / "files.lst"};
    zip.output = platform::win::ProcessOutput::Discard;
    ASSERT_EQ(platform::win::RunProcess(zip).exit_code, 0);
    const std::string stored = Util() + "/2_5020_1.filelist";
    testsupport::WriteFileText(stored, "OLD LIST\n");

    I dialog(m_dir.Str(), Util());
    EXPECT_EQ(testsupport::RunScripted(
                  dialog,
                  [&](ui::Dialog& d) {
                      EXPECT_EQ(d.Text(I::kFolder), core::InboundPath());
                      EXPECT_EQ(testsupport::ListItems(d, I::kPacked), std::vector<std::string>{"5020LIST.ZIP"});
                      ui::ListBox(d, I::kPacked).SetCurSel(0);
                      d.Click(I::kExtract);
                      ASSERT_EQ(testsupport::ListItems(d, I::kUnpacked), std::vector<std::string>{"files.lst"});
                      ui::ListBox(d, I::kUnpacked).SetCurSel(0);
                      d.SetText(I::kAddress, "2:5020");
                      d.Click(I::kImport);  // not an address of a node
                      d.SetText(I::kFilePath, m_dir / "files.lst");
                      d.SetText(I::kAddress, "2:5020/1");
                      d.Click(I::kImport);  // both a path and an unpacked file
                      d.SetText(I::kFilePath, "");
                      d.Click(I::kImport);
                  }),
              I::kImport);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"2:5020 is not a correct FidoNet address.",
                                                 "Give either a file list path or a file, not both."}));
    EXPECT_EQ(testsupport::ReadFileText(stored), list);
    EXPECT_TRUE(fs::is_empty(dialog.WorkFolder()));
}

TEST_F(FileListImport, AListNotPackedIsTakenFromItsPath)
{
    testsupport::WriteFileText(m_dir / "plain.txt", "A.ZIP\n");
    I dialog(m_dir.Str(), Util());
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        d.Click(I::kImport);  // nothing chosen: nothing happens
        d.SetText(I::kFilePath, m_dir / "plain.txt");
        d.SetText(I::kAddress, "2:5030/2.4");
        d.Click(I::kImport);
    });
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(testsupport::ReadFileText(Util() + "/2_5030_2_4.filelist"), "A.ZIP\n");
}

}  // namespace
