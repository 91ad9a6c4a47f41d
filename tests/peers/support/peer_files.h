#pragma once
// Files of the peer tests: the test programs beside the test binaries, files that may not be there yet, random
// files from a seed, and a search of a folder for a file with the given bytes (a peer names what it receives).

#include <cstdint>
#include <string>
#include <vector>

namespace peertest {

// A test program or script of the build's bin folder.
std::string TestProgram(const std::string& name);
// The file's text or bytes; empty when it is missing.
std::string ReadIfExists(const std::string& path);
std::vector<std::uint8_t> BytesIfExists(const std::string& path);
// A file of random bytes from the seed; the bytes.
std::vector<std::uint8_t> WriteRandomFile(const std::string& path, std::size_t size, unsigned seed);
// A plain file of the folder holds exactly these bytes.
bool FolderHolds(const std::string& folder, const std::vector<std::uint8_t>& bytes);

}  // namespace peertest
