#pragma once
// The script runner: one script at a time on its own thread (ScriptThread with the script-name buffer and the
// running flag), and the break request that the main window's stop button sets. Until the runner is built, the
// stand-in of this room runs nothing and notes so (once a run in the events log).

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
    // False while this program has no script runner (the stand-in, which notes that it was asked): the script
    // buttons and keys then have nothing to start or stop.
    virtual bool Available() { return true; }
};

// The service of the run; nullptr puts the stand-in back.
ScriptRunnerService& ScriptRunner();
void SetScriptRunnerService(ScriptRunnerService* service);

}  // namespace mailproc
