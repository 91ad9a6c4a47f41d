#pragma once
// Runs a peer program (or our probe) for the archive benchmarks: from an argument vector, never a shell,
// its wall time measured from the start of the process to its end.

#include <string>
#include <vector>

namespace bench {

// Standard input from in and standard output into out when they are not empty. False when the program could
// not be started or did not end with exit code 0; seconds is its wall time either way.
bool RunProgram(const std::vector<std::string>& argv, const std::string& in, const std::string& out, double& seconds);

}  // namespace bench
