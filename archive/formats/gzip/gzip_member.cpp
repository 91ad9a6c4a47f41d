#include "archive/formats/gzip/gzip_member.h"

#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

// A zero-terminated field from pos on, not reaching end; pos moves past its zero. Text beyond keep bytes is
// read over but not kept.
bool SkipZeroEnded(ArcHandle handle, std::int64_t& pos, std::int64_t end, std::size_t keep, std::string* text)
{
    std::uint8_t buf[512];
    while (pos < end) {
        const std::size_t want =
            end - pos < static_cast<std::int64_t>(sizeof buf) ? static_cast<std::size_t>(end - pos) : sizeof buf;
        if (!ReadAt(handle, pos, buf, want))
            return false;
        for (std::size_t i = 0; i < want; ++i) {
            if (buf[i] == 0) {
                if (text && text->size() + i <= keep)
                    text->append(reinterpret_cast<const char*>(buf), i);
                else if (text)
                    text->assign(keep + 1, '?');
                pos += static_cast<std::int64_t>(i) + 1;
                return true;
            }
        }
        if (text && text->size() + want <= keep)
            text->append(reinterpret_cast<const char*>(buf), want);
        else if (text)
            text->assign(keep + 1, '?');
        pos += static_cast<std::int64_t>(want);
    }
    return false;
}

}  // namespace

bool IsGzipMagic(std::uint16_t magic)
{
    return magic == kGzipMagic || magic == kGzipOldMagic;
}

bool ReadGzipMember(ArcHandle handle, std::int64_t at, std::int64_t end, GzipMember& out)
{
    std::uint8_t hd[kGzipFixedSize];
    if (at + static_cast<std::int64_t>(kGzipFixedSize) > end || !ReadAt(handle, at, hd, sizeof hd))
        return false;
    out = GzipMember{};
    out.magic = GetU16(hd);
    out.method = hd[2];
    out.flags = hd[3];
    out.mtime = GetU32(hd + 4);
    if (!IsGzipMagic(out.magic))
        return false;
    std::int64_t pos = at + static_cast<std::int64_t>(kGzipFixedSize);
    if (out.flags & kGzipFlagExtra) {
        std::uint8_t xl[2];
        if (pos + 2 > end || !ReadAt(handle, pos, xl, 2))
            return false;
        pos += 2 + GetU16(xl);
        if (pos > end)
            return false;
    }
    if (out.flags & kGzipFlagName) {
        out.has_name = true;
        // Longer names than any reader keeps are passed on as too long (the caller refuses them).
        if (!SkipZeroEnded(handle, pos, end, 65535, &out.name))
            return false;
    }
    if ((out.flags & kGzipFlagComment) && !SkipZeroEnded(handle, pos, end, 0, nullptr))
        return false;
    out.data_at = pos;
    return true;
}

std::string GzipOutputName(const std::string& entry_name, const std::string& archive_file, bool gzip_text, bool fat32)
{
    namespace pw = platform::win;
    std::string name = entry_name;
    const std::string ext = pw::UpperAnsi(ExtractFileExt(name));
    if (ext == ".TGZ") {
        name = name.substr(0, name.size() - ext.size()) + ".tar";
    } else if (ext != ".TAR") {
        if (!ext.empty() && ext == pw::UpperAnsi(ExtractFileExt(archive_file)))
            name.resize(name.size() - ext.size());
        if (gzip_text)
            name += ".txt";
    }
    if (!fat32) {
        const std::size_t file_at = name.size() - ExtractFileName(name).size();
        const std::size_t last = name.rfind('.');
        for (std::size_t i = file_at; last != std::string::npos && i < last; ++i) {
            if (name[i] == '.')
                name[i] = '_';
        }
    }
    return name;
}

}  // namespace archive
