#pragma once
// CBadXferDlg: "List badxfer files", the lines of "BAD-XFER.LOG" in a list with their fields in edits below. Set
// replaces the selected line by the edited fields and rewrites the log; Delete removes the line and its
// partial file in InboundPath\TEMP.

#include <string>
#include <vector>

#include "mailer/transfer/bad_xfer_log.h"
#include "platform/ui/dialog.h"

namespace mailer {

// A list row: "%s\t%s\t%ld\t%lo\t%ld" of the entry.
std::string BadXferRowText(const BadXferEntry& entry);
// The edited fields (name, partial name, size decimal, time octal, status) as an entry; false when they do not
// make one (a name with a blank or separator, a number that does not read).
bool BadXferEntryFromFields(const std::string& name, const std::string& partial, const std::string& size,
                            const std::string& time, const std::string& status, BadXferEntry& out);

class CBadXferDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSet = 6,
        kDelete = 7,
        kClose = 2,
        kList = 502,
        kRealName = 505,
        kBadName = 506,
        kSize = 509,
        kTime = 510,
        kStatus = 1074,
        kRealNameLabel = 520,
        kBadNameLabel = 521,
        kSizeLabel = 522,
        kTimeLabel = 523,
        kStatusLabel = 524,
    };
    static constexpr const char* kDialogKey = "IDD_BADXFER";

    CBadXferDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;

private:
    void Fill(int select);
    void OnSelect();
    void OnSet();
    void OnDelete();

    std::vector<BadXferEntry> m_entries;
};

}  // namespace mailer
