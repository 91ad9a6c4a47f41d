#pragma once
// The scope chooser registered on the preference dialogs, and the hand-made area order as the uplinks' echo
// list dialog runs it.

#include <optional>
#include <string>
#include <vector>

namespace reader {

void RegisterAreaOrderDialogs();

// Empties the order list, runs the manual area order dialog and gives the tags it took; nothing on Cancel.
std::optional<std::vector<std::string>> OrderAreasByHand();

}  // namespace reader
