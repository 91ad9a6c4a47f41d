#include "core/mail/mail_templates.h"

#include <mutex>
#include <optional>
#include <random>

#include "core/msgbase/base_file.h"
#include "core/msgbase/msgbase_env.h"
#include "platform/win/code_page.h"

namespace core {
namespace {

struct TemplateKind
{
    const char* text_file;   // the current form
    const char* old_file;    // the older binary list
    const char* backup;      // what the older list is renamed to after the conversion
    const char* quote_key;
    const char* new_key;
    int default_index;
};

constexpr TemplateKind kHeaders{"headers.def", "header.cfg", "header.bak", "HeaderQ", "HeaderN", 0};
constexpr TemplateKind kFooters{"footers.def", "footer.cfg", "footer.bak", "FooterQ", "FooterN", 0};
constexpr TemplateKind kOrigins{"origins.def", "origin.cfg", "origin.bak", "OriginQ", "OriginN", kRandomOrigin};

std::string InBase(const char* name)
{
    return basefs::Join(env::BaseFolder(), name);
}

void LoadTemplates(CConfigList& list, const TemplateKind& kind)
{
    list.RemoveAll();
    const std::string text_path = InBase(kind.text_file);
    const std::string old_path = InBase(kind.old_file);
    const bool convert = !basefs::Exists(text_path) && basefs::Exists(old_path);
    if (!basefs::Exists(text_path))
        (void)list.LoadList(old_path, 0);
    else
        (void)list.LoadTextLines(text_path, 0);
    list.INT1 = env::ProfileInt(1, kind.quote_key, kind.default_index);
    list.INT2 = env::ProfileInt(1, kind.new_key, kind.default_index);
    if (convert && list.WriteLines(text_path)) {
        (void)basefs::RenameOver(old_path, InBase(kind.backup));
        env::ProfileWriteInt(1, kind.quote_key, list.INT1);
        env::ProfileWriteInt(1, kind.new_key, list.INT2);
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
    const std::string origin_file = env::ProfileString(1, "OriginFile", "");
    if (!origin_file.empty() && basefs::Exists(origin_file)) {
        list.RemoveAll();
        (void)list.LoadTextLines(origin_file, 0);
        list.INT1 = env::ProfileInt(1, kOrigins.quote_key, kRandomOrigin);
        list.INT2 = env::ProfileInt(1, kOrigins.new_key, kRandomOrigin);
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
