#pragma once
// Lines of the nodelist log and of the nodelist status window. Each text is given in English and Russian (UTF-8
// in the source); the one of the UI language is filled with the arguments ("%s" a text, "%d" a number).

#include <array>
#include <string>
#include <string_view>

#include "core/catalog/catalog_format.h"

namespace mailproc {

void NodelistLogText(std::string_view english, std::string_view russian, std::span<const core::CatalogArg> args);

template <class... Args> void NodelistLog(std::string_view english, std::string_view russian, const Args&... args)
{
    const std::array<core::CatalogArg, sizeof...(Args)> list{core::CatalogArg(args)...};
    NodelistLogText(english, russian, list);
}

// The separator lines of the compile log.
inline constexpr std::string_view kLongRule = "=======================================";  // 39
inline constexpr std::string_view kShortRule = "=========================";               // 25

}  // namespace mailproc
