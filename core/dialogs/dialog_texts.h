#pragma once
// Translating a dialog's caption and control texts from the language table, by its dialog key.

#include <span>
#include <string_view>

namespace platform::ui {
class Dialog;
}

namespace core {

// Nothing for UI language 0. The block is the first entry that begins with the whole key (a prefix
// comparison); the next entry is the caption, then entry key + 2 + j the text of control ids[j], each '\' a
// line break (CR LF). A missing block or control changes nothing.
void TranslateDialog(platform::ui::Dialog& window, std::string_view dialog_key, std::span<const int> control_ids);

}  // namespace core
