#include "tests/peers/support/peer_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace peertest {

namespace {

constexpr int kStopGraceMs = 3000;

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

PeerProcess::~PeerProcess()
{
    Stop();
}

bool PeerProcess::Start(const PeerStart& start)
{
    if (start.argv.empty())
        return false;
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        ::setpgid(0, 0);
        const int out = ::open(start.output_file.empty() ? "/dev/null" : start.output_file.c_str(),
                               O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (!start.tty.empty()) {
            const int tty = ::open(start.tty.c_str(), O_RDWR | O_NOCTTY);
            if (tty < 0)
                ::_exit(126);
            ::dup2(tty, 0);
            ::dup2(tty, 1);
        } else {
            const int in = ::open("/dev/null", O_RDONLY);
            ::dup2(in, 0);
            ::dup2(out, 1);
        }
        ::dup2(out, 2);
        for (const auto& [name, value] : start.env)
            ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : start.argv)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    m_pid = pid;
    m_pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    return true;
}

bool PeerProcess::Wait(int timeout_ms, int& exit_code)
{
    if (m_pid <= 0)
        return false;
    if (m_pidfd >= 0) {
        pollfd p{m_pidfd, POLLIN, 0};
        int r;
        do {
            r = ::poll(&p, 1, timeout_ms);
        } while (r < 0 && errno == EINTR);
        if (r <= 0)
            return false;
    }
    int status = 0;
    if (::waitpid(m_pid, &status, m_pidfd >= 0 ? 0 : WNOHANG) != m_pid)
        return false;
    exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (m_pidfd >= 0)
        ::close(m_pidfd);
    m_pidfd = -1;
    m_pid = -1;
    return true;
}

void PeerProcess::Stop()
{
    if (m_pid <= 0)
        return;
    ::kill(-m_pid, SIGTERM);
    int code = 0;
    if (!Wait(kStopGraceMs, code)) {
        ::kill(-m_pid, SIGKILL);
        (void)Wait(kStopGraceMs, code);
    }
}

namespace {

// Waits for the condition, woken by changes in the folder (inotify), at most the time.
template <class Condition> bool WaitInFolder(const std::filesystem::path& folder, int timeout_ms, Condition done)
{
    const int fd = ::inotify_init1(IN_CLOEXEC);
    if (fd < 0)
        return done();
    ::inotify_add_watch(fd, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE);
    const std::int64_t end = NowMs() + timeout_ms;
    bool found = done();
    while (!found) {
        const std::int64_t left = end - NowMs();
        if (left <= 0)
            break;
        pollfd pf{fd, POLLIN, 0};
        if (::poll(&pf, 1, static_cast<int>(left)) > 0) {
            char events[4096];
            (void)!::read(fd, events, sizeof events);
        }
        found = done();
    }
    ::close(fd);
    return found;
}

}  // namespace

bool WaitForPath(const std::string& path, int timeout_ms)
{
    const std::filesystem::path p(path);
    return WaitInFolder(p.parent_path(), timeout_ms, [&] { return std::filesystem::exists(p); });
}

bool WaitForText(const std::string& path, const std::string& text, int timeout_ms)
{
    const std::filesystem::path p(path);
    return WaitInFolder(p.parent_path(), timeout_ms, [&] {
        std::ifstream in(p, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return content.find(text) != std::string::npos;
    });
}

}  // namespace peertest
