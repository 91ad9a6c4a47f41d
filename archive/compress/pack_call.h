#pragma once
// The body of the Pack export: the library's one ZIP compressor, set up from the caller's texts for each
// call, and the rule that a call succeeds only when every file it gathered is in the archive afterwards.

#include <cstdint>
#include <string>

#include "archive/compress/zip.h"

namespace archive {

class PackCall
{
public:
    // Created on first use, kept until the process ends.
    static PackCall& Instance();

    // The number of files of the call that the archive holds, when that is every file the call gathered;
    // otherwise 0: the archive on disk is the one before the call, and the caller keeps (and must not delete)
    // its files.
    std::int32_t Pack(const char* archive_name, const char* password, const char* reserved, const char* list_file,
                      const char* file_list);

    TZip& Compressor() { return m_zip; }
    // The first error of the last call, mapped like UnPack's results (0: none); the caller does not see it.
    std::int32_t LastResult() const { return m_last_result; }

private:
    PackCall();
    bool ReadListFile(const std::string& path);
    void AddFileList(const std::string& text);
    void HookEvents();

    TZip m_zip;
    std::int32_t m_last_result = 0;
    std::string m_cur_archive;
    std::string m_cur_dest_dir;
};

// The export itself: one call at a time, and no exception leaves it (any failure is 0).
std::int32_t PackExport(const char* archive_name, const char* password, const char* reserved, const char* list_file,
                        const char* file_list) noexcept;

}  // namespace archive
