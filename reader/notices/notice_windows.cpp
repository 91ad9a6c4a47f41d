#include "reader/notices/notice_windows.h"

#include "core/dialogs/notices.h"
#include "reader/notices/notice_wnd.h"
#include "reader/notices/timed_question_dlg.h"

namespace reader {

namespace {

class ReaderNotices final : public core::NoticeWindows
{
public:
    void ShowNotice(std::string_view text, int milliseconds) override
    {
        CNoticeWnd window;
        window.text = std::string(text);
        window.lifetime_ms = milliseconds;
        (void)window.DoModal();
    }

    int AskTimedQuestion(std::string_view message_key, int default_answer, int seconds, std::string_view first_button,
                         std::string_view second_button) override
    {
        CTimedQuestionDlg box;
        box.message_key = std::string(message_key);
        box.default_answer = default_answer == 2 ? 2 : 1;
        box.seconds_left = seconds;
        box.first_text = std::string(first_button);
        box.second_text = std::string(second_button);
        const int answer = box.DoModal();
        return answer == 1 || answer == 2 ? answer : box.default_answer;
    }
};

}  // namespace

void InstallNoticeWindows()
{
    static ReaderNotices notices;
    core::SetNoticeWindows(&notices);
}

}  // namespace reader
