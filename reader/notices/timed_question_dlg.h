#pragma once
// The timed question box: a catalog text and two buttons; the default button counts the seconds down and
// the box takes the default answer when the count has run out.

#include <string>

#include "platform/ui/dialog.h"

namespace reader {

class CTimedQuestionDlg : public platform::ui::Dialog
{
public:
    enum : int { kMessage = 1242, kFirst = 1, kSecond = 2, kCountdownTimer = 2345 };
    static constexpr int kTickMs = 1000;

    CTimedQuestionDlg();
    static const platform::ui::DialogTemplate& Template();

    std::string message_key;  // up to 19 characters
    std::string first_text;   // up to 99 characters; empty keeps the template's text
    std::string second_text;
    int default_answer = 1;  // 1 or 2
    int seconds_left = 0;
    int result = 0;

    bool OnInitDialog() override;
    void OnCancel() override;

private:
    void OnTick();
    void Answer(int answer);
    std::string CountText(int count) const;

    int m_default_id = kFirst;
    std::string m_saved_caption;
};

}  // namespace reader
