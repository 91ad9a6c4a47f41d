#pragma once
// A combo box of a dialog, by id: a drop-down list (selection only) or a drop-down with an edit part.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::ui {

class Dialog;

class ComboBox
{
public:
    ComboBox(Dialog& dialog, int id) : m_dialog(dialog), m_id(id) {}

    int AddString(std::string_view text);
    int InsertString(int index, std::string_view text);
    bool DeleteString(int index);
    void ResetContent();
    int Count() const;
    std::string Text(int index) const;
    void SetItemData(int index, std::intptr_t data);
    std::intptr_t ItemData(int index) const;
    int FindStringExact(std::string_view text) const;
    // Selects the item and shows its text in the edit part; -1 clears both.
    void SetCurSel(int index);
    int CurSel() const;
    // Selects the first item that begins with the prefix; its index or -1.
    int SelectString(std::string_view prefix);
    void LimitText(int characters);

private:
    Dialog& m_dialog;
    int m_id;
};

}  // namespace platform::ui
