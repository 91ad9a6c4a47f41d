#pragma once
// The driver of a fuzz entry when it is not built for libFuzzer: the seeds (files of a folder and any the caller
// makes), each run as it is and then in mutations of it: cut short, bits flipped, bytes set at random or to 0xFF.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

using FuzzInput = std::vector<std::uint8_t>;

// A folder of the process for the entry's files: on a memory file system when there is one.
const std::filesystem::path& FuzzBox(const std::string& name);

// Every file of the folder whose extension is one of those given (".zip"), in no particular order.
std::vector<FuzzInput> ReadFuzzSeeds(const std::string& folder, const std::vector<std::string>& extensions);

// Runs each seed and `rounds` mutations of it through the entry, with mutations drawn from `seed`; the number of
// inputs run.
long RunFuzzMutations(const std::vector<FuzzInput>& seeds, int rounds, unsigned seed,
                      const std::function<void(const std::uint8_t*, std::size_t)>& entry);

}  // namespace testsupport
