#pragma once
// What the RAR viewer walk and the RAR extractor share: an entry's name as the components keep it.

#include <string>

#include "platform/arclibs/rar_blocks.h"

namespace archive {

// The stored name in the ANSI code page with "\" between folders: version 5 names from UTF-8, the others from
// the OEM code page when translate is set.
std::string RarEntryName(const platform::arclibs::RarFileInfo& file, bool translate);

}  // namespace archive
