#include "archive/components/zip_common.h"

#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/core/running_crc.h"
#include "archive/core/wildcard.h"
#include "archive/engines/crc/crc_tables.h"
#include "archive/formats/zip/zip_crypt.h"
#include "platform/win/clock.h"

namespace archive {

std::uint32_t& RunningCrc32()
{
    static std::uint32_t crc = 0xFFFFFFFFu;
    return crc;
}

std::uint16_t& RunningCrc16()
{
    static std::uint16_t crc = 0xFFFF;
    return crc;
}

TZipCommon::TZipCommon()
{
    m_encrypt_write = [this](ArcHandle t, TArcStream* s, int mode, std::size_t n, int w, bool f, std::uint8_t* b) {
        return EncryptWrite(t, s, mode, n, w, f, b);
    };
    m_decrypt_write = [this](ArcHandle t, TArcStream* s, int mode, std::size_t n, int w, bool f, std::uint8_t* b) {
        return DecryptWrite(t, s, mode, n, w, f, b);
    };
    m_read_block = [this](ArcHandle src, TArcStream* s, std::size_t n, int w, bool d, std::uint8_t* b) {
        return ReadBlock(src, s, n, w, d, b);
    };
    m_progress_step = [this](std::uint8_t f, std::uint8_t a) { DoProgress(f, a); };
}

bool TZipCommon::GetCancel() const
{
    return *m_cancel_ref;
}

void TZipCommon::SetCancel(bool value)
{
    *m_cancel_ref = value;
}

namespace {

// Makes a stored name safe to put below the target folder: drive and root are dropped, "." and empty parts
// vanish, ".." may only go back inside the name itself. False when the name climbs out or holds control
// characters.
bool SafeRelativeName(const std::string& name, std::string& out)
{
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&]() -> bool {
        if (part.empty() || part == ".") {
        } else if (part == "..") {
            if (parts.empty())
                return false;
            parts.pop_back();
        } else {
            parts.push_back(part);
        }
        part.clear();
        return true;
    };
    if (HasControlCharacters(name))
        return false;
    for (char c : name) {
        if (c == '\\') {
            if (!flush())
                return false;
        } else {
            part += c;
        }
    }
    if (!flush())
        return false;
    out.clear();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += '\\';
        out += parts[i];
    }
    return !out.empty();
}

}  // namespace

void TZipCommon::BuildOutputName(const std::string& entry_name)
{
    if (entry_name.empty()) {
        m_output_name.clear();
        return;
    }
    if (m_extract_dir.empty())
        SetExtractDir(ExtractFilePath(ArchiveFile()));
    if (m_extract_dir.empty())
        SetExtractDir(GetCurrentDir());
    std::string name = SlashToBackslash(entry_name);
    if (name.find(':') != std::string::npos) {
        const auto first = name.find('\\');
        name.erase(0, first == 2 ? 3 : 2);
    }
    const bool keeps_folder = !name.empty() && name.back() == '\\';
    std::string safe;
    if (!SafeRelativeName(name, safe)) {
        m_output_name.clear();
        ReportError(entry_name, ArcMsg::InvalidFileName);
        return;
    }
    if (keeps_folder)
        safe += '\\';
    // A relative target lies below the current folder (never at the root).
    SetExtractDir(AbsolutePath(m_extract_dir));
    std::string folder = ArcAddBackslash(m_extract_dir);
    if (UseStoredDirs)
        folder += ExtractFilePath(safe);
    m_output_name = folder + ExtractFileName(safe);
}

bool TZipCommon::MatchesFileSpec(const std::string& name)
{
    if (name.empty())
        return false;
    bool matched = false;
    for (const auto& wanted : m_file_spec) {
        if (wanted == "*.*" || MatchFileMask(name, wanted)) {
            matched = true;
            break;
        }
    }
    if (!matched)
        return false;
    for (const auto& ex : m_exclude_spec) {
        if (ex == "*.*" || MatchFileMask(name, ex))
            return false;
    }
    return true;
}

std::size_t TZipCommon::EncryptWrite(ArcHandle target, TArcStream* stream, int crc_mode, std::size_t count,
                                     int crc_width, bool encrypt, std::uint8_t* buffer)
{
    if (encrypt && crc_mode == 1 && IsZipCipherType(ArcType()))
        ZipCryptEncodeBuffer(buffer, count);
    return WriteBlock(target, stream, crc_mode, count, crc_width, buffer);
}

TDateTime TZipCommon::DosDateToDateTime(std::uint32_t dos)
{
    return DosToDateTime(dos);
}

std::size_t TZipCommon::DecryptWrite(ArcHandle target, TArcStream* stream, int crc_mode, std::size_t count,
                                     int crc_width, bool decrypt, std::uint8_t* buffer)
{
    if (decrypt && crc_mode == 1 && (IsZipCipherType(ArcType()) || ArcType() == TArcType::atJarExe))
        ZipCryptDecodeBuffer(buffer, count);
    return WriteBlock(target, stream, crc_mode, count, crc_width, buffer);
}

