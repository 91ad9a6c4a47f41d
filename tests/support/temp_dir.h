#pragma once
// A fresh folder per test, removed again when the test ends.

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string Str() const { return m_path.string(); }
    // Path of a name inside the folder.
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
std::string ReadFileText(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
void WriteFileText(const std::string& path, const std::string& text);

// The source tree and the build tree: the folders the tests were built from and in, unless VESK_SOURCE_DIR and
// VESK_BINARY_DIR name others.
std::string SourceDir();
std::string BinaryDir();

}  // namespace testsupport
