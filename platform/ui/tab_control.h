#pragma once
// A page control of a dialog, by id: tabs along its top (the titles of its template text, separated by '|'),
// one page shown at a time. Each page has its own controls: choosing a tab shows the controls of its page and
// hides those of the others, then notifies SelChange. Dialog::SelectItem(id, page) chooses as the user does.

#include <vector>

namespace platform::ui {

class Dialog;

class TabControl
{
public:
    TabControl(Dialog& dialog, int id) : m_dialog(dialog), m_id(id) {}

    int Count() const;
    // The page of these controls; shown at once when it is the current page, hidden otherwise.
    void SetPage(int page, std::vector<int> control_ids);
    // Shows the page without notifying; a page out of range is ignored.
    void SetCurSel(int page);
    int CurSel() const;

private:
    Dialog& m_dialog;
    int m_id;
};

// Shows the controls of the control's current page and hides those of its other pages.
void ShowCurrentPage(Dialog& dialog, int id);

}  // namespace platform::ui
