#pragma once
// A peer program running beside the test: started from an argument vector in a process group of its own,
// optionally on a tty as its standard input and output, its output into a file; waited for with a bound and
// ended (with its children) when the test is done with it.

#include <string>
#include <sys/types.h>
#include <vector>

namespace peertest {

struct PeerStart
{
    std::vector<std::string> argv;
    std::string tty;          // opened as standard input and output when set
    std::string output_file;  // standard output (unless on the tty) and standard error; /dev/null when empty
    std::vector<std::pair<std::string, std::string>> env;
};

class PeerProcess
{
public:
    PeerProcess() = default;
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool Start(const PeerStart& start);
    // True when it ended within the time (its exit code, or 128 + signal).
    bool Wait(int timeout_ms, int& exit_code);
    // Ends the whole process group: SIGTERM, and SIGKILL when it is still there after a while.
    void Stop();
    bool Running() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
    int m_pidfd = -1;
};

// Waits until the path exists (a link that socat makes), at most the time; true when it does.
bool WaitForPath(const std::string& path, int timeout_ms);
// Waits until the file holds the text (a peer's log line), at most the time; true when it does.
bool WaitForText(const std::string& path, const std::string& text, int timeout_ms);

}  // namespace peertest
