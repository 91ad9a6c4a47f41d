#pragma once
// For the tests that draw: a language of "lang.def" and a picture of a dialog in the screenshots folder.

#include <functional>
#include <string>

namespace platform::ui {
class Dialog;
}

namespace testsupport {

// The UI language with the texts of "lang.def" from the source tree (English: no table).
void UseLanguage(int language);
// Runs the dialog, lets fill prepare it, saves it as the PNG file in folder and leaves through the button; the
// picture must be larger than min_width x min_height pixels and is copied into the screenshots folder.
void ShootDialog(platform::ui::Dialog& dialog, const std::string& folder, const std::string& file, int leave,
                 const std::function<void(platform::ui::Dialog&)>& fill, int min_width = 500, int min_height = 300);

}  // namespace testsupport
