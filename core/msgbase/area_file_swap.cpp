#include "core/msgbase/area_file_swap.h"

#include "core/util/path_helpers.h"
#include "platform/win/file_system.h"
#include "platform/win/folder_tree.h"

namespace core::areadb {

namespace {

namespace pw = platform::win;

bool Renamed(const std::string& from, const std::string& to)
{
    return pw::RenameFile(from, to, pw::RenameMode::ReplaceExisting) == pw::FileError::None;
}

}  // namespace

std::string AreaFilePath(const std::string& folder, const std::string& base_name, const char* extension)
{
    return MakePath(folder, base_name + "." + extension);
}

pw::OpenMode TempFileMode()
{
    pw::OpenMode mode;
    mode.access = pw::FileAccess::ReadWrite;
    mode.share = pw::FileShare::None;
    mode.disposition = pw::FileDisposition::CreateAlways;
    return mode;
}

std::string NewHeaderPath(const std::string& folder, const std::string& base_name)
{
    return AreaFilePath(folder, base_name, "hd~");
}

std::string NewTextPath(const std::string& folder, const std::string& base_name)
{
    return AreaFilePath(folder, base_name, "me~");
}

bool CreateNewPair(const std::string& folder, const std::string& base_name, pw::File& hdr, pw::File& mes,
                   std::string& failed_path)
{
    const std::string mes_path = NewTextPath(folder, base_name);
    if (mes.Open(mes_path, TempFileMode()) != pw::FileError::None) {
        failed_path = mes_path;
        return false;
    }
    // The text file's name is on the disk before a header file of the pair can be.
    (void)pw::SyncFolder(folder);
    const std::string hdr_path = NewHeaderPath(folder, base_name);
    if (hdr.Open(hdr_path, TempFileMode()) != pw::FileError::None) {
        failed_path = hdr_path;
        mes.Close();
        DiscardNewPair(folder, base_name);
        return false;
    }
    return true;
}

void DiscardNewPair(const std::string& folder, const std::string& base_name)
{
    const std::string hdr_path = NewHeaderPath(folder, base_name);
    // A header file that stays must keep its text file beside it, or it would pass for a committed one.
    if (pw::IsFile(hdr_path) && pw::DeleteFile(hdr_path) != pw::FileError::None)
        return;
    (void)pw::SyncFolder(folder);
    const std::string mes_path = NewTextPath(folder, base_name);
    if (pw::IsFile(mes_path))
        (void)pw::DeleteFile(mes_path);
}

SwapStep CommitNewPair(const std::string& folder, const std::string& base_name, std::string& failed_from,
                       std::string& failed_to)
{
    const std::string hdr_new = NewHeaderPath(folder, base_name);
    const std::string mes_new = NewTextPath(folder, base_name);
    const std::string hdr_path = AreaFilePath(folder, base_name, "hdr");
    const std::string mes_path = AreaFilePath(folder, base_name, "mes");
    // Both new names are on the disk before the commit.
    (void)pw::SyncFolder(folder);
    if (!Renamed(mes_new, mes_path)) {
        failed_from = mes_new;
        failed_to = mes_path;
        DiscardNewPair(folder, base_name);
        return SwapStep::TextNotRenamed;
    }
    (void)pw::SyncFolder(folder);
    if (!Renamed(hdr_new, hdr_path)) {
        failed_from = hdr_new;
        failed_to = hdr_path;
        return SwapStep::HeaderNotRenamed;
    }
    (void)pw::SyncFolder(folder);
    return SwapStep::Done;
}

bool RecoverInterruptedSwap(const std::string& folder, const std::string& base_name)
{
    const std::string hdr_new = NewHeaderPath(folder, base_name);
    const std::string mes_new = NewTextPath(folder, base_name);
    if (pw::PathExists(mes_new)) {
        DiscardNewPair(folder, base_name);
        return true;
    }
    if (!pw::IsFile(hdr_new))
        return true;
    if (!Renamed(hdr_new, AreaFilePath(folder, base_name, "hdr")))
        return false;
    (void)pw::SyncFolder(folder);
    return true;
}

}  // namespace core::areadb
