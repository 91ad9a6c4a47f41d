#pragma once
// "defaults.dat": the default records from which a missing list file is recreated. It is a sequence of fixed
// 256-byte records and nothing else:
//
//   offset  size  field
//        0    20  file name, NUL-terminated (at most 19 characters)
//       20     4  data length in bytes, unsigned, at most 232 (little-endian)
//       24   232  the file's bytes; only the first data-length bytes count

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

constexpr std::string_view kDefaultsFileName = "defaults.dat";
constexpr std::size_t kDefaultsRecordSize = 256;
constexpr std::size_t kDefaultsNameSize = 20;
constexpr std::size_t kDefaultsDataSize = 232;

// The bytes of the record named so (without regard to case) in the archive bytes; false when there is none.
// Records with no NUL in their name field or a length above 232 are damaged and passed over.
bool FindDefaultRecord(std::string_view archive, std::string_view name, std::string& data);
// The record for a file name as the archive stores it; the name is cut to 19 characters and the data to 232
// bytes.
std::string EncodeDefaultRecord(std::string_view name, std::string_view data);

// Where "defaults.dat" is read from: BasePath, else the program's own folder, where it is installed.
std::string DefaultsFilePath();
// Recreates the file at target_path from the record whose name equals the file name of name; 1 done, 0 when
// there is no archive, no such record, or the file cannot be created.
int RestoreDefaultFile(std::string_view name, const std::string& target_path);

}  // namespace core
