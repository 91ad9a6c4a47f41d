#include "core/remote/remote_record.h"

#include <algorithm>
#include <cstring>

#include "core/util/byte_fields.h"

namespace core {

namespace {

void CopyText(std::array<std::uint8_t, kRemoteTextSize>& to, std::string_view text, std::size_t max)
{
    to.fill(0);
    const std::size_t n = std::min(text.size(), max);
    std::memcpy(to.data(), text.data(), n);
}

bool IsRawType(std::int32_t type)
{
    return type == static_cast<std::int32_t>(RemoteType::BoxAnswer) ||
           type == static_cast<std::int32_t>(RemoteType::QueueSelection) ||
           type == static_cast<std::int32_t>(RemoteType::Lamps);
}

}  // namespace

RemoteRecord RemoteRecord::WithText(RemoteType type, std::int32_t parameter, std::string_view text)
{
    RemoteRecord r;
    r.type = static_cast<std::int32_t>(type);
    r.parameter = parameter;
    CopyText(r.text, text, kRemoteMaxText);
    return r;
}

RemoteRecord RemoteRecord::TaggedBox(std::int32_t style, std::string_view text, std::uint32_t tag)
{
    RemoteRecord r;
    r.type = static_cast<std::int32_t>(RemoteType::MessageBox);
    r.parameter = style;
    CopyText(r.text, text, kRemoteMaxTaggedText);
    r.tag = tag;
    return r;
}

RemoteRecord RemoteRecord::WithBytes(RemoteType type, std::int32_t parameter, std::span<const std::uint8_t> bytes)
{
    RemoteRecord r;
    r.type = static_cast<std::int32_t>(type);
    r.parameter = parameter;
    std::memcpy(r.text.data(), bytes.data(), std::min(bytes.size(), r.text.size()));
    return r;
}

std::string RemoteRecord::Text() const
{
    const auto* begin = reinterpret_cast<const char*>(text.data());
    const std::size_t n = std::find(text.begin(), text.begin() + kRemoteMaxText, 0) - text.begin();
    return std::string(begin, n);
}

std::vector<std::int32_t> RemoteRecord::Indexes() const
{
    std::vector<std::int32_t> indexes;
    if (parameter <= 0)
        return indexes;
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(parameter), kRemoteMaxIndexes);
    for (std::size_t i = 0; i < count; ++i)
        indexes.push_back(static_cast<std::int32_t>(le::GetU32(text, 4 * i)));
    return indexes;
}

std::array<std::uint8_t, kRemoteRecordSize> RemoteRecord::Encode() const
{
    std::array<std::uint8_t, kRemoteRecordSize> bytes{};
    le::PutU32(bytes, 0, static_cast<std::uint32_t>(type));
    le::PutU32(bytes, 4, static_cast<std::uint32_t>(parameter));
    std::memcpy(bytes.data() + kRemoteTextOffset, text.data(), text.size());
    if (tag != 0)
        le::PutU32(bytes, kRemoteTagOffset, tag);
    return bytes;
}

bool RemoteRecord::Decode(std::span<const std::uint8_t> bytes, RemoteRecord& out)
{
    if (bytes.size() != kRemoteRecordSize)
        return false;
    RemoteRecord r;
    r.type = static_cast<std::int32_t>(le::GetU32(bytes, 0));
    r.parameter = static_cast<std::int32_t>(le::GetU32(bytes, 4));
    std::memcpy(r.text.data(), bytes.data() + kRemoteTextOffset, r.text.size());
    if (r.type == static_cast<std::int32_t>(RemoteType::BoxAnswer) ||
        r.type == static_cast<std::int32_t>(RemoteType::MessageBox))
        r.tag = le::GetU32(bytes, kRemoteTagOffset);
    if (!IsRawType(r.type))
        r.text[kRemoteTextSize - 1] = 0;
    out = r;
    return true;
}

}  // namespace core
