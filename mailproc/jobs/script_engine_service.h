#pragma once
// The script runner that the script job runs: the lines of one script, executed in order. The script runner of
// the run installs itself here when the run first asks for it; before that, the fallback of this room runs no
// line and notes so once in the events log.

#include <string>

namespace mailproc {

class ScriptEngineService
{
public:
    virtual ~ScriptEngineService() = default;
    // RunScript: 1 when the script ended or was aborted, 0 when the file gave no line, the script names itself,
    // or a line failed. On the calling thread.
    virtual int RunScript(const std::string& path) = 0;
    // The script thread's last step after its script: what the script left switched (the update-disabled
    // lists) is put back.
    virtual void ScriptThreadEnded() {}
};

// The service of the run; nullptr puts the stand-in back.
ScriptEngineService& ScriptEngine();
void SetScriptEngineService(ScriptEngineService* service);

}  // namespace mailproc
