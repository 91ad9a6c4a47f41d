#pragma once
// The drive a ZIP archive is written to, as far as a set spanned over removable disks needs to know it:
// whether it is removable, its free and total space, and the disk's label, which numbers the disks of a set.

#include <cstdint>
#include <string>

namespace archive {

class TDiskManager;

class SpanMedia
{
public:
    virtual ~SpanMedia() = default;
    // Reads the drive again; false when it is not ready.
    virtual bool Refresh() = 0;
    virtual std::uint8_t DriveType() const = 0;  // 2 removable
    virtual std::uint64_t FreeBytes() const = 0;
    virtual std::uint64_t TotalBytes() const = 0;
    // The number in a "PKBACK# nnn" label, else 0.
    virtual std::int32_t SpannedDiskNumber() const = 0;
    virtual bool SetVolumeLabel(const std::string& label) = 0;
    virtual std::string Drive() const = 0;
};

// The drive as the component's disk manager sees it.
class DiskManagerMedia : public SpanMedia
{
public:
    explicit DiskManagerMedia(TDiskManager& manager) : m_manager(manager) {}
    bool Refresh() override;
    std::uint8_t DriveType() const override;
    std::uint64_t FreeBytes() const override;
    std::uint64_t TotalBytes() const override;
    std::int32_t SpannedDiskNumber() const override;
    bool SetVolumeLabel(const std::string& label) override;
    std::string Drive() const override;

private:
    TDiskManager& m_manager;
};

}  // namespace archive
