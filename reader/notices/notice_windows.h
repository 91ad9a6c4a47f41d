#pragma once
// Installs the reader's notice window and timed question box as the windows of the core's notices.

namespace reader {

void InstallNoticeWindows();

}  // namespace reader
