#pragma once
// "Subject window adjustment": the x places of the subject list's recipient, subject and number-and-size
// columns on three sliders; the main window's subject list follows the sliders while the dialog is open.

#include "platform/ui/dialog.h"
#include "reader/lists/subject_columns.h"

namespace reader {

class CSubjectListAdjustDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kRecipient = 1431,
        kSubject = 1432,
        kSize = 1433,
        kRecipientLabel = 1746,
        kSubjectLabel = 1747,
        kSizeLabel = 1748,
    };
    static constexpr int kTimer = 2345;
    static constexpr int kTimerMs = 300;
    static constexpr int kMaxPos = 1024;
    static constexpr int kTick = 32;

    CSubjectListAdjustDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnTick();
    SubjectColumns m_shown;
};

}  // namespace reader
