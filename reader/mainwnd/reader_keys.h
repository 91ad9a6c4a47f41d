#pragma once
// The navigation keys of the main window's three lists: the keys that move through the mails act on the subject
// list, the others scroll the mail text; which arrows do which follows the reader's arrow-key mode.

namespace platform::ui {
struct KeyEvent;
}

namespace reader {

class MailReader;

// The subject list, the side list and the mail text list.
bool IsReaderList(int control_id);

// A key pressed on one of the lists: true when it was used.
bool HandleReaderListKey(MailReader& reader, const platform::ui::KeyEvent& event);

}  // namespace reader
