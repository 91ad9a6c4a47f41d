#pragma once
// The common dialogs: open and save with the program's filter strings, folder, font and colour choosers.
// Paths are file-system names; titles are ANSI texts.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/font_spec.h"
#include "platform/ui/geometry.h"

namespace platform::ui {

class Dialog;

struct FileDialogRequest
{
    bool save = false;
    std::string title;        // empty: "Open" or "Save As"
    std::string filter;       // "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"
    std::string default_ext;  // appended to a typed name without an extension, e.g. "txt"
    std::string initial_dir;
    std::string file_name;         // initial name
    bool overwrite_prompt = true;  // save: ask before replacing an existing file
    bool must_exist = true;        // open: the file must exist
};

// "Name|patterns|Name|patterns||" -> (name, patterns) pairs; patterns separated by ';'.
std::vector<std::pair<std::string, std::string>> ParseFileFilter(std::string_view filter);

std::optional<std::string> RunFileDialog(const FileDialogRequest& request, Dialog* owner);
// File-system folders only; nullopt on cancel.
std::optional<std::string> ChooseFolderDialog(std::string_view title, Dialog* owner, std::string_view start = {});
// Preset with and returning into the font; false on cancel.
bool ChooseFontDialog(FontSpec& font, Dialog* owner);
bool ChooseColorDialog(Color& color, Dialog* owner);

}  // namespace platform::ui
