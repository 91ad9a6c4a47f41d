#pragma once
// Extraction of LHA archives of header levels 0 to 2: lh0 stored, lh1 decoded here, lh4 to lh6 through the LZH
// static-Huffman decoder, lhd folders. Every entry is listed; one whose method or level cannot be read here
// fails, so nothing is left out in silence.

#include <cstdint>

#include "archive/components/un_base.h"
#include "archive/formats/lha/lha_header.h"

namespace archive {

class TUnLha : public TUnBase
{
public:
    void ExtractArchive(ArcHandle& archive, TArcStream* stream) override;

private:
    std::int32_t BuildHeaderList(ArcHandle archive);
    void ExtractList(ArcHandle archive);
    bool ExtractEntry(ArcHandle archive, const LhaHeader& header);
};

}  // namespace archive
