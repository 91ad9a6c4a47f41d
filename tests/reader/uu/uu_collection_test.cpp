// The collection decoders of the message base with the reader's UU decoder installed, as the program runs them:
// the save dialog, the catalog's boxes and the notice, without a screen.
#include "core/mail/uu_collection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/dialogs/notices.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "reader/uu/uu_decoder.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;

class RecordingNotices : public core::NoticeWindows
{
public:
    std::vector<std::pair<std::string, int>> shown;
    void ShowNotice(std::string_view text, int milliseconds) override { shown.emplace_back(text, milliseconds); }
    int AskTimedQuestion(std::string_view, int answer, int, std::string_view, std::string_view) override
    {
        return answer;
    }
};

// "Hello, world!\n" as uuencode writes it.
const std::vector<std::string> kEncoded = {"begin 644 hello.txt", ".2&5L;&\\L('=O<FQD(0H`", "`", "end"};
const std::string kDecoded = "Hello, world!\n";

class UuCollectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        fs::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        core::SetNoticeWindows(&m_notices);
        reader::InstallUuDecoder(nullptr);
        core::ClearCollectedUuLines();
    }
    void TearDown() override
    {
        core::SetNoticeWindows(nullptr);
        core::SetUuDecoderMaker({});
        core::ClearCollectedUuLines();
        ui::testing::Reset();
    }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : ui::testing::BoxLog())
            texts.push_back(box.text);
        return texts;
    }

    testsupport::TempDir m_dir;
    RecordingNotices m_notices;
};

struct Case
{
    const char* what;
    std::vector<std::string> lines;
    bool cancel;
    const char* box;  // the box text, or null for none
    bool done;        // the notice "Done" for 400 ms
    bool file;        // the decoded file is there, whole
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"a whole file", kEncoded, false, nullptr, true, true},
        {"mail text around it",
         {"Hi All,", kEncoded[0], kEncoded[1], kEncoded[2], kEncoded[3], "--- tear"},
         false,
         nullptr,
         true,
         true},
        {"no end line", {kEncoded[0], kEncoded[1], kEncoded[2], "stop"}, false, "Error while decoding.", false, true},
        {"the lines end in the data",
         {kEncoded[0], kEncoded[1]},
         false,
         "The UU-encoded data is incomplete.",
         false,
         false},
        {"no begin line", {"just text"}, false, "The UU-encoded data is incomplete.", false, false},
        {"the user cancels", kEncoded, true, nullptr, false, false},
    };
    return cases;
}

// Runs every case through the decode call, which gets the case's lines; the user saves to target.
void RunCases(const testsupport::TempDir& dir, RecordingNotices& notices,
              const std::function<void(const std::vector<std::string>& lines)>& decode)
{
    const std::string target = dir / "hello.txt";
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.what);
        ui::testing::Reset();  // an answer a case without a begin line left unused
        notices.shown.clear();
        fs::remove(target);
        ui::testing::QueueFileAnswer(c.cancel ? std::nullopt : std::optional<std::string>(target));
        decode(c.lines);

        std::vector<std::string> boxes;
        for (const auto& box : ui::testing::BoxLog())
            boxes.push_back(box.text);
        EXPECT_EQ(boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        using Shown = std::vector<std::pair<std::string, int>>;
        const Shown want = c.done ? Shown{{"Done", 400}} : Shown{};
        EXPECT_EQ(notices.shown, want);
        if (c.file)
            EXPECT_EQ(testsupport::ReadFileText(target), kDecoded);
        else
            EXPECT_FALSE(fs::exists(target));
        EXPECT_TRUE(ui::testing::Failures().empty());
    }
}

TEST_F(UuCollectionTest, DecodesTheCollectionFile)
{
    RunCases(m_dir, m_notices, [&](const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines)
            text += line + "\n";
        testsupport::WriteFileText(m_dir / core::kMultipartUueName, text);
        core::DecodeMultipartUue(m_dir / core::kMultipartUueName);
    });
}

TEST_F(UuCollectionTest, DecodesTheCollectedLines)
{
    RunCases(m_dir, m_notices, [](const std::vector<std::string>& lines) {
        core::ClearCollectedUuLines();
        for (const auto& line : lines)
            core::AddCollectedUuLine(line);
        core::UUDecodeCollection();
    });
}

// Two mails of a posting with their CR line ends, shown while collecting, decode as the whole file; one shown
// while the collection is off is left out.
TEST_F(UuCollectionTest, MailsShownWhileCollectingDecodeWhole)
{
    const fs::path old_cwd = fs::current_path();
    fs::current_path(m_dir.Path());
    fs::remove(core::kMultipartUueName);
    core::CollectShownMail("not part of it\r");
    core::SetMultipartCollecting(true);
    core::CollectShownMail("Part 1 of 2\r" + kEncoded[0] + "\r" + kEncoded[1] + "\r");
    core::CollectShownMail("Part 2 of 2\r" + kEncoded[2] + "\r" + kEncoded[3] + "\r--- tear\r");
    core::SetMultipartCollecting(false);
    core::CollectShownMail("not part of it either\r");
    EXPECT_EQ(m_notices.shown,
              (std::vector<std::pair<std::string, int>>{{"Mail proceeded", 400}, {"Mail proceeded", 400}}));
    m_notices.shown.clear();
    ui::testing::QueueFileAnswer(m_dir / "hello.txt");
    core::DecodeMultipartUue();
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "hello.txt"), kDecoded);
    EXPECT_EQ(m_notices.shown, (std::vector<std::pair<std::string, int>>{{"Done", 400}}));

    // A collection file that cannot be written is told, not lost without a word.
    fs::remove(core::kMultipartUueName);
    fs::create_directory(core::kMultipartUueName);
    core::SetMultipartCollecting(true);
    core::CollectShownMail("Part 1\r");
    core::SetMultipartCollecting(false);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot open the file vksmulti.uue for saving."});
    fs::current_path(old_cwd);
}

TEST_F(UuCollectionTest, MissingCollectionFile)
{
    const std::string path = m_dir / core::kMultipartUueName;
    core::DecodeMultipartUue(path);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot find the file " + path + "."});
    EXPECT_TRUE(m_notices.shown.empty());
}

}  // namespace
