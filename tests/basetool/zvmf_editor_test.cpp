// The archive editor without a screen: open, delete, the message buffer both ways, append and save keep the
// archive's description; short and damaged archives; the search over the last rows; the close question.
#include "basetool/zvmf_editor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "basetool/tool_program.h"
#include "basetool/tool_text.h"
#include "basetool/zvmf_file.h"
#include "basetool/zvmf_info_dlg.h"
#include "core/util/byte_fields.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_view.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "tests/basetool/tool_test_support.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
namespace le = core::le;
using basetool::ToolText;
using basetool::ZvmfEditor;
using E = ZvmfEditor;

using tooltest::Mail;
using tooltest::Records;

std::string Oem(const char* utf8)
{
    return pw::FromUtf8(utf8, pw::CodePage::Cp866);
}

class ZvmfEditorTest : public tooltest::ToolTest
{
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        ASSERT_TRUE(m_program.Buffer().Create());
    }
    void TearDown() override
    {
        m_program.Buffer().Destroy();
        ToolTest::TearDown();
    }
    // An archive of the mails (and a description) written by the archive access itself.
    std::string Archive(const std::string& name, const std::vector<std::uint8_t>& records,
                        std::optional<std::string> description = std::nullopt)
    {
        const std::string vmf = m_dir / (name + ".vmf");
        testsupport::WriteFileBytes(vmf, records);
        const std::string archive = m_dir / name;
        basetool::ZvmfContent content;
        content.records_file = vmf;
        content.description = std::move(description);
        basetool::WriteZvmf(archive, content);
        return archive;
    }
    // The mails' senders in the archive's "base.vmf".
    std::vector<std::string> Senders(const std::string& archive)
    {
        const std::string out = m_dir / "check.vmf";
        EXPECT_TRUE(basetool::ExtractZvmfMember(archive, basetool::kZvmfRecordsMember, out));
        std::ifstream in(out, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::string> senders;
        for (std::size_t at = 0; at + basetool::kVmfHeaderSize <= bytes.size();) {
            basetool::VmfHeader h{};
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), h.size(), h.begin());
            senders.push_back(basetool::vmf::GetText(h, basetool::vmf::kFrom, 36));
            at += h.size() + static_cast<std::size_t>(le::GetI32(h, basetool::vmf::kTextLength));
        }
        return senders;
    }
    int Run(const std::string& file, const std::function<void(ZvmfEditor&)>& script)
    {
        ZvmfEditor editor(m_program, file);
        ui::testing::ExpectDialog(E::kDialogKey, [&](ui::Dialog& d) { script(static_cast<ZvmfEditor&>(d)); });
        const int result = editor.DoModal();
        EXPECT_TRUE(ui::testing::Failures().empty());
        return result;
    }

    testsupport::TempDir m_dir;
    basetool::ToolProgram m_program{{}, Paths(), basetool::ToolWindows{}};
    const std::vector<Mail> m_mails{{"Ivan", "One", "First text\r"},
                                    {Oem("Пётр"), Oem("Два"), Oem("Второй текст\r--- x\r")},
                                    {"Olga", "Three", "Third text\r"}};
};

TEST_F(ZvmfEditorTest, DeletePasteAppendAndSaveKeepTheDescription)
{
    const std::string archive = Archive("a.zvmf", Records(m_mails), "About\r\nthese mails\r\n");
    const std::string other = Archive("b.zvmf", Records({{"Zoe", "Other", "Other text\r"}}));
    Run(archive, [&](ZvmfEditor& d) {
        ASSERT_EQ(d.Count(), 3);
        EXPECT_EQ(d.Text(E::kFromName), "Ivan");
        EXPECT_EQ(d.Text(E::kFromAddress), "2:5020/0.0");
        EXPECT_EQ(d.Text(E::kEcho), "RU.TEST");
        d.SelectItem(E::kList, 1);
        EXPECT_EQ(d.Text(E::kFromName), pw::OemToAnsi(Oem("Пётр")));
        EXPECT_NE(ui::RichText(d, E::kText).Text().find(pw::OemToAnsi(Oem("Второй текст"))), std::string::npos);
        // Row 0 into the buffer, row 1 out, the buffer and the other archive in at the end.
        d.SelectItem(E::kList, 0);
        d.Click(E::kCopyToBuffer);
        EXPECT_EQ(m_program.Buffer().GetCount(), 1);
        d.SelectItem(E::kList, 1);
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        d.Click(E::kDelete);
        EXPECT_EQ(d.Count(), 2);
        EXPECT_TRUE(d.Modified());
        d.Click(E::kPasteBuffer);
        ui::testing::QueueFileAnswer(other);
        d.Click(E::kAppendArchive);
        ASSERT_EQ(d.Count(), 4);
        EXPECT_EQ(ui::ListView(d, E::kList).ItemText(3, 0), "3");  // numbered from 0 again
        EXPECT_EQ(ui::ListView(d, E::kList).ItemText(3, 2), "Zoe");
        d.Click(E::kSave);
        EXPECT_FALSE(d.Modified());  // cleared by the written archive
        EXPECT_TRUE(tooltest::ShownBoxes().empty() ||
                    tooltest::ShownBoxes() == std::vector<std::string>{"ZvmfDeleteAsk"});
        d.Click(E::kClose);
    });
    EXPECT_EQ(Senders(archive), (std::vector<std::string>{"Ivan", "Olga", "Ivan", "Zoe"}));
    EXPECT_EQ(basetool::ReadZvmfDescription(archive), "About\r\nthese mails\r\n");
    // The working copy is gone with the window.
    EXPECT_FALSE(pw::IsFile(Paths().temp_folder + "/vesktool.vmf"));
}

