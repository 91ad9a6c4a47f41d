#include "mailer/queue/queue_lines.h"

#include <algorithm>

#include "core/address/fido_address.h"
#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/text/text_trim.h"
#include "core/util/path_helpers.h"
#include "mailer/outbound/outbound_paths.h"
#include "mailer/queue/outbound_queue_list.h"
#include "mailer/queue/outbound_queue_service.h"
#include "mailproc/bundles/bundle_name.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace mailer {

namespace {

constexpr int kBossSystemName = 0;
constexpr int kBossPhone = 2;
constexpr int kBossPassword = 5;
constexpr int kBossNotQueued = 21;
constexpr int kBundlePatterns = 7;
constexpr const char* kPasswordMask = "********";

bool HoldsMail(std::string_view folder)
{
    if (platform::win::AnyFileMatches(core::MakePath(folder, "*.PKT")))
        return true;
    const char* const* patterns = mailproc::BundleWeekdayPatterns();
    for (int i = 0; i < kBundlePatterns; ++i) {
        if (platform::win::AnyFileMatches(core::MakePath(folder, patterns[i])))
            return true;
    }
    return false;
}

bool Listed(const std::vector<std::string>& lines, std::string_view address)
{
    const std::string wanted = core::Trimmed(address);
    for (const std::string& line : lines) {
        std::string field;
        (void)core::GetField(line, kQueueAddress, field);
        if (core::Trimmed(field) == wanted)
            return true;
    }
    return false;
}

std::string JoinLine(std::string_view address, std::string_view type, std::string_view name, std::string_view phone,
                     std::string_view password, std::string_view own)
{
    std::string line = "\t";
    for (const std::string_view field : {address, type, name, phone, password}) {
        line += field;
        line += '\t';
    }
    line += own;
    return line;
}

}  // namespace

std::string QueueTypeText(std::string_view kind, std::string_view folder)
{
    std::string type(kind);
    if (platform::win::IsFile(core::MakePath(folder, kXferListName)))
        type += ",TF";
    if (platform::win::IsFile(core::MakePath(folder, kRequestListName)))
        type += ",FR";
    if (HoldsMail(folder))
        type += ",MO";
    return type;
}

QueueBuild BuildQueueLines()
{
    QueueBuild out;
    const std::string root = core::OutboundPath();
    std::string default_own;
    std::string boss;
    for (int n = 0; core::GetBossLine(n, boss); ++n) {
        if (n == 0)
            default_own = core::BossLineField(boss, core::kBossOwnAddress);
        if (core::BossLineField(boss, kBossNotQueued) == "1")
            continue;
        const std::string address = core::BossLineField(boss, core::kBossAddress);
        core::CFidoAddress fido(address);
        const std::string folder = core::MakePath(root, fido.GetDirName());
        out.lines.push_back(JoinLine(address, QueueTypeText("BOSS", folder), core::BossLineField(boss, kBossSystemName),
                                     core::BossLineField(boss, kBossPhone), core::BossLineField(boss, kBossPassword),
                                     core::BossLineField(boss, core::kBossOwnAddress)));
    }

    core::CConfigList folders;
    (void)folders.ListSubdirectories(root);
    folders.RemoveEmptyDirectories(root);
    (void)folders.ListSubdirectories(root);
    // In name order, as the folders of the outbound are listed to the user everywhere.
    std::vector<std::string> names = folders.Items();
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return platform::win::CompareNoCaseAnsi(a, b) < 0; });
    for (const std::string& name : names) {
        core::CFidoAddress fido(name);
        if (fido.IsBoss())
            continue;
        const std::string type = QueueTypeText("FIDO", core::MakePath(root, name));
        const std::string address = fido.GetText();
        std::string system, phone, password;
        fido.GetSystemName(&system);
        if (!fido.GetDialData(&phone, &password)) {
            out.unknown.push_back(address);
            continue;
        }
        if (!Listed(out.lines, address))
            out.lines.push_back(JoinLine(address, type, system, phone, password, default_own));
    }
    return out;
}

void RebuildOutboundQueue(OutboundQueueList& queue)
{
    queue.Assign({});
    QueueBuild build = BuildQueueLines();
    for (const std::string& address : build.unknown)
        (void)core::ShowMessage("E_UNKNOWN_BOSS", address);
    queue.Assign(std::move(build.lines));
}

std::string QueueDisplayLine(std::string_view line)
{
    std::string password;
    if (!core::GetField(line, kQueuePassword, password) || password.empty())
        return std::string(line);
    std::string out;
    std::size_t start = 0;
    for (int field = 0;; ++field) {
        const std::size_t tab = line.find('\t', start);
        const std::string_view piece = line.substr(start, tab == std::string_view::npos ? line.npos : tab - start);
        out += field == kQueuePassword ? std::string_view(kPasswordMask) : piece;
        if (tab == std::string_view::npos)
            break;
        out += '\t';
        start = tab + 1;
    }
    return out;
}

}  // namespace mailer
