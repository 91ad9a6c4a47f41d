// The exports of libvesk-unrar.so over libarchive: libarchive gives the entries' names and data; their flags,
// CRC and attributes, and the volumes a set goes on in, come from the archive's own block headers
// (RarVolumeSet). Extracted files are written under a temporary name and renamed when complete; a link
// becomes a regular file holding its target's text.
#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/arclibs/guarded_call.h"
#include "platform/arclibs/output_file.h"
#include "platform/arclibs/rar_set.h"
#include "platform/arclibs/unrar_api.h"
#include "platform/serial/checksum.h"

namespace {

namespace arclibs = platform::arclibs;

constexpr std::size_t kDataChunk = 1 << 20;  // at most this much per call of the data callback
constexpr int kVolumeAsks = 3;               // a callback that keeps naming volumes that are not there
constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::uint8_t kRar5HostWindows = 0, kRar5HostUnix = 1;

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::uint32_t Crc32Of(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    platform::serial::Crc32Block(data, size, crc);
    return ~crc;
}

std::uint32_t UnixToDos(std::time_t t)
{
    struct tm tm;
    if (::localtime_r(&t, &tm) == nullptr || tm.tm_year < 80)
        return (1u << 21) | (1u << 16);  // 1 January 1980
    return (static_cast<std::uint32_t>(tm.tm_year - 80) << 25) | (static_cast<std::uint32_t>(tm.tm_mon + 1) << 21) |
           (static_cast<std::uint32_t>(tm.tm_mday) << 16) | (static_cast<std::uint32_t>(tm.tm_hour) << 11) |
           (static_cast<std::uint32_t>(tm.tm_min) << 5) | (static_cast<std::uint32_t>(tm.tm_sec) / 2);
}

// Copies text into a fixed field with its zero; false (the field left empty) when it does not fit.
bool CopyField(char* field, std::size_t size, const std::string& text)
{
    field[0] = 0;
    if (text.size() >= size)
        return false;
    std::memcpy(field, text.c_str(), text.size() + 1);
    return true;
}

std::string Backslashes(std::string s)
{
    for (char& c : s) {
        if (c == '/')
            c = '\\';
    }
    return s;
}

std::string Slashes(std::string s)
{
    for (char& c : s) {
        if (c == '\\')
            c = '/';
    }
    return s;
}

// A stored name to put below a folder: relative, without "." or ".." parts.
bool IsPlainRelative(const std::string& name)
{
    if (name.empty() || name[0] == '/')
        return false;
    std::size_t at = 0;
    while (at <= name.size()) {
        const std::size_t slash = name.find('/', at);
        const std::string part = name.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string::npos)
            break;
        at = slash + 1;
    }
    return true;
}

std::int32_t SetStatusCode(arclibs::RarSetStatus status)
{
    switch (status) {
    case arclibs::RarSetStatus::Ok: return kRarOk;
    case arclibs::RarSetStatus::CannotOpen: return kRarOpenError;
    case arclibs::RarSetStatus::NotRar: return kRarBadArchive;
    case arclibs::RarSetStatus::OtherVersion: return kRarUnknownFormat;
    case arclibs::RarSetStatus::Damaged: return kRarBadData;
    case arclibs::RarSetStatus::EncryptedHeaders: return kRarPasswordFailed;
    case arclibs::RarSetStatus::NotNextVolume: return kRarBrokenChain;
    }
    return kRarBadData;
}

class RarSession
{
public:
    std::int32_t Open(const std::string& path) { return SetStatusCode(m_set.Open(path)); }
    ~RarSession() { CloseReader(); }

    std::int32_t ReadHeader(VeskRarHeaderRecord& header);
    std::int32_t ProcessFile(std::int32_t operation, const char* dest_dir, const char* dest_name);

    VeskRarDataProc data_proc = nullptr;
    VeskRarVolumeProc volume_proc = nullptr;
    std::string password;

private:
    std::int32_t AskNextVolume();
    std::int32_t OpenReader(std::size_t first_volume);
    std::int32_t PositionReader();
    void CloseReader();
    std::int32_t Deliver(const std::uint8_t* data, std::size_t size, arclibs::OutputFile* out, std::uint32_t& crc);
    std::int32_t ReadData(arclibs::OutputFile* out, std::uint32_t& crc, std::uint64_t& size);

