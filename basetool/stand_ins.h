#pragma once
// Windows of the tool that this build does not have yet: asked for, each says so on the standard error as
// "<what>: not available in this build".

#include <functional>
#include <string>
#include <string_view>

namespace basetool {

void NoteNotBuilt(std::string_view what);
// Where the lines go instead (tests); empty: the standard error.
void SetNotBuiltHook(std::function<void(const std::string& line)> hook);

}  // namespace basetool
