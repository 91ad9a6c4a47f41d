#include "tests/support/png_size.h"

#include "tests/support/temp_dir.h"

namespace testsupport {

bool PngSize(const std::string& path, int& width, int& height)
{
    // Signature (8 bytes), then the IHDR chunk: length, type, width and height big-endian.
    const auto bytes = ReadFileBytes(path);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (bytes[i] != kSignature[i])
            return false;
    }
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R')
        return false;
    auto be32 = [&](std::size_t at) {
        return static_cast<int>((static_cast<unsigned>(bytes[at]) << 24) | (bytes[at + 1] << 16) |
                                (bytes[at + 2] << 8) | bytes[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return true;
}

}  // namespace testsupport
