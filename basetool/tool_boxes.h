#pragma once
// The tool's message boxes, in one table: each box by its key, with its Russian text, its caption, its icon,
// its buttons and its default button. The texts take their arguments in the places of "%s", in order.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace basetool {

struct ToolBox
{
    const char* key;
    const char* text;     // UTF-8; "\n" breaks a line
    const char* caption;  // UTF-8
    unsigned style;       // icon, buttons and default button of the window layer's boxes
};

// The whole table, and the box of the key (null for a key the table does not hold).
std::span<const ToolBox> ToolBoxes();
const ToolBox* FindToolBox(std::string_view key);
// The box's text and caption in the ANSI page in use, the arguments (ANSI texts) put in.
std::string ToolBoxText(std::string_view key, std::initializer_list<std::string_view> args = {});
std::string ToolBoxCaption(std::string_view key);
// Shows the box and returns the button pressed (the window layer's button ids).
int ShowToolBox(std::string_view key, std::initializer_list<std::string_view> args = {});

}  // namespace basetool
