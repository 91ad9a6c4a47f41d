#pragma once
// The shown mail of the main window: its header fields and the lines of its text in the mail text list, what
// reading it changes in the message base (the read flag and count, the status letter, the answer to a return
// receipt request), scrolling its text, and saving it to the auto-save area.

#include "core/config/config_list.h"
#include "platform/ui/font_spec.h"
#include "reader/lists/mail_text_list_box.h"

namespace platform::ui {
class Dialog;
}

namespace reader {

struct MailFields;

class ShownMail
{
public:
    explicit ShownMail(platform::ui::Dialog& window) : m_window(window) {}
    ShownMail(const ShownMail&) = delete;
    ShownMail& operator=(const ShownMail&) = delete;

    // Binds the drawing of the mail text list to the lines.
    void Attach();
    // The text font; every line is as high as its "W".
    void SetFont(const platform::ui::FontSpec& font);
    // The item height of the text list (`TextLineDist`).
    void SetItemHeight(int pixels) { m_list.SetItemHeight(pixels); }

    const core::CConfigList& Lines() const { return m_lines; }
    // The text shown ROT13-decoded ("Toggle ROT13 display").
    void SetRot13(bool on) { m_list.SetRot13(on); }
    bool Rot13Shown() const { return m_list.Rot13Shown(); }
    // No mail shown: the header fields and the text empty.
    void Clear();
    // Shows the mail of the subject-list row (its header number given): 1, or 0 when there is no row or a read
    // or write failed (told by its message). Until the mail is read whole nothing of the one before stays.
    int Show(int row, int header_number);
    // The shown mail, or the marked lines of its text, saved into the auto-save area: 1 or 0.
    int AutoSave();

    // The lines that the text list shows at once (at least 1).
    int VisibleLines() const;
    // The text's top line, clamped to the first and the last line.
    void SetTop(int top);
    void Scroll(int lines);

private:
    void ShowFields(const MailFields& fields);

    platform::ui::Dialog& m_window;
    CMailTextListBox m_list{true};
    core::CConfigList m_lines;
};

}  // namespace reader
