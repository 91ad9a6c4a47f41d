// Gathering the files of a compression run and merging them with the entries of the existing archive.
#include "archive/compress/comp_base.h"

#include <algorithm>
#include <cctype>

#include "archive/compress/stored_names.h"
#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

// A folder as a full path: a relative one is taken from the current folder, and "." and ".." parts are
// resolved in the text (links are not followed, so that stored names keep the folders as given).
std::string FullFolder(const std::string& folder)
{
    std::string path = folder;
    if (path.empty() || path[0] != '\\')
        path = ArcAddBackslash(GetCurrentDir()) + path;
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\') {
            if (part == "..") {
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += path[i];
        }
    }
    std::string out;
    for (const auto& p : parts)
        out += "\\" + p;
    return out + "\\";
}

// Whether a file's contents have the CRC-32 a ZIP entry keeps (the running value inverted); a file that
// cannot be read has no match.
bool FileHasCrc(const std::string& path, std::uint32_t crc)
{
    const ArcHandle handle = OpenInputFile(nullptr, path);
    if (handle == kNoHandle)
        return false;
    const std::uint32_t running = FileCrc32(handle);
    (void)CloseFile(handle);
    return (running ^ 0xFFFFFFFFu) == crc;
}

}  // namespace

// Completes one FileSpec entry to a full path and searches its folder for its file part. On this system
// a path that starts with "\" (or "/") is absolute; there are no drives, so no drive is put in front.
void TCompBase::GatherFileSpec(std::size_t index)
{
    std::string path = SlashToBackslash(TrimControls(m_file_spec[index]));
    if (path.empty())
        return;
    if (path[0] != '\\') {
        if (ExtractFilePath(path).empty())
            path = ArcAddBackslash(DefaultDir()) + path;
        else
            path = FullFolder(ExtractFilePath(path)) + ExtractFileName(path);
    }
    m_file_spec[index] = path;
    m_base_folder = ExtractFilePath(path);
    GatherFiles(static_cast<std::int32_t>(index), ExtractFileName(path), m_base_folder);
}

void TCompBase::GatherFiles(std::int32_t index, const std::string& mask, const std::string& folder)
{
    const std::string full = FullFolder(folder);
    try {
        for (const ArcSearchRec& rec : ArcFindAll(full, mask, FileAttribute.ftFileAttr())) {
            if (GetCancel())
                return;
            if (!rec.name.empty() && rec.name[0] == '.')
                continue;
            if (NameList.empty()) {
                AddFileHook(index, full, rec);
                continue;
            }
            std::string ext = ExtractFileExt(rec.name);
            for (char& c : ext)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const bool listed = std::find(NameList.begin(), NameList.end(), ext) != NameList.end();
            if (!listed)
                AddFileHook(index, full, rec);
            else if (OnReadFile)
                OnReadFile(this, full + rec.name);
        }
        if (!RecurseDirs)
            return;
        for (const ArcSearchRec& rec : ArcFindAll(full, "*", kAttrDirectory)) {
            if (GetCancel())
                return;
            if ((rec.attributes & kAttrDirectory) == 0 || rec.name.empty() || rec.name[0] == '.')
                continue;
            const std::string sub = full + rec.name + "\\";
            if (OnRecurseDir)
                OnRecurseDir(this, sub);
            GatherFiles(index, mask, sub);
        }
    } catch (const E_RAISE&) {
        // An error reported while searching ends this search; what was found so far stays.
    }
}

bool TCompBase::IsRunArchive(const std::string& path, const ArcSearchRec& rec)
{
    // The two are there before the files are gathered and stay while they are: they are looked at once then.
    if (!m_gathering || !m_run_archives_known) {
        m_run_archives.clear();
        for (const std::string& name : {ArchiveFile(), m_temp_name}) {
            std::pair<std::uint64_t, std::uint64_t> id;
            if (FileIdentityOf(name, id.first, id.second))
                m_run_archives.push_back(id);
        }
        m_run_archives_known = m_gathering;
    }
    std::pair<std::uint64_t, std::uint64_t> id{rec.device, rec.inode};
    if (id.first == 0 && id.second == 0 && !FileIdentityOf(path, id.first, id.second))
        return false;
    return std::find(m_run_archives.begin(), m_run_archives.end(), id) != m_run_archives.end();
}

bool TCompBase::AttributeAllowed(std::uint32_t attributes) const
{
    constexpr std::uint32_t kTemporary = 0x100;
    constexpr std::uint32_t kNormal = 0x80;
    if (attributes & kTemporary)
        return false;
    if (attributes & kAttrDirectory)
        return FileAttribute.ftDirectory();
    if (attributes & kAttrArchive)
        return FileAttribute.ftArchive();
    if (attributes == 0 || (attributes & (kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrVolumeId)) ||
        (attributes & kNormal))
        return FileAttribute.ftZeroAttr();
    return false;
}

