#pragma once
// The tool as a program: the state its main window holds for the whole run (the area list, the message buffer,
// the base guard, the settings, the files named on the command line), the start-up (the check for a running
// station, the settings of this version, the file types, the command line, the last edited list) and the close.
// The windows it hands over to are given to it, so that a test records them and the program starts the real
// ones.

#include <functional>
#include <string>
#include <vector>

#include "basetool/base_guard.h"
#include "basetool/msg_buffer.h"
#include "basetool/tool_command_line.h"
#include "basetool/tool_paths.h"
#include "basetool/tool_settings.h"
#include "basetool/wwd.h"

namespace basetool {

class ToolProgram;

struct ToolWindows
{
    std::function<void(ToolProgram&)> main_window;  // runs until the window is closed
    // The archive editor on a file (empty: an empty editor) and the header editor on an area's file, each modal.
    std::function<void(ToolProgram&, const std::string& file)> zvmf_editor;
    std::function<void(ToolProgram&, const std::string& file)> header_editor;
    // The backup of the base in the folder; true when it was made.
    std::function<bool(ToolProgram&, const std::string& folder)> backup;
};

class ToolProgram
{
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;  // the user stopped at a running station, or no backup was made

    // Arguments in the ANSI page in use.
    ToolProgram(std::vector<std::string> arguments, ToolPaths paths, ToolWindows windows);
    ToolProgram(const ToolProgram&) = delete;
    ToolProgram& operator=(const ToolProgram&) = delete;

    // Start-up, the windows and the close; the exit code.
    int Run();
    // The steps of the main window's first activation, which run again at a later activation while the start-up
    // is not done (the last edited list did not load). false when the program ends instead of showing the main
    // window.
    bool Activate();
    bool StartupDone() const { return m_started; }

    TWWD& Wwd() { return m_wwd; }
    TMSGBuffer& Buffer() { return m_buffer; }
    BaseGuard& Guard() { return m_guard; }
    ToolSettings& Settings() { return m_settings; }
    const ToolPaths& Paths() const { return m_paths; }
    const ToolCommandLine& CommandLine() const { return m_command_line; }
    const ToolWindows& Windows() const { return m_windows; }
    // The area list file the main window edits (the last edited one at start).
    const std::string& CurrentListPath() const { return m_current_list_path; }
    void SetCurrentListPath(std::string path) { m_current_list_path = std::move(path); }

private:
    // The folder of the base that the command line or the last edited list names; empty for none.
    std::string BaseFolder() const;
    void WriteAssociations(const ToolIni& ini);
    void TakeLoadedList();
    void Close();

    ToolPaths m_paths;
    ToolWindows m_windows;
    ToolCommandLine m_command_line;
    BaseGuard m_guard;
    TWWD m_wwd{m_guard};
    TMSGBuffer m_buffer;
    ToolSettings m_settings;
    std::string m_current_list_path;
    bool m_started = false;
    bool m_stopped = false;  // ended at the question about a running station: nothing is written
    int m_exit_code = kExitOk;
};

// The windows of the program.
ToolWindows ProgramWindows();

}  // namespace basetool
