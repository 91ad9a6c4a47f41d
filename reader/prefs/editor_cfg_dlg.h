#pragma once
// "Editor configuration": the reader's and editor's switches of section Editor (and `LastAreaSelection` of
// section Common), read when the dialog opens and written on OK, when the reader takes them at once.

#include <string_view>

#include "platform/ui/dialog.h"

namespace reader {

// A typed number read as an integer; outside low..high it becomes the fallback.
int NumberInRangeOr(std::string_view text, int low, int high, int fallback);

class CEditorCfgDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kHelp = 9,
        kGoldedKeys = 1054,
        kHideLeading = 1056,
        kImmediateUpdate = 1058,
        kColored = 1062,
        kAutoscroll = 1063,
        kStructured = 1064,
        kFirstNonRead = 1178,
        kLastRead = 1179,
        kLastAreaSelection = 1211,
        kNetmailOrigin = 1454,
        kClearTearline = 1456,
        kMaxUueLines = 1584,
        kAltColored = 1585,
        kTearline = 1586,
        kEditorWidth = 1587,
        kRepeatQuote = 1670,
        kMultiSpace = 1678,
        kNodelistPrefer = 1679,
        kAreaChangeFrame = 1750,
        kMaxUueLabel = 1751,
        kEditorWidthLabel = 1752,
    };
    static constexpr int kHelpContext = 13;

    CEditorCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace reader
