#pragma once
// What the nodelist fuzz entries share: a station folder of their own for the run (profile, base and nodelist
// folders in a temporary folder), and the driver that runs an entry without libFuzzer over its seeds and a fixed
// number of mutations of them; "--write-seeds DIR" writes the seeds there as the files of the seed corpus.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nlfuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

// Made on the first call; the nodelist folder holds nothing else than what the entries write.
const std::string& NodelistDir();
void WriteBytes(const std::string& path, std::string_view bytes);
std::string ReadBytes(const std::string& path);
// Cuts the input at each "\n--\n" into parts (at most `parts`, the last takes the rest).
std::vector<std::string> SplitParts(std::string_view input, std::size_t parts);

int RunDriver(int argc, char** argv, const std::vector<std::string>& seeds, Entry entry);

}  // namespace nlfuzz
