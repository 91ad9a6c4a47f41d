#pragma once
// The running CRC-32 and CRC-16 of the entry being read or written. They are single process-wide values:
// the component that handles an entry sets the one it uses to all bits set first. Only the one call that the
// export layer lets in at a time writes them.

#include <cstdint>

namespace archive {

std::uint32_t& RunningCrc32();
std::uint16_t& RunningCrc16();

}  // namespace archive
