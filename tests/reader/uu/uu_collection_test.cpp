// The collection decoders of the message base with the reader's UU decoder installed, as the program runs them:
// the save dialog, the catalog's boxes and the notice, without a screen.
#include "core/mail/uu_collection.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    const char* box;     // the box text, or null for none
    bool done;           // the notice "Done" for 400 ms
    bool file;           // the decoded file is there, whole
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"a whole file", kEncoded, false, nullptr, true, true},
        {"mail text around it", {"Hi All,", kEncoded[0], kEncoded[1], kEncoded[2], kEncoded[3], "--- tear"}, false,
         nullptr, true, true},
        {"no end line", {kEncoded[0], kEncoded[1], kEncoded[2], "stop"}, false, "Error while decoding.", false,
         true},
        {"the lines end in the data", {kEncoded[0], kEncoded[1]}, false, "The UU-encoded data is incomplete.", false,
         false},
        {"no begin line", {"just text"}, false, "The UU-encoded data is incomplete.", false, false},
        {"the user cancels", kEncoded, true, nullptr, false, false},
    };
    return cases;
}

void Check(const Case& c, const std::vector<std::string>& boxes, const RecordingNotices& notices,
           const std::string& target)
{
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

TEST_F(UuCollectionTest, DecodesTheCollectionFile)
{
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.what);
        ui::testing::Reset();  // an answer a case without a begin line left unused
        m_notices.shown.clear();
        const std::string target = m_dir / "hello.txt";
        fs::remove(target);
        std::string text;
        for (const auto& line : c.lines)
            text += line + "\n";
        testsupport::WriteFileText(m_dir / core::kMultipartUueName, text);
        ui::testing::QueueFileAnswer(c.cancel ? std::nullopt : std::optional<std::string>(target));
        core::DecodeMultipartUue(m_dir / core::kMultipartUueName);
        Check(c, BoxTexts(), m_notices, target);
    }
}

TEST_F(UuCollectionTest, DecodesTheCollectedLines)
{
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.what);
        ui::testing::Reset();  // an answer a case without a begin line left unused
        m_notices.shown.clear();
        const std::string target = m_dir / "hello.txt";
        fs::remove(target);
        core::ClearCollectedUuLines();
        for (const auto& line : c.lines)
            core::AddCollectedUuLine(line);
        ui::testing::QueueFileAnswer(c.cancel ? std::nullopt : std::optional<std::string>(target));
        core::UUDecodeCollection();
        Check(c, BoxTexts(), m_notices, target);
    }
}

TEST_F(UuCollectionTest, MissingCollectionFile)
{
    const std::string path = m_dir / core::kMultipartUueName;
    core::DecodeMultipartUue(path);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot find the file " + path + "."});
    EXPECT_TRUE(m_notices.shown.empty());
}

}  // namespace
