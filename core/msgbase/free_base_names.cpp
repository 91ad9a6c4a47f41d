#include "core/msgbase/free_base_names.h"

#include <cstdio>

#include "core/msgbase/area_database.h"
#include "core/util/path_helpers.h"
#include "platform/win/code_page.h"
#include "platform/win/find_file.h"

namespace core::areadb {

namespace {

// The number of an eight-digit name below kMaxBaseNames, else -1.
int NameNumber(std::string_view name)
{
    if (!IsEightDigitBaseName(name))
        return -1;
    const int n = std::stoi(std::string(name));
    return n < kMaxBaseNames ? n : -1;
}

// The files of an area: its header and text files and the new pair of an unfinished purge.
bool IsAreaFileExtension(std::string_view extension)
{
    for (const char* e : {"HDR", "MES", "HD~", "ME~"})
        if (platform::win::EqualsNoCaseAnsi(extension, e))
            return true;
    return false;
}

}  // namespace

void FreeBaseNames::Build(const std::vector<AreaRecord>& areas, const std::string& folder)
{
    m_taken.assign(kMaxBaseNames, false);
    m_next = 0;
    for (const auto& a : areas)
        if (const int n = NameNumber(a.base_name.Get()); n >= 0)
            m_taken[static_cast<std::size_t>(n)] = true;
    for (const auto& found : platform::win::FindFiles(MakePath(folder, "*.*"))) {
        const std::size_t dot = found.name.find('.');
        if (found.is_directory || dot == std::string::npos || found.size == 0)
            continue;
        if (!IsAreaFileExtension(std::string_view(found.name).substr(dot + 1)))
            continue;
        if (const int n = NameNumber(std::string_view(found.name).substr(0, dot)); n >= 0)
            m_taken[static_cast<std::size_t>(n)] = true;
    }
    m_valid = true;
}

bool FreeBaseNames::Take(const std::vector<AreaRecord>& areas, const std::string& folder, std::string& out)
{
    if (!m_valid)
        Build(areas, folder);
    while (m_next < kMaxBaseNames && m_taken[static_cast<std::size_t>(m_next)])
        ++m_next;
    if (m_next >= kMaxBaseNames)
        return false;
    char name[16];
    std::snprintf(name, sizeof name, "%08d", m_next);
    m_taken[static_cast<std::size_t>(m_next)] = true;
    out = name;
    return true;
}

void FreeBaseNames::MarkTaken(const std::string& name)
{
    if (const int n = NameNumber(name); m_valid && n >= 0)
        m_taken[static_cast<std::size_t>(n)] = true;
}

}  // namespace core::areadb
