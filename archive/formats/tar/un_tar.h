#pragma once
// Extraction of tar archives: a scan of the 512-byte headers selects the entries, then each selected entry's
// data is copied as it is stored. Long names of GNU and pax headers name the entry after them; links, devices,
// FIFOs and folders are not written.

#include <cstdint>

#include "archive/components/un_base.h"

namespace archive {

class TUnTar : public TUnBase
{
public:
    void ExtractArchive(ArcHandle& archive, TArcStream* stream) override;

    // The selected entries, in the header list (the offset of each header block, its name as data).
    std::int32_t ScanHeaders(ArcHandle archive);
    void ExtractAll(ArcHandle archive, TArcStream* stream);
    bool ExtractEntry(ArcHandle archive, TArcStream* stream);

private:
    // The name an extended header gives the next entry; false when its data cannot be read.
    bool ReadExtendedName(ArcHandle archive, std::int64_t data_at, std::uint32_t size, bool pax);

    std::string m_long_name;
    std::int64_t m_entry_mtime = 0;
};

}  // namespace archive
