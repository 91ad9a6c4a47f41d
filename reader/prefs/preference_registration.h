#pragma once
// The reader's preference dialogs offered to the menus through reader::PreferenceDialogs().

namespace reader {

// Registers every preference dialog that is built (again: the same runners).
void RegisterPreferenceDialogs();

}  // namespace reader
