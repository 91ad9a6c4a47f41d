#pragma once
// The script runner: one script at a time on its own thread (ScriptThread with the script-name buffer and the
// running flag), and the break request that the main window's stop button sets. The runner of the run also
// gives the script thread its lines to execute.

#include <string>

namespace mailproc {

class ScriptRunnerService
{
public:
    virtual ~ScriptRunnerService() = default;
    // Starts the script of that full path on the script thread; false when one runs or none can be started.
    virtual bool Start(const std::string& path) = 0;
    // The running flag: a script runs now.
    virtual bool Running() = 0;
    // Asks the running script to stop.
    virtual void RequestBreak() = 0;
    // False while this program has no script runner: the script buttons and keys then have nothing to start or
    // stop.
    virtual bool Available() { return true; }
};

// The service of the run; nullptr puts the station's runner back.
ScriptRunnerService& ScriptRunner();
void SetScriptRunnerService(ScriptRunnerService* service);

// "autoexec.vks" of the data folder may run: not when the inbound is the data folder.
bool AutoexecScriptAllowed();
// RunAutoexecScript: 0 when a script runs already, else 1 after starting "autoexec.vks" when it exists and may run.
int RunAutoexecScript();
// StartScript: 0 when a script runs already, else 1 after starting the script of that path.
int StartScript(const std::string& path);

}  // namespace mailproc
