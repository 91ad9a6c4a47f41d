#include "platform/win/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/win/path_names.h"

extern char** environ;

namespace platform::win {

namespace {

// How long a timed-out program may take to end on SIGTERM before its group is killed outright.
constexpr int kTerminateGraceMs = 2000;
constexpr int kHighPriorityNice = -5;

constexpr std::string_view kWindowsSuffixes[] = {".exe", ".bat", ".com", ".cmd", ".pif"};

bool Executable(const std::string& system_path)
{
    struct stat st;
    return ::stat(system_path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(system_path.c_str(), X_OK) == 0;
}

std::string WithoutWindowsSuffix(std::string_view name)
{
    for (const auto suffix : kWindowsSuffixes) {
        if (name.size() > suffix.size()) {
            const std::string_view tail = name.substr(name.size() - suffix.size());
            bool same = true;
            for (std::size_t i = 0; i < tail.size(); ++i) {
                const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] + 32) : tail[i];
                same = same && c == suffix[i];
            }
            if (same)
                return std::string(name.substr(0, name.size() - suffix.size()));
        }
    }
    return {};
}

std::string FindOne(std::string_view name)
{
    if (name.find_first_of("\\/") != std::string_view::npos) {
        const std::string path = SystemPath(name);
        return Executable(path) ? path : std::string();
    }
    const char* path_env = std::getenv("PATH");
    const std::string_view dirs = path_env && *path_env ? path_env : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        auto end = dirs.find(':', start);
        if (end == std::string_view::npos)
            end = dirs.size();
        const std::string_view dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            const std::string candidate = SystemPath(std::string(dir) + "/" + std::string(name));
            if (Executable(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

// The spawn set-up shared by both ways of starting: its own process group, default signals, no inherited
// descriptors beyond the three standard ones.
class Spawn
{
public:
    Spawn()
    {
        posix_spawnattr_init(&m_attr);
        posix_spawn_file_actions_init(&m_actions);
    }
    ~Spawn()
    {
        posix_spawnattr_destroy(&m_attr);
        posix_spawn_file_actions_destroy(&m_actions);
    }
    Spawn(const Spawn&) = delete;
    Spawn& operator=(const Spawn&) = delete;

    // capture_fd: the file that takes the output with ProcessOutput::Capture (-1: the output is dropped).
    int Prepare(const std::string& working_directory, ProcessOutput output, const std::string& output_file,
                int capture_fd = -1)
    {
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD})
            sigaddset(&defaults, sig);
        posix_spawnattr_setflags(&m_attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        posix_spawnattr_setpgroup(&m_attr, 0);
        posix_spawnattr_setsigmask(&m_attr, &none);
        posix_spawnattr_setsigdefault(&m_attr, &defaults);
        posix_spawn_file_actions_addopen(&m_actions, 0, "/dev/null", O_RDONLY, 0);
        if (output == ProcessOutput::Capture && capture_fd >= 0) {
            posix_spawn_file_actions_adddup2(&m_actions, capture_fd, 1);
            posix_spawn_file_actions_adddup2(&m_actions, 1, 2);
        } else if (output == ProcessOutput::Discard || output == ProcessOutput::Capture) {
            posix_spawn_file_actions_addopen(&m_actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_adddup2(&m_actions, 1, 2);
        } else if (output == ProcessOutput::AppendToFile) {
            m_output_path = SystemPath(output_file);
            posix_spawn_file_actions_addopen(&m_actions, 1, m_output_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
            posix_spawn_file_actions_adddup2(&m_actions, 1, 2);
        }
        if (!working_directory.empty()) {
            m_directory = SystemPath(working_directory);
            struct stat st;
            if (::stat(m_directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                return ENOENT;
            posix_spawn_file_actions_addchdir_np(&m_actions, m_directory.c_str());
        }
        posix_spawn_file_actions_addclosefrom_np(&m_actions, 3);
        return 0;
    }

    // system_text: the words are the system's names already and are passed as they are.
    int Start(const std::string& program, const std::vector<std::string>& argv, pid_t& pid, bool system_text = false)
    {
        std::vector<std::string> args;
        args.reserve(argv.size());
        for (const auto& a : argv)
            args.push_back(system_text ? a : ToSystemText(a));
        std::vector<char*> raw;
        for (auto& a : args)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        return posix_spawn(&pid, program.c_str(), &m_actions, &m_attr, raw.data(), environ);
    }

private:
    posix_spawnattr_t m_attr;
    posix_spawn_file_actions_t m_actions;
    std::string m_directory;
    std::string m_output_path;
};

// A file without a name that takes a program's output: it lives only as long as its descriptor, so nothing is
// left behind whatever becomes of the program.
class CaptureFile
{
public:
    CaptureFile()
    {
        const char* tmp = std::getenv("TMPDIR");
        const std::string folder = tmp && *tmp ? tmp : "/tmp";
        m_fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            // File systems without unnamed files: a named one, removed at once.
            std::string name = folder + "/vesk-output-XXXXXX";
            m_fd = ::mkostemp(name.data(), O_CLOEXEC);
            if (m_fd >= 0)
                ::unlink(name.c_str());
        }
    }
    ~CaptureFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    int Fd() const { return m_fd; }

    // What was written to it, at most limit bytes from its start.
    std::string Read(std::size_t limit) const
    {
        std::string out;
        if (m_fd < 0)
            return out;
        char buffer[1 << 14];
        while (out.size() < limit) {
            const std::size_t want = std::min(sizeof buffer, limit - out.size());
            const ssize_t got = ::pread(m_fd, buffer, want, static_cast<off_t>(out.size()));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            out.append(buffer, static_cast<std::size_t>(got));
        }
        return out;
    }

private:
    int m_fd = -1;
};

// Waits until the process has ended (it stays a zombie, so its pid and group are not reused) or the time
// is up; true when it ended.
bool WaitForExit(pid_t pid, int pidfd, std::optional<std::uint32_t> timeout_ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms.value_or(0));
    for (;;) {
        int wait_ms = -1;
        if (timeout_ms) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                    .count();
            wait_ms = left > 0 ? static_cast<int>(left) : 0;
        }
        if (pidfd >= 0) {
            pollfd p{pidfd, POLLIN, 0};
            const int rc = ::poll(&p, 1, wait_ms);
            if (rc > 0)
                return true;
            if (rc == 0)
                return false;
            if (errno != EINTR)
                return false;
            continue;
        }
        // Without process descriptors: look every few milliseconds, without reaping.
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return true;
        if (wait_ms == 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void Reap(pid_t pid, ProcessResult& result)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (result.outcome == ProcessOutcome::TimedOut)
        return;
    if (WIFEXITED(status)) {
        result.outcome = ProcessOutcome::Exited;
        result.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.outcome = ProcessOutcome::Signalled;
        result.signal_number = WTERMSIG(status);
    }
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line)
{
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word)
                words.push_back(std::move(word));
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word)
        words.push_back(std::move(word));
    return words;
}

std::vector<std::string> ExpandCommandTemplate(std::string_view command_template,
                                               const std::vector<CommandValue>& values)
{
    std::vector<std::string> argv = SplitCommandLine(command_template);
    for (std::string& word : argv) {
        std::string out;
        std::size_t i = 0;
        while (i < word.size()) {
            const CommandValue* hit = nullptr;
            for (const CommandValue& v : values) {
                if (!v.placeholder.empty() && std::string_view(word).substr(i).starts_with(v.placeholder)) {
                    hit = &v;
                    break;
                }
            }
            if (hit) {
                out.append(hit->value);
                i += hit->placeholder.size();
            } else {
                out.push_back(word[i++]);
            }
        }
        word = std::move(out);
    }
    return argv;
}

std::string CommandLineText(const std::vector<std::string>& argv)
{
    std::string line;
    for (const auto& word : argv) {
        if (!line.empty())
            line.push_back(' ');
        if (word.find(' ') != std::string::npos || word.empty())
            line.append("\"").append(word).append("\"");
        else
            line.append(word);
    }
    return line;
}

std::string FindProgram(std::string_view name)
{
    if (name.empty())
        return {};
    std::string found = FindOne(name);
    if (found.empty()) {
        const std::string stripped = WithoutWindowsSuffix(name);
        if (!stripped.empty())
            found = FindOne(stripped);
    }
    return found;
}

ProcessResult RunProcess(const ProcessOptions& options)
{
    ProcessResult result;
    if (options.argv.empty()) {
        result.outcome = ProcessOutcome::NotFound;
        return result;
    }
    const std::string program = FindProgram(options.argv[0]);
    if (program.empty()) {
        result.outcome = ProcessOutcome::NotFound;
        return result;
    }
    std::optional<CaptureFile> capture;
    if (options.output == ProcessOutput::Capture)
        capture.emplace();
    Spawn spawn;
    if (const int e =
            spawn.Prepare(options.working_directory, options.output, options.output_file, capture ? capture->Fd() : -1);
        e != 0) {
        result.error_number = e;
        return result;
    }
    pid_t pid = -1;
    if (const int e = spawn.Start(program, options.argv, pid); e != 0) {
        result.error_number = e;
        return result;
    }
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (!WaitForExit(pid, pidfd, options.timeout_ms)) {
        result.outcome = ProcessOutcome::TimedOut;
        ::kill(-pid, SIGTERM);
        (void)WaitForExit(pid, pidfd, kTerminateGraceMs);
        // The leader is not reaped yet, so its group id still names only its own group.
        ::kill(-pid, SIGKILL);
    }
    Reap(pid, result);
    if (pidfd >= 0)
        ::close(pidfd);
    if (capture)
        result.output = capture->Read(options.capture_limit);
    return result;
}

namespace {

bool StartDetached(const std::vector<std::string>& argv, std::string_view working_directory, bool system_text)
{
    if (argv.empty())
        return false;
    const std::string program = FindProgram(argv[0]);
    if (program.empty())
        return false;
    Spawn spawn;
    if (spawn.Prepare(std::string(working_directory), ProcessOutput::Inherit, {}) != 0)
        return false;
    pid_t pid = -1;
    if (spawn.Start(program, argv, pid, system_text) != 0)
        return false;
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

bool StartDetachedProcess(const std::vector<std::string>& argv, std::string_view working_directory)
{
    return StartDetached(argv, working_directory, false);
}

bool StartDetachedSystemProcess(const std::vector<std::string>& system_argv, std::string_view working_directory)
{
    return StartDetached(system_argv, working_directory, true);
}

RunningProcess::~RunningProcess()
{
    End();
}

RunningProcess::RunningProcess(RunningProcess&& other) noexcept : m_pid(other.m_pid)
{
    other.m_pid = -1;
}

RunningProcess& RunningProcess::operator=(RunningProcess&& other) noexcept
{
    if (this != &other) {
        End();
        m_pid = other.m_pid;
        other.m_pid = -1;
    }
    return *this;
}

bool RunningProcess::Start(const ProcessOptions& options)
{
    End();
    if (options.argv.empty())
        return false;
    const std::string program = FindProgram(options.argv[0]);
    if (program.empty())
        return false;
    Spawn spawn;
    if (spawn.Prepare(options.working_directory, options.output, options.output_file) != 0)
        return false;
    pid_t pid = -1;
    if (spawn.Start(program, options.argv, pid) != 0)
        return false;
    m_pid = pid;
    return true;
}

bool RunningProcess::IsRunning() const
{
    if (m_pid < 0)
        return false;
    siginfo_t info{};
    // Not reaped here: the pid and its group stay ours until Wait or End.
    return ::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

ProcessResult RunningProcess::Wait()
{
    ProcessResult result;
    if (m_pid < 0)
        return result;
    Reap(m_pid, result);
    m_pid = -1;
    return result;
}

void RunningProcess::End()
{
    if (m_pid < 0)
        return;
    // As after a time-out: a polite end first, then the whole group killed outright.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
    ::kill(-m_pid, SIGTERM);
    (void)WaitForExit(m_pid, pidfd, kTerminateGraceMs);
    ::kill(-m_pid, SIGKILL);
    if (pidfd >= 0)
        ::close(pidfd);
    ProcessResult ignored;
    Reap(m_pid, ignored);
    m_pid = -1;
}

bool SetProcessPriority(ProcessPriority priority)
{
    const int nice_value = priority == ProcessPriority::High ? kHighPriorityNice : 0;
    // On Linux the nice value belongs to each thread: set it for all of them.
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return ::setpriority(PRIO_PROCESS, 0, nice_value) == 0;
    bool ok = true;
    while (const dirent* e = readdir(tasks)) {
        const int tid = std::atoi(e->d_name);
        if (tid > 0 && ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice_value) != 0)
            ok = false;
    }
    closedir(tasks);
    return ok;
}

}  // namespace platform::win
