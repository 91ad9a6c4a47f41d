#pragma once
// What the magic-name and request-path dialogs share: a list of TAB lines from the request server's list, the
// edits that show the selected line's fields, Add, Set and Delete, Save (the list in force and its file) and
// Cancel (the file read back, every change dropped).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mailer/freq/request_lists.h"
#include "platform/ui/dialog.h"

namespace mailer {

// The line of the fields as the dialogs write it: each field and a TAB.
std::string RequestListLine(const std::vector<std::string>& fields);
// The line "Add" makes of the fields, trimmed; nullopt when one of the first required fields is empty.
std::optional<std::string> RequestListLineToAdd(std::vector<std::string> fields, std::size_t required);

class RequestListDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kList = 1002,
        kAdd = 1046,
        kDelete = 1047,
        kSet = 1055,
        kBrowse = 1093,
    };
    static constexpr int kHelpTopic = 75;
    static constexpr int kHorizontalExtent = 800;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    struct Layout
    {
        RequestList list;
        std::span<const int> translated;  // the ids that lang.def translates, in its order
        std::vector<int> tab_stops;
        std::vector<int> edits;  // the edit of each field, in field order
        std::size_t required;    // the leading fields "Add" needs
        bool beep_when_missing;  // "Add" without them beeps (else nothing happens)
    };
    RequestListDlg(const platform::ui::DialogTemplate& t, Layout layout);

    std::vector<std::string> Lines();
    // Fills the list and selects the row (kept within the list), showing its fields.
    void Fill(const std::vector<std::string>& lines, int select);

private:
    void ShowLine(int index);
    std::vector<std::string> EditFields();
    void OnAdd();
    void OnSet();
    void OnDelete();

    Layout m_layout;
};

}  // namespace mailer
