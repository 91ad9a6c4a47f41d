#pragma once
// Helpers of the archive tests: source trees to pack, byte-for-byte tree comparison, and the UnPack export
// looked up in the built libtrelbox.so the way the station does it.

#include <cstdint>
#include <string>
#include <vector>

namespace archivetest {

using UnPackFn = std::int32_t (*)(const char*, const char*, const char*, const char*, const char*, const char*);

// dlopen of bin/libtrelbox.so and dlsym of "UnPack"; null (with a test failure) when either fails.
UnPackFn LoadUnPack();

// Mail-like text, random bytes, an empty file and a file in a subfolder.
void MakeSourceTree(const std::string& dir);
// Text that reads like FidoNet mail, `size` bytes, from a fixed seed.
std::string MailLikeText(std::size_t size, unsigned seed = 1);

// "" when both trees hold the same regular files with the same bytes, else what differs. Folders are not
// compared: folder entries are not extracted by UnPack.
std::string CompareTrees(const std::string& a, const std::string& b);
// Every regular file below a folder, relative paths, sorted.
std::vector<std::string> ListFiles(const std::string& dir);

std::vector<std::uint8_t> ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace archivetest
