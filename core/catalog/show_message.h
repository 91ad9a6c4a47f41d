#pragma once
// ShowMessage: every error, warning, question and notice goes through it by catalog key. The key's prefix
// gives the box (see box_kind.h); the arguments fill the text's placeholders. Callable from any thread; the
// caller waits for the answer. The message reaches the user through the installed reporter
// (message_reporter.h): the catalog's boxes in the program, a line on the error output without one.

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

// A text that is not in the catalog, in a box of that caption and style (box_style.h); the button pressed.
int ShowTextMessage(std::string_view text, std::string_view caption, unsigned style);

}  // namespace core
