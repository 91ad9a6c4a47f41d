#pragma once
// CSimpleSearchDlg: the search for a pattern in the shown area, a modeless window made on demand. "Find Next"
// may be pressed any number of times; only "Exit" stores the settings.

#include <functional>
#include <string>

#include "platform/ui/dialog.h"
#include "reader/search/search_state.h"

namespace reader {

class CSimpleSearchDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kExit = 2,
        kHelp = 9,
        kPatternLabel = 1000,
        kPattern = 1001,
        kInHeaders = 1002,
        kInText = 1003,
        kIgnoreCase = 1004,
        kHighlight = 1005,
        kUserConvert = 1006,
        kMultiselect = 1007,
        kDirection = 1008,
        kUpward = 1009,
        kDownward = 1010,
        kEverywhere = 1011,
        kStatusLabel = 1012,
        kStatus = 1013,
        kFindNext = 1014,
        kExtended = 1015,
    };
    static constexpr const char* kDialogKey = "IDD_SIMPLE_SEARCH";
    static constexpr int kHelpTopic = 45;

    // open_extended: shows the extended search with the pattern in its pattern field.
    explicit CSimpleSearchDlg(std::function<void(const std::string& pattern)> open_extended = {});
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnCancel() override;

    void FindNext();
    // Stores the settings and destroys the window.
    void Exit();

private:
    SearchSettings ReadControls() const;
    void SetControls(const SearchSettings& s);
    void OnExtended();

    std::function<void(const std::string&)> m_open_extended;
};

}  // namespace reader
