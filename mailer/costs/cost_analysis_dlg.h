#pragma once
// CCostAnalysisDlg: "Telephone-Cost Analyze", the cost log summed per day and per called system over a period
// of days, with the dates kept as defaults, the log cleared and the table written to a text file. The window
// can be sized and keeps its place.

#include <string>
#include <vector>

#include "core/dialogs/control_layout.h"
#include "platform/ui/dialog.h"

namespace mailer {

class CCostAnalysisDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kExit = 2,
        kHelp = 9,
        kTable = 1035,
        kSaveDefault = 1043,
        kShowInterval = 1416,
        kShowAll = 1417,
        kShowToday = 1418,
        kBegin = 1477,
        kEnd = 1478,
        kClearLog = 1480,
        kSuppressEmpty = 1481,
        kWriteFile = 1482,
        kBeginLabel = 1300,
        kEndLabel = 1301,
    };
    static constexpr const char* kDialogKey = "IDD_COSTANAL";
    static constexpr int kHelpTopic = 80;
    static constexpr int kNoticeMs = 400;

    CCostAnalysisDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

    // The table text of the last analysis: header row first, each cell followed by a TAB.
    const std::vector<std::string>& TableText() const { return m_table_text; }

private:
    void RunAnalysis();
    void ShowToday();
    void SaveDefaults();
    void ClearLog();
    void WriteFile();
    void Close();

    std::vector<std::string> m_table_text;
    std::vector<core::ControlLayout> m_layout;
};

}  // namespace mailer
