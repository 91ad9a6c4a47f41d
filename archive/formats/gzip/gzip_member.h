#pragma once
// The header of one gzip member (layout in gzip_walk.h) with its optional fields, and the name the extractor
// gives the output of a gzip or compress file.

#include <cstdint>
#include <string>

#include "archive/core/arc_file.h"

namespace archive {

constexpr std::uint16_t kGzipMagic = 0x8B1F;
constexpr std::uint16_t kGzipOldMagic = 0x9E1F;
constexpr std::uint16_t kCompressMagic = 0x9D1F;
constexpr std::size_t kGzipFixedSize = 10;
constexpr std::size_t kGzipTrailerSize = 8;

constexpr std::uint8_t kGzipFlagText = 0x01;
constexpr std::uint8_t kGzipFlagMultiPart = 0x02;
constexpr std::uint8_t kGzipFlagExtra = 0x04;
constexpr std::uint8_t kGzipFlagName = 0x08;
constexpr std::uint8_t kGzipFlagComment = 0x10;
constexpr std::uint8_t kGzipFlagEncrypted = 0x20;
constexpr std::uint8_t kGzipMethodDeflate = 8;

struct GzipMember
{
    std::uint16_t magic = 0;
    std::uint8_t method = 0;
    std::uint8_t flags = 0;
    std::uint32_t mtime = 0;
    bool has_name = false;
    std::string name;          // the stored name as it stands
    std::int64_t data_at = 0;  // the first byte of the deflated data
};

bool IsGzipMagic(std::uint16_t magic);

// Reads the member header at offset at; false when it does not hold together before end.
bool ReadGzipMember(ArcHandle handle, std::int64_t at, std::int64_t end, GzipMember& out);

// The output name of the entry name (step by step: ".tgz" becomes ".tar"; an extension equal to the archive's
// own is cut, unless it is ".tar"; text members get ".txt"; off FAT32 every "." but the last becomes "_").
std::string GzipOutputName(const std::string& entry_name, const std::string& archive_file, bool gzip_text, bool fat32);

}  // namespace archive
