#include "mailproc/tic/tic_echoes.h"

#include <mutex>

#include "core/config/tab_fields.h"
#include "platform/win/code_page.h"
#include "platform/win/path_names.h"

namespace mailproc {

namespace {

std::mutex g_lock;
core::CConfigList g_list;
bool g_loaded = false;

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

// Callers hold the lock.
void LoadOnce()
{
    if (g_loaded)
        return;
    (void)g_list.LoadList(kTicEchoFile, 0);
    g_loaded = true;
}

}  // namespace

TicEcho SplitTicEchoLine(std::string_view line)
{
    TicEcho echo;
    echo.tag = Field(line, kTicEchoTag);
    echo.uplink = Field(line, kTicEchoUplink);
    echo.description = Field(line, kTicEchoDescription);
    echo.directory = Field(line, kTicEchoDirectory);
    echo.keep = core::GetFieldInt(line, kTicEchoKeep) != 0;
    return echo;
}

std::string FormatTicEchoLine(const TicEcho& echo)
{
    return echo.tag + '\t' + echo.uplink + '\t' + echo.description + '\t' + echo.directory + '\t' +
           (echo.keep ? "1" : "0") + '\t';
}

std::string FormatAddedTicEchoLine(const TicEcho& echo)
{
    return echo.tag + '\t' + echo.uplink + '\t' + echo.description + '\t' + echo.directory + "\t0";
}

std::string TicFolderText(std::string_view folder)
{
    std::string text(folder);
    while (!text.empty() && platform::win::IsPathSeparator(text.back()))
        text.pop_back();
    return text + '/';
}

bool LoadTicEchoes()
{
    std::lock_guard lock(g_lock);
    g_list.RemoveAll();
    g_loaded = true;
    return g_list.LoadList(kTicEchoFile, 0) != 0;
}

core::CConfigList TicEchoesCopy()
{
    std::lock_guard lock(g_lock);
    LoadOnce();
    return g_list;
}

bool SaveTicEchoes(const core::CConfigList& list)
{
    std::lock_guard lock(g_lock);
    g_list = list;
    g_loaded = true;
    return g_list.SaveList(kTicEchoFile, 0) != 0;
}

bool FindTicEcho(std::string_view tag, TicEcho& out)
{
    std::lock_guard lock(g_lock);
    LoadOnce();
    for (const std::string& line : g_list) {
        if (platform::win::CompareNoCaseAnsi(Field(line, kTicEchoTag), tag) == 0) {
            out = SplitTicEchoLine(line);
            return true;
        }
    }
    return false;
}

bool AddTicEcho(const TicEcho& echo)
{
    std::lock_guard lock(g_lock);
    LoadOnce();
    g_list.AddTail(FormatAddedTicEchoLine(echo));
    return g_list.SaveList(kTicEchoFile, 0) != 0;
}

}  // namespace mailproc
