#pragma once
// A message base for the tool's benchmarks: areas of a few sizes, each a ".mes" of mail text and a ".hdr" of
// 238-byte records, and an area list.

#include <cstddef>
#include <string>

namespace bench {

// A new folder of its own in /tmp for a benchmark's files; empty (after a message) when none could be made.
std::string NewBenchFolder(const std::string& name);
// Writes the base of about mb megabytes into the folder (made when missing); its size in bytes.
std::size_t MakeBase(const std::string& dir, std::size_t mb);

}  // namespace bench
