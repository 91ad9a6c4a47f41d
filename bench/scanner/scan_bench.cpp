// Scans the same 20,000 echomails in 20 areas into packets and ZIP bundles for the boss, with ours (from the
// station's message base) and with crashmail SCAN (from *.msg areas holding the same mails) in one run, and prints
// mails per second of both and their ratio on the last line.
// usage: scan_bench [mails]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/archive/run_program.h"
#include "core/config/config_list.h"
#include "core/lang/fido_date.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "core/packers/packer_table.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/scanner/outbound_scanner.h"
#include "tests/mailproc/support/crashmail_station.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAreas = 20;

struct Mail
{
    std::string from, subject, text;
};

std::string AreaTag(int area)
{
    char tag[32];
    std::snprintf(tag, sizeof tag, "BENCH.ECHO%02d", area);
    return tag;
}

Mail MakeMail(int i)
{
    Mail m;
    m.from = "Sender " + std::to_string(i % 97);
    m.subject = "Subject number " + std::to_string(i);
    char msgid[64];
    std::snprintf(msgid, sizeof msgid, "\x01MSGID: 2:999/1.1 %08x\r", 0x20000000 + i);
    m.text = msgid;
    for (int l = 0; l < 8; ++l)
        m.text += "This is line " + std::to_string(l) + " of a benchmark echomail message text.\r";
    m.text += "--- bench\r * Origin: bench (2:999/1.1)\r";
    return m;
}

void Put16(std::string& b, std::size_t at, unsigned v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// A stored message of a *.msg area: from, to, subject, date, then thirteen 16-bit fields, then the text.
std::string MsgBytes(const Mail& m, const std::string& date, unsigned attribute)
{
    std::string b(190, '\0');
    b.replace(0, m.from.size(), m.from);
    b.replace(36, 3, "All");
    b.replace(72, m.subject.size(), m.subject);
    b.replace(144, date.size(), date);
    Put16(b, 168, 0);    // destination node
    Put16(b, 170, 1);    // origin node
    Put16(b, 174, 999);  // origin net
    Put16(b, 176, 0);    // destination net
    Put16(b, 180, 2);    // origin zone
    Put16(b, 184, 1);    // origin point
    Put16(b, 186, attribute);
    return b + m.text + std::string(1, '\0');
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

int CountFiles(const fs::path& dir)
{
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        n += e.is_regular_file() ? 1 : 0;
    return n;
}

}  // namespace

int main(int argc, char** argv)
{
    const int mails = argc > 1 ? std::atoi(argv[1]) : 20000;
    const fs::path root = fs::temp_directory_path() / ("vesk-scan-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "MsgBase");
    const std::string date = core::FormatFidoDate(1767268800);

    // Ours: a station whose base holds the mails, the boss 2:999/1 with the table's zip.
    std::ofstream(root / "vesk.ini") << "[Common]\nBasePath=" << root.string()
                                     << "\nMsgBasePath=" << (root / "MsgBase").string()
                                     << "\nOutboundPath=" << (root / "Outbound").string() << "\nNoInfoNewArea=1\n";
    core::SetProfileFileName((root / "vesk.ini").string());
    core::LoadBasePaths(root.string());
    core::LoadPackerTable(true);
    (void)chdir(root.c_str());
    if (core::DbLoadAreas(true) != core::AREADB_OK || core::DbCreateDefaultAreas() != core::AREADB_OK)
        return 1;
    core::CConfigList bosses;
    bosses.AddTail("Boss\t2:999/1\t\t\t2:999/1.1\t\tPKZIP" + std::string(12, '\t') + "PW\t*");
    core::SetBossList(bosses);
    std::vector<int> areas;
    for (int a = 0; a < kAreas; ++a) {
        core::AreaRecord r;
        r.tag.Set(AreaTag(a));
        int index = -1;
        if (core::DbAddArea(r, index, "2:999/1", true) != core::AREADB_OK)
            return 1;
        areas.push_back(index);
    }
    for (int i = 0; i < mails; ++i) {
        const Mail m = MakeMail(i);
        core::MailHeader h;
        h.from.Set(m.from);
        h.to.Set("All");
        h.subject.Set(m.subject);
        h.date.Set(date);
        h.status = core::kMailToExport;
        h.origin = {2, 999, 1, 1};
        if (core::DbAddMail(areas[static_cast<std::size_t>(i % kAreas)], h, m.text) != core::AREADB_OK)
            return 1;
    }
    for (const int index : areas)
        (void)core::DbSetAreaScanFlag(index, 1);
    core::DbFlushFiles();
    const auto a = std::chrono::steady_clock::now();
    (void)mailproc::OutboundScanner();
    const auto b = std::chrono::steady_clock::now();
    core::DbCloseAreas();

    // crashmail: the same mails in *.msg areas (1.msg holds the highwater mark and is never exported).
    const fs::path cm = root / "cm";
    std::vector<std::string> lines = {"WEEKDAYNAMING", "NODE 2:999/1.0 \"ZIP\" \"PW\""};
    for (int area = 0; area < kAreas; ++area) {
        const fs::path dir = cm / "msg" / AreaTag(area);
        fs::create_directories(dir);
        lines.push_back("AREA \"" + AreaTag(area) + "\" 2:999/1.1 MSG \"" + dir.string() + "\"");
        lines.push_back("EXPORT 2:999/1.0");
        std::ofstream(dir / "1.msg", std::ios::binary) << MsgBytes(Mail{"Bench", "highwater", ""}, date, 0x0108);
    }
    const cmpeer::Station station = cmpeer::MakeStation(cm.string(), "2:999/1.1", lines, 1);
    for (int i = 0; i < mails; ++i) {
        const fs::path file = cm / "msg" / AreaTag(i % kAreas) / (std::to_string(i / kAreas + 2) + ".msg");
        std::ofstream(file, std::ios::binary) << MsgBytes(MakeMail(i), date, 0x0100);
    }
    double theirs_seconds = 0;
    const bool ran =
        bench::RunProgram({"crashmail", "SETTINGS", (cm / "prefs").string(), "SCAN"}, "", "/dev/null", theirs_seconds);

    const double ours = mails / Seconds(a, b);
    const double theirs = mails / theirs_seconds;
    std::printf("mails: %d in %d areas\n", mails, kAreas);
    std::printf("ours:      %.0f mails/s (%.2f s), %d files in the outbound\n", ours, Seconds(a, b),
                CountFiles(root / "Outbound"));
    std::printf("crashmail: %.0f mails/s (%.2f s%s), %d files in its outbound\n", theirs, theirs_seconds,
                ran ? "" : ", failed", CountFiles(cm / "outb"));
    std::printf("ratio ours/crashmail: %.2f\n", ours / theirs);
    (void)chdir("/");
    fs::remove_all(root);
    return 0;
}
