#pragma once
// The compressor writing a spanned set onto a fake removable drive whose disks the test swaps: each full disk
// is kept as bundle.z01, bundle.z02, ... beside the last one, bundle.zip, as zip names a split archive.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/compress/zip.h"

namespace archive_test {

// A removable drive holding one disk at a time; a blank disk has no label and all its room free.
class FakeDrive : public archive::SpanMedia
{
public:
    explicit FakeDrive(std::uint64_t capacity) : m_capacity(capacity) {}
    bool Refresh() override { return true; }
    std::uint8_t DriveType() const override { return 2; }
    std::uint64_t FreeBytes() const override { return m_capacity - used; }
    std::uint64_t TotalBytes() const override { return m_capacity; }
    std::int32_t SpannedDiskNumber() const override
    {
        return label.rfind("PKBACK# ", 0) == 0 ? std::stoi(label.substr(8)) : 0;
    }
    bool SetVolumeLabel(const std::string& l) override
    {
        label = l;
        return true;
    }
    std::string Drive() const override { return "fake"; }

    std::string label;
    std::uint64_t used = 0;

private:
    std::uint64_t m_capacity;
};

struct SpannedRun
{
    SpannedRun(const std::string& folder, std::uint64_t capacity) : drive(capacity), dir(folder)
    {
        zip.SetArchiveFile(dir + "/bundle.zip");
        zip.StoredDirNames = archive::TStoredDirNames::sdNone;
        zip.SetSpanMedia(&drive);
        zip.OnError = [this](archive::TZipCommon*, const std::string&, const std::string& extended, const std::string&,
                             std::int32_t code) {
            errors.push_back(code);
            extended_messages.push_back(extended);
        };
        // Disk n > 1: the full disk comes out (its file is kept as .z0n-1) and a blank one goes in; the
        // first request for disk 2 is answered without swapping, as if the user forgot.
        zip.OnInsertDisk = [this](archive::TZipCommon*, const std::string& volume, bool& cancel) {
            requests.push_back(volume);
            cancel = false;
            const int n = std::stoi(volume);
            if (n == 1 || (n == 2 && !forgot_once++))
                return;
            labels.push_back(drive.label);
            char name[32];
            std::snprintf(name, sizeof name, "bundle.z%02d", n - 1);
            std::filesystem::rename(dir + "/bundle.zip", dir + "/" + name);
            drive.label.clear();
        };
    }

    FakeDrive drive;
    std::string dir;
    archive::TZip zip;
    std::vector<std::int32_t> errors;
    std::vector<std::string> extended_messages;
    std::vector<std::string> requests;
    std::vector<std::string> labels;
    int forgot_once = 0;
};

}  // namespace archive_test
