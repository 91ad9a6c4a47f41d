#pragma once
// The tags of a hand-made area order: the text the user typed, one tag a line, with a comment after a TAB.

#include <string>
#include <string_view>
#include <vector>

#include "core/config/config_list.h"

namespace reader {

// Every line of the text cut at its first CR and its first TAB; the pieces left empty are dropped.
std::vector<std::string> ParseAreaOrder(std::string_view text);

// The tags of the last order given (the process-wide result of the area order dialog).
core::CConfigList& ManualAreaOrderList();

}  // namespace reader
