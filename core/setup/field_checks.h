#pragma once
// The field checks the setup dialogs share: a required text and the separators of a boss line's fields, the
// ';' of the profile and the TAB of the line in memory.

#include <string>
#include <string_view>

namespace platform::ui {
class Dialog;
}

namespace core {

enum class FieldCheck { Ok, Empty, Separator };

// An empty text (after trimming) fails first, then a ';' or a TAB anywhere in it.
FieldCheck CheckFieldText(std::string_view text, bool may_be_empty);

// Checks the control's text: "You need to fill the field <name>!" for an empty one, "Do not use character ';'
// in this field" for a ';' or a TAB; the control then gets the focus. true when it passes.
bool RequireField(platform::ui::Dialog& dialog, int control_id, std::string_view field_name, bool may_be_empty);

}  // namespace core
