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
// Extracts the archive with UnPack into work/ours and with a reference program into work/theirs, and compares
// the trees: "" when UnPack gave 0, the reference ran and wrote files, and both trees hold the same files. In
// the reference's argument vector "@" stands for the archive and "%" for its folder, where it runs.
std::string ExtractLikePeer(UnPackFn unpack, const std::string& archive, const std::vector<std::string>& reference,
                            const std::string& work, const char* password = nullptr);
// Every regular file below a folder (links not counted), relative paths, sorted.
std::vector<std::string> ListFiles(const std::string& dir);

// Traditional encryption tells a wrong password by one byte of a random 12-byte header, so a wrong password
// passes that check for about one entry in 256 and the entry then fails later, with another code. True when
// unzip turns every password given away at that check for every encrypted entry; a test of the refusal makes
// its archive again until this holds instead of leaving its result to that chance.
bool PeerRefusesPasswords(const std::string& archive, const std::vector<std::string>& passwords);

std::vector<std::uint8_t> ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace archivetest
