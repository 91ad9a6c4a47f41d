#pragma once
// The script runner: the lines of a script file executed in order on the calling thread (the script thread, the
// event scheduler, or a CALL line), each command driving the host. The scripts running on a thread form a
// stack: a script already on it is not started again. The stop-script button's request ends the innermost
// script before its next line.

#include <string>

#include "mailproc/scripts/script_host.h"

namespace mailproc {

// What ExecuteScriptCommand answers.
constexpr int kScriptFailed = 0;
constexpr int kScriptGoOn = 1;
constexpr int kScriptAbortedByUser = 99;

// RunScript: 1 when the script ended or was aborted, 0 when the file gave no line, the script is running on this
// thread already, or a line failed.
int RunScript(ScriptHost& host, const std::string& path);
int ExecuteScriptCommand(ScriptHost& host, const std::string& line);

// Set by DISABLEUPDATE, cleared by ENABLEUPDATE and when the script thread ends.
bool ScriptUpdateDisabled();
void SetScriptUpdateDisabled(bool disabled);

}  // namespace mailproc
