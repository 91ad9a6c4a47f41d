#pragma once
// What a tosser run reports through: the tosser window's log list ("TOSSER_ADD_LISTBOX %s"), the tosser log,
// the status channel ("TOSSER_PROZ ...", "UPDATE_TOSSER"), the sound events and the message catalog. Each
// goes to the station's own service (TosserListLine, WriteLog kind 1, PostStatusCommand, PlaySoundEvent,
// ShowMessage) unless replaced here, as tests do to record what a run says.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/catalog/catalog_format.h"

namespace mailproc {

struct TosserServices
{
    // Empty members take the station's service.
    std::function<void(const std::string& line)> window_line;  // TosserListLine
    std::function<void(const std::string& line)> log_line;     // the tosser log (job log kind 1)
    std::function<void(const std::string& command)> status;    // PostStatusCommand
    std::function<void(const std::string& event)> sound;       // PlaySoundEvent
    // ShowMessage by catalog key.
    std::function<int(std::string_view key, std::span<const core::CatalogArg> args)> message;
};

void SetTosserServices(TosserServices services);

// The calls the tosser rooms make.
void TosserWindowLine(const std::string& line);
void TosserLogLine(const std::string& line);
void TosserStatusCommand(const std::string& command);
void TosserSound(const std::string& event);
int TosserMessageArgs(std::string_view key, std::span<const core::CatalogArg> args);
template <class... Args> int TosserMessage(std::string_view key, const Args&... args)
{
    const core::CatalogArg list[] = {core::CatalogArg(args)...};
    return TosserMessageArgs(key, std::span<const core::CatalogArg>(list, sizeof...(Args)));
}

}  // namespace mailproc
