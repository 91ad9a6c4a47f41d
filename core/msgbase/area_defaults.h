#pragma once
// "areadef.cfg": the 62-byte defaults that a new area takes its purge settings and group from.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/msgbase/le_bytes.h"

namespace core {

struct AreaDefaults
{
    static constexpr std::size_t kSize = 62;
    static constexpr const char* kFileName = "areadef.cfg";

    FixedText<30> group;
    std::int32_t mail_limit = 0;
    std::int32_t reception_age_limit = 0;  // days
    std::int32_t creation_age_limit = 0;   // days
    std::int32_t creation_age_rule = 0;
    std::int32_t reception_age_rule = 0;
    std::int32_t mail_limit_rule = 0;
    std::int32_t extra_days_unread = 0;
    std::uint32_t tail = 0;  // zero

    bool Read(std::span<const std::uint8_t> bytes);
    bool Write(std::span<std::uint8_t> bytes) const;
};

// "areadef.cfg" in the data directory (`BasePath`).
std::string AreaDefaultsPath();
// The defaults from the file; none when it is missing or shorter than 62 bytes.
std::optional<AreaDefaults> LoadAreaDefaults(const std::string& path = AreaDefaultsPath());
// Writes the 62 bytes; false when the file cannot be written.
[[nodiscard]] bool SaveAreaDefaults(const AreaDefaults& defaults, const std::string& path = AreaDefaultsPath());

}  // namespace core
