#pragma once
// The reader's accelerator table (resource 387): the keys of the main window's own commands and the shortcuts
// of the menu bar.

#include "platform/ui/accelerators.h"

namespace reader {

inline constexpr int kReaderAccelerators = 387;

const platform::ui::AcceleratorTable& ReaderAccelerators();

}  // namespace reader
