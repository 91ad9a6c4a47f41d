// File transfer against the peers, in one run, on an uncapped socat pty pair: ZModem ours to rz and sz to
// ours beside sz to rz, Hydra from our call to ifcico beside ifcico calling ifcico; then ZModem both ways
// through the relay at 11520 bytes/s, beside sz to rz. Each run is timed by its sender's end (the receiver has
// confirmed every byte by then) and its copy compared. Prints the rates, the ratios of ours to the peers'
// (goal 1.0 or better) and the share of the capped line rate (goal 97% or more).
//
// usage: transfer_bench [MiB (20)] [relay KiB (256)], with session_tool, relay.py and fakemodem.py beside it
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/peers/support/ifcico_node.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCappedRate = 11520;
constexpr int kReceiverGraceMs = 60000;

fs::path g_bin;
fs::path g_root;

// A program of a run: "@A" and "@B" in its arguments stand for the line's two ttys; on_tty puts its end of the
// line (ttyA for the sender, ttyB for the receiver) on its standard input and output.
struct Run
{
    using Env = std::vector<std::pair<std::string, std::string>>;
    Run(std::vector<std::string> a, bool tty = false, Env e = {}) : argv(std::move(a)), on_tty(tty), env(std::move(e))
    {
    }
    std::vector<std::string> argv;
    bool on_tty;
    Env env;
};

pid_t Spawn(const Run& run, const std::string& tty, const std::string& log)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        if (chdir(g_root.c_str()) != 0)
            _exit(126);
        for (const auto& [key, value] : run.env)
            setenv(key.c_str(), value.c_str(), 1);
        if (run.on_tty) {
            const int fd = ::open(tty.c_str(), O_RDWR | O_NOCTTY);
            if (fd < 0)
                _exit(126);
            dup2(fd, 0);
            dup2(fd, 1);
        }
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(out, 2);
        if (!run.on_tty)
            dup2(out, 1);
        std::vector<char*> args;
        for (const std::string& a : run.argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    setpgid(pid, pid);
    return pid;
}

