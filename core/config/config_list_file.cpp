#include "core/config/config_list_file.h"

#include "core/config/config_list.h"
#include "core/settings/base_paths.h"
#include "core/util/byte_fields.h"
#include "core/util/path_helpers.h"

namespace core {

namespace {

bool IsRelative(std::string_view name)
{
    if (name.empty())
        return true;
    if (name[0] == '/' || name[0] == '\\')
        return false;
    return !(name.size() >= 2 && name[1] == ':');  // a drive letter
}

}  // namespace

std::string EncodeConfigListHeader(const ConfigListHeader& h)
{
    std::string out;
    out.reserve(kConfigListHeaderSize);
    le::AppendU32(out, kConfigListMagic);
    le::AppendU32(out, h.count);
    le::AppendU32(out, static_cast<std::uint32_t>(h.int1));
    le::AppendU32(out, static_cast<std::uint32_t>(h.int2));
    le::AppendU32(out, h.save_time);
    le::AppendU32(out, h.stamp);
    le::AppendU32(out, static_cast<std::uint32_t>(h.int3));
    le::AppendU32(out, static_cast<std::uint32_t>(h.int4));
    le::AppendU32(out, static_cast<std::uint32_t>(h.int5));
    return out;
}

bool DecodeConfigListHeader(std::string_view bytes, ConfigListHeader& out)
{
    if (bytes.size() < kConfigListHeaderSize)
        return false;
    out.count = le::GetU32(bytes, 4);
    out.int1 = static_cast<std::int32_t>(le::GetU32(bytes, 8));
    out.int2 = static_cast<std::int32_t>(le::GetU32(bytes, 12));
    out.save_time = le::GetU32(bytes, 16);
    out.stamp = le::GetU32(bytes, 20);
    out.int3 = static_cast<std::int32_t>(le::GetU32(bytes, 24));
    out.int4 = static_cast<std::int32_t>(le::GetU32(bytes, 28));
    out.int5 = static_cast<std::int32_t>(le::GetU32(bytes, 32));
    return true;
}

std::string ResolveListPath(std::string_view name)
{
    if (name.find(".cfg") == std::string_view::npos || !IsRelative(name))
        return std::string(name);
    return MakePath(BasePath(), name);
}

std::string MirrorName(std::string_view list_name)
{
    const std::size_t pos = list_name.find(".cfg");
    if (pos == std::string_view::npos)
        return {};
    std::string mirror(list_name);
    mirror.replace(pos, 4, ".asc");
    return mirror;
}

std::string ResolveMirrorPath(std::string_view list_name)
{
    const std::string mirror = MirrorName(list_name);
    if (mirror.empty() || !IsRelative(mirror))
        return mirror;
    return MakePath(BasePath(), mirror);
}

std::string BuildMirrorText(const CConfigList& list)
{
    std::string text;
    text += "Count=" + std::to_string(list.GetCount()) + "\n";
    text += "INT1=" + std::to_string(list.INT1) + "\n";
    text += "INT2=" + std::to_string(list.INT2) + "\n";
    text += "INT3=" + std::to_string(list.INT3) + "\n";
    text += "INT4=" + std::to_string(list.INT4) + "\n";
    text += "INT5=" + std::to_string(list.INT5) + "\n";
    CConfigList fields;
    for (int i = 0; i < list.GetCount(); ++i) {
        text += "\n[" + std::to_string(i + 1) + "]\n";
        fields.SplitFields(list.GetAt(i), '\t');
        for (const std::string& field : fields)
            text += field + "|\n";
    }
    return text;
}

}  // namespace core