void TCompBase::AddFoundFile(std::int32_t index, const std::string& folder, const ArcSearchRec& rec)
{
    if (!AttributeAllowed(rec.attributes))
        return;
    const std::string path = folder + rec.name;
    // The archive and the copy being built beside it are never packed into it.
    if (IsRunArchive(path, rec))
        return;
    BuildOutputName(path);
    if (IsExcludedName(m_output_name, m_exclude_spec, m_base_folder, DefaultDir(), StoredDirNames))
        return;
    if (rec.time > m_max_date)
        m_max_date = rec.time;
    const auto size = static_cast<std::uint32_t>(rec.size);  // the low 32 bits; larger files are refused later
    const std::size_t before = m_entries.size();
    (void)AddEntry(index, path, true, rec.attributes, rec.time, size);
    if (m_entries.size() > before)
        m_total_unpacked += size;
}

std::int32_t TCompBase::AddEntry(std::int32_t index, const std::string& path, bool adding, std::uint32_t attributes,
                                 std::uint32_t date, std::uint32_t size)
{
    std::int32_t match = -1;
    if (!m_entries.empty()) {
        if (!m_new_archive)
            match = FindInList(m_output_name);
        if (match < 0)
            match = FindInList(path);
    }
    if (match >= 0) {
        TCompListItem& item = m_entries[static_cast<std::size_t>(match)];
        TCompEntry& e = *item.entry;
        if (e.state == EntryState::New && adding)
            return match;  // found again by another FileSpec entry
        bool differs =
            e.date != date || e.unpacked_size != size || (m_arc_type != TArcType::atTar && e.attributes != attributes);
        if (!differs && CompareCrcOfUnchanged && e.state == EntryState::Kept)
            differs = !e.crc_known || !FileHasCrc(path, e.crc32);
        if (!differs) {
            // The archive holds this file as it is.
            if (adding && !e.gathered) {
                e.gathered = true;
                ++m_files_gathered;
            }
            return match;
        }
        bool replace = false;
        if (!OnReplaceFile) {
            ReportMissingEvent("OnReplaceFile");
        } else {
            OnReplaceFile(this, item.name, path, DosDateToDateTime(e.date), DosDateToDateTime(date), e.unpacked_size,
                          size, e.attributes, attributes, replace);
        }
        if (replace) {
            m_total_unpacked += static_cast<std::int64_t>(size) - e.unpacked_size;
            e.unpacked_size = size;
            e.packed_size = 0;
            e.date = date;
            e.attributes = attributes;
            e.state = EntryState::Replaced;
            item.name = path;
            NoteRenamed(static_cast<std::size_t>(match));
            item.spec_index = index + 1;
            if (adding && !e.gathered) {
                e.gathered = true;
                ++m_files_gathered;
            }
            return match;
        }
        bool renamed = false;
        if (OnRenameDupFile) {
            const std::string old_name = item.name;
            const std::string old_file = platform::win::UpperAnsi(ExtractFileName(old_name));
            for (int tries = 0; tries < 1000 && !renamed; ++tries) {
                std::string answer = old_name;
                OnRenameDupFile(this, old_name, answer);
                const std::string file = ExtractFileName(answer);
                if (file.empty() || platform::win::UpperAnsi(file) == old_file)
                    break;
                const std::string candidate = ExtractFilePath(old_name) + file;
                if (FindInList(candidate) < 0) {
                    item.name = candidate;
                    NoteRenamed(static_cast<std::size_t>(match));
                    e.state = EntryState::Renamed;
                    renamed = true;
                }
            }
        }
        if (!renamed) {
            if (adding)
                ++m_files_gathered;  // found, but it cannot go into the archive
            return match;
        }
        // The old entry moved to a new name: the found file takes the name that is free now.
    }
    if (!adding)
        return -1;
    const std::size_t record_size = RecordSize();
    ++m_files_gathered;
    if (record_size == 0)
        return -1;
    TCompListItem item;
    item.name = path;
    item.spec_index = index + 1;
    item.entry = std::make_unique<TCompEntry>();
    item.entry->record.assign(record_size, 0);
    item.entry->packed_size = size;
    item.entry->unpacked_size = size;
    item.entry->date = date;
    item.entry->attributes = attributes;
    item.entry->state = EntryState::New;
    item.entry->gathered = true;
    m_entries.push_back(std::move(item));
    m_run_total += size;
    return -1;
}

}  // namespace archive
