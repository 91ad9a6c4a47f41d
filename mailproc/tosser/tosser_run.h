#pragma once
// A whole tosser run: the IMPORT folder, the bundles of the inbound, the pre-toss batch, every packet, the
// statistics and the traffic log, the import of template commands and the delayed mails. Any thread may run
// it through RunTosser, which holds the job mutex for the whole run.

#include <ctime>
#include <functional>
#include <string>

namespace platform::win {
class JobMutex;
}

namespace mailproc {

// "IMPORT" under BasePath: where the reader's template commands wait.
constexpr const char* kImportFolder = "IMPORT";
// The pre-toss batch in BasePath, run by the shell when present.
constexpr const char* kPreTossBatch = "toss.bat";

// The reader's import of template command files of a folder; bound by the program, empty: none run.
void SetImportTemplateDirectory(std::function<void(const std::string& folder)> import);

// Pre-toss batch, the packets of the inbound, statistics, traffic log, sounds. false when a write to the message
// base failed: the run stopped there with one message, and that packet and the rest stay in the inbound.
bool TossInbound();
// The whole run, in order: IMPORT folder, UnpackMailArchives, TossInbound, the template import, delayed mails.
void TosserMain();
// Waits for the job mutex (no time-out) and for the area dialog to close, runs TosserMain and lets the mutex go.
void RunTosser(platform::win::JobMutex& job_mutex);

// The end time of the last toss of this run of the program (0 before the first).
std::time_t LastTossTime();

}  // namespace mailproc
