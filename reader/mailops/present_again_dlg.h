#pragma once
// CPresentAgainDlg asks after how many days a mail is presented again (the default kept in "pragain.cfg", 3
// without it); CChooseSaveDlg asks what to do with a file that exists already.

#include <string>

#include "platform/ui/dialog.h"

namespace reader {

inline constexpr const char* kPresentAgainFile = "pragain.cfg";

// The default number of days: the first header integer of "pragain.cfg", 3 when it cannot be read.
int DefaultPresentAgainDays();
// A number as "%d" reads it; -1 when the text does not begin with one.
int ReadDays(std::string_view text);

class CPresentAgainDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kUseSpecified = 1,
        kCancel = 2,
        kInLabel = 1801,
        kDays = 1802,
        kDaysLabel = 1803,
        kOneDay = 1804,
        kTwoDays = 1805,
        kFiveDays = 1806,
        kFourteenDays = 1807,
        kDefault = 1808,
    };
    static constexpr const char* kDialogKey = "IDD_PRESENT_AGAIN";

    CPresentAgainDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The number of days chosen; -1 for Cancel or a text that is no number.
    int Days() const { return m_days; }

private:
    int m_days = -1;
};

class CChooseSaveDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kCancel = 2,
        kOverwrite = 3,
        kPath = 1810,
        kAppend = 1636,
    };
    static constexpr const char* kDialogKey = "IDD_CHOOSE_SAVE";

    explicit CChooseSaveDlg(std::string path);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;

private:
    std::string m_path;
};

}  // namespace reader
