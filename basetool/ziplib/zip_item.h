#pragma once
// A ZIP entry: all its data lives in its central header. Stored names are in the OEM code page; GetFileName
// gives them in the ANSI code page, SetFileName takes the stored bytes as they are.

#include <memory>

#include "basetool/ziplib/archive_item.h"
#include "basetool/ziplib/zdecoder.h"
#include "basetool/ziplib/zip_headers.h"

namespace basetool::ziplib {

class TQbZipItem : public TQbArchiveItem
{
public:
    std::uint32_t GetCompressedSize() const override { return m_header.CompressedSize; }
    std::uint32_t GetCRC32() const override { return m_header.Crc32; }
    std::uint32_t GetExternalFileAttributes() const override { return m_header.ExternalAttributes; }
    std::string GetFileName() const override;
    bool GetIsEncrypted() const override { return m_header.Encrypted(); }
    std::uint16_t GetLastModFileDate() const override { return m_header.Date; }
    std::uint16_t GetLastModFileTime() const override { return m_header.Time; }
    std::uint32_t GetUncompressedSize() const override { return m_header.UncompressedSize; }
    void SetCompressedSize(std::uint32_t value) override { m_header.CompressedSize = value; }
    void SetCRC32(std::uint32_t value) override { m_header.Crc32 = value; }
    void SetExternalFileAttributes(std::uint32_t value) override { m_header.ExternalAttributes = value; }
    void SetFileName(const std::string& value) override;
    void SetLastModFileDate(std::uint16_t value) override { m_header.Date = value; }
    void SetLastModFileTime(std::uint16_t value) override { m_header.Time = value; }
    void SetUncompressedSize(std::uint32_t value) override;

    TQbZipDirectoryFileHeader& Header() { return m_header; }
    const TQbZipDirectoryFileHeader& Header() const { return m_header; }
    // The coder of an encrypted entry while it is extracted.
    std::unique_ptr<TQbZDecoder> Decoder;

private:
    TQbZipDirectoryFileHeader m_header;
};

// A name from the ANSI code page to the OEM one; a character the OEM page lacks becomes '_'.
std::string AnsiToOemName(const std::string& ansi);

}  // namespace basetool::ziplib
