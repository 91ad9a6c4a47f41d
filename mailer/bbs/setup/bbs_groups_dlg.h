#pragma once
// CBbsGroupsDlg: "Security Levels Setup", the security levels of the BBS and the minutes a day each may stay
// online (`bbsgrps.cfg`). OK writes the file.

#include <optional>
#include <string>

#include "platform/ui/dialog.h"

namespace mailer {

// The line of a level: "%d\t%d\t%s" and nine empty fields; nothing when the level or the minutes are 0 or no
// number.
std::optional<std::string> BbsLevelLine(std::string_view level, std::string_view minutes, std::string_view comment);
// The lines ordered by their level as numbers.
std::vector<std::string> SortedByLevel(std::vector<std::string> lines);

class CBbsGroupsDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kHelp = 9,
        kList = 1035,
        kAdd = 1046,
        kDelete = 1047,
        kSet = 1055,
        kLevel = 1078,
        kMinutes = 1079,
        kComment = 1193,
        kListLabel = 1242,
        kLevelLabel = 1243,
        kMinutesLabel = 1244,
        kCommentLabel = 1247,
        kMinutesUnit = 1298,
    };
    static constexpr const char* kDialogKey = "IDD_BBS_GROUPS";
    static constexpr int kHelpTopic = 82;

    CBbsGroupsDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowLine(int index);
    void OnAdd();
    void OnSet();
    void OnDelete();
};

}  // namespace mailer
