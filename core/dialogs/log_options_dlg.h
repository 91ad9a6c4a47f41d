#pragma once
// The log options: for each of the five job logs its on/off switch and its size limits (max and keep KB).

#include <array>
#include <string>

#include "platform/ui/dialog.h"

namespace core {

class CLogOptionsDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
    };
    static constexpr int kHelpContext = 22;

    struct Row
    {
        int kind;    // the log kind
        int check;   // its switch
        int max_kb;  // its limit fields
        int keep_kb;
    };
    static constexpr std::array<Row, 5> kRows{{
        {0, 1220, 1378, 1379},
        {1, 1221, 1380, 1381},
        {2, 1222, 1382, 1383},
        {3, 1223, 1384, 1385},
        {4, 1224, 1388, 1389},
    }};

    CLogOptionsDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
};

// The first row (0-4) whose keep value is not smaller than its max value, both read as decimal numbers;
// -1 when every row is right.
int FindBadLogLimits(const std::array<std::string, 5>& max_texts, const std::array<std::string, 5>& keep_texts);

}  // namespace core
