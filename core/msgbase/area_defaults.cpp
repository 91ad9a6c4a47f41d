#include "core/msgbase/area_defaults.h"

#include <vector>

#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "platform/win/file_system.h"

namespace core {
namespace {

enum Offset : std::size_t {
    kGroup = 0,
    kMailLimit = 30,
    kReceptionAgeLimit = 34,
    kCreationAgeLimit = 38,
    kCreationAgeRule = 42,
    kReceptionAgeRule = 46,
    kMailLimitRule = 50,
    kExtraDaysUnread = 54,
    kTail = 58,
};

}  // namespace

bool AreaDefaults::Read(std::span<const std::uint8_t> b)
{
    if (b.size() < kSize)
        return false;
    group.ReadFrom(b, kGroup);
    mail_limit = le::GetI32(b, kMailLimit);
    reception_age_limit = le::GetI32(b, kReceptionAgeLimit);
    creation_age_limit = le::GetI32(b, kCreationAgeLimit);
    creation_age_rule = le::GetI32(b, kCreationAgeRule);
    reception_age_rule = le::GetI32(b, kReceptionAgeRule);
    mail_limit_rule = le::GetI32(b, kMailLimitRule);
    extra_days_unread = le::GetI32(b, kExtraDaysUnread);
    tail = le::GetU32(b, kTail);
    return true;
}

bool AreaDefaults::Write(std::span<std::uint8_t> b) const
{
    if (b.size() < kSize)
        return false;
    group.WriteTo(b, kGroup);
    le::PutI32(b, kMailLimit, mail_limit);
    le::PutI32(b, kReceptionAgeLimit, reception_age_limit);
    le::PutI32(b, kCreationAgeLimit, creation_age_limit);
    le::PutI32(b, kCreationAgeRule, creation_age_rule);
    le::PutI32(b, kReceptionAgeRule, reception_age_rule);
    le::PutI32(b, kMailLimitRule, mail_limit_rule);
    le::PutI32(b, kExtraDaysUnread, extra_days_unread);
    le::PutU32(b, kTail, tail);
    return true;
}

std::string AreaDefaultsPath()
{
    return MakePath(BasePath(), AreaDefaults::kFileName);
}

std::optional<AreaDefaults> LoadAreaDefaults(const std::string& path)
{
    std::string bytes;
    AreaDefaults d;
    if (platform::win::ReadWholeFile(path, bytes, AreaDefaults::kSize) != platform::win::FileError::None ||
        !d.Read(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())))
        return std::nullopt;
    return d;
}

bool SaveAreaDefaults(const AreaDefaults& defaults, const std::string& path)
{
    std::string bytes(AreaDefaults::kSize, '\0');
    (void)defaults.Write(std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
    return platform::win::WriteFileAtomically(path, bytes, false) == platform::win::FileError::None;
}

}  // namespace core
