#pragma once
// Entry names as ZIP records store them: bytes of the OEM code page, or UTF-8 where the record's flags have
// bit 11. The library works with names in the ANSI code page with "\" between folders.

#include <cstdint>
#include <string>
#include <string_view>

namespace archive {

constexpr std::uint16_t kZipFlagUtf8 = 0x0800;

// A stored name as the library works with it: UTF-8 under bit 11, else OEM (converted when translate_oem).
std::string ZipNameFromRecord(std::string_view raw, std::uint16_t flags, bool translate_oem);
// A name in the compressor's stored form (OEM when translate_oem, "/" between folders) as UTF-8, for a
// record whose flags keep bit 11.
std::string ZipUtf8FromStoredName(std::string_view stored, bool translate_oem);
// The central and the local name of one entry name the same file: equal but for case and "/" against "\".
bool SameZipName(std::string_view a, std::string_view b);

}  // namespace archive
