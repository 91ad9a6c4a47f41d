// The exports of libvesk-unace.so over the unace program. The archive's own block headers give the entries;
// unace runs once per archive, from an argument vector with no shell, stdin closed and a time-out, in a
// private folder made inside the destination, and only when no stored name leaves it. Each entry is then read
// back from there through the data callback, moved to its destination when extracted, and the private folder
// is removed when the archive is closed.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/arclibs/ace_blocks.h"
#include "platform/arclibs/archive_file.h"
#include "platform/arclibs/guarded_call.h"
#include "platform/arclibs/unace_api.h"
#include "platform/serial/checksum.h"
#include "platform/win/process.h"

namespace {

namespace arclibs = platform::arclibs;
namespace fs = std::filesystem;

constexpr std::size_t kReadBlock = 64 * 1024;

// A stored name that stays below the folder it is extracted into: relative, no drive, no "." or ".." part,
// no empty part, no control character.
bool StaysInside(const std::string& name)
{
    if (name.empty() || (name.size() >= 2 && name[1] == ':'))
        return false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && static_cast<unsigned char>(name[i]) < 0x20)
            return false;
        if (i == name.size() || name[i] == '\\' || name[i] == '/') {
            const std::string part = name.substr(start, i - start);
            if (part.empty() || part == "." || part == "..")
                return false;
            start = i + 1;
        }
    }
    return true;
}

std::string Slashes(std::string s)
{
    for (char& c : s) {
        if (c == '\\')
            c = '/';
    }
    return s;
}

class AceSession
{
public:
    ~AceSession() { RemovePrivateFolder(); }
    std::int32_t Open(const std::string& path);
    std::int32_t ReadHeader(VeskAceHeaderRecord& header);
    std::int32_t ProcessFile(std::int32_t operation, const char* dest_name);

    VeskAceDataProc data_proc = nullptr;
    VeskAceVolumeProc volume_proc = nullptr;
    std::string password;

private:
    std::int32_t Unpack(const std::string& dest_name);
    std::int32_t ReadBack(const std::string& file, const arclibs::AceFileInfo& entry);
    void RemovePrivateFolder();

    std::string m_path;
    std::vector<arclibs::AceFileInfo> m_entries;
    bool m_damaged = false;  // the walk stopped at a block that does not hold together
    bool m_refused = false;  // a stored name leaves the target: unace is not run
    std::size_t m_next = 0;
    bool m_pending = false;
    bool m_unpacked = false;
    std::int32_t m_unpack_result = kAceOk;
    std::string m_private;  // the private folder: arc/ holds a link to the archive, out/ what unace made
};

std::int32_t AceSession::Open(const std::string& path)
{
    const arclibs::ArchiveFile file(path);
    if (!file.IsOpen() || file.Size() == 0)
        return kAceOpenError;
    // The main block begins 7 bytes before its "**ACE**" (behind the program of a self-extractor).
    const std::int64_t signature = file.Find("**ACE**");
    const std::int64_t start = signature < static_cast<std::int64_t>(arclibs::kAceBlockHead) ? -1 : signature - 7;
    arclibs::AceArchiveInfo info;
    if (start < 0 || !arclibs::ReadAceStart(file.Reader(), start, info))
        return kAceUnsupported;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return kAceOpenError;
    m_path = resolved;
    for (std::int64_t at = info.first_block; at < file.Size();) {
        arclibs::AceBlock b;
        if (!arclibs::ReadAceBlock(file.Reader(), at, file.Size(), b)) {
            m_damaged = true;
            break;
        }
        if (b.kind == arclibs::AceBlockKind::File) {
            m_refused = m_refused || !StaysInside(b.file.name);
            m_entries.push_back(b.file);
        }
        at = b.next;
    }
    if (m_entries.empty() && m_damaged)
        return kAceBadHeader;
    return kAceOk;
}

std::int32_t AceSession::ReadHeader(VeskAceHeaderRecord& header)
{
    std::memset(&header, 0, sizeof header);
    m_pending = false;
    if (m_next >= m_entries.size())
        return m_damaged ? kAceBadHeader : kAceEndOfArchive;
    const arclibs::AceFileInfo& e = m_entries[m_next];
    std::snprintf(header.archive_name, sizeof header.archive_name, "%s", m_path.c_str());
    if (e.name.size() < sizeof header.file_name)
        std::memcpy(header.file_name, e.name.c_str(), e.name.size() + 1);
    else
        header.name_too_long = 1;
    header.flags = e.flags;
    header.packed_size = e.packed_size;
    header.unpacked_size = e.size;
    header.file_crc = e.crc;
    header.file_time = e.dos_time;
    header.method = e.method;
    header.quality = e.quality;
    header.file_attributes = e.attributes;
    ++m_next;
    m_pending = true;
    return kAceOk;
}

std::int32_t AceSession::ProcessFile(std::int32_t operation, const char* dest_name)
{
    if (!m_pending)
        return kAceBadHeader;
    if (operation == kAceSkip) {
        m_pending = false;
        return kAceOk;
    }
    if (operation != kAceTest && operation != kAceExtract)
        return kAceUnsupported;
    const arclibs::AceFileInfo& e = m_entries[m_next - 1];
    // unace reads no encrypted entry: the entry stays, and asking again gives the same answer.
    if (e.encrypted)
        return kAcePasswordFailed;
    m_pending = false;
    const std::string dest = dest_name ? dest_name : "";
    if (operation == kAceExtract && dest.empty())
        return kAceWriteError;
    if (e.folder) {
        if (operation == kAceExtract && ::mkdir(dest.c_str(), 0777) != 0 && errno != EEXIST)
            return kAceWriteError;
        return kAceOk;
    }
    // Later methods, sets of volumes and archives with names that leave the target are not run.
    if (e.method > arclibs::kAceMethodLz77 || e.from_previous || e.to_next || m_refused)
        return kAceUnsupported;
    if (const std::int32_t r = Unpack(dest); r != kAceOk)
        return r;
    const std::string file = m_private + "/out/" + Slashes(e.name);
    if (const std::int32_t r = ReadBack(file, e); r != kAceOk)
        return r;
    if (operation == kAceExtract && ::rename(file.c_str(), dest.c_str()) != 0)
        return errno == ENOSPC ? kAceDiskFull : kAceWriteError;
    return kAceOk;
}

