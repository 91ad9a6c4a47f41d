// Kills a tossing station and counts what it lost and doubled. Each trial makes a new station with an empty
// message base and an inbound of packets (echomail into areas that exist and new ones, mail to the user that is
// copied to LOCALMAIL, netmail; in every other trial a packet that ends inside a text), starts a child that starts the
// station and tosses, and kills it with SIGKILL: at a write, rename or sync of the file layer picked from a seeded
// schedule, or after a seeded time. After up to two killed children a last one tosses to the end; then the base must
// open with NETMAIL and LOCALMAIL as rows 0 and 1, hold every mail once and one notice per new area, and the inbound
// must be empty.
//   toss_kill_harness [--trials N] [--seed S] [--packets P]   (exit 0 when nothing was lost or doubled)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/tosser/tosser_run.h"
#include "mailproc/tosser/tosser_services.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "tests/mailproc/support/raw_packet.h"

namespace fs = std::filesystem;
namespace pw = platform::win;

namespace {

constexpr int kMailsPerPacket = 12;
constexpr int kAreas = 6;  // echo areas; ECHO.0 exists before the toss, the others are new

struct Options
{
    int trials = 10;
    unsigned seed = 1;
    int packets = 4;
};

// Where a mail must end up, by its subject.
struct Expected
{
    std::map<std::string, std::map<std::string, int>> copies;  // area tag -> subject -> copies
    std::vector<std::string> new_areas;
    std::vector<std::string> set_aside;  // damaged packets that stay in the inbound under these names
};

void WriteText(const fs::path& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

// A new station in the folder: profile, empty inbound of packets, no message base yet (the first start makes it).
Expected MakeStation(const fs::path& root, int trial, int packets, std::mt19937& random)
{
    fs::remove_all(root);
    fs::create_directories(root / "Inbound");
    fs::create_directories(root / "MsgBase");
    WriteText(root / "vesk.ini",
              "[Common]\nBasePath=" + root.string() + "\nMsgBasePath=" + (root / "MsgBase").string() +
                  "\nInboundPath=" + (root / "Inbound").string() + "\nFirstName=Point\nSecondName=User\n");
    Expected want;
    for (int a = 1; a < kAreas; ++a)
        want.new_areas.push_back("ECHO." + std::to_string(a));
    for (int p = 0; p < packets; ++p) {
        std::vector<rawpkt::Message> messages;
        for (int m = 0; m < kMailsPerPacket; ++m) {
            rawpkt::Message msg;
            msg.subject = "T" + std::to_string(trial) + " P" + std::to_string(p) + " M" + std::to_string(m);
            msg.from = "Sender " + std::to_string(m);
            const int kind = static_cast<int>(random() % 8);
            const std::string body(200 + random() % 3000, static_cast<char>('a' + m % 26));
            if (kind == 0) {
                msg.to = "Point User";
                msg.text = body + "\r";
                ++want.copies["NETMAIL"][msg.subject];
            } else {
                const std::string tag = "ECHO." + std::to_string(random() % kAreas);
                msg.to = kind == 1 ? "Point User" : "All";
                msg.text = "AREA:" + tag + "\r" + body + "\r";
                ++want.copies[tag][msg.subject];
                if (kind == 1)
                    ++want.copies["LOCALMAIL"][msg.subject];
            }
            messages.push_back(msg);
        }
        char name[16];
        std::snprintf(name, sizeof name, "%08x.pkt", 0x100 + p);
        auto bytes = rawpkt::Packet(rawpkt::Header{}, messages);
        // In every other trial the second packet ends inside its last text: what was read of it is stored before
        // it is set aside, which makes a commit in the middle of the run.
        if (p == 1 && trial % 2 == 0) {
            bytes.resize(bytes.size() - 10);
            want.set_aside.push_back(std::string(name).substr(0, 8) + ".BAD");
        }
        WriteText(root / "Inbound" / name, std::string(bytes.begin(), bytes.end()));
    }
    return want;
}

void StartStation(const fs::path& root)
{
    core::SetProfileFileName((root / "vesk.ini").string());
    core::LoadBasePaths(root.string());
    (void)pw::SetCurrentDirectory(root.string());
}

// The child: starts the station, creates ECHO.0 on the first start and tosses. kill_at > 0: SIGKILL at that
// write, rename or sync of the file layer. With a count file it writes the number of those operations there.
[[noreturn]] void TossChild(const fs::path& root, int kill_at, const fs::path& count_file)
{
    StartStation(root);
    static int operations = 0;
    static int limit = 0;
    limit = kill_at;
    auto count = [] {
        if (++operations == limit)
            raise(SIGKILL);
    };
    pw::SetFileWriteHook([count](const std::string&) {
        count();
        return 0;
    });
    pw::SetFileRenameHook([count](const std::string&, const std::string&) {
        count();
        return 0;
    });
    pw::SetFileSyncHook([count](const std::string&) {
        count();
        return 0;
    });
    mailproc::TosserServices quiet;
    quiet.window_line = [](const std::string&) {};
    quiet.log_line = [](const std::string&) {};
    quiet.status = [](const std::string&) {};
    quiet.sound = [](const std::string&) {};
    quiet.message = [](std::string_view key, std::span<const core::CatalogArg>) {
        std::fprintf(stderr, "message box %.*s\n", static_cast<int>(key.size()), key.data());
        return 1;
    };
    mailproc::SetTosserServices(quiet);
    if (core::DbLoadAreas(true) != core::AREADB_OK || core::DbCreateDefaultAreas() != core::AREADB_OK)
        _exit(3);
    int index = -1;
    if (core::DbGetAreaHandle("ECHO.0", index, true, nullptr) != core::AREADB_OK)
        _exit(4);
    const bool whole = mailproc::TossInbound();
    core::DbCloseAreas();
    pw::SetFileWriteHook({});
    pw::SetFileRenameHook({});
    pw::SetFileSyncHook({});
    if (!count_file.empty())
        WriteText(count_file, std::to_string(operations));
    _exit(whole ? 0 : 5);
}

struct ChildEnd
{
    bool killed = false;
    int exit_code = -1;
    double seconds = 0;
};

// kill_after_us > 0: the parent kills the child after that many microseconds.
ChildEnd RunChild(const fs::path& root, int kill_at, long kill_after_us, const fs::path& count_file = {})
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0)
        TossChild(root, kill_at, count_file);
    if (kill_after_us > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(kill_after_us));
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ChildEnd end;
    end.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    end.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return end;
}

