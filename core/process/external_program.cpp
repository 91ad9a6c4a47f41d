#include "core/process/external_program.h"

#include "core/settings/base_paths.h"
#include "platform/win/file_system.h"

namespace core {

int SetBaseDirectory() { return platform::win::SetCurrentDirectory(BasePath()) ? 1 : 0; }

}  // namespace core
