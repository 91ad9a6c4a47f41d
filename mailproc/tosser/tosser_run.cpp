#include "mailproc/tosser/tosser_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "core/lang/ui_language.h"
#include "core/mail/delayed_mail.h"
#include "core/msgbase/area_setup_gate.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/util/path_helpers.h"
#include "mailproc/bundles/external_packer.h"
#include "mailproc/tosser/bundle_unpack.h"
#include "mailproc/tosser/inbound_lock.h"
#include "mailproc/tosser/toss_packet.h"
#include "mailproc/tosser/tosser_counters.h"
#include "mailproc/tosser/tosser_services.h"
#include "mailproc/tosser/traffic_log.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/sync.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

std::mutex g_lock;
std::function<void(const std::string&)> g_import;
std::atomic<std::time_t> g_last_toss{0};

void Show(const std::string& line)
{
    TosserWindowLine(line);
}

void ShowAndLog(const std::string& line)
{
    TosserWindowLine(line);
    TosserLogLine(line);
}

void RunPreTossBatch()
{
    const std::string batch = core::MakePath(core::BasePath(), kPreTossBatch);
    if (!pw::IsFile(batch))
        return;
    Show("Pretossing: TOSS.BAT");
    // The batch is a shell script here; the shell runs it whether or not it is marked executable.
    const PackerRun run = RunPackerProgram({"/bin/sh", batch}, "PreTossing", core::BasePath());
    if (run.result != 1 || run.exit_code != 0) {
        char line[128];
        std::snprintf(line, sizeof line, "%s ret=%d error=%u", "Error executing pretossing batch", run.result,
                      run.exit_code);
        Show(line);
    }
}

struct PacketEntry
{
    std::string name;
    std::uint64_t size;
};

// The packets of the inbound in name order (their names are their creation times).
std::vector<PacketEntry> InboundPackets()
{
    std::vector<PacketEntry> packets;
    for (const auto& found : pw::FindFiles(core::MakePath(core::InboundPath(), "*.pkt")))
        if (!found.is_directory)
            packets.push_back({found.name, found.size});
    std::sort(packets.begin(), packets.end(),
              [](const PacketEntry& a, const PacketEntry& b) { return pw::CompareNoCaseAnsi(a.name, b.name) < 0; });
    return packets;
}

void StatisticsLine(std::string_view english, std::string_view russian, const char* gap, int value)
{
    char line[96];
    std::snprintf(line, sizeof line, "%s%s: %d", core::LangText2(english, russian).c_str(), gap, value);
    Show(line);
    TosserLogLine(std::string("|  ") + line);
}

}  // namespace

void SetImportTemplateDirectory(std::function<void(const std::string& folder)> import)
{
    std::lock_guard lock(g_lock);
    g_import = std::move(import);
}

std::time_t LastTossTime()
{
    return g_last_toss.load();
}

bool TossInbound()
{
    TossContext context = LoadTossContext();
    RunPreTossBatch();

    TosserCounters& counters = TossCounters();
    counters.Clear();
    context.area_counts.Clear();
    const std::vector<PacketEntry> packets = InboundPackets();
    std::int64_t total = 0;
    for (const auto& p : packets)
        total += static_cast<std::int64_t>(p.size);
    TosserLogLine("Starting Tosser");
    char command[64];
    std::snprintf(command, sizeof command, "TOSSER_PROZ %d %lld", 0, static_cast<long long>(total));
    TosserStatusCommand(command);
    TosserStatusCommand("UPDATE_TOSSER");
    const std::time_t start = std::time(nullptr);

    // Packets of an earlier run that are not done with stay in the record until they are tossed.
    context.record = DecodeTossRecord(core::DbBatchOwnerRecord());
    std::erase_if(context.record, [&](const PacketProgress& r) {
        return std::none_of(packets.begin(), packets.end(),
                            [&](const PacketEntry& p) { return pw::EqualsNoCaseAnsi(p.name, r.name); });
    });
    std::int64_t done = 0;
    for (const auto& p : packets) {
        Show("Tossing " + p.name);
        (void)TossPacket(core::MakePath(core::InboundPath(), p.name), context, done);
        done = counters.bytes.load();
        if (context.failed)
            break;
    }
    // The last batch, then the record without the packets that are gone. A record that cannot be written then
    // names only packets that are no longer there, which the next toss passes over.
    if (!context.failed && CommitTossed(context))
        (void)context.batch.Commit(EncodeTossRecord(context.record));

    std::snprintf(command, sizeof command, "TOSSER_PROZ %lld %lld", static_cast<long long>(done),
                  static_cast<long long>(total));
    TosserStatusCommand(command);
    TosserStatusCommand("UPDATE_TOSSER");
    if (context.failed) {
        // The mails of the batch that failed are not in the message base: none of them is counted.
        (void)WriteTrafficLog("I", context.area_counts, std::time(nullptr));
        return false;
    }
    const std::time_t end = std::time(nullptr);
    g_last_toss = end;
    long long seconds = static_cast<long long>(end - start);
    if (seconds <= 0)
        seconds = 1;
    char line[64];
    std::snprintf(line, sizeof line, "Tossing complete (%lld sec)", seconds);
    ShowAndLog(line);

    const int netmails = counters.netmails.load();
    const int echomails = counters.echomails.load();
    if (netmails + echomails > 0) {
        const char* separator = "+=+=+=+=+=+=+=+=+=+=+=+=+";
        TosserLogLine(separator);
        StatisticsLine("Mails/sec", "Писем/сек", "    ", static_cast<int>((netmails + echomails) / seconds));
        StatisticsLine("Netmails", "Личных  ", "     ", netmails);
        StatisticsLine("Echomails", "Эхопочта ", "    ", echomails);
        StatisticsLine("CarbonCopies", "CarbonCopies", " ", counters.carbon_copies.load());
        StatisticsLine("TwitMails", "Удалено  ", "    ", counters.twit_mails.load());
        TosserLogLine(separator);
    }

    (void)WriteTrafficLog("I", context.area_counts, end);

    if (netmails > 0) {
        TosserSound("NEW_NETMAIL");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (counters.carbon_copies.load() > 0) {
        TosserSound("NEW_LOCALMAIL");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

void TosserMain()
{
    const std::string import = core::MakePath(core::BasePath(), kImportFolder);
    (void)pw::CreateDirectoryPath(import);
    {
        std::lock_guard inbound(InboundLock());
        UnpackMailArchives();
        // A write to the message base that failed ends the run: the rest would fail the same way.
        if (!TossInbound())
            return;
    }
    std::function<void(const std::string&)> run_import;
    {
        std::lock_guard lock(g_lock);
        run_import = g_import;
    }
    if (run_import)
        run_import(import);
    (void)core::PresentDelayedMails();
}

void RunTosser(pw::JobMutex& job_mutex)
{
    if (!job_mutex.Lock())
        return;
    // The user's area setup is applied first: the tosser creates and fills areas.
    core::WaitWhileAreaDialogOpen([] { Show("Waiting for User to complete AREA-Setup"); });
    SetTosserStatusText("FIDO Tossing...");
    TosserStatusCommand("UPDATE_TOSSER");
    TosserMain();
    job_mutex.Unlock();
    SetTosserStatusText("Idle");
    TosserStatusCommand("UPDATE_TOSSER");
}

}  // namespace mailproc
