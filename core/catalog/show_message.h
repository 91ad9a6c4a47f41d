#pragma once
// ShowMessage: every error, warning, question and notice goes through it by catalog key. The key's prefix
// gives the box (see box_kind.h); the arguments fill the text's placeholders. Callable from any thread; the
// caller waits for the answer (from the remote monitor while one is listening).

#include <array>
#include <span>
#include <string_view>

#include "core/catalog/catalog_format.h"

namespace core {

// The button pressed (OK 1, Abort 3, Retry 4, Ignore 5, Yes 6, No 7); 0 when the text was not found (the
// catalog has shown its own error) or the message was suppressed.
int ShowMessageArgs(std::string_view key, std::span<const CatalogArg> args);

template <class... Args> int ShowMessage(std::string_view key, const Args&... args)
{
    const std::array<CatalogArg, sizeof...(Args)> list{CatalogArg(args)...};
    return ShowMessageArgs(key, list);
}

// The text of a catalog key with its arguments, as the box would show it; false when the key is missing
// (after the catalog's error box).
bool BuildMessageText(std::string_view key, std::span<const CatalogArg> args, std::string& full_key, std::string& text);

// Forgets that "E_WRONGNODEL" was shown in this run (tests).
void ResetWrongNodelistNotice();

}  // namespace core
