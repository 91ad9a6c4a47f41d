#pragma once
// CSearchReplaceDlg: replaces a pattern in an editable text (the message editor's) in place; its settings are
// shared with the simple search in profile section Search.

#include "platform/ui/dialog.h"

namespace reader {

class EditableText;

class CSearchReplaceDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kSearchLabel = 1000,
        kSearch = 1001,
        kReplaceLabel = 1002,
        kReplace = 1003,
        kIgnoreCase = 1004,
        kUserConvert = 1005,
    };
    static constexpr const char* kDialogKey = "IDD_SEARCH_REPLACE";

    explicit CSearchReplaceDlg(EditableText& text);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    // The replacements the last OK made.
    int Replaced() const { return m_replaced; }

private:
    EditableText& m_text;
    int m_replaced = 0;
};

}  // namespace reader
