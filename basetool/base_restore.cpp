#include "basetool/base_restore.h"

#include <exception>

#include "basetool/tool_text.h"
#include "basetool/ziplib/qb_exceptions.h"
#include "basetool/ziplib/zip_kit.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace basetool {
namespace {

namespace pw = platform::win;
namespace zl = ziplib;

bool EndsNoCase(const std::string& name, std::string_view suffix)
{
    return name.size() > suffix.size() &&
           pw::EqualsNoCaseAnsi(std::string_view(name).substr(name.size() - suffix.size()), suffix);
}

bool EightDigits(std::string_view stem)
{
    if (stem.size() != 8)
        return false;
    for (const char c : stem)
        if (c < '0' || c > '9')
            return false;
    return true;
}

void OpenKit(zl::TQbZipKit& kit, const std::string& archive)
{
    zl::ConfigureToolZipKit(kit);
    kit.OpenForReading(archive);
    if (kit.Archive() == nullptr || kit.Archive()->Status() == zl::TQbArchiveStatus::asInvalid)
        throw zl::EQbZipInvalid();
}

}  // namespace

RestoreEntry::Kind RestoreKindOf(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos)
        return RestoreEntry::Kind::Refused;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            return RestoreEntry::Kind::Refused;
    }
    if (EndsNoCase(name, ".wwd"))
        return RestoreEntry::Kind::Base;
    if ((EndsNoCase(name, ".hdr") || EndsNoCase(name, ".mes")) &&
        EightDigits(std::string_view(name).substr(0, name.size() - 4)))
        return RestoreEntry::Kind::Base;
    return RestoreEntry::Kind::Other;
}

RestoreListing ListRestore(const std::string& archive, const std::string& folder)
{
    RestoreListing listing;
    try {
        zl::TQbZipKit kit;
        OpenKit(kit, archive);
        const zl::TQbArchive& a = *kit.Archive();
        for (int i = 0; i < a.Count(); ++i) {
            RestoreEntry e;
            e.index = i;
            e.name = a.Item(i)->GetFileName();
            e.kind = RestoreKindOf(e.name);
            std::string target;
            if (e.kind != RestoreEntry::Kind::Refused) {
                if (pw::MakeChildPath(folder, e.name, target))
                    e.exists = pw::PathExists(target);
                else
                    e.kind = RestoreEntry::Kind::Refused;
            }
            listing.entries.push_back(std::move(e));
        }
    } catch (const std::exception& e) {
        listing.cause = e.what();
        return listing;
    }
    listing.ok = true;
    return listing;
}

RestoreResult RestoreEntries(const std::string& archive, const std::string& folder, const std::vector<int>& indexes,
                             const ArchiveProgress& progress, const std::function<bool(const std::string&)>& may_change)
{
    RestoreResult result;
    std::string entry;
    try {
        zl::TQbZipKit kit;
        OpenKit(kit, archive);
        zl::TQbArchive& a = *kit.Archive();
        std::vector<std::string> targets;
        for (const int i : indexes) {
            entry = i >= 0 && i < a.Count() ? a.Item(i)->GetFileName() : std::string();
            std::string target;
            if (RestoreKindOf(entry) == RestoreEntry::Kind::Refused || !pw::MakeChildPath(folder, entry, target)) {
                result.cause = ToolText("Имя файла в архиве не допускается: ") + entry;
                return result;
            }
            if (may_change && !may_change(target)) {
                result.cause = ToolText("Файл не может быть заменен: ") + target;
                return result;
            }
            targets.push_back(std::move(target));
        }
        // Every entry is tested before the first file is written.
        for (std::size_t k = 0; k < indexes.size(); ++k) {
            entry = a.Item(indexes[k])->GetFileName();
            if (progress)
                (void)progress(ArchiveStep::Other, entry, static_cast<int>(k * 100 / indexes.size()));
            a.TestItemAt(indexes[k]);
        }
        kit.SetBaseDirectory(folder);
        kit.OnConfirmOverwrite = [](std::string&, bool& confirm) { confirm = true; };
        kit.OnArchiveItemProgress = [&](zl::TObject*, zl::TQbArchiveItem* item, std::uint8_t percent, bool& abort) {
            abort = false;
            if (progress && item != nullptr)
                (void)progress(ArchiveStep::Extract, item->GetFileName(), percent);
        };
        for (std::size_t k = 0; k < indexes.size(); ++k) {
            entry = a.Item(indexes[k])->GetFileName();
            if (progress)
                (void)progress(ArchiveStep::Extract, entry, 0);
            if (!a.ExtractAt(indexes[k], {})) {
                result.cause = ToolText("Файл не восстановлен: ") + targets[k];
                return result;
            }
            result.written.push_back(targets[k]);
        }
        kit.CloseArchive();
    } catch (const std::exception& e) {
        result.cause = (entry.empty() ? std::string() : entry + ": ") + e.what();
        return result;
    }
    result.done = true;
    return result;
}

}  // namespace basetool