struct Verdict
{
    int lost = 0;
    int doubled = 0;
    std::vector<std::string> faults;
};

// Opens the base as the next start would and counts every mail against what was sent.
Verdict Check(const fs::path& root, const Expected& want)
{
    Verdict v;
    StartStation(root);
    if (core::DbLoadAreas(false) != core::AREADB_OK) {
        v.faults.push_back("the base does not open");
        return v;
    }
    core::AreaRecord r;
    if (core::DbGetAreaByIndex(0, r) != core::AREADB_OK || r.tag.Get() != "NETMAIL")
        v.faults.push_back("row 0 is not NETMAIL");
    if (core::DbGetAreaByIndex(1, r) != core::AREADB_OK || r.tag.Get() != "LOCALMAIL")
        v.faults.push_back("row 1 is not LOCALMAIL");
    std::map<std::string, std::map<std::string, int>> found;
    std::map<std::string, int> notices;
    int count = 0;
    (void)core::DbGetAreaCount(count);
    for (int i = 0; i < count; ++i) {
        if (core::DbGetAreaByIndex(i, r) != core::AREADB_OK)
            continue;
        core::MailHeader h;
        for (auto res = core::DbReadFirstHeader(i, h); res == core::AREADB_OK; res = core::DbReadNextHeader(i, h)) {
            std::string text;
            if (core::DbGetMailText(i, h, text) != core::AREADB_OK)
                v.faults.push_back("a text of " + r.tag.Get() + " cannot be read");
            if (h.status & core::kMailExported) {
                const std::size_t a = text.find('_'), b = text.find('_', a + 1);
                if (a != std::string::npos && b != std::string::npos)
                    ++notices[text.substr(a + 1, b - a - 1)];
                continue;
            }
            ++found[r.tag.Get()][h.subject.Get()];
        }
    }
    for (const auto& [tag, subjects] : want.copies)
        for (const auto& [subject, copies] : subjects) {
            const int got = found[tag][subject];
            v.lost += std::max(0, copies - got);
            v.doubled += std::max(0, got - copies);
        }
    for (const auto& [tag, subjects] : found)
        for (const auto& [subject, got] : subjects)
            if (!want.copies.count(tag) || !want.copies.at(tag).count(subject))
                v.doubled += got;  // a mail where none belongs (NETMAIL for want of an area)
    for (const std::string& tag : want.new_areas) {
        const bool exists = core::DbFindArea(tag) >= 0;
        if (exists && notices[tag] != 1)
            v.faults.push_back(std::to_string(notices[tag]) + " notices of " + tag);
    }
    core::DbCloseAreas();
    for (const auto& e : fs::directory_iterator(root / "Inbound")) {
        const std::string name = e.path().filename().string();
        if (std::find(want.set_aside.begin(), want.set_aside.end(), name) == want.set_aside.end())
            v.faults.push_back("left in the inbound: " + name);
    }
    for (const std::string& name : want.set_aside)
        if (!fs::exists(root / "Inbound" / name))
            v.faults.push_back("not set aside: " + name);
    return v;
}

