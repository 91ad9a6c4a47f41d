#pragma once
// What the compressor's tests check archives with: the real programs (unzip, 7z, bsdtar) extract them and
// must give the bytes back; python's zipfile reports their fields; our own extractor reads them back.

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace archive_test {

using Bytes = std::vector<std::uint8_t>;
using Files = std::map<std::string, Bytes>;  // name inside the archive ("/" as separator) -> contents

Bytes MailText(std::size_t n, unsigned seed);
Bytes RandomBytes(std::size_t n, unsigned seed);
Bytes Text(const std::string& s);

void WriteFiles(const std::string& dir, const Files& files);
// Sets a file's last-write time.
void SetModified(const std::string& path, std::time_t when);
// Every regular file below dir, by its path relative to dir.
Files ReadTree(const std::string& dir);

// got holds exactly the files of want, byte for byte; who names the extractor in failures.
void ExpectSameFiles(const Files& got, const Files& want, const std::string& who);
// unzip -t and 7z t accept the archive, and unzip, 7z and bsdtar each extract exactly these files.
void ExpectPeersExtract(const std::string& zip, const Files& files, const std::string& password = "");
// The library's own extractor (the UnPack path) extracts exactly these files.
void ExpectOursExtracts(const std::string& zip, const Files& files, const std::string& password = "");

// One entry as python's zipfile reads it from the central directory.
struct EntryFields
{
    std::string name;
    unsigned flags = 0;
    unsigned method = 0;
    unsigned create_version = 0;
    unsigned extract_version = 0;
    unsigned internal_attr = 0;
    unsigned external_attr = 0;
    unsigned long crc = 0;
    unsigned long compress_size = 0;
    unsigned long file_size = 0;
    unsigned long header_offset = 0;
    unsigned volume = 0;
    std::size_t extra_length = 0;
    std::string comment;
};
struct ArchiveFields
{
    bool ok = false;
    std::string error;
    std::string comment;
    std::vector<EntryFields> entries;
};
ArchiveFields ReadFields(const std::string& zip);

}  // namespace archive_test
