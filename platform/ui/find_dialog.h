#pragma once
// The modeless find dialog: the text to find and the options the caller offers (match case, whole word, the
// direction). "Find Next" hands the text and the options to the find callback; Cancel or the close box hides the
// window and runs the close callback. The caller keeps the dialog while it may be shown.

#include <functional>
#include <string>

#include "platform/ui/dialog.h"

namespace platform::ui {

struct FindRequest
{
    std::string text;  // ANSI bytes
    bool match_case = false;
    bool whole_word = false;
    bool down = true;
};

struct FindOptions
{
    bool match_case = false;  // the options' first states
    bool whole_word = false;
    bool down = true;
    bool offer_match_case = true;  // which options the window shows
    bool offer_whole_word = true;
    bool offer_direction = true;
};

// The window's texts, ANSI bytes; English unless the caller gives its own.
struct FindTexts
{
    std::string caption = "Find";
    std::string what = "Fi&nd what:";
    std::string whole_word = "Match &whole word only";
    std::string match_case = "Match &case";
    std::string direction = "Direction";
    std::string up = "&Up";
    std::string down = "&Down";
    std::string find_next = "&Find Next";
    std::string cancel = "Cancel";
};

class FindDialog : public Dialog
{
public:
    enum : int {
        kWhat = 1152,
        kWholeWord = 1040,
        kMatchCase = 1041,
        kUp = 1056,
        kDown = 1057,
        kDirection = 1072,
        kWhatLabel = 1088,
    };
    static constexpr const char* kDialogKey = "IDD_FIND";

    FindDialog(FindOptions options, std::function<void(const FindRequest&)> on_find, std::function<void()> on_close,
               FindTexts texts = {});
    static const DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;      // Find Next
    void OnCancel() override;  // hides the window
    // Shows the window (creating it the first time) over the parent with the text to find.
    void Open(Dialog* parent, const std::string& text = {});
    FindRequest Request() const;

private:
    FindOptions m_options;
    std::function<void(const FindRequest&)> m_on_find;
    std::function<void()> m_on_close;
    FindTexts m_texts;
};

}  // namespace platform::ui
