#include "basetool/ziplib/zip_archive.h"

#include <cstdio>

#include "basetool/ziplib/qb_files.h"
#include "basetool/ziplib/qb_paths.h"
#include "basetool/ziplib/volume_set.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace basetool::ziplib {

namespace pw = platform::win;

TQbZipArchive::TQbZipArchive(const std::string& file_name, std::uint16_t mode) : TQbArchive(file_name, mode)
{
    StoreOptions += TQbStoreOption::soStripDrive;
}

TQbZipArchive::~TQbZipArchive() = default;

std::unique_ptr<TQbArchiveItem> TQbZipArchive::CreateItem(const std::string& file_spec)
{
    auto item = std::make_unique<TQbZipItem>();
    TQbZipDirectoryFileHeader& h = item->Header();
    h.SetMethod(8);
    h.Flag = 0;
    h.CompressedSize = 0;
    h.Crc32 = 0;
    h.ExtraField.clear();
    h.RelativeOffset = 0;
    std::string disk = DiskPath(file_spec);
    if (!disk.empty() && !pw::IsPathSeparator(disk.front()))
        disk = pw::JoinPath(pw::GetCurrentDirectory(), disk);
    item->DiskFileName = disk;
    item->SetFileName(AnsiToOemName(FixName(file_spec)));
    return item;
}

std::string TQbZipArchive::StoredName(const std::string& name)
{
    return AnsiToOemName(FixName(name));
}

std::string TQbZipArchive::FixName(const std::string& name)
{
    // The drive always goes, and the option says so from then on.
    StoreOptions += TQbStoreOption::soStripDrive;
    std::string n = TQbArchive::FixName(name);
    for (char& c : n) {
        if (c == '\\')
            c = '/';
    }
    return n;
}

void TQbZipArchive::ExtractItemAt(std::int32_t index, const std::string& name)
{
    if (!OnExtractToFile)
        throw EQbZipNoExtraction();
    OnExtractToFile(this, &ZipItem(index), name);
}

void TQbZipArchive::ExtractItemToStreamAt(std::int32_t index, TStream& stream)
{
    if (!OnExtractToStream)
        throw EQbZipNoExtraction();
    OnExtractToStream(this, &ZipItem(index), stream);
}

void TQbZipArchive::TestItemAt(std::int32_t index)
{
    if (!OnTest)
        throw EQbZipNoExtraction();
    OnTest(this, &ZipItem(index));
}

void TQbZipArchive::SetZipfileComment(const std::string& text)
{
    m_end.Comment = text;
    if (!text.empty())
        IsDirty = true;
}

void TQbZipArchive::RequestLastDisk(bool& abort)
{
    abort = true;
    if (OnRequestLastDisk) {
        abort = false;
        OnRequestLastDisk(this, abort);
    }
}

void TQbZipArchive::RequestNthDisk(std::uint8_t disk_number, bool& abort)
{
    abort = true;
    if (OnRequestNthDisk) {
        abort = false;
        OnRequestNthDisk(this, disk_number, abort);
    }
}

void TQbZipArchive::RequestBlankDisk(bool& abort)
{
    abort = true;
    if (OnRequestBlankDisk) {
        abort = false;
        OnRequestBlankDisk(this, abort);
    }
    Spanned = true;
}

void TQbZipArchive::DoConfirmOverwrite(std::string& name, bool& confirm)
{
    confirm = true;
    if (OnConfirmOverwrite)
        OnConfirmOverwrite(name, confirm);
}

void TQbZipArchive::DoNeedPassword(std::string& new_password)
{
    if (OnNeedPassword)
        OnNeedPassword(this, new_password);
    Password = new_password;
}

std::string TQbZipArchive::MakeVolumeName(const std::string& name, int n)
{
    const std::string_view leaf = pw::PathLeaf(name);
    const std::size_t dot = leaf.rfind('.');
    char digits[8];
    std::snprintf(digits, sizeof digits, "%.2d", n % 100);
    if (dot == std::string_view::npos)
        return name + "." + digits;
    const std::size_t at = name.size() - leaf.size() + dot;
    std::string extension = name.substr(at, 2) + digits;
    return name.substr(0, at) + extension.substr(0, 4);
}

}  // namespace basetool::ziplib
