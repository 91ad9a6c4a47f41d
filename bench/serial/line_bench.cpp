// Bulk bytes through the serial-line library over a socat pty pair, and through cat over the same pair in the
// same run: our writer on one tty and our reader on the other (whole blocks, and byte by byte as the transfer
// engines read), then "cat file > ttyA" with "cat < ttyB" counted by us. Prints MB/s of each and the ratio of
// our block reads to cat on the last line.
// usage: line_bench [MiB]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/serial/com_port.h"
#include "platform/serial/uucp_lock.h"

namespace fs = std::filesystem;
namespace ps = platform::serial;

namespace {

constexpr ps::Port kWriter = 0;
constexpr ps::Port kReader = 1;
constexpr std::size_t kChunk = 64 * 1024;
constexpr int kTimeoutMs = 5000;

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

pid_t Spawn(const std::vector<std::string>& argv, int in, int out)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (in >= 0)
            dup2(in, 0);
        if (out >= 0)
            dup2(out, 1);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

bool WaitForLink(const fs::path& p)
{
    for (int i = 0; i < 200 && !fs::exists(p); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(p);
}

// Our writer on one port, our reader on the other; seconds for all bytes, 0 when they did not all come.
double ThroughLineLayer(const std::vector<std::uint8_t>& data, bool byte_reads)
{
    if (!ps::ComOpenPort(kWriter) || !ps::ComOpenPort(kReader)) {
        std::fprintf(stderr, "line_bench: %s%s\n", ps::ComLastError(kWriter).c_str(),
                     ps::ComLastError(kReader).c_str());
        return 0;
    }
    ps::ComClearBuffer(kReader, ps::kReceiveBuffer);
    const auto a = std::chrono::steady_clock::now();
    std::thread writer([&] {
        for (std::size_t at = 0; at < data.size(); at += kChunk) {
            const std::size_t n = std::min(kChunk, data.size() - at);
            if (ps::ComWriteBlock(kWriter, data.data() + at, n, kTimeoutMs) != n)
                return;
        }
    });
    std::vector<std::uint8_t> got(data.size());
    std::size_t have = 0;
    while (have < data.size()) {
        if (byte_reads) {
            if (!ps::ComReadByteTimeout(kReader, got[have], kTimeoutMs))
                break;
            ++have;
        } else {
            const std::size_t n =
                ps::ComReadBlock(kReader, got.data() + have, std::min(kChunk, data.size() - have), kTimeoutMs);
            if (n == 0)
                break;
            have += n;
        }
    }
    const auto b = std::chrono::steady_clock::now();
    writer.join();
    ps::ComClosePort(kWriter);
    ps::ComClosePort(kReader);
    return have == data.size() && got == data ? Seconds(a, b) : 0;
}

// "cat file > ttyA" and "cat < ttyB" into a pipe that we count; seconds for all bytes, 0 when they did not come.
double ThroughCat(const fs::path& file, std::size_t size, const fs::path& tty_a, const fs::path& tty_b)
{
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return 0;
    const int b = ::open(tty_b.c_str(), O_RDONLY | O_NOCTTY);
    const int a = ::open(tty_a.c_str(), O_WRONLY | O_NOCTTY);
    const int f = ::open(file.c_str(), O_RDONLY);
    if (a < 0 || b < 0 || f < 0)
        return 0;
    const auto start = std::chrono::steady_clock::now();
    const pid_t reader = Spawn({"cat"}, b, pipe_fds[1]);
    const pid_t writer = Spawn({"cat"}, f, a);
    ::close(pipe_fds[1]);
    std::vector<char> buffer(kChunk);
    std::size_t have = 0;
    while (have < size) {
        pollfd p{pipe_fds[0], POLLIN, 0};
        if (::poll(&p, 1, kTimeoutMs) <= 0)
            break;
        const ssize_t n = ::read(pipe_fds[0], buffer.data(), buffer.size());
        if (n <= 0)
            break;
        have += static_cast<std::size_t>(n);
    }
    const auto end = std::chrono::steady_clock::now();
    kill(reader, SIGTERM);
    kill(writer, SIGTERM);
    waitpid(reader, nullptr, 0);
    waitpid(writer, nullptr, 0);
    for (int fd : {pipe_fds[0], a, b, f})
        ::close(fd);
    return have >= size ? Seconds(start, end) : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t mib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 32;
    const std::size_t size = mib * 1024 * 1024;
    const fs::path root = fs::temp_directory_path() / ("vesk-line-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "locks");
    ps::SetLockDirectory((root / "locks").string());

    std::vector<std::uint8_t> data(size);
    std::mt19937 rng(1);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(rng());
    std::ofstream(root / "data.bin", std::ios::binary).write(reinterpret_cast<const char*>(data.data()), size);

    const fs::path tty_a = root / "ttyA", tty_b = root / "ttyB";
    const pid_t socat =
        Spawn({"socat", "pty,raw,echo=0,link=" + tty_a.string(), "pty,raw,echo=0,link=" + tty_b.string()}, -1, -1);
    if (!WaitForLink(tty_a) || !WaitForLink(tty_b)) {
        std::fprintf(stderr, "line_bench: socat made no pty pair\n");
        return 1;
    }
    ps::SetPortDeviceResolver([&](int com) { return (com == kWriter + 1 ? tty_a : tty_b).string(); });

    const double blocks = ThroughLineLayer(data, false);
    const double bytes = ThroughLineLayer(data, true);
    const double cat = ThroughCat(root / "data.bin", size, tty_a, tty_b);
    kill(socat, SIGTERM);
    waitpid(socat, nullptr, 0);
    fs::remove_all(root);
    if (blocks <= 0 || bytes <= 0 || cat <= 0) {
        std::fprintf(stderr, "line_bench: a run lost bytes (blocks %.2f s, bytes %.2f s, cat %.2f s)\n", blocks, bytes,
                     cat);
        return 1;
    }
    const double mb = static_cast<double>(size) / 1e6;
    std::printf("bytes: %zu MiB over a socat pty pair\n", mib);
    std::printf("line layer, block reads: %.1f MB/s (%.2f s)\n", mb / blocks, blocks);
    std::printf("line layer, byte reads:  %.1f MB/s (%.2f s)\n", mb / bytes, bytes);
    std::printf("cat:                     %.1f MB/s (%.2f s)\n", mb / cat, cat);
    std::printf("ratio line layer/cat: %.2f\n", cat / blocks);
    return 0;
}