std::size_t TZipCommon::ReadBlock(ArcHandle source, TArcStream* stream, std::size_t count, int crc_width, bool decrypt,
                                  std::uint8_t* buffer)
{
    if (count == 0)
        return 0;
    std::size_t got = 0;
    switch (m_source_kind) {
    case 0: got = ReadFile(source, buffer, count); break;
    case 1: got = m_first_stream ? m_first_stream->Read(buffer, count) : 0; break;
    case 2: got = stream ? stream->Read(buffer, count) : 0; break;
    case 3: got = m_second_stream ? m_second_stream->Read(buffer, count) : 0; break;
    case 4: {
        const std::size_t left =
            m_memory_pos && m_memory_end > m_memory_pos ? static_cast<std::size_t>(m_memory_end - m_memory_pos) : 0;
        got = count < left ? count : left;
        for (std::size_t i = 0; i < got; ++i)
            buffer[i] = m_memory_pos[i];
        if (m_memory_pos)
            m_memory_pos += got;
        break;
    }
    default: break;
    }
    DecryptBuffer(decrypt, buffer, got);
    UpdateCrc(crc_width, buffer, got);
    return got;
}

void TZipCommon::ClearNameList()
{
    NameList.clear();
}

void TZipCommon::DecryptBuffer(bool decrypt, std::uint8_t* buffer, std::size_t count)
{
    if (!decrypt || count == 0)
        return;
    if (IsArjType(ArcType())) {
        if (Password.empty())
            return;
        for (std::size_t i = 0; i < count; ++i) {
            if (PasswordPosition < 1 || PasswordPosition > Password.size())
                PasswordPosition = 1;
            buffer[i] ^= static_cast<std::uint8_t>(Password[PasswordPosition - 1]);
            ++PasswordPosition;
            if (PasswordPosition > Password.size())
                PasswordPosition = 1;
        }
    } else if (IsZipCipherType(ArcType())) {
        ZipCryptDecodeBuffer(buffer, count);
    }
}

void TZipCommon::RaiseError(const std::string& FileName, const std::string& ExtendedMsg, const std::string& VolumeID,
                            std::int32_t ECode)
{
    m_elapsed_timer.Pause();
    const bool cancelled = GetCancel();
    const std::int32_t code = cancelled ? Code(ArcMsg::UserCanceled) : ECode;
    if (OnError)
        OnError(this, FileName, ExtendedMsg, VolumeID, code);
    m_elapsed_timer.Resume();
    if (!cancelled)
        throw E_RAISE(code);
}

void TZipCommon::ReportError(const std::string& FileName, const std::string& ExtendedMsg, const std::string& VolumeID,
                             std::int32_t ECode)
{
    m_elapsed_timer.Pause();
    const std::int32_t code = GetCancel() ? Code(ArcMsg::UserCanceled) : ECode;
    if (OnError)
        OnError(this, FileName, ExtendedMsg, VolumeID, code);
    m_elapsed_timer.Resume();
}

void TZipCommon::ReportMissingEvent(const char* event_name)
{
    ReportError(ArchiveFile(), event_name, "0", Code(ArcMsg::RequiredEvent));
}

std::size_t TZipCommon::WriteBlock(ArcHandle target, TArcStream* stream, int crc_mode, std::size_t count, int crc_width,
                                   const std::uint8_t* buffer)
{
    auto put = [&](const std::uint8_t* p, std::size_t n) -> std::size_t {
        if (n == 0)
            return 0;
        switch (m_output_kind) {
        case 0: return WriteFile(target, p, n);
        case 1: return m_first_stream ? m_first_stream->Write(p, n) : 0;
        case 2: return stream ? stream->Write(p, n) : 0;
        case 3: return m_second_stream ? m_second_stream->Write(p, n) : 0;
        default: return 0;
        }
    };
    std::size_t asked = count;
    std::size_t written = 0;
    if (AsciiTranslation) {
        static const std::uint8_t kCrLf[2] = {'\r', '\n'};
        std::size_t run = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (buffer[i] == '\n' && (i == 0 || buffer[i - 1] != '\r')) {
                written += put(buffer + run, i - run);
                written += put(kCrLf, 2);
                ++asked;
                run = i + 1;
            }
        }
        written += put(buffer + run, count - run);
    } else if (count > 0) {
        written = put(buffer, count);
    }
    if (written != asked)
        RaiseError(m_output_name, ArcMsg::ErrorWriting);
    if (crc_mode == 1)
        UpdateCrc(crc_width, buffer, count);
    return written;
}

void TZipCommon::UpdateCrc(int crc_width, const std::uint8_t* buffer, std::size_t count)
{
    if (crc_width == 16)
        Crc16Update(buffer, count, RunningCrc16());
    else if (crc_width == 32)
        Crc32Update(buffer, count, RunningCrc32());
}

