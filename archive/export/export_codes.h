#pragma once
// The error map of the exports: a message number of the library becomes a small result code; numbers not in
// the map are returned as they are.

#include <cstdint>

#include "archive/core/arc_messages.h"

namespace archive {

std::int32_t ExportCode(std::int32_t message);
inline std::int32_t ExportCode(ArcMsg message)
{
    return ExportCode(Code(message));
}

}  // namespace archive
