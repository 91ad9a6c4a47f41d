#pragma once
// The ISDN numbers (MSNs) on which incoming calls are answered: up to three, from line 0 of "isdnacc.cfg",
// separated by commas; only their digits count.

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace core {

constexpr int kMaxMsns = 3;
constexpr std::size_t kMaxMsnPiece = 39;

using MsnSlots = std::array<std::string, kMaxMsns>;

// Fills the slots from an MSN line; log receives the texts for the mailer log. False when the line is empty
// or holds more than three numbers.
bool ParseIsdnMsns(std::string_view line, MsnSlots& slots, const std::function<void(const char*)>& log);

// Fills the three process-wide MSN slots from "isdnacc.cfg"; 1 on success, 0 when there is no MSN line or
// more than three MSNs.
int LoadIsdnMsns();
MsnSlots CurrentIsdnMsns();

}  // namespace core
