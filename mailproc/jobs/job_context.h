#pragma once
// What a job thread's body works with: the job mutex, the main window's side, the waits and sounds of the
// options, and the job threads themselves (the mailer starts the tosser and the compiler).

#include <functional>
#include <memory>
#include <string>

#include "mailproc/jobs/job_host.h"

namespace platform::win {
class JobMutex;
}

namespace mailproc {

class JobThreadsService;

struct JobContext
{
    platform::win::JobMutex* job_mutex = nullptr;
    std::shared_ptr<JobHost> host;  // never null: a host that does nothing stands in
    std::function<void(int milliseconds)> sleep;
    std::function<void(const std::string& event)> sound;
    JobThreadsService* jobs = nullptr;
};

// The bodies of the five job threads, each returning its exit code.
int NodelistCompileThread(JobContext& job);                  // 9
int PurgerThread(JobContext& job, int start_index);          // 10: -1 every area, else that one
int ScriptThread(JobContext& job, const std::string& path);  // 11
int MailerThread(JobContext& job);                           // 1
int TosserThread(JobContext& job);                           // 3

}  // namespace mailproc