// Exit code, or -1 when it was still running after the time and was ended.
int WaitFor(pid_t pid, int timeout_ms)
{
    for (int waited = 0;; waited += 10) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (waited >= timeout_ms) {
            kill(-pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WaitForText(const fs::path& p, const std::string& text)
{
    for (int i = 0; i < 400; ++i) {
        if (fs::exists(p) && Read(p).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

// The line between ttyA and ttyB: socat, or the relay at the rate.
pid_t StartLine(int rate)
{
    fs::remove(g_root / "ttyA");
    fs::remove(g_root / "ttyB");
    fs::remove(g_root / "line.log");
    const std::string a = (g_root / "ttyA").string(), b = (g_root / "ttyB").string();
    const std::string log = (g_root / "line.log").string();
    if (rate == 0) {
        const pid_t line = Spawn({{"socat", "pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b}}, "", log);
        for (int i = 0; i < 400 && !(fs::exists(a) && fs::exists(b)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return line;
    }
    const pid_t line =
        Spawn({{"python3", (g_bin / "relay.py").string(), a, b, "--rate", std::to_string(rate), "--log", log}}, "",
              "/dev/null");
    (void)WaitForText(log, "ready\n");
    return line;
}

std::vector<std::string> OnLine(std::vector<std::string> argv, const std::string& a, const std::string& b)
{
    for (std::string& arg : argv)
        arg = arg == "@A" ? a : arg == "@B" ? b : arg;
    return argv;
}

// The received file, its name matched without case (a peer may keep or change the case of a wire name).
std::string Copy(const fs::path& path)
{
    const auto lower = [](std::string t) {
        for (char& c : t)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    if (!fs::exists(path.parent_path()))
        return {};
    for (const auto& e : fs::directory_iterator(path.parent_path())) {
        if (e.is_regular_file() && lower(e.path().filename().string()) == lower(path.filename().string()))
            return Read(e.path());
    }
    return {};
}

// Seconds from the start of the receiver to the end of the sender; 0 when a side failed or the copy differs.
// ready: a file the receiver writes "ready" into once it listens, waited for before the sender starts.
double Pair(const std::string& name, int rate, Run receiver, Run sender, const fs::path& copy, const std::string& want,
            const fs::path& ready = {})
{
    const pid_t line = StartLine(rate);
    if (!fs::exists(g_root / "ttyA") || !fs::exists(g_root / "ttyB")) {
        std::fprintf(stderr, "transfer_bench: %s: no line\n", name.c_str());
        return 0;
    }
    const std::string a = fs::canonical(g_root / "ttyA").string(), b = fs::canonical(g_root / "ttyB").string();
    receiver.argv = OnLine(receiver.argv, a, b);
    sender.argv = OnLine(sender.argv, a, b);
    for (const auto& e : fs::directory_iterator(copy.parent_path())) {
        if (e.is_regular_file())
            fs::remove(e.path());
    }
    const std::string log = (g_root / (name + ".log")).string();
    const auto start = std::chrono::steady_clock::now();
    const pid_t r = Spawn(receiver, b, log);
    if (!ready.empty())
        (void)WaitForText(ready, "ready\n");
    const pid_t s = Spawn(sender, a, log);
    const int sent = WaitFor(s, 3600 * 1000);
    const auto end = std::chrono::steady_clock::now();
    const int received = WaitFor(r, kReceiverGraceMs);
    kill(-line, SIGTERM);
    (void)WaitFor(line, 2000);
    const bool same = Copy(copy) == want;
    if (sent != 0 || !same) {
        std::fprintf(stderr, "transfer_bench: %s failed (sender %d, receiver %d, copy %s); see %s\n", name.c_str(),
                     sent, received, same ? "equal" : "differs", log.c_str());
        return 0;
    }
    return std::chrono::duration<double>(end - start).count();
}

Run Ours(const std::string& end, const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {(g_bin / "session_tool").string(),
                                     args.front(),
                                     "--data",
                                     (g_root / "us").string(),
                                     "--device",
                                     end,
                                     "--lock-dir",
                                     (g_root / "locks").string()};
    argv.insert(argv.end(), args.begin() + 1, args.end());
    return {argv};
}

void Print(const char* what, std::size_t bytes, double seconds)
{
    std::printf("%-28s %10.0f bytes/s (%.2f s)\n", what, static_cast<double>(bytes) / seconds, seconds);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t size = (argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20) * 1024 * 1024;
    const std::size_t relay_size = (argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 256) * 1024;
    g_bin = fs::canonical(fs::path(argv[0])).parent_path();
    g_root = fs::temp_directory_path() / ("vesk-transfer-bench-" + std::to_string(getpid()));
    for (const char* sub : {"locks", "us/Inbound/TEMP", "out", "rx"})
        fs::create_directories(g_root / sub);
    std::ofstream(g_root / "us/vesk.ini") << "[Common]\r\nSystemName=Bench Point\r\nFirstName=Ann\r\n"
                                             "SecondName=Sysop\r\n";
    std::string data(size, '\0');
    std::mt19937 rng(1);
    for (char& c : data)
        c = static_cast<char>(rng());
    std::ofstream(g_root / "out/data.bin", std::ios::binary) << data;
    const std::string file = (g_root / "out/data.bin").string();
    const fs::path rx = g_root / "rx";
    const fs::path inbound = g_root / "us/Inbound/data.bin";

    // ZModem on the uncapped pair.
    const Run rz = {{"env", "-C", rx.string(), "rz", "-b"}, true};
    const Run sz = {{"sz", "-b", file}, true};
    const double sz_rz = Pair("sz-rz", 0, rz, sz, rx / "data.bin", data);
    const double ours_rz = Pair("ours-rz", 0, rz, Ours("@A", {"zsend", file}), rx / "data.bin", data);
    const double sz_ours = Pair("sz-ours", 0, Ours("@B", {"zrecv"}), sz, inbound, data);

    // Hydra: ifcico calling ifcico through the fake modem, and our call to ifcico answering.
    std::string error;
    if (!peertest::WriteIfcicoNode(g_root.string(), "A", "2:999/1", "", error) ||
        !peertest::WriteIfcicoNode(g_root.string(), "B", "2:999/2", "", error)) {
        std::fprintf(stderr, "transfer_bench: %s\n", error.c_str());
        return 1;
    }
    std::ofstream(g_root / "A/outb/03e70002.flo") << file << "\n";
    const std::string b_config = (g_root / "B/config").string();
    const fs::path modem_log = g_root / "fakemodem.log";
    const double ifcico_ifcico =
        Pair("ifcico-ifcico", 0,
             {{"python3", (g_bin / "fakemodem.py").string(), "@B", "--", peertest::kIfcico, "-I", b_config, "-r0"},
              false,
              {{"FAKEMODEM_LOG", modem_log.string()}}},
             {{peertest::kIfcico, "-I", (g_root / "A/config").string(), "-r1", "-l", "@A", "-n", "0002",
               "f2.n999.z2.fidonet"}},
             g_root / "B/inb/data.bin", data, modem_log);
    const double ours_ifcico =
        Pair("ours-ifcico", 0, {{peertest::kIfcico, "-I", b_config, "-r0"}, true},
             Ours("@A", {"call", "--address", "2:999/1", file}), g_root / "B/inb/data.bin", data);

    // ZModem through the relay at the line's rate.
    const std::string small = data.substr(0, relay_size);
    std::ofstream(g_root / "out/small.bin", std::ios::binary) << small;
    const std::string small_file = (g_root / "out/small.bin").string();
    const double relay_peers =
        Pair("relay-sz-rz", kCappedRate, rz, {{"sz", "-b", small_file}, true}, rx / "small.bin", small);
    const double relay_out =
        Pair("relay-ours-rz", kCappedRate, rz, Ours("@A", {"zsend", small_file}), rx / "small.bin", small);
    const double relay_in = Pair("relay-sz-ours", kCappedRate, Ours("@B", {"zrecv"}), {{"sz", "-b", small_file}, true},
                                 g_root / "us/Inbound/small.bin", small);

    std::printf("bytes: %zu MiB on a socat pty pair, %zu KiB through the relay\n", size / 1024 / 1024,
                relay_size / 1024);
    const bool all = sz_rz > 0 && ours_rz > 0 && sz_ours > 0 && ifcico_ifcico > 0 && ours_ifcico > 0 && relay_out > 0 &&
                     relay_in > 0;
    if (all) {
        Print("ZModem sz to rz:", size, sz_rz);
        Print("ZModem ours to rz:", size, ours_rz);
        Print("ZModem sz to ours:", size, sz_ours);
        Print("Hydra ifcico with ifcico:", size, ifcico_ifcico);
        Print("Hydra ours with ifcico:", size, ours_ifcico);
        Print("relay, ZModem sz to rz:", relay_size, relay_peers);
        Print("relay, ZModem ours to rz:", relay_size, relay_out);
        Print("relay, ZModem sz to ours:", relay_size, relay_in);
        std::printf("ratio ours to rz / sz to rz:      %.2f\n", sz_rz / ours_rz);
        std::printf("ratio sz to ours / sz to rz:      %.2f\n", sz_rz / sz_ours);
        std::printf("ratio ours with / ifcico with ifcico: %.2f\n", ifcico_ifcico / ours_ifcico);
        std::printf("relay line rate, sz to rz:    %.1f%%\n", 100.0 * relay_size / relay_peers / kCappedRate);
        std::printf("relay line rate, ours to rz:  %.1f%%\n", 100.0 * relay_size / relay_out / kCappedRate);
        std::printf("relay line rate, sz to ours:  %.1f%%\n", 100.0 * relay_size / relay_in / kCappedRate);
    }
    // A failed run keeps its folder for the logs it names.
    if (all)
        fs::remove_all(g_root);
    return all ? 0 : 1;
}
