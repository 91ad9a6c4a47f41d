#pragma once
// What the UnPack fuzz targets share: a fresh folder per process (on a memory file system when there is one),
// one input extracted into a target below it with nothing allowed to land beside the target or to stay behind
// as a temporary file, and the driver that runs seeds and mutations of them without libFuzzer.

#include <cstdint>
#include <string>
#include <vector>

namespace fuzzbox {

// Writes the input as an archive and unpacks it (every other call through the list pass when listing is
// set); aborts when a file lands outside the target or a name beginning with ".vesk" stays in it.
void UnpackOne(const std::uint8_t* data, std::size_t size, bool listing);

// Runs each seed and `rounds` mutations of it (cut short, bits flipped, bytes replaced) through `one`; the
// number of inputs run. Removes the folder at the end.
using OneInput = int (*)(const std::uint8_t* data, std::size_t size);
long RunSeeds(const std::vector<std::vector<std::uint8_t>>& seeds, int rounds, unsigned seed, OneInput one);

// The files of a folder whose extension is one of those given (all but ".md" when none is given).
std::vector<std::vector<std::uint8_t>> ReadSeeds(const std::string& folder, const std::vector<std::string>& extensions);

}  // namespace fuzzbox