Options Parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (key == "--trials")
            o.trials = value;
        else if (key == "--seed")
            o.seed = static_cast<unsigned>(value);
        else if (key == "--packets")
            o.packets = value;
    }
    return o;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = Parse(argc, argv);
    const fs::path base = fs::temp_directory_path() / ("vesk-kill-" + std::to_string(getpid()));
    const fs::path root = base / "station";
    std::mt19937 random(options.seed);

    // A whole run tells how many operations and how long a toss takes, to draw the kill points from.
    (void)MakeStation(root, 0, options.packets, random);
    const fs::path count_file = base / "operations";
    const ChildEnd reference = RunChild(root, 0, 0, count_file);
    const double seconds = reference.seconds;
    int operations = 0;
    if (FILE* f = std::fopen(count_file.c_str(), "rb")) {
        if (std::fscanf(f, "%d", &operations) != 1)
            operations = 0;
        std::fclose(f);
    }
    if (reference.exit_code != 0 || operations == 0) {
        std::fprintf(stderr, "the reference toss failed\n");
        return 2;
    }
    std::printf("toss_kill_harness: %d trials, seed %u, %d packets of %d mails; a whole toss makes %d file "
                "operations in %.3f s\n",
                options.trials, options.seed, options.packets, kMailsPerPacket, operations, seconds);

    int kills = 0, lost = 0, doubled = 0, faulty = 0;
    for (int trial = 1; trial <= options.trials; ++trial) {
        const Expected want = MakeStation(root, trial, options.packets, random);
        std::string schedule;
        const int rounds = 1 + static_cast<int>(random() % 2);
        for (int k = 0; k < rounds; ++k) {
            ChildEnd end;
            if (random() % 2 == 0) {
                const int at = 1 + static_cast<int>(random() % static_cast<unsigned>(operations));
                end = RunChild(root, at, 0);
                schedule += " op " + std::to_string(at);
            } else {
                const long us = 1 + static_cast<long>(random() % static_cast<unsigned>(seconds * 1e6));
                end = RunChild(root, 0, us);
                schedule += " " + std::to_string(us) + " us";
            }
            schedule += end.killed ? " (killed)" : " (ended)";
            kills += end.killed ? 1 : 0;
        }
        const ChildEnd last = RunChild(root, 0, 0);
        const Verdict v = Check(root, want);
        lost += v.lost;
        doubled += v.doubled;
        const bool bad = v.lost || v.doubled || !v.faults.empty() || last.exit_code != 0;
        faulty += bad ? 1 : 0;
        std::printf("trial %d:%s; lost %d, doubled %d%s\n", trial, schedule.c_str(), v.lost, v.doubled,
                    last.exit_code != 0 ? ", the last toss failed" : "");
        for (const std::string& f : v.faults)
            std::printf("  %s\n", f.c_str());
    }
    fs::remove_all(base);
    std::printf("%d trials, %d kills: %d mails lost, %d doubled, %d trials with faults\n", options.trials, kills, lost,
                doubled, faulty);
    return faulty == 0 ? 0 : 1;
}