TEST_F(ZvmfEditorTest, TheDescriptionIsWrittenIntoTheArchiveAndSaveAsTakesItAlong)
{
    const std::string archive = Archive("a.zvmf", Records(m_mails));
    const std::string copy = m_dir / "copy.zvmf";
    Run(archive, [&](ZvmfEditor& d) {
        ui::testing::ExpectDialog(basetool::ZvmfInfoDlg::kDialogKey, [](ui::Dialog& info) {
            EXPECT_EQ(info.Text(basetool::ZvmfInfoDlg::kDescription), "");  // the archive has none
            info.SetText(basetool::ZvmfInfoDlg::kDescription, "New\r\ndescription");
            info.Click(ui::kIdOk);
        });
        d.Click(E::kInfo);
        ui::testing::QueueFileAnswer(copy);
        d.Click(E::kSaveAs);
        EXPECT_EQ(d.ArchiveName(), copy);
        d.Click(E::kClose);
    });
    EXPECT_EQ(basetool::ReadZvmfDescription(archive), "New\r\ndescription\r\n");
    EXPECT_EQ(basetool::ReadZvmfDescription(copy), "New\r\ndescription\r\n");
    EXPECT_EQ(Senders(copy).size(), 3u);
}

TEST_F(ZvmfEditorTest, ShortAndDamagedArchives)
{
    // Fewer than ten bytes of mails: the format box, and the editor closes.
    const std::string tiny = Archive("tiny.zvmf", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ZvmfEditor closed(m_program, tiny);
    EXPECT_EQ(closed.DoModal(), ui::kIdCancel);  // closed before it is shown
    EXPECT_EQ(closed.Count(), 0);
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"ZvmfBadFormat"});
    // A record whose text runs past the end: the box, and the rows before it stay.
    std::vector<std::uint8_t> records = Records(m_mails);
    records.resize(records.size() - 3);
    const std::string cut = Archive("cut.zvmf", records);
    ui::testing::ClearBoxLog();
    Run(cut, [&](ZvmfEditor& d) {
        EXPECT_EQ(d.Count(), 2);
        EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"ZvmfBadFormat"});
        d.SelectItem(E::kList, 1);
        EXPECT_EQ(d.Text(E::kFromName), pw::OemToAnsi(Oem("Пётр")));
        d.Click(E::kClose);
    });
    // A missing file: its box, nothing opened.
    ui::testing::ClearBoxLog();
    Run({}, [&](ZvmfEditor& d) {
        d.OpenArchive(m_dir / "none.zvmf");
        EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"ZvmfNotFound"});
        EXPECT_EQ(d.Count(), 0);
        ui::testing::ClearBoxLog();
        d.Click(E::kInfo);
        EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"ZvmfNoArchive"});
        d.Click(E::kClose);
    });
}

