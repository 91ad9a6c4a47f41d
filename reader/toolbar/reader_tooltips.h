#pragma once
// The tooltips of the main window's and the floating toolbar's controls, in the UI language (ANSI): "L" names
// what a left click does, "R" a right click. Nothing for other controls and while `NoTooltips` is set.

#include <functional>
#include <string>

namespace reader {

// field_text: the text the main window shows in one of its controls (the address fields 1006 and 1008, the
// dates 1011 and 1012). mail_text: the shown mail's text, for an address field left empty.
std::string GetReaderToolTip(int control_id, const std::function<std::string(int control_id)>& field_text,
                             const std::string& mail_text = {});

}  // namespace reader
