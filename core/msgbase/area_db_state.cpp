#include "core/msgbase/area_db_state.h"

#include "core/msgbase/area_file_swap.h"
#include "core/util/path_helpers.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace core::areadb {

void AreaFiles::Close()
{
    hdr.Close();
    mes.Close();
    hdr_handle = -1;
    mes_handle = -1;
    hdr_size = mes_size = -1;
    walk_position = 0;
}

State& Db()
{
    static State state;
    return state;
}

std::string TagKey(std::string_view tag)
{
    return platform::win::UpperAnsi(tag);
}

void RebuildTagIndex(State& s)
{
    s.free_names.Invalidate();
    s.tag_index.clear();
    s.tag_index.reserve(s.areas.size());
    for (std::size_t i = 0; i < s.areas.size(); ++i)
        s.tag_index.emplace(TagKey(s.areas[i].tag.Get()), static_cast<int>(i));  // keeps the first
}

AreaFiles& FilesOf(State& s, const AreaRecord& record)
{
    auto& slot = s.files[record.base_name.Get()];
    if (!slot)
        slot = std::make_unique<AreaFiles>();
    return *slot;
}

AreaRecord WithHandles(State& s, const AreaRecord& record)
{
    AreaRecord r = record;
    const auto it = s.files.find(record.base_name.Get());
    r.hdr_handle = it == s.files.end() ? -1 : it->second->hdr_handle.load();
    r.mes_handle = it == s.files.end() ? -1 : it->second->mes_handle.load();
    return r;
}

namespace {

void FillRef(State& s, const AreaRecord& r, AreaRef& out)
{
    out.files = &FilesOf(s, r);
    out.tag = r.tag.Get();
    out.base_name = r.base_name.Get();
    out.folder = s.folder;
}

}  // namespace

AreaDbResult Ref(int index, AreaRef& out)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= s.areas.size())
        return AREADB_BAD_INDEX;
    FillRef(s, s.areas[static_cast<std::size_t>(index)], out);
    return AREADB_OK;
}

AreaDbResult NamesOf(int index, std::string& base_name, std::string& tag)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= s.areas.size())
        return AREADB_BAD_INDEX;
    const AreaRecord& r = s.areas[static_cast<std::size_t>(index)];
    base_name = r.base_name.Get();
    tag = r.tag.Get();
    return AREADB_OK;
}

AreaRecord* FindByBaseName(State& s, std::string_view base_name)
{
    for (auto& a : s.areas)
        if (platform::win::EqualsNoCaseAnsi(a.base_name.Get(), base_name))
            return &a;
    return nullptr;
}

AreaDbResult RefByBaseName(const std::string& base_name, AreaRef& out)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    const AreaRecord* r = FindByBaseName(s, base_name);
    if (r == nullptr)
        return AREADB_AREA_NOT_FOUND;
    FillRef(s, *r, out);
    return AREADB_OK;
}

std::vector<std::string> AreaBaseNames()
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    std::vector<std::string> names;
    names.reserve(s.areas.size());
    for (const auto& a : s.areas)
        names.push_back(a.base_name.Get());
    return names;
}

AreaDbResult StoreMailCounts(const std::string& base_name, int total, int read)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    AreaRecord* r = FindByBaseName(s, base_name);
    if (r == nullptr)
        return AREADB_AREA_NOT_FOUND;
    r->total_mails = total;
    r->read_mails = read;
    return AREADB_OK;
}

bool AreaFilesPresent(const std::string& folder, const std::string& base_name)
{
    return platform::win::PathExists(AreaFilePath(folder, base_name, "hdr")) ||
           platform::win::PathExists(AreaFilePath(folder, base_name, "mes")) ||
           platform::win::PathExists(NewHeaderPath(folder, base_name)) ||
           platform::win::PathExists(NewTextPath(folder, base_name));
}

std::int64_t ReadAt(platform::win::File& file, std::int64_t offset, std::span<std::uint8_t> out)
{
    std::size_t total = 0;
    while (total < out.size()) {
        std::size_t done = 0;
        if (file.ReadAt(static_cast<std::uint64_t>(offset) + total, out.data() + total, out.size() - total, done) !=
            platform::win::FileError::None)
            return -1;
        if (done == 0)
            break;
        total += done;
    }
    return static_cast<std::int64_t>(total);
}

bool WriteAt(platform::win::File& file, std::int64_t offset, std::span<const std::uint8_t> bytes)
{
    return offset >= 0 && file.WriteAt(static_cast<std::uint64_t>(offset), bytes.data(), bytes.size()) ==
                              platform::win::FileError::None;
}

AreaDbResult OpenFiles(AreaFiles& f, const std::string& folder, const std::string& base_name)
{
    if (f.IsOpen())
        return AREADB_OK;
    // A base name that is not eight digits would name files outside the area's pair; such a record is refused.
    if (!IsEightDigitBaseName(base_name))
        return AREADB_CANNOT_OPEN_FILES;
    if (!f.hdr.IsOpen() && !f.mes.IsOpen() && !RecoverInterruptedSwap(folder, base_name))
        return AREADB_CANNOT_OPEN_FILES;
    platform::win::OpenMode mode;
    mode.access = platform::win::FileAccess::ReadWrite;
    mode.share = platform::win::FileShare::Read;
    mode.disposition = platform::win::FileDisposition::OpenAlways;
    const std::string hdr_path = AreaFilePath(folder, base_name, "hdr");
    const std::string mes_path = AreaFilePath(folder, base_name, "mes");
    // Decided afresh at each opening: the files of a closed area may have been made by an earlier opening.
    f.entries_synced = platform::win::IsFile(hdr_path) && platform::win::IsFile(mes_path);
    if (!f.hdr.IsOpen() && f.hdr.Open(hdr_path, mode) != platform::win::FileError::None)
        return AREADB_CANNOT_OPEN_FILES;
    f.hdr_handle = f.hdr.Descriptor();
    if (!f.mes.IsOpen() && f.mes.Open(mes_path, mode) != platform::win::FileError::None)
        return AREADB_CANNOT_OPEN_FILES;
    f.mes_handle = f.mes.Descriptor();
    f.hdr_size = f.hdr.Size();
    f.mes_size = f.mes.Size();
    return f.hdr_size < 0 || f.mes_size < 0 ? AREADB_CANNOT_OPEN_FILES : AREADB_OK;
}

}  // namespace core::areadb
