#pragma once
// The event setup dialog offered to the menus by its dialog key.

namespace mailproc {

// IDD_EVENTS: number 0 the ordinary mode; number 1 the file-request mode for the address of texts[0].
void RegisterEventDialogs();

}  // namespace mailproc
