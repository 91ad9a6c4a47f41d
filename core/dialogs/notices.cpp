#include "core/dialogs/notices.h"

#include <atomic>

#include "core/lang/ui_language.h"

namespace core {

namespace {
std::atomic<NoticeWindows*> g_windows{nullptr};
}

void SetNoticeWindows(NoticeWindows* windows)
{
    g_windows = windows;
}

void ShowNotice(std::string_view text, int milliseconds)
{
    if (NoticeWindows* w = g_windows)
        w->ShowNotice(text, milliseconds);
}

void ShowNotice2(std::string_view english, std::string_view russian, int milliseconds)
{
    ShowNotice(LangText2(english, russian), milliseconds);
}

void ShowNotice3(std::string_view english, std::string_view german, std::string_view russian, int milliseconds)
{
    ShowNotice(LangText3(german, english, russian), milliseconds);
}

int AskTimedQuestion(std::string_view message_key, int default_answer, int seconds, std::string_view first_button,
                     std::string_view second_button)
{
    if (NoticeWindows* w = g_windows)
        return w->AskTimedQuestion(message_key, default_answer, seconds, first_button, second_button);
    return default_answer;
}

}  // namespace core
