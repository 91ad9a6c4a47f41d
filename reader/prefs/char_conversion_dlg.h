#pragma once
// "Character conversion outgoing mails": the table of "Converts.def" by which single characters of a mail text
// are replaced by strings when the mail is saved, and the default of the editor's conversion switch.

#include "platform/ui/dialog.h"

namespace reader {

class CCharConvDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kList = 1002,
        kAdd = 1046,
        kDelete = 1047,
        kDefaultOn = 1271,
        kReplacement = 1272,
        kCharacter = 1273,
        kListLabel = 1775,
        kCharacterLabel = 1776,
        kReplacementLabel = 1777,
    };
    static constexpr int kHelpContext = 57;
    static constexpr std::size_t kMaxReplacement = 10;

    CCharConvDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowList();
    void OnAdd();
    void OnDelete();
};

}  // namespace reader
