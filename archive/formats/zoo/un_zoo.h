#pragma once
// Extraction of ZOO archives: the chain of directory entries from the archive header on, each entry's data
// stored (method 0), ZOO LZW (1) or LZH (2). Entries marked deleted are old versions and are not written.

#include <cstdint>

#include "archive/components/un_base.h"

namespace archive {

class TUnZoo : public TUnBase
{
public:
    void ExtractArchive(ArcHandle& archive, TArcStream* stream) override;

private:
    struct ZooEntry
    {
        std::uint8_t method = 0;
        std::uint32_t next = 0;
        std::uint32_t data_at = 0;
        std::uint32_t dos_time = 0;
        std::uint16_t crc = 0;
        std::uint32_t size = 0;
        std::uint32_t packed = 0;
        bool deleted = false;
        std::string name;  // folder and short name, "\" between them, as stored
    };
    enum class EntryRead { Entry, End, Bad };
    EntryRead ReadEntry(ArcHandle archive, std::uint32_t at, ZooEntry& out);
    std::int32_t BuildHeaderList(ArcHandle archive);
    void ExtractList(ArcHandle archive);
    bool ExtractEntry(ArcHandle archive, const ZooEntry& entry);
};

}  // namespace archive
