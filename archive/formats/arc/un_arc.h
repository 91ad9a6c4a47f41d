#pragma once
// Extraction of ARC archives: a walk of the entry headers (folder entries name the entries that follow them,
// up to the end of the folder), then each selected entry decoded: stored, packed runs, squeezed, crunched
// (12-bit LZW of three placements, 9 to 12 bits) or squashed (9 to 13 bits).

#include <cstdint>
#include <string>

#include "archive/components/un_base.h"

namespace archive {

class TUnArc : public TUnBase
{
public:
    void ExtractArchive(ArcHandle& archive, TArcStream* stream) override;

private:
    std::int32_t BuildHeaderList(ArcHandle archive);
    void ExtractList(ArcHandle archive);
    bool ExtractEntry(ArcHandle archive, std::uint32_t offset, const std::string& name);
    // Decodes the entry's data by its method; a failure fails the entry (reported).
    void Decode(ArcHandle archive, ArcHandle out, std::uint8_t method);
};

}  // namespace archive
