#pragma once
// The tool's question for one line of text: a prompt, an edit preset with a default, OK and Cancel.

#include <optional>
#include <string>

#include "platform/ui/dialog.h"

namespace basetool {

class ToolInputQuery : public platform::ui::Dialog
{
public:
    enum : int { kPrompt = 1001, kValue = 1002 };
    static constexpr const char* kDialogKey = "VESKTOOL_INPUT_QUERY";

    // Caption, prompt and default in the ANSI page in use.
    ToolInputQuery(std::string caption, std::string prompt, std::string value);
    static const platform::ui::DialogTemplate& Template();
    bool OnInitDialog() override;
    void OnOK() override;
    const std::string& Value() const { return m_value; }

private:
    std::string m_caption;
    std::string m_prompt;
    std::string m_value;
};

// Shows the question; the typed text, or nullopt for Cancel.
std::optional<std::string> AskToolInput(const std::string& caption, const std::string& prompt,
                                        const std::string& value);

}  // namespace basetool
