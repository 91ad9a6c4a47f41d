#include "core/settings/base_paths.h"

#include <mutex>

#include "core/settings/profile_settings.h"
#include "core/util/path_helpers.h"

namespace core {

namespace {

std::mutex g_lock;
BasePaths g_paths;

std::string ReadFolder(std::string_view key, const std::string& default_value)
{
    std::string value = ProfileGetString(ProfileSection::Common, key, default_value);
    if (value.size() > kMaxFolderLength)
        value.resize(kMaxFolderLength);
    return value;
}

}  // namespace

void LoadBasePaths(std::string_view data_directory)
{
    BasePaths p;
    p.base = ReadFolder("BasePath", std::string(data_directory));
    p.msg_base = ReadFolder("MsgBasePath", MakePath(data_directory, "MsgBase"));
    p.outbound = ReadFolder("OutboundPath", MakePath(data_directory, "Outbound"));
    p.inbound = ReadFolder("InboundPath", MakePath(data_directory, "Inbound"));
    p.multimed = ReadFolder("MultimedPath", MakePath(data_directory, "Multimed"));
    p.nodelist = ReadFolder("NodelistPath", MakePath(data_directory, "Nodelist"));
    p.util = ReadFolder("UtilPath", MakePath(data_directory, "Util"));
    std::lock_guard lock(g_lock);
    g_paths = std::move(p);
}

BasePaths CurrentBasePaths()
{
    std::lock_guard lock(g_lock);
    return g_paths;
}

std::string BasePath()
{
    return CurrentBasePaths().base;
}
std::string MsgBasePath()
{
    return CurrentBasePaths().msg_base;
}
std::string OutboundPath()
{
    return CurrentBasePaths().outbound;
}
std::string InboundPath()
{
    return CurrentBasePaths().inbound;
}
std::string MultimedPath()
{
    return CurrentBasePaths().multimed;
}
std::string NodelistPath()
{
    return CurrentBasePaths().nodelist;
}
std::string UtilPath()
{
    return CurrentBasePaths().util;
}

}  // namespace core