    arclibs::RarVolumeSet m_set;
    struct archive* m_reader = nullptr;
    std::size_t m_reader_volumes = 0;       // the volumes known when the reader was opened
    std::size_t m_reader_first_volume = 0;  // the reader reads from this volume on
    std::size_t m_reader_base = 0;          // the set's index of the reader's first entry
    std::size_t m_reader_index = 0;         // entries the reader has given
    struct archive_entry* m_entry = nullptr;
    std::size_t m_next = 0;   // the entry RARReadHeader gives next
    bool m_pending = false;   // its header was given; it waits for RARProcessFile
    std::string m_link_text;  // the current entry is a link: the text its file holds
    bool m_is_link = false;
};

void RarSession::CloseReader()
{
    if (m_reader)
        archive_read_free(m_reader);
    m_reader = nullptr;
    m_entry = nullptr;
    m_reader_index = 0;
}

std::int32_t RarSession::AskNextVolume()
{
    std::string name = m_set.ExpectedNextVolume();
    for (int ask = 0; ask < kVolumeAsks; ++ask) {
        const std::int32_t mode = Exists(name) ? kRarVolumeNotify : kRarVolumeAsk;
        if (volume_proc) {
            std::vector<char> buffer(kRarVolumeNameBuffer, 0);
            if (name.size() >= buffer.size())
                return kRarBrokenChain;
            std::memcpy(buffer.data(), name.c_str(), name.size() + 1);
            if (volume_proc(buffer.data(), static_cast<std::int32_t>(buffer.size()), mode) == 0)
                return kRarBrokenChain;
            buffer.back() = 0;
            name = buffer.data();
        } else if (mode == kRarVolumeAsk) {
            return kRarBrokenChain;
        }
        if (Exists(name))
            return SetStatusCode(m_set.AddVolume(name));
    }
    return kRarBrokenChain;
}

// Opens libarchive over the volumes known from first_volume on; its first entry is the first one that begins
// there.
std::int32_t RarSession::OpenReader(std::size_t first_volume)
{
    CloseReader();
    m_reader = archive_read_new();
    if (!m_reader)
        return kRarNoMemory;
    archive_read_support_format_rar(m_reader);
    archive_read_support_format_rar5(m_reader);
    std::vector<const char*> names;
    for (std::size_t v = first_volume; v < m_set.Volumes().size(); ++v)
        names.push_back(m_set.Volumes()[v].c_str());
    names.push_back(nullptr);
    if (archive_read_open_filenames(m_reader, names.data(), kReadBlock) != ARCHIVE_OK) {
        CloseReader();
        return kRarOpenError;
    }
    m_reader_volumes = m_set.Volumes().size();
    m_reader_first_volume = first_volume;
    m_reader_base = 0;
    while (m_reader_base < m_set.Entries().size() && m_set.Entries()[m_reader_base].volume < first_volume)
        ++m_reader_base;
    return kRarOk;
}

// Moves libarchive to the entry m_next. libarchive goes from one volume to the next only inside an entry that
// spans them: where a volume ends with a whole entry, it is opened again at the volume the next entry is in.
std::int32_t RarSession::PositionReader()
{
    if (m_reader && m_reader_volumes != m_set.Volumes().size())
        CloseReader();
    if (!m_reader) {
        if (const std::int32_t r = OpenReader(m_reader_first_volume); r != kRarOk)
            return r;
    }
    while (m_reader_base + m_reader_index <= m_next) {
        const int r = archive_read_next_header(m_reader, &m_entry);
        if (r == ARCHIVE_EOF && m_reader_first_volume < m_set.Entries()[m_next].volume) {
            if (const std::int32_t o = OpenReader(m_set.Entries()[m_next].volume); o != kRarOk)
                return o;
            continue;
        }
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
            CloseReader();
            return kRarBadData;
        }
        ++m_reader_index;
    }
    return kRarOk;
}

