#include "reader/editor/save_mail.h"

#include <ctime>
#include <optional>

#include "core/address/address_resolution.h"
#include "core/address/address_text.h"
#include "core/address/node_lookup_service.h"
#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/mail/reader_marks.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/netmail_writer.h"
#include "core/text/text_rewrite.h"
#include "core/text/text_trim.h"
#include "platform/win/code_page.h"
#include "reader/editor/recipient_lists.h"

namespace reader {
namespace {

constexpr int kYes = 6;
constexpr int kBossAreafixName = 12;
constexpr int kBossFilefixName = 15;
constexpr std::size_t kAreaOptionByte = 12;  // byte 446 of the area record, inside the group field
constexpr std::uint8_t kKeepOwnOriginBit = 0x04;

std::int64_t SystemNow()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

bool AreaOptionSet(const core::AreaRecord& area)
{
    return (area.group.bytes[kAreaOptionByte] & kKeepOwnOriginBit) != 0;
}

// To names the areafix or filefix robot of a boss: the user confirms such a mail in an echo area.
bool RobotNameConfirmed(std::string_view to)
{
    const std::string name = core::Trimmed(to);
    const core::CConfigList bosses = core::BossListCopy();
    for (const std::string& line : bosses) {
        for (const int field : {kBossAreafixName, kBossFilefixName}) {
            const std::string robot = core::BossLineField(line, field);
            if (!robot.empty() && platform::win::EqualsNoCaseAnsi(robot, name))
                return core::ShowMessage("DN_TMMBAFC") == kYes;
        }
    }
    return true;
}

// "Send direct" to a point: the boss node of the destination, when the user wants it; false to stop.
bool ChooseDirectRoute(const MailDraft& draft, std::optional<DirectRoute>& route)
{
    route.reset();
    core::MailHeader::Address dest;
    if (!draft.netmail || !draft.send_direct || !ReadMailAddress(draft.destination, dest) || dest.point == 0)
        return true;
    if (core::ShowMessage("DY_CMSDTB") != kYes)
        return true;
    core::NodeInfo node;
    if (core::NodeLookup().FindNodeByAddress(dest.zone, dest.net, dest.node, 0, node) == 0) {
        core::ShowMessage("E_CANGNOB", dest.zone, dest.net, dest.node);
        return false;
    }
    std::string address, info;
    int error = 0;
    core::MailHeader::Address boss;
    if (core::ResolveAddress(platform::win::OemToAnsi(node.sysop), address, info, true, true, true, &error, false,
                             false) == 0 ||
        !ReadMailAddress(address, boss)) {
        core::ShowMessage("E_WTTGAFB");
        return false;
    }
    route = DirectRoute{boss.zone, boss.net, boss.node};
    return true;
}

bool UuPartsPending(const SaveTarget& target, const MailDraft& draft)
{
    return target.uu && target.uu->Active() && draft.mode != DraftMode::Change;
}

// One pass: one mail stored, or false after its message. The stored header and text go to the outputs.
bool StoreOne(SaveMailHost& host, const SaveTarget& target, std::int64_t now, core::MailHeader& header,
              std::string& text)
{
    MailDraft draft = host.Draft();
    if (UuPartsPending(target, draft)) {
        draft.footer.clear();
        draft.subject = UuPartSubject(draft.subject, 1, UuPartCount(*target.uu, target.max_uue_lines));
    }
    core::AreaRecord area;
    if (const core::AreaDbResult r = core::DbGetAreaByIndex(target.area_index, area); r != core::AREADB_OK) {
        core::ShowMessage("E_DBGETAREABYINDEX", static_cast<int>(r));
        return false;
    }
    if (!draft.netmail && !RobotNameConfirmed(draft.to))
        return false;
    const bool change = draft.mode == DraftMode::Change;
    if (change && AreaOptionSet(area)) {
        const auto& o = target.changed.origin;
        draft.own_address = core::FormatFtnAddress(o.zone, o.net, o.node, o.point);
    }
    std::optional<DirectRoute> route;
    const DraftStamp stamp{core::NextMsgIdSerial(), now};
    switch (ComposeMail(draft, stamp, nullptr, header, text)) {
    case ComposeResult::InvalidOwnAddress: core::ShowMessage("E_INVALIDPOINT", draft.own_address.c_str()); return false;
    case ComposeResult::InvalidDestination:
        host.FocusDestination();
        core::ShowMessage("E_INVALIDDEST", draft.destination.c_str());
        return false;
    case ComposeResult::ConvertedTextTooLong:
        core::ShowMessage("E_CONVTEXTTL", static_cast<int>(core::kMaxConvertedText));
        return false;
    case ComposeResult::Ok: break;
    }
    if (!ChooseDirectRoute(draft, route))
        return false;
    if (route)
        (void)ComposeMail(draft, stamp, &*route, header, text);

    if (change) {
        header.status &= ~core::kMailExported;
        if (core::DbReplaceMailIfSerial(target.area_index, target.changed_number, target.changed.msgid_serial, header,
                                        text) != core::AREADB_OK) {
            core::ShowMessage("E_NEWMAILTF");
            return false;
        }
    } else {
        if (core::DbAddMail(target.area_index, header, text) != core::AREADB_OK) {
            core::ShowMessage("E_NEWMAILF");
            return false;
        }
        (void)core::DbUpdateReadInfo(target.area_index);
        core::RememberRepliedMail(1);
    }
    if (core::DbOpenAreaFiles(target.area_index) != core::AREADB_OK ||
        core::DbGetAreaByIndex(target.area_index, area) != core::AREADB_OK ||
        (!AreaOptionSet(area) && core::DbSetAreaScanFlag(target.area_index, 1) != core::AREADB_OK)) {
        core::ShowMessage("E_MODFLAGSET");
        return false;
    }
    return true;
}

bool StoreOne(SaveMailHost& host, const SaveTarget& target, std::int64_t now)
{
    core::MailHeader header;
    std::string text;
    return StoreOne(host, target, now, header, text);
}

// Parts 2 to N of a UU-encoded file behind the stored first part.
bool StoreUuParts(const SaveTarget& target, const MailDraft& draft, const core::MailHeader& first,
                  std::string_view first_text)
{
    const UuPending& uu = *target.uu;
    const int parts = UuPartCount(uu, target.max_uue_lines);
    std::string tearline;
    core::BuildTearline(tearline, false);
    std::string tail = draft.footer + "\r" + tearline + "\r";
    if (!draft.netmail || draft.netmail_origin)
        tail += " * Origin: " + CutOriginText(draft.origin_text, draft.own_address) + " (" + draft.own_address + ")";
    std::uint32_t serial = first.msgid_serial;
    const auto per = static_cast<std::size_t>(std::max(1, target.max_uue_lines));
    for (int part = 2; part <= parts; ++part) {
        ++serial;
        const std::string text = UuPartText(UuKludgeBlock(first_text, serial), part, parts, uu.file_name, uu.lines,
                                            static_cast<std::size_t>(part - 2) * per, per, tail);
        core::MailHeader header = first;
        header.msgid_serial = serial;
        header.subject.Set(platform::win::AnsiToOem(UuPartSubject(draft.subject, part, parts)));
        header.text_length = static_cast<std::int32_t>(text.size() + 1);
        if (core::DbAddMail(target.area_index, header, text) != core::AREADB_OK) {
            core::ShowMessage("E_NEWAPPUUF");
            return false;
        }
    }
    (void)core::DbUpdateReadInfo(target.area_index);
    return true;
}

}  // namespace

SaveOutcome SaveMail(SaveMailHost& host, const SaveTarget& target, const core::CConfigList& receivers,
                     GroupProgress& group, std::int64_t (*now)())
{
    const std::int64_t when = (now ? now : SystemNow)();
    if (!group.active) {
        const MailDraft first = host.Draft();
        if (!first.to.starts_with("::")) {
            if (first.to.size() < 2 && core::ShowMessage("DN_EFNMSWF") != kYes)
                return SaveOutcome::Refused;
            core::MailHeader header;
            std::string text;
            if (!StoreOne(host, target, when, header, text))
                return SaveOutcome::Refused;
            if (UuPartsPending(target, first) && !StoreUuParts(target, first, header, text))
                return SaveOutcome::Refused;
            return SaveOutcome::Stored;
        }
        group = GroupProgress{true, first.to, first.destination, 0, false};
    }
    const std::string name = group.marker.substr(2);
    const int line = FindGroup(receivers, name);
    const std::vector<GroupMember> members =
        line < 0 ? std::vector<GroupMember>{} : GroupMembers(receivers.GetAt(line));
    if (line < 0)
        core::ShowMessage("E_NOSGF", name.c_str());
    const bool none_stored = group.next == 0;
    while (group.next < members.size()) {
        if (!group.retry)
            host.SetRecipient(members[group.next].name, members[group.next].address);
        group.retry = false;
        if (!StoreOne(host, target, when)) {
            group.retry = true;
            return SaveOutcome::Refused;
        }
        ++group.next;
    }
    if (none_stored && members.empty()) {
        // nothing stored: the To field names the group again and the editor stays open
        const GroupProgress begun = group;
        group = GroupProgress{};
        host.SetRecipient(begun.marker, begun.address);
        return SaveOutcome::Refused;
    }
    group = GroupProgress{};
    return SaveOutcome::Stored;
}

}  // namespace reader
