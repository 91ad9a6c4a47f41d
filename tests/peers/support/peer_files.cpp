#include "tests/peers/support/peer_files.h"

#include <filesystem>
#include <random>

#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace peertest {

namespace fs = std::filesystem;

std::string TestProgram(const std::string& name)
{
    return testsupport::BinaryDir() + "/bin/" + name;
}

std::string ReadIfExists(const std::string& path)
{
    return fs::exists(path) ? testsupport::ReadFileText(path) : std::string();
}

std::vector<std::uint8_t> BytesIfExists(const std::string& path)
{
    const std::string text = ReadIfExists(path);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> WriteRandomFile(const std::string& path, std::size_t size, unsigned seed)
{
    fs::create_directories(fs::path(path).parent_path());
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    testsupport::WriteFileBytes(path, bytes);
    return bytes;
}

bool FolderHolds(const std::string& folder, const std::vector<std::uint8_t>& bytes)
{
    if (!fs::exists(folder))
        return false;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.is_regular_file() && BytesIfExists(e.path().string()) == bytes)
            return true;
    }
    return false;
}

}  // namespace peertest
