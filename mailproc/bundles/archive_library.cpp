#include "mailproc/bundles/archive_library.h"

#include <mutex>

#include "core/settings/profile_settings.h"
#include "platform/win/library.h"

namespace mailproc {

namespace {

using UnPackFn = std::int32_t (*)(const char*, const char*, const char*, const char*, const char*, const char*);
using PackFn = std::int32_t (*)(const char*, const char*, const char*, const char*, const char*);

std::mutex g_lock;  // one call at a time, and the handle itself
platform::win::SharedLibrary g_library;

}  // namespace

bool LoadArchiveLibrary(std::string_view file_name)
{
    std::lock_guard lock(g_lock);
    if (g_library.IsLoaded())
        return true;
    return g_library.Load(file_name);
}

void FreeArchiveLibrary()
{
    std::lock_guard lock(g_lock);
    g_library.Free();
}

bool ArchiveLibraryLoaded()
{
    std::lock_guard lock(g_lock);
    return g_library.IsLoaded();
}

bool BuiltinArchiverOpen()
{
    return core::ProfileGetInt(core::ProfileSection::Tosser, "EnableBuiltinArc", 0) != 0 && ArchiveLibraryLoaded();
}

ExportCall CallUnPack(const std::string& archive, const std::string& destination, const std::string& mask,
                      const std::string& exists_mode)
{
    std::lock_guard lock(g_lock);
    ExportCall call;
    auto* fn = reinterpret_cast<UnPackFn>(g_library.Symbol("UnPack"));
    if (fn == nullptr) {
        call.system_error = kMissingExportError;
        return call;
    }
    call.found = true;
    call.result = fn(archive.c_str(), destination.c_str(), nullptr, nullptr, mask.c_str(), exists_mode.c_str());
    return call;
}

ExportCall CallPack(const std::string& archive, const std::string& file_mask)
{
    std::lock_guard lock(g_lock);
    ExportCall call;
    auto* fn = reinterpret_cast<PackFn>(g_library.Symbol("Pack"));
    if (fn == nullptr) {
        call.system_error = kMissingExportError;
        return call;
    }
    call.found = true;
    call.result = fn(archive.c_str(), nullptr, "atZip", nullptr, file_mask.c_str());
    return call;
}

}  // namespace mailproc
