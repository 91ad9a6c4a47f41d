#pragma once
// A plain Deflate decoder written for the tests, apart from the encoder: it decodes a raw stream and
// records what the encoder chose, block by block.

#include <cstdint>
#include <string>
#include <vector>

namespace archive_test {

enum class BlockKind { Stored, Fixed, Dynamic };

struct DeflateTrace
{
    bool ok = false;
    std::string error;               // why decoding failed
    std::vector<std::uint8_t> data;  // the decoded bytes
    std::vector<BlockKind> blocks;
    unsigned max_distance = 0;  // longest distance any match used
    std::size_t consumed = 0;   // bytes of the stream up to the end of the last block
};

DeflateTrace TraceDeflate(const std::vector<std::uint8_t>& stream);

}  // namespace archive_test
