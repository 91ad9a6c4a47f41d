#pragma once
// A folder that files named by strangers are written into, such as the target of an extraction. It is held
// open, and every folder and file below it is reached from it with no link followed on the way or at the name
// and nothing outside it reached, checked by the system at each opening: whatever another program renames or
// links below the folder meanwhile, nothing lands outside. The folder itself is taken as its caller names it,
// links in its own path included. Names below it are resolved without regard to case, as SystemPath does.

#include <string>
#include <string_view>

#include "platform/win/file_error.h"

namespace platform::win {

class File;
struct OpenMode;

class OutputFolder
{
public:
    OutputFolder() = default;
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // Opens a folder that exists.
    [[nodiscard]] FileError Open(std::string_view path);
    bool IsOpen() const { return m_fd >= 0; }
    void Close();
    // The folder's system name as it was opened.
    const std::string& SystemName() const { return m_system_path; }

    // Makes the folders of a relative path ('\' or '/' between the names) that are missing, one at a time.
    // NotDirectory when a name on the way is a link or a file; AccessDenied for a name that would lead outside
    // ("..", an absolute path).
    [[nodiscard]] FileError MakeFolders(std::string_view relative) const;
    // Opens the file at a relative path with the mode's rules (File::Open); a link on the way or at the name
    // gives NotDirectory, a name that would lead outside AccessDenied, a missing folder on the way PathNotFound.
    [[nodiscard]] FileError OpenFile(std::string_view relative, const OpenMode& mode, File& file) const;

private:
    // The system name of a relative path below the folder, resolved; false when it would lead outside.
    bool RelativeSystemName(std::string_view relative, std::string& out) const;

    int m_fd = -1;
    std::string m_system_path;
};

// open(2) of a system name relative to a folder descriptor with nothing reached through a link or outside the
// folder: -1 with errno ELOOP for a link on the way or at the name, EXDEV for a name leading outside.
int OpenBeneath(int folder_fd, const std::string& relative, int flags, unsigned mode);

// Test hook: whether the system's one-call resolution below a folder is used (true) or the name is walked one
// component at a time, as on systems without it.
void SetOpenBeneathInOneCallForTests(bool enabled);

}  // namespace platform::win
