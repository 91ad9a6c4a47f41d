#pragma once
// A run of the check of areas, without its window: the two fixed first areas, the area records against the text
// files in the list's folder, the rebuild of the chosen areas and the search for tags defined twice, each step
// told in the protocol. The area list changes in memory only; the user saves it in the main window. The window
// gives the run its options, the selection of its list, and the calls it makes between steps (the window pumps
// its work there, platform/ui/work_window.h, which is where a stop request comes in).

#include <functional>
#include <string>
#include <vector>

#include "basetool/area_repair.h"

namespace basetool {

class BaseGuard;
class CheckProtocol;
class TWWD;

struct CheckOptions
{
    RepairOptions repair;
    bool clear_purge = false;  // the rebuilt areas' purge switches go off
    bool check_all = false;    // every area is rebuilt, not only the selected ones
};

struct CheckRunHooks
{
    // Between steps, areas and mails: the window pumps its work. Returns nothing; a stop request sets the flag
    // the run was given.
    std::function<void()> pump;
    // Progress of the areas (position, maximum) and of the mails of the area in work.
    std::function<void(int position, int maximum)> areas;
    RepairProgress mails;
    std::function<void()> refill_list;  // the main window fills its list again
    std::function<void(int topic)> help;
    // The backup of the whole base in the folder; true when it was made. Empty: the run offers none.
    std::function<bool(const std::string& folder)> backup;
};

// The run's result: whether it ran to its end (a stop leaves out the search for twice defined tags and the
// closing lines).
enum class CheckEnd { Completed, Stopped };

// selected: per record of the list, whether the main window's list selects it (a shorter vector selects none
// past its end). stop: set by a confirmed stop request during a pump.
CheckEnd RunCheck(TWWD& wwd, BaseGuard& guard, CheckProtocol& protocol, const CheckOptions& options,
                  std::vector<bool> selected, const bool& stop, const CheckRunHooks& hooks);

// The run state of the start button: its caption and tag, and whether the close button is enabled.
struct CheckButtonState
{
    const char* caption;  // UTF-8
    int tag;
    bool exit_enabled;
};
CheckButtonState CheckButton(bool running);

}  // namespace basetool