TEST_F(ZvmfEditorTest, AHitInTheLastRowsGetsNoNotFoundBoxAndTheNextSearchStartsOver)
{
    const std::string archive = Archive("a.zvmf", Records(m_mails));
    Run(archive, [&](ZvmfEditor& d) {
        d.Click(E::kFind);
        ui::FindDialog* find = d.FindWindow();
        ASSERT_NE(find, nullptr);
        EXPECT_FALSE(find->IsVisible(ui::FindDialog::kDown));
        find->TypeText(ui::FindDialog::kWhat, "third");
        ui::testing::ClearBoxLog();
        find->Click(ui::kIdOk);
        EXPECT_EQ(ui::ListView(d, E::kList).Focused(), 2);
        EXPECT_EQ(d.Text(E::kPanel0), ToolText("Найдено в тексте"));
        EXPECT_TRUE(tooltest::ShownBoxes().empty());
        const auto spans = ui::RichText(d, E::kText).Spans();
        ASSERT_FALSE(spans.empty());
        EXPECT_EQ(spans.back().color, ui::Rgb(255, 0, 255));
        find->Click(ui::kIdOk);  // nothing after the last row
        EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"HdrNotFound"});
        // A sender in the second-to-last row; then, from row 0 again, the subject of the first.
        find->TypeText(ui::FindDialog::kWhat, pw::OemToAnsi(Oem("пётр")));
        find->Click(ui::kIdOk);
        EXPECT_EQ(ui::ListView(d, E::kList).Focused(), 1);
        find->TypeText(ui::FindDialog::kWhat, "one");
        find->Click(ui::kIdOk);
        EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"HdrNotFound", "HdrNotFound"}));
        find->Click(ui::kIdOk);
        EXPECT_EQ(ui::ListView(d, E::kList).Focused(), 0);
        EXPECT_EQ(d.Text(E::kPanel0), ToolText("Найдено в кладжах"));  // the header only, not the text
        find->Click(ui::kIdCancel);
        d.Click(E::kClose);
    });
}

TEST_F(ZvmfEditorTest, TheCloseQuestionCanKeepTheWindowAndStopAnOpen)
{
    const std::string archive = Archive("a.zvmf", Records(m_mails), "kept");
    const std::string other = Archive("b.zvmf", Records({{"Zoe", "Other", "Other text\r"}}));
    const int result = Run(archive, [&](ZvmfEditor& d) {
        ui::testing::QueueBoxAnswer(ui::kIdNo);
        d.Click(E::kDelete);  // answered No: nothing goes, yet the archive counts as changed
        EXPECT_EQ(d.Count(), 3);
        EXPECT_TRUE(d.Modified());
        ui::testing::ClearBoxLog();
        ui::testing::QueueBoxAnswer(ui::kIdCancel);
        d.OpenArchive(other);  // Cancel at the question: the open archive stays
        EXPECT_EQ(d.ArchiveName(), archive);
        EXPECT_EQ(d.Count(), 3);
        ui::testing::QueueBoxAnswer(ui::kIdCancel);
        d.Click(E::kClose);
        EXPECT_TRUE(d.Modified());
        EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"ZvmfSaveAsk", "ZvmfSaveAsk"}));
        ui::testing::QueueBoxAnswer(ui::kIdNo);
        d.Click(E::kClose);
    });
    EXPECT_EQ(result, ui::kIdCancel);
    EXPECT_EQ(Senders(archive).size(), 3u);
}

TEST_F(ZvmfEditorTest, AFailedSaveKeepsTheArchiveAndTheChanges)
{
    const std::string archive = Archive("a.zvmf", Records(m_mails), "kept");
    Run(archive, [&](ZvmfEditor& d) {
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        d.Click(E::kDelete);
        ui::testing::ClearBoxLog();
        pw::SetFileWriteHook([](const std::string&) { return ENOSPC; });
        d.Click(E::kSave);
        pw::SetFileWriteHook({});
        EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"ZvmfFailed"});
        EXPECT_TRUE(d.Modified());
        EXPECT_EQ(d.Count(), 2);  // the working copy is whole
        ui::testing::QueueBoxAnswer(ui::kIdNo);
        d.Click(E::kClose);
    });
    EXPECT_EQ(Senders(archive).size(), 3u);
    EXPECT_EQ(basetool::ReadZvmfDescription(archive), "kept");
}

TEST_F(ZvmfEditorTest, TheTextSavedAsRtfReadsBackAsTyped)
{
    if (!testsupport::RequirePeer("unrtf"))
        return;
    const std::string typed = "Look: {\\field{\\*\\fldinst HYPERLINK \"http://x\"}} and *bold*\r * Origin: here\r";
    const std::string archive = Archive("a.zvmf", Records({{"Ivan", "Rtf", typed}}));
    const std::string rtf = m_dir / "mail.rtf";
    Run(archive, [&](ZvmfEditor& d) {
        d.Click(E::kAttributes);  // the text as stored: its stars are no markup then
        ui::testing::QueueFileAnswer(rtf);
        d.Click(E::kSaveRtf);
        d.Click(E::kClose);
    });
    const auto r = testsupport::RunPeer({"unrtf", "--text", rtf});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("Look: {\\field{\\*\\fldinst HYPERLINK \"http://x\"}} and *bold*"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(" * Origin: here"), std::string::npos) << r.output;
}

}  // namespace
