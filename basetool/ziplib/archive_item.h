#pragma once
// One entry of an archive, format-independent: its pending action and the fields every format has. A format's
// item keeps these in its own header instead and overrides the accessors; every use of an entry's name goes
// through GetFileName.

#include <cstdint>
#include <string>

#include "basetool/ziplib/qb_types.h"

namespace basetool::ziplib {

class TQbArchiveItem
{
public:
    TQbArchiveItem() = default;
    virtual ~TQbArchiveItem() = default;
    TQbArchiveItem(const TQbArchiveItem&) = delete;
    TQbArchiveItem& operator=(const TQbArchiveItem&) = delete;

    virtual std::uint32_t GetCompressedSize() const { return m_compressed_size; }
    virtual std::uint32_t GetCRC32() const { return m_crc32; }
    virtual std::uint32_t GetExternalFileAttributes() const { return m_external_attributes; }
    virtual std::string GetFileName() const { return m_file_name; }
    virtual bool GetIsEncrypted() const { return m_is_encrypted; }
    virtual std::uint16_t GetLastModFileDate() const { return m_date; }
    virtual std::uint16_t GetLastModFileTime() const { return m_time; }
    virtual std::uint32_t GetUncompressedSize() const { return m_uncompressed_size; }
    virtual void SetCompressedSize(std::uint32_t value) { m_compressed_size = value; }
    virtual void SetCRC32(std::uint32_t value) { m_crc32 = value; }
    virtual void SetExternalFileAttributes(std::uint32_t value) { m_external_attributes = value; }
    virtual void SetFileName(const std::string& value) { m_file_name = value; }
    virtual void SetIsEncrypted(bool value) { m_is_encrypted = value; }
    virtual void SetLastModFileDate(std::uint16_t value) { m_date = value; }
    virtual void SetLastModFileTime(std::uint16_t value) { m_time = value; }
    virtual void SetUncompressedSize(std::uint32_t value) { m_uncompressed_size = value; }

    TQbArchiveItem* NextItem = nullptr;  // the next item of the same hash bucket (not owned)
    TQbArchiveAction Action = TQbArchiveAction::aaNone;
    std::string DiskFileName;  // the file on disk the entry comes from or goes to
    bool Tagged = false;

protected:
    std::uint32_t m_compressed_size = 0;
    std::uint32_t m_crc32 = 0;
    std::uint32_t m_external_attributes = 0;
    std::string m_file_name;
    bool m_is_encrypted = false;
    std::uint16_t m_time = 0;
    std::uint16_t m_date = 0;
    std::uint32_t m_uncompressed_size = 0;
};

}  // namespace basetool::ziplib
