// The core's notices and timed question reach the installed windows with the text of the UI language.
#include "core/dialogs/notices.h"

#include <gtest/gtest.h>

#include "core/lang/ui_language.h"

namespace {

class FakeWindows final : public core::NoticeWindows
{
public:
    std::vector<std::pair<std::string, int>> notices;
    std::string asked;
    void ShowNotice(std::string_view text, int ms) override { notices.emplace_back(std::string(text), ms); }
    int AskTimedQuestion(std::string_view key, int default_answer, int seconds, std::string_view first,
                         std::string_view second) override
    {
        asked = std::string(key) + " " + std::to_string(default_answer) + " " + std::to_string(seconds) + " " +
                std::string(first) + "/" + std::string(second);
        return 2;
    }
};

}  // namespace

TEST(Notices, TextsOfTheUiLanguageGoToTheWindows)
{
    EXPECT_EQ(core::AskTimedQuestion("DY_COMPNODE", 1, 10, "Yes", "No"), 1);  // nothing installed: the default
    FakeWindows windows;
    core::SetNoticeWindows(&windows);
    core::ShowNotice3("Done", "Fertig", "Done-ru", 400);
    core::SetUiLanguage(core::kLangGerman);
    core::ShowNotice3("Done", "Fertig", "Done-ru", 400);
    core::ShowNotice2("Saved", "Saved-ru", 300);
    core::SetUiLanguage(core::kLangRussian);
    core::ShowNotice2("Saved", "Saved-ru", 300);
    core::SetUiLanguage(core::kLangEnglish);
    const std::vector<std::pair<std::string, int>> want{
        {"Done", 400}, {"Fertig", 400}, {"Saved", 300}, {"Saved-ru", 300}};
    EXPECT_EQ(windows.notices, want);
    EXPECT_EQ(core::AskTimedQuestion("TI_CPYDIFF", 1, 10, "Yes", "No"), 2);
    EXPECT_EQ(windows.asked, "TI_CPYDIFF 1 10 Yes/No");
    core::SetNoticeWindows(nullptr);
}
