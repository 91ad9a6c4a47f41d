#include "mailproc/tosser/toss_packet.h"

#include <cstdio>

#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "mailproc/tosser/tosser_services.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"
#include "platform/win/file_error.h"
#include "platform/win/file_system.h"
#include "platform/win/folder_tree.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

std::string WithExtension(const std::string& path, const std::string& extension)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + "." + extension;
    return path.substr(0, dot + 1) + extension;
}

// "TOSSER_PROZ %d" with the bytes done and "UPDATE_TOSSER".
void Progress(std::int64_t done)
{
    char command[48];
    std::snprintf(command, sizeof command, "TOSSER_PROZ %lld", static_cast<long long>(done));
    TosserStatusCommand(command);
    TosserStatusCommand("UPDATE_TOSSER");
}

std::string DamageText(const PacketReader& reader, PacketDamage damage, const std::string& path)
{
    char line[600];
    switch (damage) {
    case PacketDamage::BadToName:
    case PacketDamage::BadFromName:
    case PacketDamage::BadSubject:
        std::snprintf(line, sizeof line, "BAD Data in %s in file %s", DamagedFieldName(damage).c_str(), path.c_str());
        break;
    case PacketDamage::ShortHeader:
        std::snprintf(line, sizeof line, "BAD packet header in file %s", path.c_str());
        break;
    case PacketDamage::WrongVersion:
        std::snprintf(line, sizeof line, "BAD packet version %u in file %s", reader.RefusedValue(), path.c_str());
        break;
    case PacketDamage::BadMessageType:
        std::snprintf(line, sizeof line, "BAD message type %u at offset %llu in file %s", reader.RefusedValue(),
                      static_cast<unsigned long long>(reader.Position()), path.c_str());
        break;
    case PacketDamage::ShortMessage:
    case PacketDamage::None: std::snprintf(line, sizeof line, "Unexpected end of file %s", path.c_str()); break;
    }
    return line;
}

// A packet that names a boss as its sender must carry the packet password set for that boss; the first 8
// characters count, as the header holds no more. A boss without a packet password accepts any.
bool PasswordRefused(const PacketReader& reader, const std::string& origin)
{
    std::string line;
    if (!core::FindBossLineByAddress(origin, line))
        return false;
    const std::string wanted =
        core::BossLineField(line, core::kBossPacketPassword).substr(0, PacketHeader::kPasswordSize);
    return !wanted.empty() && !pw::EqualsNoCaseAnsi(reader.Header().PasswordText(), wanted);
}

void ReportAside(const std::string& path)
{
    const std::string bad = SetAside(path);
    if (bad.empty())
        TosserWindowLine("Cannot rename '" + path + "'");
    else
        TosserWindowLine("Aborted. PKT renamed to '" + bad + "'");
}

}  // namespace

std::string BadFileName(const std::string& path)
{
    std::string bad = WithExtension(path, "BAD");
    for (int i = 0; i < 100 && pw::PathExists(bad); ++i) {
        char ext[16];
        std::snprintf(ext, sizeof ext, "B%02d", i);
        bad = WithExtension(path, ext);
    }
    return bad;
}

std::string SetAside(const std::string& path)
{
    const std::string bad = BadFileName(path);
    if (pw::RenameFile(path, bad, pw::RenameMode::FailIfExists) != pw::FileError::None)
        return {};
    return bad;
}

namespace {

// The record entry of the packet, taken over from an earlier run when it names the same file; the messages it
// counts as handled are not stored again. An entry of the name for other contents names a packet that is gone.
PacketProgress& EnterPacket(TossContext& context, const PacketProgress& identity)
{
    std::erase_if(context.record, [&](const PacketProgress& p) {
        return pw::EqualsNoCaseAnsi(p.name, identity.name) && !p.SamePacket(identity);
    });
    for (PacketProgress& p : context.record)
        if (p.SamePacket(identity))
            return p;
    context.record.push_back(identity);
    return context.record.back();
}

void LeaveRecord(TossContext& context, const PacketProgress& identity)
{
    std::erase_if(context.record, [&](const PacketProgress& p) { return p.SamePacket(identity); });
}

}  // namespace

