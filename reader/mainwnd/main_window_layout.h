#pragma once
// The main window's fonts and the places of its controls: the toolbar column at the left edge (shown or
// hidden, menu item 32981 checked while shown), the split of the subject list and the mail text by `Scale` (the
// split menu checked at its value), the band of header fields between them, and the caption row above.

#include "platform/ui/font_spec.h"

namespace platform::ui {
class Dialog;
}

namespace reader {

class ShownMail;
class StatusLine;
class SubjectList;

// The split menu's command of a `Scale` value (10 -> 32777, 20 -> 32779, ..., 100 -> 32787); 0 for another value.
int ScaleCommandId(int scale);

class MainWindowLayout
{
public:
    MainWindowLayout(platform::ui::Dialog& window, SubjectList& subjects, ShownMail& mail, StatusLine& status_line)
        : m_window(window), m_subjects(subjects), m_mail(mail), m_status_line(status_line)
    {
    }

    // The fonts of section Fonts ("ANSI" or "OEM" as `ViewOem` says, "SUBJS", "LABELS", "FIELDS") created and
    // set on their controls and lists.
    bool CreateReaderFonts();
    const platform::ui::FontSpec& TextFont() const { return m_text_font; }

    // The toolbar buttons moved to their places, shown or hidden with the column.
    void LayoutToolbar();
    // The lists, labels and fields placed for the client size, the split and the toolbar column (first: the
    // toolbar buttons too).
    void LayoutWindow(bool first);
    void ToggleToolbar();
    bool ToolbarShown() const { return m_toolbar_shown; }

    int Scale() const { return m_scale; }
    // The last split other than 100 per cent (what "Last scale" goes back to).
    int LastSplit() const { return m_last_split; }
    // The split read at start, before the first layout.
    void LoadScale(int scale)
    {
        m_scale = scale;
        if (scale != 100)
            m_last_split = scale;
    }
    // A split command: the new share of the subject list, laid out at once.
    void SetScale(int scale);
    // The split menu item of `Scale` checked (10 -> 32777, 20 -> 32779, ..., 100 -> 32787).
    void SetScaleMenu();
    // The split menu and the toolbar item (32981, checked while the column is shown) checked as they stand.
    void CheckMenus();
    // With colouring on, the lists stand on the background colours of the preferences.
    void ApplyListColours();
    // The item heights of the subject lists and the mail text from the line distances of the run.
    void ApplyLineDistances();

private:
    platform::ui::Dialog& m_window;
    SubjectList& m_subjects;
    ShownMail& m_mail;
    StatusLine& m_status_line;
    platform::ui::FontSpec m_text_font;
    platform::ui::FontSpec m_subject_font;
    platform::ui::FontSpec m_label_font;
    platform::ui::FontSpec m_field_font;
    int m_scale = 40;
    int m_last_split = 40;
    bool m_toolbar_shown = true;
};

}  // namespace reader