// Runs unace once, in a private folder inside the destination's folder (or the temporary folder when the
// entries are only tested).
std::int32_t AceSession::Unpack(const std::string& dest_name)
{
    if (m_unpacked)
        return m_unpack_result;
    m_unpacked = true;
    m_unpack_result = kAceReadError;
    std::string base;
    if (!dest_name.empty()) {
        const auto slash = dest_name.rfind('/');
        base = slash == std::string::npos ? "." : slash == 0 ? "/" : dest_name.substr(0, slash);
    } else {
        const char* tmp = std::getenv("TMPDIR");
        base = tmp && *tmp ? tmp : "/tmp";
    }
    std::string templ = base + "/.vesk-unace-XXXXXX";
    if (::mkdtemp(templ.data()) == nullptr)
        return m_unpack_result = kAceWriteError;
    m_private = templ;
    // unace is handed a link named "a.ace": it adds ".ace" to a name without an extension, and takes a name
    // beginning with "-" for a switch.
    if (::mkdir((m_private + "/arc").c_str(), 0700) != 0 || ::mkdir((m_private + "/out").c_str(), 0700) != 0 ||
        ::symlink(m_path.c_str(), (m_private + "/arc/a.ace").c_str()) != 0)
        return m_unpack_result = kAceWriteError;
    platform::win::ProcessOptions run;
    run.argv = {kUnaceProgram, "x", "-y", "../arc/a.ace"};
    run.working_directory = m_private + "/out";
    run.timeout_ms = kUnaceTimeoutMs;
    run.output = platform::win::ProcessOutput::Discard;
    const platform::win::ProcessResult r = platform::win::RunProcess(run);
    // unace goes on past entries it cannot unpack; what came out is judged entry by entry.
    if (r.outcome == platform::win::ProcessOutcome::Exited)
        m_unpack_result = kAceOk;
    return m_unpack_result;
}

std::int32_t AceSession::ReadBack(const std::string& file, const arclibs::AceFileInfo& entry)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return kAceReadError;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kAceReadError;
    }
    std::vector<std::uint8_t> buffer(kReadBlock);
    std::uint32_t crc = 0xFFFFFFFFu;
    std::uint64_t size = 0;
    std::int32_t result = kAceOk;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result = kAceReadError;
            break;
        }
        if (n == 0)
            break;
        platform::serial::Crc32Block(buffer.data(), static_cast<std::size_t>(n), crc);
        size += static_cast<std::uint64_t>(n);
        if (data_proc && data_proc(buffer.data(), static_cast<std::int32_t>(n)) == 0) {
            result = kAceStopped;
            break;
        }
    }
    ::close(fd);
    if (result == kAceOk && size != entry.size)
        result = kAceReadError;
    // The archive stores the CRC-32 as it runs, without the final inversion.
    if (result == kAceOk && crc != entry.crc && ~crc != entry.crc)
        result = kAceCrcError;
    return result;
}

void AceSession::RemovePrivateFolder()
{
    if (m_private.empty())
        return;
    std::error_code ec;
    fs::remove_all(m_private, ec);  // removes links themselves, never what they point to
    m_private.clear();
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* ACEOpenArchive(VeskAceOpenRecord* record)
{
    if (!record)
        return nullptr;
    try {
        auto session = std::make_unique<AceSession>();
        record->open_result = record->archive_name ? static_cast<std::uint32_t>(session->Open(record->archive_name))
                                                   : static_cast<std::uint32_t>(kAceOpenError);
        if (record->open_result != kAceOk)
            return nullptr;
        session->data_proc = record->data_proc;
        session->volume_proc = record->volume_proc;
        return session.release();
    } catch (...) {
        record->open_result = kAceNoMemory;
        return nullptr;
    }
}

__attribute__((visibility("default"))) std::int32_t ACECloseArchive(void* handle)
{
    delete static_cast<AceSession*>(handle);
    return kAceOk;
}

__attribute__((visibility("default"))) std::int32_t ACEReadHeader(void* handle, VeskAceHeaderRecord* header)
{
    if (!handle || !header)
        return kAceBadHeader;
    return arclibs::GuardedCall(kAceNoMemory, kAceReadError,
                                [&] { return static_cast<AceSession*>(handle)->ReadHeader(*header); });
}

__attribute__((visibility("default"))) std::int32_t ACEProcessFile(void* handle, std::int32_t operation,
                                                                   const char* dest_name)
{
    if (!handle)
        return kAceBadHeader;
    return arclibs::GuardedCall(kAceNoMemory, kAceReadError,
                                [&] { return static_cast<AceSession*>(handle)->ProcessFile(operation, dest_name); });
}

__attribute__((visibility("default"))) void ACESetPassword(void* handle, const char* password)
{
    if (handle)
        static_cast<AceSession*>(handle)->password = password ? password : "";
}

}  // extern "C"