bool CommitTossed(TossContext& context)
{
    core::MailBatch::Failure failure;
    if (context.batch.Commit(EncodeTossRecord(context.record), &failure) != core::AREADB_OK) {
        context.failed = true;
        context.pending_counts.Clear();
        (void)TosserMessage("E_APPMFAILED");
        const std::string line = "Writing " + failure.path + " failed (" + pw::FileErrorName(failure.error) +
                                 "): tossing stops, the packets stay in the inbound";
        TosserWindowLine(line);
        TosserLogLine(line);
        return false;
    }
    context.area_counts.Merge(context.pending_counts);
    context.pending_counts.Clear();
    // The packets whose mails are all in leave the inbound; one that cannot be deleted stays in the record, so
    // that its mails are not stored again.
    bool deleted = false;
    for (const std::string& path : context.to_delete) {
        if (pw::DeleteFile(path) != pw::FileError::None)
            continue;
        const std::string name = core::GetFileNamePart(path);
        std::erase_if(context.record,
                      [&](const PacketProgress& p) { return p.complete && pw::EqualsNoCaseAnsi(p.name, name); });
        deleted = true;
    }
    context.to_delete.clear();
    // Before a later record forgets the packets, their deletion is on the disk.
    if (deleted)
        (void)pw::SyncFolder(core::InboundPath());
    return true;
}

int TossPacket(const std::string& path, TossContext& context, std::int64_t bytes_before)
{
    TosserCounters& counters = TossCounters();
    ByteSource source;
    PacketProgress identity;
    if (!IdentifyPacket(path, identity) || !source.Open(path))
        return kTossCannotOpen;
    ++counters.packets;
    PacketReadOptions options;
    options.ignore_errors = context.ignore_errors;
    PacketReader reader(source, options);
    Progress(bytes_before);

    auto account = [&] { counters.bytes = bytes_before + static_cast<std::int64_t>(reader.Position()); };

    if (!reader.ReadHeader()) {
        account();
        source.Close();
        TosserWindowLine(DamageText(reader, reader.Damage(), path));
        ReportAside(path);
        return kTossAborted;
    }
    const std::string origin = reader.OriginText();
    if (PasswordRefused(reader, origin)) {
        account();
        source.Close();
        TosserWindowLine("Wrong packet password from " + origin + " in file " + path);
        ReportAside(path);
        return kTossAborted;
    }
    TosserLogLine("Tossing " + path + " (" + PacketKindName(reader.Kind()) + ")");

    // Messages an earlier run stored (and committed) are read past. The entry moves when a commit drops the
    // packets it deleted: it is found again after each commit.
    PacketProgress* entry = &EnterPacket(context, identity);
    const std::uint32_t handled_before = entry->handled;
    std::uint32_t read = 0;
    // The mails so far go in before the packet is set aside; false when they could not.
    auto set_aside = [&] {
        if (!CommitTossed(context))
            return false;
        LeaveRecord(context, identity);
        ReportAside(path);
        return true;
    };

    std::uint32_t last_progress = pw::TickCount();
    PacketMail mail;
    for (;;) {
        const PacketReader::Step step = reader.Next(mail);
        account();
        if (pw::TickCount() - last_progress >= 1000) {
            Progress(counters.bytes);
            last_progress = pw::TickCount();
        }
        if (step == PacketReader::Step::End) {
            source.Close();
            entry->complete = true;
            context.to_delete.push_back(path);
            return kTossComplete;
        }
        if (step == PacketReader::Step::Damaged) {
            source.Close();
            TosserWindowLine(DamageText(reader, reader.Damage(), path));
            (void)set_aside();
            return kTossAborted;
        }
        ++counters.mails;
        const bool ended = mail.ended_in_text;
        if (++read > handled_before) {
            if (mail.bad_date)
                TosserWindowLine("BAD DateTime in message");
            for (const PacketDamage cut : mail.cut_fields)
                TosserWindowLine(DamageText(reader, cut, path));
            if (mail.cut_text)
                TosserWindowLine("Mail to long, truncated!");
            if (StoreTossedMail(context, mail, origin) == StoreOutcome::Failed) {
                source.Close();
                context.failed = true;
                return kTossAborted;
            }
            entry->handled = read;
        }
        if (ended) {
            source.Close();
            char line[64];
            std::snprintf(line, sizeof line, "%s %lld", "Total:", static_cast<long long>(counters.bytes.load()));
            TosserWindowLine(line);
            TosserWindowLine(DamageText(reader, PacketDamage::ShortMessage, path));
            return set_aside() ? kTossEndedInText : kTossAborted;
        }
        if (context.batch.PendingBytes() >= core::kMailBatchCommitBytes) {
            if (!CommitTossed(context)) {
                source.Close();
                return kTossAborted;
            }
            entry = &EnterPacket(context, identity);
        }
    }
}

}  // namespace mailproc
