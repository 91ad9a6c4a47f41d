#pragma once
// The archive library libtrelbox.so, loaded by name once at start-up and freed at the end of the run. Its two
// exports are looked up by name at each use; calls are made one at a time. The built-in way is open while
// `EnableBuiltinArc` (section `Tosser`) is set and the library is loaded.

#include <cstdint>
#include <string>
#include <string_view>

namespace mailproc {

constexpr const char* kArchiveLibraryName = "libtrelbox.so";
// The system error shown when an export is missing from the loaded library.
constexpr int kMissingExportError = 127;

// A bare name is looked for beside the program first; false when it does not load (nothing is reported).
bool LoadArchiveLibrary(std::string_view file_name = kArchiveLibraryName);
void FreeArchiveLibrary();
bool ArchiveLibraryLoaded();
// `EnableBuiltinArc` is set and the library is loaded.
bool BuiltinArchiverOpen();

struct ExportCall
{
    bool found = false;    // the export was there and was called
    int result = 0;        // its result
    int system_error = 0;  // why it was not found
};

// UnPack (archive, destination, password, list file, mask, exists mode).
ExportCall CallUnPack(const std::string& archive, const std::string& destination, const std::string& mask,
                      const std::string& exists_mode);
// Pack (archive, no password, "atZip", no list file, file mask): the number of files added.
ExportCall CallPack(const std::string& archive, const std::string& file_mask);

}  // namespace mailproc
