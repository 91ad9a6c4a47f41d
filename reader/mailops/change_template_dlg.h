#pragma once
// CChangeTemplateDlg: the choice of the header template (mode 1) or the footer template of the mail being
// written, from the editor's template lists ("headers.def", "footers.def"). The choice is the program-wide
// header or footer index, -1 until a row is chosen.

#include "platform/ui/dialog.h"

namespace reader {

// The chosen header and footer templates (-1: none), for the editor. The user-interface thread's.
int& ChosenHeaderTemplate();
int& ChosenFooterTemplate();

class CChangeTemplateDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kHelp = 9,
        kList = 1601,
    };
    static constexpr int kHeaderMode = 1;
    static constexpr int kHelpContext = 48;

    // mode 1: the header templates, else the footer templates.
    explicit CChangeTemplateDlg(int mode);
    static const platform::ui::DialogTemplate& Template();
    static const platform::ui::DialogTemplate& FooterTemplate();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    int& Chosen() const;

    int m_mode;
};

}  // namespace reader