std::int32_t RarSession::ReadHeader(VeskRarHeaderRecord& header)
{
    std::memset(&header, 0, sizeof header);
    if (m_pending)
        m_pending = false;  // not processed: skipped
    // A set whose last volume says another one follows goes on there.
    while (m_next >= m_set.Entries().size() && m_set.WaitsForVolume() && !m_set.Damaged()) {
        const std::int32_t r = AskNextVolume();
        if (r != kRarOk)
            return r;
    }
    if (m_next >= m_set.Entries().size())
        return m_set.Damaged() ? kRarBadData : kRarEndOfArchive;
    // The whole entry must be known, and every volume it goes on in given to libarchive.
    while (!m_set.Entries()[m_next].complete) {
        const std::int32_t r = AskNextVolume();
        if (r != kRarOk)
            return r;
    }
    if (const std::int32_t r = PositionReader(); r != kRarOk)
        return r;
    const arclibs::RarSetEntry& e = m_set.Entries()[m_next];
    const arclibs::RarFileInfo& f = e.file;
    const bool rar5 = m_set.Info().layout == arclibs::RarLayout::V5;

    // libarchive's names: UTF-8 where the archive stores Unicode, else the stored bytes.
    const bool utf8 = f.name_utf8 || f.unicode_name;
    const char* la_name = utf8 ? archive_entry_pathname_utf8(m_entry) : archive_entry_pathname(m_entry);
    std::string name = la_name ? la_name : "";
    if (name.empty())
        return kRarBadData;
    // The headers and libarchive must speak of the same entry.
    if (Slashes(name) != Slashes(f.name) && !utf8)
        return kRarBadData;
    while (!name.empty() && name.back() == '/')
        name.pop_back();
    header.name_encoding = utf8 ? kRarNameUtf8 : kRarNameOem;
    if (!CopyField(header.file_name, sizeof header.file_name, Backslashes(name)))
        header.name_encoding = kRarNameTooLong;
    (void)CopyField(header.archive_name, sizeof header.archive_name,
                    m_set.Volumes()[e.volume].substr(0, sizeof header.archive_name - 1));

    std::uint32_t flags = f.flags & ~(kRarHeaderFromPrevious | kRarHeaderToNext);
    if (f.folder)
        flags |= kRarHeaderFolder;
    if (f.encrypted || archive_entry_is_data_encrypted(m_entry) > 0)
        flags |= kRarHeaderEncrypted;
    header.flags = flags;
    header.packed_size = f.packed_size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(f.packed_size);
    header.unpacked_size = f.unpacked_size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(f.unpacked_size);
    if (rar5)
        header.host_system = f.host == kRar5HostUnix      ? kRarHostUnix
                             : f.host == kRar5HostWindows ? kRarHostWindows
                                                          : f.host;
    else
        header.host_system = f.host;
    header.file_crc = f.crc;
    header.file_time = rar5 ? (f.has_unix_time ? UnixToDos(f.unix_time) : 0) : f.dos_time;
    header.unpack_version = f.version;
    header.method = f.method;
    header.file_attributes = f.attributes;

    // A link: a regular file holding the target's text.
    m_is_link = !f.folder && (f.link || archive_entry_filetype(m_entry) == AE_IFLNK);
    m_link_text.clear();
    if (m_is_link) {
        const char* target = archive_entry_symlink(m_entry);
        if (!target)
            target = archive_entry_symlink_utf8(m_entry);
        if (!target)
            target = archive_entry_hardlink(m_entry);
        m_link_text = target ? target : "";
        header.unpacked_size = static_cast<std::uint32_t>(m_link_text.size());
        header.file_crc = Crc32Of(reinterpret_cast<const std::uint8_t*>(m_link_text.data()), m_link_text.size());
    }
    ++m_next;
    m_pending = true;
    return kRarOk;
}

std::int32_t RarSession::Deliver(const std::uint8_t* data, std::size_t size, arclibs::OutputFile* out,
                                 std::uint32_t& crc)
{
    while (size > 0) {
        const std::size_t n = size < kDataChunk ? size : kDataChunk;
        platform::serial::Crc32Block(data, n, crc);
        if (data_proc && data_proc(data, static_cast<std::int32_t>(n)) == 0)
            return kRarStopped;
        if (out && !out->Write(data, n))
            return kRarWriteError;
        data += n;
        size -= n;
    }
    return kRarOk;
}

std::int32_t RarSession::ReadData(arclibs::OutputFile* out, std::uint32_t& crc, std::uint64_t& size)
{
    if (m_is_link) {
        size = m_link_text.size();
        return Deliver(reinterpret_cast<const std::uint8_t*>(m_link_text.data()), m_link_text.size(), out, crc);
    }
    for (;;) {
        const void* block = nullptr;
        std::size_t n = 0;
        la_int64_t offset = 0;
        const int r = archive_read_data_block(m_reader, &block, &n, &offset);
        if (r == ARCHIVE_EOF)
            return kRarOk;
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN)
            return kRarBadData;
        // RAR data comes in order, without holes.
        if (offset < 0 || static_cast<std::uint64_t>(offset) != size)
            return kRarBadData;
        if (const std::int32_t d = Deliver(static_cast<const std::uint8_t*>(block), n, out, crc); d != kRarOk)
            return d;
        size += n;
    }
}

