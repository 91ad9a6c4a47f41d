#pragma once
// Real programs that tests run as independent peers. A missing peer fails the test: CI installs every peer,
// so a test that would silently skip is a broken machine set-up, not a pass.

#include <string>
#include <vector>

namespace testsupport {

// True when the program is found on PATH; otherwise records a test failure naming it.
bool RequirePeer(const std::string& program);

struct RunResult
{
    int exit_code = -1;  // -1 when the program could not be started or was killed by a signal
    std::string output;  // standard output and standard error together
};

// Runs a program from an argument vector (no shell), optionally in a working folder, with bytes on stdin.
RunResult RunPeer(const std::vector<std::string>& argv, const std::string& cwd = {},
                  const std::string& stdin_bytes = {});

}  // namespace testsupport
