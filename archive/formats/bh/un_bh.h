#pragma once
// Extraction of BH archives: entries stored, LZH-compressed or deflated, each one possibly encrypted with the
// traditional ZIP cipher, its password tested against the entry's 12-byte encryption header.

#include <cstdint>
#include <string>

#include "archive/components/un_base.h"

namespace archive {

class TUnBh : public TUnBase
{
public:
    void ExtractArchive(ArcHandle& archive, TArcStream* stream) override;

private:
    struct BhEntry
    {
        std::uint8_t version = 0;
        std::uint8_t flags = 0;
        std::uint8_t method = 0;
        std::uint32_t dos_time = 0;
        std::uint32_t packed = 0;  // with the encryption header of an encrypted entry
        std::uint32_t size = 0;
        std::uint32_t crc = 0;
        std::uint16_t attributes = 0;
        std::uint16_t name_length = 0;
        std::string name;
        std::int64_t data_at = 0;
        std::int64_t next = 0;
    };
    enum class EntryRead { Entry, End, Bad };
    EntryRead ReadEntry(ArcHandle archive, std::int64_t at, BhEntry& out);
    std::int32_t BuildHeaderList(ArcHandle archive);
    void ExtractList(ArcHandle archive);
    bool ExtractEntry(ArcHandle archive, const BhEntry& entry);
    // Finds the password of an encrypted entry (the current one, the list of those that passed, then the
    // event); the cipher's keys are then ready for the data.
    bool FindPassword(ArcHandle archive, const BhEntry& entry);

    bool m_passwords_given_up = false;
};

}  // namespace archive
