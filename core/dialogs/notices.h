#pragma once
// Short notices and the timed question. The windows themselves belong to the reader, which installs them at
// start-up; until then (and in programs without them) a notice is not shown and a timed question takes its
// default answer at once.

#include <string_view>

namespace core {

class NoticeWindows
{
public:
    virtual ~NoticeWindows() = default;
    // Shows the notice window with the ANSI text for that time, modally.
    virtual void ShowNotice(std::string_view text, int milliseconds) = 0;
    // Runs the timed question box: 1 or 2 as chosen, or the default answer when the countdown ends.
    virtual int AskTimedQuestion(std::string_view message_key, int default_answer, int seconds,
                                 std::string_view first_button, std::string_view second_button) = 0;
};

void SetNoticeWindows(NoticeWindows* windows);

void ShowNotice(std::string_view text, int milliseconds);
// The texts are UTF-8 program texts; the one of the UI language is shown.
void ShowNotice2(std::string_view english, std::string_view russian, int milliseconds);
void ShowNotice3(std::string_view english, std::string_view german, std::string_view russian, int milliseconds);
int AskTimedQuestion(std::string_view message_key, int default_answer, int seconds, std::string_view first_button,
                     std::string_view second_button);

}  // namespace core