std::int32_t RarSession::ProcessFile(std::int32_t operation, const char* dest_dir, const char* dest_name)
{
    if (!m_pending)
        return kRarBadData;
    if (operation == kRarSkip) {
        m_pending = false;
        return kRarOk;
    }
    if (operation != kRarTest && operation != kRarExtract)
        return kRarUnknownFormat;
    const arclibs::RarSetEntry& e = m_set.Entries()[m_next - 1];
    // libarchive decrypts nothing: the entry stays, and asking again gives the same answer.
    if (e.file.encrypted || archive_entry_is_data_encrypted(m_entry) > 0)
        return kRarPasswordFailed;
    m_pending = false;
    std::string target;
    if (operation == kRarExtract) {
        if (dest_name && *dest_name) {
            target = dest_name;
        } else {
            const char* pathname = archive_entry_pathname(m_entry);
            const std::string relative = Slashes(pathname ? pathname : "");
            if (!dest_dir || !IsPlainRelative(relative))
                return kRarCreateError;
            target = std::string(dest_dir) + "/" + relative;
        }
    }
    if (e.file.folder) {
        if (operation == kRarExtract && ::mkdir(target.c_str(), 0777) != 0 && errno != EEXIST)
            return kRarCreateError;
        return kRarOk;
    }
    arclibs::OutputFile out;
    if (operation == kRarExtract && !out.Create(target))
        return kRarCreateError;
    std::uint32_t crc = 0xFFFFFFFFu;
    std::uint64_t size = 0;
    if (const std::int32_t r = ReadData(operation == kRarExtract ? &out : nullptr, crc, size); r != kRarOk) {
        // libarchive ends its reading at damage: the next entry is reached by reading the volumes again.
        CloseReader();
        return r;
    }
    crc = ~crc;
    // The headers' own checksum and size, where they give them, decide over a run that merely ended. A link of
    // version 5 has no data of its own to check.
    const bool rar5_link = m_is_link && m_set.Info().layout == arclibs::RarLayout::V5;
    if ((e.file.has_crc && !rar5_link && crc != e.file.crc) ||
        (!m_is_link && !e.file.size_unknown && size != e.file.unpacked_size))
        return kRarBadData;
    if (operation == kRarExtract && !out.Commit(archive_entry_mtime_is_set(m_entry) ? archive_entry_mtime(m_entry) : 0))
        return kRarWriteError;
    return kRarOk;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* RAROpenArchive(VeskRarOpenRecord* record)
{
    if (!record)
        return nullptr;
    try {
        auto session = std::make_unique<RarSession>();
        record->open_result = record->archive_name ? static_cast<std::uint32_t>(session->Open(record->archive_name))
                                                   : static_cast<std::uint32_t>(kRarOpenError);
        return record->open_result == kRarOk ? session.release() : nullptr;
    } catch (...) {
        record->open_result = kRarNoMemory;
        return nullptr;
    }
}

__attribute__((visibility("default"))) std::int32_t RARCloseArchive(void* handle)
{
    delete static_cast<RarSession*>(handle);
    return kRarOk;
}

__attribute__((visibility("default"))) std::int32_t RARReadHeader(void* handle, VeskRarHeaderRecord* header)
{
    if (!handle || !header)
        return kRarBadData;
    return arclibs::GuardedCall(kRarNoMemory, kRarBadData,
                                [&] { return static_cast<RarSession*>(handle)->ReadHeader(*header); });
}

__attribute__((visibility("default"))) std::int32_t RARProcessFile(void* handle, std::int32_t operation,
                                                                   const char* dest_dir, const char* dest_name)
{
    if (!handle)
        return kRarBadData;
    return arclibs::GuardedCall(kRarNoMemory, kRarBadData, [&] {
        return static_cast<RarSession*>(handle)->ProcessFile(operation, dest_dir, dest_name);
    });
}

__attribute__((visibility("default"))) void RARSetChangeVolProc(void* handle, VeskRarVolumeProc proc)
{
    if (handle)
        static_cast<RarSession*>(handle)->volume_proc = proc;
}

__attribute__((visibility("default"))) void RARSetProcessDataProc(void* handle, VeskRarDataProc proc)
{
    if (handle)
        static_cast<RarSession*>(handle)->data_proc = proc;
}

__attribute__((visibility("default"))) void RARSetPassword(void* handle, const char* password)
{
    if (handle)
        static_cast<RarSession*>(handle)->password = password ? password : "";
}

}  // extern "C"
