#pragma once
// A deterministic tree of files that looks like what a point station packs and unpacks: mail packets and
// texts, binary records that compress somewhat, and data that does not compress at all, in folders.

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct CorpusFile
{
    std::string path;  // relative to the corpus folder, '/' separated
    std::uint64_t size = 0;
};

struct CorpusShape
{
    std::size_t total_bytes = 200u << 20;
    std::size_t files_per_folder = 500;  // the largest folder; most hold fewer
    std::uint32_t seed = 18;
};

// Writes the tree below dir (which must exist) and returns its files in the order written. File names are
// unique across folders, so an archive without folder names holds each of them once.
std::vector<CorpusFile> WriteMixedCorpus(const std::string& dir, const CorpusShape& shape);

}  // namespace bench
