#pragma once
// The configuration loading of the main window's start-up (LoadConfiguration), in the order of its steps: the
// blocks handed to the serial library and the mailer, the job mutex, the settings and the lists of the run.

#include "core/config/config_list.h"
#include "mailer/lines/line_library_service.h"
#include "platform/win/sync.h"

namespace reader {

struct MainWindowServices;

// What the run hands to the serial library, the mailer and the jobs, held by the main window for the run.
struct RunBlocks
{
    mailer::IsdnStatusBlock isdn{};
    mailer::ModemSettingsBlock modem{};
    core::CConfigList detected_modems;
    // Held by a job while it works on the message base; the shut-down waits for it.
    platform::win::JobMutex job_mutex;
};

// Loads the configuration of the run; the split `Scale` read at its step is returned.
int LoadStartupConfiguration(const MainWindowServices& services, RunBlocks& blocks);

}  // namespace reader
