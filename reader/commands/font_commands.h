#pragma once
// The font commands of the Setup menu: the font dialog preset from a key of section Fonts, the choice saved
// under it on OK, and the reader's lists given the new fonts where the key is one they show now.

namespace reader {

class MainWindowPort;

enum class ReaderFont {
    Subjects,  // "SUBJS": the subject list and the status-letter list
    AnsiText,  // "ANSI": the mail text while it is shown in ANSI
    OemText,   // "OEM": the mail text while it is shown in OEM
    Editor,    // "EDITOR"
    Labels,    // "LABELS"
    Fields,    // "FIELDS"
};

// 1 when a font was chosen and saved, 0 when the dialog was cancelled.
int ChooseReaderFont(MainWindowPort& window, ReaderFont font);

}  // namespace reader
