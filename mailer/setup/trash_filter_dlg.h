#pragma once
// CTrashFilterDlg: "Trashcan filter configuration", the rules of "twitfilt.cfg" by which the tosser kills
// incoming mails: a text, the mail parts it is looked for in and the areas it applies to.

#include <string>
#include <string_view>

#include "core/config/config_list.h"
#include "platform/ui/dialog.h"

namespace mailer {

inline constexpr const char* kTrashFilterFile = "twitfilt.cfg";

// Flags of a rule: the parts of a mail its text is looked for in.
inline constexpr int kTrashFrom = 1;
inline constexpr int kTrashTo = 2;
inline constexpr int kTrashSubject = 4;

enum class TrashRuleResult {
    Made,
    TooShort,  // the text is one character or less: nothing happens
    NoPart,    // no mail part chosen
};
// The rule line: text, TAB, the names of the chosen parts in the UI language ("FROM ", "TO ", "SUBJECT "), TAB,
// the flags in decimal, TAB, the areas.
TrashRuleResult MakeTrashRuleLine(std::string_view text, int flags, std::string_view areas, std::string& line);

class CTrashFilterDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kText = 1000,
        kAreas = 1001,
        kRules = 1002,
        kAdd = 1046,
        kDelete = 1047,
        kTextLabel = 1300,
        kAreasLabel = 1301,
        kFrom = 1308,
        kTo = 1311,
        kSubject = 1312,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_TRAHS";
    static constexpr int kHelpContext = 58;

    CTrashFilterDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillList(int select);
    void OnSelect();
    void OnAdd();
    void OnDelete();

    core::CConfigList m_rules;
};

}  // namespace mailer
