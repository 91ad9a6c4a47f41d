#pragma once
// A file our archive libraries write: made under a temporary name beside its target (never through a link,
// never over anything), and put in the target's place in one step only when it is complete, so a failed
// entry leaves nothing behind and an existing file stays until its successor is whole.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace platform::arclibs {

class OutputFile
{
public:
    OutputFile() = default;
    ~OutputFile() { Abandon(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // The temporary file beside target; false when it cannot be made (the target's folder is missing, or is
    // no folder).
    [[nodiscard]] bool Create(const std::string& target);
    [[nodiscard]] bool Write(const std::uint8_t* data, std::size_t size);
    // Dates the file (when mtime is not 0), closes it and renames it to the target. False, with nothing left
    // behind, when any of that fails.
    [[nodiscard]] bool Commit(std::time_t mtime);
    // Removes the temporary file.
    void Abandon();

private:
    int m_fd = -1;
    std::string m_temp;
    std::string m_target;
};

}  // namespace platform::arclibs
