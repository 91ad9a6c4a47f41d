#pragma once
// Data exchange between a dialog's members and its controls: DoDataExchange calls one of these per member;
// when loading they put the member into the control, when saving they take it back and validate it.

#include <string>

namespace platform::ui {

class Dialog;

class DataExchange
{
public:
    DataExchange(Dialog& dialog, bool saving) : m_dialog(dialog), m_saving(saving) {}

    bool Saving() const { return m_saving; }
    bool Ok() const { return m_ok; }
    // Marks the exchange failed, focusing the control (the caller shows its own message).
    void Fail(int id);

    void Text(int id, std::string& value, int max_length = 0);
    // A decimal integer; a text that is not one fails the exchange.
    void Int(int id, int& value);
    void Check(int id, int& value);
    // value = index of the checked button of the radio group starting at first_id (-1 none).
    void Radio(int first_id, int& value);
    // Selected index of a list box or combo box (-1 none).
    void Index(int id, int& value);

private:
    Dialog& m_dialog;
    bool m_saving;
    bool m_ok = true;
};

}  // namespace platform::ui
