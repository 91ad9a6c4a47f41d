#pragma once
// Helpers of the archive tests: source trees to pack, byte-for-byte tree comparison, and the UnPack export
// looked up in the built libtrelbox.so the way the station does it.

#include <cstdint>
#include <string>
#include <utility>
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
// Hex digits of bytes, as the test writers take them in their arguments.
std::string Hex(const std::string& bytes);
// Runs a test's writer: python3 -c script, then the arguments; a writer that fails fails the test.
void RunWriter(const std::string& script, const std::vector<std::string>& args);
// The same with the arguments in two parts (the fixed ones, then the entries).
void RunWriter(const std::string& script, std::vector<std::string> args, const std::vector<std::string>& more);
// The CRC-16 of ARC, LHA and ZOO (reflected, polynomial 0xA001, from 0) for the writers: crc16(bytes).
inline const char* const kPythonCrc16 = R"(
def crc16(b):
    c = 0
    for x in b:
        c ^= x
        for _ in range(8):
            c = (c >> 1) ^ 0xA001 if c & 1 else c >> 1
    return c
)";

// A damaged or hostile archive and what UnPack must make of it.
struct DamagedArchive
{
    DamagedArchive(std::string label_, std::vector<std::uint8_t> data_, std::int32_t want_ = 0,
                   std::vector<std::string> written_ = {})
        : label(std::move(label_)), data(std::move(data_)), want(want_), written(std::move(written_))
    {
    }
    std::string label;
    std::vector<std::uint8_t> data;
    std::int32_t want;                 // the result; 0: any failure
    std::vector<std::string> written;  // when not empty: exactly the files extracted before the damage
};
// Each archive is put in a box of its own beside a target two folders deep: UnPack must give its result, and
// nothing may appear in the box outside the target.
void ExpectDamageFails(UnPackFn unpack, const std::string& tmp, const std::vector<DamagedArchive>& cases,
                       const std::string& extension);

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
