#include "core/mail/mail_templates.h"

#include <mutex>
#include <optional>
#include <random>

#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/util/path_helpers.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace core {
namespace {

struct TemplateKind
{
    const char* text_file;  // the current form
    const char* old_file;   // the older binary list
    const char* backup;     // what the older list is renamed to after the conversion
    const char* quote_key;
    const char* new_key;
    int default_index;
};

constexpr TemplateKind kHeaders{"headers.def", "header.cfg", "header.bak", "HeaderQ", "HeaderN", 0};
constexpr TemplateKind kFooters{"footers.def", "footer.cfg", "footer.bak", "FooterQ", "FooterN", 0};
constexpr TemplateKind kOrigins{"origins.def", "origin.cfg", "origin.bak", "OriginQ", "OriginN", kRandomOrigin};

std::string InBase(const char* name)
{
    return MakePath(BasePath(), name);
}

void LoadTemplates(CConfigList& list, const TemplateKind& kind)
{
    list.RemoveAll();
    const std::string text_path = InBase(kind.text_file);
    const std::string old_path = InBase(kind.old_file);
    namespace pw = platform::win;
    const bool convert = !pw::IsFile(text_path) && pw::IsFile(old_path);
    if (!pw::IsFile(text_path))
        (void)list.LoadList(old_path, 0);
    else
        (void)list.LoadTextLines(text_path, 0);
    list.INT1 = ProfileGetInt(ProfileSection::Editor, kind.quote_key, kind.default_index);
    list.INT2 = ProfileGetInt(ProfileSection::Editor, kind.new_key, kind.default_index);
    if (convert && list.WriteLines(text_path)) {
        (void)pw::RenameFile(old_path, InBase(kind.backup), pw::RenameMode::ReplaceExisting);
        ProfileWriteInt(ProfileSection::Editor, kind.quote_key, list.INT1, false);
        ProfileWriteInt(ProfileSection::Editor, kind.new_key, list.INT2, false);
    }
}

struct Origins
{
    std::mutex lock;
    std::optional<CConfigList> list;
    std::minstd_rand random{std::random_device{}()};
};

Origins& RunOrigins()
{
    static Origins origins;
    return origins;
}

}  // namespace

void LoadHeaderTemplates(CConfigList& list)
{
    LoadTemplates(list, kHeaders);
}

void LoadFooterTemplates(CConfigList& list)
{
    LoadTemplates(list, kFooters);
}

void LoadOriginTemplates(CConfigList& list)
{
    const std::string origin_file = ProfileGetString(ProfileSection::Editor, "OriginFile", "");
    if (!origin_file.empty() && platform::win::IsFile(origin_file)) {
        list.RemoveAll();
        (void)list.LoadTextLines(origin_file, 0);
        list.INT1 = ProfileGetInt(ProfileSection::Editor, kOrigins.quote_key, kRandomOrigin);
        list.INT2 = ProfileGetInt(ProfileSection::Editor, kOrigins.new_key, kRandomOrigin);
        return;
    }
    LoadTemplates(list, kOrigins);
}

int PickOrigin(int slot, std::string& out, bool to_oem)
{
    out.clear();
    Origins& o = RunOrigins();
    std::lock_guard lock(o.lock);
    if (!o.list) {
        o.list.emplace();
        LoadOriginTemplates(*o.list);
    }
    const CConfigList& list = *o.list;
    int index = slot == 0 ? list.INT1 : list.INT2;
    const int count = list.GetCount();
    if (count == 0)
        return -1;
    if (index == kRandomOrigin)
        index = static_cast<int>(static_cast<long long>(count) * static_cast<long long>(o.random() % 32768) / 32768);
    if (index < 0 || index >= count)
        return -1;
    out = list.GetAt(index);
    if (to_oem)
        out = platform::win::AnsiToOem(out);
    return index;
}

void ReloadOrigins()
{
    Origins& o = RunOrigins();
    std::lock_guard lock(o.lock);
    o.list.reset();
}

}  // namespace core