bool TZipCommon::ReadEntryName(ArcHandle source, std::size_t n, std::string& name)
{
    std::vector<std::uint8_t> buf(n);
    const std::size_t got = m_read_block(source, nullptr, n, 0, false, buf.data());
    name.assign(reinterpret_cast<const char*>(buf.data()), got);
    const auto nul = name.find('\0');
    if (nul != std::string::npos)
        name.resize(nul);
    return got == n;
}

bool TZipCommon::CloseOutput(ArcHandle handle, TArcStream* stream)
{
    (void)stream;
    switch (m_output_kind) {
    case 0: return CloseFile(handle);
    case 1:
    case 2:
    case 3: return true;
    default: return false;
    }
}

void TZipCommon::DoProgress(std::uint8_t by_file, std::uint8_t by_archive)
{
    if (OnProgress)
        OnProgress(this, by_file, by_archive);
}

void TZipCommon::Progress(std::int64_t done, std::int64_t total, std::int64_t archive_total)
{
    m_progress_by_file = static_cast<std::uint8_t>(PercentOf(done, total));
    m_progress_by_archive =
        static_cast<std::uint8_t>(PercentOf(archive_total - m_bytes_left_in_archive, archive_total));
    if (m_progress_step)
        m_progress_step(m_progress_by_file, m_progress_by_archive);
}

std::int32_t TZipCommon::CompressionRatio(std::int64_t packed, std::int64_t unpacked)
{
    if (packed == 0 || unpacked == 0 || packed >= unpacked)
        return 0;
    if (unpacked - packed > 100000) {
        packed /= 100;
        unpacked /= 100;
        if (unpacked == 0)
            return 0;
    }
    const std::int64_t r = (unpacked - packed) * 100 / unpacked;
    return r == 0 ? 1 : static_cast<std::int32_t>(r);
}

void TZipCommon::RaiseWriteError()
{
    RaiseError(m_output_name, "", "0", Code(ArcMsg::ErrorWriting));
}

bool TZipCommon::IsTarChecksumValid(const std::uint8_t block[512])
{
    std::uint32_t sum = 0;
    for (int i = 0; i < 512; ++i)
        sum += (i >= 148 && i < 156) ? 32u : block[i];
    const std::string field(reinterpret_cast<const char*>(block + 148), 8);
    return sum == OctalToInt(field);
}

std::string TZipCommon::TempDir()
{
    if (m_temp_dir.empty() || !IsExistingDir(m_temp_dir))
        m_temp_dir = GetTempDirectory();
    return m_temp_dir;
}

void TZipCommon::SetTempDir(const std::string& value)
{
    // The library asks nothing: a folder that does not exist is answered "no" and the system's folder is used.
    std::string v = value.empty() ? GetTempDirectory() : ArcAddBackslash(value);
    if (!IsExistingDir(v))
        v = GetTempDirectory();
    m_temp_dir = v;
}

std::uint16_t TZipCommon::DeflateFlagBits(std::uint16_t flags) const
{
    switch (m_compression_level) {
    case 1: return static_cast<std::uint16_t>(flags | 6);
    case 2: return static_cast<std::uint16_t>(flags | 4);
    case 9: return static_cast<std::uint16_t>(flags | 2);
    default: return flags;
    }
}

std::string TZipCommon::DeflateTypeName(std::uint16_t flags)
{
    const bool b1 = (flags & 2) != 0;
    const bool b2 = (flags & 4) != 0;
    if (b1 && b2)
        return "DeflateS";
    if (b2)
        return "DeflateF";
    if (b1)
        return "DeflateX";
    return "DeflateN";
}

std::uint32_t OctalToInt(const std::string& text)
{
    std::uint32_t v = 0;
    for (char c : text) {
        if (c >= '0' && c <= '7')
            v = v * 8 + static_cast<std::uint32_t>(c - '0');
    }
    return v;
}

std::string ShiftString(bool subtract, const std::string& text, int delta)
{
    std::string s = text;
    for (char& c : s)
        c = static_cast<char>(static_cast<std::uint8_t>(c) + (subtract ? -delta : delta));
    return s;
}

std::int32_t UpdateTimeZoneBias()
{
    return static_cast<std::int32_t>(-platform::win::UtcOffsetAt(std::time(nullptr)) / 60);
}

TDateTime UnixTimeToDateTime(std::int64_t seconds)
{
    TDateTime out = kDosEpochDays;
    if (seconds == 0) {
        (void)EncodeDateTime(1980, 1, 1, 0, 1, 0, out);
        return out;
    }
    const auto lt = platform::win::ToLocalTime(static_cast<std::time_t>(seconds < 0 ? -seconds : seconds));
    if (!EncodeDateTime(lt.year, lt.month, lt.day, lt.hour, lt.minute, lt.second > 59 ? 59 : lt.second, out))
        return kDosEpochDays;
    return out;
}

}  // namespace archive
