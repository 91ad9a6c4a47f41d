#include "core/address/address_resolution.h"

#include "core/address/address_text.h"
#include "core/address/node_lookup_service.h"
#include "core/address/online_times.h"
#include "core/catalog/show_message.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/profile_settings.h"
#include "core/text/text_trim.h"
#include "platform/ui/box_style.h"
#include "platform/win/code_page.h"

#include <mutex>
#include <new>

namespace core {

namespace {

constexpr int kBossName = 3;
constexpr int kBossPhone = 2;
constexpr int kMaxNameResults = 1499;
constexpr std::size_t kReplySearchBytes = 1000;

// The caption of plain message boxes: the program's name.
constexpr const char* kPlainBoxCaption = "Vesk";

std::mutex g_chooser_lock;
NodeChooser g_chooser;

bool OnlyOf(std::string_view text, std::string_view allowed)
{
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

std::string CutAtLineFeed(std::string text)
{
    const std::size_t lf = text.find('\n');
    if (lf != std::string::npos)
        text.erase(lf);
    return text;
}

std::string Format(const char* format, std::initializer_list<std::string_view> args)
{
    std::string out;
    auto arg = args.begin();
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 's' && arg != args.end()) {
            out += *arg++;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string NodeAddress(const NodeInfo& n)
{
    return FormatFtnAddress(n.zone, n.net, n.node, n.point);
}

// Step 2c: a text of address characters completed from the first boss.
int CompleteFromBoss(std::string_view input, std::string& address, int* error)
{
    std::string first;
    if (!GetBossLine(0, first)) {
        *error = kResolveNoBoss;
        return 0;
    }
    int boss_zone = 0, boss_net = 0, boss_node = 0;
    ParseAddress(BossLineField(first, kBossAddress), boss_zone, boss_net, &boss_node);
    int zone = 0, net = 0, node = 0, point = 0;
    if (ParseAddress(input, zone, net, &node, &point) >= 3) {
        address = std::string(input);
        return 1;
    }
    // Else "net/node.point" under the boss's zone, else "node.point" under the boss's zone and net.
    int* const net_node_point[] = {&net, &node, &point};
    net = node = point = 0;
    if (ScanFields(input, "/.", net_node_point, 3) >= 2) {
        address = FormatFtnAddress(boss_zone, net, node, point);
        return 1;
    }
    int* const node_point[] = {&node, &point};
    node = point = 0;
    if (ScanFields(input, ".", node_point, 2) >= 1) {
        address = FormatFtnAddress(boss_zone, boss_net, node, point);
        return 1;
    }
    return 1;  // nothing to read: the address stays as the caller passed it
}

}  // namespace

void SetNodeChooser(NodeChooser chooser)
{
    const std::lock_guard lock(g_chooser_lock);
    g_chooser = std::move(chooser);
}

namespace {

// Step 3: the address of a system found by name; 0 with the error set when none is taken.
int ResolveByName(std::string_view input, std::string& address, bool allow_choice, int* error, bool offer_ext_search,
                  bool name_only)
{
    std::vector<NodeInfo> results;
    try {
        results.reserve(kMaxNameResults + 1);
    } catch (const std::bad_alloc&) {
        (void)ShowMessage("E_MEM_OUT");
        return 0;
    }
    int count = kMaxNameResults;
    if (name_only) {
        if (!NodeLookup().FindNodesByWords(input, count, results))
            return 0;
        allow_choice = true;
    } else if (!NodeLookup().FindNodesByName(input, count, results)) {
        count = kMaxNameResults;
        const bool extended = offer_ext_search && !input.starts_with("::") &&
                              ProfileGetInt(ProfileSection::Common, "NoDetSearch", 0) == 0 &&
                              ShowMessage("DY_EXTSEARCH") == platform::ui::kIdYes &&
                              NodeLookup().FindNodesBySubstring(input, count, results);
        if (!extended) {
            *error = kResolveNoNameMatch;
            return 0;
        }
    }
    if (results.size() == 1) {
        address = NodeAddress(results.front());
        return 1;
    }
    if (!allow_choice) {
        *error = kResolveSeveralMatches;
        return 0;
    }
    NodeChooser chooser;
    {
        const std::lock_guard lock(g_chooser_lock);
        chooser = g_chooser;
    }
    if (!chooser) {
        *error = kResolveSeveralMatches;  // no picker to offer the choice
        return 0;
    }
    const int chosen = chooser(results);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= results.size()) {
        *error = kResolveChoiceCancelled;
        return 0;
    }
    address = NodeAddress(results[static_cast<std::size_t>(chosen)]);
    return 1;
}

// Step 4: the description of the address.
int Describe(const std::string& address, std::string& info, bool boss_info, bool node_info, int* error)
{
    info.clear();
    if (!boss_info && !node_info)
        return 1;
    std::string line;
    if (FindBossLineByAddress(address, line)) {
        info = Format("%s,boss:%s", {BossLineField(line, kBossPhone), BossLineField(line, kBossName)});
        return 1;
    }
    int zone = 0, net = 0, node = 0, point = 0;
    ParseAddress(address, zone, net, &node, &point);
    NodeInfo found;
    if (!NodeLookup().FindNodeByAddress(zone, net, node, point, found)) {
        *error = kResolveNotInNodelist;
        return 0;
    }
    info = Format("%s,%s,%s", {found.sysop, found.phone, CutAtLineFeed(found.rest)});
    return 1;
}

}  // namespace

int ResolveAddress(std::string_view input, std::string& address, std::string& info, bool allow_choice, bool boss_info,
                   bool node_info, int* error, bool offer_ext_search, bool name_only)
{
    int ignored = 0;
    if (!error)
        error = &ignored;
    *error = kResolveOk;
    std::string copy(input);
    std::string_view text = TrimBlanks(copy);
    if (text.empty()) {
        *error = kResolveEmptyInput;
        return 0;
    }
    bool found = false;
    if (!name_only) {
        if (text.front() == '/')
            text.remove_prefix(1);
        if (!text.empty() && text.front() == '#') {
            if (!OnlyOf(text, "-/$#0123456789[")) {
                *error = kResolveBadPhone;
                return 0;
            }
            address = std::string(text);
            info = Format(LangText2("%s,Direct telephone Number", "%s,Прямой телефонный номер").c_str(), {text});
            return 1;
        }
        if (OnlyOf(text, ":/.0123456789")) {
            if (!CompleteFromBoss(text, address, error))
                return 0;
            found = true;
        } else {
            std::string line;
            const platform::win::CodePage oem = platform::win::CurrentCodePages().oem;
            for (int n = 0; !found && GetBossLine(n, line); ++n) {
                if (platform::win::EqualsNoCase(text, BossLineField(line, kBossName), oem)) {
                    address = BossLineField(line, kBossAddress);
                    found = true;
                }
            }
        }
    }
    if (!found && !ResolveByName(text, address, allow_choice, error, offer_ext_search, name_only))
        return 0;
    return Describe(address, info, boss_info, node_info, error);
}

int CheckAddressText(std::string_view text)
{
    int zone = 0, net = 0, node = 0, point = 0;
    if (ParseAddress(text, zone, net, &node, &point) > 2)
        return 1;
    const std::string format =
        LangText2("<%s> is not a correct FIDO address.", "<%s> не является правильным адресом FIDO.");
    (void)ShowTextMessage(Format(format.c_str(), {text}), kPlainBoxCaption, platform::ui::kMbOk);
    return 0;
}

std::string ReplyKludgeAddress(std::string_view mail_text)
{
    static constexpr std::string_view kReply = "\x01REPLY: ";
    mail_text = mail_text.substr(0, kReplySearchBytes);
    const std::size_t at = mail_text.find(kReply);
    if (at == std::string_view::npos)
        return {};
    std::string_view rest = mail_text.substr(at + kReply.size());
    return std::string(rest.substr(0, rest.find_first_of(" @\r")));
}

std::string NodeInfoText(const NodeInfo& info)
{
    const std::string rest = CutAtLineFeed(info.rest);
    std::string out = Format(LangText2("Sysop: %s\r\n", "Сисоп: %s\r\n").c_str(), {info.sysop});
    if (rest == AddressBookMark(UiLanguage() == kLangRussian)) {
        out +=
            LangText2("     AddressBook\r\nWorktime not defined", "     Адресная книга\r\nВремя работы не определено");
        return out;
    }
    out += Format(LangText2("BBS (phone): %s (%s)\r\nLocation: %s\r\nFlags: %s\r\n",
                            "BBS (телефон): %s (%s)\r\nМестонахождение: %s\r\nФлаги: %s\r\n")
                      .c_str(),
                  {info.system, info.phone, info.location, rest});
    std::string from;
    std::string to;
    GetOnlineTimes(rest, from, to);
    if (from.empty())
        out += LangText2("Worktime not defined", "Время работы не определено");
    else
        out += Format(LangText2("Worktime: %s-%s", "Время работы: %s-%s").c_str(), {from, to});
    return out;
}

void GetAddressInfoText(std::string_view address, std::string& out, std::string_view current_mail_text)
{
    const std::string text = address.empty() ? ReplyKludgeAddress(current_mail_text) : std::string(address);
    out = LangText2("Address info is absent", "Информация об адресе отсутствует");
    int zone = 0, net = 0, node = 0, point = 0;
    ParseAddress(text, zone, net, &node, &point);
    NodeInfo info;
    if (zone != 0 && net != 0 && node != 0 && NodeLookup().FindNodeByAddress(zone, net, node, point, info))
        out = NodeInfoText(info);
}

}  // namespace core
