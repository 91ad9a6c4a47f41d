#pragma once
// "Typing replacements:": the short forms that the editor's text box expands while the user types, edited on
// the program's own list ("TextRepl.def"), so that a change works in the editor at once.

#include "platform/ui/dialog.h"

namespace reader {

inline constexpr const char* kTypingReplacementsFile = "TextRepl.def";
inline constexpr std::size_t kMaxReplacement = 1024;

class CTypingReplacementsDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kList = 1002,
        kAdd = 1046,
        kDelete = 1047,
        kSet = 1055,
        kListLabel = 1242,
        kShortLabel = 1243,
        kLongLabel = 1244,
        kEntryFrame = 1268,
        kShort = 1369,
        kLong = 1370,
    };
    static constexpr int kHelpContext = 64;

    CTypingReplacementsDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowList();
    void OnSelect();
    void OnAdd();
    void OnSet();
    void OnDelete();
    // The two fields as one list item; false (after a beep) when one is empty.
    bool Item(std::string& item) const;
};

}  // namespace reader
