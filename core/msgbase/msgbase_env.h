#pragma once
// The tosser window's list, reached through the status channel.

#include <string>

namespace core::env {

void TosserLine(const std::string& text);

}  // namespace core::env
